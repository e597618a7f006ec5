// The ends of the compositing pass that more than one of its stages comes to, with their texts.
#pragma once

#include <cstdint>
#include <string>

#include "compositor/pass/pass_places.h"
#include "framework/pass/pass_end.h"

// Memory for `what` (bytes of it; 0: not known) could not be had.
PassEnd OutOfMemoryEnd(const char* what, std::uint64_t bytes);

// The background cannot serve for `reason`: the status bar names it, `box` says so.
PassEnd RefusedBackgroundEnd(const std::string& reason, const std::string& box);
// The background does not hold the pixels its header promises.
PassEnd ShortBackgroundEnd();

// The picture's file holds `held` of the `needed` bytes of its pixels.
PassEnd ShortFileEnd(int width, int height, std::uint64_t needed, std::uint64_t held);
