#!/usr/bin/env bash
# The real window made 1 x 1, very large and maximised, and resized by the window manager in the
# middle of a hold: the program keeps running, draws the board for the size it ends up with,
# and a click still turns a card.
source "$(dirname "$0")/lib.sh"

start_x
start_game

resize_to() {  # width height
    xdotool windowsize --sync "$GAME_WIN" "$1" "$2" 2>/dev/null || xdotool windowsize "$GAME_WIN" "$1" "$2"
    sleep 0.4
    game_running || fail "the program ended when the window became $1 x $2"
}

# The board was drawn for the current size: the first and the last card are where the layout
# puts them (not the green table, not a white card without its picture).
expect_board() {
    board_geometry
    grab
    local x y c
    for x in 0 7; do
        y=$x
        card_centre $x $y
        c=$(rgb_at "$CX" "$CY")
        [ "$c" != "0,128,0" ] && [ "$c" != "255,255,255" ] ||
            fail "$1: card $x,$y is not where the board should be ($c)"
    done
}

# During "Alles aufdecken" the window manager resizes the window several times.
choose_help 2
sleep 0.3
for size in "1 1" "1200 900" "2 600" "900 700"; do
    # shellcheck disable=SC2086
    resize_to $size
done
sleep 5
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
sleep 1
game_running || fail "the program ended when maximised"
board_geometry
[ "$WIDTH" -ge 1200 ] || fail "the window was not maximised (width $WIDTH)"
wmctrl -i -r "$GAME_WIN" -b remove,maximized_vert,maximized_horz
sleep 0.5
echo "ok: very large and maximised"

close_request
wait_exit 10 || fail "the program did not close"
echo "ok: closed"
