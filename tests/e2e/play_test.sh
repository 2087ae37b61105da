#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb with real X input: cards turn, a miss stays up for its pause and
# turns back and the computer plays, input made during a hold is handled after it in order, and
# a close request made during a hold closes the program once the hold is over.
#
# The pauses are judged from timestamped grabs: a card that turns back, or a hold that ends,
# before its time is a fault whatever the load; a late one only needs a wide limit.
source "$(dirname "$0")/lib.sh"

# Grab timing can be off by the clock's resolution; the program's own times are far longer.
TOLERANCE=0.03
# A change the program makes at a moment after `since` + `seconds` must not show in a grab that
# ended before that moment. Prints the offending grab, if any. Reads record_states' lines.
first_change_after() {  # index, from-letter, to-letters(regex), since, seconds
    awk -v i="$1" -v from="$2" -v to="$3" -v since="$4" -v secs="$5" -v tol=$TOLERANCE '
        { c = substr($3, i + 1, 1) }
        c == from && $1 >= since { seen = 1 }
        seen && c ~ "^(" to ")$" {
            if ($2 < since + secs - tol) print "grab ended " ($2 - since) " s after the start"
            exit
        }'
}

start_x
start_game
board_geometry
learn_back
wait_count back -eq 64 30
echo "ok: the first board shows 64 backs"

# A click turns a card.
click_card 0 0
wait_card 0 0 face 30

# Whether the recording shows card x y turn from one state to the other (f to b: a miss that
# turned back) in grabs that began at or after the moment.
recorded_turn() {  # x y from-letter to-letter since
    record_states | awk -v i="$(card_index "$1" "$2")" -v from="$3" -v to="$4" -v since="$5" '
        $1 >= since { c = substr($3, i + 1, 1) }
        $1 >= since && c == from { seen = 1 }
        seen && c == to { found = 1; exit }
        END { exit !found }'
}
# How the attempt whose second card is x y ended, from the recording: a pair leaves the board
# (its faces may show for a frame first), a miss shows both faces and turns them back.
attempt_decided() {  # x y since
    if recorded_card "$1" "$2" g "$3"; then
        OUTCOME=pair
    elif recorded_turn "$1" "$2" f b "$3"; then
        OUTCOME=miss
    else
        return 1
    fi
}

# Find a miss with the cards of row 0, each attempt judged from its recording. A press on a
# card of row 7 follows each second card at once: during a miss's pause it is dropped (the card
# stays down until the missed cards have turned back); after a pair it turns the first card of
# the next attempt.
second=1 extra_x=7
while :; do
    record_start
    pressed=$(stamp)
    click_card "$second" 0
    wait_card "$second" 0 "face|gone" 30
    extra_pressed=$(stamp)
    click_card "$extra_x" 7
    wait_for 30 attempt_decided "$second" 0 "$pressed" || fail "the attempt with card $second,0 came to no end"
    [ "$OUTCOME" = miss ] && break
    wait_card "$extra_x" 7 face 30
    record_stop
    second=$((second + 1)) extra_x=$((extra_x - 1))
    [ $second -lt 8 ] || fail "no miss found in row 0"
done

