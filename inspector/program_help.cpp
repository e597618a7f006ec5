// pixpeek's command-line help: what the inspector shows.
#include "res/resource.h"

HelpResource ProgramHelp() {
    HelpResource help;
    help.english.summary = "show a picture pixel for pixel with the colour under the cursor";
    help.english.details =
        "pixpeek shows the path of FILE in a message box each time a file is opened, then paints\n"
        "the picture pixel for pixel at the top left of its window. As the mouse moves over the\n"
        "view, the top right shows the cursor position with the colour on the screen under it,\n"
        "and the position divided by 11 (the text says \"scale=10\"). Every paint reads the\n"
        "picture again; its header and a count of the pixels read are traced on standard output.\n"
        "FILE is a BMP of any kind (24-bit with packed rows of 3 x width bytes, or any standard\n"
        "BMP), a PNG, JPEG, GIF, PPM/PGM or icon, or any other picture Qt reads, up to 8192 x "
        "8192\n"
        "pixels; transparency shows over white. Pictures with an orientation tag show upright.\n"
        "Where the file holds more than an 8-bit colour (16-bit channels, grey, alpha, a\n"
        "palette), the readout gives the value stored in the file; the status bar shows it as\n"
        "text too. View > Fit to Window fits the whole picture into the window; an animated\n"
        "picture shows one frame at a time (View > Next Frame, Previous Frame). A file that is no\n"
        "picture is named in the status bar, and a headless run on it exits 4.\n";
    help.chinese.summary = "逐像素显示图片及光标下的颜色";
    help.chinese.details =
        "每次打开文件时，pixpeek 先在消息框中显示文件的路径，再把图片逐像素画在窗口左上角。\n"
        "鼠标在视图上移动时，右上角显示光标位置和屏幕上光标下的颜色，以及位置除以 11 的值\n"
        "（文字写作“scale=10”）。每次绘制都重新读取图片；文件头和读取的像素数跟踪输出到\n"
        "标准输出。文件可以是任何 BMP（每行 3 × 宽度 字节的 24 位 BMP，或任何标准 BMP），也可以\n"
        "是 PNG、JPEG、GIF、PPM/PGM、图标或 Qt 能读取的其他图片，最多 8192 × 8192 像素；透明\n"
        "部分显示为白色。带方向标记的图片按标记转正显示。文件中存有比 8 位颜色更多的内容\n"
        "（16 位通道、灰度、透明度、调色板）时，读数给出文件中存储的值，状态栏也以文字显示。\n"
        "“查看 > 适合窗口”使整张图片适合窗口；动画图片一次显示一帧（“查看 > 下一帧”、\n"
        "“上一帧”）。不是图片的文件会在状态栏中指出，无界面运行时以 4 退出。\n";
    return help;
}
