/*
 * Defines the shared path buffer, zero-filled at start and therefore empty.
 */
#include "shell/path_buffer.h"

char g_szFilePath[PATH_BUFFER_SIZE];
const std::size_t g_nFilePathSize = PATH_BUFFER_SIZE;
