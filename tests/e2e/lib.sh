# Shared pieces of the end-to-end runs: a private X server with a window manager, the real
# program started in it, and real X input through xdotool.
set -euo pipefail

DUOMIRA_BIN=${1:?path to the duomira program}
E2E_TMP=$(mktemp -d)
E2E_PIDS=()

e2e_cleanup() {
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ] && [ -n "${E2E_SHOTS:-}" ]; then
        import -window root "$E2E_SHOTS/failure-$(date +%s).png" 2>/dev/null || true
    fi
    exit 1
}

# A private X server (and openbox when asked); the settings go to a fresh config folder.
start_x() {
    local with_wm=${1:-wm}
    local display
    for display in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    export DISPLAY=":$display"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
    if [ "$with_wm" = wm ]; then
        openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
        E2E_PIDS+=($!)
        sleep 0.5
    fi
    export XDG_CONFIG_HOME="$E2E_TMP/config"
    mkdir -p "$XDG_CONFIG_HOME"
    unset QT_QPA_PLATFORM
}

# Starts the program (from another working directory, as a user may) and waits for its window.
start_game() {
    (cd "$E2E_TMP" && exec "$DUOMIRA_BIN") >"$E2E_TMP/duomira.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    GAME_WIN=""
    for _ in $(seq 200); do
        GAME_WIN=$(xdotool search --name '^VEL-TOR Duomira 1.0$' 2>/dev/null | head -n 1 || true)
        [ -n "$GAME_WIN" ] && break
        sleep 0.05
    done
    [ -n "$GAME_WIN" ] || fail "the main window did not appear"
    sleep 0.5
}

# The paint surface's origin on the screen: the first green row of the client area, below
# the menu bar.
surface_origin() {
    eval "$(xdotool getwindowgeometry --shell "$GAME_WIN")"
    SURFACE_X=$X
    local offset
    offset=$(convert x:root -crop "1x120+$((X + 2))+$Y" -depth 8 txt:- 2>/dev/null |
        awk -F'[:,]' '/\(0,128,0/ { print $2; exit }')
    [ -n "$offset" ] || fail "no paint surface found in the window"
    SURFACE_Y=$((Y + offset))
}

click_at() {  # x y in the paint surface's pixels
    surface_origin
    xdotool mousemove --sync $((SURFACE_X + $1)) $((SURFACE_Y + $2)) click 1
}

shot() { import -window root "$1"; }

# Pixel colour "r,g,b" of the root window at x y.
pixel() {
    convert x:root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n 1 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

close_request() { wmctrl -i -c "$GAME_WIN"; }

wait_exit() {  # seconds
    for _ in $(seq $(($1 * 20))); do game_running || return 0; sleep 0.05; done
    return 1
}
