// SPDX-License-Identifier: GPL-3.0-or-later
// The German words with which a finished game is reported.
#include "app/game_result_text.h"

#include <QStringList>
#include <algorithm>

namespace app {
namespace {

// Only exactly 1 takes the singular, so a player without a find reads "0 Paare".
QString pairs(int n) {
    return n == 1 ? QStringLiteral("1 Paar") : QStringLiteral("%1 Paare").arg(n);
}
// The dative, for the solo sentence "in 12 Zügen aufgedeckt"; attempts() gives the nominative that
// a bare list needs.
QString moves(int n) {
    return n == 1 ? QStringLiteral("1 Zug") : QStringLiteral("%1 Zügen").arg(n);
}
QString attempts(int n) {
    return n == 1 ? QStringLiteral("1 Zug") : QStringLiteral("%1 Züge").arg(n);
}

// A game the player finished alone; once the computer has scored, it is a match all the same.
bool solo(const game::GameResult& result) {
    return !result.opponentOn && result.computerPairs == 0;
}

QString verdict(const game::GameResult& result) {
    // Has to come first: a solo game has computerPairs 0, so the comparison below would report a
    // win over a computer that never played.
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

// "1:05": minutes and seconds, the seconds cut.
QString tableTime(std::int64_t ms) {
    // Whole seconds by integer division: 65999 ms gives 65, shown as "1:05". Minutes do not roll
    // over into hours, so 3600000 ms reads "60:00".
    const std::int64_t seconds = ms / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString nameOf(const game::GameResult& result, const view::PlayerNames& names, std::int32_t i) {
    // personName takes a game state, so a fresh one is made here with only the number of people
    // filled in.
    game::GameState seats;
    seats.people = result.people;
    return QString::fromStdString(view::personName(seats, names, i));
}

// Several people: the most pairs win; the computer takes part once it is on or has scored.
QString tableMessage(const game::GameResult& result, const view::PlayerNames& names) {
    const bool computerPlays = result.opponentOn || result.computerPairs > 0;
    // The best count has to be known before anyone can be called a winner, hence two passes over
    // the people. With counts of 5, 7 and 7, best ends at 7 and the second pass collects two
    // names.
    std::int32_t best = computerPlays ? result.computerPairs : 0;
    for (std::int32_t i = 0; i < result.people; ++i) {
        best = std::max(best, result.pairsOf[static_cast<std::size_t>(i)]);
    }
    QStringList winners;
    QStringList lines;
    for (std::int32_t i = 0; i < result.people; ++i) {
        const auto seat = static_cast<std::size_t>(i);
        const QString name = nameOf(result, names, i);
        if (result.pairsOf[seat] == best) {
            winners << name;
        }
        // One arg() call with all four texts: a name that itself contains "%2" is not filled in
        // again, as it would be by chained calls.
        lines << QStringLiteral("%1: %2, %3, %4 am Tisch")
                     .arg(name, pairs(result.pairsOf[seat]), attempts(result.attemptsOf[seat]),
                          tableTime(result.tableMs[seat]));
    }
    if (computerPlays) {
        if (result.computerPairs == best) {
            winners << QStringLiteral("der Computer");
        }
        // The computer's time stands at index kMaxPeople, whatever the number of people in this
        // game.
        lines << QStringLiteral("Computer: %1, %2 am Tisch")
                     .arg(pairs(result.computerPairs), tableTime(result.tableMs[game::kMaxPeople]));
    }
    QString verdict;
    if (winners.size() > 1) {
        // Taken off the list so that join() covers only the others: A, B and C become "A, B und
        // C".
        const QString last = winners.takeLast();
        verdict = QStringLiteral("Unentschieden zwischen %1 und %2!")
                      .arg(winners.join(QStringLiteral(", ")), last);
    } else if (winners.front() == QStringLiteral("der Computer")) {
        verdict = QStringLiteral("Der Computer hat gewonnen.");
    } else {
        verdict = QStringLiteral("%1 hat gewonnen!").arg(winners.front());
    }
    return verdict + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

}  // namespace

QString resultCaption() {
    return QStringLiteral("Spiel beendet");
}

QString resultMessage(const game::GameResult& result, const view::PlayerNames& names) {
    // Asked before solo(), which looks only at the computer and would also hold for several people
    // playing without it.
    if (result.people > 1) {
        return tableMessage(result, names);
    }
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

QString resultDetails(const game::GameResult& result) {
    if (result.dealNumber == 0) {
        return {};
    }
    QString details = QStringLiteral("Spiel Nr. %1").arg(result.dealNumber);
    // With several people, tableMessage() already gives each one's time in their own line.
    if (result.people == 1) {
        details += QStringLiteral("\nIhre Zeit am Tisch: %1").arg(tableTime(result.tableMs[0]));
    }
    return details;
}

}  // namespace app
