// Printing and print preview: one page, drawn by the view's paint pass on the printer's DC.
#include <QAction>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "framework/core/afx_messages.h"
#include "framework/core/command_ids.h"
#include "framework/docview/view.h"
#include "framework/window/backdrop_flatten.h"
#include "framework/window/readout_strip.h"
#include "tests/shell/shell_fixture.h"

// The first readout line that the view paints: both programs have it.
extern char g_szReadout[256];

TEST_F(ShellTest, PrintGivesExactlyOnePageWhateverThePictureSize) {
    PdfPrinters printers(Path(""), {""});
    ASSERT_TRUE(Start());
    for (int size : {4, 1200}) {
        const std::string picture = Path("p" + std::to_string(size) + ".bmp");
        WriteDiscPicture(picture, size);
        ASSERT_NE(AfxGetApp()->OpenDocumentFile(picture.c_str()), nullptr);
        EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_DIRECT));
        ASSERT_FALSE(printers.Jobs().empty());
        EXPECT_EQ(PdfPageCount(printers.Jobs().back().file), 1) << size;
        // Both programs print their pictures (discblend at least its background, when the
        // picture does not fit it); discblend its readout too, once a disc is found.
        EXPECT_TRUE(PdfHasImage(printers.Jobs().back().file)) << size;
        if (PROGRAM_HINTS_BACKGROUND && size == 4) {
            EXPECT_TRUE(PdfHasText(printers.Jobs().back().file));
        }
    }
}

// The page shows the view as a 96 dpi screen shows it, whatever the printer's resolution: the
// readout in the screen font's size in points (12 pixels: 9 points), each picture one image at
// its size on such a screen.
TEST_F(ShellTest, PrintKeepsTheScreenSizeOfTextAndPictures) {
    const std::string picture = Path("p.bmp");
    WriteDiscPicture(picture, 8);
    for (int dpi : {300, 600, 1200}) {
        PdfPrinters printers(Path(""), {""}, dpi);
        ASSERT_TRUE(Start({picture}));
        // pixpeek's readout shows after a mouse move; discblend's after any pass.
        Frame()->GetActiveView()->OnMouseMove(0, CPoint(1, 1));
        EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_DIRECT));
        ASSERT_EQ(printers.Jobs().size(), 1u);
        const std::vector<double> points = PdfTextPoints(printers.Jobs()[0].file);
        EXPECT_EQ(points.size(), PROGRAM_SHOWS_PATH ? 2u : 1u) << dpi;  // one a readout line
        for (double p : points)
            EXPECT_NEAR(p, 9.0, 0.15) << dpi;
        const std::vector<PdfImageDraw> draws = PdfImageDraws(printers.Jobs()[0].file);
        // discblend: background, picture, composite; pixpeek: the picture.
        EXPECT_EQ(draws.size(), PROGRAM_HINTS_BACKGROUND ? 3u : 1u) << dpi;
        for (const PdfImageDraw& d : draws) {
            EXPECT_DOUBLE_EQ(d.drawn_width, d.width * dpi / 96.0) << dpi;
            EXPECT_DOUBLE_EQ(d.drawn_height, d.height * dpi / 96.0) << dpi;
        }
        End();
    }
}

// Where each printed word starts and on which line: pdftotext's boxes, in points.
struct PrintedWord {
    double left, top;
};
std::vector<PrintedWord> PrintedWords(const std::string& pdf) {
    QProcess p;
    p.start(PDFTOTEXT, {"-bbox", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(30000))
        return {};
    static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)")re");
    std::vector<PrintedWord> words;
    for (auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// On the page too, a readout line wider than its strip starts as far left of the view's right
// edge as it is wide, and one that fits 150 pixels left of it.
TEST_F(ShellTest, APrintedReadoutWiderThanItsStripStartsFurtherLeft) {
    if (std::string(PROGRAM_NAME) != "pixpeek")
        GTEST_SKIP() << "discblend's one readout line is made by its pass";
    const std::string picture = Path("p.bmp");
    WriteDiscPicture(picture, 8);
    PdfPrinters printers(Path(""), {""}, 300);
    ASSERT_TRUE(Start({picture}));
    Window()->resize(600, 400);
    Frame()->GetActiveView()->OnMouseMove(0, CPoint(1, 1));
    std::strcpy(g_szReadout, "(1150,1100) [200,160,255] (1150,1100) [200,160,255]");
    const int wide = ScreenTextWidth(g_szReadout);
    ASSERT_GT(wide, 150);
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_DIRECT));
    ASSERT_EQ(printers.Jobs().size(), 1u);
    std::vector<PrintedWord> words = PrintedWords(printers.Jobs()[0].file);
    ASSERT_GE(words.size(), 2u);
    // The first word of each line: the lower of the two tops is the second line.
    const PrintedWord first = words.front();
    const auto second = std::find_if(words.begin(), words.end(),
                                     [&](const PrintedWord& w) { return w.top > first.top + 5; });
    ASSERT_NE(second, words.end());
    // 96 pixels an inch on the screen, 72 points on the page.
    EXPECT_NEAR(second->left - first.left, (wide - 150) * 0.75, 0.75);
}

