// The state of the keyboard's lock keys. On X11 it is read from the keyboard's indicators;
// elsewhere (no display, another platform) it cannot be read.
#pragma once

#include <functional>
#include <optional>

enum class LockKey { caps, num, scroll };

namespace fw {

// Whether key is on; empty when the state cannot be read.
std::optional<bool> QueryLockKey(LockKey key);

// Replaces how the state is read (for tests); an empty reader restores the keyboard's.
void SetLockKeyReader(std::function<std::optional<bool>(LockKey)> reader);

}  // namespace fw
