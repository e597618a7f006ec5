// Opening files through the framework into pixpeek's document: the path buffer, the path box,
// the already-open check, failed opens, New, Save and the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <cstring>
#include <string>

#include "framework/app/app.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/document.h"
#include "framework/docview/frame.h"
#include "framework/docview/view.h"
#include "inspector/pixpeek_view.h"
#include "shell/path_buffer.h"
#include "tests/integration/test_files.h"
#include "tests/unit/message_box_recorder.h"
#include "tests/unit/stdout_capture.h"

namespace {

// The application object and g_szFilePath outlive a single test, so SetUp empties the buffer and
// TearDown ends the instance. Start is left to the test, which may first write files and pass them
// as arguments.
class OpenMachineryTest : public testing::Test {
protected:
    void SetUp() override { g_szFilePath[0] = '\0'; }
    void TearDown() override { AfxGetApp()->ExitInstance(); }

    // The arguments must be set before InitInstance, which opens the file they name. A failed
    // start returns false and leaves no frame, which Settle bears because View() is then null.
    bool Start(std::vector<std::string> args = {}) {
        AfxGetApp()->SetArguments(std::move(args));
        const bool started = AfxGetApp()->InitInstance();
        Settle();
        return started;
    }
    // Lets pending paints run, so that only what follows counts as a repaint.
    void Settle() {
        QCoreApplication::processEvents();
        if (CView* v = View())
            v->UpdateWindow();
    }
    CFrameWnd* Frame() const { return AfxGetApp()->m_pMainWnd; }
    CView* View() const { return Frame() ? Frame()->GetActiveView() : nullptr; }
    CDocument* Doc() const { return Frame() ? Frame()->GetActiveDocument() : nullptr; }
    // Needs a successful Start before it: unlike Settle, it does not check for a missing view.
    bool RepaintPending() const {
        CRect r;
        return View()->GetUpdateRect(&r);
    }
    // Opens path, answering its boxes, and lets the repaint it causes run.
    void OpenQuietly(const std::string& path) {
        // Answers the path box for as long as it lives, so the open does not wait for a user.
        MessageBoxRecorder boxes;
        AfxGetApp()->OpenDocumentFile(path.c_str());
        Settle();
    }
    std::string Picture(const std::string& name, unsigned char blue) {
        // The pixel's bytes are in the order blue, green, red, so blue = 10 is painted as qRgb(0,
        // 0, 10). Different values tell the tests which file is on the surface.
        return folder_.Write(name, PictureBytes(1, 1, {blue, 0, 0}));
    }

    TestFolder folder_;
};

TEST_F(OpenMachineryTest, OpenShowsThePathThenStoresItAndRepaints) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Doc()->GetTitle(), "无标题");
    const std::string a = Picture("a.bmp", 10);
    std::string path_during_box = "unset";
    // Runs while the box is open. Starting from "unset" tells a box that never came from a buffer
    // that was still empty.
    MessageBoxRecorder boxes([&](const char*) { path_during_box = g_szFilePath; });
    ASSERT_NE(AfxGetApp()->OpenDocumentFile(a.c_str()), nullptr);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{a});
    EXPECT_EQ(path_during_box, "");  // stored only after the box is closed
    EXPECT_STREQ(g_szFilePath, a.c_str());
    EXPECT_EQ(Doc()->GetTitle(), "a.bmp");
    EXPECT_EQ(Frame()->GetWidget()->windowTitle().toStdString(), "a.bmp - pixpeek");
    CRect pending;
    // No Settle since the open, so the repaint it asked for is still pending and must cover the
    // whole client area.
    ASSERT_TRUE(View()->GetUpdateRect(&pending));
    CRect client;
    View()->GetClientRect(&client);
    EXPECT_EQ(pending, client);
}

TEST_F(OpenMachineryTest, TheOpenFileAgainChangesNothing) {
    ASSERT_TRUE(Start());
    const std::string a = Picture("a.bmp", 10);
    OpenQuietly(a);
    const QString relative = QDir::current().relativeFilePath(QString::fromStdString(a));
    // The plain path, the path in quotes and the path relative to the current folder must all be
    // recognised as the open file: the same document comes back, with no box and no repaint.
    for (const std::string& same : {a, "\"" + a + "\"", relative.toStdString()}) {
        MessageBoxRecorder boxes;
        EXPECT_EQ(AfxGetApp()->OpenDocumentFile(same.c_str()), Doc()) << same;
        EXPECT_TRUE(boxes.texts().empty()) << same;
        EXPECT_FALSE(RepaintPending()) << same;
    }
    // Another case is another file on this file system.
    const std::string upper = Picture("A.bmp", 20);
    MessageBoxRecorder boxes;
    AfxGetApp()->OpenDocumentFile(upper.c_str());
    EXPECT_STREQ(g_szFilePath, upper.c_str());
}

