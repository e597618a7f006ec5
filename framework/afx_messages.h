// The framework's own texts, shown by its machinery rather than by the programs.
#pragma once

inline constexpr const char* kAfxUntitled = "无标题";
inline constexpr const char* kAfxCannotCreateDocument = "无法创建空文档。";
inline constexpr const char* kAfxCannotCreateDialog = "无法创建对话框。";
inline constexpr const char* kAfxUnregisterDone = "已删除本程序保存的全部设置。";
inline constexpr const char* kAfxUnregisterFailed = "未能删除本程序保存的全部设置。";
// Direct printing (the command line's -p) has no print dialog in which to choose a PDF file.
inline constexpr const char* kAfxNoPrinters =
    "没有安装打印机。\n请先在系统的打印设置中添加一台打印机，然后再打印。";
inline constexpr const char* kAfxPrinterNotFound = "找不到打印机“%s”。";
inline constexpr const char* kAfxPrintFailed = "打印失败：无法开始打印作业。";
// A full path longer than the open machinery takes: the limit and the path's length, in bytes.
inline constexpr const char* kAfxPathTooLong =
    "路径太长，无法打开：完整路径最多可有 %zu 个字节，此路径有 %zu 个字节。";
// Page setup's choice for pictures larger than the page.
inline constexpr const char* kAfxPageFitTitle = "大于页面的图片";
inline constexpr const char* kAfxPageFitShrink = "缩小到页面(&F)：每个图片像素仍是方形，边缘清晰";
inline constexpr const char* kAfxPageFitActual =
    "实际大小(&A)：每英寸 96 像素，超出页面的部分不打印";
