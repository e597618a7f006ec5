// The file dialogs: a filter per kind of picture with each extension once, Save As adding the
// chosen filter's extension and asking for a lossy format's quality, and both dialogs reopening
// at the size they were left at, wide enough for their columns.
#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTreeView>

#include "framework/core/command_ids.h"
#include "framework/docview/document.h"
#include "framework/docview/file_dialogs.h"
#include "framework/docview/view.h"
#include "tests/shell/file_dialog_choice.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The patterns of a filter: "PNG 图片 (*.png)" gives {"*.png"}.
QStringList Patterns(const QString& filter) {
    const qsizetype open = filter.lastIndexOf('(');
    return filter.mid(open + 1, filter.size() - open - 2).split(' ', Qt::SkipEmptyParts);
}

}  // namespace

// Open: all pictures first, each extension that a reader takes once in it and once among the
// kinds, all files last; Save As: the kinds that a writer takes, each extension once.
TEST(PictureFilters, EachExtensionOnceInItsKind) {
    const QStringList open = fw::OpenPictureFilters();
    ASSERT_GE(open.size(), 3);
    EXPECT_EQ(Patterns(open.back()).join(' ').toStdString(), "*");
    QStringList readable;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        readable << "*." + QString::fromLatin1(f);
    readable.removeDuplicates();
    QStringList all = Patterns(open.front());
    std::sort(all.begin(), all.end());
    std::sort(readable.begin(), readable.end());
    EXPECT_EQ(all.join(' ').toStdString(), readable.join(' ').toStdString());

    const auto check_kinds = [](const QStringList& kinds, QStringList expected) {
        QStringList listed;
        for (const QString& kind : kinds) {
            EXPECT_TRUE(kind.contains(" 图片 (")) << kind.toStdString();
            listed << Patterns(kind);
        }
        std::sort(listed.begin(), listed.end());
        expected.removeDuplicates();
        std::sort(expected.begin(), expected.end());
        // Every extension, and once.
        EXPECT_EQ(listed.join(' ').toStdString(), expected.join(' ').toStdString());
    };
    check_kinds(open.mid(1, open.size() - 2), readable);
    QStringList writable;
    for (const QByteArray& f : QImageWriter::supportedImageFormats())
        writable << "*." + QString::fromLatin1(f);
    check_kinds(fw::SavePictureFilters(), writable);

    // Two names of one kind share its filter, which names the kind by its longer one and lists
    // its usual one first.
    const QStringList jpeg = fw::PictureKindFilters({"png", "jpeg", "jpg", "bmp"});
    EXPECT_EQ(jpeg,
              (QStringList{"BMP 图片 (*.bmp)", "JPEG 图片 (*.jpg *.jpeg)", "PNG 图片 (*.png)"}));
    EXPECT_EQ(fw::FilterExtension(jpeg[1]), "jpg");
    EXPECT_EQ(fw::FilterExtension("所有文件 (*)"), "");
}

// Save As through the menu: the JPEG filter chosen and a name typed without an extension writes
// name.jpg at the quality asked for, which the next Save As offers again; the WebP quality
// dialog's lossless choice is remembered as quality 100.
TEST_F(ShellTest, SaveAsAddsTheFiltersExtensionAndAsksForTheQuality) {
    const std::string picture = Path("p.bmp");
    WriteCheckeredDisc(picture, 40);
    ASSERT_TRUE(Start({picture}));
    Frame()->GetActiveView()->UpdateWindow();
    QCoreApplication::processEvents();

    const auto save_as = [&](const QString& typed, const QString& kind, const auto& quality) {
        bool asked = false;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            QString filter;
            for (const QString& f : dialog->nameFilters()) {
                if (f.startsWith(kind + " "))
                    filter = f;
            }
            ASSERT_FALSE(filter.isEmpty()) << kind.toStdString();
            dialog->selectNameFilter(filter);
            emit dialog->filterSelected(filter);
            // The dialog gives a name without an extension with its filter's.
            if (!ChooseFile(dialog, typed, typed + "." + fw::FilterExtension(filter))) {
                ADD_FAILURE() << "the dialog holds "
                              << dialog->selectedFiles().join(", ").toStdString();
                QMetaObject::invokeMethod(dialog, "reject");
                return;
            }
            WhenModal([&](QWidget* second) {
                asked = true;
                ASSERT_EQ(second->objectName().toStdString(), "qualityDialog");
                quality(second);
                QMetaObject::invokeMethod(second, "accept");
            });
            QMetaObject::invokeMethod(dialog, "accept");
        });
        messages_.clear();
        EXPECT_TRUE(Frame()->OnCommand(ID_FILE_SAVE_AS));
        EXPECT_TRUE(asked) << "no quality dialog for " << kind.toStdString();
        EXPECT_TRUE(messages_.empty()) << (messages_.empty() ? "" : messages_[0]);
    };

    int offered = -1;
    save_as(QString::fromStdString(Path("photo")), "JPEG", [&](QWidget* dialog) {
        auto* value = dialog->findChild<QSpinBox*>("quality");
        ASSERT_NE(value, nullptr);
        offered = value->value();
        value->setValue(40);
    });
    EXPECT_EQ(offered, 75) << "the writer's default first";
    const std::string written = Path("photo.jpg");
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(written)));
    // The bytes of the shown picture encoded at quality 40.
    const QImage shown = BmpImage(PROGRAM_HINTS_BACKGROUND ? Path("mid.bmp") : picture);
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(40);
    ASSERT_TRUE(writer.write(shown));
    QFile file(QString::fromStdString(written));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == expected) << "not the shown picture at quality 40";

    save_as(QString::fromStdString(Path("again")), "JPEG",
            [&](QWidget* dialog) { offered = dialog->findChild<QSpinBox*>("quality")->value(); });
    EXPECT_EQ(offered, 40) << "the quality chosen last";
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Path("again.jpg"))));

    if (!QImageWriter::supportedImageFormats().contains("webp"))
        return;  // no WebP writer installed
    save_as(QString::fromStdString(Path("web")), "WEBP", [&](QWidget* dialog) {
        auto* lossless = dialog->findChild<QCheckBox*>("lossless");
        ASSERT_NE(lossless, nullptr);
        lossless->setChecked(true);
    });
    EXPECT_EQ(fw::RememberedQuality("webp"), 100);
    // Lossless: every pixel as shown.
    EXPECT_EQ(
        QImage(QString::fromStdString(Path("web.webp"))).convertToFormat(QImage::Format_RGB888),
        shown.convertToFormat(QImage::Format_RGB888));
}

