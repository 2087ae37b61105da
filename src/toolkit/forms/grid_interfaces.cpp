// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's accessibility interfaces of a surface an AccessibleGrid describes: the table, its cells
// and its lines.
#include "toolkit/forms/grid_interfaces.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <map>

#include "toolkit/forms/accessible_grid.h"

namespace toolkit {

namespace {

// Lets assistive technology read a widget that has an AccessibleGrid as a table of cells followed
// by lines of text. gridFactory makes the table interface for such a widget; child() then makes
// the parts on first request and registers them with Qt, and the table's destructor deletes them.
// Parts hold only a reference to the table and an index, so their text, place and state go through
// the table to the current description. When an entry or the whole grid goes away, the parts
// answer as invalid or empty. Rectangles are kept relative to the surface and mapped to the screen
// when asked for.
QRect onScreen(const QWidget& surface, const QRect& r) {
    return {surface.mapToGlobal(r.topLeft()), r.size()};
}

class GridInterface;

// A cell or a line: a leaf of the table that holds no data of its own but reads entry `index`
// of the grid's description, so it is never stale.
class PartInterface : public QAccessibleInterface {
public:
    // The table is held by reference, so a part must not outlive it. The index counts within the
    // part's own list: the first line has index 0, however many cells precede it.
    PartInterface(GridInterface& table, int index) : table_(table), index_(index) {}

    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Entry index_ of one list of the description; nullptr once there is none.
    template <typename Entry>
    const Entry* entry(std::vector<Entry> GridDescription::*list) const;

    // GridInterface is only declared at this point, so the members that use table_ are defined
    // after that class.
    GridInterface& table_;
    int index_;
};

// A cell keeps its place in the table (row, column and the table's cell lookup) but is not
// exposed with the role of a table cell: Orca 43 reads every cell of a table cell's row
// whenever the focus enters another row, so Up and Down would read a whole row of cards
// without saying which one is framed. A list item is read by its name alone.
class CellInterface final : public PartInterface, public QAccessibleTableCellInterface {
public:
    using PartInterface::PartInterface;

    // Turns false when the description shrinks below this index and true again if it grows back;
    // the object stays registered meanwhile.
    bool isValid() const override { return cell() != nullptr; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    // The cast comes before the conversion to void* because the second base lies at another
    // address than the object itself, and Qt casts the pointer straight back to that base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    // No cell spans others, which the index arithmetic of rowIndex(), columnIndex() and cellAt()
    // relies on.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    const GridCell* cell() const { return entry(&GridDescription::cells); }
};

// One line of text beside the table, as static text that can also be read as text.
class LineInterface final : public PartInterface, public QAccessibleTextInterface {
public:
    using PartInterface::PartInterface;

