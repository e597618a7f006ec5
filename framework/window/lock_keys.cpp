#include "framework/window/lock_keys.h"

#include <QGuiApplication>

// After Qt: X11's headers define macros (Bool, Status, None) that Qt's would trip over.
#include <X11/XKBlib.h>

namespace {

std::function<std::optional<bool>(LockKey)> g_reader;

std::optional<bool> ReadX11Indicator(LockKey key) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    const char* name = key == LockKey::caps  ? "Caps Lock"
                       : key == LockKey::num ? "Num Lock"
                                             : "Scroll Lock";
    // True asks only for an existing atom: a name the server does not know gives None instead of a
    // new atom.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on == True;
}

}  // namespace

std::optional<bool> fw::QueryLockKey(LockKey key) {
    return g_reader ? g_reader(key) : ReadX11Indicator(key);
}

void fw::SetLockKeyReader(std::function<std::optional<bool>(LockKey)> reader) {
    g_reader = std::move(reader);
}
