// Any byte string as the opened picture of the compositor's paint pass, over a fixed background
// in a temporary working folder: the pass must neither crash, leak nor read outside a buffer,
// whatever the header claims.
#include <unistd.h>

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bitmap/bmp_header.h"
#include "compositor/discblend_view.h"
#include "framework/message_box.h"
#include "fuzz/quiet_trace.h"
#include "shell/path_buffer.h"

namespace {

CDiscblendView* g_view = nullptr;
std::string g_input;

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
    std::FILE* f = std::fopen(g_input.c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    g_view->Invalidate(true);
    g_view->UpdateWindow();
    return 0;
}
