// The placement record of a real top-level Qt window: outer rectangle, show command, positions.
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <optional>

#include "toolkit/settings/window_placement.h"

class QWidget;
class QWindow;

namespace toolkit {

// How much of a window's top edge must be on a screen for the user to grab it.
inline constexpr int kReachableGrip = 32;

// Where a restored outer rectangle goes: left alone while its top edge lies in a work area
// with at least kReachableGrip pixels of its title strip across, else moved (and shrunk if
// need be) into the work area it overlaps most, or the nearest one. No work areas: as given.
QRect reachableRect(const QRect& outer, const QList<QRect>& workAreas);

// The normal rectangle is the window's outer (frame) rectangle in screen coordinates, right
// and bottom just outside. The show command is 2 when minimised, 3 when maximised, else 1;
// the flags are 2 (restore to maximised) when minimised from the maximised state, else 0.
// Qt has no minimised or maximised positions: they are kept as given and reported back.
//
// Before a window is first mapped the window system may not know its frame yet (X11): a
// restored rectangle is then applied with the frame known at that time and corrected once the
// window is up in the normal state. Until then, and while it stays maximised, the placement
// reports the restored rectangle as it was given. A restored rectangle too small to see or use
// (a damaged file: "5,5,6,6") is first grown to the smallest restored size, keeping its top
// left corner; one out of reach (screen now smaller, monitor gone, wholly off every screen) is
// then moved by reachableRect onto the screens' work areas.
//
// The frame size is the style's sizing frame (QStyle::PM_MdiSubWindowFrameWidth) both ways,
// the same on every window system. Switching off centring turns off a TForm's ScreenCenter.
class QtWindowPlacement final : public QObject, public PlacementTarget {
    Q_OBJECT

public:
    explicit QtWindowPlacement(QWidget* form);

    WindowPlacement placement() const override;
    void applyPlacement(const WindowPlacement& placement) override;
    void setShowCmd(int showCmd) override;
    void minimizeWhenShown() override;
    void setMaxPosition(QPoint position) override { maxPosition_ = position; }
    void switchOffCentring() override;
    QSize screenSize() const override;
    int pixelsPerInch() const override;
    QSize frameSize() const override;

    bool centringSwitchedOff() const { return centringOff_; }

    // The smallest client size a restored rectangle gives; the form's own minimum size (and
    // that of its layout) counts too.
    void setSmallestRestored(QSize client) { smallestRestored_ = client; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins frameMargins() const;
    QSize smallestClient() const;
    bool inNormalState() const;
    bool isUp() const;
    void watchWindow();
    // Work that must wait until the window is on the screen.
    void windowUp();

    QPointer<QWidget> form_;
    QPointer<QWindow> watched_;
    QPoint minPosition_{-1, -1};
    QPoint maxPosition_{-1, -1};
    QSize smallestRestored_;
    std::optional<QRect> pendingOuter_;
    std::optional<QMargins> normalMargins_;
    bool pendingMinimize_ = false;
    bool upScheduled_ = false;
    bool centringOff_ = false;
};

}  // namespace toolkit
