// discblend's command-line help: what the compositor does and what it needs (translated as every
// text is).
#include "framework/core/interface_text.h"
#include "res/resource.h"

HelpResource ProgramHelp() {
    HelpResource help;
    help.text.summary = QT_TRANSLATE_NOOP("Interface", "把图片中的圆盘混合到背景图片上");
    help.text.details = QT_TRANSLATE_NOOP(
        "Interface",
        "discblend 从当前文件夹读取背景图片“vorla.bmp”，画在窗口左上角，再把文件画在\n"
        "(250, 250)。它把文件中不是关键色黄色（FFFF00）的像素的外接正方形当作圆盘，用抗锯齿的\n"
        "覆盖掩码把文件混合到背景从 (290, 300) 起的部分上，把结果写入当前文件夹的“mid.bmp”并\n"
        "画在 (290, 300)，右上角显示圆盘的位置和半径。每次绘制（包括鼠标在视图上的每次移动）\n"
        "都重做这一切。每张图片的文件头都跟踪输出到标准输出。“mid.bmp”整体替换，保留其权限和\n"
        "所有者；文件夹不允许替换时，就地改写可写的“mid.bmp”。\n"
        "\n"
        "文件可以是任何 BMP（每行 3 × 宽度 字节的 24 位 BMP，或任何标准 BMP），也可以是 PNG、\n"
        "JPEG、GIF、PPM/PGM、图标或 Qt 能读取的其他图片；透明像素算作关键色。圆盘的外接正方形\n"
        "边长为偶数；背景至少宽 290 + 宽度、高 300 + 高度 像素。mid.bmp 是带 54 字节文件头的\n"
        "24 位 BMP，宽度需要时每行补齐到 4 的倍数（文件本身是每行紧排的 24 位 BMP 时照样紧排）。\n"
        "不是图片的文件会在状态栏中指出，无界面运行时以 4 退出。\n"
        "背景按其本来的格式读取：每行紧排或（文件长度正好相符时）每行补齐的 24 位 BMP，\n"
        "以及 Qt 能读取的其他图片（解码一次，透明像素画在白色上，最大 8192 × 8192，\n"
        "文件不变时一直保留）。绘制没有得到合成结果时（背景缺失或无法使用、文件无法读取、\n"
        "没有圆盘或圆盘形状不对、内存不足、mid.bmp 无法写入），状态栏说明原因；\n"
        "无界面运行时以 4 退出，并在标准错误输出上用一行说明。安装后的 discblend\n"
        "在 PREFIX/share/discblend/vorla.bmp 中带有一张可容纳最大 1024 × 1024 图片的背景；\n"
        "当前文件夹中没有背景时，状态栏会指出它；背景或文件无法使用时，状态栏说明原因。\n");
    return help;
}
