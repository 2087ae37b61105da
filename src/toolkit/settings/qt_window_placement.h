// SPDX-License-Identifier: GPL-3.0-or-later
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

// Where a restored outer rectangle goes: into the work area it overlaps most (the nearest one
// when it overlaps none), no larger than that area, no smaller than smallest, and moved as
// little as it takes to lie wholly inside; only a work area smaller than smallest leaves the
// rectangle reaching past its right and bottom edges. No work areas: as given.
QRect fittedRect(const QRect& outer, QSize smallest, const QList<QRect>& workAreas);

// Whether a program on this Qt platform can place its windows and learn where they are: not on
// Wayland, where the compositor alone places them and reports 0,0.
bool platformPlacesWindows(const QString& platformName);

// The normal rectangle is the window's outer (frame) rectangle in screen coordinates, right
// and bottom just outside. The show command is 2 when minimised, 3 when maximised, else 1;
// the flags are 2 (restore to maximised) when minimised from the maximised state, else 0.
// Qt has no minimised or maximised positions: they are kept as given and reported back.
//
// A restored rectangle is fitted (fittedRect) into the screens' work areas, frame included, at
// least the smallest restored size: one too small to see or use (a damaged file: "5,5,6,6"),
// larger than the screen (saved on a larger one, "0,0,100000,100000"), or off every screen
// (monitor gone) gives a window wholly on a screen. Before a window is first mapped the window
// system may not know its frame yet (X11): the rectangle is then fitted with the frame known
// at that time, and fitted again with the real frame once the window is up in the normal
// state. Until then, and while it stays maximised, the placement reports the fitted rectangle,
// so the size used is the size saved.
//
// Where the platform does not let a program place its windows (Wayland), only the size and the
// state are applied, the size as the window is first exposed, before its first frame is drawn; the
// normal rectangle reported keeps the corner it was last given, so that a save there leaves the
// position an X11 session stored, or, with none given, the corner of the rectangle centred on the
// primary screen's work area.
//
// The frame size is the style's sizing frame (QStyle::PM_MdiSubWindowFrameWidth) both ways,
// the same on every window system. Switching off centring turns off a TForm's ScreenCenter.
class QtWindowPlacement final : public QObject, public PlacementTarget {
    Q_OBJECT

public:
    explicit QtWindowPlacement(QWidget* form);
    QtWindowPlacement(QWidget* form, bool placesWindows);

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
    // The outer rectangle fitted onto the screens with the given frame.
    QRect fittedOuter(const QRect& outer, const QMargins& margins) const;
    bool inNormalState() const;
    bool isUp() const;
    void watchWindow();
    // Work that must wait until the window is on the screen.
    void windowUp();
    // The restored rectangle, fitted with the frame now known, made the outer one.
    void giveRestoredSize();
    // The client rectangle given to the window: its size only where the platform places it.
    void giveClientRect(const QRect& client);
    // The outer rectangle at the corner the platform keeps to itself.
    QRect atKeptCorner(QRect outer) const;

    QPointer<QWidget> form_;
    bool placesWindows_;
    std::optional<QPoint> keptCorner_;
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
