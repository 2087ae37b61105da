// SPDX-License-Identifier: GPL-3.0-or-later
// The placement record of a real top-level Qt window: outer rectangle, show command, positions.
#include "toolkit/settings/qt_window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "toolkit/forms/form.h"

namespace toolkit {

namespace {

// Clearing these bits with & ~kNotNormal leaves other flags, such as Qt::WindowActive, as they
// are.
constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Far beyond any desktop, and far from overflowing a QRect.
constexpr int kFarAway = 1 << 20;

// Disjoint rectangles intersect in an empty one, which counts as 0. The product is taken in 64
// bits, as two large int sides would overflow.
qint64 areaOf(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// The differences are taken in int and only then widened, so both points must lie within a
// moderate range. The squares need the 64 bits: 2^20 squared is already 2^40.
qint64 squaredDistance(QPoint a, QPoint b) {
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

QList<QRect> workAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    return areas;
}

}  // namespace

// Picks one work area as home, cuts the size to it and then shifts the rectangle inside. The
// smallest size is applied last, so it wins even over an area that is too small for it. With no
// work areas the rectangle comes back unchanged.
QRect fittedRect(const QRect& outer, QSize smallest, const QList<QRect>& workAreas) {
    if (workAreas.isEmpty()) {
        return outer;
    }
    const QRect* home = nullptr;
    qint64 bestOverlap = 0;
    for (const QRect& area : workAreas) {
        // Strictly greater: on equal overlaps the first area in the list stays home, and an
        // overlap of 0 never chooses one.
        if (const qint64 overlap = areaOf(outer & area); overlap > bestOverlap) {
            bestOverlap = overlap;
            home = &area;
        }
    }
    // The rectangle touches no area, perhaps because its screen is gone: the area with the nearest
    // centre takes it.
    if (!home) {
        for (const QRect& area : workAreas) {
            if (!home || squaredDistance(area.center(), outer.center()) <
                             squaredDistance(home->center(), outer.center())) {
                home = &area;
            }
        }
    }
    const QSize size = outer.size().boundedTo(home->size()).expandedTo(smallest);
    // Left and top edges win over right and bottom ones: the title bar and the menu stay.
    const auto within = [](int position, int length, int first, int room) {
        // For an area from 0 with room 1920, a window 400 wide at 1800 moves to min(1800, 1520) =
        // 1520. One 2000 wide gets min(1800, -80) = -80, which max lifts to 0, so it sticks out on
        // the right.
        return std::max(first, std::min(position, first + room - length));
    };
    return {within(outer.left(), size.width(), home->left(), home->width()),
            within(outer.top(), size.height(), home->top(), home->height()), size.width(),
            size.height()};
}

// Wayland gives a client no say in where its top-level windows go. The prefix also takes in
// platform names such as "wayland-egl".
bool platformPlacesWindows(const QString& platformName) {
    return !platformName.startsWith(QStringLiteral("wayland"));
}

QtWindowPlacement::QtWindowPlacement(QWidget* form)
    : QtWindowPlacement(form, platformPlacesWindows(QGuiApplication::platformName())) {}

QtWindowPlacement::QtWindowPlacement(QWidget* form, bool placesWindows)
    : form_(form), placesWindows_(placesWindows) {
    form->installEventFilter(this);
    // The native window may exist already, and then no later event need announce it.
    watchWindow();
}

QMargins QtWindowPlacement::frameMargins() const {
    const QWindow* window = form_ ? form_->windowHandle() : nullptr;
    return window ? window->frameMargins() : QMargins();
}

// The larger of the three in each direction: 200x100, 150x120 and 180x90 give 200x120. This is the
// client area, without the frame.
QSize QtWindowPlacement::smallestClient() const {
    return form_ ? smallestRestored_.expandedTo(form_->minimumSize())
                       .expandedTo(form_->minimumSizeHint())
                 : smallestRestored_;
}

QRect QtWindowPlacement::fittedOuter(const QRect& outer, const QMargins& margins) const {
    // A window of a pixel or two is never mapped by some window managers, nor could it be used.
    return fittedRect(outer, smallestClient().grownBy(margins), workAreas());
}

bool QtWindowPlacement::inNormalState() const {
    return form_ && !(form_->windowState() & kNotNormal);
}

bool QtWindowPlacement::isUp() const {
    return form_ && form_->isVisible() && form_->windowHandle() &&
           form_->windowHandle()->isExposed();
}

// The filter must sit on the QWindow as well, since expose events go there and not to the widget.
// When the widget gets a new QWindow the filter moves over to it; a repeated call for the same
// window changes nothing.
void QtWindowPlacement::watchWindow() {
    QWindow* window = form_ ? form_->windowHandle() : nullptr;
    if (window && window != watched_) {
        if (watched_) {
            watched_->removeEventFilter(this);
        }
        window->installEventFilter(this);
        watched_ = window;
    }
}

// Follows the form until its window is on screen, then finishes what had to wait for that: the
// restored size and the minimising. It only observes; returning false lets every event go on to
// its receiver.
bool QtWindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)) {
        watchWindow();
    } else if (watched == watched_ && event->type() == QEvent::Expose && isUp()) {
        // Remembered for placement(), which needs the normal state's frame while the window is
        // maximised or minimised. With a rectangle still pending, giveRestoredSize() records the
        // margins itself.
        if (inNormalState() && !pendingOuter_) {
            normalMargins_ = frameMargins();
        }
        if (!placesWindows_) {
            // Before the first frame is drawn: a Wayland compositor's next configure carries
            // the size of that frame and would undo a size given after it (mutter 43), and the
            // program's own decoration, the frame there, is known only now.
            giveRestoredSize();
        }
        if ((pendingOuter_ || pendingMinimize_) && !upScheduled_) {
            // Not from inside the window system's event: the geometry may change.
            upScheduled_ = true;
            // upScheduled_ keeps several exposes from queuing several calls, and with this as
            // context the call is dropped if the object is destroyed first.
            QTimer::singleShot(0, this, [this] {
                upScheduled_ = false;
                windowUp();
            });
        }
    }
    return false;
}

