// SPDX-License-Identifier: GPL-3.0-or-later
// The stored-settings algorithm on a fake store and a fake window: what a restore applies and
// what a save writes, in which order and when.
#include "toolkit/settings/form_storage.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using toolkit::PlacementRect;
using toolkit::SettingsStore;
using toolkit::TFormStorage;
using toolkit::WindowPlacement;
using Values = std::map<std::string, std::string>;
using Save = std::vector<std::pair<std::string, std::string>>;

// Runs TFormStorage against a store and a window held in memory. formShowing reads the stored
// texts and turns them into window calls and option flags; formClosed, formDestroying and
// storeSettings write back through beginSave, write and commitSave. The store outlives a storage
// where a test plays two runs in a row, and it logs each committed save, so that both the order of
// the values and the number of saves can be checked. The tables feed in one stored text per rule
// and compare what reaches the window or the options.
class FakeStore final : public SettingsStore {
public:
    // A name that was never stored gives nullopt, which differs from a stored empty text; the
    // tables have rows for both.
    std::optional<std::string> read(const std::string& name) override {
        const auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    void beginSave() override {
        EXPECT_FALSE(open) << "a save began inside another";
        open = true;
        pending.clear();
    }
    void write(const std::string& name, const std::string& value) override {
        EXPECT_TRUE(open) << name << " written outside a save";
        pending.emplace_back(name, value);
    }
    // Values reach the map at commit, so a save that was begun but not committed stays invisible
    // to read(). The commit reports success, so the tests run on saves that went through.
    bool commitSave() override {
        EXPECT_TRUE(open);
        open = false;
        for (const auto& [name, value] : pending) {
            values[name] = value;
        }
        saves.push_back(pending);
        return true;
    }

    Values values;
    // One entry per commit, with the values in the order written; the map above sorts by name and
    // keeps just the last text, so order and count have to be checked here.
    std::vector<Save> saves;
    Save pending;
    bool open = false;
};

// A window at 100,50 with a 754 x 600 outer rectangle, on a 1920 x 1080 screen at 96 ppi.
class FakeWindow final : public toolkit::PlacementTarget {
public:
    WindowPlacement placement() const override { return current; }
    // Takes over everything but p.showCmd, since the show state arrives through setShowCmd. The
    // whole placement is kept in applied, so a test sees exactly what was passed in, even if
    // current changes afterwards.
    void applyPlacement(const WindowPlacement& p) override {
        applied = p;
        current.flags = p.flags;
        current.minPosition = p.minPosition;
        current.maxPosition = p.maxPosition;
        current.normal = p.normal;
    }
    void setShowCmd(int showCmd) override {
        shownWith = showCmd;
        current.showCmd = showCmd;
    }
    void minimizeWhenShown() override { minimizeLater = true; }
    // Changes current and not applied: a restored maximised position can still be read from
    // applied after the storage has set the final one here.
    void setMaxPosition(QPoint position) override { current.maxPosition = position; }
    void switchOffCentring() override { centred = false; }
    QSize screenSize() const override { return screen; }
    int pixelsPerInch() const override { return ppi; }
    QSize frameSize() const override { return frame; }

