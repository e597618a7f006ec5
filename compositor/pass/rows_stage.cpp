#include "compositor/blend.h"
#include "compositor/pass/background_read.h"

PassStep BuildRows(PassState& pass) {
    const int width = pass.width;
    const int height = pass.height;
    if (PassStep end = ObtainRows(height, &pass.picture_rows))
        return end;
    if (PassStep end = ObtainRows(height, &pass.window_rows))
        return end;
    // The window is taken from the background's shown part when it lies inside it, else read on
    // its own, and then the composite is blended in its place.
    const PixelRect window{kWindowLeft, kWindowTop, width, height};
    if (pass.shown_part.Contains(window)) {
        BuildPartRowTable(pass.window_rows.get(), pass.shown.get(), pass.shown_part, window);
        pass.composite = Obtain<unsigned char>(pass.pixel_bytes);
        if (!pass.composite)
            return OutOfMemoryEnd(QT_TRANSLATE_NOOP("Interface", "合成结果"), pass.pixel_bytes);
    } else {
        if (PassStep end = ReadBackgroundPart(pass, window, &pass.composite))
            return end;
        BuildPartRowTable(pass.window_rows.get(), pass.composite.get(), window, window);
    }
    if (PassStep end = ObtainRows(height, &pass.composite_rows))
        return end;
    BuildPixelRowTable(pass.picture_rows.get(), pass.picture, width, height);
    BuildPixelRowTable(pass.composite_rows.get(), pass.composite.get(), width, height);
    return std::nullopt;
}
