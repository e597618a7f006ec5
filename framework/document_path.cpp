/*
 * Turns a path as given into the full path to open, with string work first and file system calls
 * after. NormalizeDocumentPath cuts and unquotes, then ResolveDocumentPath makes the result full
 * through FullPath and CleanPath and follows a link at its end. No step reports an error: a
 * failing one falls back to the path reached so far.
 */
#include "framework/document_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Buffers for the current folder and link targets grow up to this size.
constexpr std::size_t kMaxPathBuffer = std::size_t{1} << 20;

std::string_view UpToZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// The target that the link at path holds, as written; empty when it cannot be read.
std::string ReadLinkTarget(const std::string& path) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return {};
        // readlink cuts a long target without saying so, so a completely filled buffer counts as
        // too small and the link is read again.
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        if (buffer.size() >= kMaxPathBuffer)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string StripArgumentQuotes(std::string_view arg) {
    // The size test keeps a lone quote, which is both front and back, from being taken for a pair.
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
        return std::string(arg.substr(1, arg.size() - 2));
    return std::string(arg);
}

std::string CleanPath(std::string_view path) {
    if (path.empty())
        return {};
    const bool absolute = path.front() == '/';
    std::vector<std::string_view> parts;
    // For "/a/./b//../c/" the parts become a and b, ".." takes b away, c follows, and the result
    // is "/a/c".
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // A ".." with nothing to take away is kept in a relative path, so "../../x" stays as
            // it is.
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
            continue;
        }
        parts.push_back(part);
    }
    std::string cleaned = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            cleaned += '/';
        cleaned += parts[i];
    }
    return cleaned.empty() ? "." : cleaned;
}

std::string FullPath(std::string_view path, std::string_view folder) {
    if (path.empty() || path.front() == '/' || folder.empty())
        return CleanPath(path);
    std::string joined(folder);
    joined += '/';
    joined += path;
    return CleanPath(joined);
}

std::string CurrentFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size())) {
            // Linux marks a folder outside the process's root with a leading "(unreachable)".
            std::string folder(buffer.data());
            return folder.starts_with('/') ? folder : std::string();
        }
        // Only ERANGE means that the buffer was too small; any other error ends the search.
        if (errno != ERANGE || buffer.size() >= kMaxPathBuffer)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string ResolveDocumentPath(std::string_view path) {
    path = UpToZero(path);
    if (path.empty())
        return {};
    const std::string full = FullPath(path, CurrentFolder());
    struct stat status;
    // lstat sees the link itself, not its target. Only the last segment is tested, so links among
    // the parent folders stay in the path.
    if (lstat(full.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return full;
    if (char* real = realpath(full.c_str(), nullptr)) {
        std::string target(real);
        std::free(real);
        return target;
    }
    const std::string target = ReadLinkTarget(full);
    if (target.empty())
        return full;
    // A relative target counts from the link's own folder.
    const std::size_t slash = full.rfind('/');
    // For "/a/link" holding "b" the folder is "/a/" and the result "/a/b". If full has no slash,
    // slash + 1 wraps to 0 and the folder is empty.
    return FullPath(target, std::string_view(full).substr(0, slash + 1));
}

std::string NormalizeDocumentPath(const std::string& path) {
    return ResolveDocumentPath(StripArgumentQuotes(UpToZero(path)));
}
