#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's own photos as a player meets them: the folder chosen in an earlier run is used
# again, a phone photo lying on its side (EXIF orientation 6) is shown the right way up on its
# two cards, and an empty file in the folder is reported once, in a message after the deal.
source "$(dirname "$0")/lib.sh"
start_x

keys() { xdotool key --delay 60 "$@"; }

photos=$E2E_TMP/Fotos
mkdir -p "$photos"
# Upright the photo is red above blue; the file holds it turned a quarter anticlockwise, with
# the orientation that turns it back, as a phone held upright writes it.
convert -size 240x360 xc:'rgb(220,30,30)' -fill 'rgb(30,30,220)' -draw 'rectangle 0,180 239,359' \
    -rotate -90 -quality 95 "$photos/IMG_0001.JPG"
python3 - "$photos/IMG_0001.JPG" <<'EOF'
import struct, sys
path = sys.argv[1]
data = open(path, 'rb').read()
tiff = b'MM' + struct.pack('>HIH', 42, 8, 1) + struct.pack('>HHIHH', 0x0112, 3, 1, 6, 0) + b'\0' * 4
payload = b'Exif\0\0' + tiff
open(path, 'wb').write(data[:2] + b'\xff\xe1' + struct.pack('>H', len(payload) + 2) + payload + data[2:])
EOF
: >"$photos/leer.jpg"
printf '[TMainForm]\nEigeneBilder=%s\n' "$photos" >"$XDG_CONFIG_HOME/duomira.ini"

start_game
message_shown() { xdotool search --onlyvisible --name '^Duomira$' >/dev/null 2>&1; }
message_gone() { ! message_shown; }
wait_for 60 message_shown || fail "no message names the empty file"
keys Return
wait_for 30 message_gone || fail "the message did not close"
echo "ok: the empty file is reported in a message after the deal"

near() {  # "r,g,b" "r,g,b": each channel within 60
    local a b i
    IFS=, read -ra a <<<"$1"
    IFS=, read -ra b <<<"$2"
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        ((d <= 60 && -d <= 60)) || return 1
    done
}

# "Alles aufdecken" (Hilfe, second item): every face for five seconds.
board_geometry
keys F10 Right Down Return
sleep 1
grab
upright=0
lying=0
for y in $(seq 0 7); do
    for x in $(seq 0 7); do
        card_centre "$x" "$y"
        quarter=$((CARD / 4))
        top=$(rgb_at "$CX" $((CY - quarter)))
        bottom=$(rgb_at "$CX" $((CY + quarter)))
        left=$(rgb_at $((CX - quarter)) "$CY")
        right=$(rgb_at $((CX + quarter)) "$CY")
        near "$top" 220,30,30 && near "$bottom" 30,30,220 && upright=$((upright + 1))
        near "$left" 220,30,30 && near "$right" 30,30,220 && lying=$((lying + 1))
    done
done
((lying == 0)) || fail "$lying cards show the photo on its side"
((upright == 2)) || fail "the photo is upright on $upright cards, not on its pair of two"
echo "ok: the phone photo is shown the right way up on both cards of its pair"
close_request
wait_exit 60 || fail "the program did not close"
grep -q "^EigeneBilder=$photos" "$XDG_CONFIG_HOME/duomira.ini" || fail "the chosen folder was not kept"
echo "ok: the chosen folder is kept"
