#include "framework/docview/file_dialogs.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QMap>
#include <QMimeDatabase>
#include <QScreen>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/app/app.h"
#include "framework/core/interface_text.h"
#include "framework/core/language.h"

namespace {

constexpr char kSection[] = "File Dialogs";

// The size a file dialog first opens at, in device-independent pixels: wide enough for the side
// bar and the name, size, type and date columns of the detail view at the usual fonts.
constexpr int kFirstWidth = 960;
constexpr int kFirstHeight = 600;

QString Label(const QStringList& extensions) {
    // The longest extension names the kind best ("jpeg", "tiff").
    QString name = extensions.front();
    for (const QString& e : extensions) {
        if (e.size() > name.size())
            name = e;
    }
    return name.toUpper();
}

QString Patterns(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& e : extensions)
        patterns << "*." + e;
    return patterns.join(' ');
}

QString AllFiles() {
    return fw::ShownText(QT_TRANSLATE_NOOP("Interface", "所有文件 (*)"));
}

// The dialog's size and columns as they were left, else the first size, within the screen.
void Restore(QFileDialog* dialog) {
    CWinApp* app = AfxGetApp();
    const QString size =
        app ? QString::fromStdString(app->GetProfileString(kSection, "Size", "")) : QString();
    const QStringList sides = size.split('x');
    int width = kFirstWidth, height = kFirstHeight;
    if (sides.size() == 2 && sides[0].toInt() > 0 && sides[1].toInt() > 0) {
        width = sides[0].toInt();
        height = sides[1].toInt();
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableSize();
        width = std::min(width, room.width());
        height = std::min(height, room.height());
    }
    dialog->resize(std::max(width, dialog->minimumSizeHint().width()),
                   std::max(height, dialog->minimumSizeHint().height()));
    const QByteArray state = app ? QByteArray::fromBase64(QByteArray::fromStdString(
                                       app->GetProfileString(kSection, "State", "")))
                                 : QByteArray();
    if (!state.isEmpty() && dialog->restoreState(state))
        return;
    // The detail view's columns after the name as wide as their titles and a date and time.
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    const QFontMetrics metrics(view->font());
    const int date = metrics.horizontalAdvance(QLocale().toString(
                         QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat)) +
                     metrics.averageCharWidth() * 3;
    for (int c = 1; c < header->count(); ++c)
        header->resizeSection(c, std::max({header->sectionSize(c), header->sectionSizeHint(c),
                                           c == header->count() - 1 ? date : 0}));
}

void Remember(const QFileDialog& dialog) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const QString size = QString("%1x%2").arg(dialog.size().width()).arg(dialog.size().height());
    app->WriteProfileString(kSection, "Size", size.toUtf8().constData());
    app->WriteProfileString(kSection, "State", dialog.saveState().toBase64().constData());
}

QString QualityKey(const QByteArray& format) {
    return format == "jpeg" ? QStringLiteral("jpg Quality")
                            : QString::fromLatin1(format) + " Quality";
}

}  // namespace

QStringList fw::PictureKindFilters(const QList<QByteArray>& formats) {
    // Extensions grouped by the kind of file they name.
    const QMimeDatabase types;
    QMap<QString, QStringList> kinds;
    for (const QByteArray& format : formats) {
        const QString extension = QString::fromLatin1(format).toLower();
        const QMimeType type =
            types.mimeTypeForFile("x." + extension, QMimeDatabase::MatchExtension);
        const QString kind = type.isValid() && !type.isDefault() ? type.name() : extension;
        QStringList& extensions = kinds[kind];
        if (extensions.contains(extension))
            continue;
        // The kind's usual extension first: the one a name without one gets.
        if (type.isValid() && extension == type.preferredSuffix())
            extensions.prepend(extension);
        else
            extensions << extension;
    }
    QMap<QString, QString> filters;  // by label
    for (const QStringList& extensions : kinds) {
        const QString label = Label(extensions);
        filters.insert(label, fw::ShownText(QT_TRANSLATE_NOOP("Interface", "%1 图片 (%2)"))
                                  .arg(label, Patterns(extensions)));
    }
    return filters.values();
}