    bool isValid() const override { return line() != nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? content() : QString();
    }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : nullptr;
    }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // A negative end means the end of the text. The start is clamped first because it is then the
    // lower bound for the end, so the length can't be negative. With "abcdef", (2, -1) gives
    // "cdef", (4, 2) becomes (4, 4) and gives an empty string, and (9, 12) becomes (6, 6), also
    // empty.
    QString text(int startOffset, int endOffset) const override {
        const QString all = content();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        endOffset = endOffset < 0
                        ? static_cast<int>(all.size())
                        : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    // Counts UTF-16 units, the same units the offsets of text() use.
    int characterCount() const override { return static_cast<int>(content().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    const GridLine* line() const { return entry(&GridDescription::lines); }
    QString content() const {
        const GridLine* l = line();
        return l ? l->text : QString();
    }
};

// The surface itself: a table whose children are its cells in reading order, then its lines.
class GridInterface final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridInterface(QWidget* surface) : QAccessibleWidget(surface, QAccessible::Table) {}
    // The parts refer to this table, so they are deleted while it still exists. Qt holds them by
    // id, and deleting by id also drops them from its registry.
    ~GridInterface() override {
        for (const auto& [key, id] : children_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Null once the grid is gone (the surface may outlive it by a moment).
    AccessibleGrid* grid() const { return AccessibleGrid::of(widget()); }
    const GridDescription* description() const {
        const AccessibleGrid* g = grid();
        return g ? &g->description() : nullptr;
    }
    QWidget& surface() const { return *widget(); }

    // Only the name comes from the grid; other texts, and the name once the grid is gone, are the
    // widget's own.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            if (const AccessibleGrid* g = grid()) {
                return g->name();
            }
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        const GridDescription* shown = description();
        return shown ? static_cast<int>(shown->cells.size() + shown->lines.size()) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        const GridDescription* shown = description();
        if (!shown || index < 0 || index >= childCount()) {
            return nullptr;
        }
        const int cells = static_cast<int>(shown->cells.size());
        // Cells are keyed by their place in reading order, lines after them by their number.
        const int key = index < cells ? index : kFirstLineKey + index - cells;
        // A new key is inserted with id 0, which stands for a part not made yet; later calls find
        // the stored id and return the same object.
        auto& id = children_[key];
        if (id == 0) {
            // The parts take a non-const table although child() is const. One branch is cast to
            // the common base because the two part classes have no implicit conversion to each
            // other.
            QAccessibleInterface* made =
                index < cells ? static_cast<QAccessibleInterface*>(
                                    new CellInterface(const_cast<GridInterface&>(*this), index))
                              : new LineInterface(const_cast<GridInterface&>(*this), index - cells);
            id = QAccessible::registerAccessibleInterface(made);
        }
        return QAccessible::accessibleInterface(id);
    }
    // The reverse of child(), by identity and only among parts already made. With 12 cells, key
    // 1048577 gives 12 + 1 = 13.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const GridDescription* shown = description();
        for (const auto& [key, id] : children_) {
            if (QAccessible::accessibleInterface(id) == child) {
                const int index =
                    key < kFirstLineKey
                        ? key
                        : static_cast<int>(shown ? shown->cells.size() : 0) + key - kFirstLineKey;
                // An index that child() would refuse is reported as not found; without a grid the
                // count is 0, so that holds for every part.
                return index < childCount() ? index : -1;
            }
        }
        return -1;
    }
    // Takes screen coordinates, as rect() returns them. Cells are tried before lines, so a cell
    // wins where they overlap.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && c->rect().contains(x, y)) {
                return c;
            }
        }
        return nullptr;
    }
    // The grid's focus cell counts only while the surface has the keyboard focus, the same
    // condition CellInterface::state() uses; the two must agree. Its number serves as a child
    // index because cells come first, and one out of range gives nullptr.
    QAccessibleInterface* focusChild() const override {
        const AccessibleGrid* g = grid();
        if (!g || !surface().hasFocus()) {
            return nullptr;
        }
        return child(g->focusCell());
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Cells are expected row by row: with 4 columns, row 2 and column 1 give child 9. The range
    // check comes first, or column 4 of row 0 would give child 4, the first cell of row 1.
    QAccessibleInterface* cellAt(int row, int column) const override {
        const GridDescription* shown = description();
        if (!shown || row < 0 || column < 0 || row >= shown->rows || column >= shown->columns) {
            return nullptr;
        }
        return child(row * shown->columns + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override {
        const GridDescription* shown = description();
        return shown ? shown->columns : 0;
    }
    int rowCount() const override {
        const GridDescription* shown = description();
        return shown ? shown->rows : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to update: counts and entries are read from the description at each call.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Cell keys must stay below this value, or they would meet the keys of the lines.
    static constexpr int kFirstLineKey = 1 << 20;
    // Mutable because child() fills it on demand. Entries stay until the table is destroyed, even
    // when the grid shrinks.
    mutable std::map<int, QAccessible::Id> children_;
};

// Asks Qt for the surface's interface, so that a part names the one Qt has on record for the
// widget.
QAccessibleInterface* PartInterface::parent() const {
    return QAccessible::queryAccessibleInterface(&table_.surface());
}

// The list is chosen by a pointer to member, so cells and lines share one bounds check: of 12
// cells, index 11 is the last and 12 gives nullptr. The result points into the description's
// vector and is meant for use within the call, not for keeping.
template <typename Entry>
const Entry* PartInterface::entry(std::vector<Entry> GridDescription::*list) const {
    const GridDescription* d = table_.description();
    return d && index_ < static_cast<int>((d->*list).size())
               ? &(d->*list)[static_cast<std::size_t>(index_)]
               : nullptr;
}

QString CellInterface::text(QAccessible::Text t) const {
    const GridCell* c = cell();
    return c && t == QAccessible::Name ? c->name : QString();
}

QRect CellInterface::rect() const {
    const GridCell* c = cell();
    return c ? onScreen(table_.surface(), c->rect) : QRect();
}

// An unavailable cell is reported as disabled but stays focusable, and can be the focused one.
QAccessible::State CellInterface::state() const {
    QAccessible::State s;
    const GridCell* c = cell();
    const AccessibleGrid* g = table_.grid();
    if (!c || !g) {
        s.invalid = true;
        return s;
    }
    s.focusable = true;
    s.focused = g->focusCell() == index_ && table_.surface().hasFocus();
    s.disabled = !c->available;
    return s;
}

// Undoes the arithmetic of cellAt(): with 4 columns, index 9 is column 9 % 4 = 1 and row 9 / 4 =
// 2. The test for columns above 0 prevents a division by zero.
int CellInterface::columnIndex() const {
    const GridDescription* d = table_.description();
    return d && d->columns > 0 ? index_ % d->columns : 0;
}

int CellInterface::rowIndex() const {
    const GridDescription* d = table_.description();
    return d && d->columns > 0 ? index_ / d->columns : 0;
}

QRect LineInterface::rect() const {
    const GridLine* l = line();
    return l ? onScreen(table_.surface(), l->rect) : QRect();
}

}  // namespace

// Returning nullptr lets Qt go on to its other factories. Qt owns the interface returned.
QAccessibleInterface* gridFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && AccessibleGrid::of(widget) ? new GridInterface(widget) : nullptr;
}

// GridInterface is local to this source, so callers need this function to recognise one; nullptr
// gives false.
bool isGridInterface(QAccessibleInterface* iface) {
    return dynamic_cast<GridInterface*>(iface) != nullptr;
}

}  // namespace toolkit