TEST_F(ShellTest, PrintShowsThePrintDialogFirst) {
    PdfPrinters printers(Path(""), {""});
    ASSERT_TRUE(Start());
    // Cancelled: nothing printed.
    WhenModal([](QWidget* modal) {
        ASSERT_NE(qobject_cast<QPrintDialog*>(modal), nullptr);
        qobject_cast<QDialog*>(modal)->reject();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT));
    ASSERT_EQ(printers.Jobs().size(), 1u);  // the application's printer, set up once
    const std::string file = printers.Jobs()[0].file;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file)));

    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT));
    EXPECT_EQ(PdfPageCount(file), 1);
}

// Without any printer installed, Print opens Qt's print dialog on its printer of PDF files and
// through it writes the page to the file the dialog names, and Page setup opens as well; only
// direct printing, which has no dialog, says that no printer is installed.
TEST_F(ShellTest, WithoutAnyPrinterThePrintDialogWritesAPdfFile) {
    PdfPrinters printers(Path(""), {});
    const std::string picture = Path("p.bmp");
    WriteCheckeredDisc(picture, 16);
    ASSERT_TRUE(Start({picture}));
    messages_.clear();  // pixpeek's path box
    const std::string pdf = Path("printed.pdf");
    bool asked = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->printer()->outputFormat(), QPrinter::PdfFormat);
        auto* file = dialog->findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        file->setText(QString::fromStdString(pdf));
        asked = true;
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(PdfPageCount(pdf), 1);
    // The opened picture is on the page, pixel for pixel (discblend's after its background).
    const std::vector<QImage> images = PdfImages(pdf);
    ASSERT_EQ(images.size(), PROGRAM_HINTS_BACKGROUND ? 3u : 1u);
    EXPECT_TRUE(images[PROGRAM_HINTS_BACKGROUND ? 1 : 0] == BmpImage(picture));

    bool set_up = false;
    WhenModal([&](QWidget* modal) {
        set_up = qobject_cast<QPageSetupDialog*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->reject();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_SETUP));
    EXPECT_TRUE(set_up);
    EXPECT_TRUE(messages_.empty());

    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(messages_, std::vector<std::string>{kAfxNoPrinters});
}

// A view larger than the page prints whole on one page, shrunk to the printable area with every
// picture pixel the same whole square of device pixels, the largest that fits, and every pixel
// kept; the readout keeps its size. Page setup's other choice prints at the 96 dpi size, cut at
// the page's edges. pixpeek shows a 3840 x 2160 picture, discblend a background of that size.
TEST_F(ShellTest, AViewLargerThanThePageShrinksToItWholeAndPixelSquare) {
    PdfPrinters printers(Path(""), {""});
    const std::string large = PROGRAM_HINTS_BACKGROUND ? Path("vorla.bmp") : Path("photo.bmp");
    WriteStripes(large, 3840, 2160);
    const std::string picture = PROGRAM_HINTS_BACKGROUND ? Path("disc.bmp") : large;
    if (PROGRAM_HINTS_BACKGROUND)
        WriteDiscPicture(picture, 8);
    ASSERT_TRUE(Start({picture}));
    Frame()->GetActiveView()->OnMouseMove(0, CPoint(1, 1));
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_DIRECT));
    ASSERT_EQ(printers.Jobs().size(), 1u);
    const std::string pdf = printers.Jobs()[0].file;
    EXPECT_EQ(PdfPageCount(pdf), 1);

    QPrinter reference(QPrinter::HighResolution);  // the page PdfPrinters prints on
    reference.setOutputFormat(QPrinter::PdfFormat);
    const QRectF page = reference.pageRect(QPrinter::DevicePixel);
    const std::vector<PdfImageDraw> draws = PdfImageDraws(pdf);
    ASSERT_EQ(draws.size(), PROGRAM_HINTS_BACKGROUND ? 3u : 1u);
    const double scale = draws[0].drawn_width / draws[0].width;
    EXPECT_EQ(scale, std::floor(scale));
    EXPECT_GE(scale, 1.0);
    // The largest whole scale at which 3840 x 2160 fits the page.
    EXPECT_LE(3840 * scale, page.width());
    EXPECT_LE(2160 * scale, page.height());
    EXPECT_TRUE(3840 * (scale + 1) > page.width() || 2160 * (scale + 1) > page.height());
    for (const PdfImageDraw& d : draws) {
        EXPECT_DOUBLE_EQ(d.drawn_width, d.width * scale);
        EXPECT_DOUBLE_EQ(d.drawn_height, d.height * scale);
    }
    const std::vector<QImage> images = PdfImages(pdf);
    ASSERT_EQ(images.size(), draws.size());
    EXPECT_EQ(images[0].size(), QSize(3840, 2160));
    EXPECT_TRUE(images[0] == BmpImage(large));
    for (double p : PdfTextPoints(pdf))
        EXPECT_NEAR(p, 9.0, 0.15);

    WhenModal([](QWidget* modal) {
        auto* actual = modal->findChild<QRadioButton*>("pageFitActual");
        ASSERT_NE(actual, nullptr);
        actual->setChecked(true);
        qobject_cast<QDialog*>(modal)->accept();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_SETUP));
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_DIRECT));
    const std::vector<PdfImageDraw> actual = PdfImageDraws(printers.Jobs().back().file);
    ASSERT_FALSE(actual.empty());
    EXPECT_DOUBLE_EQ(actual[0].drawn_width, actual[0].width * 1200 / 96.0);
}

