// SPDX-License-Identifier: GPL-3.0-or-later
// The people at the table as the settings keep them, and how a finished game at a table of
// several is reported.
#include <gtest/gtest.h>

#include <string>

#include "app/game_result_text.h"
#include "app/players.h"
#include "support/qt_printers.h"
#include "toolkit/settings/ini_store.h"

namespace {

// The ini text is the whole content of the store. firstName is UTF-8, and it is empty both when no
// name is stored and when the section falls back to its defaults.
struct StoredPlayersCase {
    const char* name;
    const char* ini;
    std::int32_t count;
    const char* firstName;
};
void PrintTo(const StoredPlayersCase& row, std::ostream* os) {
    *os << row.name;
}

class StoredPlayers : public testing::TestWithParam<StoredPlayersCase> {};

TEST_P(StoredPlayers, AreReadOrFallBackToOne) {
    toolkit::IniStringStore store(GetParam().ini, "Spieler");
    const app::Players players = app::readPlayers(store);
    EXPECT_EQ(players.count, GetParam().count);
    EXPECT_EQ(players.names[0], QString::fromUtf8(GetParam().firstName));
}

// Four people are accepted, but 5, 0 and a word each give one person; a count that is too large is
// not reduced to 4. Blanks around the number do no harm. A name keeps its first 20 characters, so
// the alphabet ends at t, and control characters are dropped, including the tab and 0x7F. The
// literal is split after \x01 because the B of Bo is a hex digit and would otherwise join the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Sections, StoredPlayers,
    testing::Values(
        StoredPlayersCase{"NothingStored", "", 1, ""},
        StoredPlayersCase{"FourNamed", "[Spieler]\nAnzahl=4\nName1=Anna\n", 4, "Anna"},
        StoredPlayersCase{"OtherSectionsAreNotRead", "[TMainForm]\nAnzahl=3\nName1=X\n", 1, ""},
        StoredPlayersCase{"CountTooLarge", "[Spieler]\nAnzahl=5\n", 1, ""},
        StoredPlayersCase{"CountZero", "[Spieler]\nAnzahl=0\n", 1, ""},
        StoredPlayersCase{"CountNotANumber", "[Spieler]\nAnzahl=zwei\n", 1, ""},
        StoredPlayersCase{"CountWithBlanks", "[Spieler]\nAnzahl= 2 \n", 2, ""},
        StoredPlayersCase{"NameTooLongIsCut",
                          "[Spieler]\nAnzahl=2\nName1=Abcdefghijklmnopqrstuvwxyz\n", 2,
                          "Abcdefghijklmnopqrst"},
        StoredPlayersCase{"NameWithControlCharacters",
                          "[Spieler]\nAnzahl=2\nName1=\x01"
                          "Bo\x7f\tb\n",
                          2, "Bob"},
        StoredPlayersCase{"UmlautsKept", "[Spieler]\nAnzahl=2\nName1=Jürgen\n", 2, "Jürgen"}),
    [](const auto& row) { return std::string(row.param.name); });

// Writes into a store that already holds another section, then reads back from the same store.
TEST(StoredPlayers, AreWrittenInOneSaveAndReadBackBesideTheWindowsSection) {
    toolkit::IniStringStore store("[TMainForm]\nFormVersion=0\n", "Spieler");
    app::Players players;
    // Fewer people than names: the fourth name must survive the round trip although only three
    // play.
    players.count = 3;
    players.names = {QStringLiteral("Anna"), QStringLiteral(" Bert "), QString(),
                     QStringLiteral("Dora")};
    ASSERT_TRUE(app::writePlayers(store, players));
    // The foreign section has to remain byte for byte, not merely with the same values.
    EXPECT_NE(store.bytes().find("[TMainForm]\nFormVersion=0\n"), std::string::npos)
        << store.bytes();
    const app::Players read = app::readPlayers(store);
    EXPECT_EQ(read.count, 3);
    // The blanks around the name are gone after the round trip.
    EXPECT_EQ(read.names[1], QStringLiteral("Bert"));
    // An unnamed player stays unnamed in the settings; a substitute such as "Spieler 2" appears
    // only in the result message.
    EXPECT_EQ(read.names[2], QString());
    EXPECT_EQ(read.names[3], QStringLiteral("Dora"));
}

