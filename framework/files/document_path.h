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

// The current folder; empty when it cannot be determined (it was removed, for one).
std::string CurrentFolder();

// path made full against the current folder (it stays relative when that is unknown), naming what
// the file system finds under path. Repeated "/" and "." segments go; ".." goes with the segment
// before it where that is a folder, through the file system: after a symbolic link to a folder it
// leads to the parent of the link's target, as it does for every other program. From a segment
// that cannot be looked up on (missing, not a folder, no access) the rest stays as given, so that
// opening it fails as the file system says. A final symbolic link is left as it is.
std::string FullPath(std::string_view path);

// The full path as above, then, when it names a symbolic link, replaced by the file that the link
// leads to; a link that leads nowhere (dangling, or a loop) is replaced by its own target, made
// full against the link's folder as above.
std::string ResolveDocumentPath(std::string_view path);

// The path as the open machinery uses it: path up to its first zero byte, one pair of outer
// double quotes removed, then resolved as above. Empty stays empty.
std::string NormalizeDocumentPath(const std::string& path);
