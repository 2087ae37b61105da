#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window made 1 x 1, very large and maximised, and resized by the window manager in the
# middle of a hold: the program keeps running, draws the board for the size it ends up with,
# and a click still turns a card.
source "$(dirname "$0")/lib.sh"

start_x
start_game

# Resizes and waits until the window has taken a new size (the window manager may clamp it)
# or, at the largest sizes, half a minute has passed; then the program must still run.
size_changed_from() {  # width height before
    window_geometry && { [ "$WIDTH" != "$1" ] || [ "$HEIGHT" != "$2" ]; }
}
resize_to() {  # width height
    window_geometry
    local before_w=$WIDTH before_h=$HEIGHT
    xdotool windowsize "$GAME_WIN" "$1" "$2"
    wait_for 30 size_changed_from "$before_w" "$before_h" || true  # unchanged when clamped
    game_running || fail "the program ended when the window became $1 x $2"
}

# The board was drawn for the current size: the first and the last card are where the layout
# puts them (not the green table, not a white card without its picture).
board_drawn_for_size() {
    surface_origin 2>/dev/null || return 1
    board_geometry
    grab
    local x c
    for x in 0 7; do
        card_centre $x $x
        c=$(rgb_at "$CX" "$CY")
        [ "$c" != "0,128,0" ] && [ "$c" != "255,255,255" ] || { BAD="card $x,$x ($c)"; return 1; }
    done
}
# Waits, widely, until the board is drawn for the window's current size: a loaded machine has
# taken over ten seconds to draw a window of the screen's size.
expect_board() {
    wait_for 120 board_drawn_for_size || fail "$1: $BAD is not where the board should be"
}
# The backs show again: at a new size the back looks different, but it is the same on every
# card, while each face shows on two cards at most.
backs_showing() {
    board_geometry
    grab
    local x y most
    most=$(for x in 0 1 2 3 4 5 6 7; do for y in 0 1 2 3 4 5 6 7; do
        card_centre $x $y
        rgb_at "$CX" "$CY"
    done; done | sort | uniq -c | sort -rn | awk 'NR == 1 { print $1 }')
    [ "$most" -ge 16 ]
}

# During "Alles aufdecken" the window manager resizes the window several times.
board_geometry
learn_back
record_start
choose_help 2
wait_for 30 recording_shows '^[fg]+$' || fail "Alles aufdecken did not show every face"
record_stop
for size in "1 1" "1200 900" "2 600" "900 700"; do
    # shellcheck disable=SC2086
    resize_to $size
done
# After the hold the backs show again, drawn for the last size.
wait_for 60 backs_showing || fail "the hold did not end"
expect_board "after a resize during the hold"
echo "ok: resized during a hold, then drawn for the new size"

# One pixel and back.
resize_to 1 1
resize_to 754 600
expect_board "after 1 x 1"
learn_back
click_card 0 0
wait_card 0 0 face 3
echo "ok: 1 x 1 and back, and a click turns a card"

# Very large, then maximised.
resize_to 6000 4000
game_running || fail "the program ended at 6000 x 4000"
wmctrl -i -r "$GAME_WIN" -b add,maximized_vert,maximized_horz
maximised() { xprop -id "$GAME_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
wait_for 30 maximised || fail "the window was not maximised"
game_running || fail "the program ended when maximised"
expect_board "maximised"
window_geometry
[ "$WIDTH" -ge 1200 ] || fail "the window was not maximised (width $WIDTH)"
wmctrl -i -r "$GAME_WIN" -b remove,maximized_vert,maximized_horz
wait_for 30 eval '! maximised' || fail "the window stayed maximised"
game_running || fail "the program ended when restored"
echo "ok: very large and maximised"

# Restored, the window is 6000 x 4000 again, and the program draws it at that size before it
# handles the close: on a loaded machine that takes tens of seconds, and a loaded `make test`
# has seen a whole minute go by.
close_request
wait_exit 300 || fail "the program did not close"
echo "ok: closed"
