// What a pixpeek view shows, for the tests that drive one in this process: the trace of a paint
// and the readout under the cursor.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <string>

#include "inspector/pixpeek_view.h"
#include "tests/unit/stdout_capture.h"

namespace view_probe {

// The trace that a whole repaint of the view prints.
inline std::string Paint(CPixpeekView& view) {
    StdoutCapture capture;
    view.Invalidate(true);
    view.UpdateWindow();
    return capture.Take();
}

// The readout at client point `at` after the cursor moves there (the repaint's trace dropped).
inline std::string ReadoutAt(CPixpeekView& view, QPoint at) {
    StdoutCapture repaint;
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.GetWidget(), &move);
    view.UpdateWindow();
    return g_szReadout;
}

}  // namespace view_probe
