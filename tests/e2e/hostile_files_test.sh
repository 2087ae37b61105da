#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program among hostile files: pictures that cannot be read (an unreadable folder, a
# folder, an empty file, a symlink loop, a pipe, an endless device) and a settings file that is
# a folder, binary junk, 10 MB of text or read-only; HOME unset or unwritable. Each time the
# program says what is wrong or falls back soundly, stays playable, and closes cleanly.
#
# Tests run as root, which permission bits do not stop: the "unreadable" and "unwritable" cases
# run the program without root's right to override them (as any user runs it), or as nobody.
# Every file the cases make lies in the run's own temporary folder.
source "$(dirname "$0")/lib.sh"

BUILD=$(dirname "$DUOMIRA_BIN")
PLAIN_BIN=$DUOMIRA_BIN
start_x
SETTINGS=$XDG_CONFIG_HOME/duomira.ini

# Command prefixes: a user whom permission bits stop, and nobody.
AS_USER=()
AS_NOBODY=()
if [ "$(id -u)" = 0 ]; then
    AS_USER=(setpriv --bounding-set=-dac_override,-dac_read_search --)
    AS_NOBODY=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

# A private copy of the program and its pictures, for a case to spoil.
copy_program() {  # folder
    mkdir -p "$1"
    cp "$PLAIN_BIN" "$1/duomira"
    cp "$BUILD"/bild*.jpg "$1/"
}

launch() {  # command... (the program last)
    (cd "$E2E_TMP" && exec "$@") >"$E2E_TMP/duomira.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
}

find_window() {  # name pattern, seconds -> window id
    local id
    for _ in $(seq $(($2 * 20))); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        game_running || return 1
        sleep 0.05
    done
    return 1
}

# The visible window captioned exactly "Duomira" (xdotool matches names without regard to
# case, and Qt's hidden helper windows are named "duomira").
error_box() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Duomira$' 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Duomira ] && { echo "$id"; return 0; }
    done
    return 1
}

