// Scrolling and zoom of a window: the scroll position and scale that its DCs map view
// coordinates with, the scroll bars that show them, and the input that changes them.
#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "framework/window/view_scroll_area.h"
#include "framework/window/wnd.h"

namespace {

// Keeps one scroll position, scroll_, in device pixels beside the scale, and leads bars, wheel,
// keys, middle-button drags and zoom changes to ScrollToDevice, the one place here that sets it.
// ScrollToDevice clamps the position, moves the bars and asks for a paint; the bars call back into
// it through scrollContentsBy, and the round ends once the position no longer changes. Code that
// changes the scale or the content size first sets scale_, then calls UpdateScrollBars, then
// ScrollToDevice, because the last returns early when the position stays and would leave the bars'
// ranges old.
class ViewScrollArea : public QAbstractScrollArea {
public:
    ViewScrollArea(CWnd* wnd, QWidget* surface, QWidget* parent)
        : QAbstractScrollArea(parent), wnd_(wnd) {
        setFrameStyle(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The area takes ownership of the surface and sizes it to the room that the visible bars
        // leave.
        setViewport(surface);
    }

protected:
    // The surface's widget handles its own events: painting, mouse, wheel and keys.
    bool viewportEvent(QEvent*) override { return false; }
    void scrollContentsBy(int, int) override {
        // Reads both bars instead of adding up the deltas, so that the position cannot drift from
        // what the bars show.
        wnd_->ScrollToDevice(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    }

private:
    CWnd* wnd_;
};

// The device size of the whole mapped content.
QSize MappedSize(const ViewScale& scale, const QSize& content) {
    // The product is taken in 64 bits and capped at 2^30, so the casts to int and the later
    // subtractions of a surface size stay in range.
    return QSize(
        static_cast<int>(std::min<long long>(DeviceOfView(scale, content.width()), 1 << 30)),
        static_cast<int>(std::min<long long>(DeviceOfView(scale, content.height()), 1 << 30)));
}

}  // namespace

QAbstractScrollArea* NewViewScrollArea(CWnd* wnd, QWidget* surface, QWidget* parent) {
    return new ViewScrollArea(wnd, surface, parent);
}

QWidget* CWnd::GetOuterWidget() const {
    if (scroll_area_)
        return scroll_area_;
    return widget_;
}

// Several device positions can share one view point when zoomed in, so passing the result back to
// ScrollToPosition may shift the window by part of a view pixel.
CPoint CWnd::GetScrollPosition() const {
    return CPoint(static_cast<int>(ViewOfDevice(scale_, scroll_.x())),
                  static_cast<int>(ViewOfDevice(scale_, scroll_.y())));
}

void CWnd::ScrollToPosition(CPoint to) {
    ScrollToDevice(
        QPoint(static_cast<int>(std::clamp<long long>(DeviceOfView(scale_, to.x), 0, 1 << 30)),
               static_cast<int>(std::clamp<long long>(DeviceOfView(scale_, to.y), 0, 1 << 30))));
}

void CWnd::ScrollToDevice(QPoint to) {
    // Until a paint has told the content's size, any position from (0, 0) on holds.
    const QSize mapped = MappedSize(scale_, content_);
    const bool known = content_known_;
    // The last position shows the content's end at the surface's edge: 1000 mapped pixels on a
    // surface of 300 stop at 700. Content smaller than the surface gives a negative limit, which
    // the outer max turns into 0.
    to.setX(std::max(0, known ? std::min(to.x(), mapped.width() - surface_.width()) : to.x()));
    to.setY(std::max(0, known ? std::min(to.y(), mapped.height() - surface_.height()) : to.y()));
    if (to == scroll_)
        return;
    scroll_ = to;
    UpdateScrollBars();
    // Everything moves, the readouts stay: the whole client area is painted again.
    Invalidate(true);
}

void CWnd::SetContentSize(int width, int height) {
    const QSize content(std::max(width, 0), std::max(height, 0));
    // The first report must pass even if it equals the initial content_, since it also makes the
    // size known.
    if (content == content_ && content_known_)
        return;
    content_ = content;
    content_known_ = true;
    if (painting_ > 0) {
        // The bars may resize the surface: not while a DC draws on it.
        content_changed_ = true;
        return;
    }
    ContentResized();
}

void CWnd::ContentResized() {
    // Refit comes first because the bars and the clamping both use scale_.
    const bool refitted = fit_ && Refit();
    UpdateScrollBars();
    ScrollToDevice(scroll_);  // keeps the position within the new content
    if (refitted) {
        Invalidate(true);
        OnZoomChanged();
    }
}

void CWnd::SetScale() {
    const bool refitted = fit_ && Refit();
    if (!fit_)
        scale_ = DeviceScale(zoom_, ratio_);
    UpdateScrollBars();
    ScrollToDevice(scroll_);
    if (refitted)
        OnZoomChanged();
}

// Computes the scale that fits the content and derives zoom_ from it, so that zoom_ stays free of
// the device ratio: a factor of 3 at a ratio of 1.5 is a zoom of 2. Returns whether the scale
// changed; painting and notifying are left to the caller.
bool CWnd::Refit() {
    // The bars go once the content fits: the area is the scroll area's whole inside.
    const QSize area = scroll_area_ ? scroll_area_->contentsRect().size() : client_;
    const QRect device = ToDevice(QRect(QPoint(0, 0), area));
    const ViewScale fitted =
        FitScale(content_.width(), content_.height(), device.width(), device.height(), ratio_);
    const bool changed = fitted.mag != scale_.mag || fitted.min != scale_.min;
    scale_ = fitted;
    zoom_ = scale_.Factor() / ratio_;
    return changed;
}

void CWnd::SetZoomToFit() {
    fit_ = true;
    const bool refitted = Refit();
    UpdateScrollBars();
    const QPoint before = scroll_;
    ScrollToDevice(QPoint(0, 0));
    // A move has already asked for a paint; a new scale at an unmoved position has not.
    if (refitted && scroll_ == before)
        Invalidate(true);
    OnZoomChanged();
}

void CWnd::SetZoom(double zoom, const QPointF* about) {
    zoom = ZoomScale(zoom).Factor();
    const bool was_fitted = fit_;
    fit_ = false;
    if (zoom == zoom_ && !was_fitted)
        return;
    const QPointF anchor = about ? *about : QPointF(client_.width() / 2.0, client_.height() / 2.0);
    // The device pixel under the anchor keeps showing the view pixel it shows.
    const long long ax = static_cast<long long>(std::floor(anchor.x() * ratio_));
    const long long ay = static_cast<long long>(std::floor(anchor.y() * ratio_));
    const ViewScale from = scale_;
    zoom_ = zoom;
    scale_ = DeviceScale(zoom_, ratio_);
    const QPoint to(static_cast<int>(std::clamp<long long>(
                        AnchoredScroll(from, scale_, scroll_.x(), ax), -(1 << 30), 1 << 30)),
                    static_cast<int>(std::clamp<long long>(
                        AnchoredScroll(from, scale_, scroll_.y(), ay), -(1 << 30), 1 << 30)));
    UpdateScrollBars();
    const QPoint before = scroll_;
    ScrollToDevice(to);
    if (scroll_ == before)
        Invalidate(true);
    OnZoomChanged();
}

CPoint CWnd::ClientToView(QPointF client) const {
    // Floor, not a cast, so that a point just left of the client area, say -0.5, becomes pixel -1
    // and not 0.
    const long long dx = static_cast<long long>(std::floor(client.x() * ratio_)) + scroll_.x();
    const long long dy = static_cast<long long>(std::floor(client.y() * ratio_)) + scroll_.y();
    return CPoint(static_cast<int>(ViewOfDevice(scale_, dx)),
                  static_cast<int>(ViewOfDevice(scale_, dy)));
}

void CWnd::UpdateScrollBars() {
    auto* area = static_cast<QAbstractScrollArea*>(scroll_area_.data());
    if (!area)
        return;
    const QSize mapped = MappedSize(scale_, content_);
    QScrollBar* bars[2] = {area->horizontalScrollBar(), area->verticalScrollBar()};
    const int visible[2] = {surface_.width(), surface_.height()};
    const int whole[2] = {mapped.width(), mapped.height()};
    // Copied before the loop: setting the first bar calls back while the second still holds its
    // old value, which can briefly put that value into scroll_. The copy lets the second setValue
    // restore the wanted position.
    const int at[2] = {scroll_.x(), scroll_.y()};
    for (int i = 0; i < 2; ++i) {
        bars[i]->setPageStep(std::max(1, visible[i]));
        bars[i]->setSingleStep(std::max(1, static_cast<int>(std::lround(20 * ratio_))));
        // The range must precede the value, which Qt clamps to it. It ends where ScrollToDevice
        // does, and an empty range hides the bar.
        bars[i]->setRange(0, std::max(0, whole[i] - visible[i]));
        bars[i]->setValue(at[i]);
    }
}

QPointF CWnd::AnchorOf(const QSinglePointEvent* event) const {
    // Qt rounds a wheel or gesture event's position to whole logical pixels; the last mouse move
    // at the same place (whose screen position Qt rounds as well) knows it to the device pixel.
    const QPointF off = event->globalPosition() - pointer_global_;
    const bool same = std::abs(off.x()) <= 0.5 + 1e-6 && std::abs(off.y()) <= 0.5 + 1e-6;
    return pointer_known_ && same ? pointer_exact_ : event->position();
}

bool CWnd::ZoomByGesture(QEvent* event) {
    if (event->type() != QEvent::NativeGesture || !CanZoom())
        return false;
    const auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
        case Qt::EndNativeGesture:
            pinch_ = 0;
            return true;
        case Qt::ZoomNativeGesture: {
            // value() is the change of scale since the last event: 0.1 for 10 % larger. Half a
            // doubling either way takes one zoom step.
            if (!(gesture->value() > -1))
                return true;
            pinch_ += std::log2(1 + gesture->value());
            if (std::abs(pinch_) < 0.5)
                return true;
            const bool in = pinch_ > 0;
            pinch_ = 0;
            const QPointF at = AnchorOf(gesture);
            SetZoom(ZoomStep(zoom_, in), &at);
            return true;
        }
        default:
            return false;
    }
}

bool CWnd::ScrollByInput(QEvent* event) {
    const int line = std::max(1, static_cast<int>(std::lround(20 * ratio_)));
    switch (event->type()) {
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            QPoint steps = wheel->angleDelta();
            if (wheel->modifiers() & Qt::ControlModifier) {
                if (!CanZoom() || steps.y() == 0)
                    return false;
                const QPointF at = AnchorOf(wheel);
                SetZoom(ZoomStep(zoom_, steps.y() > 0), &at);
                return true;
            }
            if (wheel->modifiers() & Qt::ShiftModifier)
                steps = QPoint(steps.x() + steps.y(), 0);  // Shift turns the wheel sideways
            // A notch of 120 scrolls three lines.
            ScrollToDevice(scroll_ -
                           QPoint(steps.x() * 3 * line / 120, steps.y() * 3 * line / 120));
            return true;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                return false;
            const QSize mapped = MappedSize(scale_, content_);
            QPoint to = scroll_;
            switch (key->key()) {
                case Qt::Key_Left:
                    to.rx() -= line;
                    break;
                case Qt::Key_Right:
                    to.rx() += line;
                    break;
                case Qt::Key_Up:
                    to.ry() -= line;
                    break;
                case Qt::Key_Down:
                    to.ry() += line;
                    break;
                case Qt::Key_PageUp:
                    to.ry() -= surface_.height();
                    break;
                case Qt::Key_PageDown:
                    to.ry() += surface_.height();
                    break;
                case Qt::Key_Home:
                    to = QPoint(0, 0);
                    break;
                case Qt::Key_End:
                    to = QPoint(mapped.width(), mapped.height());
                    break;
                default:
                    return false;
            }
            ScrollToDevice(to);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF exact = ExactPosition(widget_, mouse);
            if (mouse->spontaneous()) {
                pointer_known_ = true;
                pointer_global_ = mouse->globalPosition();
                pointer_exact_ = exact;
            }
            const QPoint at(static_cast<int>(std::floor(exact.x() * ratio_)),
                            static_cast<int>(std::floor(exact.y() * ratio_)));
            if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::MiddleButton) {
                dragging_ = true;
                drag_from_ = at;
                return true;
            }
            if (event->type() == QEvent::MouseButtonRelease &&
                mouse->button() == Qt::MiddleButton) {
                dragging_ = false;
                return true;
            }
            if (event->type() == QEvent::MouseMove && dragging_ &&
                (mouse->buttons() & Qt::MiddleButton)) {
                // The content follows the hand.
                ScrollToDevice(scroll_ - (at - drag_from_));
                drag_from_ = at;
            }
            return false;
        }
        default:
            return false;
    }
}
