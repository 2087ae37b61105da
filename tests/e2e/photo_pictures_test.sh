#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Photographs as card pictures: a CMYK picture (inverted inks, as print software writes them) is
# shown in its colours; a set of 33 photos of 4000 x 3000 pixels is played, the program's memory
# bounded by the screen rather than by the files. (Outsized headers: hostile_files_test.sh.)
source "$(dirname "$0")/lib.sh"

BUILD=$(dirname "$DUOMIRA_BIN")
start_x

# A private copy of the program and its pictures.
picture_folder() {  # folder
    mkdir -p "$1"
    cp "$BUILD/duomira" "$1/"
    cp "$BUILD"/bild*.jpg "$1/"
}

# The most memory the running program has held, in MiB.
peak_mib() { awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$GAME_PID/status"; }

# The first frame is on the screen: the bottom left of the client area is the table's green.
wait_board() {
    for _ in $(seq 200); do
        window_geometry
        [ "$(pixel $((X + 2)) $((Y + HEIGHT - 3)))" = 0,128,0 ] && { board_geometry; return 0; }
        sleep 0.1
    done
    fail "$1: the board was not painted"
}

close_game() {
    close_request
    wait_exit 60 || fail "$1: the program did not close"
}

near() {  # "r,g,b" "r,g,b" tolerance
    local a b i
    IFS=, read -ra a <<<"$1"
    IFS=, read -ra b <<<"$2"
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        ((d <= $3 && -d <= $3)) || return 1
    done
}

# --- A CMYK card back shows its colour on every face-down card.
dir=$E2E_TMP/cmyk
picture_folder "$dir"
convert -size 96x96 'xc:rgb(200,60,40)' -colorspace CMYK -quality 95 "$dir/bild0.jpg"
[ "$(identify -format %[colorspace] "$dir/bild0.jpg")" = CMYK ] || fail "the back is not CMYK"
DUOMIRA_BIN=$dir/duomira start_game
wait_board cmyk
learn_back
near "$BACK_RGB" 200,60,40 16 || fail "a CMYK back shows as $BACK_RGB, not about 200,60,40"
close_game cmyk
echo "ok: a CMYK picture is shown in its colours ($BACK_RGB)"

# --- 33 photos of 4000 x 3000: the window comes, the cards turn, the memory stays bounded.
# A build without the benchmarks (the sanitizer build) has no picture maker: the rest is skipped.
if [ ! -x "$BUILD/duomira_make_large_pictures" ]; then
    echo "skipped: the photo set, as duomira_make_large_pictures is not built here"
    exit 77
fi
dir=$E2E_TMP/photos
picture_folder "$dir"
"$BUILD/duomira_make_large_pictures" "$dir" 4000 3000
DUOMIRA_BIN=$dir/duomira start_game
wait_board photos
learn_back
click_card 3 4
wait_card 3 4 face 10
peak=$(peak_mib)
[ -n "${E2E_SHOTS:-}" ] && shot "$E2E_SHOTS/photos-4000x3000.png"
((peak < 300)) || fail "33 photos of 4000 x 3000: the program took $peak MiB"
close_game photos
echo "ok: 33 photos of 4000 x 3000 are played in $peak MiB at most"
