// SPDX-License-Identifier: GPL-3.0-or-later
// The message that reports a finished game: who won, a draw, the computer, a solo game.
#include <gtest/gtest.h>

#include "app/game_result_text.h"
#include "support/qt_printers.h"

namespace {

// Checks the German text for a finished game: each table row pairs a result with its exact
// message, and one parameterised test compares them. A result lists the player's pairs, the
// computer's pairs, the player's attempts and whether the opponent is on, so {20, 12, 41, true}
// reads as 20 to 12 in 41 moves. The caption has its own test, as it takes no result.
struct ResultCase {
    const char* name;
    game::GameResult result;
    const char* message;
};

class ResultMessage : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultMessage, ReadsWell) {
    // The literals hold umlauts as UTF-8 bytes, so they are decoded before the comparison.
    EXPECT_EQ(app::resultMessage(GetParam().result), QString::fromUtf8(GetParam().message));
}

// The solo wording needs both the flag off and no pair for the computer, as in {8, 0, 14, false}.
INSTANTIATE_TEST_SUITE_P(
    Results, ResultMessage,
    ::testing::Values(
        ResultCase{
            "PlayerWins",
            {20, 12, 41, true},
            "Sie haben gewonnen!\n\nAufgedeckte Paare: Sie 20, Computer 12.\nIhre Züge: 41."},
        ResultCase{"Draw",
                   {9, 9, 30, true},
                   "Unentschieden!\n\nAufgedeckte Paare: Sie 9, Computer 9.\nIhre Züge: 30."},
        ResultCase{
            "ComputerWins",
            {3, 5, 12, true},
            "Der Computer hat gewonnen.\n\nAufgedeckte Paare: Sie 3, Computer 5.\nIhre Züge: 12."},
        ResultCase{"Solo",
                   {8, 0, 14, false},
                   "Alle Paare gefunden!\n\nSie haben 8 Paare in 14 Zügen aufgedeckt."},
        ResultCase{"SoloSingularAttempt",
                   {1, 0, 1, false},
                   "Alle Paare gefunden!\n\nSie haben 1 Paar in 1 Zug aufgedeckt."},
        // Switched off late in a game the computer had scored in: still a match.
        ResultCase{"OpponentOffAfterItScored",
                   {6, 2, 15, false},
                   "Sie haben gewonnen!\n\nAufgedeckte Paare: Sie 6, Computer 2.\nIhre Züge: 15."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ResultCaption, IsTheSameForEveryGame) {
    EXPECT_EQ(app::resultCaption(), "Spiel beendet");
}

}  // namespace