# The error box comes up before the main window; Return closes it. (Its text is not readable
# from outside; the unit tests check the messages.)
error_box_up() {
    BOX=$(error_box) && return 0
    game_running || fail "the program ended instead of showing an error box"
    return 1
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
dismiss_error_box() {
    wait_for 30 error_box_up || fail "no error box appeared"
    wait_for 30 viewable "$BOX" || fail "the error box was never shown"
    xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers Return
}

# The main window is up and plays: clicks on cards keep the program running. The cards may be
# white here, so the proof that the clicks were handled is a menu that opens after them (X
# delivers the input in order).
menu_closed() { [ "$(popup_count)" -le "$1" ]; }
expect_playable() {
    GAME_WIN=$(find_window '^VEL-TOR Duomira 1.0$' 30) || fail "the main window did not appear"
    wait_for_main_window
    board_geometry
    click_card 2 2
    click_card 3 5
    local before
    before=$(popup_count)
    click_screen $((SURFACE_X + 85)) $(((Y + SURFACE_Y) / 2))
    wait_for 30 popup_opened "$before" || fail "the program took no input after the clicks"
    xdotool key Escape
    wait_for 30 menu_closed "$before" || fail "the menu did not close"
    game_running || fail "the program ended after a click"
}

close_cleanly() {
    close_request
    wait_exit 30 || fail "the program did not close"
    local rc=0
    wait "$GAME_PID" || rc=$?
    [ "$rc" = 0 ] || fail "the program ended with status $rc"
}

# --- Pictures.

picture_case() {  # the spoiler function, which names the case
    local name=$1 spoil=$1 dir=$E2E_TMP/pictures-$1
    copy_program "$dir"
    "$spoil" "$dir"
    launch "${RUNNER[@]}" "$dir/duomira"
    dismiss_error_box
    expect_playable
    close_cleanly
    echo "ok: pictures $name: an error box, then a playable window"
    chmod -R u+rwX "$dir"
}

unreadable_folder() {
    chmod 0000 "$1"/bild*.jpg
    chmod 0111 "$1/duomira" "$1"
}
folder_instead() {
    rm "$1/bild5.jpg"
    mkdir "$1/bild5.jpg"
}
empty_file() { : >"$1/bild9.jpg"; }
symlink_loop() {
    rm "$1/bild3.jpg"
    ln -s bild3b.jpg "$1/bild3.jpg"
    ln -s bild3.jpg "$1/bild3b.jpg"
}
pipe_instead() {
    rm "$1/bild7.jpg"
    mkfifo "$1/bild7.jpg"
}
endless_device() {
    rm "$1/bild8.jpg"
    ln -s /dev/zero "$1/bild8.jpg"
}

RUNNER=("${AS_USER[@]}")
picture_case unreadable_folder
RUNNER=()
picture_case folder_instead
picture_case empty_file
picture_case symlink_loop
picture_case pipe_instead
picture_case endless_device

# --- The settings file. The program starts with its defaults, plays and closes; what was
# there is either left alone, or kept at the start of a file that now has a readable section,
# or (too large to read whole) set aside beside it.

# Called once expect_playable has seen the program take input: an error box about the start
# would have come before.
no_error_box() {
    ! error_box >/dev/null || fail "$1: an error box appeared"
}

left_alone_or_repaired() {  # name, copy of the file before
    if [ -f "$SETTINGS" ] && ! cmp -s "$SETTINGS" "$2"; then
        grep -q '^\[TMainForm\]$' "$SETTINGS" ||
            fail "$1: the settings file was changed into something unreadable"
        cmp -s "$SETTINGS.bak" "$2" || head -c "$(stat -c %s "$2")" "$SETTINGS" | cmp -s - "$2" ||
            fail "$1: what the settings file held was lost"
    fi
}

settings_case() {  # name, maker function, check function
    rm -rf "$XDG_CONFIG_HOME"
    mkdir -p "$XDG_CONFIG_HOME"
    "$2"
    launch "$PLAIN_BIN"
    expect_playable
    no_error_box "$1"
    close_cleanly
    "$3" "$1"
    echo "ok: settings $1"
}

folder_settings() {
    mkdir "$SETTINGS"
    echo keep >"$SETTINGS/inside"
}
folder_kept() {
    [ -d "$SETTINGS" ] && [ "$(cat "$SETTINGS/inside")" = keep ] || fail "$1: the folder was touched"
}

junk_settings() {
    LC_ALL=C awk 'BEGIN { srand(42); for (i = 0; i < 4096; i++) printf "%c", int(rand() * 256) }' \
        >"$SETTINGS"
    cp "$SETTINGS" "$E2E_TMP/before"
}
huge_settings() {
    { echo '[TMainForm]'; (yes 'NormPos=10,10,300,200' || true) | head -c 10485760; } >"$SETTINGS"
    cp "$SETTINGS" "$E2E_TMP/before"
}
sound_fallback() { left_alone_or_repaired "$1" "$E2E_TMP/before"; }

settings_case folder folder_settings folder_kept
settings_case binary_junk junk_settings sound_fallback
started=$(date +%s)
settings_case ten_megabytes huge_settings sound_fallback
(($(date +%s) - started < 30)) || fail "10 MB of settings made the program slow"

# A read-only settings file is read, and stays as it is: the user pinned these settings.
rm -rf "$XDG_CONFIG_HOME"
mkdir -p "$XDG_CONFIG_HOME"
printf '[TMainForm]\nFormVersion=0\nNormPos=40,30,700,560\nShowCmd=1\n' >"$SETTINGS"
chmod 0444 "$SETTINGS"
cp "$SETTINGS" "$E2E_TMP/before"
launch "${AS_USER[@]}" "$PLAIN_BIN"
expect_playable
no_error_box read_only
window_geometry
[ "$WIDTH" -le 660 ] || fail "read_only: the stored placement was not read (width $WIDTH)"
close_cleanly
cmp -s "$SETTINGS" "$E2E_TMP/before" || fail "read_only: the read-only settings file was changed"
echo "ok: settings read_only"

# --- HOME. Unset, the program runs as nobody, so that a fallback to the root folder cannot
# write there; unwritable, the save fails quietly.
chmod 0755 "$E2E_TMP"
nobody_dir=$E2E_TMP/nobody
copy_program "$nobody_dir"
chmod -R a+rX "$nobody_dir"
[ -e /.config/duomira.ini ] && had_root_file=1 || had_root_file=0
mkdir -m 0700 "$E2E_TMP/run-nobody"
[ "$(id -u)" != 0 ] || chown 65534:65534 "$E2E_TMP/run-nobody"
launch "${AS_NOBODY[@]}" env -u HOME -u XDG_CONFIG_HOME XDG_RUNTIME_DIR="$E2E_TMP/run-nobody" \
    "$nobody_dir/duomira"
expect_playable
no_error_box home_unset
close_cleanly
[ $had_root_file = 1 ] || [ ! -e /.config/duomira.ini ] || fail "home_unset: settings went to /.config"
echo "ok: HOME unset"

home=$E2E_TMP/home
mkdir -p "$home"
chmod 0555 "$home"
launch "${AS_USER[@]}" env -u XDG_CONFIG_HOME HOME="$home" "$PLAIN_BIN"
expect_playable
no_error_box home_unwritable
close_cleanly
[ -z "$(ls -A "$home")" ] || fail "home_unwritable: something was written into the unwritable home"
chmod 0755 "$home"
echo "ok: HOME unwritable"

# --- Outsized picture headers: what a header claims costs nothing before the data bears it out.

# The frame header claims another size: height and width, 16 bits each, 5 bytes in.
claim_size() {  # file width height
    local at
    at=$(LC_ALL=C grep -obUaP '\xff[\xc0\xc2]' "$1" | head -n 1 | cut -d: -f1)
    [ -n "$at" ] || fail "no frame header in $1"
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($3 >> 8)) $(($3 & 255)) $(($2 >> 8)) \
        $(($2 & 255)))" | dd of="$1" bs=1 seek=$((at + 5)) conv=notrunc status=none
}

# Progressive, 16384 x 16384 in full colour: its coefficients alone would take 1.6 GB, over the
# decoder's working memory, so it is reported from its header ("...bild6.jpg: JPEG picture too
# large to decode ...").
outsized_progressive() {
    convert -size 64x64 xc:gray -type TrueColor -interlace JPEG -sampling-factor 1x1 "$1/bild6.jpg"
    claim_size "$1/bild6.jpg" 16384 16384
}
picture_case outsized_progressive

# 16000 x 16000 over a few hundred bytes: the data ends early, which the decoder only warns
# about, and the picture is held at the screen's card size.
claim_dir=$E2E_TMP/pictures-claim
copy_program "$claim_dir"
claim_size "$claim_dir/bild4.jpg" 16000 16000
launch "$claim_dir/duomira"
expect_playable
no_error_box outsized_claim
claim_peak=$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$GAME_PID/status")
((claim_peak < 300)) || fail "outsized_claim: the program took $claim_peak MiB"
close_cleanly
echo "ok: pictures outsized_claim: no error, $claim_peak MiB at most"
