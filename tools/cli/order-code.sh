#!/usr/bin/env bash
# Writes tools/cli/replay-code-order.txt: the functions a `jellomere-cli replay` process runs,
# one linker symbol a line, most instructions first. The linker (lld) lays them out first and
# together, so that a replay touches a few 64 KB windows of the binary instead of most of them.
# A name that no longer exists is skipped by the linker; a function missing from the list is
# only placed after the others. Run it after large changes to what a replay runs:
#   tools/cli/order-code.sh [build/headless/tools/cli/jellomere-cli]
set -euo pipefail
cd "$(dirname "$0")/../.."
cli=${1:-build/headless/tools/cli/jellomere-cli}
levels=tools/bench/data/levels-19.json
replays=tools/bench/data/replays-19.txt
out=tools/cli/replay-code-order.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Three plays of different lengths and pieces, the recorded taps of seed 1.
for level in 3 10 19; do
    taps=$(grep "^{\"level\":$level,\"seed\":1," "$replays" | sed 's/.* taps=//')
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/cg.$level" \
        "$cli" replay --level "$level" --levels "$levels" --seed 1 --taps "$taps" \
        >/dev/null 2>&1
done
nm --defined-only "$cli" | awk '{print $3}' | sort -u >"$work/symbols"
# A static program runs the C library's choosers of processor-specific routines (indirect
# functions) at start, before anything valgrind sees by name.
nm --defined-only "$cli" | awk '$2 == "i" || $3 ~ /_ifunc$/ {print $3}' | sort -u >"$work/start"

python3 - "$work" "$out" <<'PY'
import collections, glob, re, sys
work, out = sys.argv[1], sys.argv[2]
cost = collections.Counter()
for path in glob.glob(work + "/cg.*"):
    names, current, inclusive = {}, None, False
    for line in open(path):
        # The line after "calls=" is what the call cost, counted where it was spent.
        if line.startswith("calls="):
            inclusive = True
            continue
        if inclusive:
            inclusive = False
            continue
        m = re.match(r"^(c?)fn=\((\d+)\)(?: (.*))?", line)
        if m:
            if m.group(3):
                names[m.group(2)] = m.group(3).strip()
            if not m.group(1):
                current = names.get(m.group(2))
                cost[current] += 0
            continue
        # A cost line of the current function: "position instructions".
        if current and re.match(r"^[0-9+*-]", line):
            fields = line.split()
            if len(fields) >= 2 and fields[1].isdigit():
                cost[current] += int(fields[1])
symbols = set(open(work + "/symbols").read().split())
order = [n for n, _ in sorted(cost.items(), key=lambda kv: -kv[1]) if n in symbols]
# The C library picks its string and memory routines for the processor it runs on, and
# valgrind's processor is not the host's: every variant of a routine it ran goes along.
taken = set(order)
for name in open(work + "/start").read().split():
    if name not in taken:
        order.append(name)
        taken.add(name)
for name in list(order):
    m = re.match(r"^(__(?:mem|str|wmem|wcs|raw)[a-z]*_)", name)
    if m:
        for other in sorted(symbols):
            if other.startswith(m.group(1)) and other not in taken:
                order.append(other)
                taken.add(other)
with open(out, "w") as f:
    f.write("\n".join(order) + "\n")
print(f"{out}: {len(order)} functions")
PY
