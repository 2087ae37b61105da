// SPDX-License-Identifier: GPL-3.0-or-later
// The window placement record that stored settings take from and give back to a window.
#pragma once

#include <QPoint>
#include <QSize>

namespace toolkit {

// Show commands as the placement record counts them.
enum ShowCmd : int { kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3 };

// A rectangle as the placement record holds it: right and bottom lie just outside, so the
// width is right - left.
struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PlacementRect&, const PlacementRect&) = default;
};

struct WindowPlacement {
    int flags = 0;
    int showCmd = kShowNormal;
    QPoint minPosition{-1, -1};
    QPoint maxPosition{-1, -1};
    // The window's outer rectangle, frame included, in its normal (not maximised) state.
    PlacementRect normal;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// A top-level window as the stored settings see it.
class PlacementTarget {
public:
    virtual ~PlacementTarget() = default;

    // The window's placement now.
    virtual WindowPlacement placement() const = 0;
    // Takes flags, minimised and maximised positions and the normal rectangle; the show
    // command is left to setShowCmd.
    virtual void applyPlacement(const WindowPlacement& placement) = 0;
    // kShowNormal or kShowMaximized.
    virtual void setShowCmd(int showCmd) = 0;
    // Minimises the application once the window is up on the screen.
    virtual void minimizeWhenShown() = 0;
    // The position the window takes when maximised, as the next placement() reports it.
    virtual void setMaxPosition(QPoint position) = 0;
    // The window is no longer centred on the screen when it is shown.
    virtual void switchOffCentring() = 0;

    // Width x height of the primary screen in pixels.
    virtual QSize screenSize() const = 0;
    // The screen's logical pixels per inch.
    virtual int pixelsPerInch() const = 0;
    // Width and height of a sizing window frame.
    virtual QSize frameSize() const = 0;
};

}  // namespace toolkit
