// Replacing a file's contents whole or not at all, keeping what a plain overwrite kept. The new
// contents go to a new file in the same folder, created exclusively (never through a link), that
// takes the old file's mode (and its owner, where that can be given), and only once every write
// and the close have succeeded is it renamed over the old name. So a link of that name is
// replaced rather than written through, a reader never sees a partial file, and on a failure the
// old file stays as it was and the new one is removed.
//
// Where the rename cannot be used (a folder the user cannot write, a sticky folder and another
// user's file) or would change the file's owner, and the file is a regular file with one link
// that the user may write, the caller may allow it to be rewritten in place instead: opened
// without following links and checked to be that same file, as a plain overwrite would have
// written it.
//
// A SIGINT or SIGTERM that ends the process during the write removes the new file first (when
// the signal has its default action). No user-interface library.
#pragma once

#include <cstdio>
#include <functional>

// Writes the new contents to the stream; false when a write failed.
using ContentsWriter = std::function<bool(std::FILE* out)>;

enum class WhereRenameFails { kFail, kWriteInPlace };

// 0 on success, else the errno value of the step that failed.
int ReplaceFileContents(const char* path, const ContentsWriter& write, WhereRenameFails fallback);
