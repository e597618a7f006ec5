// How the open machinery turns the path it is given into the full path it opens. Paths are byte
// strings here: nothing is converted to text or cut, so that every name the file system holds
// can be opened. No user-interface library, so that it can be tested and fuzzed on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest full path, in bytes, that the open machinery hands to a document.
inline constexpr std::size_t kMaxDocumentPath = 259;

// arg without one pair of double quotes around the whole of it; any other quote is part of the
// name.
std::string StripArgumentQuotes(std::string_view arg);

// path cleaned lexically: repeated "/" and "." segments go, ".." takes away the segment before it
// (at the root, ".." is the root itself), and no "/" is left at the end. A relative path stays
// relative ("." when nothing is left); an empty path stays empty.
std::string CleanPath(std::string_view path);

// path made full against folder when it is relative and folder is not empty, then cleaned.
std::string FullPath(std::string_view path, std::string_view folder);

// The current folder; empty when it cannot be determined (it was removed, for one).
std::string CurrentFolder();

// path made full against the current folder and cleaned, then, when it names a symbolic link,
// replaced by the file that the link leads to; a link that leads nowhere (dangling, or a loop) is
// replaced by its own target, made full against the link's folder and cleaned.
std::string ResolveDocumentPath(std::string_view path);

// The path as the open machinery uses it: path up to its first zero byte, one pair of outer
// double quotes removed, then resolved as above. Empty stays empty.
std::string NormalizeDocumentPath(const std::string& path);
