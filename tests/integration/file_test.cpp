// CFile's in-process sharing rules and its refusal of anything but regular files.
#include "framework/files/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/integration/test_files.h"

namespace {

// Each case opens one file twice in this process, the second time while the first is still held,
// and a refused open must report sharingViolation. held and second are closed at the end of each
// pass, so no case affects the next.
TEST(CFile, SharingRules) {
    TestFolder folder;
    const std::string path = folder.Write("f.bin", {1, 2, 3});
    // Has no share flag; the first two cases expect that to deny every second open, as
    // shareExclusive does.
    constexpr unsigned read = CFile::modeRead;
    struct Case {
        const char* name;
        unsigned held;
        unsigned second;
        bool second_opens;
    } cases[] = {
        {"exclusive read blocks a read", read, read, false},
        {"exclusive read blocks a deny-write read", read, read | CFile::shareDenyWrite, false},
        {"deny-write read lets a deny-write read in", read | CFile::shareDenyWrite,
         read | CFile::shareDenyWrite, true},
        {"deny-write read blocks a write", read | CFile::shareDenyWrite,
         CFile::modeWrite | CFile::shareDenyNone, false},
        {"a writer blocks a deny-write read", CFile::modeWrite | CFile::shareDenyNone,
         read | CFile::shareDenyWrite, false},
        {"deny-none lets a writer in", read | CFile::shareDenyNone,
         CFile::modeWrite | CFile::shareDenyNone, true},
        {"exclusive blocks even deny-none", read | CFile::shareExclusive,
         read | CFile::shareDenyNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFile held(path.c_str(), c.held);
        // Opened through Open, not the constructor, because Open reports a refusal by its result
        // and error, while the constructor throws.
        CFile second;
        CFileException error(CFileException::none, "");
        EXPECT_EQ(second.Open(path.c_str(), c.second, &error), c.second_opens);
        if (!c.second_opens) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
        }
    }
    // Closing releases the file for the next open.
    CFile again(path.c_str(), read);
    EXPECT_EQ(again.GetLength(), 3u);
}

TEST(CFile, FailuresThrowWithTheirCause) {
    TestFolder folder;
    // A FIFO opened for reading normally blocks until a writer comes. There is none here, so an
    // open that waited would hang the test.
    ASSERT_EQ(mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        CFileException::Cause cause;
    } cases[] = {
        {folder.Path("missing.bmp"), CFileException::fileNotFound},
        {folder.Path(""), CFileException::accessDenied},      // a folder
        {folder.Path("fifo"), CFileException::accessDenied},  // opens without waiting for a writer
    };
    for (const Case& c : cases) {
        try {
            CFile f(c.path.c_str(), CFile::modeRead);
            ADD_FAILURE() << c.path << " opened";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, c.cause) << c.path;
            EXPECT_EQ(e->m_strFileName, c.path);
            EXPECT_FALSE(e->GetErrorMessage().empty());
            // The exception is caught by pointer, so the handler releases it, after the last use
            // of its fields.
            e->Delete();
        }
    }
}

TEST(CFile, ReadsWholeFileAndStopsAtItsEnd) {
    TestFolder folder;
    const std::string path = folder.Write("f.bin", {9, 8, 7, 6});
    CFile f(path.c_str(), CFile::modeRead);
    // Twice the file's size: the first read asks for 8 bytes and gets 4, and the next gets 0,
    // which marks the end and is no error.
    unsigned char buffer[8] = {};
    EXPECT_EQ(f.Read(buffer, 8), 4u);
    EXPECT_EQ(buffer[3], 6);
    EXPECT_EQ(f.Read(buffer, 8), 0u);
}

}  // namespace
