// SPDX-License-Identifier: GPL-3.0-or-later
// What the opponent remembers: noting cards, reusing spent entries, forgetting the oldest place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/memory_game.h"
#include "support/recording_host.h"

namespace {

using game::TKenne;

// An 8 x 8 board with pairs in vertical neighbours; card "A" is cell (0,0), "B" (1,0), ... so
// that every letter names a card of a different pair.
struct Memory : testsupport::RecordedGame {
    Memory() {
        testsupport::arrangeColumnPairs(game, 8);
        game.setStrength(5);
    }
    static std::pair<int, int> cell(char card) {
        const int i = card - 'A';
        return {i % 8, (i / 8) * 2};
    }
    void note(char card) {
        const auto [x, y] = cell(card);
        game.merke(x, y);
    }
    void fill(const std::string& cards) {
        for (char c : cards) {
            note(c);
        }
    }
    void take(char card) {
        const auto [x, y] = cell(card);
        arrange([x, y](game::GameState& s) {
            s.level[x][y] = 0;
            s.level[x][y + 1] = 0;
        });
    }
    // The active entries as letters; "." for a cleared one.
    std::string active() const {
        std::string out;
        for (int k = 0; k < state().anzkenne; ++k) {
            const TKenne& e = state().kene[k];
            out += e.bild == 0 ? '.' : static_cast<char>('A' + e.x + (e.y / 2) * 8);
        }
        return out;
    }
};

struct NotingCase {
    const char* name;
    int strength;
    std::string before;  // noted first, in order
    std::string taken;   // pairs then taken off the board
    std::string noted;   // noted afterwards
    std::string after;   // the active entries at the end
};

class Noting : public ::testing::TestWithParam<NotingCase> {};

TEST_P(Noting, LeavesTheActiveEntries) {
    const NotingCase& c = GetParam();
    Memory m;
    m.game.setStrength(c.strength);
    m.fill(c.before);
    for (char t : c.taken) {
        m.take(t);
    }
    m.fill(c.noted);
    EXPECT_EQ(m.active(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Merke, Noting,
    ::testing::Values(
        NotingCase{"FillsFreeEntriesInOrder", 5, "", "", "AB", "AB..."},
        NotingCase{"FullMemoryForgetsTheFrontAndShifts", 5, "ABCDE", "", "FG", "CDEFG"},
        NotingCase{"SpentEntryIsReusedInPlace", 5, "ABCDE", "C", "F", "ABFDE"},
        NotingCase{"KnownCardChangesNothing", 5, "ABCDE", "", "C", "ABCDE"},
        NotingCase{"KnownCardIsShiftedOutAndNotedAnew", 5, "KBCDE", "", "FK", "CDEFK"},
        NotingCase{"StrengthOneKeepsTheLastCard", 1, "A", "", "FG", "G"},
        NotingCase{"StrengthOneOverwritesALiveEntry", 1, "", "", "B", "B"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Merke, NeverTouchesEntriesBeyondTheStrength) {
    Memory m;
    m.game.setStrength(15);
    m.fill("ABCDEFGHIJKLMNO");
    const auto before = m.state().kene;
    m.game.setStrength(3);
    m.fill("PQRS");
    for (int k = 3; k < game::kMemorySize; ++k) {
        EXPECT_EQ(m.state().kene[k], before[k]) << "entry " << k + 1;
    }
    EXPECT_EQ(m.active(), "QRS");
}

TEST(Merke, LoweringAndRaisingTheStrengthBringsEntriesBackSpentOnesFree) {
    Memory m;
    m.game.setStrength(15);
    m.fill("ABCDEFGHIJKLMNO");
    m.game.setStrength(1);
    m.note('P');  // overwrites entry 1 only
    m.take('C');  // entry 3 is spent from now on
    m.game.setStrength(15);
    EXPECT_EQ(m.active(), "PBCDEFGHIJKLMNO");
    m.note('Q');
    EXPECT_EQ(m.active(), "PBQDEFGHIJKLMNO") << "the spent entry is reused in place";
}

TEST(Merke, AKnownCellCountsWhateverItsPictureWas) {
    Memory m;
    m.note('A');
    m.arrange([](game::GameState& s) {
        s.kene[0].bild = 31;  // the entry's picture is not compared, only its cell
    });
    m.note('A');
    EXPECT_EQ(m.state().kene[0].bild, 31);
    EXPECT_EQ(m.state().kene[1].bild, 0);
}

}  // namespace
