# SPDX-License-Identifier: GPL-3.0-or-later
# Shared pieces of the end-to-end runs: a private X server with a window manager, the real
# program started in it, and real X input through xdotool.
#
# Timing: nothing here sleeps a fixed time and then looks once. A card's state is judged from a
# recording: samples of the board, many a second, each carrying the moments it began and ended
# (record_start, record_stop), so a state shown for a single frame counts. A wait reads the
# recording until what it waits for is there, with a wide limit, since a loaded machine can
# stretch any step by seconds. What the program itself times (a pause, a hold) is judged from
# the same samples: a change seen too early is a fault however loaded the machine is, so those
# bounds are tight; a change seen late only says the machine was slow, so those bounds are wide.
set -euo pipefail
export LC_NUMERIC=C  # the moments below are written with a decimal point
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

DUOMIRA_BIN=$(realpath "${1:?path to the duomira program}")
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
    [ -f "$E2E_TMP/duomira.log" ] && sed 's/^/  program: /' "$E2E_TMP/duomira.log" >&2
    [ -s "$E2E_TMP/xvfb.log" ] && sed 's/^/  Xvfb: /' "$E2E_TMP/xvfb.log" >&2
    [ -s "$E2E_TMP/openbox.log" ] && sed 's/^/  openbox: /' "$E2E_TMP/openbox.log" >&2
    [ -s "$E2E_TMP/reader.log" ] && tail -n 30 "$E2E_TMP/reader.log" | sed 's/^/  reader: /' >&2
    # The last recording's last samples: start, end and each card's state (b, f or g), row by row.
    [ -n "${REC_DIR:-}" ] && record_states 2>/dev/null | tail -n 12 | sed 's/^/  recorded: /' >&2
    if [ -n "${DISPLAY:-}" ] && [ -n "${E2E_SHOTS:-}" ]; then
        import -window root "$E2E_SHOTS/failure-$(date +%s).png" 2>/dev/null || true
    fi
    exit 1
}

