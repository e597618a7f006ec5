// Windows and their deferred paint.
//
// A window that paints itself owns a surface: the pixels of its client area, its "screen".
// InvalidateRect only adds to the update region; once the event loop has nothing more urgent to
// do, one paint is dispatched for the whole region (many invalidations, one paint). The paint
// erases the region when asked, calls Paint() with a DC clipped to it inside a guard that swallows
// CException*, and presents the surface. Qt's own paint event only copies the surface to the
// screen, so a paint pass may run a modal loop and may even be entered again meanwhile.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "framework/core/afx_types.h"
#include "framework/core/cmd_target.h"
#include "framework/window/view_scale.h"

class CDC;
class QAbstractScrollArea;
class QSinglePointEvent;

// The position of a mouse event in widget's logical coordinates, to the fraction that the window
// system gave it.
QPointF ExactPosition(const QWidget* widget, const QSinglePointEvent* event);

// Key flags of a mouse message.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;

    QWidget* GetWidget() const { return widget_; }

    void GetClientRect(CRect* rect) const;
    // Adds rect (the whole client area when null) to the update region.
    void InvalidateRect(const CRect* rect, bool erase = true);
    void Invalidate(bool erase = true) { InvalidateRect(nullptr, erase); }
    // Removes rect (everything when null) from the update region.
    void ValidateRect(const CRect* rect);
    // Paints now if the update region is not empty.
    void UpdateWindow();
    // The bounds of the update region; false when nothing waits to be painted.
    bool GetUpdateRect(CRect* rect) const;
    // The end of a message handler: Qt does the default handling of the underlying event itself.
    LRESULT Default() { return 0; }

    virtual void OnMouseMove(UINT flags, CPoint point);
    // The cursor left the window.
    virtual void OnMouseLeave() {}

    // The client-area pixels; white until something paints.
    const QImage& Surface() const { return surface_; }
    QImage& Surface() { return surface_; }
    // Gives the client area a new size: the surface is renewed and everything invalidated.
    void ResizeClient(int width, int height);
    // Copies the given part of the surface (device pixels) to the screen.
    void Present(const QRegion& region);
    // Texts drawn on the surface cover what the paint drew there: before a text goes on, the
    // surface under it (device pixels) is kept, until a later paint draws there again.
    void KeepBeneathText(const QRegion& device);
    // The colour a paint left at a device pixel of the surface before any text covered it.
    QRgb PixelBeneathText(int x, int y) const;
    // Whether the view reads what lies under a resting pointer: after a paint of the whole
    // client area (a zoom, a scroll, a changed file, a new document) its OnMouseMove runs again
    // for the pointer where it is, as if it had moved.
    virtual bool FollowsStillPointer() const { return false; }

    // Scrolling and zoom. The surface holds the client area in device pixels; a DC maps view
    // coordinates onto it through the scale and the scroll position, so what a window paints and
    // the points its mouse handlers get stay in view coordinates. See view_scale.h.
    double DevicePixelRatio() const { return ratio_; }
    const ViewScale& Scale() const { return scale_; }
    // The device position of the visible area's top-left in the whole mapped view.
    QPoint DeviceScroll() const { return scroll_; }
    // The view coordinates of the visible area's top-left.
    CPoint GetScrollPosition() const;
    // Scrolls so that the visible area's top-left shows view point `to`, as far as the content
    // allows.
    void ScrollToPosition(CPoint to);
    // Scrolls to a device position, as far as the content allows; repaints all when it moved.
    void ScrollToDevice(QPoint to);
    // The size of what the window paints, in view coordinates; scroll bars show while it exceeds
    // the client area. Set by the paint; 0 x 0 means nothing to scroll.
    void SetContentSize(int width, int height);
    QSize GetContentSize() const { return content_; }
    double GetZoom() const { return zoom_; }
    // Zooms to the nearest step of zoom about a client point (logical pixels; the client area's
    // centre when null): the view point under it stays under it. Ends a fit to the window.
    void SetZoom(double zoom, const QPointF* about = nullptr);
    // Shows the whole content at the largest zoom at which it fits the window (see FitScale),
    // scrolled to its top-left, and keeps it fitted while the content or the window changes size,
    // until SetZoom.
    void SetZoomToFit();
    bool IsZoomFitted() const { return fit_; }
    // The view point under a client position (logical pixels, fractions allowed).
    CPoint ClientToView(QPointF client) const;
    // The scroll bars' container, or the surface's own widget when it has none.
    QWidget* GetOuterWidget() const;
    // Whether Ctrl+wheel zooms the window.
    virtual bool CanZoom() const { return false; }
    // Called when the zoom changed.
    virtual void OnZoomChanged() {}

protected:
    // Creates the widget that shows the surface and delivers mouse moves.
    void CreateSurfaceWidget(QWidget* parent);
    // Adopts a widget created elsewhere (frames, bars).
    void AttachWidget(QWidget* widget);
    // Draws one paint; the framework has erased the region when asked.
    virtual void Paint(CDC* dc);

private:
    friend class SurfaceWidget;
    void PostPaintRequest();
    void DispatchPaint();
    // The client rectangle in logical pixels as device pixels of the surface, rounded outward.
    QRect ToDevice(const QRect& logical) const;
    QRect ToLogical(const QRect& device) const;
    void UpdateScrollBars();
    void SetScale();
    // A fitted window's scale for its content and the area that its scroll bars leave when they
    // are hidden; true when it changed.
    bool Refit();
    // The bars and the scroll position after the content's size changed.
    void ContentResized();
    // Wheel, keys and middle-button drags that scroll or zoom; true when used.
    bool ScrollByInput(QEvent* event);
    // A pinch: its zoom steps about the fingers' centre; true when used.
    bool ZoomByGesture(QEvent* event);
    // Where a wheel or gesture event points in the client area, to the device pixel where the
    // last mouse move knows it.
    QPointF AnchorOf(const QSinglePointEvent* event) const;

    QPointer<QWidget> widget_;
    QImage surface_;
    QSize client_;  // logical pixels
    double ratio_ = 1;
    double zoom_ = 1;
    bool fit_ = false;  // the zoom follows the content and the window: SetZoomToFit
    ViewScale scale_;
    QPoint scroll_;
    QSize content_;                  // view coordinates
    bool content_known_ = false;     // set by the first paint that tells it
    QPointer<QWidget> scroll_area_;  // a QAbstractScrollArea
    // The pointer's last position from a mouse event while it is over the surface: on the
    // screen (logical) and in the client area (logical, to the device pixel).
    bool pointer_known_ = false;
    QPointF pointer_global_;
    QPointF pointer_exact_;
    double pinch_ = 0;  // the pinch's scale since its last zoom step, as a power of 2
    QPoint drag_from_;  // the middle-button drag's last position, device pixels
    bool dragging_ = false;
    int painting_ = 0;              // paints under way (a paint may be entered again)
    bool content_changed_ = false;  // while painting: the bars wait for the paint's end
    // The pieces of surface that texts cover, as they were before, and where they still hold.
    struct Beneath {
        QRect rect;
        QImage pixels;
    };
    std::vector<Beneath> beneath_;
    QRegion beneath_region_;
    bool whole_painted_ = false;  // an invalidation of the whole client area awaits its paint
    QRegion update_;
    bool erase_ = false;
    bool paint_posted_ = false;
};
