/*
 * Installs a sink that shows message text in a modal Qt warning box.
 */
#include "framework/message_box_qt.h"

#include <QMessageBox>

#include "framework/app.h"
#include "framework/frame.h"
#include "framework/message_box.h"

void InstallInteractiveMessageBox() {
    SetMessageBoxSink([](const char* text) {
        CWinApp* app = AfxGetApp();
        // Without a main window the box simply has no parent.
        QWidget* parent = app && app->m_pMainWnd ? app->m_pMainWnd->GetWidget() : nullptr;
        QMessageBox box(QMessageBox::Warning, QString::fromLocal8Bit(AfxGetAppName()),
                        QString::fromLocal8Bit(text), QMessageBox::Ok, parent);
        box.exec();
        // The answer is the same however the box was closed.
        return IDOK;
    });
}
