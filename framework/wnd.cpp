#include "framework/wnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/dc.h"
#include "framework/guard.h"
#include "framework/large_block.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

const QEvent::Type kPaintRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

// A surface of width x height pixels on a block of a picture's size, whose first touch costs few
// page faults; a plain image when the block cannot be had.
QImage NewSurface(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::size_t stride = 4 * static_cast<std::size_t>(width);
    if (width > 0 && height > 0 && stride <= SIZE_MAX / static_cast<std::size_t>(height)) {
        if (void* bits = AllocateLarge(stride * static_cast<std::size_t>(height))) {
            return QImage(
                static_cast<uchar*>(bits), width, height, static_cast<qsizetype>(stride),
                QImage::Format_RGB32, [](void* block) { std::free(block); }, bits);
        }
    }
    return QImage(width, height, QImage::Format_RGB32);
}

}  // namespace

// Shows a window's surface and hands mouse moves, size changes and paint requests to it.
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(CWnd* wnd, QWidget* parent) : QWidget(parent), wnd_(wnd) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == kPaintRequest) {
            wnd_->DispatchPaint();
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        for (const QRect& r : e->region())
            p.drawImage(r.topLeft(), wnd_->surface_, r);
    }
    void resizeEvent(QResizeEvent*) override { wnd_->ResizeClient(width(), height()); }
    void mouseMoveEvent(QMouseEvent* e) override {
        UINT flags = 0;
        const Qt::MouseButtons b = e->buttons();
        if (b & Qt::LeftButton)
            flags |= MK_LBUTTON;
        if (b & Qt::RightButton)
            flags |= MK_RBUTTON;
        if (b & Qt::MiddleButton)
            flags |= MK_MBUTTON;
        if (e->modifiers() & Qt::ShiftModifier)
            flags |= MK_SHIFT;
        if (e->modifiers() & Qt::ControlModifier)
            flags |= MK_CONTROL;
        const QPoint pos = e->position().toPoint();
        AfxCallGuarded([&] { wnd_->OnMouseMove(flags, CPoint(pos.x(), pos.y())); });
    }

private:
    CWnd* wnd_;
};

CWnd::~CWnd() {
    delete widget_.data();
}

void CWnd::CreateSurfaceWidget(QWidget* parent) {
    widget_ = new SurfaceWidget(this, parent);
    ResizeClient(widget_->width(), widget_->height());
}

void CWnd::AttachWidget(QWidget* widget) {
    widget_ = widget;
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = CRect(0, 0, surface_.width(), surface_.height());
}

void CWnd::ResizeClient(int width, int height) {
    if (surface_.width() == width && surface_.height() == height && !surface_.isNull())
        return;
    surface_ = NewSurface(width, height);
    surface_.fill(Qt::white);
    if (widget_ && widget_->size() != QSize(width, height))
        widget_->resize(width, height);
    update_ = QRegion();
    InvalidateRect(nullptr, true);
}

void CWnd::InvalidateRect(const CRect* rect, bool erase) {
    const QRect client(0, 0, surface_.width(), surface_.height());
    const QRect r =
        rect ? QRect(rect->left, rect->top, rect->Width(), rect->Height()) & client : client;
    if (r.isEmpty())
        return;
    update_ += r;
    erase_ = erase_ || erase;
    PostPaintRequest();
}

void CWnd::ValidateRect(const CRect* rect) {
    if (!rect) {
        update_ = QRegion();
        erase_ = false;
        return;
    }
    update_ -= QRect(rect->left, rect->top, rect->Width(), rect->Height());
    if (update_.isEmpty())
        erase_ = false;
}

bool CWnd::GetUpdateRect(CRect* rect) const {
    const QRect r = update_.boundingRect();
    *rect = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return !update_.isEmpty();
}

void CWnd::UpdateWindow() {
    if (!update_.isEmpty())
        DispatchPaint();
}

void CWnd::OnMouseMove(UINT, CPoint) {}

void CWnd::Paint(CDC*) {}

void CWnd::PostPaintRequest() {
    if (paint_posted_ || !widget_)
        return;
    paint_posted_ = true;
    // Paints come after every other pending event, as on the platform the programs target.
    QCoreApplication::postEvent(widget_, new QEvent(kPaintRequest), Qt::LowEventPriority);
}

void CWnd::DispatchPaint() {
    paint_posted_ = false;
    if (update_.isEmpty())
        return;
    // Take the region first: invalidations made during the paint start a new one.
    const QRegion region = update_;
    const bool erase = erase_;
    update_ = QRegion();
    erase_ = false;

    if (erase) {
        QPainter p(&surface_);
        for (const QRect& r : region)
            p.fillRect(r, Qt::white);
    }
    // A message box that the paint opens runs the event loop: the window then shows what the
    // paint has drawn so far, not what was there before it.
    Present(region);
    {
        CDC dc(this, region);
        // A paint that fails shows nothing more and is not retried until the next invalidation.
        if (!AfxCallGuarded([&] { Paint(&dc); }))
            ValidateRect(nullptr);
    }
    Present(region);
}

void CWnd::Present(const QRegion& region) {
    if (widget_)
        widget_->update(region);
}