# The missed cards turn back no sooner than a second after the press, then the computer turns
# its first card.
turned_back=$(record_states | awk -v i="$(card_index "$second" 0)" -v since="$pressed" '
    $1 >= since && substr($3, i + 1, 1) == "f" { seen = 1 }
    seen && substr($3, i + 1, 1) == "b" { print $1; exit }')
computer_played() {
    record_states | awk -v since="$turned_back" '$1 > since && $3 ~ /f/ { found = 1; exit } END { exit !found }'
}
wait_for 30 computer_played || fail "the computer did not turn a card after the miss"
early=$(record_states | first_change_after "$(card_index "$second" 0)" f b "$pressed" 1.0)
[ -z "$early" ] || fail "the missed card turned back before its second was over: $early"
handled=$(record_states | awk -v i="$(card_index "$extra_x" 7)" -v since="$extra_pressed" -v until="$turned_back" '
    $1 >= since && $2 < until && substr($3, i + 1, 1) != "b" { print "at " $1 - since " s"; exit }')
[ -z "$handled" ] || fail "a press during the pause turned card $extra_x,7 $handled"
echo "ok: a miss stayed up for its second, a press during it was dropped, the cards turned back, and the computer played"

# A press made during the computer's move is handled after it (the recording still runs: the
# card may be the second of an attempt and turn back before anyone looks).
grab
target_x=6 target_y=6
[ "$(card_state $target_x $target_y)" = back ] || { target_x=5; target_y=6; }
click_card $target_x $target_y
wait_card $target_x $target_y "face|gone" 60
record_stop
echo "ok: a press made during the computer's move was handled after it"

# The rest without the computer: switch it off (the menu waits for any move to end), finish an
# open attempt, and wait until no card is up.
choose_option 4
grab
if [ "$(count_state face)" = 1 ]; then
    for cell in "4 4" "4 5" "5 4" "5 5" "2 4"; do
        # shellcheck disable=SC2086
        [ "$(card_state $cell)" = back ] && { click_card $cell; break; }
    done
fi
wait_count face -eq 0 60

# During "Alles aufdecken" three presses wait; afterwards the first two make an attempt, and the
# third is dropped while a miss is up. A run whose presses came after the hold (on a very slow
# machine) proves nothing and is made again.
grab
backs=()
for y in 2 3 4 5 6 7 1 0; do
    for x in 0 1 2 3 4 5 6 7; do
        [ "$(card_state $x $y)" = back ] && backs+=("$x $y")
    done
done
[ ${#backs[@]} -ge 3 ] || fail "fewer than three cards left face down"
read -r ax ay <<<"${backs[0]}"
read -r bx by <<<"${backs[1]}"
read -r cx cy <<<"${backs[2]}"
ia=$(card_index "$ax" "$ay") ib=$(card_index "$bx" "$by") ic=$(card_index "$cx" "$cy")

settled() {  # the attempt after the hold is decided and, for a miss, over
    recorded_now || return 1
    local a=${REC_NOW:ia:1} b=${REC_NOW:ib:1}
    [[ "$REC_NOW" == *b* ]] || return 1  # still in the hold
    { [ "$a" = g ] && [ "$b" = g ]; } && return 0
    record_states | awk -v ia=$ia -v ib=$ib '
        $3 ~ /b/ { a = substr($3, ia + 1, 1); b = substr($3, ib + 1, 1)
                   if (a == "f" && b == "f") miss = 1; else if (miss && a == "b") over = 1 }
        END { exit !over }'
}

for attempt in 1 2 3; do
    record_start
    asked=$(stamp)
    # The presses follow the menu's Return key at once: X hands them to the program in order,
    # so they come while the hold runs (or at the latest, on a very slow machine, after it).
    choose_help 2
    click_card "$ax" "$ay"
    click_card "$bx" "$by"
    click_card "$cx" "$cy"
    clicked=$(stamp)
    wait_for 30 recording_shows '^[fg]+$' || fail "Alles aufdecken did not show every face"
    wait_for 60 settled || { record_stop; fail "the presses during the hold came to no attempt"; }
    record_stop
    states=$(record_states)
    inside=$(awk -v t="$clicked" '$1 >= t && $3 !~ /b/ { print "yes"; exit }' <<<"$states")
    [ "$inside" = yes ] && break
    echo "the presses came after the hold (a slow machine); once more"
    wait_count face -eq 0 60
done
[ "$inside" = yes ] || fail "three times the presses could not be made during the hold"

# The hold: all faces, for no less than five seconds after the menu was chosen.
all_faces_then_backs=$(awk -v since="$asked" -v tol=$TOLERANCE '
    $1 >= since && $3 !~ /b/ { held = 1 }
    held && $3 ~ /b/ { if ($2 < since + 5 - tol) print "grab ended " ($2 - since) " s after"; exit }' \
    <<<"$states")
[ -z "$all_faces_then_backs" ] || fail "Alles aufdecken ended before five seconds: $all_faces_then_backs"
# After the hold, in order: the second card never turns before the first, and after a miss the
# third press is dropped. The first two may be a pair (the deal is random): both face up for a
# frame, then gone, and the third press is a new attempt's first card.
pair=$(awk -v ia=$ia -v ib=$ib 'END { print (substr($3, ia + 1, 1) substr($3, ib + 1, 1) == "gg") }' \
    <<<"$states")
verdict=$(awk -v ia=$ia -v ib=$ib -v ic=$ic -v pair="$pair" '
    $3 !~ /b/ { held = 1; next }
    !held { next }
    { a = substr($3, ia + 1, 1); b = substr($3, ib + 1, 1); c = substr($3, ic + 1, 1)
      if (b != "b" && a == "b" && !aseen) { print "the second press was handled first"; exit }
      if (a != "b") aseen = 1
      if (!pair && a == "f" && b == "f") miss = 1
      if (miss && c != "b") { print "the third press was not dropped after the miss: " $0; exit }
      last = a b c }
    END { if (!aseen) print "the first press was never handled" }' <<<"$states")
[ -z "$verdict" ] || fail "presses during the hold: $verdict"
echo "ok: Alles aufdecken held every face for five seconds; the presses made during it were handled after it, in order"

# After a pair the third press turned the first card of an attempt: a fourth card ends it, so
# that no card stays up.
if [ "$pair" = 1 ]; then
    read -r dx dy <<<"${backs[3]:?fewer than four cards left face down}"
    click_card "$dx" "$dy"
fi

# A close request during a hold closes the program after the hold, not inside it: the program
# may not be gone sooner than five seconds after the menu was chosen.
wait_count face -eq 0 60
record_start
asked=$(stamp)
choose_help 2
wait_for 30 recording_shows '^[fg]+$' || fail "Alles aufdecken did not show every face"
close_request
wait_exit 60 || fail "the program did not close after the hold"
ended=$(stamp)
record_stop
awk -v a="$asked" -v e="$ended" -v tol=$TOLERANCE 'BEGIN { exit !(e - a >= 5 - tol) }' ||
    fail "the program closed inside the hold, $(awk -v a="$asked" -v e="$ended" 'BEGIN { print e - a }') s after it began"
echo "ok: a close request during a hold closed the program after it"
