#!/usr/bin/env python3
"""Makes the program's function order (quazor.order beside this script) again
from profiles of the whole-process workloads (bench/whole_process/gen.py).

    scripts/build.sh quazor && tools/code_order/make_order.py && scripts/build.sh quazor

Every workload runs under callgrind (valgrind), its loops shortened by
--divisor. The functions that run once, at start-up, come first: those of the
one-line script, then the first moments of the others, so that start-up
touches a few pages of code rather than one page per registry. Then the hot
group: the functions that make up a workload's loop (its cost beyond that of
the one-line script), workload by workload in the order of --hot-order, each
workload's own in call-chain clusters (a function beside its most frequent
caller, clusters of at most --cluster-limit bytes, the densest first). A
workload's loop then runs through one stretch of code instead of functions
spread over the whole program, which shared the first-level instruction
cache's sets by chance.

Measured with callgrind --cache-sim=yes (loops a tenth long), against other
layouts: clusters over all workloads together (--strategy c3) spread fib's
recursion over the whole hot group and took five times the unordered
program's misses there; the workloads' functions by density alone, or the hot
group before the start-up one, took more misses in fib or calls; this layout
took fewer misses than the unordered program in every workload.

Names are the linker's (mangled); a name the code no longer has is passed over
at link time, so an old order file never breaks a build, it only orders less.
The order file is an input of the program's link: the next build relinks.
"""
import argparse
import collections
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ROWS = ["one", "fib", "calls", "count", "nested", "array", "text", "read", "append"]


def profile(binary, folder, row):
    out = os.path.join(folder, row + ".cg")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", "--compress-strings=no",
                    "--compress-pos=no", "--separate-recs=1", "--callgrind-out-file=" + out,
                    binary, os.path.join(folder, row + ".QZ4")],
                   env=env, cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return out


def read_profile(path, binary_name):
    """Self cost (instructions) of each function of the program, and the calls
    between two of its functions: {name: cost}, {(caller, callee): calls}."""
    own = collections.Counter()
    calls = collections.Counter()
    ob = fn = cob = cfn = None
    pending_call = False

    def ours(obj):
        return obj is not None and os.path.basename(obj) == binary_name

    with open(path, errors="replace") as f:
        for line in f:
            if line[0].isdigit() or line[0] in "+-*":
                if pending_call:
                    pending_call = False
                    continue
                if ours(ob) and fn:
                    parts = line.split()
                    if len(parts) > 1:
                        own[fn] += int(parts[1])
                continue
            key, _, value = line.rstrip("\n").partition("=")
            if key == "ob":
                ob = value
            elif key == "fn":
                fn = value
                cob = None
            elif key == "cob":
                cob = value
            elif key == "cfn":
                cfn = value
            elif key == "calls":
                pending_call = True
                callee_ob = cob if cob is not None else ob
                if ours(ob) and ours(callee_ob) and fn and cfn:
                    calls[(fn, cfn)] += int(value.split()[0])
                cob = None
    return own, calls


def symbol_sizes(binary):
    out = subprocess.run(["nm", "-S", "--defined-only", binary], capture_output=True, text=True,
                         check=True).stdout
    sizes = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[2] in "tTwW":
            sizes[parts[3]] = max(sizes.get(parts[3], 0), int(parts[1], 16))
    return sizes


def loop_share(own, base):
    """Each function's share of a workload's cost beyond start-up."""
    extra = {f: c - base.get(f, 0) for f, c in own.items() if c > base.get(f, 0)}
    total = sum(extra.values())
    return {f: c / total for f, c in extra.items()} if total else {}


def hot_functions(shares, coverage):
    """The functions that make up the given share of a workload's loop."""
    chosen, sum_ = [], 0.0
    for f, share in sorted(shares.items(), key=lambda item: -item[1]):
        if sum_ >= coverage:
            break
        chosen.append(f)
        sum_ += share
    return chosen


