#include "framework/files/document_path.h"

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
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        if (buffer.size() >= kMaxPathBuffer)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool IsFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Takes the segments of path one by one, as the file system looks them up, and gives the path that
// names the same file without "." and ".." segments where that can be known; see FullPath.
std::string ResolveSegments(std::string_view path) {
    bool absolute = path.front() == '/';
    std::string taken;  // the segments taken so far: "/a/b" when absolute, "a/b" when not
    const auto append = [&](std::string& to, std::string_view segment) {
        if (!to.empty() || absolute)
            to += '/';
        to += segment;
    };
    const auto as_given_from = [&](std::size_t start) {
        std::string rest = taken;
        append(rest, path.substr(start));
        return rest;
    };
    for (std::size_t start = 0;;) {
        std::size_t end = path.find('/', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == ".") {
            // "a//b" and "a/./b" look b up in a as "a/b" does; at the end they ask that a be a
            // folder.
            if (last && !taken.empty() && !IsFolder(taken))
                return as_given_from(start);
        } else if (segment == "..") {
            struct stat status;
            const bool found = !taken.empty() && lstat(taken.c_str(), &status) == 0;
            if (taken.empty()) {
                if (!absolute)
                    return as_given_from(start);  // above a folder whose name is unknown
                // At the root, ".." is the root itself.
            } else if (found && S_ISDIR(status.st_mode)) {
                const std::size_t slash = taken.rfind('/');
                taken.erase(slash == std::string::npos ? 0 : slash);
            } else if (found && S_ISLNK(status.st_mode) && IsFolder(taken)) {
                // After a link, ".." leads to the parent of where the link leads.
                char* real = realpath(taken.c_str(), nullptr);
                if (!real)
                    return as_given_from(start);
                taken = real;
                std::free(real);
                absolute = true;
                taken.erase(taken.rfind('/'));
            } else {
                return as_given_from(start);  // missing, not a folder, or no access
            }
        } else {
            append(taken, segment);
        }
        if (last)
            break;
        start = end + 1;
    }
    if (taken.empty())
        return absolute ? "/" : ".";
    return taken;
}

}  // namespace

std::string StripArgumentQuotes(std::string_view arg) {
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
        return std::string(arg.substr(1, arg.size() - 2));
    return std::string(arg);
}

std::string CurrentFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size())) {
            // Linux marks a folder outside the process's root with a leading "(unreachable)".
            std::string folder(buffer.data());
            return folder.starts_with('/') ? folder : std::string();
        }
        if (errno != ERANGE || buffer.size() >= kMaxPathBuffer)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string FullPath(std::string_view path) {
    path = UpToZero(path);
    if (path.empty())
        return {};
    if (path.front() == '/')
        return ResolveSegments(path);
    const std::string folder = CurrentFolder();
    return folder.empty() ? ResolveSegments(path)
                          : ResolveSegments(folder + "/" + std::string(path));
}

std::string ResolveDocumentPath(std::string_view path) {
    const std::string full = FullPath(path);
    struct stat status;
    if (full.empty() || lstat(full.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return full;
    if (char* real = realpath(full.c_str(), nullptr)) {
        std::string target(real);
        std::free(real);
        return target;
    }
    const std::string target = ReadLinkTarget(full);
    if (target.empty())
        return full;
    if (target.front() == '/')
        return FullPath(target);
    // A relative target counts from the link's own folder.
    return FullPath(full.substr(0, full.rfind('/') + 1) + target);
}

std::string NormalizeDocumentPath(const std::string& path) {
    return ResolveDocumentPath(StripArgumentQuotes(UpToZero(path)));
}
