// The zoom and scroll position of a headless snapshot, set before its first paint.
#pragma once

struct SnapshotOptions;
class CView;

// Zooms a view that zooms about its top-left and scrolls to the requested view point.
void ApplyZoomAndScroll(CView* view, const SnapshotOptions& options);