TEST_F(ShellTest, PrintPreviewShowsOnePageAndRemembersPreviewPages) {
    PdfPrinters printers(Path(""), {});  // a preview needs no printer
    ASSERT_TRUE(Start());
    int pages = 0;
    WhenModal([&](QWidget* modal) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(modal), nullptr);
        auto* preview = modal->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        pages = preview->pageCount();
        EXPECT_EQ(preview->viewMode(), QPrintPreviewWidget::SinglePageView);
        preview->setViewMode(QPrintPreviewWidget::FacingPagesView);
        auto* close = modal->findChild<QAction*>("previewClose");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->toolTip().toStdString(), "取消预阅");
        EXPECT_EQ(close->statusTip().toStdString(), "关闭打印预览模式");
        close->trigger();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(messages_.empty());

    End();
    QSettings settings(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Settings/PreviewPages").toInt(), 2);

    ASSERT_TRUE(Start());
    EXPECT_EQ(AfxGetApp()->m_nNumPreviewPages, 2);
    QPrintPreviewWidget::ViewMode mode = QPrintPreviewWidget::SinglePageView;
    WhenModal([&](QWidget* modal) { mode = modal->findChild<QPrintPreviewWidget*>()->viewMode(); });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(mode, QPrintPreviewWidget::FacingPagesView);
}

