// The shell in English: every place where the framework puts a text of ours on the screen shows
// its English translation once the English texts are loaded (as under LANG=en_US.UTF-8).
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>

#include "framework/core/afx_messages.h"
#include "framework/core/command_ids.h"
#include "framework/core/interface_text.h"
#include "framework/core/language.h"
#include "framework/docview/status_bar.h"
#include "tests/shell/shell_fixture.h"

namespace {

class EnglishShellTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(
            LoadInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::english));
    }
    void TearDown() override {
        ShellTest::TearDown();
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        fw::SetTextTranslator(nullptr);
    }
};

}  // namespace

TEST_F(EnglishShellTest, MenusTitleToolbarStatusBarAndMessagesAreEnglish) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Caption().toStdString(), "Untitled - " PROGRAM_NAME);
    const QList<QAction*> popups = Window()->menuBar()->actions();
    ASSERT_EQ(popups.size(), 4);
    const char* titles[] = {"&File", "&Edit", "&View", "&Help"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(popups[i]->text().toStdString(), titles[i]);
    EXPECT_EQ(Action(ID_FILE_PRINT)->text().toStdString(), "&Print...\tCtrl+P");
    EXPECT_EQ(Action(ID_APP_ABOUT)->text().toStdString(), "&About " PROGRAM_NAME "...");
    EXPECT_EQ(Action(ID_FILE_PRINT)->toolTip().toStdString(), "Print");
    EXPECT_EQ(Action(ID_FILE_PRINT)->statusTip().toStdString(), "Print the active document");
    CStatusBar& bar = Frame()->m_wndStatusBar;
    EXPECT_EQ(bar.GetPaneText(0), "Ready");

    // A message filled in with a name, and a constant one.
    const std::string missing = Path("missing.bmp");
    messages_.clear();
    EXPECT_EQ(AfxGetApp()->OpenDocumentFile(missing.c_str()), nullptr);
    EXPECT_EQ(messages_, std::vector<std::string>{"Cannot find the file “" + missing + "”."});
    EXPECT_EQ(fw::ShownText(kAfxPrintFailed).toStdString(),
              "Printing failed: the print job could not be started.");
}

TEST_F(EnglishShellTest, AboutBoxAndPageSetupAreEnglish) {
    ASSERT_TRUE(Start());
    // The checks are handed over before the command that opens the box, because they need the
    // modal widget while it is up.
    WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle().toStdString(), "About " PROGRAM_NAME);
        bool version_shown = false;
        for (const QLabel* label : modal->findChildren<QLabel*>())
            version_shown = version_shown || label->text() == PROGRAM_NAME " version 1.0";
        EXPECT_TRUE(version_shown);
        auto* ok = modal->findChild<QPushButton*>();
        // A failed ASSERT leaves only this lambda; the test itself goes on to the OnCommand check.
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text().toStdString(), "OK");
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_APP_ABOUT));

    PdfPrinters printers(Path(""), {});
    WhenModal([](QWidget* modal) {
        // Object names are not translated, so the lookup works in any language and only the title
        // depends on the loaded texts.
        auto* box = modal->findChild<QGroupBox*>("pageFit");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title().toStdString(), "Pictures larger than the page");
        auto* shrink = modal->findChild<QRadioButton*>("pageFitShrink");
        ASSERT_NE(shrink, nullptr);
        EXPECT_EQ(shrink->text().toStdString(),
                  "&Fit to page: every picture pixel stays square, with sharp edges");
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_SETUP));
}

// A file that is no picture is named in English with English punctuation: "PATH: REASON.", no
// full-width colon or full stop carried over from the Chinese.
TEST_F(EnglishShellTest, NoPictureHintHasEnglishPunctuation) {
    const std::string picture = WriteFile("pic.bmp", "this is text, not a picture\n");
    ASSERT_TRUE(Start({picture}));
    Frame()->GetActiveView()->UpdateWindow();
    EXPECT_EQ(Frame()->m_wndStatusBar.GetPaneText(0),
              picture +
                  ": Not a recognisable picture (neither a BMP nor any other readable picture "
                  "format).");
}
