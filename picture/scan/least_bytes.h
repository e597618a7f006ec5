// The fewest bytes that any file of a format can hold a width x height picture in, at the format's
// best compression: a file shorter than that cannot be honest.
#pragma once

#include <cstdint>
#include <string>

// 0 for a format whose least size is not known here.
std::uint64_t LeastFileBytes(const std::string& format, int width, int height);

// The refusal of a file of the format `length` bytes long that needs at least `least` bytes for
// a width x height picture; empty when it is long enough.
std::string TooSmallText(const std::string& format, int width, int height, std::uint64_t length,
                         std::uint64_t least);

// The same with LeastFileBytes.
std::string TooSmallFor(const std::string& format, int width, int height, std::uint64_t length);
