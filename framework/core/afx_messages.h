// The framework's own texts, shown by its machinery rather than by the programs.
#pragma once

#include "framework/core/interface_text.h"

inline constexpr const char* kAfxUntitled = QT_TRANSLATE_NOOP("Interface", "无标题");
inline constexpr const char* kAfxCannotCreateDocument =
    QT_TRANSLATE_NOOP("Interface", "无法创建空文档。");
inline constexpr const char* kAfxCannotCreateDialog =
    QT_TRANSLATE_NOOP("Interface", "无法创建对话框。");
inline constexpr const char* kAfxUnregisterDone =
    QT_TRANSLATE_NOOP("Interface", "已删除本程序保存的全部设置。");
inline constexpr const char* kAfxUnregisterFailed =
    QT_TRANSLATE_NOOP("Interface", "未能删除本程序保存的全部设置。");
// Direct printing (the command line's -p) has no print dialog in which to choose a PDF file.
inline constexpr const char* kAfxNoPrinters = QT_TRANSLATE_NOOP(
    "Interface", "没有安装打印机。\n请先在系统的打印设置中添加一台打印机，然后再打印。");
inline constexpr const char* kAfxPrinterNotFound =
    QT_TRANSLATE_NOOP("Interface", "找不到打印机“%s”。");
inline constexpr const char* kAfxPrintFailed =
    QT_TRANSLATE_NOOP("Interface", "打印失败：无法开始打印作业。");
// A full path longer than the open machinery takes: the limit and the path's length, in bytes.
inline constexpr const char* kAfxPathTooLong = QT_TRANSLATE_NOOP(
    "Interface", "路径太长，无法打开：完整路径最多可有 %zu 个字节，此路径有 %zu 个字节。");
// Page setup's choice for pictures larger than the page.
inline constexpr const char* kAfxPageFitTitle = QT_TRANSLATE_NOOP("Interface", "大于页面的图片");
inline constexpr const char* kAfxPageFitShrink =
    QT_TRANSLATE_NOOP("Interface", "缩小到页面(&F)：每个图片像素仍是方形，边缘清晰");
inline constexpr const char* kAfxPageFitActual =
    QT_TRANSLATE_NOOP("Interface", "实际大小(&A)：每英寸 96 像素，超出页面的部分不打印");
