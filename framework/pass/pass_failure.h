// A paint pass that ends without its result tells the observer here: the headless run installs
// one, which says the reason in one line on standard error and decides the run's exit code; a
// window has none. Also the reasons for memory and files that failed, in the user's language.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

// Tells the observer, when one is installed, that a pass ended without its result for `reason`;
// false when none is. Shows nothing.
bool NotePassEnded(const std::string& reason);

// The reason for memory that could not be had: what it was for and how many bytes (0: not known).
std::string MemoryFailureReason(const char* what, std::uint64_t bytes);

// The reason for a file that could not be written: its name and the errno value.
std::string WriteFailureReason(const char* name, int error);

}  // namespace fw

// Installs the observer (the headless run's) and returns the one it replaces.
using PassFailureObserver = std::function<void(const std::string& reason)>;

namespace fw {

PassFailureObserver SetPassFailureObserver(PassFailureObserver observer);

}  // namespace fw
