// The status bar's word on a file that a paint pass needs and cannot use. A pass that fails to
// open a file ends without a message box, so the status bar's idle text says why in place of the
// standard idle text, naming the file and the reason, until the file can be used again.
#pragma once

#include <string>

#include "framework/files/file.h"

// Why the file at path cannot be read, in words that follow its name: "已不存在", "是文件夹",
// "是管道（FIFO）", "不是普通文件", or "无法读取：" and the system's reason for `error` (the errno
// value of the failed open). Judged from what is at path now.
std::string UnusableFileReason(const char* path, int error);

// The hint for the opened picture at path that cannot be opened (error: the errno value of the
// failed open): "打开的图片 PATH 已不存在，无法显示。" and the like.
std::string OpenedPictureHintText(const char* path, int error);

// Shows the opened picture's hint while it cannot be opened (error != 0), the standard idle text
// once it can (error == 0).
void ShowOpenedPictureHint(const char* path, int error);

// The paint pass's opened picture: opened for reading exactly as CFile(path, CFile::modeRead)
// opens it, with the same exception when that fails, and the outcome told to the status bar
// (ShowOpenedPictureHint). A file held by the pass itself (sharing) leaves the status bar as it is.
class OpenedPictureFile : public CFile {
public:
    explicit OpenedPictureFile(const char* path);
};
