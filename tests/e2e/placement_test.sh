#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stored window rectangles that would leave the window invisible or out of reach (a pixel or
# two, wholly off the screen, far larger than it, saved on a 4K screen, on a monitor now gone,
# no width) give, under a real window manager, a mapped window wholly on the screen, frame
# included, of at least the smallest size: the menu bar above an 8 x 8 board of 16-pixel cards
# beside the score column. Each one can be played and closed from the desktop, keeps its memory
# within that of a window of the screen's size, and saves the size it was given. A maximised
# start without a stored rectangle keeps the centred one of a first run for the normal state.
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
    wait_for 60 rect_settled || fail "$name ($stored): the window did not come to rest"
    window_geometry
    frame_extents
    ((X - LEFT >= 0 && Y - TOP >= 0 && X + WIDTH + RIGHT <= 1280 && Y + HEIGHT + BOTTOM <= 1024)) ||
        fail "$name ($stored): the window ${WIDTH}x${HEIGHT}+$X+$Y in its frame $LEFT,$RIGHT,$TOP,$BOTTOM is not on the screen"
    board_geometry
    local board_h=$((HEIGHT - (SURFACE_Y - Y)))
    ((WIDTH >= SMALLEST_W && board_h >= SMALLEST_BOARD_H)) ||
        fail "$name ($stored): the board is ${WIDTH}x$board_h, smaller than ${SMALLEST_W}x$SMALLEST_BOARD_H"
    shot "$SHOTS/placement-$name.png"
    local peak_kb
    peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
    ((peak_kb < MEMORY_LIMIT_KB)) || fail "$name ($stored): peak memory ${peak_kb} kB"
    local shown
    shown=$(outer_rect)
    # Usable: a card turns, and the desktop's close request ends the program.
    learn_back
    click_card 0 0
    wait_card 0 0 face 3
    close_request
    wait_exit 60 || fail "$name: the window could not be closed from the desktop"
    grep -q '^NormPos=' "$INI" || fail "$name: nothing saved at the close"
    local saved
    saved=$(saved_rect)
    [ "$saved" = "$shown" ] || fail "$name ($stored): saved $saved, shown at $shown"
    echo "ok: $name ($stored) gave a ${WIDTH}x${HEIGHT} window at $X,$Y (peak ${peak_kb} kB); saved $saved"
}

# A window of the whole screen, painted, takes well under this; the stored 100000 x 100000 took
# gigabytes when it was kept.
MEMORY_LIMIT_KB=400000

# A first run (no settings) opens normal, centred at its designed size; that rectangle is saved.
first_run_rect() {
    rm -f "$INI"
    start_game
    wait_for 60 rect_settled || fail "first run: the window did not come to rest"
    FIRST_RUN=$RECT
    close_request
    wait_exit 60 || fail "first run: the window could not be closed from the desktop"
    [ "$(saved_rect)" = "$FIRST_RUN" ] || fail "first run: saved $(saved_rect), shown at $FIRST_RUN"
}

# Started maximised with no stored rectangle to apply: restored, the window goes where a first
# run opens it, and a close while maximised saves that rectangle.
check_maximised_start() {  # name settings-lines
    local name=$1
    printf '[TMainForm]\n%b' "$2" >"$INI"
    start_game
    wait_for 20 is_maximised || fail "$name: the window did not open maximised"
    wmctrl -i -r "$GAME_WIN" -b remove,maximized_vert,maximized_horz
    wait_for 20 is_first_run_rect || fail "$name: restored to $(outer_rect), not to $FIRST_RUN"
    wmctrl -i -r "$GAME_WIN" -b add,maximized_vert,maximized_horz
    wait_for 20 is_maximised || fail "$name: the window did not maximise again"
    close_request
    wait_exit 60 || fail "$name: the window could not be closed from the desktop"
    [ "$(saved_rect)" = "$FIRST_RUN" ] || fail "$name: saved $(saved_rect), not $FIRST_RUN"
    echo "ok: $name restored to and saved $FIRST_RUN"
}
is_first_run_rect() { ! is_maximised && [ "$(outer_rect)" = "$FIRST_RUN" ]; }

check_rectangle a_pixel 5,5,6,6
check_rectangle no_height 200,300,900,300
check_rectangle a_pixel_off_every_screen -9000,-9000,-8999,-8999
check_rectangle wholly_off_the_screen 3000,2500,3800,3100
check_rectangle far_larger_than_the_screen -100,-100,90000,90000
check_rectangle no_width 100,100,100,700
check_rectangle huge_at_the_corner 0,0,100000,100000
check_rectangle twenty_thousand 0,0,20000,20000
check_rectangle saved_on_a_4k_screen 0,0,3840,2160
check_rectangle on_a_4k_monitor_now_gone 3840,0,7680,2160
check_rectangle title_bar_half_off 100,990,900,1590
first_run_rect
check_maximised_start only_the_state 'ShowCmd=3\n'
check_maximised_start other_pixels_per_inch 'ShowCmd=3\nPixelsPerInch=1\nNormPos=0,0,500,400\n'
