// Any bytes as the path given to the open machinery, normalised in a temporary working folder that
// holds files, folders and links of every kind (to a file, to a folder, relative, chained,
// dangling, a loop). Checks what must hold of every result rather than restating the rules: among
// them, that the result names what the argument names, or fails as the argument does.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/files/document_path.h"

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
    for (const char* name :
         {"a.bmp", "my\"pic.bmp", "\xFF.bmp", "sub/b.bmp", "sub/deep/c.bmp", "link", "sub/up",
          "chain", "dirlink", "deeplink", "dangling", "sub/dangling", "loop", "abs"})
        std::remove((g_folder + "/" + name).c_str());
    rmdir((g_folder + "/sub/deep").c_str());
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
    if (mkdir("sub", 0700) != 0 || mkdir("sub/deep", 0700) != 0)
        std::abort();
    for (const char* name : {"a.bmp", "my\"pic.bmp", "\xFF.bmp", "sub/b.bmp", "sub/deep/c.bmp"})
        MakeFile(name);
    MakeLink("link", "a.bmp");
    MakeLink("sub/up", "../a.bmp");
    MakeLink("chain", "link");
    MakeLink("dirlink", "sub");
    MakeLink("deeplink", "sub/deep");  // "deeplink/../b.bmp" is sub/b.bmp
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

    const std::string stripped = StripArgumentQuotes(arg);
    if (stripped.empty()) {
        Check(result.empty(), "an empty argument gives an empty path", arg, result);
        return 0;
    }
    Check(!result.empty() && result.front() == '/', "the result is a full path", arg, result);
    // One pair of quotes around the whole argument changes nothing.
    Check(NormalizeDocumentPath("\"" + std::string(arg) + "\"") == ResolveDocumentPath(arg),
          "quotes around the argument", arg, result);

    // The result names what the argument names (a final link replaced by what it leads to), or
    // fails as the argument does.
    struct stat named, opened;
    const bool exists = stat(stripped.c_str(), &named) == 0;
    // A name too long for the file system is looked up on nowhere; its cleaned path may be found.
    if (stripped.size() >= PATH_MAX)
        return 0;
    Check((stat(result.c_str(), &opened) == 0) == exists, "found where the argument is found", arg,
          result);
    if (exists) {
        Check(opened.st_dev == named.st_dev && opened.st_ino == named.st_ino,
              "the result names the same file", arg, result);
        Check(IsClean(result, true), "the path of a file found is clean", arg, result);
        Check(NormalizeDocumentPath(result) == result, "normalising twice", arg, result);
    }

    // Without a link on the way, nothing is added: the result is never longer than the folder and
    // the argument together.
    const std::string as_named = stripped.front() == '/' ? stripped : g_folder + "/" + stripped;
    struct stat link;
    if (!PassesALink(as_named) && (lstat(as_named.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)))
        Check(result.size() <= g_folder.size() + 1 + stripped.size(), "length", arg, result);
    return 0;
}
