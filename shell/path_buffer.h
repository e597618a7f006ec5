// The path of the last opened file, shared by the document (which writes it after a successful
// open) and the view's paint pass (which reads it). Empty means no file has been opened.
#pragma once

#include <cstddef>

extern char g_szFilePath[];
extern const std::size_t g_nFilePathSize;  // bytes in g_szFilePath, the terminating zero included
