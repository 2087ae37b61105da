// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu tree, as a table: one row per item, in order.
#include <QString>
#include <cstdint>

#include "app/main_form.h"
#include "toolkit/forms/menu.h"

namespace {

// Turns a constant table into the main window's menus. buildMenu walks the rows once from top to
// bottom: a level 1 row opens a submenu, and the level 2 rows after it are added to that submenu,
// so row order decides both nesting and position. Each created item is stored in the form field
// that the row's pointer to member names. A click runs the row's own method or, where the row
// gives a strength instead, passes that number to the game; separators and the item that switches
// the opponent on have neither.
struct MenuRow {
    int level;  // 1: a menu of the menu bar; 2: an item of the last level-1 menu above it
    // A pointer to member, not to an object: the table is constant and knows no form, so the field
    // is found only when buildMenu applies it to this.
    toolkit::TMenuItem* TMainForm::*component;
    const char* name;
    const char* caption;  // "-" makes a separator
    bool autoCheck;
    bool checked;  // at start
    // Level 2 rows hand this on to AddItem; for level 1 rows buildMenu reads only the name, the
    // caption and the component.
    int groupIndex;
    bool radioItem;
    // Takes precedence over strength: a row that sets both would run only this method.
    void (TMainForm::*onClick)();
    // The opponent's strength the item sets (anzkenne), or 0.
    std::int32_t strength = 0;
    // Shows a check-mark box although the item has no AutoCheck: its handler sets the mark.
    bool showsMark = false;
};

// Short names of nearly equal width keep the columns of the table readable.
constexpr bool yes = true;
constexpr bool no = false;

// clang-format off
const MenuRow kMenuTree[] = {
//   Level Component                                   Name                            Caption                            AutoCheck Checked GroupIndex RadioItem OnClick Strength ShowsMark
    {1, &TMainForm::Optionen1,                    "Optionen1",                    "Optionen",                        no,  no,  0, no,  nullptr},
    {2, &TMainForm::N8x8Karten1,                  "N8x8Karten1",                  "8 x 8 Karten",                    yes, yes, 1, yes, &TMainForm::N8x8Karten1Click},
    {2, &TMainForm::N6x6Karten1,                  "N6x6Karten1",                  "6 x 6 Karten",                    yes, no,  1, yes, &TMainForm::N6x6Karten1Click},
    {2, &TMainForm::N4x4Karten1,                  "N4x4Karten1",                  "4 x 4 Karten",                    yes, no,  1, yes, &TMainForm::N4x4Karten1Click},
    {2, &TMainForm::N1,                           "N1",                           "-",                               no,  no,  1, no,  nullptr},
    {2, &TMainForm::Computergegneraktivieren1,    "Computergegneraktivieren1",    "Computergegner aktivieren",       yes, yes, 1, no,  nullptr},
    {2, &TMainForm::N2,                           "N2",                           "-",                               no,  no,  1, no,  nullptr},
    {2, &TMainForm::SehrleichterComputergegner1,  "SehrleichterComputergegner1",  "Sehr leichter Computergegner",    yes, no,  2, yes, nullptr, 1},
    {2, &TMainForm::LeichterComputergegner1,      "LeichterComputergegner1",      "Leichter Computergegner ",        yes, no,  2, yes, nullptr, 3},
    {2, &TMainForm::MittlererComputergegner1,     "MittlererComputergegner1",     "Mittlerer Computergegner",        yes, yes, 2, yes, nullptr, 5},
    {2, &TMainForm::SchwererComputergegner1,      "SchwererComputergegner1",      "Schwerer Computergegner",         yes, no,  2, yes, nullptr, 7},
    {2, &TMainForm::SehrschwererComputergegner1,  "SehrschwererComputergegner1",  "Sehr schwerer Computergegner",    yes, no,  2, yes, nullptr, 10},
    {2, &TMainForm::UnbesiegbarerComputergegner1, "UnbesiegbarerComputergegner1", "Unbesiegbarer Computergegner",    yes, no,  2, yes, nullptr, 15},
    {2, &TMainForm::N3,                           "N3",                           "-",                               no,  no,  2, no,  nullptr},
    {2, &TMainForm::Kartenlangsamwiederumdrehen1, "Kartenlangsamwiederumdrehen1", "Karten langsam wieder umdrehen",  no,  no,  2, no,  &TMainForm::Kartenlangsamwiederumdrehen1Click, 0, yes},
    {2, &TMainForm::BenutzevollenBildschirm1,     "BenutzevollenBildschirm1",     "Benutze vollen Bildschirm",       no,  no,  2, no,  &TMainForm::BenutzevollenBildschirm1Click,     0, yes},
    {2, &TMainForm::N4,                           "N4",                           "-",                               no,  no,  2, no,  nullptr},
    {2, &TMainForm::Spieler1,                     "Spieler1",                     "Spieler...",                      no,  no,  2, no,  &TMainForm::Spieler1Click},
    {2, &TMainForm::N5,                           "N5",                           "-",                               no,  no,  2, no,  nullptr},
    {2, &TMainForm::EigeneBilder1,                "EigeneBilder1",                "Eigene Bilder...",                no,  no,  2, no,  &TMainForm::EigeneBilder1Click},
    {2, &TMainForm::MitgelieferteBilder1,         "MitgelieferteBilder1",         "Mitgelieferte Bilder",            no,  no,  2, no,  &TMainForm::MitgelieferteBilder1Click},
    {1, &TMainForm::Hilfe1,                       "Hilfe1",                       "Hilfe",                           no,  no,  0, no,  nullptr},
    {2, &TMainForm::ber1,                         "ber1",                         "Über...",                         no,  no,  0, no,  &TMainForm::ber1Click},
    {2, &TMainForm::Allesaufdecken1,              "Allesaufdecken1",              "Alles aufdecken",                 no,  no,  0, no,  &TMainForm::Allesaufdecken1Click},
};
// clang-format on

}  // namespace

