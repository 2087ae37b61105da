// SPDX-License-Identifier: GPL-3.0-or-later
// The German words with which a finished game is reported.
#include "app/game_result_text.h"

namespace app {
namespace {

QString pairs(int n) {
    return n == 1 ? QStringLiteral("1 Paar") : QStringLiteral("%1 Paare").arg(n);
}
QString moves(int n) {
    return n == 1 ? QStringLiteral("1 Zug") : QStringLiteral("%1 Zügen").arg(n);
}

// A game the player finished alone; once the computer has scored, it is a match all the same.
bool solo(const game::GameResult& result) {
    return !result.opponentOn && result.computerPairs == 0;
}

QString verdict(const game::GameResult& result) {
    if (solo(result)) {
        return QStringLiteral("Alle Paare gefunden!");
    }
    if (result.playerPairs > result.computerPairs) {
        return QStringLiteral("Sie haben gewonnen!");
    }
    if (result.playerPairs == result.computerPairs) {
        return QStringLiteral("Unentschieden!");
    }
    return QStringLiteral("Der Computer hat gewonnen.");
}

}  // namespace

QString resultCaption() {
    return QStringLiteral("Spiel beendet");
}

QString resultMessage(const game::GameResult& result) {
    if (solo(result)) {
        return QStringLiteral("%1\n\nSie haben %2 in %3 aufgedeckt.")
            .arg(verdict(result), pairs(result.playerPairs), moves(result.playerAttempts));
    }
    return QStringLiteral("%1\n\nAufgedeckte Paare: Sie %2, Computer %3.\nIhre Züge: %4.")
        .arg(verdict(result))
        .arg(result.playerPairs)
        .arg(result.computerPairs)
        .arg(result.playerAttempts);
}

}  // namespace app
