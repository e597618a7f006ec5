/*
 * Picks the working folder from the command line, first making the file argument absolute, because
 * a relative path would no longer resolve once the folder changes.
 */
#include "framework/start_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/command_line.h"

namespace fs = std::filesystem;

namespace {
constexpr char kDesktopSwitch[] = "-desktop";
}

bool ExtractDesktopSwitch(std::vector<std::string>& args) {
    // Kept arguments move forward in order; the erase then drops the tail, so repeated switches
    // all go.
    const auto end = std::remove(args.begin(), args.end(), kDesktopSwitch);
    const bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

bool EnterStartFolder(std::vector<std::string>& args) {
    const auto file = std::find_if(args.begin(), args.end(), [](const std::string& a) {
        return !a.empty() && !IsSwitchArgument(a);
    });
    fs::path folder;
    if (file != args.end()) {
        *file = AbsolutePath(*file);
        // Started in /work, "a/../b.txt" has become "/work/b.txt" by now, giving "/work".
        folder = fs::path(*file).parent_path();
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = home;
    } else {
        return false;
    }
    std::error_code error;
    fs::current_path(folder, error);
    return !error;
}