// Fills the form's menu fields, so code that uses one of them must run after this. It calls no
// handler itself: a row marked as checked gets its mark here, but the matching strength or board
// size is not set by this loop.
void TMainForm::buildMenu() {
    // Stays null until the first level 1 row, and the level 2 branch dereferences it, so the table
    // must begin with a level 1 row.
    toolkit::TMenuItem* menu = nullptr;
    for (const MenuRow& row : kMenuTree) {
        // The table holds plain char strings, and a caption such as "Über..." has a letter outside
        // ASCII, hence the explicit decoding.
        const QString name = QString::fromUtf8(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        if (row.level == 1) {
            menu = &MainMenu1->AddSubmenu(name, caption);
            this->*row.component = menu;
            continue;
        }
        // Stays empty for a row with neither a method nor a strength, such as a separator.
        std::function<void()> onClick;
        if (row.onClick) {
            onClick = [this, method = row.onClick] { (this->*method)(); };
        } else if (row.strength != 0) {
            // The number is copied into the closure, so each item keeps its own: the row "Schwerer
            // Computergegner" calls setStrength(7), "Unbesiegbarer Computergegner"
            // setStrength(15). A strength of 0 cannot be offered this way, since 0 means that the
            // row sets none.
            onClick = [this, strength = row.strength] { game_.setStrength(strength); };
        }
        // menu still points to the submenu of the last level 1 row, which is how "Spieler..."
        // lands under "Optionen" and "Über..." under "Hilfe".
        this->*row.component = &MainMenu1->AddItem(*menu, name, caption,
                                                   {.AutoCheck = row.autoCheck,
                                                    .Checked = row.checked,
                                                    .GroupIndex = row.groupIndex,
                                                    .RadioItem = row.radioItem,
                                                    .Checkable = row.showsMark},
                                                   std::move(onClick));
    }
}
