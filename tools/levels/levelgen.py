"""Turns readable board drawings into level objects of "level/levels.json".

A board is drawn one row per line, top row first, one token per cell, separated by spaces.
The drawing's size is the level's Height x Width.

  .        a random colour of the level      x        no cell (void)
  1 .. 6   a colour piece                    R V X    rocket (row), rocket (column), bomb
  U1..U6   a rubic of that colour            b B      box, strong box (two hits)
  c1..c5   chocolate of strength 1 to 5      cc1..6   coloured chocolate
  mc       metal chocolate                   m1..m6   mushroom of that colour
  h1..h6   hat of that colour                t1..t6   time bomb; t3@8 starts at 8 moves
  j1..j6   jewel of that colour              d1..d8   drop item
  k        candle                            g1..g3   piggy bank of strength 1 to 3
  s1 s2    spider (one or two lives)         ch       chair;  ch1..ch6 coloured chair
  PM BM DM paper, box, doughnut maker        OC       octopus
  FM       frozen maker                      fz       frozen piece
  sw       swap piggy
  dn       doughnut                          gift     gift

A token may end in "/" and modifiers: p, pp or ppp for paper layers, L for a lock, e.g.
"./pp" (a random colour under two layers of paper) or "3/L" (a locked colour 3).
Cells of the bottom row can be given a drop-exit marker with `exits=True`.
Portals are pairs ((exit row, exit col), (entrance row, entrance col)): pieces that fall into
the entrance come out above the exit.
"""

import json
import re

KINDS = {".": 0, "R": 117, "V": 118, "X": 119, "b": 120, "B": 121, "mc": 149, "k": 145,
         "s1": 139, "s2": 140, "ch": 135, "PM": 143, "BM": 146, "DM": 142, "OC": 144,
         "FM": 171, "sw": 157, "dn": 150, "gift": 152, "fz": 172}
for c in range(1, 7):
    KINDS[str(c)] = c
    KINDS["U%d" % c] = 50 + c
    KINDS["cc%d" % c] = 70 + c
    KINDS["m%d" % c] = 60 + c
    KINDS["h%d" % c] = 110 + c
    KINDS["t%d" % c] = 80 + c
    KINDS["j%d" % c] = 100 + c
    KINDS["ch%d" % c] = 90 + c
for s in range(1, 6):
    KINDS["c%d" % s] = 121 + s
for d in range(1, 9):
    KINDS["d%d" % d] = 126 + d
for g in range(1, 4):
    KINDS["g%d" % g] = 135 + g

# Goal kinds, for readable goal lists.
ROCKET, BOMB, RUBIC = 154, 119, 147
BOX, CHOCO, COLOR_CHOCO, METAL = 120, 122, 148, 149
PAPER, LOCK, CANDLE, PIGGY, SWAP_PIGGY = 156, 155, 145, 136, 157
MUSHROOM, HAT, CHAIR, GIFT, DOUGHNUT, OCTOPUS, FROZEN = 151, 153, 158, 152, 150, 144, 172


def jewel(c):
    return 100 + c


def drop(d):
    return 126 + d


TOKEN = re.compile(r"^(?P<base>[^/@]+)(@(?P<counter>\d+))?(/(?P<mods>[pL]+))?$")
VOID = "x"


def piece_value(token, where):
    m = TOKEN.match(token)
    if not m or m.group("base") not in KINDS:
        raise ValueError("%s: unknown cell token %r" % (where, token))
    kind = KINDS[m.group("base")]
    mods = m.group("mods") or ""
    papers = mods.count("p")
    if papers > 3:
        raise ValueError("%s: at most three paper layers" % where)
    value = kind + (0, 3000, 6000, 9000)[papers]
    if "L" in mods:
        value += 10000
    if m.group("counter"):
        if not 81 <= kind <= 86:
            raise ValueError("%s: only time bombs carry a counter" % where)
        value += int(m.group("counter")) * 100000
    elif 81 <= kind <= 86:
        raise ValueError("%s: a time bomb needs a counter (t1@9)" % where)
    return value


def color_mask(colors):
    """`colors` is a count (the first n colours) or an explicit list of colours."""
    if isinstance(colors, int):
        colors = range(1, colors + 1)
    mask = 0
    for c in colors:
        mask |= 1 << (c - 1)
    return mask


