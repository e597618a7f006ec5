// pixpeek's command-line help: what the inspector shows (translated as every text is).
#include "framework/core/interface_text.h"
#include "res/resource.h"

HelpResource ProgramHelp() {
    HelpResource help;
    help.text.summary = QT_TRANSLATE_NOOP("Interface", "逐像素显示图片及光标下的颜色");
    help.text.details = QT_TRANSLATE_NOOP(
        "Interface",
        "每次打开文件时，pixpeek 先在消息框中显示文件的路径，再把图片逐像素画在窗口左上角。\n"
        "鼠标在视图上移动时，右上角显示光标位置和屏幕上光标下的颜色，以及位置除以 11 的值\n"
        "（文字写作“scale=10”）。每次绘制都重新读取图片；文件头和读取的像素数跟踪输出到\n"
        "标准输出。文件可以是任何 BMP（每行 3 × 宽度 字节的 24 位 BMP，或任何标准 BMP），也可以\n"
        "是 PNG、JPEG、GIF、PPM/PGM、图标或 Qt 能读取的其他图片，最多 8192 × 8192 像素；透明\n"
        "部分显示为白色。带方向标记的图片按标记转正显示。文件中存有比 8 位颜色更多的内容\n"
        "（16 位通道、灰度、透明度、调色板）时，读数给出文件中存储的值，状态栏也以文字显示。\n"
        "“查看 > 适合窗口”使整张图片适合窗口；动画图片一次显示一帧（“查看 > 下一帧”、\n"
        "“上一帧”）。不是图片的文件会在状态栏中指出，无界面运行时以 4 退出。\n");
    return help;
}
