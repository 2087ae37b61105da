#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's own pictures: a card back in $XDG_DATA_HOME/duomira replaces the program's own,
# and the faces still come from the program's folder. Also the package's autopkgtest, on the
# installed game (debian/tests/installed-game).
source "$(dirname "$0")/lib.sh"
start_x

# Starts the game, reads the colour of the top-left card's back and closes the game again. A
# picture that failed would have put up its error box before the main window.
card_back() {
    start_game
    board_geometry
    grab
    card_centre 0 0
    BACK=$(rgb_at "$CX" "$CY")
    close_request
    wait_exit 60 || fail "the program did not close"
}

card_back
[ "$BACK" != "255,255,255" ] && [ "$BACK" != "0,128,0" ] || fail "the cards show no picture"
echo "ok: the program's own card back ($BACK)"

mkdir -p "$XDG_DATA_HOME/duomira"
convert -size 96x96 xc:'rgb(200,40,160)' "$XDG_DATA_HOME/duomira/bild0.jpg"
card_back
IFS=, read -r r g b <<<"$BACK"
((r > 180 && g < 70 && b > 140)) || fail "the player's own card back is not shown (got $BACK)"
echo "ok: a card back in \$XDG_DATA_HOME/duomira replaces the program's own"
