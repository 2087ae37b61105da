#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stored settings on a real X server with a window manager: the first run opens normal and
# centred at the designed size; an option, the window's size and its maximised state survive
# a restart; board size, strength and the opponent switch are never stored; a damaged line and
# another section survive a save.
source "$(dirname "$0")/lib.sh"

start_x
INI="$XDG_CONFIG_HOME/duomira.ini"

surface_size() {
    surface_origin
    SURFACE_W=$WIDTH
    SURFACE_H=$((HEIGHT - (SURFACE_Y - Y)))
}
# Card (0,0)'s drawn width and height, read off the screen: the first green pixel to the right
# of its left edge and below its top edge.
card_shape() {
    surface_origin
    grab
    local x=$((SURFACE_X + 10)) y=$((SURFACE_Y + 10))
    local mid_y=$((y + 20)) mid_x=$((x + 20)) i
    for i in $(seq 1 400); do [ "$(rgb_at $((x + i)) $mid_y)" = "0,128,0" ] && break; done
    CARD_W=$i
    for i in $(seq 1 400); do [ "$(rgb_at $mid_x $((y + i)))" = "0,128,0" ] && break; done
    CARD_H=$i
}
width_is() { window_geometry && [ "$WIDTH" = "$1" ]; }
# The program has stored what it will store only when it handles the close: a request made
# before the window manager's change reached it would store the old state.
window_reports_maximised() { is_maximised && window_geometry && [ "$WIDTH" -ge 1200 ]; }

# First run: nothing stored.
start_game
surface_size
[ "$SURFACE_W" = 754 ] && [ "$SURFACE_H" = 578 ] || fail "paint surface is ${SURFACE_W}x${SURFACE_H}, not 754x578"
is_maximised && fail "the first run opened maximised"
centre_x=$((X + WIDTH / 2)) centre_y=$((Y + HEIGHT / 2))
[ $((centre_x - 640)) -le 20 ] && [ $((640 - centre_x)) -le 20 ] || fail "not centred across: $centre_x"
[ $((centre_y - 512)) -le 30 ] && [ $((512 - centre_y)) -le 30 ] || fail "not centred down: $centre_y"
echo "ok: first run normal, 754 x 578, centred"

# Change what is stored and what is not, make the window wider, then close.
choose_option 12      # Benutze vollen Bildschirm
choose_option 3       # 4 x 4 Karten (not stored)
choose_option 10      # Unbesiegbarer Computergegner (not stored)
choose_option 4       # Computergegner aktivieren off (not stored)
xdotool windowsize "$GAME_WIN" 1100 700
wait_for 30 width_is 1100 || fail "the window did not become 1100 wide"
close_request
wait_exit 60 || fail "the program did not close"
[ -f "$INI" ] || fail "no settings file at $INI"
echo "--- $INI"; cat "$INI"
grep -qx '\[TMainForm\]' "$INI" || fail "no [TMainForm] section"
grep -qx 'FormVersion=0' "$INI" || fail "FormVersion"
grep -qx 'ShowCmd=1' "$INI" || fail "ShowCmd is not normal"
grep -qx 'Visible=0' "$INI" || fail "Visible is not 0 after a close"
grep -qx 'BenutzevollenBildschirm1_Checked=True' "$INI" || fail "option not stored as True"
grep -qx 'Kartenlangsamwiederumdrehen1_Checked=False' "$INI" || fail "other option not stored as False"
grep -q '^NormPos(1280x1024)=' "$INI" || fail "no position under the screen size"
grep -qiE 'Karten=|Computergegner|levelsize|anzkenne' "$INI" && fail "board size, strength or opponent stored"
expected_order='FormVersion Flags ShowCmd PixelsPerInch MinMaxPos(1280x1024) MinMaxPos NormPos(1280x1024) NormPos Visible Kartenlangsamwiederumdrehen1_Checked BenutzevollenBildschirm1_Checked'
actual_order=$(grep -v '^\[' "$INI" | cut -d= -f1 | tr '\n' ' ' | sed 's/ $//')
[ "$actual_order" = "$expected_order" ] || fail "values out of order: $actual_order"
echo "ok: the file holds the expected values in order"

# Second run: the option and the size come back; the cards fill the width.
start_game
window_geometry
[ "$WIDTH" = 1100 ] || fail "width $WIDTH not restored"
card_shape
[ "$CARD_W" -gt $((CARD_H + 10)) ] || fail "cards are ${CARD_W}x${CARD_H}: the full-window option did not come back"
echo "ok: second run restored the size and the option"

# Close maximised; the next run opens maximised.
wmctrl -i -r "$GAME_WIN" -b add,maximized_vert,maximized_horz
wait_for 30 window_reports_maximised || fail "the window was not maximised"
close_request
wait_exit 60 || fail "the program did not close"
grep -qx 'ShowCmd=3' "$INI" || fail "ShowCmd is not maximised"
start_game
wait_for 30 is_maximised || fail "closed maximised, but did not reopen maximised"
wmctrl -i -r "$GAME_WIN" -b remove,maximized_vert,maximized_horz
wait_for 30 eval '! is_maximised' || fail "the window stayed maximised"
wait_for 30 width_is 1100 ||
    fail "restored from maximised to width $WIDTH, not the last normal 1100"
echo "ok: closed maximised reopens maximised and keeps its normal rectangle"
close_request
wait_exit 60 || fail "the program did not close"

# A damaged line among the values and a section of someone else's: the stored size is still
# read, and the save keeps both as they stood.
printf '; by hand\r\n[Other]\r\nKey = v\r\n[TMainForm]\nNormPos=100,80,700,520\nBad=\0line\nShowCmd=1\n' >"$INI"
foreign=$(head -c 29 "$INI" | od -An -tx1)
start_game
window_geometry
((WIDTH > 560 && WIDTH <= 600)) || fail "the stored width (600) was not read past a damaged line: $WIDTH"
close_request
wait_exit 60 || fail "the program did not close"
[ "$(head -c 29 "$INI" | od -An -tx1)" = "$foreign" ] || fail "the other section was not kept as it stood"
grep -qaP '^Bad=\x00line$' "$INI" || fail "the damaged line was not kept"
# The file's first line ends in CR LF, so the lines written end so too.
grep -qxP 'ShowCmd=1\r' "$INI" || fail "no values saved, or not with the file's line ends"
echo "ok: a damaged line and another section are kept, and the values around them read"
