// SPDX-License-Identifier: GPL-3.0-or-later
// Where the arrow keys, Home and End take the keyboard focus over the cards left on the board.
#include "view/keyboard_focus.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace view {
namespace {

// A board drawn as rows of text: '#' holds a card, '.' is empty.
game::Board boardOf(const std::vector<std::string>& rows) {
    // Value-initialised, so cells the text doesn't cover stay empty. The loops go by the text
    // alone, so the rows and their lengths must fit within Board.
    game::Board level{};
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            // The board is indexed column first, the text row first, hence the swapped indices:
            // the '#' in row 1 of {"....", "...#"} lands in level[3][1].
            level[x][y] = rows[y][x] == '#' ? 1 : 0;
        }
    }
    return level;
}

// One row of the table: a focus move from one cell and where it must end. Where `to` equals
// `from`, the focus is expected to stay put.
struct MoveCase {
    const char* name;
    std::vector<std::string> board;
    Cell from;
    FocusMove move;
    Cell to;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase; failures then show the case's name.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class FocusMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FocusMoves, GoToTheExpectedCard) {
    const MoveCase& c = GetParam();
    // The row count serves as the size for both directions, so the text of each case has to be
    // square.
    const auto n = static_cast<std::int32_t>(c.board.size());
    const Cell to = moveFocus(boardOf(c.board), n, c.from, c.move);
    EXPECT_EQ(to, c.to) << "got " << to.x << "," << to.y;
}

const std::vector<std::string> kFull = {"####", "####", "####", "####"};

// Cells are {x, y} with y growing downwards. In UpGoesToTheNearestRowHoldingACard, column 1 is
// empty in rows 2 and 1; row 2 still wins over the card straight above in row 0, and of its cards
// at x 0 and x 2, equally near, the left one is expected. The lambda at the end turns names into
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FocusMoves,
    ::testing::Values(
        MoveCase{"RightToTheNeighbour", kFull, {0, 0}, FocusMove::Right, {1, 0}},
        MoveCase{"DownToTheNeighbour", kFull, {2, 1}, FocusMove::Down, {2, 2}},
        MoveCase{"LeftStaysAtTheLeftEdge", kFull, {0, 2}, FocusMove::Left, {0, 2}},
        MoveCase{"UpStaysAtTheTopEdge", kFull, {3, 0}, FocusMove::Up, {3, 0}},
        MoveCase{"RightStaysAtTheRightEdge", kFull, {3, 3}, FocusMove::Right, {3, 3}},
        MoveCase{"DownStaysAtTheBottomEdge", kFull, {1, 3}, FocusMove::Down, {1, 3}},
        MoveCase{"RightSkipsEmptyCells",
                 {"#..#", "####", "####", "####"},
                 {0, 0},
                 FocusMove::Right,
                 {3, 0}},
        MoveCase{
            "UpSkipsEmptyRows", {"####", "....", "....", "####"}, {1, 3}, FocusMove::Up, {1, 0}},
        MoveCase{"UpGoesToTheNearestRowHoldingACard",
                 {"####", "#.##", "#.##", "####"},
                 {1, 3},
                 FocusMove::Up,
                 {0, 2}},
        MoveCase{"RightWithNoCardGoesToTheNearestRow",
                 {"#...", "....", "..#.", "...#"},
                 {0, 0},
                 FocusMove::Right,
                 {2, 2}},
        MoveCase{"DownGoesToTheNearestCardOfTheNextRow",
                 {"#...", "...#", "....", "#..."},
                 {0, 0},
                 FocusMove::Down,
                 {3, 1}},
        MoveCase{"ALoneCardInRowAndColumnIsReached",
                 {"#.#.", ".#..", "#.#.", "...."},
                 {0, 0},
                 FocusMove::Down,
                 {1, 1}},
        MoveCase{"NoCardThatWayStays",
                 {"....", ".#..", "....", "...."},
                 {1, 1},
                 FocusMove::Right,
                 {1, 1}},
        MoveCase{"FromAnEmptyCellToTheNextCard",
                 {"#...", "....", "....", "...#"},
                 {0, 0},
                 FocusMove::Down,
                 {3, 3}},
        MoveCase{"HomeGoesToTheFirstCardInReadingOrder",
                 {"..#.", "#...", "....", "...."},
                 {0, 1},
                 FocusMove::First,
                 {2, 0}},
        MoveCase{"EndGoesToTheLastCardInReadingOrder",
                 {"....", "...#", "#...", "...."},
                 {3, 1},
                 FocusMove::Last,
                 {0, 2}},
        MoveCase{"HomeOnABoardWithoutCardsStays",
                 {"....", "....", "....", "...."},
                 {2, 2},
                 FocusMove::First,
                 {2, 2}},
        MoveCase{
            "CellsBeyondTheBoardSizeDoNotCount", {"#.", ".."}, {0, 0}, FocusMove::Last, {0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

// Every card can be reached from every other one with the arrow keys.
std::string unreachable(const game::Board& level, std::int32_t n) {
    std::vector<Cell> cards;
    for (std::int32_t x = 0; x < n; ++x) {
        for (std::int32_t y = 0; y < n; ++y) {
            if (level[x][y] != 0) {
                cards.push_back({x, y});
            }
        }
    }
    // Each card gets its own search, because a move from one card to another doesn't promise a way
    // back.
    for (const Cell start : cards) {
        std::set<std::pair<int, int>> seen{{start.x, start.y}};
        std::vector<Cell> open{start};
        while (!open.empty()) {
            const Cell at = open.back();
            open.pop_back();
            for (const FocusMove m :
                 {FocusMove::Left, FocusMove::Right, FocusMove::Up, FocusMove::Down}) {
                const Cell to = moveFocus(level, n, at, m);
                // Only a cell seen for the first time is queued, so a move that stays put or goes
                // round in a circle adds nothing and the search ends.
                if (seen.insert({to.x, to.y}).second) {
                    open.push_back(to);
                }
            }
        }
        // Comparing counts is enough as long as moveFocus lands only on cards; a lone card passes
        // with 1 against 1.
        if (seen.size() != cards.size()) {
            return "from " + std::to_string(start.x) + "," + std::to_string(start.y);
        }
    }
    return "";
}

TEST(FocusReach, EveryCardOfEveryFourByFourBoardCanBeReachedFromEveryOther) {
    // Starts at 1 to leave out the empty board; the other 65535 are all tried.
    for (unsigned mask = 1; mask < (1u << 16); ++mask) {
        game::Board level{};
        for (unsigned i = 0; i < 16; ++i) {
            // Bit i is the cell in reading order: bit 6 is x 2, y 1.
            level[i % 4][i / 4] = (mask >> i) & 1u ? 1 : 0;
        }
        const std::string failure = unreachable(level, 4);
        ASSERT_EQ(failure, "") << "cards 0x" << std::hex << mask;
    }
}

TEST(FocusReach, EveryCardOfSparseEightByEightBoardsCanBeReached) {
    // A fixed seed gives the same boards on each run, so a reported board number can be found
    // again by replaying the draws before it.
    std::mt19937 random(2024);
    for (int board = 0; board < 2000; ++board) {
        game::Board level{};
        // Runs from 5 to 64 percent and starts over every 60 boards: board 59 gets 64, board 60
        // gets 5.
        const int percent = 5 + board % 60;
        for (auto& column : level) {
            for (auto& cell : column) {
                cell = static_cast<int>(random() % 100) < percent ? 1 : 0;
            }
        }
        ASSERT_EQ(unreachable(level, 8), "") << "board " << board;
    }
}

}  // namespace
}  // namespace view
