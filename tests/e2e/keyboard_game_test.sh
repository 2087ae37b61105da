#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole 4 x 4 game won with the keyboard alone on the real program: the menu opened with
# F10, the cards learnt during "Alles aufdecken" (read over AT-SPI, as a screen reader user
# hears them), then every pair found by moving the focus with the arrow keys and turning the
# cards with Space; keys pressed during a hold are handled after it. Set E2E_SHOTS to a
# folder to keep screen grabs of the way.
source "$(dirname "$0")/screen_reader.sh"
source "$(dirname "$0")/lib.sh"

keys() { xdotool key --delay 60 "$@"; }
keep_shot() { [ -z "${E2E_SHOTS:-}" ] || shot "$E2E_SHOTS/$1.png"; }

start_x
start_reader
start_game
xdotool windowactivate --sync "$GAME_WIN" 2>/dev/null || true

# Optionen, third item: "4 x 4 Karten".
keys F10 Down Down Down Return
for _ in $(seq 30); do
    [ "$(reader cards | wc -l)" = 16 ] && break
    sleep 0.1
done
[ "$(reader cards | wc -l)" = 16 ] || fail "F10, Down, Return did not deal a 4 x 4 board"
echo "ok: a 4 x 4 board dealt from the keyboard"

# Hilfe, second item: "Alles aufdecken". The board answers the reader during the hold.
keys F10 Right Down Return
# Read until the hold shows (a loaded machine can take seconds to open the menu), not once after
# a fixed second.
for _ in $(seq 100); do
    faces=$(reader cards) || faces=""
    [ "$(grep -c ': ' <<<"$faces")" = 16 ] && ! grep -q ': verdeckt$' <<<"$faces" && break
    sleep 0.1
done
keep_shot all-faces
grep -q ': verdeckt$' <<<"$faces" && fail "Alles aufdecken does not show every face: $faces"
for _ in $(seq 80); do
    [ "$(reader cell 1 1)" = "Karte 1, 1: verdeckt" ] && break
    sleep 0.1
done
[ "$(reader cell 1 1)" = "Karte 1, 1: verdeckt" ] || fail "the faces did not turn back"

# Pairs as "column row column row", by face name.
mapfile -t pairs < <(sed -E 's/^Karte ([0-9]+), ([0-9]+): (.*)$/\3|\1 \2/' <<<"$faces" | sort |
    awk -F'|' '$1 == name { print where " " $2; next } { name = $1; where = $2 }')
[ "${#pairs[@]}" = 8 ] || fail "expected 8 pairs, found: ${pairs[*]}"

# Moves the focus with the arrow keys until it is on column $1, row $2.
focus_on() {
    local at column row
    for _ in $(seq 20); do
        at=$(reader focused)
        [[ "$at" =~ ^Karte\ ([0-9]+),\ ([0-9]+): ]] || fail "no focused card: '$at'"
        column=${BASH_REMATCH[1]} row=${BASH_REMATCH[2]}
        if ((row < $2)); then keys Down
        elif ((row > $2)); then keys Up
        elif ((column < $1)); then keys Right
        elif ((column > $1)); then keys Left
        else return 0
        fi
    done
    fail "the focus did not reach $1, $2 (at $at)"
}

n=0
for pair in "${pairs[@]}"; do
    read -r c1 r1 c2 r2 <<<"$pair"
    focus_on "$c1" "$r1"
    keys space
    focus_on "$c2" "$r2"
    [ $n = 3 ] && keep_shot focus-on-second-card
    keys space
    n=$((n + 1))
    [ $n = 8 ] && break
    for _ in $(seq 30); do
        [ "$(reader cell "$c2" "$r2")" = "Karte $c2, $r2: leer" ] && break
        sleep 0.1
    done
    [ "$(reader cell "$c2" "$r2")" = "Karte $c2, $r2: leer" ] || fail "pair $pair was not taken"
done

result=""
for _ in $(seq 50); do
    result=$(xdotool search --name '^Spiel beendet$' 2>/dev/null | head -n 1 || true)
    [ -n "$result" ] && break
    sleep 0.1
done
[ -n "$result" ] || fail "no result after the last pair"
keep_shot result
labels=$(reader labels)
grep -q "Sie haben gewonnen!" <<<"$labels" || fail "the result reads: $labels"
echo "ok: the game was won with the keyboard alone"

# The box takes the keys once the window manager has given it the focus.
for _ in $(seq 50); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$result" ] && break
    sleep 0.1
done
keys Return
for _ in $(seq 30); do
    [ "$(reader cards | grep -c ': verdeckt$')" = 16 ] && break
    sleep 0.1
done
[ "$(reader cards | grep -c ': verdeckt$')" = 16 ] || fail "no new board after the result"
[ "$(reader focused)" = "Karte 1, 1: verdeckt" ] || fail "the focus did not return to the top-left"
echo "ok: a new 4 x 4 board, the focus on its top-left card"

# Keys pressed during a hold wait and are handled after it, in order.
keys F10 Right Down Return
# The keys go once the faces are shown, not after a fixed time: on a busy machine the menu may
# still be closing then, and would take them.
for _ in $(seq 50); do
    reader cards | grep -q ': verdeckt$' || break
    sleep 0.1
done
keys Right space
for _ in $(seq 80); do
    [ "$(reader cell 1 1)" = "Karte 1, 1: verdeckt" ] && break
    sleep 0.1
done
[ "$(reader cell 1 1)" = "Karte 1, 1: verdeckt" ] || fail "the faces did not turn back"
after=$(reader turned 2 1)
[ "$after" != "Karte 2, 1: verdeckt" ] || fail "Right and Space made during the hold were lost"
[ "$(reader focused)" = "$after" ] || fail "the focus is not on 2, 1 after the hold"
echo "ok: Right and Space pressed during Alles aufdecken turned card 2, 1 after it"
