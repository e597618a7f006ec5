#include "framework/app/snapshot_view.h"

#include <QPointF>

#include "framework/app/headless.h"
#include "framework/docview/view.h"

void ApplyZoomAndScroll(CView* view, const SnapshotOptions& options) {
    if (options.fit && view->CanZoom())
        view->SetZoomToFit();
    else if (options.zoom != 1 && view->CanZoom()) {
        const QPointF top_left(0, 0);
        view->SetZoom(options.zoom, &top_left);
    }
    // The content is not known before the first paint: the position holds until that paint
    // brings it within the content.
    if (options.scroll)
        view->ScrollToPosition(CPoint(options.scroll_x, options.scroll_y));
}
