"""The shipped level set, drawn. `python3 tools/levels/levels.py` writes
assets/level/levels.json; see levelgen.py for the legend. Each entry notes what it teaches."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levelgen import *  # noqa: E402,F401,F403

L = []
ERRORS = []


def add(intro, **kw):
    kw.setdefault("name", "level %d" % (len(L) + 1))
    try:
        L.append((intro, level(**kw)))
    except ValueError as e:
        ERRORS.append(str(e))
        L.append((intro, None))


# ---- 1-10: the first steps --------------------------------------------------------------
add("tap a group", moves=15, colors=3, goals=[(1, 18)], board="""
. . . . . .
. . . . . .
. . . . . .
. 1 . . . .
1 1 1 . . .
. . . . . .
""")
add("", moves=18, colors=3, goals=[(2, 14), (3, 14)], board="""
. . . . . .
. . . . . .
. . . . . .
. . . . . .
. . . . . .
. . . . . .
. . . . . .
""")
add("rocket", moves=10, colors=3, goals=[(ROCKET, 2)], board="""
1 3 1 3 1 3 1
3 1 3 1 3 1 3
1 3 1 3 1 3 1
2 2 2 2 2 3 1
3 1 3 1 3 1 3
1 2 2 2 2 2 3
3 1 3 1 3 1 3
""")
add("void cells", moves=18, colors=3, goals=[(3, 18), (1, 12)], board="""
x x . . . x x
x . . . . . x
. . . . . . .
. . . . . . .
. . . . . . .
x . . . . . x
x x . . . x x
""")
add("bomb", moves=18, colors=3, goals=[(BOMB, 2)], board="""
1 3 1 3 1 3 1
3 2 2 2 3 1 3
1 2 2 2 1 3 1
3 1 2 1 3 1 3
1 3 1 3 2 2 2
3 1 3 1 2 2 2
1 3 1 3 1 2 1
""")
add("four colours", moves=20, colors=4, goals=[(4, 16), (2, 16)], board="""
x . . . x . . . x
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
x . . . . . . . x
x x . . . . . x x
x x x . . . x x x
""")
add("paper", moves=18, colors=3, goals=[(PAPER, 10)], board="""
. . . . . . .
. . . . . . .
. ./p ./p ./p ./p ./p .
. ./p ./p ./p ./p ./p .
. . . . . . .
. . . . . . .
""")
add("box", moves=18, colors=3, goals=[(BOX, 6)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
b b b . b b b
. . . . . . .
. . . . . . .
. . . . . . .
""")
add("rubic", moves=18, colors=3, goals=[(RUBIC, 1), (2, 20)], board="""
. . . . . . .
. . . . . . .
. 1 1 1 1 1 .
. 1 1 1 1 1 .
. . . . . . .
. . . . . . .
. . . . . . .
""")
add("lock", moves=22, colors=3, goals=[(LOCK, 6)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
R ./L . ./L . ./L .
. . . . . . .
. ./L . ./L . ./L R
. . . . . . .
""")

# ---- 11-20 ------------------------------------------------------------------------------
add("", moves=22, colors=4, goals=[(PAPER, 6), (BOX, 6)], board="""
x . . . . . . . x
. . . . . . . . .
. . b ./p ./p ./p b . .
. . b ./p ./p ./p b . .
. . . . . . . . .
. . . b . b . . .
x . . . . . . . x
""")
add("portals", moves=26, colors=4, goals=[(1, 18), (3, 18)],
    portals=[((4, 0), (2, 8)), ((4, 8), (2, 0))], board="""
. . . . x x x x .
. . . . x x x x .
. . . . x x x x .
x x x x x x x x x
. x x x x . . . .
. x x x x . . . .
. . . . . . . . .
. . . . . . . . .
""")
add("chocolate", moves=22, colors=4, goals=[(CHOCO, 8)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. c1 c2 . c2 c1 .
c1 c1 c1 . c1 c1 c1
""")
add("", moves=20, colors=4, goals=[(ROCKET, 3), (BOMB, 1), (4, 14)], board="""
x . . . . . . . x
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
x . . . . . . . x
""")
add("candle", moves=22, colors=4, goals=[(CANDLE, 4)], board="""
. . . . . . .
. . . . . . .
. k . . . k .
. . . . . . .
. . . . . . .
. k . . . k .
. . . . . . .
""")
add("jewel", moves=22, colors=4, source=101, goals=[(jewel(1), 3), (jewel(2), 3)], board="""
. . . . . . .
. . . . . . .
. . j1 . j2 . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
""")
add("two layers of paper", moves=26, colors=4, goals=[(PAPER, 10)], board="""
x x . . . . . x x
x . . . . . . . x
. . ./pp ./p ./pp ./p ./pp . .
. . ./p ./pp ./p ./pp ./p . .
. . . . . . . . .
x . . . . . . . x
""")
add("mushroom", moves=22, colors=4, source=151, goals=[(MUSHROOM, 6)], board="""
. . . . . . .
. . . . . . .
. m1 . . . m2 .
. . . . . . .
. . m3 . m4 . .
. . . . . . .
. . . . . . .
""")
add("hat", moves=22, colors=4, goals=[(HAT, 4), (2, 12)], board="""
. . . . . . .
. h1 . . . h2 .
. . . . . . .
. . . . . . .
. . h3 . h4 . .
. . . . . . .
. . . . . . .
""")
add("drop item", moves=30, colors=4, exits=True, goals=[(drop(1), 2)], board="""
. . d1 . d1 . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
""")

# ---- 21-30 ------------------------------------------------------------------------------
add("time bomb", moves=24, colors=4, goals=[(1, 16), (3, 16)], board="""
. . . . . . .
. . . . . . .
. . t2@12 . t4@12 . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
""")
add("piggy bank", moves=26, colors=4, goals=[(PIGGY, 3)], board="""
. . . . . . .
. V . . . V .
. . . . . . .
. g1 . . . g1 .
. . . . . . .
. . . V . . .
R . . g2 . . .
""")
add("", moves=20, colors=[1, 2, 6], goals=[(1, 20), (2, 20)], board="""
x . . . x . . . x
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
x . . . . . . . x
x x . . . . . x x
""")
add("chair", moves=24, colors=4, goals=[(CHAIR, 6)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. ch . . . ch .
""")
add("spider", moves=24, colors=4, goals=[(GIFT, 2), (2, 12)], board="""
. . . . . . .
. s1 . R . s1 .
. . . . . . .
. V . . . V .
. . . . . . .
. . . . . . .
. . . . . . .
""")
add("paper maker", moves=32, colors=4, goals=[(PAPER, 10)], board="""
. . . . . . .
. . . . . . .
. . ./p ./p ./p . .
. . . PM . . .
. . ./p ./p ./p . .
. . . . . . .
. . . . . . .
""")
add("box maker", moves=28, colors=4, goals=[(BOX, 8)], board="""
. . . . . . .
. . . . . . .
. . b . b . .
. . . BM . . .
. . b . b . .
. . . . . . .
. . . . . . .
""")
add("doughnut maker", moves=24, colors=4, goals=[(DOUGHNUT, 6)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
. . . DM . . .
. . . . . . .
. . . . . . .
. . . . . . .
""")
add("tall board", moves=18, colors=[1, 3, 5], goals=[(3, 30)], board="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
""")
add("octopus", moves=28, colors=4, goals=[(OCTOPUS, 1), (PAPER, 9)], board="""
. . . . . . .
. . . . . . .
. . . OC . . .
. . . V . . .
. . . . . . .
. . . . . . .
. . . . . . .
""")

# ---- 31-40 ------------------------------------------------------------------------------
add("swap piggy", moves=24, colors=4, goals=[(SWAP_PIGGY, 1), (4, 14)], board="""
. . . . . . .
. . . . . . .
. . . sw . . .
. . . . . . .
. . R . V . .
. . . . . . .
. . . . . . .
""")
add("coloured chocolate", moves=28, colors=4, goals=[(COLOR_CHOCO, 8)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. cc1 cc2 . cc3 cc4 .
cc4 cc3 . . . cc2 cc1
""")
add("metal chocolate", moves=24, colors=4, goals=[(METAL, 3), (1, 12)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
V . . V . . V
. . . . . . .
. . . . . . .
mc . . mc . . mc
""")
add("frozen", moves=24, colors=4, goals=[(FROZEN, 4)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
fz . . . . . fz
FM fz . . . fz FM
""")
add("coloured chair", moves=26, colors=4, goals=[(CHAIR, 8)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
ch1 . ch2 . ch3 . ch4
""")
add("", moves=22, colors=4, goals=[(BOX, 6), (PAPER, 4)], board="""
. . . . . . . .
. . . . . . . .
. . ./p ./p ./p ./p . .
. . B . . B . .
b b . . . . b b
. . . . . . . .
""")
add("", moves=18, colors=4, portals=[((5, 4), (3, 4))], goals=[(LOCK, 6), (2, 16)], board="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
x x x x x x x x x
R ./L . ./L . ./L . ./L .
. . . . . . . . .
. . ./L . . . ./L . R
""")
add("", moves=12, colors=4, goals=[(CHOCO, 10), (LOCK, 4)], board="""
. . . . . . .
. . . . . . .
. . . . . . .
. 1/L . . . 2/L .
. . c2 c2 c2 . .
c1 V 3/L R 4/L V c1
c1 c1 c1 c1 c1 c1 c1
""")
add("", moves=22, colors=4, goals=[(ROCKET, 3), (BOMB, 2)], board="""
x x . . . . . x x
x . . . . . . . x
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
x . . . . . . . x
x x . . . . . x x
""")
add("", moves=26, colors=4, goals=[(CANDLE, 4), (PAPER, 8)], board="""
x . . . . . x
. . ./p ./p ./p . .
. k . . . k .
. ./p . . . ./p .
. k . . . k .
. . ./p ./p ./p . .
x . . . . . x
""")

# ---- 41-50 ------------------------------------------------------------------------------
add("", moves=30, colors=4, exits=True, goals=[(drop(1), 3), (BOX, 6)], board="""
. . . d1 d1 d1 . . .
. . . . . . . . .
. . . . . . . . .
b b b . . . b b b
. . . . . . . . .
. . . . . . . . .
x . . . . . . . x
""")
add("", moves=20, colors=4, source=101, goals=[(jewel(3), 4), (PAPER, 8)], board="""
. . . . . . .
. . . . . . .
. ./p ./p . ./p ./p .
. . . j3 . . .
. ./p ./p . ./p ./p .
. . . . . . .
""")
add("", moves=26, colors=4, goals=[(1, 18), (4, 18)], portals=[((6, 3), (3, 0)), ((6, 5), (3, 8))],
    board="""
. . . x x x . . .
. . . x x x . . .
. . . x x x . . .
. . . x x x . . .
x x x . . . x x x
x x x . . . x x x
x x x . . . x x x
x x x . . . x x x
""")
add("small board", moves=21, colors=4, goals=[(HAT, 2), (MUSHROOM, 4)], source=151, board="""
. . . . .
. h1 . h2 .
. . . . .
. m3 . m4 .
. . . . .
""")
add("", moves=26, colors=4, goals=[(1, 14), (2, 14)], board="""
. . . . . . .
. . t1@14 . . t2@14 .
. . . . . . .
. . . . . . .
. t3@18 . . . t4@18 .
. . . . . . .
. . . . . . .
""")
add("", moves=30, colors=4, goals=[(PIGGY, 2), (CHAIR, 6)], board="""
. . . . . . .
. . . . . . .
. . . g2 . . .
. . R . V . .
. . . . . . .
. . . g1 . . .
ch . . . . . ch
""")
add("", moves=22, colors=[2, 3, 5, 6], goals=[(2, 22), (3, 22)], board="""
x x x . . . x x x
x x . . . . . x x
x . . . . . . . x
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
x . . . . . . . x
x x . . . . . x x
""")
add("", moves=32, colors=4, goals=[(CHOCO, 8), (BOX, 4)], board="""
. . . . . . .
. . . . . . .
. . . BM . . .
. . . . . . .
. c2 c2 . c2 c2 .
c1 c1 c1 . c1 c1 c1
""")
add("", moves=26, colors=4, goals=[(PAPER, 16)], board="""
. . . . . . .
. ./p ./p ./p ./p ./p .
. ./p . . . ./p .
. ./pp . OC . ./pp .
. ./p . R . ./p .
. ./p ./p ./p ./p ./p .
. . . . . . .
""")
add("", moves=12, colors=3, goals=[(LOCK, 8), (3, 16)], board="""
x . . . . . . . x
. . ./L . . . ./L . .
. . ./L . . . ./L . .
. . ./L . . . ./L . .
. . ./L . . . ./L . .
. . . . . . . . .
x . V . . . V . x
""")

# ---- 51-60 ------------------------------------------------------------------------------
add("", moves=18, colors=4, goals=[(RUBIC, 1), (ROCKET, 3)], board="""
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. 4 4 4 4 4 . .
. 4 4 4 4 4 . .
""")
add("", moves=28, colors=4, goals=[(DOUGHNUT, 5), (PAPER, 8)], board="""
. . . . . . .
. ./p . . . ./p .
. ./p . DM . ./p .
. ./p . . . ./p .
. ./p . . . ./p .
. . . . . . .
""")
add("", moves=28, colors=4, exits=True, portals=[((5, 6), (3, 2))],
    goals=[(drop(2), 2), (LOCK, 4)], board="""
. . d2 x x x . d2 .
. . . x x x . . .
. . . x x x . . .
. . . x x x . . .
x x x x x x x x x
R ./L . . . ./L . . .
. . . . . . . . .
. ./L . . . ./L . . R
""")
add("", moves=32, colors=4, goals=[(GIFT, 2), (PIGGY, 2), (COLOR_CHOCO, 4)], board="""
. . . . . . .
R s1 . . . s1 .
. . . V . . .
R . g1 . g1 . .
. . . . . . .
cc1 cc2 . . . cc3 cc4
""")
add("", moves=24, colors=[1, 2, 4, 6], goals=[(4, 24), (1, 24)], board="""
x . . . x . . . x
. . . . x . . . .
. . . . x . . . .
. . . . . . . . .
. . . . . . . . .
x . . . . . . . x
x x . . . . . x x
x x x . . . x x x
x x x x . x x x x
""")
add("", moves=24, colors=4, goals=[(FROZEN, 5), (CANDLE, 2)], board="""
. . . . . . .
. . . . . . .
. k . . . k .
. . . . . . .
. . . fz . . .
. fz . . . fz .
FM fz . . . fz FM
""")
add("", moves=28, colors=4, goals=[(METAL, 4), (BOX, 4), (LOCK, 2)], board="""
. . . . . . .
. . . R . . .
. . . . . . .
b . b ./L b . b
. . . X . . .
. . ./L . . . .
mc . mc . mc . mc
""")
add("", moves=24, colors=5, source=101, goals=[(jewel(1), 3), (jewel(4), 3), (HAT, 3)], board="""
. . . . . . . .
. h1 . . . . h2 .
. . . . . . . .
. . . j1 j4 . . .
. . . . . . . .
. . . h3 . . . .
. . . . . . . .
""")
add("", moves=30, colors=4, goals=[(PAPER, 9), (CHOCO, 8), (CHAIR, 4)], board="""
. . . . . . . . .
. ./p ./p ./p ./p ./p ./p ./p .
. ./pp . . . . . ./pp .
. . . . . . . . .
. c2 c2 . . . c2 c2 .
ch c1 c1 . . . c1 c1 ch
""")
add("finale", moves=44, colors=5, exits=True, portals=[((5, 0), (3, 8))],
    goals=[(drop(1), 2), (PAPER, 8), (BOX, 6), (LOCK, 4)], board="""
. . . . . . . . .
. . . . . . . . .
. ./p ./p ./p ./p ./p ./p ./p .
. . . ./L . ./L . . .
x x x x x x x x x
. d1 b b . b b d1 .
. . . ./L ./p ./L . . .
. . b V . V b . .
""")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets/level/levels.json")
    if ERRORS:
        sys.exit("\n".join(ERRORS))
    dump([lv for _, lv in L], out)
    print("%s: %d levels" % (out, len(L)))


if __name__ == "__main__":
    main()
