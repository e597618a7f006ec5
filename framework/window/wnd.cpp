#include "framework/window/wnd.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

#include "framework/core/guard.h"
#include "framework/pass/large_block.h"
#include "framework/window/dc.h"
#include "framework/window/headless_flag.h"
#include "framework/window/view_scroll_area.h"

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

QPointF ExactPosition(const QWidget* widget, const QSinglePointEvent* event) {
    // The window system's position within the top-level window keeps its fraction of a logical
    // pixel; the position handed to a widget inside it is rounded to whole logical pixels, which
    // on a scaled screen names the neighbouring device pixel half the time.
    // A wheel event's scene position is its (rounded) position in the widget it reached.
    if (!event->spontaneous() || widget->isWindow() || event->type() == QEvent::Wheel)
        return event->position();
    return event->scenePosition() - QPointF(widget->mapTo(widget->window(), QPoint(0, 0)));
}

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
        if (wnd_->ZoomByGesture(e))
            return true;
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        if (wnd_->ratio_ == 1) {
            for (const QRect& r : e->region())
                p.drawImage(r.topLeft(), wnd_->surface_, r);
            return;
        }
        // One surface pixel a device pixel: the surface drawn into its logical size, which the
        // painter's device scale makes 1:1; the painter clips. (Setting the ratio on the image
        // instead would copy the whole surface on every paint event.)
        const QImage& surface = wnd_->surface_;
        p.drawImage(QRectF(0, 0, surface.width() / wnd_->ratio_, surface.height() / wnd_->ratio_),
                    surface);
    }
    // A pointer that comes in without moving (a window above it closed) is where the view
    // reads, as one that moved in.
    void enterEvent(QEnterEvent* e) override {
        // (Qt sends enter events itself, so they never count as the window system's.)
        if (!wnd_->FollowsStillPointer())
            return;
        wnd_->pointer_known_ = true;
        wnd_->pointer_global_ = e->globalPosition();
        wnd_->pointer_exact_ = ExactPosition(this, e);
        const CPoint pos = wnd_->ClientToView(wnd_->pointer_exact_);
        fw::CallGuarded([&] { wnd_->OnMouseMove(0, pos); });
    }
    void leaveEvent(QEvent*) override {
        wnd_->pointer_known_ = false;
        fw::CallGuarded([&] { wnd_->OnMouseLeave(); });
    }
    void resizeEvent(QResizeEvent*) override { wnd_->ResizeClient(width(), height()); }
    void wheelEvent(QWheelEvent* e) override {
        if (!wnd_->ScrollByInput(e))
            QWidget::wheelEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!wnd_->ScrollByInput(e))
            QWidget::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (!wnd_->ScrollByInput(e))
            QWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!wnd_->ScrollByInput(e))
            QWidget::mouseReleaseEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        wnd_->ScrollByInput(e);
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
        const CPoint pos = wnd_->ClientToView(ExactPosition(this, e));
        fw::CallGuarded([&] { wnd_->OnMouseMove(flags, pos); });
    }

private:
    CWnd* wnd_;
};

CWnd::~CWnd() {
    delete widget_.data();
}

void CWnd::CreateSurfaceWidget(QWidget* parent) {
    widget_ = new SurfaceWidget(this, parent);
    // A window in a frame scrolls in a scroll area; a headless snapshot keeps its size as set.
    if (parent && !fw::IsHeadless())
        scroll_area_ = NewViewScrollArea(this, widget_, parent);
    ResizeClient(widget_->width(), widget_->height());
}

void CWnd::AttachWidget(QWidget* widget) {
    widget_ = widget;
}

void CWnd::GetClientRect(CRect* rect) const {
    *rect = CRect(0, 0, client_.width(), client_.height());
}

void CWnd::ResizeClient(int width, int height) {
    const double ratio = widget_ ? widget_->devicePixelRatioF() : 1.0;
    if (client_ == QSize(width, height) && ratio == ratio_ && !surface_.isNull())
        return;
    client_ = QSize(std::max(width, 0), std::max(height, 0));
    ratio_ = ratio;
    const QRect device = ToDevice(QRect(QPoint(0, 0), client_));
    surface_ = NewSurface(device.width(), device.height());
    surface_.fill(Qt::white);
    beneath_.clear();
    beneath_region_ = QRegion();
    if (widget_ && widget_->size() != QSize(width, height))
        widget_->resize(width, height);
    SetScale();
    update_ = QRegion();
    InvalidateRect(nullptr, true);
}

