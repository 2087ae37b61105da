// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's items as a screen reader reads them: the items with a check mark are checkable,
// marked or not, and stay in their place in the menu; the others are Qt's own.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QMenu>

#include "app/main_form.h"
#include "support/window_fixture.h"
#include "toolkit/forms/menu.h"

namespace {

// Each test finds a menu item's accessible interface and compares what it reports with the QAction
// and QMenu behind it. A row names its item by a pointer to a member of TMainForm, so the same
// checks run on a newly made form for each row: first with the menu closed, for role, texts, mark
// and place, then with it popped up, for focus and geometry. The last test goes the other way: it
// presses an unmarked item through its accessible action and follows the mark from one board size
// to the other.
struct ItemCase {
    const char* name;
    toolkit::TMenuItem* TMainForm::*item;
    const char* caption;
    bool checkable;
    bool checked;  // at start
};

// Found by GoogleTest through the argument's type; without it a failing row would be printed as
// raw bytes.
void PrintTo(const ItemCase& c, std::ostream* os) {
    *os << c.name;
}

struct CheckMenuItems : ::testing::TestWithParam<ItemCase> {
    testsupport::WindowFixture fixture;
    // Points into the fixture, so the fixture must stay declared above it: members are initialised
    // in the order they are declared.
    TMainForm* form = &fixture.makeMainForm();
};

INSTANTIATE_TEST_SUITE_P(
    Items, CheckMenuItems,
    ::testing::Values(
        ItemCase{"MarkedSize", &TMainForm::N8x8Karten1, "8 x 8 Karten", true, true},
        ItemCase{"UnmarkedSize", &TMainForm::N4x4Karten1, "4 x 4 Karten", true, false},
        ItemCase{"SwitchMarkedByItsHandler", &TMainForm::Kartenlangsamwiederumdrehen1,
                 "Karten langsam wieder umdrehen", true, false},
        ItemCase{"Command", &TMainForm::Allesaufdecken1, "Alles aufdecken", false, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_P(CheckMenuItems, AreReadWithTheirMarkInPlace) {
    QAction* action = (form->*GetParam().item)->action();
    QMenu* menu = (form->*GetParam().item)->Parent()->menu();
    QAccessibleInterface* menuAccess = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(menuAccess, nullptr);
    // The position among the menu's actions serves as the child index, so the test fails if the
    // accessible children are counted or ordered differently from the actions.
    const int index = static_cast<int>(menu->actions().indexOf(action));
    QAccessibleInterface* item = menuAccess->child(index);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item, QAccessible::queryAccessibleInterface(action));
    EXPECT_EQ(item->object(), action);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(item->state().checkable, GetParam().checkable);
    EXPECT_EQ(item->state().checked, GetParam().checked);
    // Only a checkable item without its mark has a description: "4 x 4 Karten" gives "nicht
    // ausgewählt", while the marked "8 x 8 Karten" and the plain command give an empty string.
    EXPECT_EQ(item->text(QAccessible::Description), GetParam().checkable && !GetParam().checked
                                                        ? QStringLiteral("nicht ausgewählt")
                                                        : QString())
        << "what an unmarked item says, since Qt 6.4 passes no checkable state on";
    EXPECT_EQ(item->parent(), menuAccess);
    EXPECT_EQ(menuAccess->indexOfChild(item), index);

    // The focused and visible states need the menu open with this item active, so they are checked
    // only after these two calls.
    menu->popup({0, 0});
    menu->setActiveAction(action);
    EXPECT_TRUE(item->state().focused);
    EXPECT_FALSE(item->state().invisible);
    EXPECT_TRUE(menu->actionGeometry(action).size() == item->rect().size());
    menu->hide();
}

TEST(CheckMenuItem, PressedByAReaderChoosesTheItemAndMovesTheMark) {
    testsupport::WindowFixture fixture;
    TMainForm& form = fixture.makeMainForm();
    QAccessibleInterface* small = QAccessible::queryAccessibleInterface(form.N4x4Karten1->action());
    ASSERT_NE(small->actionInterface(), nullptr);
    ASSERT_EQ(small->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    // The form starts with 8 x 8 marked. One press must change the game's size, set the new mark
    // and clear the old one, as a click would.
    small->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.game().state().levelsize, 4);
    EXPECT_TRUE(small->state().checked);
    EXPECT_EQ(small->text(QAccessible::Description), QString());
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(form.N8x8Karten1->action())->state().checked);
}

}  // namespace
