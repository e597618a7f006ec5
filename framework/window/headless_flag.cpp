/*
 * Keeps one process-wide flag, false until it is set.
 */
#include "framework/window/headless_flag.h"

namespace {

bool g_headless = false;

}  // namespace

bool AfxIsHeadless() {
    return g_headless;
}

void AfxSetHeadless(bool headless) {
    g_headless = headless;
}
