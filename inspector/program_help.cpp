// pixpeek's command-line help: what the inspector shows.
#include "res/resource.h"

HelpResource ProgramHelp() {
    HelpResource help;
    help.english.summary =
        "show a 24-bit BMP picture pixel for pixel with the colour under the cursor";
    help.english.details =
        "pixpeek shows the path of FILE in a message box each time a file is opened, then paints\n"
        "the picture pixel for pixel at the top left of its window. As the mouse moves over the\n"
        "view, the top right shows the cursor position with the colour on the screen under it,\n"
        "and the position divided by 11 (the text says \"scale=10\"). Every paint reads the\n"
        "picture again; its header and a count of the pixels read are traced on standard output.\n"
        "FILE is an uncompressed 24-bit BMP whose rows are 3 x width bytes.\n";
    help.chinese.summary = "逐像素显示 24 位 BMP 图片及光标下的颜色";
    help.chinese.details =
        "每次打开文件时，pixpeek 先在消息框中显示文件的路径，再把图片逐像素画在窗口左上角。\n"
        "鼠标在视图上移动时，右上角显示光标位置和屏幕上光标下的颜色，以及位置除以 11 的值\n"
        "（文字写作“scale=10”）。每次绘制都重新读取图片；文件头和读取的像素数跟踪输出到\n"
        "标准输出。文件须为未压缩的 24 位 BMP，每行 3 × 宽度 字节。\n";
    return help;
}
