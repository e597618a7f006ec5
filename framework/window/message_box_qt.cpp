#include "framework/message_box_qt.h"

#include <QMessageBox>

#include "framework/app.h"
#include "framework/language.h"
#include "framework/message_box.h"

void InstallInteractiveMessageBox() {
    SetMessageBoxSink([](const char* text) {
        QMessageBox box(QMessageBox::Warning, QString::fromLocal8Bit(AfxGetAppName()), QString(),
                        QMessageBox::Ok, AfxGetMainWidget());
        // A file name in the text is shown as it is, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(AfxShownText(text));
        box.exec();
        return IDOK;
    });
}
