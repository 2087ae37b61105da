// SPDX-License-Identifier: GPL-3.0-or-later
// A paint surface described to assistive technology: what its description holds, and the
// telling of each change to a reader (the interfaces Qt reads it through are grid_interfaces).
#include "toolkit/forms/accessible_grid.h"

#include <QAccessible>
#include <QHash>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "toolkit/forms/accessibility_events.h"
#include "toolkit/forms/grid_interfaces.h"

namespace toolkit {

namespace {

QHash<const QWidget*, AccessibleGrid*>& grids() {
    static QHash<const QWidget*, AccessibleGrid*> all;
    return all;
}

}  // namespace

AccessibleGrid::AccessibleGrid(QWidget& surface, QString name, AccessibilityEventSink sink)
    : surface_(surface), name_(std::move(name)), sink_(std::move(sink)), notices_(surface, sink_) {
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    (void)installed;
    grids().insert(&surface_, this);
    // An interface made for the surface before this grid existed would not know it.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&surface_);
        made && !isGridInterface(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

AccessibleGrid::~AccessibleGrid() {
    grids().remove(&surface_);
}

AccessibleGrid* AccessibleGrid::of(const QWidget* surface) {
    return grids().value(surface, nullptr);
}

const GridDescription& AccessibleGrid::description() const {
    if (pending_) {
        description_ = std::exchange(pending_, nullptr)();
    }
    return description_;
}

void AccessibleGrid::describe(std::function<GridDescription()> describer) {
    if (!QAccessible::isActive() && !sink_) {
        pending_ = std::move(describer);  // nobody to tell of changes: made when asked for
        return;
    }
    description();  // a description left to be made is the one changes are measured against
    GridDescription old = std::exchange(description_, describer());
    const GridDescription& now = description_;
    if (old.rows != now.rows || old.columns != now.columns ||
        old.cells.size() != now.cells.size()) {
        QAccessibleTableModelChangeEvent reset(&surface_,
                                               QAccessibleTableModelChangeEvent::ModelReset);
        raise(reset);
    } else {
        int firstRow = now.rows, lastRow = -1, firstColumn = now.columns, lastColumn = -1;
        for (std::size_t i = 0; i < now.cells.size(); ++i) {
            const int index = static_cast<int>(i);
            if (old.cells[i].name != now.cells[i].name) {
                raiseOnChild(QAccessibleEvent(&surface_, QAccessible::NameChanged), index);
            }
            if (old.cells[i].available != now.cells[i].available) {
                QAccessible::State changed;
                changed.disabled = true;
                raiseOnChild(QAccessibleStateChangeEvent(&surface_, changed), index);
                const int row = now.columns > 0 ? index / now.columns : 0;
                const int column = now.columns > 0 ? index % now.columns : 0;
                firstRow = std::min(firstRow, row);
                lastRow = std::max(lastRow, row);
                firstColumn = std::min(firstColumn, column);
                lastColumn = std::max(lastColumn, column);
            }
        }
        if (lastRow >= 0) {
            QAccessibleTableModelChangeEvent changed(&surface_,
                                                     QAccessibleTableModelChangeEvent::DataChanged);
            changed.setFirstRow(firstRow);
            changed.setLastRow(lastRow);
            changed.setFirstColumn(firstColumn);
            changed.setLastColumn(lastColumn);
            raise(changed);
        }
    }
    const int cells = static_cast<int>(now.cells.size());
    for (std::size_t i = 0; i < now.lines.size(); ++i) {
        const QString before = i < old.lines.size() ? old.lines[i].text : QString();
        if (before != now.lines[i].text) {
            const int index = cells + static_cast<int>(i);
            raiseOnChild(QAccessibleEvent(&surface_, QAccessible::NameChanged), index);
            raiseOnChild(QAccessibleTextUpdateEvent(&surface_, 0, before, now.lines[i].text),
                         index);
        }
    }
}

void AccessibleGrid::setFocusCell(int index, bool announce) {
    const bool moved = index != focusCell_;
    focusCell_ = index;
    if (!(moved || announce) || !surface_.hasFocus()) {
        return;
    }
    if (!announce) {
        raiseFocus();
        return;
    }
    // The surface has just got the focus: Qt announces the surface itself after this, so the
    // cell follows once that is done, and the reader ends on the cell. What is said meanwhile
    // waits for the cell, or the reader, still elsewhere, would drop it.
    focusPending_ = true;
    QMetaObject::invokeMethod(
        &surface_,
        [surface = &surface_] {
            if (AccessibleGrid* grid = of(surface)) {
                grid->raiseFocus();
            }
        },
        Qt::QueuedConnection);
}

bool AccessibleGrid::focusOnCell() const {
    return surface_.hasFocus() && focusCell_ >= 0 &&
           focusCell_ < static_cast<int>(description().cells.size());
}

void AccessibleGrid::raiseFocus() {
    focusPending_ = false;
    if (!focusOnCell()) {
        return;
    }
    raiseOnChild(QAccessibleEvent(&surface_, QAccessible::Focus), focusCell_);
    // What was said while a menu or a dialog had the focus comes once the reader is back.
    announce(std::exchange(unheard_, QString()));
}

void AccessibleGrid::announce(const QString& text) {
    if (text.isEmpty() || (!QAccessible::isActive() && !sink_)) {
        return;  // nobody to tell
    }
    if (focusPending_ || !focusOnCell()) {
        unheard_ += unheard_.isEmpty() ? text : QLatin1Char(' ') + text;
        return;
    }
    notices_.show(text);
}

void AccessibleGrid::raise(QAccessibleEvent& event) const {
    raiseAccessibilityEvent(sink_, event);
}

void AccessibleGrid::raiseOnChild(QAccessibleEvent&& event, int child) const {
    event.setChild(child);
    raise(event);
}

}  // namespace toolkit
