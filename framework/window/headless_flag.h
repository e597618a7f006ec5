// Whether the process runs headless (the one-shot snapshot): no window is shown and no display is
// needed. Windows, frames and views ask it before they show anything; the application sets it at
// start-up.
#pragma once

namespace fw {

bool IsHeadless();
void SetHeadless(bool headless);

}  // namespace fw
