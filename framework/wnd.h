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

#include "framework/afx_types.h"
#include "framework/cmd_target.h"

class CDC;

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

    // The client-area pixels; white until something paints.
    const QImage& Surface() const { return surface_; }
    QImage& Surface() { return surface_; }
    // Gives the client area a new size: the surface is renewed and everything invalidated.
    void ResizeClient(int width, int height);
    // Copies the given part of the surface to the screen.
    void Present(const QRegion& region);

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

    QPointer<QWidget> widget_;
    QImage surface_;
    QRegion update_;
    bool erase_ = false;
    bool paint_posted_ = false;
};
