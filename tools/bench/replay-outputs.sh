#!/bin/bash
# Writes the output of a fixed set of jellomere-cli runs to one file, so that two builds can
# be compared byte for byte: work meant only to make plays faster must leave it unchanged.
#
#   tools/bench/replay-outputs.sh BUILD_A/jellomere-cli a.txt
#   tools/bench/replay-outputs.sh BUILD_B/jellomere-cli b.txt
#   cmp a.txt b.txt
#
# The runs: 16 replays of random taps (about one in sixteen with a booster) for each of the
# 19 levels of tools/bench/data/levels-19.json and 5 for each level of
# assets/level/levels.json, each with its own seed; then the bot on every shipped level
# with the three strategies and two seeds, and the greedy bot's level table of the 19.
set -euo pipefail
cli=$1
out=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
levels19=$root/tools/bench/data/levels-19.json
shipped=$root/assets/level/levels.json
: >"$out"
python3 - "$levels19" "$shipped" <<'PY' | while read -r file level seed taps; do
import json, random, sys
files = sys.argv[1:3]
for which, per, salt in ((0, 16, 0), (1, 5, 500000)):
    with open(files[which]) as f:
        count = len(json.load(f)["levels"])
    for level in range(1, count + 1):
        for k in range(per):
            r = random.Random(level * 1000 + k + salt)
            taps = []
            for _ in range(r.randint(20, 200)):
                tap = "%d,%d" % (r.randint(0, 9), r.randint(0, 8))
                if r.random() < 1 / 16:
                    tap = "%d@%s" % (r.randint(1, 5), tap)
                taps.append(tap)
            print(files[which], level, r.randint(1, 50), ";".join(taps))
PY
    echo "== $file $level $seed" >>"$out"
    rc=0
    "$cli" replay --levels "$file" --level "$level" --seed "$seed" --taps "$taps" >>"$out" 2>&1 || rc=$?
    echo "rc=$rc" >>"$out"
done
for seed in 1 7; do
    for strategy in random greedy goals; do
        echo "== bot $strategy $seed" >>"$out"
        # The last line is the rate of plays, which differs from run to run.
        "$cli" bot --levels "$shipped" --all --plays 2 --strategy "$strategy" --seed "$seed" \
            --jobs 1 2>&1 | grep -v "plays per second" >>"$out" || true
    done
done
echo "== bot table" >>"$out"
"$cli" bot --levels "$levels19" --all --plays 3 --strategy greedy --seed 2 --jobs 1 --table \
    >>"$out" 2>&1 || true
