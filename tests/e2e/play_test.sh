#!/usr/bin/env bash
# The real program under Xvfb with real X input: cards turn, a miss turns back and the computer
# plays, input made during a hold is handled after it in order, and a close request made during
# a hold closes the program once the hold is over.
source "$(dirname "$0")/lib.sh"

start_x
start_game
board_geometry
learn_back
[ "$(count_state back)" = 64 ] || fail "the first board does not show 64 backs"

# A click turns a card.
click_card 0 0
wait_card 0 0 face 3

# Find a miss with the cards of row 0; a pair leaves the board instead.
second=1
while :; do
    click_card "$second" 0
    sleep 0.3
    grab
    [ "$(card_state "$second" 0)" = face ] && break
    [ "$(card_state "$second" 0)" = gone ] || fail "second card neither up nor gone"
    second=$((second + 1))
    [ $second -lt 8 ] || fail "no miss found in row 0"
    click_card 0 7
    wait_card 0 7 "face|gone" 3
done

# Presses during the pause are dropped: card 7,7 stays down unless the computer turns it.
click_card 7 7
# The missed cards turn back after the pause, then the computer turns its first card.
wait_card "$second" 0 back 4
for _ in $(seq 30); do
    grab
    [ "$(count_state face)" -ge 1 ] && break
    sleep 0.1
done
[ "$(count_state face)" -ge 1 ] || fail "the computer did not turn a card"
echo "ok: a miss turned back and the computer played"

# A press made during the computer's move is handled after it.
target_x=6 target_y=6
grab
[ "$(card_state $target_x $target_y)" = back ] || { target_x=5; target_y=6; }
click_card $target_x $target_y
wait_card $target_x $target_y "face|gone" 20
echo "ok: a press made during the computer's move was handled after it"

# Close whatever attempt is open, then wait for any computer move to end.
sleep 3.5
grab
if [ "$(count_state face)" = 1 ]; then
    click_card 4 4
    sleep 4
fi
sleep 4

# During "Alles aufdecken" three presses wait; afterwards the first two make an attempt.
choose_help 2
sleep 0.5
grab
[ "$(count_state back)" = 0 ] || fail "Alles aufdecken does not show every face"
a=(3 3) b=(3 4) c=(3 5)
for cell in a b c; do
    declare -n pos=$cell
    grab
    click_card "${pos[0]}" "${pos[1]}"
done
for _ in $(seq 80); do
    grab
    [ "$(count_state back)" -gt 0 ] && break
    sleep 0.1
done
sa=$(card_state 3 3) sb=$(card_state 3 4) sc=$(card_state 3 5)
echo "after the hold: $sa $sb $sc"
[ "$sa" != back ] && [ "$sb" != back ] || fail "the presses during the hold were not handled in order"
if [ "$sa" = face ]; then
    [ "$sc" = back ] || fail "the third press should be dropped after the miss"
fi
echo "ok: presses during Alles aufdecken were handled after it, in order"

# A close request during a hold closes the program after the hold.
sleep 4
choose_help 2
sleep 0.5
close_request
sleep 1
game_running || fail "the program closed inside the hold"
wait_exit 8 || fail "the program did not close after the hold"
echo "ok: a close request during a hold closed the program after it"
