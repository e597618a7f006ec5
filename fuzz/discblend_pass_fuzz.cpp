// The opened picture of the compositor's paint pass, over a fixed background in a temporary
// working folder: the pass must neither crash, leak nor read outside a buffer, whatever the file
// holds. Most inputs describe a picture (a sound header, a disc on the key colour, then damage)
// rather than being the file itself, so that runs reach the blend as often as the checks before.
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compositor/discblend_view.h"
#include "framework/core/message_box.h"
#include "fuzz/quiet_trace.h"
#include "picture/core/bmp_header.h"
#include "shell/path_buffer.h"
#include "tests/picture/bmp_bytes.h"

namespace {

CDiscblendView* g_view = nullptr;
std::string g_folder;
std::string g_input;

// The working folder goes when the run ends.
void RemoveFolder() {
    for (const char* name : {"vorla.bmp", "in.bmp", "mid.bmp"})
        std::remove((g_folder + "/" + name).c_str());
    rmdir(g_folder.c_str());
}

// A background of varied colours, large enough for pictures up to 66 x 64.
void WriteBackground() {
    const int width = 356, height = 364;
    std::FILE* f = std::fopen("vorla.bmp", "wb");
    if (!f)
        std::abort();
    WriteBmpHeader(f, width, height);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7 + i / 1068);
    std::fwrite(pixels.data(), 1, pixels.size(), f);
    std::fclose(f);
}

// Mode 0: the input is the file. Otherwise a width x height picture (1 to 70 each, so that some
// do not fit the background window) after a header that passes, then: mode 1, the rest of the
// input as its pixel bytes, however many; modes 2 and 3, a disc on the key colour, after which
// pairs of input bytes overwrite header bytes, and mode 3 also cuts the file short.
std::vector<unsigned char> MakeFile(const std::uint8_t* data, std::size_t size) {
    if (size < 7 || data[0] % 4 == 0)
        return std::vector<unsigned char>(data, data + size);
    const int mode = data[0] % 4;
    const int width = 1 + data[1] % 70;
    const int height = 1 + data[2] % 70;
    std::vector<unsigned char> b = bmp_bytes::SoundHeader(width, height);
    if (mode == 1) {
        b.insert(b.end(), data + 3, data + size);
        return b;
    }
    const int left = data[3] % width;
    const int top = data[4] % height;
    const int radius = 1 + data[5] % 35;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const int dx = 2 * x + 1 - 2 * (left + radius);
            const int dy = 2 * y + 1 - 2 * (top + radius);
            const bool disc = dx * dx + dy * dy <= 4 * radius * radius;
            b.push_back(0x00);
            b.push_back(disc ? 0x00 : 0xFF);
            b.push_back(0xFF);
        }
    }
    std::size_t i = 6;
    if (mode == 3) {
        b.resize(std::min<std::size_t>(b.size(), data[6] * 41u));
        ++i;
        if (b.empty())
            return b;
    }
    for (; i + 1 < size; i += 2)
        b[data[i] % std::min<std::size_t>(54, b.size())] = data[i + 1];
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceTrace();
    SetMessageBoxSink([](const char*) { return IDOK; });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_discblend_pass";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);

    char folder[] = "/tmp/discblend_fuzz_XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0)
        std::abort();
    g_folder = folder;
    std::atexit(RemoveFolder);
    WriteBackground();
    g_input = std::string(folder) + "/in.bmp";
    if (g_input.size() >= g_nFilePathSize)
        std::abort();
    std::memcpy(g_szFilePath, g_input.c_str(), g_input.size() + 1);

    g_view = new CDiscblendView;
    g_view->Create(nullptr, nullptr);
    g_view->ResizeClient(400, 400);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> file = MakeFile(data, size);
    std::FILE* f = std::fopen(g_input.c_str(), "wb");
    if (!f)
        std::abort();
    if (!file.empty())
        std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    g_view->Invalidate(true);
    g_view->UpdateWindow();
    return 0;
}
