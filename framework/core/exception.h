// The framework's exceptions. They are thrown as heap pointers and released with Delete().
#pragma once

#include <string>

class CException {
public:
    virtual ~CException() = default;
    void Delete() { delete this; }
    // The message the framework shows for this failure, in the user's language.
    virtual std::string GetErrorMessage() const = 0;
};

class CMemoryException : public CException {
public:
    std::string GetErrorMessage() const override;
};

class CFileException : public CException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        sharingViolation,
        hardIO,
        diskFull,
        endOfFile,
    };

    CFileException(Cause cause, std::string file_name, int os_error = 0)
        : m_cause(cause), m_strFileName(std::move(file_name)), m_lOsError(os_error) {}

    static Cause CauseFromErrno(int error);
    std::string GetErrorMessage() const override;

    Cause m_cause;
    std::string m_strFileName;
    int m_lOsError;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(CFileException::Cause cause, const std::string& file,
                                        int os_error = 0);