// Printing runs the paint pass on the page. A pass that a file exception stops (discblend in a
// folder without its background) ends the print job, and the program lives on: in print preview,
// and in direct printing from the command line, whose exit code then says that nothing printed.
TEST_F(ShellTest, APageThatFailsEndsTheJobNotTheProgram) {
    PdfPrinters printers(Path(""), {""});
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Path("vorla.bmp"))));
    const std::string picture = Path("p.bmp");
    WriteDiscPicture(picture, 4);

    ASSERT_TRUE(Start({picture}));
    bool previewed = false;
    WhenModal([&](QWidget* modal) {
        auto* preview = modal->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        previewed = preview->pageCount() == 1;
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(previewed);
    EXPECT_NE(Frame(), nullptr);

    EXPECT_FALSE(Start({"-p", picture}));
    EXPECT_EQ(exit_code_, PROGRAM_HINTS_BACKGROUND ? 1 : 0);  // only discblend needs it
    // Nothing said but pixpeek's path box of each open.
    for (const std::string& message : messages_)
        EXPECT_EQ(message, picture);
}

// The preview's Print button opens the print dialog, which prints to a PDF file on request; with
// no printer installed that is what it offers. The file holds every picture of the view pixel for
// pixel, each one image at its place in the view: pixpeek's picture at the top left, discblend's
// background, picture and composite at (0, 0), (250, 250) and (290, 300).
TEST_F(ShellTest, PrintPreviewMakesAPdfFileWithThePicturesPixelForPixel) {
    PdfPrinters printers(Path(""), {});
    const std::string picture = Path("p.bmp");
    WriteCheckeredDisc(picture, 16);
    ASSERT_TRUE(Start({picture}));
    Frame()->GetActiveView()->OnMouseMove(0, CPoint(1, 1));
    const std::string pdf = Path("page.pdf");
    bool asked = false;
    WhenModal([&](QWidget* modal) {
        ASSERT_NE(qobject_cast<QPrintPreviewDialog*>(modal), nullptr);
        QAction* print = nullptr;
        for (QAction* a : modal->findChildren<QAction*>()) {
            if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
                print = a;
        }
        ASSERT_NE(print, nullptr);
        // The print dialog opens over the preview: the file's name, then Print.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, &pdf, &asked] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->stop();
            timer->deleteLater();
            auto* file = dialog->findChild<QLineEdit*>("filename");
            ASSERT_NE(file, nullptr);
            file->setText(QString::fromStdString(pdf));
            asked = true;
            QMetaObject::invokeMethod(dialog, "accept");
        });
        timer->start(10);
        print->trigger();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(asked);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_FALSE(PdfTextPoints(pdf).empty());

    struct Shown {
        std::string file;
        int x, y;
    };
    const std::vector<Shown> shown = PROGRAM_HINTS_BACKGROUND
                                         ? std::vector<Shown>{{Path("vorla.bmp"), 0, 0},
                                                              {picture, 250, 250},
                                                              {Path("mid.bmp"), 290, 300}}
                                         : std::vector<Shown>{{picture, 0, 0}};
    const std::vector<QImage> images = PdfImages(pdf);
    const std::vector<PdfImageDraw> draws = PdfImageDraws(pdf);
    ASSERT_EQ(images.size(), shown.size());
    ASSERT_EQ(draws.size(), shown.size());
    const double scale = 1200 / 96.0;  // the preview's printer: Qt's high resolution
    for (size_t i = 0; i < shown.size(); ++i) {
        const QImage expected = BmpImage(shown[i].file);
        ASSERT_FALSE(expected.isNull()) << shown[i].file;
        EXPECT_TRUE(images[i] == expected) << shown[i].file;
        EXPECT_DOUBLE_EQ(draws[i].x, shown[i].x * scale) << shown[i].file;
        EXPECT_DOUBLE_EQ(draws[i].y, shown[i].y * scale) << shown[i].file;
        EXPECT_DOUBLE_EQ(draws[i].drawn_width, expected.width() * scale) << shown[i].file;
    }
}

// A view that the preview covered is painted whole again once the preview closes, and shows what
// it showed before: the readout too, also where it lies over a picture in a narrow view.
TEST_F(ShellTest, ClosingThePreviewRepaintsTheWholeView) {
    PdfPrinters printers(Path(""), {});
    const std::string picture = Path("p.bmp");
    WriteDiscPicture(picture, 8);
    ASSERT_TRUE(Start({picture}));
    CView* view = Frame()->GetActiveView();
    // The frame's layout gives the view its client size before anything is compared.
    // 494 pixels less than the window's own 900 (which a small screen would have shrunk).
    Window()->resize(900 - 494, Window()->height());
    QApplication::processEvents();
    view->UpdateWindow();
    CRect client;
    view->GetClientRect(&client);
    view->OnMouseMove(0, CPoint(1, 1));
    view->UpdateWindow();
    const QImage before = view->Surface().copy();

    WhenModal([](QWidget* modal) {
        auto* preview = modal->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        modal->findChild<QAction*>("previewClose")->trigger();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT_PREVIEW));
    CRect update;
    ASSERT_TRUE(view->GetUpdateRect(&update));
    EXPECT_EQ(update, client);
    view->UpdateWindow();
    EXPECT_TRUE(view->Surface() == before);
}

// A transparent picture prints over the backdrop that the view shows: the checkerboard, whose
// squares are the screen's 8 pixels at the print zoom of 1, or white once that is chosen.
TEST_F(ShellTest, ATransparentPicturePrintsOverTheChosenBackdrop) {
    if (std::string_view(PROGRAM_NAME) != "pixpeek")
        GTEST_SKIP() << "discblend mixes transparency over its key colour";
    PdfPrinters printers(Path(""), {});
    QImage picture(20, 12, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(200, 40 * (y % 6), 10, x * 13));
    const std::string path = Path("alpha.png");
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    ASSERT_TRUE(Start({path}));
    struct Case {
        UINT backdrop;
        Backdrop flat;
    };
    const Case cases[] = {{ID_VIEW_BACKDROP_CHECKER, Backdrop{Backdrop::kChecker, 0}},
                          {ID_VIEW_BACKDROP_WHITE, Backdrop{Backdrop::kWhite, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backdrop);
        EXPECT_TRUE(Frame()->OnCommand(c.backdrop));
        const std::string pdf = Path("printed" + std::to_string(c.backdrop) + ".pdf");
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* file = dialog->findChild<QLineEdit*>("filename");
            ASSERT_NE(file, nullptr);
            file->setText(QString::fromStdString(pdf));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        EXPECT_TRUE(Frame()->OnCommand(ID_FILE_PRINT));
        const std::vector<QImage> images = PdfImages(pdf);
        ASSERT_EQ(images.size(), 1u);
        const QImage want =
            FlattenedOnBackdrop(picture, c.flat, 8).convertToFormat(QImage::Format_RGB888);
        EXPECT_TRUE(images[0] == want);
        EXPECT_EQ(images[0].pixel(0, 0), want.pixel(0, 0));
        EXPECT_EQ(images[0].pixel(10, 3), want.pixel(10, 3));
    }
}
