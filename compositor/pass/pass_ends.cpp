#include "compositor/pass/pass_ends.h"

#include "compositor/background_hint.h"
#include "framework/core/interface_text.h"
#include "framework/pass/pass_failure.h"

PassEnd OutOfMemoryEnd(const char* what, std::uint64_t bytes) {
    return PassEnd::StatusOrBox(fw::MemoryFailureReason(what, bytes),
                                QT_TRANSLATE_NOOP("Interface", "内存不足，无法合成图片。"));
}

PassEnd RefusedBackgroundEnd(const std::string& reason, const std::string& box) {
    return PassEnd::StatusFirst(UnusableBackgroundHint(kBackgroundFile, reason), box);
}

PassEnd ShortBackgroundEnd() {
    return RefusedBackgroundEnd(
        QT_TRANSLATE_NOOP("Interface", "不是完整的未压缩 24 位 BMP 图片"),
        QT_TRANSLATE_NOOP("Interface",
                          "vorla.bmp 不是完整的未压缩 24 位 BMP 图片，无法作为背景。"));
}

PassEnd ShortFileEnd(int width, int height, std::uint64_t needed, std::uint64_t held) {
    const std::string text = fw::FormatText(
        QT_TRANSLATE_NOOP(
            "Interface",
            "文件不完整：%d × %d 的图片需要 %llu 字节像素数据，文件中只有 %llu 字节。"),
        width, height, static_cast<unsigned long long>(needed),
        static_cast<unsigned long long>(held));
    return PassEnd::BoxFirst(text, text);
}