void QtWindowPlacement::windowUp() {
    // The window may have been hidden since the timer was set; what is pending then waits for the
    // next expose.
    if (!isUp()) {
        return;
    }
    // Size before minimising: giveRestoredSize() does nothing outside the normal state.
    giveRestoredSize();
    if (pendingMinimize_) {
        pendingMinimize_ = false;
        form_->showMinimized();
    }
}

void QtWindowPlacement::giveRestoredSize() {
    if (pendingOuter_ && inNormalState()) {
        // Now the frame is known: fit the restored rectangle again with it, as it may be larger
        // than guessed, and make it the outer one.
        const QMargins margins = frameMargins();
        const QRect client = fittedOuter(*pendingOuter_, margins).marginsRemoved(margins);
        // Cleared before the geometry changes, so that an event caused by the change finds nothing
        // left to apply.
        pendingOuter_.reset();
        normalMargins_ = margins;
        giveClientRect(client);
    }
}

void QtWindowPlacement::giveClientRect(const QRect& client) {
    if (!placesWindows_) {
        if (form_->size() != client.size()) {
            form_->resize(client.size());
        }
    } else if (form_->geometry() != client) {
        form_->setGeometry(client);
    }
}

// Where the window cannot know its position, the corner last given to applyPlacement() is reported
// again, so saving does not lose it. Without one, the rectangle is centred on the primary screen.
QRect QtWindowPlacement::atKeptCorner(QRect outer) const {
    if (keptCorner_) {
        outer.moveTopLeft(*keptCorner_);
        return outer;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        outer.moveTopLeft(centredClientRect(area, outer.size(), QMargins(), QSize()).topLeft());
    }
    return outer;
}

