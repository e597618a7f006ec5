// Both programs run as black boxes, without a display: help and version, the line that explains a
// missing display, the start in a picture's folder that their desktop entries ask for, the user's
// settings left alone by headless runs, and the large background.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/integration/test_files.h"
#include "tests/shell/pdf_reading.h"

namespace {

struct Outcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs program in folder with no display: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are
// unset, and the locale is C unless env says otherwise (an empty value unsets).
Outcome Start(const char* program, const QStringList& args, const QString& folder,
              const std::map<QString, QString>& env = {}) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        e.remove(name);
    e.insert("LANG", "C.UTF-8");
    // Qt wants a runtime folder of the user's; without one it warns on standard error.
    static const QTemporaryDir runtime;
    e.insert("XDG_RUNTIME_DIR", runtime.path());
    for (const auto& [name, value] : env) {
        if (value.isEmpty())
            e.remove(name);
        else
            e.insert(name, value);
    }
    QProcess p;
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(folder);
    p.start(program, args);
    Outcome r;
    if (!p.waitForFinished(60000))
        return r;
    r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// A size x size picture: a red disc on the key colour filling the whole square.
std::vector<unsigned char> DiscPicture(int size) {
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const long dx = 2L * x + 1 - size, dy = 2L * y + 1 - size;
            const bool disc = dx * dx + dy * dy <= static_cast<long>(size) * size;
            pixels.insert(pixels.end(), {0, static_cast<unsigned char>(disc ? 0 : 255), 255});
        }
    }
    return PictureBytes(size, size, pixels);
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The arguments that a desktop entry's Exec line gives for file (%f), after the program.
QStringList DesktopArguments(const QString& entry, const QString& file) {
    QFile f(entry);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (!line.startsWith("Exec="))
            continue;
        QStringList words = line.mid(5).split(' ', Qt::SkipEmptyParts);
        words.removeFirst();
        for (QString& w : words) {
            if (w == "%f")
                w = file;
        }
        words.removeAll(QString());
        return words;
    }
    return {};
}

const char* const kPrograms[] = {DISCBLEND_BINARY, PIXPEEK_BINARY};
const char* const kNames[] = {"discblend", "pixpeek"};

