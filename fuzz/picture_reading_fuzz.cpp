// Any file as the opened picture, read as the compositor reads it: judged by its header, then
// read as padded rows or, after a scan of its structure, decoded by Qt's image readers into packed
// rows over a background that takes pictures up to 128 x 128. Whatever the file holds, the reading
// must neither crash, leak, take more than a second, nor obtain more than the picture that its
// header describes, and a picture it gives must be whole: every row written (rows its data does
// not complete with the key colour), the size the judgement said.
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compositor/picture_reading.h"
#include "framework/core/message_box.h"
#include "fuzz/quiet_trace.h"
#include "picture/core/regular_file.h"

namespace {

std::string g_path;

void RemoveInput() {
    std::remove(g_path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceTrace();
    SetMessageBoxSink([](const char*) { return IDOK; });
    // The readers of JPEG, GIF and icons are plugins, which an application object finds.
    static int argc = 1;
    static char name[] = "fuzz_picture_reading";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The plugins load now, not within the first input's time limit.
    QBuffer probe;
    probe.setData(QByteArray("\xFF\xD8\xFF", 3));
    QImageReader(&probe).canRead();
    char path[] = "/tmp/picture_reading_fuzz_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        std::abort();
    close(fd);
    g_path = path;
    std::atexit(RemoveInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(g_path.c_str(), "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0)
        std::abort();

    // A background of 418 x 428: the window at (290, 300) takes 128 x 128.
    const Background background{418, 428};

    std::uint64_t length = 0;
    std::FILE* stream = OpenRegularFile(g_path.c_str(), &length);
    if (!stream)
        std::abort();
    // The pass reads the header first; the stream then stands where the header reader left it.
    unsigned char head[54];
    const std::size_t head_size = std::fread(head, 1, sizeof head, stream);
    OpenedPicture opened(g_path.c_str(), stream, length);
    if (opened.way() != OpenedPicture::kPacked) {
        unsigned char* picture = nullptr;
        if (!ReadOtherPicture(opened, g_path.c_str(), background, &picture)) {
            if (!picture || opened.width() <= 0 || opened.width() > 128 || opened.height() <= 0 ||
                opened.height() > 128)
                std::abort();
            // Every byte was written: reading them is defined (MemorySanitizer would tell;
            // AddressSanitizer checks the block's extent).
            volatile unsigned sum = 0;
            const std::size_t bytes = std::size_t(opened.width()) * opened.height() * 3;
            for (std::size_t i = 0; i < bytes; ++i)
                sum = sum + picture[i];
            std::free(picture);
            // A picture whose data ended early is painted, never composited.
            (void)IncompleteEnd(opened, g_path.c_str());
        } else if (picture) {
            std::abort();  // a pass that ends has no picture to paint
        }
    }
    (void)head_size;
    std::fclose(stream);
    return 0;
}
