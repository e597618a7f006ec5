// discblend's hint for a blank window: while the current folder holds no background picture, or
// one that the pass cannot use, the status bar's idle text says so, naming the folder, the reason
// and, for a missing one, the installed background to copy there.
#pragma once

#include <string>

#include "framework/files/file.h"

// The hint for a folder without the background file `name`. It names installed_background as the
// file to copy when that is not empty.
std::string BackgroundHintText(const std::string& name, const std::string& folder,
                               const std::string& installed_background);

// The hint for a background `name` in folder that is there but cannot be used, for `reason`
// (UnusableFileReason's words, or what is wrong with its content).
std::string UnusableBackgroundHintText(const std::string& name, const std::string& folder,
                                       const std::string& reason);

// The installed background `name` of a program in program_folder: PREFIX/share/discblend/NAME
// for a program in PREFIX/bin (the build puts one at the same place relative to the program in
// the build tree); empty when it is not there.
std::string InstalledBackground(const std::string& name, const std::string& program_folder);

// Shows the hint for the background `name` in the status bar while it is not found, the standard
// idle text once it is.
void ShowBackgroundHint(const char* name, bool found);

// Shows the hint for the background `name` that is there but cannot be used, for `reason`, and
// gives its text.
std::string ShowUnusableBackgroundHint(const char* name, const std::string& reason);
// The text that ShowUnusableBackgroundHint shows, for the working folder.
std::string UnusableBackgroundHint(const char* name, const std::string& reason);

// The paint pass's background file: opened for reading exactly as CFile(name, CFile::modeRead)
// opens it, with the same exception when that fails, and the outcome told to the status bar: a
// missing file, or one that cannot be opened and why. A pass entered again finds the file held by
// the first, which leaves the status bar as it is.
class BackgroundFile : public CFile {
public:
    explicit BackgroundFile(const char* name);
};