TEST(Programs, HelpAndVersionNeedNoDisplay) {
    TestFolder folder;
    struct Case {
        QStringList args;
        std::map<QString, QString> env;
        std::string starts;  // after the program's name is put for %s
        bool whole;          // the output is exactly that
    };
    const Case cases[] = {
        // The help speaks the interface's language: Chinese under C, as the menus do.
        {{"--help"}, {{"LANG", "en_US.UTF-8"}}, "Usage: %s [SWITCH]... [FILE]\n", false},
        {{"-h", "picture.bmp"}, {{"LANG", "en_GB.UTF-8"}}, "Usage: %s [SWITCH]... [FILE]\n", false},
        {{"--help"}, {}, "用法：%s [开关]... [文件]\n", false},
        {{"--help"}, {{"LANG", "zh_CN.UTF-8"}}, "用法：%s [开关]... [文件]\n", false},
        {{"--help"}, {{"LANG", "C"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, "用法：%s", false},
        {{"--help"}, {{"LANG", "zh_CN.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, "Usage: %s", false},
        {{"--help"}, {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_CN:en"}}, "用法：%s", false},
        {{"--help"}, {{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "en"}}, "Usage: %s", false},
        {{"--version"}, {}, "%s 1.0.0.1\n", true},
        {{"-v"}, {{"LANG", "zh_CN.UTF-8"}}, "%s 1.0.0.1\n", true},
    };
    for (int p = 0; p < 2; ++p) {
        for (const Case& c : cases) {
            std::string expected = c.starts;
            expected.replace(expected.find("%s"), 2, kNames[p]);
            const std::string what = std::string(kNames[p]) + " " + c.args.join(' ').toStdString();
            const Outcome r = Start(kPrograms[p], c.args, Q(folder.Path("")), c.env);
            EXPECT_EQ(r.exit_code, 0) << what << ": " << r.err;
            EXPECT_EQ(r.err, "") << what;
            if (c.whole) {
                EXPECT_EQ(r.out, expected) << what;
            } else {
                EXPECT_TRUE(StartsWith(r.out, expected)) << what << ":\n" << r.out;
                // The help names every switch.
                for (const char* word : {"-p ", "-pt ", "-Unregister", "-desktop",
                                         "-snapshot OUT.png", "--help", "--version"})
                    EXPECT_NE(r.out.find(word), std::string::npos) << what << ": " << word;
            }
        }
    }
}

// The menu items of the English interface, as a menu shows them: without the "&" of their
// access key and the shortcut after the tab.
std::set<QString> EnglishMenuItems() {
    std::set<QString> items;
    QFile file(QStringLiteral(INTERFACE_TS));
    if (!file.open(QIODevice::ReadOnly))
        return items;
    QXmlStreamReader ts(&file);
    while (!ts.atEnd()) {
        if (ts.readNext() == QXmlStreamReader::StartElement && ts.name() == u"translation") {
            QString text = ts.readElementText();
            text = text.left(text.indexOf('\t')).remove('&');
            if (text.endsWith("..."))
                text.chop(3);
            items.insert(text);
        }
    }
    return items;
}

// The English help names the menu items as the English menus show them ("View > Fit to Window"),
// and has no Chinese in it: its manual page is built from it.
TEST(Programs, EnglishHelpNamesTheEnglishMenuItems) {
    TestFolder folder;
    const std::set<QString> items = EnglishMenuItems();
    ASSERT_TRUE(items.count("Fit to Window")) << "no English menu items read from " INTERFACE_TS;
    // "View > Zoom In, Zoom Out": the first item after each menu's name is checked ("to" may
    // join its words).
    const QRegularExpression named(
        QStringLiteral("\\b(File|Edit|View|Help) > ([A-Z][a-z]+(?: "
                       "(?:to |)[A-Z][a-z]+)*)"));
    const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    for (int p = 0; p < 2; ++p) {
        for (const char* lang : {"en_US.UTF-8", "en_GB.UTF-8"}) {
            const Outcome r = Start(kPrograms[p], {"--help"}, Q(folder.Path("")), {{"LANG", lang}});
            const QString help = QString::fromStdString(r.out);
            const std::string what = std::string(kNames[p]) + " --help under LANG=" + lang;
            ASSERT_EQ(r.exit_code, 0) << what;
            const QRegularExpressionMatch cjk = chinese.match(help);
            EXPECT_FALSE(cjk.hasMatch()) << what << " holds \"" << cjk.captured().toStdString()
                                         << "\" at " << cjk.capturedStart() << ":\n"
                                         << r.out;
            int mentions = 0;
            for (auto it = named.globalMatch(help); it.hasNext(); ++mentions) {
                const QRegularExpressionMatch m = it.next();
                // The longest run of capitalised words that is a menu item.
                QStringList words = m.captured(2).split(' ');
                while (!words.isEmpty() && !items.count(words.join(' ')))
                    words.removeLast();
                EXPECT_FALSE(words.isEmpty()) << what << ": \"" << m.captured().toStdString()
                                              << "\" names no English menu item";
            }
            EXPECT_GT(mentions, 3) << what << ":\n" << r.out;
        }
    }
}

TEST(Programs, WithoutADisplayOneLineSaysHowToRunHeadless) {
    TestFolder folder;
    const std::string picture = folder.Write("picture.bmp", DiscPicture(8));
    for (int p = 0; p < 2; ++p) {
        const std::string name = kNames[p];
        const std::string english =
            name +
            ": needs a display to show its window (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "to run without one: " +
            name + " -snapshot OUT.png [FILE]\n";
        const std::string chinese =
            name +
            "：没有可以显示窗口的显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）；不用显示器运行：" +
            name + " -snapshot OUT.png [文件]\n";
        struct Case {
            QStringList args;
            std::map<QString, QString> env;
            const std::string& line;
        };
        const Case cases[] = {
            {{Q(picture)}, {}, english},
            {{}, {}, english},
            {{"-unknown"}, {}, english},  // an unknown switch changes nothing
            {{}, {{"LANG", "zh_CN.UTF-8"}}, chinese},
        };
        for (const Case& c : cases) {
            const Outcome r = Start(kPrograms[p], c.args, Q(folder.Path("")), c.env);
            const std::string what = name + " " + c.args.join(' ').toStdString();
            EXPECT_EQ(r.exit_code, 1) << what << ": " << r.err;
            EXPECT_EQ(r.out, "") << what;
            EXPECT_EQ(r.err, c.line) << what;
        }
    }
    // With the offscreen platform named, the program goes on as before: an unknown switch is
    // ignored.
    ASSERT_TRUE(QFile::copy(SAMPLES_DIR "/vorla.bmp", Q(folder.Path("vorla.bmp"))));
    const Outcome r =
        Start(DISCBLEND_BINARY, {"-snapshot", Q(folder.Path("shot.png")), "-unknown", Q(picture)},
              Q(folder.Path("")), {{"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

// The value of key in a desktop entry; null when the entry has no such key.
std::optional<QString> EntryValue(const QString& entry, const QString& key) {
    QFile f(entry);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.startsWith(key + "="))
            return line.mid(key.size() + 1);
    }
    return std::nullopt;
}

// pixpeek's entry names every picture type that Qt's readers take here and those of the
// recommended plugins (TIFF and WebP among them) whether they are installed or not; discblend's
// names none, so that installing it never makes it the program that opens a kind of picture.
TEST(Programs, OnlyPixpeeksDesktopEntryClaimsPictureTypes) {
    const std::optional<QString> types = EntryValue(DESKTOP_DIR "/pixpeek.desktop", "MimeType");
    ASSERT_TRUE(types.has_value()) << DESKTOP_DIR "/pixpeek.desktop has no MimeType";
    const QStringList listed = types->split(';', Qt::SkipEmptyParts);
    QStringList wanted = {"image/tiff", "image/webp"};
    for (const QByteArray& type : QImageReader::supportedMimeTypes())
        wanted << QString::fromLatin1(type);
    for (const QString& type : wanted)
        EXPECT_TRUE(listed.contains(type)) << "pixpeek.desktop does not list " << type.toStdString()
                                           << ": " << types->toStdString();
    EXPECT_EQ(QStringList(listed).removeDuplicates(), 0) << types->toStdString();
    const std::optional<QString> discblend =
        EntryValue(DESKTOP_DIR "/discblend.desktop", "MimeType");
    EXPECT_FALSE(discblend.has_value())
        << "discblend.desktop claims " << discblend.value_or("").toStdString();
    EXPECT_TRUE(EntryValue(DESKTOP_DIR "/discblend.desktop", "Exec").has_value());
}

// Started as its desktop entry starts it, discblend works in the picture's folder: it reads
// "vorla.bmp" and writes "mid.bmp" there, wherever it was started from. Without a picture it works
// in the home folder.
TEST(Programs, DesktopEntryStartsInThePicturesFolder) {
    TestFolder folder;
    const QDir root(Q(folder.Path("")));
    ASSERT_TRUE(root.mkpath("pictures") && root.mkpath("elsewhere") && root.mkpath("home"));
    const std::string pictures = folder.Path("pictures");
    ASSERT_TRUE(QFile::copy(SAMPLES_DIR "/vorla.bmp", Q(pictures + "/vorla.bmp")));
    folder.Write("pictures/disc.bmp", DiscPicture(40));
    const QString entry = DESKTOP_DIR "/discblend.desktop";

    // The picture named absolutely, as a file manager does, and relatively.
    for (const QString& file : {Q(pictures + "/disc.bmp"), QString("../pictures/disc.bmp")}) {
        QFile::remove(Q(pictures + "/mid.bmp"));
        const QStringList args =
            QStringList{"-snapshot", "shot.png"} + DesktopArguments(entry, file);
        ASSERT_TRUE(args.contains("-desktop")) << args.join(' ').toStdString();
        const Outcome r = Start(DISCBLEND_BINARY, args, Q(folder.Path("elsewhere")));
        ASSERT_EQ(r.exit_code, 0) << file.toStdString() << ": " << r.err;
        EXPECT_EQ(r.err.find("message box"), std::string::npos) << r.err;
        EXPECT_EQ(folder.Read("pictures/mid.bmp").size(), 54u + 40 * 40 * 3) << file.toStdString();
        EXPECT_FALSE(QFile::exists(Q(folder.Path("elsewhere/mid.bmp"))));
        // The snapshot goes where it was asked for, against the folder the program started in.
        EXPECT_FALSE(QImage(Q(folder.Path("elsewhere/shot.png"))).isNull());
    }

    // No picture: the home folder, whose background is painted.
    QFile::copy(SAMPLES_DIR "/vorla.bmp", Q(folder.Path("home/vorla.bmp")));
    const Outcome r =
        Start(DISCBLEND_BINARY, QStringList{"-snapshot", "empty.png"} + DesktopArguments(entry, ""),
              Q(folder.Path("elsewhere")), {{"HOME", Q(folder.Path("home"))}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const QImage shot(Q(folder.Path("elsewhere/empty.png")));
    ASSERT_FALSE(shot.isNull());
    EXPECT_NE(shot.pixel(10, 10), qRgb(255, 255, 255));

    // pixpeek opens the picture by its full path too.
    const Outcome peek =
        Start(PIXPEEK_BINARY,
              QStringList{"-snapshot", "peek.png"} +
                  DesktopArguments(DESKTOP_DIR "/pixpeek.desktop", "../pictures/disc.bmp"),
              Q(folder.Path("elsewhere")));
    EXPECT_EQ(peek.exit_code, 0) << peek.err;
    EXPECT_EQ(peek.err,
              "message box: " + QDir::cleanPath(Q(pictures + "/disc.bmp")).toStdString() + "\n");
}

// A path reaches the file system as it is named: quotes around it go as the open machinery takes
// them off, also with -desktop, and ".." after a link to a folder leads to the parent of the
// link's target, as for every other program. -desktop works in the folder of the file that is
// opened, where a link to it leads.
TEST(Programs, PathsNameWhatTheFileSystemFindsUnderThem) {
    TestFolder folder;
    const QDir root(Q(folder.Path("")));
    for (const char* name : {"a b", "real/sub", "A", "B", "elsewhere"})
        ASSERT_TRUE(root.mkpath(name));
    const std::string base = QDir(Q(folder.Path(""))).canonicalPath().toStdString();
    for (const char* name : {"a b", "real", "B"})
        folder.Write(std::string(name) + "/disc.bmp", DiscPicture(40));
    for (const char* name : {"a b", "real", "B", "", "elsewhere"})
        ASSERT_TRUE(QFile::copy(SAMPLES_DIR "/vorla.bmp", Q(folder.Path(name) + "/vorla.bmp")));
    ASSERT_TRUE(QFile::link("real/sub", Q(folder.Path("lnk"))));
    ASSERT_TRUE(QFile::link("../B/disc.bmp", Q(folder.Path("A/link.bmp"))));
    // What a lexical ".." would open instead: not a picture.
    folder.Write("disc.bmp", {'n', 'o'});

    struct Case {
        QStringList args;
        const char* work;    // the folder the program is started in
        const char* opened;  // the folder of the picture that must be opened, and of mid.bmp
    };
    const Case cases[] = {
        {{"\"../a b/disc.bmp\""}, "elsewhere", "a b"},
        {{"-desktop", "\"../a b/disc.bmp\""}, "elsewhere", "a b"},
        {{"lnk/../disc.bmp"}, "", "real"},
        {{"-desktop", "lnk/../disc.bmp"}, "", "real"},
        {{"-desktop", "A/link.bmp"}, "", "B"},
    };
    for (const Case& c : cases) {
        const std::string what = c.args.join(' ').toStdString();
        for (const char* name : {"a b", "real", "B", "A", "", "elsewhere"})
            QFile::remove(Q(folder.Path(name) + "/mid.bmp"));
        const std::string opened = base + "/" + c.opened + "/disc.bmp";
        const QString work = Q(folder.Path(c.work));
        const Outcome peek =
            Start(PIXPEEK_BINARY, QStringList{"-snapshot", "p.png"} + c.args, work);
        EXPECT_EQ(peek.exit_code, 0) << what << ": " << peek.err;
        EXPECT_EQ(peek.err, "message box: " + opened + "\n") << what;

        const Outcome blend =
            Start(DISCBLEND_BINARY, QStringList{"-snapshot", "d.png"} + c.args, work);
        EXPECT_EQ(blend.exit_code, 0) << what << ": " << blend.err;
        EXPECT_EQ(blend.err, "") << what;
        // mid.bmp goes to the picture's folder with -desktop, else to the starting folder.
        const std::string mid =
            (c.args.contains("-desktop") ? std::string(c.opened) : std::string(c.work)) +
            "/mid.bmp";
        EXPECT_EQ(folder.Read(mid).size(), 54u + 40 * 40 * 3) << what;
    }
}

// A headless run neither reads nor writes the settings: the recent-file list stays as it was,
// nothing is added, and -Unregister removes nothing.
TEST(Programs, HeadlessRunsLeaveTheSettingsAlone) {
    TestFolder folder;
    const std::string picture = folder.Write("picture.bmp", DiscPicture(8));
    QFile::copy(SAMPLES_DIR "/vorla.bmp", Q(folder.Path("vorla.bmp")));
    const QString config = Q(folder.Path("config"));
    const QString settings_folder = config + "/Local AppWizard-Generated Applications";
    ASSERT_TRUE(QDir().mkpath(settings_folder));
    for (int p = 0; p < 2; ++p) {
        const QString settings = settings_folder + "/" + kNames[p] + ".conf";
        const QByteArray before = "[Recent%20File%20List]\nFile1=/pictures/old.bmp\n";
        {
            QFile f(settings);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        for (const QStringList& args : {QStringList{"-snapshot", "shot.png", Q(picture)},
                                        QStringList{"-snapshot", "shot.png", "-Unregister"}}) {
            const Outcome r =
                Start(kPrograms[p], args, Q(folder.Path("")),
                      {{"XDG_CONFIG_HOME", config}, {"QT_QPA_PLATFORM", "offscreen"}});
            EXPECT_EQ(r.exit_code, args.contains("-Unregister") ? 1 : 0) << r.err;
            QFile f(settings);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << kNames[p];
            EXPECT_EQ(f.readAll(), before) << kNames[p] << " " << args.join(' ').toStdString();
        }
    }
    EXPECT_EQ(QDir(settings_folder).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Local AppWizard-Generated Applications"});
}

// The background that the build makes (and an installation keeps) takes pictures up to
// 1024 x 1024 and is a standard BMP: a width that is a multiple of 4.
TEST(Programs, LargeBackgroundTakesA1024By1024Picture) {
    TestFolder folder;
    ASSERT_TRUE(QFile::copy(LARGE_BACKGROUND, Q(folder.Path("vorla.bmp"))));
    const std::vector<unsigned char> background = folder.Read("vorla.bmp");
    ASSERT_GE(background.size(), 54u);
    auto le32 = [&](int at) {
        return background[at] | background[at + 1] << 8 | background[at + 2] << 16 |
               background[at + 3] << 24;
    };
    EXPECT_GE(le32(18), 290 + 1024);
    EXPECT_EQ(le32(18) % 4, 0);
    EXPECT_GE(le32(22), 300 + 1024);
    EXPECT_EQ(background.size(), 54u + 3u * le32(18) * le32(22));

    folder.Write("disc.bmp", DiscPicture(1024));
    const Outcome r = Start(DISCBLEND_BINARY, {"-snapshot", "shot.png", "disc.bmp"},
                            Q(folder.Path("")), {{"XDG_CONFIG_HOME", Q(folder.Path("config"))}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Header finished."), std::string::npos);
    EXPECT_EQ(folder.Read("mid.bmp").size(), 54u + 1024u * 1024 * 3);
}

// -snapshot OUT.pdf prints the view as File > Print does: one page whose pictures, taken out of
// the PDF, are the view's pictures pixel for pixel, each at its place in the view at the page's
// resolution (Qt's high resolution, 1200 dpi: 12.5 dots a pixel). A one-pixel checkerboard and a
// pure blue pixel in the picture, the colour wheel of the background and the composite's
// anti-aliased edge would all change under lossy compression.
TEST(Programs, SnapshotToPdfPrintsTheViewsPicturesPixelForPixel) {
    TestFolder folder;
    QFile::copy(SAMPLES_DIR "/vorla.bmp", Q(folder.Path("vorla.bmp")));
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int dx = 2 * x - 15, dy = 2 * y - 15;
            const unsigned char square = (x + y) % 2 ? 255 : 0;
            if (dx * dx + dy * dy > 100)
                pixels.insert(pixels.end(), {0, 255, 255});  // the key colour
            else if (x == 8 && y == 8)
                pixels.insert(pixels.end(), {255, 0, 0});  // pure blue
            else
                pixels.insert(pixels.end(), {square, square, square});
        }
    }
    const std::string picture = folder.Write("checkered.bmp", PictureBytes(16, 16, pixels));
    struct Shown {
        std::string file;
        int x, y;
    };
    const std::vector<Shown> shown[] = {
        // discblend, pixpeek
        {{folder.Path("vorla.bmp"), 0, 0}, {picture, 250, 250}, {folder.Path("mid.bmp"), 290, 300}},
        {{picture, 0, 0}}};
    for (int p = 0; p < 2; ++p) {
        const std::string pdf = folder.Path(std::string(kNames[p]) + ".PDF");
        const Outcome r =
            Start(kPrograms[p], {"-snapshot", Q(pdf), "-move", "5,5", Q(picture)},
                  Q(folder.Path("")), {{"XDG_CONFIG_HOME", Q(folder.Path("config"))}});
        ASSERT_EQ(r.exit_code, 0) << kNames[p] << r.err;
        EXPECT_FALSE(QFile::exists(Q(folder.Path("shot.png"))));
        const std::vector<QImage> images = PdfImages(pdf);
        const std::vector<PdfImageDraw> draws = PdfImageDraws(pdf);
        ASSERT_EQ(images.size(), shown[p].size()) << kNames[p];
        ASSERT_EQ(draws.size(), shown[p].size()) << kNames[p];
        for (size_t i = 0; i < shown[p].size(); ++i) {
            const QImage expected = BmpImage(shown[p][i].file);
            EXPECT_TRUE(!expected.isNull() && images[i] == expected) << shown[p][i].file;
            EXPECT_DOUBLE_EQ(draws[i].x, shown[p][i].x * 12.5) << shown[p][i].file;
            EXPECT_DOUBLE_EQ(draws[i].y, shown[p][i].y * 12.5) << shown[p][i].file;
            EXPECT_DOUBLE_EQ(draws[i].drawn_height, expected.height() * 12.5) << shown[p][i].file;
        }
        // Its readout, in the screen font's 9 points.
        const std::vector<double> points = PdfTextPoints(pdf);
        EXPECT_EQ(points.size(), p == 0 ? 1u : 2u) << kNames[p];
        for (double size : points)
            EXPECT_NEAR(size, 9.0, 0.15) << kNames[p];

        // A PDF that cannot be written.
        const Outcome unwritable =
            Start(kPrograms[p], {"-snapshot", Q(folder.Path("no/such/folder/out.pdf")), Q(picture)},
                  Q(folder.Path("")), {{"XDG_CONFIG_HOME", Q(folder.Path("config"))}});
        EXPECT_EQ(unwritable.exit_code, 3) << kNames[p];
        EXPECT_NE(unwritable.err.find("snapshot: cannot write"), std::string::npos)
            << unwritable.err;
    }
}

}  // namespace