def level(board, moves, goals, colors=4, source=0, portals=(), exits=False, scores=None,
          name=""):
    rows = [line.split() for line in board.strip("\n").splitlines() if line.strip()]
    height, width = len(rows), len(rows[0])
    if not 1 <= height <= 10 or not 1 <= width <= 9:
        raise ValueError("%s: a board is 1-10 rows by 1-9 columns" % name)
    cells = [[0] * 9 for _ in range(10)]
    candies = [[0] * 9 for _ in range(10)]
    for r, row in enumerate(rows):
        if len(row) != width:
            raise ValueError("%s: row %d has %d cells, the first has %d" % (name, r, len(row), width))
        for c, token in enumerate(row):
            if token == VOID:
                cells[r][c] = 1
            else:
                candies[r][c] = piece_value(token, "%s row %d col %d" % (name, r, c))
    for number, ((er, ec), (nr, nc)) in enumerate(portals, start=1):
        cells[er][ec] += number * 10
        cells[nr][nc] += number * 1000
    if exits:
        for c in range(width):
            for r in range(height - 1, -1, -1):
                if rows[r][c] != VOID:
                    if cells[r][c] % 10 == 0:
                        cells[r][c] += 4
                    break
    check_goals(name, goals, candies, height, width, source)
    if scores is None:
        scores = [moves * 120 // 100 * 100, moves * 200 // 100 * 100, moves * 280 // 100 * 100]
    targets = [{"target": k, "count": n} for k, n in goals]
    if not 1 <= len(targets) <= 4:
        raise ValueError("%s: a level has one to four goals" % name)
    targets += [{"target": 0, "count": 0}] * (4 - len(targets))
    out = {"Height": height, "Width": width, "movecount": moves, "color": color_mask(colors),
           "cells": cells, "candies": candies, "scores": scores, "targets": targets}
    if source:
        out["mLevelCandySource"] = source
    return out


def check_goals(name, goals, candies, height, width, source):
    """An obstacle goal may not ask for more than the board holds, unless something makes more."""
    kinds = [candies[r][c] % 1000 for r in range(height) for c in range(width)]
    papers = sum(1 for r in range(height) for c in range(width) if candies[r][c] % 10000 >= 3000)
    locks = sum(1 for r in range(height) for c in range(width) if candies[r][c] % 100000 > 9999)

    def count(lo, hi=None):
        return sum(1 for k in kinds if lo <= k <= (hi if hi else lo))

    held = {BOX: None if 146 in kinds else count(120, 121),
            CHOCO: count(122, 126), COLOR_CHOCO: count(71, 76), METAL: count(149),
            PAPER: None if 143 in kinds or 144 in kinds else papers, LOCK: locks,
            CANDLE: count(145), PIGGY: count(136, 138), SWAP_PIGGY: count(157),
            OCTOPUS: count(144), GIFT: count(139, 140),
            HAT: None if source == 153 else count(111, 116),
            MUSHROOM: None if source == 151 else count(61, 66),
            DOUGHNUT: None if 142 in kinds else count(150)}
    for d in range(1, 9):
        held[drop(d)] = None if source == drop(d) else count(drop(d))
    for kind, n in goals:
        have = held.get(kind)
        if have is not None and n > have:
            raise ValueError("%s: goal %d asks for %d, the board holds %d" % (name, kind, n, have))


def dump(levels, path):
    """Writes the file with one grid row per line, as the shipped file has always looked."""
    def grid(g):
        return "[\n" + ",\n".join("        [" + ",".join(str(v) for v in row) + "]"
                                    for row in g) + "\n      ]"

    parts = []
    for lv in levels:
        lines = ["    {"]
        members = []
        for key, value in lv.items():
            if key in ("cells", "candies"):
                members.append('      "%s": %s' % (key, grid(value)))
            else:
                members.append('      "%s": %s' % (key, json.dumps(value)))
        lines.append(",\n".join(members))
        lines.append("    }")
        parts.append("\n".join(lines))
    with open(path, "w") as f:
        f.write('{\n  "levels": [\n' + ",\n".join(parts) + "\n  ]\n}\n")
