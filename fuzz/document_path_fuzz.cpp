// Any bytes as the path given to the open machinery, normalised in a temporary working folder that
// holds files, a folder and links of every kind (to a file, to a folder, relative, chained,
// dangling, a loop). Bytes after a zero byte, if any, are a folder to make the path full against
// lexically. Checks what must hold of every result rather than restating the rules: among them,
// that the result names the file that the argument names.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/document_path.h"

namespace {

std::string g_folder;  // the working folder as the current folder reports it

void Check(bool holds, const char* what, std::string_view input, const std::string& result) {
    if (holds)
        return;
    std::fprintf(stderr, "document path: %s\ninput : %.*s\nresult: %s\n", what,
                 static_cast<int>(input.size()), input.data(), result.c_str());
    std::abort();
}

// No zero byte, no empty, "." or ".." segment, no "/" at the end; absolute when asked.
bool IsClean(const std::string& path, bool absolute) {
    if (path.find('\0') != std::string::npos)
        return false;
    if (absolute && (path.empty() || path.front() != '/'))
        return false;
    if (path == "/" || path == "." || path.empty())
        return true;
    if (path.back() == '/' || path.find("//") != std::string::npos)
        return false;
    const std::string wrapped = "/" + path + "/";
    if (wrapped.find("/./") != std::string::npos)
        return false;
    // A relative path may begin with ".." segments, nothing else may be "..".
    std::size_t at = 1;
    if (!absolute) {
        while (wrapped.compare(at, 3, "../") == 0)
            at += 3;
    }
    return wrapped.find("/../", at - 1) == std::string::npos;
}

// Whether a folder on the way to the file that path names is a symbolic link.
bool PassesALink(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        struct stat status;
        if (lstat(path.substr(0, slash).c_str(), &status) == 0 && S_ISLNK(status.st_mode))
            return true;
    }
    return false;
}

void MakeFile(const char* name) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f || std::fclose(f) != 0)
        std::abort();
}

void MakeLink(const char* name, const std::string& target) {
    if (symlink(target.c_str(), name) != 0)
        std::abort();
}

void RemoveFolder() {
    for (const char* name : {"a.bmp", "my\"pic.bmp", "\xFF.bmp", "sub/b.bmp", "link", "sub/up",
                             "chain", "dirlink", "dangling", "sub/dangling", "loop", "abs"})
        std::remove((g_folder + "/" + name).c_str());
    rmdir((g_folder + "/sub").c_str());
    rmdir(g_folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/document_path_fuzz_XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0)
        std::abort();
    g_folder = CurrentFolder();
    if (g_folder.empty())
        std::abort();
    std::atexit(RemoveFolder);
    if (mkdir("sub", 0700) != 0)
        std::abort();
    for (const char* name : {"a.bmp", "my\"pic.bmp", "\xFF.bmp", "sub/b.bmp"})
        MakeFile(name);
    MakeLink("link", "a.bmp");
    MakeLink("sub/up", "../a.bmp");
    MakeLink("chain", "link");
    MakeLink("dirlink", "sub");
    MakeLink("dangling", "gone/x.bmp");
    MakeLink("sub/dangling", "../../nowhere.bmp");
    MakeLink("loop", "loop");
    MakeLink("abs", g_folder + "/sub/b.bmp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string_view arg(input.c_str());  // what a command line or a menu can hand over
    const std::string result = NormalizeDocumentPath(input);

    if (arg.empty() || arg == "\"\"") {
        Check(result.empty(), "an empty argument gives an empty path", arg, result);
    } else {
        Check(IsClean(result, true), "the result is a clean full path", arg, result);
    }
    // One pair of quotes around the whole argument changes nothing.
    Check(NormalizeDocumentPath("\"" + std::string(arg) + "\"") == ResolveDocumentPath(arg),
          "quotes around the argument", arg, result);

    // Only a final link is replaced: otherwise the result is the lexical full path, which is
    // never longer than the folder and the argument together.
    const std::string stripped = StripArgumentQuotes(arg);
    const std::string lexical = FullPath(stripped, g_folder);
    struct stat link;
    if (!stripped.empty() && (lstat(lexical.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))) {
        Check(result == lexical, "no final link, no change but cleaning", arg, result);
        Check(result.size() <= g_folder.size() + 1 + stripped.size(), "length", arg, result);
    }

    // Where no folder on the way is a link, cleaning does not change which file is named.
    struct stat named, opened;
    if (!stripped.empty() && stat(stripped.c_str(), &named) == 0 && !PassesALink(stripped)) {
        Check(stat(result.c_str(), &opened) == 0 && opened.st_dev == named.st_dev &&
                  opened.st_ino == named.st_ino,
              "the result names the same file", arg, result);
    }

    // Lexical cleaning against any folder: clean, idempotent and never longer.
    if (const std::size_t zero = input.find('\0'); zero != std::string::npos) {
        const std::string folder = "/" + std::string(input.c_str() + zero + 1);
        const std::string full = FullPath(arg, folder);
        const std::string relative = CleanPath(arg);
        if (!arg.empty()) {
            Check(IsClean(full, true), "a full path against a folder is clean", arg, full);
            Check(IsClean(relative, relative.front() == '/'), "a cleaned path is clean", arg,
                  relative);
        }
        Check(CleanPath(full) == full && CleanPath(relative) == relative, "cleaning twice", arg,
              full);
        Check(full.size() <= folder.size() + 1 + arg.size(), "full path length", arg, full);
        Check(relative.size() <= std::max<std::size_t>(arg.size(), 1), "cleaned length", arg,
              relative);
    }
    return 0;
}
