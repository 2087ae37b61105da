#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads what each card of the board shows: b (back), f (face) or g (gone, the green table).
Recording: samples Xvfb's screen, which it keeps in a file (Xvfb -fbdir), over and over until
the stop file exists, and appends a line for each sample that differs from the one before (and
one every tenth of a second), "start end states": the moments it began and ended and the 64
letters row by row. Only whole screens count: samples read while Xvfb drew are left out.
  frames.py --record <Xvfb_screen0 file> <states file> <left> <top> <card side> <back r,g,b> <stop file>
One grab of the whole screen as raw 8-bit RGB, its states alone:
  frames.py --screen <file> <screen width> <left> <top> <card side> <back r,g,b>
where left and top are the board's origin on the screen."""
import mmap
import os
import struct
import sys
import time

TABLE = (0, 128, 0)
SIDE = 8
# A sample takes well under a millisecond; the pause keeps the sampler from taking a core.
PAUSE = 0.01
KEEP_EVERY = 0.1


# Each card is read a quarter of its side in from its top-left corner, not at its centre: the
# pointer rests where a card was clicked, and Xvfb draws it into its screen file (the arrow runs
# right and down from that point). lib.sh's learn_back reads the back at the same point.
def sample_points(left, top, card):
    for y in range(SIDE):
        for x in range(SIDE):
            yield left + x * (card + 5) + 10 + card // 4, top + y * (card + 5) + 10 + card // 4


def letters(pixels, back):
    return ''.join('g' if p == TABLE else 'b' if p == back else 'f' for p in pixels)


def rgb_pixels(data, width, points):
    for cx, cy in points:
        at = (cy * width + cx) * 3
        yield tuple(data[at:at + 3])


class XvfbScreen:
    """The screen as Xvfb keeps it in its -fbdir file: an XWD header, then the pixels."""

    def __init__(self, path):
        with open(path, 'rb') as f:
            self.data = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        fields = struct.unpack('>25I', self.data[:100])
        header_size, bits_per_pixel, self.bytes_per_line = fields[0], fields[11], fields[12]
        masks, colours = fields[14:17], fields[19]
        if bits_per_pixel != 32 or masks != (0xff0000, 0xff00, 0xff):
            sys.exit('frames.py: an Xvfb screen of 24-bit colour is needed')
        self.offset = header_size + colours * 12

    def pixels(self, points):
        for cx, cy in points:
            at = self.offset + cy * self.bytes_per_line + cx * 4
            blue, green, red = self.data[at:at + 3]
            yield red, green, blue


class XServerActivity:
    """Tells whether the X server ran while the screen file was read. Xvfb draws into that file
    as it handles each request, so a read beside it can catch a repaint half done: the top rows
    of the board new, the rest old, a board the program never showed. Xvfb sleeps only once it
    has handled every request it has, so a read it slept through from start to end is whole."""

    def __init__(self, screen_file):
        self.status_file = '/proc/%d/status' % self.drawing_into(screen_file)

    @staticmethod
    def drawing_into(screen_file):
        """The Xvfb that keeps the screen file: the one that has it mapped."""
        mapped = ' ' + os.path.realpath(screen_file) + '\n'
        for pid in filter(str.isdigit, os.listdir('/proc')):
            try:
                with open('/proc/%s/comm' % pid) as f:
                    if f.read() != 'Xvfb\n':
                        continue
                with open('/proc/%s/maps' % pid) as f:
                    if any(line.endswith(mapped) for line in f):
                        return int(pid)
            except OSError:
                continue  # ended meanwhile
        sys.exit('frames.py: no Xvfb keeps ' + screen_file)

    def mark(self):
        """Whether it sleeps now, and how often it has been switched to so far."""
        fields = {}
        with open(self.status_file) as f:
            for line in f:
                key, _, value = line.partition(':')
                fields[key] = value.split()
        switches = int(fields['voluntary_ctxt_switches'][0]) + int(fields['nonvoluntary_ctxt_switches'][0])
        return fields['State'][0] == 'S', switches


def record(screen_file, states_file, left, top, card, back, stop_file):
    screen = XvfbScreen(screen_file)
    server = XServerActivity(screen_file)
    points = list(sample_points(left, top, card))
    last, written = None, 0.0
    with open(states_file, 'a') as out:
        while not os.path.exists(stop_file):
            start = time.time()
            before = server.mark()
            states = letters(screen.pixels(points), back)
            whole = before[0] and server.mark() == before
            end = time.time()
            if not whole:
                time.sleep(PAUSE)
                continue
            # Every change, and an unchanged board now and then: enough to say what it showed
            # after any moment, without thousands of lines to read.
            if states != last or end - written >= KEEP_EVERY:
                out.write('%.6f %.6f %s\n' % (start, end, states))
                out.flush()
                last, written = states, end
            time.sleep(PAUSE)


def main():
    mode, args = sys.argv[1], sys.argv[2:]
    if mode == '--record':
        screen_file, states_file, left, top, card, back, stop_file = args
        record(screen_file, states_file, int(left), int(top), int(card),
               tuple(int(v) for v in back.split(',')), stop_file)
    elif mode == '--screen':
        path, width, left, top, card, back = args
        with open(path, 'rb') as f:
            data = f.read()
        points = sample_points(int(left), int(top), int(card))
        print(letters(rgb_pixels(data, int(width), points), tuple(int(v) for v in back.split(','))))
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main()