QStringList fw::OpenPictureFilters() {
    QStringList extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString e = QString::fromLatin1(format).toLower();
        if (!extensions.contains(e))
            extensions << e;
    }
    QStringList filters;
    filters << fw::ShownText(QT_TRANSLATE_NOOP("Interface", "图片 (%1)")).arg(Patterns(extensions));
    filters << fw::PictureKindFilters(QImageReader::supportedImageFormats());
    filters << AllFiles();
    return filters;
}

QStringList fw::SavePictureFilters() {
    return fw::PictureKindFilters(QImageWriter::supportedImageFormats());
}

QString fw::FilterExtension(const QString& filter) {
    const qsizetype star = filter.indexOf("(*.");
    if (star < 0)
        return QString();
    const qsizetype from = star + 3;
    qsizetype to = from;
    while (to < filter.size() && filter[to] != ' ' && filter[to] != ')')
        ++to;
    return filter.mid(from, to - from);
}

QByteArray fw::SaveFormatOf(const char* path) {
    return QFileInfo(QFile::decodeName(path)).suffix().toLower().toLatin1();
}

bool fw::FormatHasQuality(const QByteArray& format) {
    return format == "jpg" || format == "jpeg" || format == "webp";
}

int fw::RememberedQuality(const QByteArray& format) {
    CWinApp* app = AfxGetApp();
    if (!app || !fw::FormatHasQuality(format))
        return -1;
    const int quality = app->GetProfileInt(kSection, QualityKey(format).toLatin1().constData(), -1);
    return quality >= 0 && quality <= 100 ? quality : -1;
}

QString fw::AskOpenPicture(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(fw::OpenPictureFilters());
    Restore(&dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    Remember(dialog);
    return chosen ? dialog.selectedFiles().front() : QString();
}

QString fw::AskSavePicture(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters = fw::SavePictureFilters();
    dialog.setNameFilters(filters);
    // The filter of the suggested name's extension, else PNG's.
    const QString own = QFileInfo(suggested).suffix().toLower();
    QString chosen_filter;
    for (const QString& f : filters) {
        if (f.contains("*." + own + " ") || f.contains("*." + own + ")"))
            chosen_filter = f;
        else if (chosen_filter.isEmpty() && fw::FilterExtension(f) == "png")
            chosen_filter = f;
    }
    if (!chosen_filter.isEmpty())
        dialog.selectNameFilter(chosen_filter);
    dialog.setDefaultSuffix(fw::FilterExtension(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        dialog.setDefaultSuffix(fw::FilterExtension(f));
    });
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    Restore(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    Remember(dialog);
    if (!accepted)
        return QString();
    QString name = dialog.selectedFiles().front();
    // The dialog adds its default suffix to a name it was given without one; a name typed whole
    // into its line gets it here.
    if (QFileInfo(name).suffix().isEmpty()) {
        const QString extension = fw::FilterExtension(dialog.selectedNameFilter());
        if (!extension.isEmpty())
            name += '.' + extension;
    }
    return name;
}

bool fw::AskQuality(QWidget* parent, const QByteArray& format, int* quality) {
    *quality = -1;
    if (!fw::FormatHasQuality(format))
        return true;
    const bool webp = format == "webp";
    QDialog dialog(parent);
    dialog.setObjectName("qualityDialog");
    dialog.setWindowTitle(fw::ShownText(QT_TRANSLATE_NOOP("Interface", "图片质量")));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* value = new QSpinBox(&dialog);
    value->setObjectName("quality");
    value->setRange(1, 100);
    // The writers' own default is 75.
    const int remembered = fw::RememberedQuality(format);
    value->setValue(remembered >= 1 ? std::min(remembered, webp ? 99 : 100) : 75);
    form->addRow(fw::ShownText(QT_TRANSLATE_NOOP("Interface", "质量（1–100）：")), value);
    QCheckBox* lossless = nullptr;
    if (webp) {
        value->setMaximum(99);
        lossless = new QCheckBox(fw::ShownText(QT_TRANSLATE_NOOP("Interface", "无损")), &dialog);
        lossless->setObjectName("lossless");
        lossless->setChecked(remembered == 100);
        value->setEnabled(!lossless->isChecked());
        QObject::connect(lossless, &QCheckBox::toggled, value,
                         [value](bool on) { value->setEnabled(!on); });
        form->addRow(QString(), lossless);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *quality = lossless && lossless->isChecked() ? 100 : value->value();
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSection, QualityKey(format).toLatin1().constData(), *quality);
    return true;
}
