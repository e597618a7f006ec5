// Every mouse move reruns the compositing pass, and with it any failure message it shows: each is
// shown once while it repeats on the same files (PassReport, shell/pass_report.h). The files are
// named by the opened picture's path with the identity, size and modification time of it and of
// the background, so that opening another file, or a change of either file, shows it again.
// Plain C and POSIX; no user-interface library.
#pragma once

#include <string>

// The files of a pass over the picture and the background at these paths, as they are now.
std::string PassFiles(const char* picture_path, const char* background_path);
