#include <cstdio>

#include "compositor/disc_locator.h"
#include "compositor/discblend_view.h"
#include "compositor/pass/pass_stages.h"
#include "framework/core/interface_text.h"

namespace {

// The end of a pass whose picture holds no disc to blend: the locator's message in the box, and
// in the status bar why.
PassEnd NoDiscEnd(const char* message) {
    const std::string text = fw::FormatText(
        std::string(message) == "can't find top"
            ? QT_TRANSLATE_NOOP("Interface", "打开的图片中没有圆盘（%s），无法合成。")
            : QT_TRANSLATE_NOOP("Interface", "打开的图片中的圆盘不合要求（%s），无法合成。"),
        message);
    return PassEnd::BoxFirst(message, text);
}

}  // namespace

PassStep FindDisc(PassState& pass) {
    const int width = pass.width;
    const int height = pass.height;
    const char* message = nullptr;
    if (!FindCircle(&pass.left, &pass.top, &pass.radius, width, height, pass.picture_rows.get(),
                    &message))
        return NoDiscEnd(message);
    std::snprintf(g_szReadout, sizeof g_szReadout, "circle at (%d,%d) with R %d ", pass.left,
                  pass.top, pass.radius);

    // The alpha plane and its row table are obtained as they always were, so that a pass that
    // cannot have them ends as it always has (and says so). The blend takes the weights from the
    // mask itself and gives the same bytes, so the plane's W x H doubles are never written.
    // Obtaining the plane without writing it is intended: keep both allocations.
    pass.alpha =
        Obtain<double>(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height));
    if (!pass.alpha) {
        std::printf("cannot malloc memory for p_ALPHA.");
        return OutOfMemoryEnd(QT_TRANSLATE_NOOP("Interface", "透明度平面"),
                              PixelBytes(width, height) / 3 * sizeof(double));
    }
    if (PassStep end = ObtainRows(height, &pass.alpha_rows))
        return end;

    // The coverage mask, kept as its edge: the runs of each row of its quarter and the values of
    // the cells that the circle crosses, which give the composite the whole mask would.
    if (!PassMakeEdge(pass.radius, &pass.edge)) {
        const std::uint64_t side = 2 * static_cast<std::uint64_t>(pass.radius);
        return OutOfMemoryEnd(QT_TRANSLATE_NOOP("Interface", "覆盖掩模"),
                              side * (sizeof(double) + 2 * sizeof(int) + sizeof(std::size_t)));
    }
    return std::nullopt;
}
