/*
 * Keeps one observer for the whole process and routes failure reasons to it, with the message box
 * as the fallback for reports only. The reason texts are joined from plain strings.
 */
#include "framework/pass_failure.h"

#include <cstring>
#include <utility>

#include "framework/message_box.h"

namespace {
PassFailureObserver& Observer() {
    static PassFailureObserver observer;
    return observer;
}
}  // namespace

void AfxReportPassFailure(const char* box_text, const std::string& reason) {
    if (const PassFailureObserver& observer = Observer())
        observer(reason);
    else
        AfxMessageBox(box_text);
}

void AfxNotePassEnded(const std::string& reason) {
    // Without an observer the reason is dropped silently.
    if (const PassFailureObserver& observer = Observer())
        observer(reason);
}

std::string AfxMemoryFailureReason(const char* what, std::uint64_t bytes) {
    // 4096 gives " 4096 字节"; 0 gives the bare word "内存", so no false count is shown.
    const std::string amount = bytes == 0 ? "内存" : " " + std::to_string(bytes) + " 字节";
    return "内存不足：无法为" + std::string(what) + "取得" + amount + "。";
}

std::string AfxWriteFailureReason(const char* name, int error) {
    return "无法写入“" + std::string(name) + "”：" + std::strerror(error) + "。";
}

PassFailureObserver AfxSetPassFailureObserver(PassFailureObserver observer) {
    // Moves the new observer in and returns the previous one.
    return std::exchange(Observer(), std::move(observer));
}