TEST_F(OpenMachineryTest, AFailedOpenLeavesEverythingAsItWas) {
    ASSERT_TRUE(Start());
    const std::string a = Picture("a.bmp", 10);
    OpenQuietly(a);
    // A path longer than the 128-byte buffer, to a file that exists.
    std::string deep = folder_.Path("");
    // Ends with deep at 140 to 149 bytes if it began shorter than 140. With "/p.bmp" the path has
    // 146 to 155, too long for the buffer but below the 259 bytes allowed for a full path.
    while (deep.size() < 140) {
        deep += "/subfolder";
        QDir().mkpath(QString::fromStdString(deep));
    }
    const std::string too_long = deep + "/p.bmp";
    // Write takes a name inside the folder, so the folder's own path is cut off first.
    folder_.Write(too_long.substr(folder_.Path("").size()), PictureBytes(1, 1, {1, 2, 3}));

    // 127 is the 128-byte buffer less its terminating null.
    const std::string too_long_text = "路径太长，无法打开：最多可有 127 个字节，此路径有 " +
                                      std::to_string(too_long.size()) + " 个。";
    // An empty text leaves the wording open: the box must then only differ from the path.
    const std::pair<std::string, std::string> failures[] = {
        {folder_.Path("missing.bmp"), ""}, {folder_.Path(""), ""}, {too_long, too_long_text}};
    for (const auto& [path, text] : failures) {
        MessageBoxRecorder boxes;
        EXPECT_EQ(AfxGetApp()->OpenDocumentFile(path.c_str()), nullptr) << path;
        ASSERT_EQ(boxes.texts().size(), 1u) << path;  // the error, never the path box
        EXPECT_NE(boxes.texts()[0], path);
        if (!text.empty()) {
            EXPECT_EQ(boxes.texts()[0], text);
        }
        EXPECT_STREQ(g_szFilePath, a.c_str());
        EXPECT_EQ(Doc()->GetTitle(), "a.bmp");
        EXPECT_EQ(Doc()->GetPathName(), a);
        EXPECT_FALSE(RepaintPending()) << path;
    }
}

TEST_F(OpenMachineryTest, NewKeepsPaintingTheLastFile) {
    ASSERT_TRUE(Start());
    const std::string a = Picture("a.bmp", 10);
    OpenQuietly(a);
    AfxGetApp()->OnFileNew();
    EXPECT_EQ(Doc()->GetTitle(), "无标题");
    EXPECT_EQ(Doc()->GetPathName(), "");
    EXPECT_STREQ(g_szFilePath, a.c_str());
    // Settle is not called after New, so the repaint falls within this capture. The trace proves
    // that the file was read again, and that the pixel is not just left over from the earlier
    // paint.
    StdoutCapture trace;
    View()->UpdateWindow();
    EXPECT_NE(trace.Take().find("Header reads end."), std::string::npos);
    EXPECT_EQ(View()->Surface().pixel(0, 0), qRgb(0, 0, 10));
}

// While pixpeek's path box is open, paints go on and still read the previous path.
TEST_F(OpenMachineryTest, PaintDuringThePathBoxShowsThePreviousFile) {
    ASSERT_TRUE(Start());
    const std::string a = Picture("a.bmp", 10);
    const std::string b = Picture("b.bmp", 20);
    OpenQuietly(a);
    // No painted pixel gives 0, since qRgb sets alpha to 255, so a callback that never ran would
    // show.
    QRgb during = 0;
    MessageBoxRecorder boxes([&](const char*) {
        // Paints from inside OpenDocumentFile: the buffer still names a.bmp until the box closes.
        View()->Invalidate(true);
        QCoreApplication::processEvents();
        during = View()->Surface().pixel(0, 0);
    });
    AfxGetApp()->OpenDocumentFile(b.c_str());
    Settle();
    EXPECT_EQ(during, qRgb(0, 0, 10));
    EXPECT_EQ(View()->Surface().pixel(0, 0), qRgb(0, 0, 20));
}

TEST_F(OpenMachineryTest, SaveNeverDestroysTheOpenedPicture) {
    ASSERT_TRUE(Start());
    const std::string a = Picture("a.bmp", 10);
    const auto original = folder_.Read("a.bmp");
    OpenQuietly(a);
    EXPECT_TRUE(Doc()->DoFileSave());
    EXPECT_EQ(folder_.Read("a.bmp"), original);
    // Another name of the same file is that file.
    ASSERT_EQ(link(a.c_str(), folder_.Path("hard.bmp").c_str()), 0);
    {
        MessageBoxRecorder boxes;
        EXPECT_TRUE(Doc()->DoSave(folder_.Path("hard.bmp").c_str()));
        EXPECT_TRUE(boxes.texts().empty());
    }
    EXPECT_EQ(folder_.Read("a.bmp"), original);
    EXPECT_TRUE(Doc()->DoSave(folder_.Path("copy.bmp").c_str()));
    EXPECT_EQ(folder_.Read("copy.bmp"), original);
    EXPECT_EQ(folder_.Read("a.bmp"), original);
}

