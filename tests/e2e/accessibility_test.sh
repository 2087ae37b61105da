#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a screen reader sees it over AT-SPI, on a private D-Bus session: the 64
# cards by name in reading order, a card turned with the keyboard, named by its face and
# announced as it turns, the focus announced as it moves, and the score lines as drawn.
source "$(dirname "$0")/screen_reader.sh"
source "$(dirname "$0")/lib.sh"

start_x
start_reader
start_game

names=$(reader cards) || fail "the board cannot be read over AT-SPI"
[ "$(wc -l <<<"$names")" = 64 ] || fail "expected 64 cards, read: $names"
[ "$(head -n 1 <<<"$names")" = "Karte 1, 1: verdeckt" ] || fail "first card: $(head -n 1 <<<"$names")"
[ "$(sed -n 10p <<<"$names")" = "Karte 2, 2: verdeckt" ] || fail "not in reading order: $names"
[ "$(tail -n 1 <<<"$names")" = "Karte 8, 8: verdeckt" ] || fail "last card: $(tail -n 1 <<<"$names")"
[ "$(grep -c ': verdeckt$' <<<"$names")" = 64 ] || fail "not every card face down: $names"
echo "ok: 64 cards read in reading order"

xdotool windowactivate --sync "$GAME_WIN" 2>/dev/null || true
# What the program announces is recorded from before the keys until all of it has come.
reader listen "$E2E_TMP/heard-enough" >"$E2E_TMP/heard" &
listener=$!
E2E_PIDS+=("$listener")
wait_for 60 grep -q listening "$E2E_TMP/heard" || fail "the announcements could not be listened to"
xdotool key --window "$GAME_WIN" --delay 100 Right space
turned=$(reader turned 2 1) || fail "card 2, 1 cannot be read"
[[ "$turned" =~ ^"Karte 2, 1: "[^\ ].*$ ]] && [ "$turned" != "Karte 2, 1: verdeckt" ] ||
    fail "the card turned with the keyboard reads: $turned"
# The card's focus follows the table's once Qt has announced the table: wait for it.
focus_is() { [ "$(reader focused)" = "$1" ]; }
wait_for 60 focus_is "$turned" || fail "the accessible focus is not on the turned card"
echo "ok: turned with the keyboard, it reads \"$turned\""
heard() { grep -qx "$1" "$E2E_TMP/heard"; }
wait_for 60 heard "focus: Karte 2, 1: verdeckt" ||
    fail "the move of the focus was not announced: $(cat "$E2E_TMP/heard")"
wait_for 60 heard "name: $turned" || fail "the turn was not announced: $(cat "$E2E_TMP/heard")"
touch "$E2E_TMP/heard-enough"
wait "$listener" || true
echo "ok: the focus and the turned card were announced"

score=$(reader score)
[ "$score" = $'Aufgedecke Paare Sie:0\nAufgedecke Paare Computer:0' ] || fail "score reads: $score"
echo "ok: the score lines read as drawn"
