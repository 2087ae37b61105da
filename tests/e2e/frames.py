#!/usr/bin/env python3
"""Reads the timestamped screen grabs of an end-to-end run and prints, one line per grab in time
order, when it began and ended and what each card of the board showed: b (back), f (face) or
g (gone, the green table). Usage:
  frames.py <folder> <left> <top> <card side> <back r,g,b> [--last]
(--last: only the newest grab), or for one grab of the whole screen, its states alone:
  frames.py --screen <file> <screen width> <left> <top> <card side> <back r,g,b>
where left and top are the board's origin within the grabs, which are raw 8-bit RGB files named
<start>_<end>_<width>x<height>.rgb."""
import os
import sys

TABLE = (0, 128, 0)


def card_states(data, width, left, top, card, back, columns, rows):
    states = []
    for y in range(rows):
        for x in range(columns):
            cx = left + x * (card + 5) + 10 + card // 2
            cy = top + y * (card + 5) + 10 + card // 2
            at = (cy * width + cx) * 3
            pixel = tuple(data[at:at + 3])
            states.append('g' if pixel == TABLE else 'b' if pixel == back else 'f')
    return ''.join(states)


def main():
    if sys.argv[1] == '--screen':  # one grab of the whole screen: --screen file width left top card back
        path, width, left, top, card = sys.argv[2], *(int(v) for v in sys.argv[3:7])
        back = tuple(int(v) for v in sys.argv[7].split(','))
        with open(path, 'rb') as f:
            print(card_states(f.read(), width, left, top, card, back, 8, 8))
        return
    folder, left, top, card = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    back = tuple(int(v) for v in sys.argv[5].split(','))
    last_only = sys.argv[6:] == ['--last']
    columns = rows = 8
    grabs = []
    for name in os.listdir(folder):
        if not name.endswith('.rgb'):
            continue
        start, end, size = name[:-4].split('_')
        width, height = (int(v) for v in size.split('x'))
        grabs.append((float(start), float(end), width, height, name))
    grabs.sort()
    # Each grab is read once: the tests ask again and again while the recording grows. The
    # states are kept beside it, under the board's geometry and back colour they were read with.
    key = '%d_%d_%d_%d-%d-%d' % (left, top, card, *back)
    for start, end, width, height, name in grabs[-1:] if last_only else grabs:
        cached = os.path.join(folder, '%s.%s.states' % (name, key))
        if os.path.exists(cached):
            with open(cached) as f:
                states = f.read()
        else:
            with open(os.path.join(folder, name), 'rb') as f:
                data = f.read()
            if len(data) != width * height * 3:
                continue  # a grab cut short when the program closed
            states = card_states(data, width, left, top, card, back, columns, rows)
            with open(cached + '.tmp', 'w') as f:
                f.write(states)
            os.replace(cached + '.tmp', cached)
        print('%.3f %.3f %s' % (start, end, states))


if __name__ == '__main__':
    main()