struct TableResultCase {
    const char* name;
    game::GameResult result;
    const char* message;
};
void PrintTo(const TableResultCase& row, std::ostream* os) {
    *os << row.name;
}

// Builds a result in which only people, pairs and the computer's part vary; attempts and times are
// fixed, so the expected texts can be worked out by hand.
game::GameResult tableOf(std::int32_t people, std::array<std::int32_t, 4> pairs,
                         std::int32_t computer, bool opponentOn) {
    game::GameResult r;
    r.people = people;
    r.pairsOf = pairs;
    r.attemptsOf = {10, 11, 12, 13};
    // Milliseconds for the four people, then for the computer in the fifth place. They are shown
    // as 1:05, 0:05, 10:00 and, for the computer, 0:42; 5999 shows that part seconds are cut off,
    // not rounded.
    r.tableMs = {65000, 5999, 600000, 0, 42000};
    r.computerPairs = computer;
    r.opponentOn = opponentOn;
    return r;
}

class TableResult : public testing::TestWithParam<TableResultCase> {};

// The same three names serve every row. The empty second one is shown as "Spieler 2", and Carl is
// left out at a table of two.
TEST_P(TableResult, NamesTheWinnerAndEveryPlayersCounts) {
    EXPECT_EQ(app::resultMessage(GetParam().result, {"Anna", "", "Carl"}),
              QString::fromUtf8(GetParam().message));
}

// The highest number of pairs wins, and the computer competes like a person: in the tie it shares
// 2 pairs with all three people. Its line appears only in the rows with opponentOn set and gives
// no number of moves. One pair takes the singular "Paar".
INSTANTIATE_TEST_SUITE_P(
    Tables, TableResult,
    testing::Values(
        TableResultCase{"APersonWins", tableOf(2, {5, 3}, 0, false),
                        "Anna hat gewonnen!\n\nAnna: 5 Paare, 10 Züge, 1:05 am Tisch\n"
                        "Spieler 2: 3 Paare, 11 Züge, 0:05 am Tisch"},
        TableResultCase{"TheComputerWins", tableOf(2, {1, 2}, 5, true),
                        "Der Computer hat gewonnen.\n\nAnna: 1 Paar, 10 Züge, 1:05 am Tisch\n"
                        "Spieler 2: 2 Paare, 11 Züge, 0:05 am Tisch\n"
                        "Computer: 5 Paare, 0:42 am Tisch"},
        TableResultCase{"ATieOfThree", tableOf(3, {2, 2, 2}, 2, true),
                        "Unentschieden zwischen Anna, Spieler 2, Carl und der Computer!\n\n"
                        "Anna: 2 Paare, 10 Züge, 1:05 am Tisch\n"
                        "Spieler 2: 2 Paare, 11 Züge, 0:05 am Tisch\n"
                        "Carl: 2 Paare, 12 Züge, 10:00 am Tisch\n"
                        "Computer: 2 Paare, 0:42 am Tisch"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TableResult, TheDetailsNameTheDealAndForOnePersonTheirTime) {
    game::GameResult alone{8, 0, 14, false};
    // 125000 ms are 125 seconds, shown as 2:05.
    alone.tableMs[0] = 125000;
    alone.dealNumber = 482913377;
    EXPECT_EQ(app::resultDetails(alone), "Spiel Nr. 482913377\nIhre Zeit am Tisch: 2:05");
    // With several people the details hold only the deal number, since the result message already
    // gives each person's time.
    game::GameResult table = tableOf(2, {5, 3}, 0, false);
    table.dealNumber = 7;
    EXPECT_EQ(app::resultDetails(table), "Spiel Nr. 7");
    // A default result gives an empty text, with neither a deal line nor a time line.
    EXPECT_EQ(app::resultDetails(game::GameResult{}), "") << "a deal without a number";
}

}  // namespace
