#include "inspector/backdrop_choice.h"

#include "framework/app/app.h"
#include "framework/window/headless_flag.h"

namespace {
constexpr const char* kSection = "Settings";
constexpr const char* kKindEntry = "Transparency";
constexpr const char* kColourEntry = "TransparencyColour";
}  // namespace

Backdrop ReadBackdropChoice() {
    Backdrop backdrop;
    CWinApp* app = AfxGetApp();
    if (!app || fw::IsHeadless())
        return backdrop;
    const int kind = app->GetProfileInt(kSection, kKindEntry, Backdrop::kChecker);
    if (kind == Backdrop::kWhite || kind == Backdrop::kColour)
        backdrop.kind = static_cast<Backdrop::Kind>(kind);
    backdrop.colour =
        static_cast<std::uint32_t>(app->GetProfileInt(kSection, kColourEntry, 0xFFFFFF)) & 0xFFFFFF;
    return backdrop;
}

void KeepBackdropChoice(const Backdrop& backdrop) {
    CWinApp* app = AfxGetApp();
    if (!app || fw::IsHeadless())
        return;
    app->WriteProfileInt(kSection, kKindEntry, backdrop.kind);
    app->WriteProfileInt(kSection, kColourEntry, static_cast<int>(backdrop.colour & 0xFFFFFF));
}
