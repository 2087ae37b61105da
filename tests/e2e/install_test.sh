#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` of this build into a private prefix: the program, its 33 pictures linked into
# its folder, the command, a menu entry, icons and metainfo that the desktop's own tools
# accept. Started by name through the launcher, the installed program finds its pictures and
# its window carries the icon.
source "$(dirname "$0")/lib.sh"

BUILD=$(dirname "$DUOMIRA_BIN")
PREFIX=$E2E_TMP/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >"$E2E_TMP/install.log" 2>&1 ||
    { cat "$E2E_TMP/install.log" >&2; fail "cmake --install failed"; }

# --- What lands where: the program in lib/games/duomira, the pictures in share/games/duomira
# with a link to each beside the program, the command in games/ a link to the program.
[ -x "$PREFIX/lib/games/duomira/duomira" ] || fail "no program in lib/games/duomira"
pictures=$(find "$PREFIX/share/games/duomira" -type f -name 'bild*.jpg' | wc -l)
[ "$pictures" = 33 ] || fail "share/games/duomira holds $pictures pictures, not 33"
for i in $(seq 0 32); do
    [ -s "$PREFIX/share/games/duomira/bild$i.jpg" ] || fail "bild$i.jpg is not installed"
    link=$PREFIX/lib/games/duomira/bild$i.jpg
    [ -L "$link" ] && [ "$(readlink "$link")" = "../../../share/games/duomira/bild$i.jpg" ] ||
        fail "bild$i.jpg is not linked beside the program by a relative link"
done
[ -L "$PREFIX/games/duomira" ] || fail "the command is not a link"
[ "$(readlink "$PREFIX/games/duomira")" = ../lib/games/duomira/duomira ] ||
    fail "the command points to $(readlink "$PREFIX/games/duomira")"
[ "$(zcat "$PREFIX/share/man/man6/duomira.6.gz" | head -c 300 | grep -c '^.TH DUOMIRA 6')" = 1 ] ||
    fail "no English manual page"
zcat "$PREFIX/share/man/de/man6/duomira.6.gz" | grep -q '^.SH BESCHREIBUNG' || fail "no German manual page"
[ -s "$PREFIX/share/doc/duomira/copyright" ] && [ -s "$PREFIX/share/doc/duomira/changelog.gz" ] ||
    fail "no copyright file or changelog"
for size in 16 32 48 64 128 256; do
    icon=$PREFIX/share/icons/hicolor/${size}x$size/apps/duomira.png
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] ||
        fail "no ${size}x$size icon"
done
grep -q '<svg' "$PREFIX/share/icons/hicolor/scalable/apps/duomira.svg" || fail "no SVG icon"
echo "ok: program, pictures and their links, command, manual pages, documents and icons in place"

desktop=$(find "$PREFIX/share/applications" -name '*.desktop')
[ "$(echo "$desktop" | wc -l)" = 1 ] || fail "not exactly one menu entry: $desktop"
app_id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the menu entry"
grep -qx 'Categories=Game;CardGame;' "$desktop" || fail "wrong categories"
grep -qx 'Exec=duomira' "$desktop" || fail "the entry does not start the launcher"
grep -qx 'Icon=duomira' "$desktop" || fail "the entry does not name our icon"
for key in Name GenericName Comment; do
    grep -q "^$key=[A-Za-z]" "$desktop" || fail "no English $key"
    grep -q "^$key\[de\]=" "$desktop" || fail "no German $key"
done
grep -qx 'Comment\[de\]=Kartenpaare finden, allein oder gegen den Computer' "$desktop" ||
    fail "the German comment is missing"
metainfo=$PREFIX/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli refuses the metainfo"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the menu entry"
for element in '<screenshot type="default">' '<project_license>' '<content_rating type="oars-1.1"' \
    '<release version="1.0"'; do
    grep -qF "$element" "$metainfo" || fail "the metainfo lacks $element"
done
echo "ok: menu entry and metainfo validate"

# --- The installed program, by name on the PATH, from another folder.
export PATH=$PREFIX/games:$PATH
DUOMIRA_BIN=duomira
start_x
start_game
# An error box about the pictures comes before the main window, so it would be up by now.
for id in $(xdotool search --onlyvisible --name '^Duomira$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$id")" != Duomira ] || fail "an error box: the pictures were not found"
done
board_geometry
grab
card_centre 0 0
back=$(rgb_at "$CX" "$CY")
[ "$back" != "255,255,255" ] && [ "$back" != "0,128,0" ] || fail "card 0,0 shows no picture ($back)"
echo "ok: started through the launcher, the program found its pictures"

icons=$(xprop -id "$GAME_WIN" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 32 48 128; do  # Qt hands the window manager sizes up to 128
    [[ "$icons" == *"Icon ($size x $size)"* ]] || fail "the window lacks the ${size}x$size icon: $icons"
done
wm_class=$(xprop -id "$GAME_WIN" WM_CLASS)
grep -q "StartupWMClass=duomira" "$desktop" && [[ "$wm_class" == *'"duomira"'* ]] ||
    fail "the window's class ($wm_class) does not match the menu entry"
echo "ok: the window carries the icon ($icons)"

close_request
wait_exit 60 || fail "the installed program did not close"
echo "ok: closed"
