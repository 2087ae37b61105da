// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says when the board on the screen changes.
#include "view/board_announcement.h"

#include <algorithm>
#include <array>
#include <vector>

#include "view/board_description.h"

namespace view {

namespace {

// Compares two boards as shown on the screen and puts the difference into German sentences. The
// cases that replace all other news come first: no board, a new deal, all cards shown or hidden.
// Otherwise cards turned back, a card turned up, a miss, a pair taken, the score and the end of
// the game are added in that order. Nothing is kept between calls, so the caller supplies both
// boards.
struct Score {
    std::array<std::int32_t, game::kMaxPeople> people{};
    std::int32_t computer = 0;
    friend bool operator==(const Score&, const Score&) = default;
};

bool computerMoving(const ShownBoard& board) {
    return game::computerAtTurn(board.state, board.opponentOn);
}

QString spokenPersonName(const game::GameState& state, const PlayerNames& players, std::int32_t i) {
    return QString::fromStdString(view::personName(state, players, i));
}

// Whose turn it is, said the way the score column names them.
QString turnOf(const game::GameState& state, const PlayerNames& players, std::int32_t who) {
    if (who == game::kComputerTurn) {
        return QStringLiteral("Der Computer ist am Zug.");
    }
    if (state.people == 1) {
        return QStringLiteral("Sie sind am Zug.");
    }
    return QStringLiteral("%1 ist am Zug.").arg(spokenPersonName(state, players, who));
}

// Bounds the loops over the board arrays, also when levelsize lies outside 0 to kMaxBoard.
std::int32_t size(const game::GameState& state) {
    return std::clamp(state.levelsize, 0, game::kMaxBoard);
}

std::int32_t at(const game::Board& board, Cell cell) {
    return board[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)];
}

std::vector<Cell> cellsWhere(const game::GameState& state, auto&& wanted) {
    std::vector<Cell> found;
    for (std::int32_t y = 0; y < size(state); ++y) {
        for (std::int32_t x = 0; x < size(state); ++x) {
            if (wanted(Cell{x, y})) {
                found.push_back({x, y});
            }
        }
    }
    return found;
}

bool faceUp(const game::GameState& state, Cell cell) {
    return at(state.level, cell) != 0 && at(state.aufdeck, cell) != 0;
}

std::size_t cardsOnBoard(const game::GameState& state) {
    return cellsWhere(state, [&](Cell c) { return at(state.level, c) != 0; }).size();
}

// Another board than before: another size, or a card where there was another or none.
bool newDeal(const game::GameState& before, const game::GameState& now) {
    // With the sizes equal, the walk covers the same cells on both boards. A card that has merely
    // gone is no new deal, since taking a pair does that.
    return before.levelsize != now.levelsize ||
           !cellsWhere(now, [&](Cell c) {
                const std::int32_t card = at(now.level, c);
                return card != 0 && card != at(before.level, c);
            }).empty();
}

// The pairs each side has taken as the board shows them: a pair that has just left the board
// counts for whoever took it, also before the count beside the board has caught up.
Score scoreShown(const ShownBoard& board) {
    const game::GameState& s = board.state;
    Score score;
    for (std::int32_t i = 0; i < std::clamp(s.people, 1, game::kMaxPeople); ++i) {
        score.people[static_cast<std::size_t>(i)] = game::personPairs(s, i);
    }
    score.computer = s.anzaufgedecktcompi;
    // Compares the pairs gone from the board with those counted. If pairCount gives 8 and 10 cards
    // still lie, 3 are taken; with counts of 1 and 1, one is uncounted and goes to the side at
    // turn. A negative turn becomes index 0.
    const auto taken = game::pairCount(s) - static_cast<std::int32_t>(cardsOnBoard(s) / 2);
    const std::int32_t uncounted = taken - s.anzaufgedeckt - s.anzaufgedecktcompi;
    if (uncounted > 0) {
        (computerMoving(board) ? score.computer
                               : score.people[static_cast<std::size_t>(std::max(s.turn, 0))]) +=
            uncounted;
    }
    return score;
}

QString pairs(std::int32_t n) {
    return n == 1 ? QStringLiteral("1 Paar") : QStringLiteral("%1 Paare").arg(n);
}

QString scoreSentence(const game::GameState& state, const PlayerNames& players,
                      const Score& score) {
    if (state.people == 1) {
        return QStringLiteral("Stand: Sie %1, Computer %2.")
            .arg(pairs(score.people[0]), pairs(score.computer));
    }
    QStringList each;
    for (std::int32_t i = 0; i < state.people; ++i) {
        each << spokenPersonName(state, players, i) + ' ' +
                    pairs(score.people[static_cast<std::size_t>(i)]);
    }
    each << QStringLiteral("Computer ") + pairs(score.computer);
    return QStringLiteral("Stand: %1.").arg(each.join(QStringLiteral(", ")));
}

}  // namespace