WindowPlacement QtWindowPlacement::placement() const {
    WindowPlacement placement;
    placement.minPosition = minPosition_;
    placement.maxPosition = maxPosition_;
    if (!form_) {
        return placement;
    }
    const Qt::WindowStates states = form_->windowState();
    const bool minimized = states.testFlag(Qt::WindowMinimized);
    const bool maximized = states.testFlag(Qt::WindowMaximized);
    placement.showCmd = minimized ? kShowMinimized : maximized ? kShowMaximized : kShowNormal;
    placement.flags = minimized && maximized ? 2 : 0;  // restore to maximised

    QRect outer;
    // Until the frame is known, the rectangle asked for is the truth, not the window's provisional
    // geometry.
    if (pendingOuter_) {
        outer = *pendingOuter_;
    } else if (inNormalState()) {
        // The platform's own margins: QWidget::frameGeometry() can lag behind while the
        // window manager frames the window.
        outer = form_->geometry().marginsAdded(frameMargins());
    } else {
        QRect client = form_->normalGeometry();
        if (!client.isValid()) {
            client = form_->geometry();
        }
        // A maximised window may have another frame than a normal one, so the margins remembered
        // from the normal state come first.
        outer = client.marginsAdded(normalMargins_.value_or(frameMargins()));
    }
    if (!placesWindows_) {
        outer = atKeptCorner(outer);
    }
    // Right and bottom are exclusive: x 100 and width 800 give 900, where QRect::right() would say
    // 899.
    placement.normal = {outer.x(), outer.y(), outer.x() + outer.width(),
                        outer.y() + outer.height()};
    return placement;
}

// Sets the rectangle at once with the margins known so far, and keeps it pending so that
// giveRestoredSize() can fit it again with the real frame.
void QtWindowPlacement::applyPlacement(const WindowPlacement& placement) {
    minPosition_ = placement.minPosition;
    maxPosition_ = placement.maxPosition;
    if (!form_) {
        return;
    }
    const auto near = [](int v) { return std::clamp(v, -kFarAway, kFarAway); };
    const PlacementRect& r = placement.normal;
    const int left = near(r.left);
    const int top = near(r.top);
    // The corner is kept as given, before clamping and fitting, so it is reported back unchanged.
    keptCorner_ = QPoint(r.left, r.top);
    // Left 5000000 and right 5000800 both clamp to 1048576; the width of 0 becomes 1, and the
    // fitting enlarges it and brings it onto a work area.
    const QRect outer = fittedOuter(
        QRect(left, top, std::max(near(r.right) - left, 1), std::max(near(r.bottom) - top, 1)),
        frameMargins());

    // The rectangle is the normal state's; a maximised window would drop it.
    if (!inNormalState()) {
        form_->setWindowState(form_->windowState() & ~kNotNormal);
    }
    giveClientRect(outer.marginsRemoved(frameMargins()));
    pendingOuter_ = outer;
}

// Any command but kShowMaximized gives the normal state, kShowMinimized too: minimising goes
// through minimizeWhenShown().
void QtWindowPlacement::setShowCmd(int showCmd) {
    if (!form_) {
        return;
    }
    Qt::WindowStates states = form_->windowState() & ~kNotNormal;
    if (showCmd == kShowMaximized) {
        states |= Qt::WindowMaximized;
    }
    if (states != form_->windowState()) {
        form_->setWindowState(states);
    }
}

// A window already up is minimised at once; otherwise the request waits for the first expose.
void QtWindowPlacement::minimizeWhenShown() {
    pendingMinimize_ = true;
    if (isUp()) {
        windowUp();
    }
}

void QtWindowPlacement::switchOffCentring() {
    centringOff_ = true;
    if (auto* form = qobject_cast<TForm*>(form_.data())) {
        form->SetScreenCenter(false);
    }
}

QSize QtWindowPlacement::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

int QtWindowPlacement::pixelsPerInch() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

QSize QtWindowPlacement::frameSize() const {
    const int width =
        form_ ? form_->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, form_) : 4;
    return {width, width};
}

}  // namespace toolkit