    // The rectangle is left, top, right, bottom: 854 - 100 = 754 wide and 650 - 50 = 600 high. The
    // window starts as maximised and at -1,-1, so a test that expects a normal window or -4,-4
    // can't pass unless the storage set them.
    WindowPlacement current{0, toolkit::kShowMaximized, {-1, -1}, {-1, -1}, {100, 50, 854, 650}};
    QSize screen{1920, 1080};
    int ppi = 96;
    // Expected as the maximised position -4,-4 after a restore.
    QSize frame{4, 4};
    std::optional<WindowPlacement> applied;
    // Empty until setShowCmd is called, which tells "never set" from any real show command.
    std::optional<int> shownWith;
    bool minimizeLater = false;
    bool centred = true;
};

// Two options as the main window has them, held in plain flags.
struct Options {
    bool slow = false;
    bool full = false;
    // The accessors capture this, so the Options object must stay where it is and outlive the
    // storage that uses them; a copied Options would leave them working on the original's flags.
    std::vector<toolkit::StoredProp> props() {
        return {{"Kartenlangsamwiederumdrehen1.Checked", [this] { return slow; },
                 [this](bool v) { slow = v; }},
                {"BenutzevollenBildschirm1.Checked", [this] { return full; },
                 [this](bool v) { full = v; }}};
    }
};

// Names a table's test after its row.
struct RowName {
    // GoogleTest calls this with the info of each row. The names become part of the test names, so
    // within a table they must be unique and consist of letters, digits and underscores.
    template <class Info>
    std::string operator()(const Info& row) const {
        return row.param.name;
    }
};

struct Fixture {
    FakeStore store;
    FakeWindow window;
    Options options;
    // Declared last on purpose: it is built from the members above and destroyed before them, and
    // its destruction may still save through the store, the window and the options.
    TFormStorage storage{store, window, options.props()};
};

TEST(FormStorageTest, FirstRunOpensNormalCentredWithDesignedOptions) {
    // Run with both starting values, as a restore that forced the options to one fixed value would
    // pass with just one of them.
    for (const bool startChecked : {false, true}) {
        Fixture f;
        f.options.slow = startChecked;
        f.options.full = startChecked;
        f.storage.formShowing();
        EXPECT_FALSE(f.window.applied);
        EXPECT_TRUE(f.window.centred);
        EXPECT_EQ(f.window.shownWith, toolkit::kShowNormal);
        EXPECT_FALSE(f.window.minimizeLater);
        EXPECT_EQ(f.options.slow, startChecked);
        EXPECT_EQ(f.options.full, startChecked);
        // Minus the frame of 4 x 4, set even though the store is empty and no placement was
        // applied.
        EXPECT_EQ(f.window.current.maxPosition, QPoint(-4, -4));
    }
}

struct ShowCmdRow {
    const char* name;
    // GoogleTest finds this by argument lookup and prints the row's name when a test fails,
    // instead of the bytes of the struct.
    friend void PrintTo(const ShowCmdRow& row, std::ostream* os) { *os << row.name; }
    // nullopt leaves the value out of the store, while an empty string stores an empty text.
    std::optional<std::string> text;
    int shownWith;
    bool minimized;
};

class ShowCmdTest : public testing::TestWithParam<ShowCmdRow> {};

TEST_P(ShowCmdTest, StateFollowsTheStoredShowCommand) {
    const ShowCmdRow& row = GetParam();
    // With and without a position to apply: the state is set either way.
    for (const bool withPosition : {false, true}) {
        Fixture f;
        if (row.text) {
            f.store.values["ShowCmd"] = *row.text;
        }
        if (withPosition) {
            // The right edge lies past the left and the window's pixels per inch are not
            // contradicted, so this rectangle does get applied.
            f.store.values["NormPos"] = "10,20,810,620";
        }
        f.storage.formShowing();
        EXPECT_EQ(f.window.shownWith, row.shownWith) << "with position " << withPosition;
        EXPECT_EQ(f.window.minimizeLater, row.minimized) << "with position " << withPosition;
        EXPECT_EQ(f.window.applied.has_value(), withPosition);
    }
}

using toolkit::kShowMaximized;
using toolkit::kShowNormal;
// The commands 2, 6 and 7 open a normal window and ask for it to be minimised, 3 maximises, and
// the rest end as a normal window. That includes 0, so a window stored as hidden still appears, as
// well as unknown, unreadable, empty and missing texts.
INSTANTIATE_TEST_SUITE_P(Rows, ShowCmdTest,
                         testing::Values(ShowCmdRow{"normal", "1", kShowNormal, false},
                                         ShowCmdRow{"minimised", "2", kShowNormal, true},
                                         ShowCmdRow{"maximised", "3", kShowMaximized, false},
                                         ShowCmdRow{"show", "5", kShowNormal, false},
                                         ShowCmdRow{"minimise", "6", kShowNormal, true},
                                         ShowCmdRow{"minimised_not_active", "7", kShowNormal, true},
                                         ShowCmdRow{"restore", "9", kShowNormal, false},
                                         ShowCmdRow{"hide", "0", kShowNormal, false},
                                         ShowCmdRow{"unknown_number", "42", kShowNormal, false},
                                         ShowCmdRow{"blanks_around", " 3 ", kShowMaximized, false},
                                         ShowCmdRow{"unreadable", "max", kShowNormal, false},
                                         ShowCmdRow{"empty", "", kShowNormal, false},
                                         ShowCmdRow{"missing", std::nullopt, kShowNormal, false}),
                         RowName());

struct PositionRow {
    const char* name;
    friend void PrintTo(const PositionRow& row, std::ostream* os) { *os << row.name; }
    Values values;
    // What the window is given; nothing when no position applies.
    std::optional<PlacementRect> normal;
    // The defaults match the fake window's starting values, so a row that stores no MinMaxPos or
    // Flags expects the current ones to be passed on unchanged.
    QPoint minPosition{-1, -1};
    QPoint maxPosition{-1, -1};
    int flags = 0;
};

class PositionTest : public testing::TestWithParam<PositionRow> {};

TEST_P(PositionTest, AppliesStoredRect) {
    const PositionRow& row = GetParam();
    Fixture f;
    f.store.values = row.values;
    f.storage.formShowing();
    if (!row.normal) {
        // The message is evaluated only when the check fails, which is when applied holds a value,
        // so the dereference is valid there.
        EXPECT_FALSE(f.window.applied) << "applied " << f.window.applied->normal.left;
        EXPECT_TRUE(f.window.centred);
    } else {
        // An ASSERT, not an EXPECT: the lines below dereference applied and must not run when it
        // is empty.
        ASSERT_TRUE(f.window.applied);
        EXPECT_FALSE(f.window.centred);
        const WindowPlacement& p = *f.window.applied;
        EXPECT_EQ(p.normal.left, row.normal->left);
        EXPECT_EQ(p.normal.top, row.normal->top);
        EXPECT_EQ(p.normal.right, row.normal->right);
        EXPECT_EQ(p.normal.bottom, row.normal->bottom);
        EXPECT_EQ(p.minPosition, row.minPosition);
        // Compares the placement as it was passed in; the window's own maximised position has
        // moved on to -4,-4 by now and is checked at the end.
        EXPECT_EQ(p.maxPosition, row.maxPosition);
        EXPECT_EQ(p.flags, row.flags);
    }
    // Whatever was applied, the maximised position ends at minus the frame.
    EXPECT_EQ(f.window.current.maxPosition, QPoint(-4, -4));
}

// The rectangle behind the text "10,20,810,620" used in the rows below.
const PlacementRect kStored{10, 20, 810, 620};

// The name with the screen size wins if it has text, otherwise the plain name is read. Numbers are
// taken by place, and runs of blanks and commas separate like one comma. A number that is missing,
// unreadable or too large keeps the window's current one: "10,x,810,6.5" over 100,50,854,650 gives
// 10,50,810,650. A right edge equal to the left, as in "500,20,500,620", applies nothing, and so
// does a PixelsPerInch that can be read and differs from the window's 96.
INSTANTIATE_TEST_SUITE_P(
    Rows, PositionTest,
    testing::Values(
        PositionRow{"screen_size_name_first",
                    {{"NormPos(1920x1080)", "10,20,810,620"}, {"NormPos", "1,2,3,4"}},
                    kStored},
        PositionRow{"plain_name_if_size_name_missing", {{"NormPos", "10,20,810,620"}}, kStored},
        PositionRow{"plain_name_if_size_name_empty",
                    {{"NormPos(1920x1080)", ""}, {"NormPos", "10,20,810,620"}},
                    kStored},
        PositionRow{"other_screen_size_uses_plain_name",
                    {{"NormPos(1024x768)", "1,2,300,400"}, {"NormPos", "10,20,810,620"}},
                    kStored},
        PositionRow{"only_other_screen_applies_nothing",
                    {{"NormPos(1024x768)", "1,2,300,400"}, {"MinMaxPos(1024x768)", "1,2,3,4"}},
                    std::nullopt},
        PositionRow{"both_names_empty_applies_nothing",
                    {{"NormPos(1920x1080)", ""}, {"NormPos", ""}},
                    std::nullopt},
        PositionRow{"blanks_separate_too", {{"NormPos", "10 20  810\t620"}}, kStored},
        PositionRow{"commas_and_blanks_mixed", {{"NormPos", " 10, 20 ,810,, 620 "}}, kStored},
        PositionRow{"missing_numbers_keep_current",
                    {{"NormPos", "10,20"}},
                    PlacementRect{10, 20, 854, 650}},
        PositionRow{"unreadable_number_keeps_current",
                    {{"NormPos", "10,x,810,6.5"}},
                    PlacementRect{10, 50, 810, 650}},
        PositionRow{"too_large_number_keeps_current",
                    {{"NormPos", "10,20,99999999999,620"}},
                    PlacementRect{10, 20, 854, 620}},
        PositionRow{"garbled_text_keeps_current_rectangle",
                    {{"NormPos", "garbage"}},
                    PlacementRect{100, 50, 854, 650}},
        PositionRow{
            "signs_read", {{"NormPos", "-10,+20,810,620"}}, PlacementRect{-10, 20, 810, 620}},
        PositionRow{
            "right_not_past_left_applies_nothing", {{"NormPos", "500,20,500,620"}}, std::nullopt},
        PositionRow{"min_max_positions_read",
                    {{"MinMaxPos", "-32000,-32000,-8,-8"}, {"NormPos", "10,20,810,620"}},
                    kStored,
                    QPoint(-32000, -32000),
                    QPoint(-8, -8)},
        PositionRow{"min_max_alone_keeps_current_rectangle",
                    {{"MinMaxPos(1920x1080)", "5"}},
                    PlacementRect{100, 50, 854, 650},
                    QPoint(5, -1),
                    QPoint(-1, -1)},
        PositionRow{"flags_read",
                    {{"Flags", "2"}, {"NormPos", "10,20,810,620"}},
                    kStored,
                    QPoint(-1, -1),
                    QPoint(-1, -1),
                    2},
        PositionRow{"same_pixels_per_inch",
                    {{"PixelsPerInch", "96"}, {"NormPos", "10,20,810,620"}},
                    kStored},
        PositionRow{"other_pixels_per_inch_applies_nothing",
                    {{"PixelsPerInch", "120"}, {"NormPos", "10,20,810,620"}},
                    std::nullopt},
        PositionRow{
            "no_pixels_per_inch_counts_as_current", {{"NormPos", "10,20,810,620"}}, kStored},
        PositionRow{"bad_pixels_per_inch_counts_as_current",
                    {{"PixelsPerInch", "lots"}, {"NormPos", "10,20,810,620"}},
                    kStored}),
    RowName());

TEST(FormStorageTest, OtherPixelsPerInchStillRestoresStateAndOptions) {
    Fixture f;
    // 144 against the window's 96 rules out the stored rectangle, as its pixels were measured at
    // another scale; the show command and the options don't depend on that.
    f.store.values = {{"PixelsPerInch", "144"},
                      {"NormPos", "10,20,810,620"},
                      {"ShowCmd", "3"},
                      {"Kartenlangsamwiederumdrehen1_Checked", "True"}};
    f.storage.formShowing();
    EXPECT_FALSE(f.window.applied);
    EXPECT_TRUE(f.window.centred);
    EXPECT_EQ(f.window.shownWith, kShowMaximized);
    EXPECT_TRUE(f.options.slow);
}

struct OptionRow {
    const char* name;
    friend void PrintTo(const OptionRow& row, std::ostream* os) { *os << row.name; }
    std::optional<std::string> text;
    bool before;
    bool after;
};

class OptionTest : public testing::TestWithParam<OptionRow> {};

TEST_P(OptionTest, OnlyTrueOrFalseChangeTheCheckMark) {
    const OptionRow& row = GetParam();
    // Each row runs once for either option, so that a mix-up of the two names or setters can't go
    // unnoticed.
    for (const bool first : {true, false}) {
        Fixture f;
        const std::string name =
            first ? "Kartenlangsamwiederumdrehen1_Checked" : "BenutzevollenBildschirm1_Checked";
        // References into the fixture: the restore changes the flags through the accessors, and
        // the checks below see it here.
        bool& option = first ? f.options.slow : f.options.full;
        bool& other = first ? f.options.full : f.options.slow;
        option = row.before;
        // The other option starts as the opposite of the expected result, so a value that landed
        // on the wrong option would flip it and fail the last check.
        other = !row.after;
        if (row.text) {
            f.store.values[name] = *row.text;
        }
        f.storage.formShowing();
        EXPECT_EQ(option, row.after) << name;
        EXPECT_EQ(other, !row.after) << "the other option changed";
    }
}

// Blanks and tabs around the word and its case don't matter, but the whole word must match:
// "Truely" changes nothing. Nor do 1, 0 and yes, which leave the check mark as it was before.
INSTANTIATE_TEST_SUITE_P(Rows, OptionTest,
                         testing::Values(OptionRow{"True", "True", false, true},
                                         OptionRow{"False", "False", true, false},
                                         OptionRow{"mixed_case_with_blanks", " tRuE ", false, true},
                                         OptionRow{"lower_false", "false", true, false},
                                         OptionRow{"upper_false_tab", "\tFALSE", true, false},
                                         OptionRow{"one", "1", false, false},
                                         OptionRow{"zero", "0", true, true},
                                         OptionRow{"yes", "yes", false, false},
                                         OptionRow{"longer_word", "Truely", false, false},
                                         OptionRow{"empty", "", true, true},
                                         OptionRow{"missing", std::nullopt, true, true}),
                         RowName());

struct VersionRow {
    const char* name;
    friend void PrintTo(const VersionRow& row, std::ostream* os) { *os << row.name; }
    std::optional<std::string> text;
    bool applies;
};

class VersionTest : public testing::TestWithParam<VersionRow> {};

TEST_P(VersionTest, AVersionBelowZeroAppliesNothing) {
    const VersionRow& row = GetParam();
    Fixture f;
    // Something to restore for the position, the state and an option, so that a refused version
    // shows in all three.
    f.store.values = {{"NormPos", "10,20,810,620"},
                      {"ShowCmd", "1"},
                      {"Kartenlangsamwiederumdrehen1_Checked", "True"}};
    if (row.text) {
        f.store.values["FormVersion"] = *row.text;
    }
    f.storage.formShowing();
    EXPECT_EQ(f.window.applied.has_value(), row.applies);
    EXPECT_EQ(f.window.shownWith.has_value(), row.applies);
    EXPECT_EQ(f.options.slow, row.applies);
    // A refused version skips even the last step of a restore, so the maximised position keeps its
    // starting -1,-1.
    EXPECT_EQ(f.window.current.maxPosition, row.applies ? QPoint(-4, -4) : QPoint(-1, -1));
    // Either way it was a restore: the close saves, with the current version.
    f.storage.formClosed();
    ASSERT_EQ(f.store.saves.size(), 1u);
    EXPECT_EQ(f.store.values["FormVersion"], "0");
}

// Only a number that reads as below zero refuses the restore, blanks around it allowed. A newer
// version, an unreadable text and a missing value all let it go ahead.
INSTANTIATE_TEST_SUITE_P(Rows, VersionTest,
                         testing::Values(VersionRow{"zero", "0", true},
                                         VersionRow{"minus_one", "-1", false},
                                         VersionRow{"far_below", " -7 ", false},
                                         VersionRow{"newer", "3", true},
                                         VersionRow{"unreadable", "old", true},
                                         VersionRow{"missing", std::nullopt, true}),
                         RowName());

TEST(FormStorageTest, SaveWritesEveryValueInOrderAsText) {
    Fixture f;
    // Needed first: without a restore before it, the close would save nothing.
    f.storage.formShowing();
    // The changes come after the show, so the save has to read the window and the options as they
    // are at the close and not as they were restored.
    f.window.current.flags = 2;
    f.window.current.showCmd = 3;
    f.window.current.minPosition = QPoint(-32000, -32000);
    f.window.current.normal = {-7, 0, 1200, 900};
    f.window.ppi = 120;
    f.window.screen = QSize(2560, 1440);
    f.options.slow = true;  // toggled during the run
    f.storage.formClosed();
    // The -4,-4 was set by formShowing, not by this test. Positions are written twice, under the
    // current screen size and under the plain name that serves as fallback on other screens.
    // Visible is 0 because the window is closed by then, and the options follow in the order of
    // props().
    const Save expected{{"FormVersion", "0"},
                        {"Flags", "2"},
                        {"ShowCmd", "3"},
                        {"PixelsPerInch", "120"},
                        {"MinMaxPos(2560x1440)", "-32000,-32000,-4,-4"},
                        {"MinMaxPos", "-32000,-32000,-4,-4"},
                        {"NormPos(2560x1440)", "-7,0,1200,900"},
                        {"NormPos", "-7,0,1200,900"},
                        {"Visible", "0"},
                        {"Kartenlangsamwiederumdrehen1_Checked", "True"},
                        {"BenutzevollenBildschirm1_Checked", "False"}};
    ASSERT_EQ(f.store.saves.size(), 1u);
    EXPECT_EQ(f.store.saves[0], expected);
}

TEST(FormStorageTest, WhatASaveWritesTheNextRunRestores) {
    // Shared by both runs and declared outside the block, as the first storage still uses it while
    // being destroyed.
    FakeStore store;
    {
        FakeWindow window;
        Options options;
        TFormStorage storage(store, window, options.props());
        storage.formShowing();
        window.current.normal = {-5, 30, 700, 520};
        window.current.minPosition = QPoint(3, 4);
        window.current.showCmd = kShowMaximized;
        options.full = true;
        storage.formClosed();
    }
    // A fresh window and fresh options stand for the next start, so whatever differs from their
    // defaults below came out of the store.
    FakeWindow window;
    Options options;
    TFormStorage storage(store, window, options.props());
    storage.formShowing();
    ASSERT_TRUE(window.applied);
    EXPECT_EQ(window.applied->normal, (PlacementRect{-5, 30, 700, 520}));
    EXPECT_EQ(window.applied->minPosition, QPoint(3, 4));
    // The first run's formShowing set this and its close saved it as text; applied shows it as
    // read back, before the storage sets the position again.
    EXPECT_EQ(window.applied->maxPosition, QPoint(-4, -4));
    EXPECT_EQ(window.shownWith, kShowMaximized);
    EXPECT_FALSE(options.slow);
    EXPECT_TRUE(options.full);
}

struct LifecycleRow {
    const char* name;
    friend void PrintTo(const LifecycleRow& row, std::ostream* os) { *os << row.name; }
    // Understood are "show", "close" and "destroy"; any other word is passed over in silence, so a
    // typing error would drop the step.
    std::vector<std::string> steps;
    // "Visible" of each save, in order.
    std::vector<std::string> visible;
};

class LifecycleTest : public testing::TestWithParam<LifecycleRow> {};

TEST_P(LifecycleTest, SavesAtTheRightMoments) {
    const LifecycleRow& row = GetParam();
    FakeStore store;
    FakeWindow window;
    Options options;
    int restores = 0;
    {
        TFormStorage storage(store, window, options.props());
        for (const std::string& step : row.steps) {
            if (step == "show") {
                const bool before = storage.restored();
                storage.formShowing();
                // Adds one when this show turned restored() from false to true.
                restores += storage.restored() && !before;
                // A second show must not restore again over what the user did meanwhile.
                window.applied.reset();
            } else if (step == "close") {
                storage.formClosed();
            } else if (step == "destroy") {
                storage.formDestroying();
            }
        }
        // Going out of scope is the form's destruction.
    }
    // Read after the block has ended, so a save made by the storage's destructor is included.
    std::vector<std::string> visible;
    for (const Save& save : store.saves) {
        for (const auto& [name, value] : save) {
            // A save of the placement holds one Visible, so the length of this list also counts
            // those saves.
            if (name == "Visible") {
                visible.push_back(value);
            }
        }
    }
    EXPECT_EQ(visible, row.visible);
    // At most one and not exactly one, because the row without a show restores nothing.
    EXPECT_LE(restores, 1);
}

// A close writes 0 each time it follows a show. Destruction writes 1, but only if no close has
// saved before it, and an explicit destroy followed by the destructor still makes a single save.
// Without a show there is nothing to save.
INSTANTIATE_TEST_SUITE_P(
    Rows, LifecycleTest,
    testing::Values(
        LifecycleRow{"close_saves_invisible", {"show", "close"}, {"0"}},
        LifecycleRow{"destruction_saves_visible", {"show"}, {"1"}},
        LifecycleRow{"explicit_destroy_saves_once", {"show", "destroy"}, {"1"}},
        LifecycleRow{"no_write_on_destroy_after_close", {"show", "close", "destroy"}, {"0"}},
        LifecycleRow{"no_restore_no_save", {"close", "destroy"}, {}},
        LifecycleRow{
            "each_close_going_ahead_saves", {"show", "close", "show", "close"}, {"0", "0"}},
        LifecycleRow{"second_show_restores_nothing", {"show", "show"}, {"1"}}),
    RowName());

TEST(FormStorageTest, ASecondShowDoesNotRestoreAgain) {
    Fixture f;
    f.store.values = {{"Kartenlangsamwiederumdrehen1_Checked", "True"}, {"ShowCmd", "3"}};
    f.storage.formShowing();
    // Moved away from what the store holds, here and in the next line, so a second restore would
    // show up as the option set again or a show command given.
    f.options.slow = false;
    f.window.shownWith.reset();
    f.storage.formShowing();
    EXPECT_FALSE(f.options.slow);
    EXPECT_FALSE(f.window.shownWith);
}

// A setting changed during the run is written at once, alone and in one save, so that a session
// lost before the close keeps it; the placement waits for the save of the close or, without
// one, of the destruction, which the setting's save does not stand in for. Before a restore
// nothing is written, as nothing is saved then.
TEST(FormStorageTest, AChangedSettingIsWrittenAtOnceWithoutThePlacement) {
    for (const bool closed : {true, false}) {
        Fixture f;
        f.storage.storeSettings();
        EXPECT_TRUE(f.store.saves.empty()) << "written before the restore";
        f.storage.formShowing();
        f.options.full = true;
        f.storage.storeSettings();
        ASSERT_EQ(f.store.saves.size(), 1U);
        // Both options are written, the unchanged one too, and nothing of the placement or the
        // version.
        EXPECT_EQ(f.store.saves[0], (Save{{"Kartenlangsamwiederumdrehen1_Checked", "False"},
                                          {"BenutzevollenBildschirm1_Checked", "True"}}));
        if (closed) {
            f.storage.formClosed();
        }
        f.storage.formDestroying();
        // Two in either case: with a close, the close makes the second save and the destruction
        // adds none; without one, the destruction makes it.
        ASSERT_EQ(f.store.saves.size(), 2U) << "closed " << closed;
        EXPECT_EQ(f.store.values["NormPos"], "100,50,854,650");
        EXPECT_EQ(f.store.values["Visible"], closed ? "0" : "1");
    }
}

TEST(FormStorageTest, ValueNames) {
    // The dot between component and property becomes an underscore; the stored values in the tests
    // above use this form.
    EXPECT_EQ(TFormStorage::valueName("BenutzevollenBildschirm1.Checked"),
              "BenutzevollenBildschirm1_Checked");
    EXPECT_EQ(TFormStorage::screenName("NormPos", QSize(1920, 1080)), "NormPos(1920x1080)");
}

}  // namespace
