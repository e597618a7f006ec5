// discblend's command-line help: what the compositor does and what it needs.
#include "res/resource.h"

HelpResource ProgramHelp() {
    HelpResource help;
    help.english.summary = "blend the disc of a 24-bit BMP picture over a background picture";
    help.english.details =
        "discblend reads the background \"vorla.bmp\" from the current folder and paints it at\n"
        "the top left of its window, then paints FILE at (250, 250). It finds the disc in FILE as\n"
        "the bounding square of the pixels that are not the key colour yellow (FFFF00), blends\n"
        "FILE over the background from (290, 300) on with an anti-aliased coverage mask, writes\n"
        "the result to \"mid.bmp\" in the current folder and paints it at (290, 300), with the\n"
        "disc's position and radius at the top right. Every paint, every mouse move over the view\n"
        "included, does all of this again. Each picture's header is traced on standard output.\n"
        "\"mid.bmp\" is replaced whole, keeping its mode and owner; where the folder does not "
        "allow\n"
        "that, a writable \"mid.bmp\" is rewritten in place.\n"
        "\n"
        "FILE is an uncompressed 24-bit BMP whose rows are 3 x width bytes (a width that is a\n"
        "multiple of 4 makes it a standard BMP); the bounding square of its disc has an even\n"
        "side; the background is at least 290 + width pixels wide and 300 + height pixels high.\n"
        "An installed discblend keeps a background that takes pictures up to 1024 x 1024 in\n"
        "PREFIX/share/discblend/vorla.bmp; the status bar names it while the current folder\n"
        "has none, and says why while the background or FILE cannot be used.\n";
    help.chinese.summary = "把 24 位 BMP 图片中的圆盘混合到背景图片上";
    help.chinese.details =
        "discblend 从当前文件夹读取背景图片“vorla.bmp”，画在窗口左上角，再把文件画在\n"
        "(250, 250)。它把文件中不是关键色黄色（FFFF00）的像素的外接正方形当作圆盘，用抗锯齿的\n"
        "覆盖掩码把文件混合到背景从 (290, 300) 起的部分上，把结果写入当前文件夹的“mid.bmp”并\n"
        "画在 (290, 300)，右上角显示圆盘的位置和半径。每次绘制（包括鼠标在视图上的每次移动）\n"
        "都重做这一切。每张图片的文件头都跟踪输出到标准输出。“mid.bmp”整体替换，保留其权限和\n"
        "所有者；文件夹不允许替换时，就地改写可写的“mid.bmp”。\n"
        "\n"
        "文件须为未压缩的 24 位 BMP，每行 3 × 宽度 字节（宽度为 4 的倍数时即标准 BMP）；圆盘的\n"
        "外接正方形边长为偶数；背景至少宽 290 + 宽度、高 300 + 高度 像素。安装后的 discblend\n"
        "在 PREFIX/share/discblend/vorla.bmp 中带有一张可容纳最大 1024 × 1024 图片的背景；\n"
        "当前文件夹中没有背景时，状态栏会指出它；背景或文件无法使用时，状态栏说明原因。\n";
    return help;
}
