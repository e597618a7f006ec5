// A paint pass that ends without its result (a file it could not write, memory it could not have)
// says so here: in a window as a message box, in the headless run as one line on standard error
// naming the file or the memory and the reason, which also decides the run's exit code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Shows box_text as the application message box, unless an observer is installed: then the
// observer gets `reason` and no box is shown.
void AfxReportPassFailure(const char* box_text, const std::string& reason);

// Tells the observer, when one is installed, that a pass ended without its result for `reason`,
// where the pass has shown what it shows already (its own message box, or nothing). Shows nothing.
void AfxNotePassEnded(const std::string& reason);

// The reason for memory that could not be had: what it was for and how many bytes (0: not known).
std::string AfxMemoryFailureReason(const char* what, std::uint64_t bytes);

// The reason for a file that could not be written: its name and the errno value.
std::string AfxWriteFailureReason(const char* name, int error);

// Installs the observer (the headless run's) and returns the one it replaces.
using PassFailureObserver = std::function<void(const std::string& reason)>;
PassFailureObserver AfxSetPassFailureObserver(PassFailureObserver observer);
