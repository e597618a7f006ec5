#include "framework/docview/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "framework/app/app.h"
#include "framework/core/guard.h"

namespace {

// The first local file among the dragged data's addresses; empty when there is none.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

class FileDropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(e);
            if (DroppedFile(drag->mimeData()).isEmpty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(e);
            const QString file = DroppedFile(drop->mimeData());
            if (file.isEmpty())
                return false;
            drop->acceptProposedAction();
            const QByteArray path = QFile::encodeName(file);
            fw::CallGuarded([&] {
                if (CWinApp* app = AfxGetApp())
                    app->OpenDocumentFile(path.constData());
            });
            return true;
        }
        return QObject::eventFilter(watched, e);
    }
};

}  // namespace

void InstallFileDrop(QWidget* window) {
    window->setAcceptDrops(true);
    // The window becomes the filter's parent, so Qt deletes the filter along with it.
    window->installEventFilter(new FileDropFilter(window));
}
