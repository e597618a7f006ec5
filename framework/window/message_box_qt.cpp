#include "framework/window/message_box_qt.h"

#include <QMessageBox>

#include "framework/core/language.h"
#include "framework/core/message_box.h"
#include "framework/window/main_widget.h"

void InstallInteractiveMessageBox() {
    SetMessageBoxSink([](const char* text) {
        QMessageBox box(QMessageBox::Warning, QString::fromLocal8Bit(AfxGetAppName()), QString(),
                        QMessageBox::Ok, fw::GetMainWidget());
        // A file name in the text is shown as it is, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(fw::ShownText(text));
        box.exec();
        return IDOK;
    });
}
