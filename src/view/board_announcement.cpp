// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says when the board on the screen changes.
#include "view/board_announcement.h"

#include <algorithm>
#include <vector>

#include "view/board_description.h"

namespace view {

namespace {

struct Score {
    std::int32_t player = 0;
    std::int32_t computer = 0;
    friend bool operator==(const Score&, const Score&) = default;
};

bool computerMoving(const ShownBoard& board) {
    return board.opponentOn && board.state.nextmakecompi;
}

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
    Score score{s.anzaufgedeckt, s.anzaufgedecktcompi};
    const auto taken = game::pairCount(s) - static_cast<std::int32_t>(cardsOnBoard(s) / 2);
    const std::int32_t uncounted = taken - score.player - score.computer;
    if (uncounted > 0) {
        (computerMoving(board) ? score.computer : score.player) += uncounted;
    }
    return score;
}

QString pairs(std::int32_t n) {
    return n == 1 ? QStringLiteral("1 Paar") : QStringLiteral("%1 Paare").arg(n);
}

QString yourTurn() {
    return QStringLiteral("Sie sind am Zug.");
}

}  // namespace

QStringList announceChange(const ShownBoard& before, const ShownBoard& now,
                           const PictureNames& names) {
    const game::GameState& b = before.state;
    const game::GameState& n = now.state;
    if (size(n) == 0) {
        return {};
    }
    if (newDeal(b, n)) {
        return {QStringLiteral("Neues Spiel mit %1 x %1 Karten.").arg(n.levelsize), yourTurn()};
    }
    QStringList said;
    const std::vector<Cell> turnedUp =
        cellsWhere(n, [&](Cell c) { return faceUp(n, c) && !faceUp(b, c); });
    const std::vector<Cell> turnedBack =
        cellsWhere(n, [&](Cell c) { return faceUp(b, c) && at(n.level, c) != 0 && !faceUp(n, c); });
    const std::vector<Cell> upBefore = cellsWhere(b, [&](Cell c) { return faceUp(b, c); });
    const std::size_t onBoard = cardsOnBoard(n);

    // "Alles aufdecken": every card at once, and every card back again.
    if (turnedUp.size() > 1) {
        return {QStringLiteral("Alle Karten aufgedeckt.")};
    }
    if (upBefore.size() > 1 && upBefore.size() == cardsOnBoard(b) && !turnedBack.empty()) {
        said << QStringLiteral("Alle Karten wieder verdeckt.");
        for (const Cell c : cellsWhere(n, [&](Cell c) { return faceUp(n, c); })) {
            said << QStringLiteral("Aufgedeckt bleibt %1.").arg(cardName(n, names, c));
        }
        return said;
    }

    if (!turnedBack.empty()) {
        said << QStringLiteral("Karten wieder verdeckt.");
        if (computerMoving(before)) {
            said << yourTurn();  // the computer missed: its move is over
        } else if (computerMoving(now)) {
            said << QStringLiteral("Der Computer ist am Zug.");
        }
    }
    for (const Cell c : turnedUp) {
        const QString card = cardName(n, names, c);
        said << (computerMoving(now) ? QStringLiteral("Computer: %1.").arg(card) : card + '.');
    }
    const std::vector<Cell> up = cellsWhere(n, [&](Cell c) { return faceUp(n, c); });
    if (!turnedUp.empty() && up.size() == 2 && at(n.level, up[0]) != at(n.level, up[1])) {
        said << QStringLiteral("Kein Paar.");
    }
    const std::vector<Cell> taken =
        cellsWhere(b, [&](Cell c) { return at(b.level, c) != 0 && at(n.level, c) == 0; });
    if (!taken.empty()) {
        const QString face = spokenPictureName(names, at(b.level, taken.front()));
        said << (computerMoving(now) ? QStringLiteral("Paar für den Computer: %1.").arg(face)
                                     : QStringLiteral("Paar für Sie: %1.").arg(face));
    }
    if (const Score was = scoreShown(before), is = scoreShown(now); was != is) {
        said << QStringLiteral("Stand: Sie %1, Computer %2.")
                    .arg(pairs(is.player), pairs(is.computer));
    }
    if (onBoard == 0 && !taken.empty()) {
        said << QStringLiteral("Spiel zu Ende.");
    }
    return said;
}

}  // namespace view
