#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Four people and the computer play a whole 8 x 8 game on the real program, the people by
# mouse and by keys in turn, read over AT-SPI as a screen reader does: the score column names
# each person and marks whose turn it is, the turn goes round the table and to the computer,
# and the end names the winner, every player and the deal's number, which dealt this board.
source "$(dirname "$0")/screen_reader.sh"
source "$(dirname "$0")/lib.sh"

deal=482913377
start_x
printf '[Spieler]\nAnzahl=4\nName1=Anna\nName2=Bert\nName3=Carla\n' >"$XDG_CONFIG_HOME/duomira.ini"
start_reader
export DUOMIRA_DEAL=$deal
start_game

score=$(reader score) || fail "the score lines cannot be read over AT-SPI"
expected=$'Aufgedecke Paare Anna:0, am Zug\nAufgedecke Paare Bert:0\nAufgedecke Paare Carla:0\nAufgedecke Paare Spieler 4:0\nAufgedecke Paare Computer:0'
[ "$score" = "$expected" ] || fail "the score lines read: $score"
echo "ok: four people named in the score column, Anna's turn"

xdotool windowactivate --sync "$GAME_WIN" 2>/dev/null || true
/usr/bin/python3 "$(dirname "$0")/table_game.py" "$deal" "$GAME_WIN" >"$E2E_TMP/game" \
    2>>"$E2E_TMP/reader.log" || fail "the game did not go on: $(tail -n 5 "$E2E_TMP/game")"
for seat in 1 2 3 4; do
    grep -qx "seat $seat took a pair" "$E2E_TMP/game" || fail "seat $seat never played"
done
echo "ok: $(tail -n 1 "$E2E_TMP/game"), every seat took pairs, by mouse and by keys"

result=$(xdotool search --onlyvisible --name '^Spiel beendet$' | head -n 1)
[ -n "$result" ] || fail "no result message"
labels=$(reader labels)
grep -Eq '^(Anna|Bert|Carla|Spieler 4) hat gewonnen!|^Der Computer hat gewonnen\.|^Unentschieden zwischen' <<<"$labels" ||
    fail "no winner named: $labels"
for who in Anna Bert Carla "Spieler 4" Computer; do
    grep -Eq "^$who: [0-9]+ Paare?(, [0-9]+ Züge?)?, [0-9]+:[0-9][0-9] am Tisch$" <<<"$labels" ||
        fail "$who's line is missing: $labels"
done
grep -qx "Spiel Nr. $deal" <<<"$labels" || fail "the deal's number is not named: $labels"
echo "ok: the result names the winner, every player's counts and time, and deal $deal"

xdotool windowactivate --sync "$result" 2>/dev/null || true
xdotool key Return
message_gone() { [ -z "$(xdotool search --onlyvisible --name '^Spiel beendet$')" ]; }
wait_for 30 message_gone || fail "the message stays"
score=$(reader score)
[ "$(head -n 1 <<<"$score")" = "Aufgedecke Paare Anna:0, am Zug" ] ||
    fail "the next game does not open with Anna: $score"
echo "ok: the next deal opens with the first person"
