#include "framework/app/command_help.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QTranslator>

#include "framework/app/app.h"
#include "framework/core/interface_text.h"
#include "framework/core/language.h"
#include "framework/core/resources.h"

namespace {

// A variable set to the empty string counts as unset: LC_ALL="" leaves the choice to LC_MESSAGES,
// and DISPLAY="" is no display.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Empty while there is no application object; the texts are then built without a name.
std::string Name() {
    CWinApp* app = AfxGetApp();
    return app ? app->AppName() : std::string();
}

HelpText ProgramHelp() {
    const ResourceSet* resources = fw::GetResources();
    return resources ? resources->help.text : HelpText{};
}

// The translator of the help's English while fw::UsageText makes it.
const QTranslator* g_help_translator = nullptr;

std::string TranslateHelpText(const char* text) {
    const QString translated =
        g_help_translator ? g_help_translator->translate(kInterfaceContext, text) : QString();
    return translated.isEmpty() ? std::string(text) : translated.toStdString();
}

// What the window of every program on the framework offers, in Chinese, translated as every text
// is.
const char* const kWindow = QT_TRANSLATE_NOOP(
    "Interface",
    "窗口中：用“文件 > 打开”、最近文件或拖到窗口上的文件打开图片；打开的文件在磁盘上改变时，\n"
    "视图在半秒内自动重画。视图可用滚动条、滚轮（Shift+滚轮横向）、方向键、Page Up/Down、\n"
    "Home/End 和鼠标中键滚动；能缩放的视图（pixpeek 的）可用“查看”菜单的放大、缩小、实际大小、\n"
    "适合窗口以及 Ctrl++、Ctrl+- 和 Ctrl+滚轮缩放。“文件 > 打印”打开打印对话框，其中总可以打印\n"
    "到 PDF 文件；比页面大的视图缩小到页面（“文件 > 打印设置”可改为 96 dpi 的实际大小）。\n"
    "“文件 > 另存为”按新文件名的扩展名选择图片格式（.png、.jpg、.bmp 以及 Qt 能写的其他格式）；\n"
    "“保存”从不覆盖打开的文件。\n");

// The switches of every program on the framework, with their explanations.
const char* const kSwitches = QT_TRANSLATE_NOOP(
    "Interface",
    "开关：\n"
    "  -p 文件            不经对话框在默认打印机上打印文件，然后结束\n"
    "  -pt 文件 打印机 驱动程序 端口\n"
    "                     在指定的打印机上打印文件，然后结束（不使用驱动程序和端口）\n"
    "  -Unregister        删除程序的设置，然后结束\n"
    "  -desktop           "
    "在文件（为链接时为其指向的文件）所在的文件夹中工作（没有文件时在主文件夹中），桌面项即如此启动"
    "程序\n"
    "  -snapshot OUT.png [-size 宽x高] [-zoom N] [-scroll X,Y] [-move X,Y]\n"
    "                     无界面运行，不需要显示器：以 宽 × 高 像素（默认 800 × 600）绘制视图，\n"
    "                     需要时把鼠标移到 X,Y，把视图保存为 OUT.png "
    "后结束；消息框输出到标准错误。\n"
    "                     -zoom N 把 pixpeek 的视图缩放 N 倍（2、8、64；1/4 或 0.25 为四分之一；\n"
    "                     1/16 到 64；fit 为整张图片适合视图）；-scroll X,Y 滚动视图，\n"
    "                     使其左上角显示视图点 X,Y；两者都在移动鼠标之前生效。\n"
    "                     QT_SCALE_FACTOR 缩放屏幕时 PNG 为设备像素\n"
    "  -snapshot OUT.pdf [-size 宽x高] [-zoom N] [-scroll X,Y] [-move X,Y]\n"
    "                     同上，但像“文件 > 打印”一样把视图打印到 OUT.pdf：一页，图片和文字\n"
    "                     按 96 dpi 屏幕上的大小（pixpeek "
    "的图片再乘以缩放倍数），每个像素保持不变；比页面大的图片缩小到页面\n"
    "  -h, --help         显示本帮助，然后结束\n"
    "  -v, --version      显示版本，然后结束\n"
    "\n"
    "开关词 p、pt 和 Unregister 也可以用“/”开头。-Unregserver 与 -Unregister 相同；-dde、\n"
    "-Embedding 和 -Automation 可以接受，但没有可见的作用；其他开关被忽略。\n");

}  // namespace