// Both dialogs open wide enough for their detail view's columns (or as wide as the screen) and
// reopen at the size they were closed at.
TEST_F(ShellTest, FileDialogsShowTheirColumnsAndKeepTheirSize) {
    ASSERT_TRUE(Start());
    const QSize room = QGuiApplication::primaryScreen()->availableSize();
    for (const UINT command : {ID_FILE_OPEN, ID_FILE_SAVE_AS}) {
        if (command == ID_FILE_SAVE_AS) {
            const std::string picture = Path("p.bmp");
            WriteDiscPicture(picture, 40);
            ASSERT_NE(AfxGetApp()->OpenDocumentFile(picture.c_str()), nullptr);
        }
        QSize first;
        WhenModal([&](QWidget* modal) {
            first = modal->size();
            auto* view = modal->findChild<QTreeView*>("treeView");
            ASSERT_NE(view, nullptr);
            // Every column at least as wide as its header's text.
            QHeaderView* header = view->header();
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c))
                    continue;
                EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << "column " << c;
            }
            EXPECT_LE(header->length(), view->viewport()->width() + 1) << "columns cut";
            modal->resize(first.width() - 37, first.height() - 23);
        });
        Frame()->OnCommand(command);
        const QSize opened(std::min(960, room.width()), std::min(600, room.height()));
        EXPECT_TRUE(first == opened) << "opened at " << first.width() << "x" << first.height();
        QSize again;
        WhenModal([&](QWidget* modal) { again = modal->size(); });
        Frame()->OnCommand(command);
        EXPECT_TRUE(again == QSize(first.width() - 37, first.height() - 23))
            << "reopened at " << again.width() << "x" << again.height() << " for " << command;
        // Back for the next dialog.
        WhenModal([&](QWidget* modal) { modal->resize(first); });
        Frame()->OnCommand(command);
    }
}

// A filter lists each extension once, in lower case, and still shows a camera's "IMG_1.JPG".
TEST_F(ShellTest, OpenFiltersMatchExtensionsInAnyCase) {
    WriteFile("pictures/IMG_1.JPG");
    WriteFile("pictures/small.jpg");
    WriteFile("pictures/notes.txt");
    ASSERT_TRUE(Start());
    QStringList shown;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QString jpeg;
        for (const QString& f : dialog->nameFilters()) {
            if (f.startsWith("JPEG "))
                jpeg = f;
        }
        ASSERT_FALSE(jpeg.isEmpty());
        dialog->selectNameFilter(jpeg);
        const QString folder = QString::fromStdString(Path("pictures"));
        dialog->setDirectory(folder);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The model reads the folder in a thread of its own.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const QModelIndex root = model->index(folder);
            shown.clear();
            for (int r = 0; r < model->rowCount(root); ++r) {
                const QModelIndex item = model->index(r, 0, root);
                if (model->flags(item) & Qt::ItemIsEnabled)
                    shown << item.data().toString();
            }
            if (shown.size() >= 2)
                break;
        }
    });
    Frame()->OnCommand(ID_FILE_OPEN);
    shown.sort();
    EXPECT_EQ(shown.join(", ").toStdString(), "IMG_1.JPG, small.jpg");
}
