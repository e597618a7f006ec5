#include "framework/pass/pass_failure.h"

#include <cstring>
#include <utility>

#include "framework/core/interface_text.h"

namespace {
// Returned by reference so that the setter can replace the observer in place; it starts empty.
PassFailureObserver& Observer() {
    static PassFailureObserver observer;
    return observer;
}
}  // namespace

bool fw::NotePassEnded(const std::string& reason) {
    const PassFailureObserver& observer = Observer();
    if (observer)
        observer(reason);
    return static_cast<bool>(observer);
}

std::string fw::MemoryFailureReason(const char* what, std::uint64_t bytes) {
    if (bytes == 0)
        return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "内存不足：无法为%s取得内存。"),
                              fw::Translated(what).c_str());
    return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "内存不足：无法为%s取得 %llu 字节。"),
                          fw::Translated(what).c_str(), static_cast<unsigned long long>(bytes));
}

std::string fw::WriteFailureReason(const char* name, int error) {
    return fw::FormatText(QT_TRANSLATE_NOOP("Interface", "无法写入“%s”：%s。"), name,
                          std::strerror(error));
}

PassFailureObserver fw::SetPassFailureObserver(PassFailureObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}
