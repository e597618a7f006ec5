#include "compositor/discblend_view.h"
#include "compositor/pass/pass_stages.h"
#include "framework/window/dc.h"
#include "framework/window/readout_strip.h"

PassStep DrawReadout(PassState& pass) {
    // The readout goes through the paint's DC, with its font, colours and background mode.
    CRect rect;
    pass.view.GetClientRect(&rect);
    pass.dc.TextOut(ReadoutLeft(rect.right, kReadoutWidth, g_szReadout), 0, g_szReadout);
    return std::nullopt;
}
