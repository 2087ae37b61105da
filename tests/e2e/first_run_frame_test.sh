#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A first run under a window manager is centred and fitted by the window's frame: on small and
# large screens the whole frame, title bar included, lies on the screen with its centre on the
# screen's, and the rectangle saved is the one shown. A first start that opens maximised saves
# that same rectangle for the normal state, and the Info dialog is centred by its frame too.
source "$(dirname "$0")/lib.sh"

# The rectangle lies on the W x H screen, and its centre is the screen's (within a pixel, or
# against the top left edge where it fills the screen).
check_on_screen_and_centred() {  # what rect width height
    local what=$1 w=$3 h=$4 left top right bottom
    IFS=, read -r left top right bottom <<<"$2"
    ((left >= 0 && top >= 0 && right <= w && bottom <= h)) ||
        fail "$what: the frame $2 is not wholly on the ${w}x$h screen"
    local off_x=$(((left + right) - w)) off_y=$(((top + bottom) - h))
    ((off_x >= -2 && off_x <= 2 && off_y >= -2 && off_y <= 2)) ||
        fail "$what: the frame $2 is not centred on the ${w}x$h screen"
}

for screen in 640x480 800x600 1280x1024; do
    E2E_SCREEN=$screen start_x
    INI="$XDG_CONFIG_HOME/duomira.ini"
    rm -f "$INI"
    start_game
    wait_for 60 rect_settled "$GAME_WIN" || fail "$screen: the window did not come to rest"
    shown=$RECT
    check_on_screen_and_centred "$screen first run" "$shown" "${screen%x*}" "${screen#*x}"
    shot "$E2E_TMP/first-run-$screen.png"
    [ -z "${E2E_SHOTS:-}" ] || cp "$E2E_TMP/first-run-$screen.png" "$E2E_SHOTS/"
    close_request
    wait_exit 60 || fail "$screen: the window could not be closed"
    [ "$(saved_rect)" = "$shown" ] || fail "$screen: saved $(saved_rect), shown at $shown"
    echo "ok: $screen first run framed at $shown, on the screen and centred; saved as shown"
done
FIRST_RUN=$shown  # of the 1280 x 1024 screen

# Opened maximised with nothing else stored, closed maximised: the normal rectangle saved is
# the first run's, exactly.
printf '[TMainForm]\nShowCmd=3\n' >"$INI"
start_game
wait_for 30 is_maximised || fail "maximised start: the window did not open maximised"
close_request
wait_exit 60 || fail "maximised start: the window could not be closed"
[ "$(saved_rect)" = "$FIRST_RUN" ] || fail "maximised start: saved $(saved_rect), not $FIRST_RUN"
grep -qx 'ShowCmd=3' "$INI" || fail "maximised start: not saved maximised"
echo "ok: a maximised first start saved the first run's $FIRST_RUN"

# The Info dialog, first shown, centred by its frame.
start_game
choose_help 1  # Über...
info_win() { INFO_WIN=$(xdotool search --onlyvisible --name '^Info$' 2>/dev/null | head -n 1); [ -n "$INFO_WIN" ]; }
wait_for 30 info_win || fail "the Info dialog did not open"
wait_for 60 rect_settled "$INFO_WIN" || fail "the Info dialog did not come to rest"
check_on_screen_and_centred "Info dialog" "$RECT" 1280 1024
echo "ok: the Info dialog opened at $RECT, centred by its frame"
