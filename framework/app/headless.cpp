#include "framework/app/headless.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "framework/app/print_to_pdf.h"
#include "framework/app/snapshot_view.h"
#include "framework/core/guard.h"
#include "framework/docview/view.h"
#include "framework/files/file_replace.h"
#include "framework/pass/pass_failure.h"
#include "framework/window/view_scale.h"

namespace {

bool ParseIntPair(const std::string& text, char separator, int* a, int* b) {
    const size_t at = text.find(separator);
    if (at == std::string::npos || at == 0 || at + 1 == text.size())
        return false;
    char* end = nullptr;
    const long first = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + at)
        return false;
    const long second = std::strtol(text.c_str() + at + 1, &end, 10);
    if (*end != '\0')
        return false;
    if (first < -1000000 || first > 1000000 || second < -1000000 || second > 1000000)
        return false;
    *a = static_cast<int>(first);
    *b = static_cast<int>(second);
    return true;
}

// Qt's PNG writer takes a compression from 0 to 100 and gives zlib the level compression * 9 / 91:
// 11 to 20 are level 1, zlib's fastest that compresses (below 11, level 0 stores the pixels as
// they are).
constexpr int kPngFastestCompression = 11;

// Encodes image as PNG in memory and writes it to path, whose bytes reach the file system as they
// are (a name need not be valid text), whole or not at all. zlib's fastest level: the pixels are
// the same, the file a little larger than at the default level, and the encoding takes a
// fraction of its time.
// Memory that runs out while encoding (Qt's buffer throws) is a PNG that cannot be written.
bool SavePng(const QImage& image, const std::string& path) {
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter png(&encoded, "png");
    png.setCompression(kPngFastestCompression);
    try {
        if (!png.write(image))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    const QByteArray& bytes = encoded.data();
    const auto size = static_cast<std::size_t>(bytes.size());
    const ContentsWriter write = [&](std::FILE* out) {
        return std::fwrite(bytes.constData(), 1, size, out) == size;
    };
    // A device or a pipe (/dev/stdout) is written to, never replaced.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out)
            return false;
        const bool written = write(out);
        return std::fclose(out) == 0 && written;
    }
    return ReplaceFileContents(path.c_str(), write, WhereRenameFails::kFail) == 0;
}

}  // namespace

bool ExtractSnapshotOptions(std::vector<std::string>& args, SnapshotOptions* options,
                            std::string* error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "-snapshot" && a != "-size" && a != "-move" && a != "-zoom" && a != "-scroll") {
            rest.push_back(a);
            continue;
        }
        if (i + 1 == args.size()) {
            *error = a + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (a == "-snapshot") {
            options->enabled = true;
            options->output = value;
        } else if (a == "-size") {
            if (!ParseIntPair(value, 'x', &options->width, &options->height) ||
                options->width <= 0 || options->height <= 0 || options->width > 16384 ||
                options->height > 16384) {
                *error = "-size wants WxH with W and H from 1 to 16384, not " + value;
                return false;
            }
        } else if (a == "-zoom") {
            options->fit = value == "fit";
            if (!options->fit && !ParseZoom(value, &options->zoom)) {
                *error = "-zoom wants a factor n or 1/n from 1/16 to 64, or fit, not " + value;
                return false;
            }
        } else if (a == "-scroll") {
            if (!ParseIntPair(value, ',', &options->scroll_x, &options->scroll_y) ||
                options->scroll_x < 0 || options->scroll_y < 0) {
                *error = "-scroll wants X,Y with X and Y from 0, not " + value;
                return false;
            }
            options->scroll = true;
        } else if (!ParseIntPair(value, ',', &options->move_x, &options->move_y)) {
            *error = "-move wants X,Y, not " + value;
            return false;
        } else {
            options->move = true;
        }
    }
    if (!options->enabled && rest.size() != args.size()) {
        *error = "-size, -zoom, -scroll and -move go with -snapshot OUT.png";
        return false;
    }
    args = rest;
    return true;
}

int RunSnapshot(CView* view, const SnapshotOptions& options) {
    if (!view) {
        std::fprintf(stderr, "snapshot: the program has no view\n");
        return 2;
    }
    // A paint that an exception stops, or whose pass ends without its result, is said on standard
    // error and decides the exit code.
    bool stopped = false;
    std::string said;
    const auto say = [&](const std::string& reason) {
        stopped = true;
        if (reason != said)  // the repaint after the move may stop alike: one line for both
            std::fprintf(stderr, "snapshot: painting stopped: %s\n", reason.c_str());
        said = reason;
    };
    const StoppedCallObserver previous =
        fw::SetStoppedCallObserver([&](const CException& e) { say(e.GetErrorMessage()); });
    const PassFailureObserver previous_failure = fw::SetPassFailureObserver(say);
    view->ResizeClient(options.width, options.height);
    ApplyZoomAndScroll(view, options);
    view->Invalidate(true);
    view->UpdateWindow();
    view->UpdateWindow();  // once more when the paint found the scroll beyond its content
    if (options.move) {
        fw::CallGuarded([&] {
            view->OnMouseMove(0, view->ClientToView(QPointF(options.move_x, options.move_y)));
        });
        view->UpdateWindow();
    }
    // A PDF holds what printing the view prints, through the print command.
    const bool pdf = fw::IsPdfName(options.output);
    const bool printed = pdf && fw::PrintToPdf(options.output);
    fw::SetStoppedCallObserver(previous);
    fw::SetPassFailureObserver(previous_failure);
    std::fflush(stdout);
    if (pdf ? !printed && !stopped : !SavePng(view->Surface(), options.output)) {
        std::fprintf(stderr, "snapshot: cannot write %s\n", options.output.c_str());
        return 3;
    }
    return stopped ? 4 : 0;
}