bool fw::UserLocaleIsChinese() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (IsSet(name))
            return std::strncmp(std::getenv(name), "zh", 2) == 0;
    }
    return false;
}

std::string fw::VersionText() {
    std::string text = Name();
    if (const ResourceSet* resources = fw::GetResources()) {
        const WORD* v = resources->version.file_version;
        char version[64];
        std::snprintf(version, sizeof version, " %u.%u.%u.%u", v[0], v[1], v[2], v[3]);
        text += version;
    }
    return text;
}

std::string fw::UsageText(bool chinese) {
    // English is the translation of the Chinese texts, loaded from the built-in English texts as
    // the interface loads them.
    QTranslator english;
    const bool translated =
        !chinese && english.load(QStringLiteral(":/translations/interface_en.qm"));
    g_help_translator = translated ? &english : nullptr;
    fw::SetTextTranslator(translated ? TranslateHelpText : nullptr);
    const std::string name = Name();
    const HelpText help = ProgramHelp();
    std::string text =
        fw::FormatText(QT_TRANSLATE_NOOP("Interface", "用法：%s [开关]... [文件]\n"), name.c_str());
    text += fw::Translated(help.summary) + "\n\n";
    if (*help.details)
        text += fw::Translated(help.details) + "\n";
    text += fw::Translated(kWindow) + "\n";
    text += fw::Translated(kSwitches);
    const std::string settings =
        "~/.config/Local AppWizard-Generated Applications/" + name + ".conf";
    text += fw::FormatText(
        QT_TRANSLATE_NOOP("Interface",
                          "\n设置（最近文件列表、打印预览的页数）保存在\n%s\n"
                          "（XDG_CONFIG_HOME 为绝对路径时以它代替 ~/.config，相对路径不予理会）；\n"
                          "只从普通文件读取设置；-snapshot 运行既不读取也不写入设置。\n"),
        settings.c_str());
    text += fw::Translated(QT_TRANSLATE_NOOP(
        "Interface",
        "\n退出状态：\n"
        "  0  正常结束\n"
        "  1  启动失败（无法打开文件，或没有显示器）、打印作业未到达打印机，或 -Unregister 失败\n"
        "  2  -snapshot 的开关格式不对\n"
        "  3  无法写入 OUT.png 或 OUT.pdf（不会留下不完整的 PNG）\n"
        "  4  -snapshot 的绘制或打印因文件或内存错误而中止或没有得到结果（文件无法读取或写入、"
        "内存不足；标准错误输出上有一行说明是哪个文件或哪块内存以及原因）\n"));
    fw::SetTextTranslator(nullptr);
    g_help_translator = nullptr;
    return text;
}

bool fw::PrintHelpOrVersion(const std::vector<std::string>& args) {
    const auto asked = std::find_if(args.begin(), args.end(), [](const std::string& a) {
        return a == "--help" || a == "-h" || a == "--version" || a == "-v";
    });
    if (asked == args.end())
        return false;
    const bool help = *asked == "--help" || *asked == "-h";
    // The help speaks the interface's language: Chinese under a C locale too.
    const std::string text =
        help ? fw::UsageText(UserInterfaceLanguage() == InterfaceLanguage::chinese)
             : fw::VersionText() + "\n";
    std::fputs(text.c_str(), stdout);
    return true;
}

bool fw::DisplayAvailable() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

std::string fw::NoDisplayText(bool chinese) {
    const std::string name = Name();
    if (chinese) {
        return name + "：没有可以显示窗口的显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）；" +
               "不用显示器运行：" + name + " -snapshot OUT.png [文件]";
    }
    return name + ": needs a display to show its window (neither DISPLAY nor WAYLAND_DISPLAY is " +
           "set); to run without one: " + name + " -snapshot OUT.png [FILE]";
}