def cluster(functions, weight, edges, sizes, limit):
    """Call-chain clustering: each function, heaviest first, joins the cluster
    of its most frequent caller while the cluster stays under the limit; the
    clusters go densest first."""
    of = {f: [f] for f in functions}
    callers = collections.defaultdict(list)
    for (a, b), w in edges.items():
        if a != b and a in of and b in of:
            callers[b].append((w, a))
    size = lambda c: sum(max(sizes.get(f, 0), 1) for f in c)
    for f in sorted(functions, key=lambda f: -weight[f]):
        if not callers[f]:
            continue
        _, caller = max(callers[f])
        mine, theirs = of[f], of[caller]
        if mine is theirs or size(mine) + size(theirs) > limit:
            continue
        theirs.extend(mine)
        for g in mine:
            of[g] = theirs
    clusters = {id(c): c for c in of.values()}.values()
    density = lambda c: sum(weight[f] for f in c) / size(c)
    return [f for c in sorted(clusters, key=lambda c: -density(c)) for f in c]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "quazor"))
    parser.add_argument("--divisor", type=int, default=10, help="divides each workload's loop count")
    parser.add_argument("--coverage", type=float, default=0.999, help="share of each loop's cost kept hot")
    parser.add_argument("--cluster-limit", type=int, default=4096, help="bytes of one call-chain cluster")
    parser.add_argument("--hot-first", action="store_true", help="the hot group before the start-up one")
    parser.add_argument("--strategy", choices=["rows", "c3"], default="rows",
                        help="rows: workload by workload, each one's loop functions in call-chain clusters; "
                        "c3: call-chain clusters over all workloads together")
    parser.add_argument("--hot-order", default="fib,calls,text,count,nested,array,read,append",
                        help="the workloads in the order their loop functions are placed (strategy rows)")
    parser.add_argument("--profiles", help="keeps the callgrind profiles here, or reads them from here")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--output", default=os.path.join(HERE, "quazor.order"))
    args = parser.parse_args()
    if not shutil.which("valgrind"):
        sys.exit("make_order.py: needs valgrind (apt-get install valgrind)")
    binary = os.path.abspath(args.binary)
    name = os.path.basename(binary)
    sizes = symbol_sizes(binary)

    if args.profiles and all(os.path.exists(os.path.join(args.profiles, r + ".cg")) for r in ROWS):
        profiles = {r: read_profile(os.path.join(args.profiles, r + ".cg"), name) for r in ROWS}
    else:
        with tempfile.TemporaryDirectory(prefix="qz-order-") as folder:
            subprocess.run([sys.executable, os.path.join(ROOT, "bench", "whole_process", "gen.py"), folder,
                            str(args.divisor)], check=True)
            with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
                paths = dict(zip(ROWS, pool.map(lambda r: profile(binary, folder, r), ROWS)))
            profiles = {row: read_profile(path, name) for row, path in paths.items()}
            if args.profiles:
                os.makedirs(args.profiles, exist_ok=True)
                for row, path in paths.items():
                    shutil.copy(path, os.path.join(args.profiles, row + ".cg"))

    base_own, base_calls = profiles["one"]
    weight = collections.Counter()
    edges = collections.Counter()
    hot = set()
    chosen_of = {}
    row_calls = {}
    report = []
    for row in ROWS[1:]:
        own, calls = profiles[row]
        shares = loop_share(own, base_own)
        chosen = hot_functions(shares, args.coverage)
        hot.update(chosen)
        chosen_of[row] = (chosen, shares)
        row_calls[row] = calls
        loop_cost = sum(c - base_own.get(f, 0) for f, c in own.items() if c > base_own.get(f, 0))
        for f, share in shares.items():
            weight[f] += share
        for edge, count in calls.items():
            extra = count - base_calls.get(edge, 0)
            if extra > 0 and loop_cost:
                edges[edge] += extra * 1000.0 / loop_cost
        report.append(f"{row}: {len(chosen)} functions, {sum(sizes.get(f, 0) for f in chosen)} bytes")
    hot &= set(sizes)
    if args.strategy == "c3":
        order = cluster(sorted(hot), weight, edges, sizes, args.cluster_limit)
    else:
        order = []
        for row in args.hot_order.split(","):
            chosen, shares = chosen_of[row]
            placed = set(order)
            mine = [f for f in chosen if f in hot and f not in placed]
            order += cluster(mine, collections.Counter(shares), row_calls[row], sizes, args.cluster_limit)

    # Start-up: what the one-line script runs, then what the others run once;
    # by name, so that a profile made again moves few lines of the file.
    seen = set(order)
    startup = []
    for row in ROWS:
        own, _ = profiles[row]
        mine = sorted(f for f in own if f not in seen and f in sizes)
        seen.update(mine)
        startup += mine
    order = order + startup if args.hot_first else startup + order
    with open(args.output, "w") as out:
        out.write("\n".join(order) + "\n")
    for line in report:
        print(line)
    print(f"hot group: {len(hot)} functions, {sum(sizes[f] for f in hot)} bytes; start-up group: "
          f"{len(startup)} functions, {sum(sizes[f] for f in startup)} bytes; written to {args.output}")


if __name__ == "__main__":
    main()
