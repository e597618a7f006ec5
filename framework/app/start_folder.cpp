#include "framework/app/start_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/app/command_line.h"
#include "framework/files/document_path.h"

namespace fs = std::filesystem;

namespace {
constexpr char kDesktopSwitch[] = "-desktop";
}

bool ExtractDesktopSwitch(std::vector<std::string>& args) {
    const auto end = std::remove(args.begin(), args.end(), kDesktopSwitch);
    const bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}

bool EnterStartFolder(std::vector<std::string>& args) {
    const auto file = std::find_if(args.begin(), args.end(), [](const std::string& a) {
        return !a.empty() && !IsSwitchArgument(a);
    });
    fs::path folder;
    if (file != args.end()) {
        // Resolved as the open machinery would, before the current folder changes: the program
        // works in the folder of the file that it opens, where a link leads.
        *file = NormalizeDocumentPath(*file);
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