QStringList announceChange(const ShownBoard& before, const ShownBoard& now,
                           const PictureNames& names, const PlayerNames& players) {
    const game::GameState& b = before.state;
    const game::GameState& n = now.state;
    if (size(n) == 0) {
        return {};
    }
    // Must come before the comparisons below: after a new deal a cell holds an unrelated card,
    // which could pass for one turned or taken.
    if (newDeal(b, n)) {
        return {QStringLiteral("Neues Spiel mit %1 x %1 Karten.").arg(n.levelsize),
                turnOf(n, players, std::max(n.turn, 0))};
    }
    QStringList said;
    const std::vector<Cell> turnedUp =
        cellsWhere(n, [&](Cell c) { return faceUp(n, c) && !faceUp(b, c); });
    // A taken pair was face up too, but its cells are now empty; the level test keeps it out.
    const std::vector<Cell> turnedBack =
        cellsWhere(n, [&](Cell c) { return faceUp(b, c) && at(n.level, c) != 0 && !faceUp(n, c); });
    const std::vector<Cell> upBefore = cellsWhere(b, [&](Cell c) { return faceUp(b, c); });
    const std::size_t onBoard = cardsOnBoard(n);

    // "Alles aufdecken": every card at once, and every card back again.
    if (turnedUp.size() > 1) {
        return {QStringLiteral("Alle Karten aufgedeckt.")};
    }
    // The last pair lying face up also meets the count, but it leaves the board instead of turning
    // back, so turnedBack is empty and the ordinary path runs.
    if (upBefore.size() > 1 && upBefore.size() == cardsOnBoard(b) && !turnedBack.empty()) {
        said << QStringLiteral("Alle Karten wieder verdeckt.");
        for (const Cell c : cellsWhere(n, [&](Cell c) { return faceUp(n, c); })) {
            said << QStringLiteral("Aufgedeckt bleibt %1.").arg(cardName(n, names, c));
        }
        return said;
    }

    if (!turnedBack.empty()) {
        said << QStringLiteral("Karten wieder verdeckt.");
        // The side that was moving is checked first, then the side moving now. When the same
        // person plays on, no branch speaks.
        if (computerMoving(before)) {
            said << turnOf(n, players, 0);  // the computer missed: the first person plays
        } else if (computerMoving(now)) {
            said << turnOf(n, players, game::kComputerTurn);
        } else if (n.turn != b.turn) {
            said << turnOf(n, players, n.turn);  // a person missed: the next one plays
        }
    }
    for (const Cell c : turnedUp) {
        const QString card = cardName(n, names, c);
        said << (computerMoving(now) ? QStringLiteral("Computer: %1.").arg(card) : card + '.');
    }
    const std::vector<Cell> up = cellsWhere(n, [&](Cell c) { return faceUp(n, c); });
    // Needs a card turned up in this very change, so a repaint with two unlike cards still showing
    // does not repeat the miss.
    if (!turnedUp.empty() && up.size() == 2 && at(n.level, up[0]) != at(n.level, up[1])) {
        said << QStringLiteral("Kein Paar.");
    }
    const std::vector<Cell> taken =
        cellsWhere(b, [&](Cell c) { return at(b.level, c) != 0 && at(n.level, c) == 0; });
    if (!taken.empty()) {
        // The two cards of a pair carry the same number, so the first cell names both. Who took
        // them is read from the turn in the new state.
        const QString face = spokenPictureName(names, at(b.level, taken.front()));
        said << (computerMoving(now)
                     ? QStringLiteral("Paar für den Computer: %1.").arg(face)
                     : QStringLiteral("Paar für %1: %2.")
                           .arg(spokenPersonName(n, players, std::max(n.turn, 0)), face));
    }
    // scoreShown credits a pair as soon as its cards leave, so the score is spoken then. When the
    // count catches up, from 2 counted and 1 uncounted to 3 counted, both scores are 3 and nothing
    // is repeated.
    if (const Score was = scoreShown(before), is = scoreShown(now); was != is) {
        said << scoreSentence(n, players, is);
    }
    // Tied to a pair leaving in this change, so repainting an empty board does not announce the
    // end again.
    if (onBoard == 0 && !taken.empty()) {
        said << QStringLiteral("Spiel zu Ende.");
    }
    return said;
}

}  // namespace view