QRect CWnd::ToDevice(const QRect& r) const {
    if (ratio_ == 1)
        return r;
    const int left = static_cast<int>(std::floor(r.left() * ratio_));
    const int top = static_cast<int>(std::floor(r.top() * ratio_));
    const int right = static_cast<int>(std::ceil((r.left() + r.width()) * ratio_));
    const int bottom = static_cast<int>(std::ceil((r.top() + r.height()) * ratio_));
    return QRect(left, top, right - left, bottom - top);
}

QRect CWnd::ToLogical(const QRect& r) const {
    if (ratio_ == 1)
        return r;
    const int left = static_cast<int>(std::floor(r.left() / ratio_));
    const int top = static_cast<int>(std::floor(r.top() / ratio_));
    const int right = static_cast<int>(std::ceil((r.left() + r.width()) / ratio_));
    const int bottom = static_cast<int>(std::ceil((r.top() + r.height()) / ratio_));
    return QRect(left, top, right - left, bottom - top);
}

void CWnd::InvalidateRect(const CRect* rect, bool erase) {
    const QRect client(0, 0, surface_.width(), surface_.height());
    const QRect r =
        rect ? ToDevice(QRect(rect->left, rect->top, rect->Width(), rect->Height())) & client
             : client;
    if (r.isEmpty())
        return;
    whole_painted_ = whole_painted_ || r == client;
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
    update_ -= ToDevice(QRect(rect->left, rect->top, rect->Width(), rect->Height()));
    if (update_.isEmpty())
        erase_ = false;
}

bool CWnd::GetUpdateRect(CRect* rect) const {
    const QRect r = ToLogical(update_.boundingRect());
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
    const bool whole = whole_painted_;
    update_ = QRegion();
    erase_ = false;
    whole_painted_ = false;
    // What the paint draws on replaces what texts covered there.
    if (!beneath_region_.isEmpty()) {
        beneath_region_ -= region;
        std::erase_if(beneath_,
                      [&](const Beneath& b) { return !beneath_region_.intersects(b.rect); });
    }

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
        ++painting_;
        // A paint that fails shows nothing more; it, and one that ends without its result, is not
        // retried until the next invalidation.
        const bool painted = fw::CallGuarded([&] { Paint(&dc); }) && !dc.EndedWithoutResult();
        --painting_;
        if (!painted)
            ValidateRect(nullptr);
    }
    Present(region);
    // A content size that the paint set changes the bars now that the surface is free again.
    if (content_changed_ && painting_ == 0) {
        content_changed_ = false;
        ContentResized();
    }
    // What lies under a resting pointer may have changed: the view reads it again. (A move's
    // own paint repaints a part only, so this runs once.)
    if (whole && painting_ == 0 && pointer_known_ && widget_ && widget_->underMouse() &&
        FollowsStillPointer()) {
        const CPoint at = ClientToView(pointer_exact_);
        fw::CallGuarded([&] { OnMouseMove(0, at); });
    }
}

void CWnd::KeepBeneathText(const QRegion& device) {
    // Only a view that reads what lies under the pointer needs it.
    if (!FollowsStillPointer())
        return;
    try {
        // Where a text covers an earlier one, the earlier piece still holds what lies beneath.
        const QRegion fresh = (device & surface_.rect()) - beneath_region_;
        for (const QRect& piece : fresh) {
            QImage pixels = surface_.copy(piece);
            if (pixels.isNull())
                throw std::bad_alloc();
            beneath_.push_back({piece, std::move(pixels)});
            beneath_region_ += piece;
        }
    } catch (const std::bad_alloc&) {
        // Short of memory: the readout reads the surface, text and all, as it always did.
        beneath_.clear();
        beneath_region_ = QRegion();
    }
}

QRgb CWnd::PixelBeneathText(int x, int y) const {
    if (beneath_region_.contains(QPoint(x, y))) {
        for (auto b = beneath_.rbegin(); b != beneath_.rend(); ++b) {
            if (b->rect.contains(x, y))
                return b->pixels.pixel(x - b->rect.left(), y - b->rect.top());
        }
    }
    return reinterpret_cast<const QRgb*>(surface_.constScanLine(y))[x];
}

void CWnd::Present(const QRegion& region) {
    if (!widget_)
        return;
    if (ratio_ == 1) {
        widget_->update(region);
        return;
    }
    QRegion logical;
    for (const QRect& r : region)
        logical += ToLogical(r);
    widget_->update(logical);
}
