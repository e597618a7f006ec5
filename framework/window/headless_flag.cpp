#include "framework/window/headless_flag.h"

namespace {

bool g_headless = false;

}  // namespace

bool fw::IsHeadless() {
    return g_headless;
}

void fw::SetHeadless(bool headless) {
    g_headless = headless;
}
