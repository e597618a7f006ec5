// Save and Save As: the picture that the view shows, written in the format that the new name's
// extension asks for and read back by ImageMagick; a name no writer takes writes nothing; the
// opened file is never written over.
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QProcess>

#include "framework/core/command_ids.h"
#include "framework/docview/document.h"
#include "tests/shell/file_dialog_choice.h"
#include "tests/shell/shell_fixture.h"

namespace {

// What ImageMagick says of a file: "FORMAT WIDTHxHEIGHT", and its pixels as 8-bit RGB.
std::string Identify(const std::string& file) {
    QProcess magick;
    magick.start(IDENTIFY, {"-format", "%m %wx%h", QString::fromStdString(file)});
    magick.waitForFinished();
    return magick.readAllStandardOutput().toStdString();
}

QByteArray MagickPixels(const std::string& file) {
    QProcess magick;
    magick.start(CONVERT, {QString::fromStdString(file), "-depth", "8", "rgb:-"});
    magick.waitForFinished();
    return magick.readAllStandardOutput();
}

QByteArray RgbBytes(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    for (int y = 0; y < rgb.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), 3 * rgb.width());
    return bytes;
}

QByteArray FileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// A 62 x 10 picture in the programs' packed layout (rows not padded, which no other reader
// takes), a 64 x 10 one (the standard layout as well) and a PNG, saved under other names.
TEST_F(ShellTest, SaveAsWritesTheFormatTheExtensionNames) {
    if (PROGRAM_HINTS_BACKGROUND)
        GTEST_SKIP() << "discblend saves its composite (CompositeSaveTest)";
    const std::string packed = Path("packed.bmp");
    WriteStripes(packed, 62, 10);
    const std::string standard = Path("standard.bmp");
    WriteStripes(standard, 64, 10);
    const std::string png = Path("photo.png");
    ASSERT_TRUE(BmpImage(packed).save(QString::fromStdString(png)));
    ASSERT_TRUE(Start());
    const struct {
        std::string source, name, identified;
        bool same_bytes;  // the source's own format: its bytes again
    } cases[] = {
        {packed, "a.png", "PNG 62x10", false},
        {packed, "a.JPG", "JPEG 62x10", false},
        {packed, "a.bmp", "", true},  // the programs' own BMP, which other readers do not take
        {standard, "s.bmp", "BMP3 64x10", true},
        {png, "b.bmp", "BMP3 62x10", false},
        {png, "b.jpeg", "JPEG 62x10", false},
        {png, "b.Png", "PNG 62x10", true},
    };
    for (const auto& c : cases) {
        ASSERT_NE(AfxGetApp()->OpenDocumentFile(c.source.c_str()), nullptr);
        messages_.clear();
        const std::string saved = Path(c.name);
        EXPECT_TRUE(Frame()->GetActiveDocument()->DoSave(saved.c_str())) << c.name;
        EXPECT_TRUE(messages_.empty()) << c.name;
        if (c.same_bytes) {
            EXPECT_EQ(FileBytes(saved), FileBytes(c.source)) << c.name;
        }
        if (c.identified.empty())
            continue;
        EXPECT_EQ(Identify(saved), c.identified) << c.name;
        // Lossless formats keep every pixel; JPEG only its format and size.
        const QImage pixels = c.source == standard ? BmpImage(standard) : BmpImage(packed);
        if (c.identified.rfind("JPEG", 0) != 0) {
            EXPECT_EQ(MagickPixels(saved), RgbBytes(pixels)) << c.name;
        }
    }
}

// Through the menu's dialog, a name whose extension no writer takes writes nothing and says why,
// and so does a name without one given without the dialog (which adds its filter's); Save writes
// nothing over the file that the document already is.
TEST_F(ShellTest, SaveAsWritesNothingForAnExtensionNoWriterTakes) {
    const std::string picture = Path("p.bmp");
    WriteDiscPicture(picture, 8);
    const QByteArray original = FileBytes(picture);
    ASSERT_TRUE(Start({picture}));
    for (const std::string name : {"p.xyz", "p.gif"}) {
        messages_.clear();
        const std::string saved = Path(name);
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // The name chosen in full: the dialog's own suggestion is the opened file's name,
            // which its view selects once it has read the folder (and a selection in the view
            // outweighs the name's line).
            if (!ChooseFile(dialog, QString::fromStdString(saved), QString::fromStdString(saved))) {
                ADD_FAILURE() << "the dialog holds "
                              << dialog->selectedFiles().join(", ").toStdString();
                QMetaObject::invokeMethod(dialog, "reject");
                return;
            }
            QMetaObject::invokeMethod(dialog, "accept");
        });
        EXPECT_TRUE(Frame()->OnCommand(ID_FILE_SAVE_AS)) << name;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(saved))) << name;
        ASSERT_EQ(messages_.size(), 1u) << name;
        EXPECT_EQ(messages_[0].rfind("没有写入“" + saved + "”：", 0), 0u) << messages_[0];
        EXPECT_NE(messages_[0].find("可用的扩展名："), std::string::npos) << messages_[0];
    }
    messages_.clear();
    EXPECT_FALSE(Frame()->GetActiveDocument()->DoSave(Path("noextension").c_str()));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].rfind("没有写入“" + Path("noextension") + "”：", 0), 0u) << messages_[0];
    EXPECT_NE(messages_[0].find("可用的扩展名："), std::string::npos) << messages_[0];
    // Only the picture: no file was left behind by the failed saves.
    const QStringList left = QDir(QString::fromStdString(Path(""))).entryList(QDir::Files);
    EXPECT_FALSE(left.contains("p.xyz") || left.contains("p.gif") || left.contains("noextension"));

    messages_.clear();
    EXPECT_TRUE(Frame()->OnCommand(ID_FILE_SAVE));
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(FileBytes(picture), original);
}
