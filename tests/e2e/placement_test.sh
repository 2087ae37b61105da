#!/usr/bin/env bash
# Stored window rectangles that would leave the window invisible or out of reach (a pixel or
# two, wholly off the screen, far larger than it, no width) give, under a real window manager, a
# mapped window on the screen of at least the smallest size: the menu bar above an 8 x 8 board
# of 16-pixel cards beside the score column. Each one can be played and closed from the desktop.
source "$(dirname "$0")/lib.sh"

start_x
INI="$XDG_CONFIG_HOME/duomira.ini"
SMALLEST_W=380 SMALLEST_BOARD_H=183
SHOTS=${E2E_SHOTS:-$E2E_TMP}

# The main window, once the window manager has mapped it; empty while it is not.
mapped_window() {
    xdotool search --onlyvisible --name '^VEL-TOR Duomira 1.0$' 2>/dev/null | head -n 1 || true
}

check_rectangle() {  # name stored-NormPos
    local name=$1 stored=$2 win=""
    printf '[TMainForm]\nFormVersion=0\nShowCmd=1\nNormPos=%s\n' "$stored" >"$INI"
    start_game
    for _ in $(seq 100); do
        win=$(mapped_window)
        [ -n "$win" ] && break
        sleep 0.05
    done
    [ -n "$win" ] || fail "$name ($stored): the window was never mapped"
    xwininfo -id "$GAME_WIN" | grep -q 'Map State: IsViewable' || fail "$name: not viewable"
    sleep 0.5
    window_geometry
    ((X >= 0 && Y >= 0 && X + WIDTH <= 1280 && Y + HEIGHT <= 1024)) ||
        fail "$name ($stored): the client area ${WIDTH}x${HEIGHT}+$X+$Y is not on the screen"
    board_geometry
    local board_h=$((HEIGHT - (SURFACE_Y - Y)))
    ((WIDTH >= SMALLEST_W && board_h >= SMALLEST_BOARD_H)) ||
        fail "$name ($stored): the board is ${WIDTH}x$board_h, smaller than ${SMALLEST_W}x$SMALLEST_BOARD_H"
    shot "$SHOTS/placement-$name.png"
    # Usable: a card turns, and the desktop's close request ends the program.
    learn_back
    click_card 0 0
    wait_card 0 0 face 3
    close_request
    wait_exit 10 || fail "$name: the window could not be closed from the desktop"
    grep -q '^NormPos=' "$INI" || fail "$name: nothing saved at the close"
    echo "ok: $name ($stored) gave a ${WIDTH}x${HEIGHT} window at $X,$Y; saved $(grep '^NormPos=' "$INI")"
}

check_rectangle a_pixel 5,5,6,6
check_rectangle no_height 200,300,900,300
check_rectangle a_pixel_off_every_screen -9000,-9000,-8999,-8999
check_rectangle wholly_off_the_screen 3000,2500,3800,3100
check_rectangle far_larger_than_the_screen -100,-100,90000,90000
check_rectangle no_width 100,100,100,700
