#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on GNOME's own compositor, Debian's mutter, headless with a virtual screen of
# 1280 x 1024, on a D-Bus session and a runtime folder of the run's own: natively on Wayland and
# once through Xwayland. Each time the window shows and takes the keyboard, a card turned by
# keys that mutter hands on (its remote-desktop interface, as its own keyboard would) reads as
# turned over AT-SPI, and the window closes by mutter's own close key with the settings stored.
# On Wayland a program cannot learn where its window is: the size and the maximised state are
# stored, and the position stays the one an X11 session stored, where the window comes back, as
# large as it was, on X11 (here Xwayland) after the Wayland runs. And when the compositor ends
# under the running program (the session ends), the options changed before are there at the
# next start.
source "$(dirname "$0")/screen_reader.sh"
source "$(dirname "$0")/lib.sh"

command -v mutter >/dev/null || { echo "skipped: mutter is not installed"; exit 77; }
command -v Xwayland >/dev/null || { echo "skipped: Xwayland is not installed"; exit 77; }
qt_plugins=$(/usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
compgen -G "${qt_plugins:-/nonexistent}/platforms/libqwayland-*.so" >/dev/null ||
    { echo "skipped: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }

export XDG_CONFIG_HOME=$E2E_TMP/config GSETTINGS_BACKEND=memory QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
INI=$XDG_CONFIG_HOME/duomira.ini
mkdir -p "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
reader registry

# mutter with Xwayland (x11) or without (wayland); exits 77 where it cannot start at all.
start_mutter() {
    local with=$1 options=(--no-x11) log=$E2E_TMP/mutter.log
    [ "$with" = x11 ] && options=()
    mutter --headless --wayland "${options[@]}" --virtual-monitor 1280x1024 \
        --wayland-display duomira-e2e >"$log" 2>&1 &
    MUTTER_PID=$!
    E2E_PIDS+=("$MUTTER_PID")
    wait_for 60 mutter_answered || true
    if [ ! -S "$XDG_RUNTIME_DIR/duomira-e2e" ]; then
        echo "skipped: mutter did not start here:" && sed 's/^/  mutter: /' "$log"
        exit 77
    fi
    export WAYLAND_DISPLAY=duomira-e2e
    if [ "$with" = x11 ]; then
        wait_for 60 grep -q 'Using public X11 display' "$log" || fail "mutter started no Xwayland"
        DISPLAY=$(sed -nE 's/.*Using public X11 display (:[0-9]+).*/\1/p' "$log")
        XAUTHORITY=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n 1)
        export DISPLAY XAUTHORITY
    fi
    start_keys
}
# Its Wayland socket is there, or it has ended.
mutter_answered() { [ -S "$XDG_RUNTIME_DIR/duomira-e2e" ] || ! kill -0 "$MUTTER_PID" 2>/dev/null; }
stop_mutter() {
    exec 7>&-
    kill "$MUTTER_PID" 2>/dev/null || true
    wait "$MUTTER_PID" 2>/dev/null || true
    unset DISPLAY XAUTHORITY WAYLAND_DISPLAY
}

# The keyboard: one remote-desktop session of mutter for the compositor's life (mutter_keys.py),
# fed a line of keys at a time through file descriptor 7.
start_keys() {
    local fifo=$E2E_TMP/keys
    rm -f "$fifo" "$fifo.out"
    mkfifo "$fifo"
    /usr/bin/python3 "$E2E_DIR/mutter_keys.py" <"$fifo" >"$fifo.out" 2>>"$E2E_TMP/reader.log" &
    E2E_PIDS+=($!)
    exec 7>"$fifo"
    wait_for 60 grep -q ready "$fifo.out" || fail "mutter's remote-desktop keyboard did not start"
}
keys() { echo "$*" >&7; }

start_game_on() {  # wayland or xcb
    (cd "$E2E_TMP" && QT_QPA_PLATFORM=$1 exec "$DUOMIRA_BIN") >"$E2E_TMP/duomira.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    window_is active || fail "the window did not show with the keyboard's focus: $(reader window | tr '\n' ' ')"
    [ "$(reader cards | grep -c ': verdeckt$')" = 64 ] || fail "the board does not read 64 cards face down"
    # Xwayland drops the first key its focused window gets from mutter's virtual keyboard (it
    # takes that keyboard's keymap then); a Shift alone does nothing in the game either way.
    keys Shift
}
# Waits (widely) until the main window shows, named as it is, and is active, or inactive.
window_said() { [ "$(reader window 2>/dev/null | sed -n 2p)" = "$1" ]; }
window_is() { wait_for 60 window_said "$1"; }
window_width() { reader window | sed -nE '3s/x.*//p'; }
wide() { (($(window_width) >= 1200)); }
narrow() { (($(window_width) < 1200)); }

turn_by_keys() {
    keys Right space
    local turned
    turned=$(reader turned 2 1) || fail "card 2, 1 cannot be read"
    [ "$turned" != "Karte 2, 1: verdeckt" ] || fail "Right and Space sent through mutter turned no card"
    echo "ok: $PLATFORM: Right and Space through mutter turned card 2, 1: \"$turned\""
}
close_by_keys() {
    keys Alt+F4
    wait_exit 60 || fail "mutter's Alt+F4 did not close the program"
    wait "$GAME_PID" || fail "the program ended with status $? after a close"
}
ini_has() { grep -qx "$1" "$INI" || fail "$PLATFORM: the settings lack $1: $(cat "$INI")"; }

# Through Xwayland first, on a fresh settings folder: it stores a position, as on X11.
PLATFORM=Xwayland
start_mutter x11
start_game_on xcb
echo "ok: Xwayland: the window shows, active, with 64 cards"
turn_by_keys
close_by_keys
ini_has 'ShowCmd=1'
ini_has 'Visible=0'
grep -qE '^NormPos=[0-9]+,[0-9]+,[0-9]+,[0-9]+$' "$INI" || fail "Xwayland stored no normal rectangle: $(cat "$INI")"
x11_rect=$(sed -n 's/^NormPos=//p' "$INI")
[[ "$x11_rect" != 0,0,* ]] || fail "Xwayland stored the position 0,0"
echo "ok: Xwayland: closed by Alt+F4, placement $x11_rect stored"
stop_mutter

# Natively on Wayland, after that run: maximised and closed, then restored and closed; the
# maximised state comes and goes, the position stays.
PLATFORM=Wayland
start_mutter wayland
start_game_on wayland
echo "ok: Wayland: the window shows, active, with 64 cards"
turn_by_keys
keys Alt+F10
wait_for 60 wide || fail "mutter's Alt+F10 did not maximise the window"
close_by_keys
ini_has 'ShowCmd=3'
# The position must be the one Xwayland stored; the size is looked at back on Xwayland, where the
# frame is mutter's again (on Wayland the program draws its own).
wayland_rect=$(sed -n 's/^NormPos=//p' "$INI")
[ "${wayland_rect%,*,*}" = "${x11_rect%,*,*}" ] ||
    fail "Wayland replaced the position ${x11_rect%,*,*} by ${wayland_rect%,*,*}"
echo "ok: Wayland: closed maximised, ShowCmd=3, the position from Xwayland kept ($wayland_rect)"
start_game_on wayland
wait_for 60 wide || fail "the window was not maximised again on Wayland"
keys Alt+F10
wait_for 60 narrow || fail "mutter's Alt+F10 did not restore the window"
close_by_keys
ini_has 'ShowCmd=1'
ini_has "NormPos=$wayland_rect"
echo "ok: Wayland: opened maximised again; restored and closed, ShowCmd=1 and the same rectangle kept"
stop_mutter

# Back on Xwayland, the window comes where Xwayland put it, at the size it had there: the Wayland
# runs neither moved nor resized it.
PLATFORM=Xwayland
start_mutter x11
start_game_on xcb
close_by_keys
ini_has "NormPos=$x11_rect"
echo "ok: Xwayland again: the window came back as $x11_rect"
stop_mutter
start_mutter wayland

# The session ends: both options toggled from the menu by keys, then the compositor goes.
checked() { reader checked | grep -qx "$1"; }
keys_toggle() {  # the n-th item of Optionen, its name
    keys F10 "$(printf 'Down %.0s' $(seq "$1"))" Return
    wait_for 60 checked "$2" || fail "F10 and the keys did not check \"$2\""
}
start_game_on wayland
keys_toggle 11 "Karten langsam wieder umdrehen"
keys_toggle 12 "Benutze vollen Bildschirm"
stop_mutter
wait_exit 60 || fail "the program outlived its compositor"
start_mutter wayland
start_game_on wayland
if ! checked "Karten langsam wieder umdrehen" || ! checked "Benutze vollen Bildschirm"; then
    fail "after the compositor ended, the next start lost the options: $(cat "$INI")"
fi
echo "ok: Wayland: both options toggled before the compositor ended are there at the next start"
close_by_keys
stop_mutter
