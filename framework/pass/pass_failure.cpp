#include "framework/pass/pass_failure.h"

#include <cstring>
#include <utility>

#include "framework/core/interface_text.h"

namespace {
PassFailureObserver& Observer() {
    static PassFailureObserver observer;
    return observer;
}
}  // namespace

bool AfxNotePassEnded(const std::string& reason) {
    const PassFailureObserver& observer = Observer();
    if (observer)
        observer(reason);
    return static_cast<bool>(observer);
}

std::string AfxMemoryFailureReason(const char* what, std::uint64_t bytes) {
    if (bytes == 0)
        return AfxFormatText(QT_TRANSLATE_NOOP("Interface", "内存不足：无法为%s取得内存。"),
                             AfxTranslated(what).c_str());
    return AfxFormatText(QT_TRANSLATE_NOOP("Interface", "内存不足：无法为%s取得 %llu 字节。"),
                         AfxTranslated(what).c_str(), static_cast<unsigned long long>(bytes));
}

std::string AfxWriteFailureReason(const char* name, int error) {
    return AfxFormatText(QT_TRANSLATE_NOOP("Interface", "无法写入“%s”：%s。"), name,
                         std::strerror(error));
}

PassFailureObserver AfxSetPassFailureObserver(PassFailureObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}