# Runs the command until it succeeds, for at most the given seconds: wait_for 10 cmd args...
wait_for() {
    local limit=$1 deadline
    shift
    deadline=$(now_ms)
    deadline=$((deadline + limit * 1000))
    until "$@"; do
        (($(now_ms) < deadline)) || return 1
        sleep 0.05
    done
}
now_ms() { local t=$EPOCHREALTIME; echo $((${t%.*} * 1000 + 10#${t#*.} / 1000)); }

window_manager_ready() { wmctrl -m >/dev/null 2>&1; }

# A private X server (and openbox when asked); the settings go to a fresh config folder, and
# no picture of the user's own is read.
start_x() {
    local with_wm=${1:-wm}
    # Xvfb takes a display number that is free and says which: no race with other X servers
    # starting or ending beside this run.
    # The screen is kept in a file as well (-fbdir), which record_start samples.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -fbdir "$E2E_TMP" 3>"$E2E_TMP/display" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    wait_for 30 test -s "$E2E_TMP/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
    wait_for 30 xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
    if [ "$with_wm" = wm ]; then
        # A loaded machine has seen openbox give up on a display that had just answered:
        # it gets three tries.
        local try
        for try in 1 2 3; do
            openbox --sm-disable >>"$E2E_TMP/openbox.log" 2>&1 &
            E2E_PIDS+=($!)
            wait_for 20 window_manager_ready && break
            kill "$!" 2>/dev/null || true
            echo "openbox did not start on $DISPLAY (try $try)" >&2
        done
        window_manager_ready || fail "openbox did not start"
    fi
    export XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data"
    mkdir -p "$XDG_CONFIG_HOME"
    unset QT_QPA_PLATFORM
}

# Starts the program (from another working directory, as a user may) and waits for its window.
start_game() {
    (cd "$E2E_TMP" && exec "$DUOMIRA_BIN") >"$E2E_TMP/duomira.log" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
    wait_for_main_window
}

# Waits (widely) for the main window to be mapped and its board painted; sets GAME_WIN.
main_window_found() {
    GAME_WIN=$(xdotool search --onlyvisible --name '^VEL-TOR Duomira 1.0$' 2>/dev/null | head -n 1 || true)
    [ -n "$GAME_WIN" ]
}
board_painted() { main_window_found && surface_origin 2>/dev/null; }
wait_for_main_window() {
    wait_for 30 main_window_found || fail "the main window did not appear"
    wait_for 30 board_painted || fail "the main window shows no board"
}

# The client area on the screen: X Y WIDTH HEIGHT. (xdotool's own answer is off by the frame
# under a reparenting window manager; xwininfo's absolute corner is right.)
window_geometry() {
    local info
    info=$(xwininfo -id "$GAME_WIN") || return 1
    X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    WIDTH=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    HEIGHT=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
}

# The paint surface's origin on the screen: the first green row of the client area, below
# the menu bar.
surface_origin() {
    window_geometry
    SURFACE_X=$X
    local offset
    offset=$(convert x:root -crop "1x120+$((X + 2))+$Y" -depth 8 txt:- 2>/dev/null |
        awk -F'[:,]' '/\(0,128,0/ && !found { print $2; found = 1 }')
    [ -n "$offset" ] || { echo "no paint surface found in the window" >&2; return 1; }
    SURFACE_Y=$((Y + offset))
}

# Moves the pointer and clicks. (mousemove --sync waits for a motion that never comes when the
# pointer is already there.)
click_screen() {
    xdotool mousemove "$1" "$2" sleep 0.05 click 1
}
click_at() {  # x y in the paint surface's pixels
    surface_origin || fail "no paint surface found in the window"
    click_screen $((SURFACE_X + $1)) $((SURFACE_Y + $2))
}

shot() { import -window root "$1"; }

# Pixel colour "r,g,b" of the root window at x y.
pixel() {
    convert x:root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -n 1 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

game_running() { kill -0 "$GAME_PID" 2>/dev/null; }

close_request() { wmctrl -i -c "$GAME_WIN"; }

game_ended() { ! game_running; }
wait_exit() {  # seconds
    wait_for "$1" game_ended
}

# One grab of the whole screen as raw RGB, read pixel by pixel without further processes.
grab() {
    import -window root -depth 8 "rgb:$E2E_TMP/frame.rgb"
    GRAB_STATES=""
    # Read here, in the caller's shell, so that card_state and count_state in $(...) reuse it.
    [ -z "${CARD:-}" ] || grab_states
}

# --- Recording: the board sampled in the background, straight from the screen Xvfb keeps in a
# file (-fbdir), many times a second until record_stop; record_states then prints one line per
# sample, "start end states", the states a b/f/g letter per card, row by row (see frames.py).
# A card shown for a single frame is caught this way however loaded the machine is.
# sampler_start <what> <samples file> <command...>: a sampler in the background, stopped with
# the run, waited for until its first sample is written (Python can take seconds to start on a
# loaded machine); SAMPLER_PID gets its process. sampler_stop <stop file> <pid> ends it.
sampler_start() {
    local what=$1 samples=$2
    shift 2
    "$@" &
    SAMPLER_PID=$!
    E2E_PIDS+=("$SAMPLER_PID")
    wait_for 60 test -s "$samples" || fail "the recording of $what did not start"
}
sampler_stop() {
    touch "$1"
    wait "$2" 2>/dev/null || true
}
record_start() {
    board_geometry
    REC_DIR=$E2E_TMP/recording-$(now_ms)
    mkdir -p "$REC_DIR"
    # Debian's own Python: a version manager's shim on the PATH can take seconds to start.
    sampler_start "the screen" "$REC_DIR/states" /usr/bin/python3 "$E2E_DIR/frames.py" --record \
        "$E2E_TMP/Xvfb_screen0" "$REC_DIR/states" "$SURFACE_X" "$SURFACE_Y" "$CARD" "$BACK_RGB" \
        "$REC_DIR/stop"
    REC_PID=$SAMPLER_PID
}
record_stop() { sampler_stop "$REC_DIR/stop" "$REC_PID"; }
record_states() {  # complete lines only: the sampler may be writing the last one
    awk 'NF == 3 && length($3) == 64' "$REC_DIR/states" 2>/dev/null
}
# The states of the newest sample of the recording so far.
recorded_now() {
    REC_NOW=$(record_states | tail -n 1 | cut -d' ' -f3)
    [ -n "$REC_NOW" ]
}
# Whether any sample of the recording so far matches the pattern (an awk regular expression
# over the states), e.g. recording_shows '^[fg]+$' once every card has shown its face. Short
# states are caught this way even when the machine is too slow to look often.
recording_shows() {
    record_states | awk -v re="$1" '$3 ~ re { found = 1 } END { exit !found }'
}
# The index of card x y in a states string.
card_index() { echo $(($2 * 8 + $1)); }
# The moment, in seconds, of an event in the shell's clock (the same as the samples' times).
stamp() { echo "$EPOCHREALTIME"; }
SCREEN_W=1280
# The b/f/g letters of the 64 cards in the last grab, read in one go (a pixel at a time would
# take seconds on a loaded machine, longer than the holds the tests watch).
grab_states() {
    [ -n "${GRAB_STATES:-}" ] || GRAB_STATES=$(/usr/bin/python3 "$E2E_DIR/frames.py" --screen \
        "$E2E_TMP/frame.rgb" "$SCREEN_W" "$SURFACE_X" "$SURFACE_Y" "$CARD" "$BACK_RGB")
}
rgb_at() {  # x y on the screen -> "r,g,b" from the last grab
    od -An -tu1 -j $((($2 * SCREEN_W + $1) * 3)) -N3 "$E2E_TMP/frame.rgb" | awk '{ print $1 "," $2 "," $3 }'
}

# The 8 x 8 board's geometry on a surface whose cards are limited by its height (the designed
# window is): card side h, cell (x, y) from left = x * (h + 5) + 10.
board_geometry() {
    GRAB_STATES=""
    surface_origin || fail "no paint surface found in the window"
    local height
    height=$((HEIGHT - (SURFACE_Y - Y)))
    CARD=$(((height - 5 * 8 - 15) / 8))
}
card_centre() {  # x y -> sets CX CY on the screen
    CX=$((SURFACE_X + $1 * (CARD + 5) + 10 + CARD / 2))
    CY=$((SURFACE_Y + $2 * (CARD + 5) + 10 + CARD / 2))
}
click_card() {
    card_centre "$1" "$2"
    click_screen "$CX" "$CY"
}
# "back", "face" or "gone" for card x y in the last grab; BACK_RGB is the back's colour there.
card_state() {
    grab_states
    case ${GRAB_STATES:$(card_index "$1" "$2"):1} in
        g) echo gone ;;
        b) echo back ;;
        *) echo face ;;
    esac
}
learn_back() {  # at the point where frames.py reads each card
    grab
    BACK_RGB=$(rgb_at $((SURFACE_X + 10 + CARD / 4)) $((SURFACE_Y + 10 + CARD / 4)))
    GRAB_STATES=""
    grab_states
}
BACK_RGB=0,0,0
# The b/f/g letters of states given as words: "face|gone" -> fg.
state_letters() {
    local letters="" word
    for word in ${1//|/ }; do letters+=${word:0:1}; done
    echo "$letters"
}
# Whether the recording shows card x y in one of the given letters in a sample that began at or
# after the given moment. Sets CARD_STATE to the state found, or else to the newest sample's.
recorded_card() {  # x y letters since
    local seen
    seen=$(record_states | awk -v i="$(card_index "$1" "$2")" -v want="$3" -v since="$4" '
        $1 >= since { last = substr($3, i + 1, 1); if (index(want, last)) { found = 1; exit } }
        END { if (last != "") print (found ? "yes " : "no ") last }')
    case ${seen#* } in g) CARD_STATE=gone ;; b) CARD_STATE=back ;; f) CARD_STATE=face ;; *) CARD_STATE="unseen" ;; esac
    [ "${seen%% *}" = yes ]
}
# Whether the recording shows, since the moment, a number of cards in the state that compares as
# asked, held for SETTLED seconds: recorded_count f -eq 0 <since>. A count the board passes on
# the way (no card up between the computer's repaint and its next card) is no settled board.
SETTLED=1.5
recorded_count() {  # letter operator number since
    record_states | awk -v l="$1" -v op="$2" -v n="$3" -v since="$4" -v settled=$SETTLED '
        $1 >= since { k = gsub(l, "", $3)
                      if ((op == "-eq" && k == n) || (op == "-ge" && k >= n) || (op == "-le" && k <= n) ||
                          (op == "-gt" && k > n) || (op == "-lt" && k < n)) {
                          if (from == "") from = $1
                          if ($2 - from >= settled) { found = 1; exit }
                      } else from = "" }
        END { exit !found }'
}
# Whether a recording runs.
recording() { [ -n "${REC_PID:-}" ] && kill -0 "$REC_PID" 2>/dev/null && [ ! -e "$REC_DIR/stop" ]; }
# Waits until card x y shows in one of the given states (face|back|gone) in a sample of the board
# taken after the call: the state a card showed for a moment counts, even if it was gone before
# anyone could look. The limit in seconds is wide: under load a repaint can take seconds to reach
# the screen. Records for the wait unless a recording runs.
wait_card() {
    local x=$1 y=$2 want=$3 limit=$4 since own=""
    since=$(stamp)
    recording || { record_start; own=yes; }
    CARD_STATE=unseen
    wait_for "$limit" recorded_card "$x" "$y" "$(state_letters "$want")" "$since" ||
        fail "card $x,$y stayed $CARD_STATE, wanted $want"
    [ -z "$own" ] || record_stop
}
# Waits until the board, recorded from the call on, shows a number of cards in the state that
# compares as asked, and keeps it for SETTLED seconds: wait_count face -ge 1 10
wait_count() {
    local since own=""
    since=$(stamp)
    recording || { record_start; own=yes; }
    wait_for "$4" recorded_count "${1:0:1}" "$2" "$3" "$since" || fail "never $2 $3 cards $1 within $4 s"
    [ -z "$own" ] || record_stop
}
count_state() {  # state -> how many of the 64 cards are in it in the last grab
    grab_states
    local only=${GRAB_STATES//[^${1:0:1}]/}
    echo ${#only}
}

# Opens a menu of the menu bar (at x in the bar) and chooses its n-th item with the keyboard,
# which skips separators.
popup_count() { xdotool search --onlyvisible --name '.*' 2>/dev/null | wc -l; }
popup_opened() { [ "$(popup_count)" -gt "$1" ]; }
choose_in_menu() {
    surface_origin || fail "no paint surface found in the window"
    local before
    before=$(popup_count)
    click_screen $((SURFACE_X + $1)) $(((Y + SURFACE_Y) / 2))
    wait_for 20 popup_opened "$before" || fail "the menu did not open"
    xdotool key --delay 40 $(printf 'Down %.0s' $(seq "$2")) Return
}
choose_option() { choose_in_menu 30 "$1"; }
choose_help() { choose_in_menu 85 "$1"; }
