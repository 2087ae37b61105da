// SPDX-License-Identifier: GPL-3.0-or-later
// A paint surface described to assistive technology: a table of named cells in reading order,
// and lines of text beside it.
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "toolkit/forms/accessibility_events.h"
#include "toolkit/forms/spoken_notices.h"

class QAccessibleEvent;
class QWidget;

namespace toolkit {

struct GridCell {
    QString name;
    QRect rect;             // on the surface
    bool available = true;  // false for a cell that holds nothing to act on
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

struct GridLine {
    QString text;
    QRect rect;  // on the surface
    friend bool operator==(const GridLine&, const GridLine&) = default;
};

struct GridDescription {
    int rows = 0;
    int columns = 0;
    std::vector<GridCell> cells;  // rows * columns, row by row
    std::vector<GridLine> lines;
};

// Exposes `surface` through Qt's accessibility interfaces as a table named `name`; while it
// lives, the surface's accessible interface reads this description. Changes are announced as
// accessibility events, so a screen reader speaks them.
class AccessibleGrid {
public:
    AccessibleGrid(QWidget& surface, QString name, AccessibilityEventSink sink = {});
    ~AccessibleGrid();
    AccessibleGrid(const AccessibleGrid&) = delete;
    AccessibleGrid& operator=(const AccessibleGrid&) = delete;

    // The surface now shows what `describer` describes: a changed name, a cell that became
    // unavailable or available, a changed line or a grid of another size raise their events.
    // While no reader listens, the description is only made when something asks for it.
    void describe(std::function<GridDescription()> describer);
    // The keyboard focus is on cell `index` (reading order); announced when it moves, or when
    // `announce` asks for it.
    void setFocusCell(int index, bool announce = false);
    // Speaks `text` now, as a notification of its own that keeps its text (SpokenNotices),
    // so the reader says what changed even when the board has moved on before it reads
    // anything. While the surface has not the focus (a menu or a dialog has), the text waits
    // until the surface has it again and its cell has been announced. Nothing when empty.
    void announce(const QString& text);

    const GridDescription& description() const;
    int focusCell() const { return focusCell_; }
    QWidget& surface() const { return surface_; }
    const QString& name() const { return name_; }

    // The grid that describes `surface`, or nullptr.
    static AccessibleGrid* of(const QWidget* surface);

private:
    // Tells the reader the focus is on the focused cell, then what it has not heard yet.
    void raiseFocus();
    bool focusOnCell() const;

    QWidget& surface_;
    QString name_;
    mutable GridDescription description_;
    mutable std::function<GridDescription()> pending_;
    int focusCell_ = 0;
    AccessibilityEventSink sink_;
    SpokenNotices notices_;
    QString unheard_;
    bool focusPending_ = false;

    void raise(QAccessibleEvent& event) const;
    void raiseOnChild(QAccessibleEvent&& event, int child) const;
};

}  // namespace toolkit
