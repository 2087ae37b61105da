#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The board a deal number gives, worked out as the program deals it (xoshiro256** seeded
through splitmix64 with the number, draws by rejection, each card's column then its row), so
that an end-to-end run knows where the pairs lie.

  deal_board.py NUMBER SIZE     prints the board row by row, "/" between rows
"""
import sys

M = (1 << 64) - 1
def board(number, size):
    """level[column][row]: the pair number of each cell."""
    st = [number]
    def sm():
        st[0] = (st[0] + 0x9E3779B97F4A7C15) & M
        z = st[0]
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M
        return z ^ (z >> 31)
    s = [sm() for _ in range(4)]
    rotl = lambda v, k: ((v << k) | (v >> (64 - k))) & M
    def nxt():
        r = (rotl((s[1] * 5) & M, 7) * 9) & M
        t = (s[1] << 17) & M
        s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3]; s[2] ^= t; s[3] = rotl(s[3], 45)
        return r
    def rnd(n):
        th = ((1 << 64) - n) % n
        while True:
            r = nxt()
            if r >= th:
                return r % n
    level = [[0] * size for _ in range(size)]
    for p in range(1, size * size // 2 + 1):
        for _ in range(2):
            while True:
                x = rnd(size); y = rnd(size)
                if level[x][y] == 0:
                    break
            level[x][y] = p
    return level
def rows(level):
    n = len(level)
    return " / ".join(" ".join(str(level[x][y]) for x in range(n)) for y in range(n))
if __name__ == "__main__":
    print(rows(board(int(sys.argv[1]), int(sys.argv[2]))))