TEST_F(OpenMachineryTest, CommandLineFileOpensAtStartOrStartUpFails) {
    const std::string a = Picture("a.bmp", 10);
    {
        MessageBoxRecorder boxes;
        ASSERT_TRUE(Start({a}));
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{a});
    }
    EXPECT_STREQ(g_szFilePath, a.c_str());
    EXPECT_EQ(Doc()->GetTitle(), "a.bmp");
    // Ends the first run so that Start can be called again in the same process. TearDown calls it
    // once more after the failed start, when there is no main window.
    AfxGetApp()->ExitInstance();

    MessageBoxRecorder boxes;
    EXPECT_FALSE(Start({folder_.Path("missing.bmp")}));
    EXPECT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(AfxGetApp()->m_pMainWnd, nullptr);
}

// Names reach the file system byte for byte: quotes go only as one pair around the whole
// argument, and a name need not be valid UTF-8.
TEST_F(OpenMachineryTest, NamesAreKeptExactly) {
    ASSERT_TRUE(Start());
    Picture("my", 5);  // what a cut at the inner quote would open
    const std::string spaced = Picture("a b.bmp", 10);
    const std::string quoted = Picture("my\"pic.bmp", 20);
    const std::string raw = Picture("\xFF.bmp", 30);
    const std::string b = Picture("b.bmp", 40);
    // Longer than the limit as written, well within it once cleaned.
    std::string dots = folder_.Path("");
    // Adds 300 bytes that name no other folder, which puts the argument over the limit of 259
    // until it is cleaned.
    for (int i = 0; i < 150; ++i)
        dots += "/.";
    dots += "/b.bmp";
    struct Case {
        std::string arg;
        std::string file;
        unsigned char blue;
    };
    // The order matters: a file opened twice in a row would count as already open and show no box.
    // The two cases that open quoted are therefore kept apart by others.
    const Case cases[] = {
        {"\"" + spaced + "\"", spaced, 10}, {quoted, quoted, 20}, {raw, raw, 30}, {dots, b, 40},
        {"\"" + quoted + "\"", quoted, 20},
    };
    for (const Case& c : cases) {
        MessageBoxRecorder boxes;
        ASSERT_NE(AfxGetApp()->OpenDocumentFile(c.arg.c_str()), nullptr) << c.arg;
        Settle();
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.file});
        EXPECT_STREQ(g_szFilePath, c.file.c_str());
        EXPECT_EQ(Doc()->GetPathName(), c.file);
        EXPECT_EQ(View()->Surface().pixel(0, 0), qRgb(0, 0, c.blue)) << c.arg;
    }
}

TEST_F(OpenMachineryTest, ANameThatIsNotUtf8OpensFromTheCommandLine) {
    const std::string raw = Picture("\xFF\xFE.bmp", 30);
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Start({raw}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{raw});
    EXPECT_STREQ(g_szFilePath, raw.c_str());
    EXPECT_EQ(Doc()->GetTitle(), "\xFF\xFE.bmp");
    // Shown as well as the locale can show it.
    EXPECT_EQ(Frame()->GetWidget()->windowTitle(),
              QString::fromLocal8Bit("\xFF\xFE.bmp") + " - pixpeek");
    EXPECT_EQ(View()->Surface().pixel(0, 0), qRgb(0, 0, 30));
}

TEST_F(OpenMachineryTest, AFullPathOverTheLimitIsRefusedNeverCut) {
    ASSERT_TRUE(Start());
    const std::string a = Picture("a.bmp", 10);
    OpenQuietly(a);
    // The length is split between a folder of 120 bytes and a name of 154, as Linux file systems
    // commonly allow 255 bytes for one name.
    const std::string folder = std::string(120, 'd');
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder_.Path(folder))));
    const std::string long_path = Picture(folder + "/" + std::string(150, 'f') + ".bmp", 20);
    ASSERT_GT(long_path.size(), 259u);
    // Its first 259 bytes name a file too: a cut would open that one.
    const size_t base = folder_.Path("").size() + 1;
    // base skips the folder's path and its slash, so the full path of this file has exactly 259
    // bytes. With a folder path of 20 bytes, base is 21 and the name has 238: 120 d, a slash and
    // 117 f.
    Picture(long_path.substr(base, 259 - base), 30);

    // Both forms must report the same length: the surrounding quotes are not counted.
    for (const std::string& arg : {long_path, "\"" + long_path + "\""}) {
        MessageBoxRecorder boxes;
        EXPECT_EQ(AfxGetApp()->OpenDocumentFile(arg.c_str()), nullptr);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                     "路径太长，无法打开：完整路径最多可有 259 个字节，此路径有 " +
                                     std::to_string(long_path.size()) + " 个字节。"});
        EXPECT_STREQ(g_szFilePath, a.c_str());
        EXPECT_EQ(Doc()->GetPathName(), a);
        EXPECT_EQ(Doc()->GetTitle(), "a.bmp");
        EXPECT_FALSE(RepaintPending());
    }
}

}  // namespace
