// Choosing a name in Qt's file dialog from a test.
#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>

// Chooses name in the dialog until the dialog gives `expected` (up to 10 s): once the dialog has
// read its folder it selects the suggested file in its view, and a selection there outweighs the
// name's line: the selection is cleared and the name chosen again until the dialog gives it.
// False when it never does.
inline bool ChooseFile(QFileDialog* dialog, const QString& name, const QString& expected) {
    QElapsedTimer waited;
    waited.start();
    do {
        // The suggestion's selection goes first, as a click elsewhere in the view would take it.
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
            if (view->selectionModel())
                view->selectionModel()->clearSelection();
        }
        // selectFile leaves the name's line alone while it has the focus: typed there instead.
        dialog->selectFile(name);
        if (auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            line->setText(name);
        QElapsedTimer settled;
        settled.start();
        while (settled.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (dialog->selectedFiles() == QStringList{expected})
            return true;
    } while (waited.elapsed() < 10000);
    return false;
}
