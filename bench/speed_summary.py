#!/usr/bin/env python3
"""Runs the processing benchmarks with all vector copies on, without AVX2 and without AVX, and
prints, for each benchmark family, the figures the speed aims are stated in: the fixed cost of a
call (a 1-frame call less one frame's cost at block 4096), the cost per frame at block 16 against
block 4096, the time without AVX2 (AVX copies where this processor has AVX) and without AVX
(the baseline copies) against the time with everything (block 512), and the real-time factor at
44.1 kHz (block 512).
Each time is the fastest of several repetitions, which a busy machine disturbs least. On a
machine whose speed drifts, each ratio is worked out within each round (the runs of one round are
seconds apart) and the median of the rounds' ratios is shown, with their range after it; the
real-time factor is that of the fastest round.

usage: bench/speed_summary.py [BUILD_DIR ...] [--repetitions N] [--rounds N] [--min-time S] [--filter REGEX]

With several build directories (say, before and after a change) each round runs them in turn.
"""
import argparse
import glob
import json
import os
import re
import subprocess
import sys


# The instruction sets turned off in each measurement: none, AVX2, and AVX (which takes AVX2 too).
SWITCHES = ((), ("FX_NO_AVX2",), ("FX_NO_AVX",))


def run(program, switches, repetitions, regex, min_time):
    env = dict(os.environ)
    for name in ("FX_NO_AVX2", "FX_NO_AVX"):
        env.pop(name, None)
    for name in switches:
        env[name] = "1"
    out = subprocess.run([program, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
                          f"--benchmark_min_time={min_time}", f"--benchmark_filter={regex}",
                          # Repetitions of the block sizes in random order, so that a drift in
                          # the machine's speed falls on all of them alike.
                          "--benchmark_enable_random_interleaving=true"],
                         env=env, check=True, capture_output=True, text=True).stdout
    best = {}
    if not out.strip():  # the filter matched none of this program's benchmarks
        return best
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration" or "error_occurred" in b:
            continue
        ns = b["real_time"] * {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        name = b["run_name"]
        best[name] = min(best.get(name, ns), ns)
    return best


def merge(best, more):
    for name, ns in more.items():
        best[name] = min(best.get(name, ns), ns)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs="*", default=["build-bench"])
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--filter", default=".")
    # Short repetitions, many of them: the fastest is then more often one the machine left alone.
    parser.add_argument("--min-time", type=float, default=0.1, help="seconds per repetition")
    args = parser.parse_args()
    # Several builds are measured in turn within each round, AVX2 on and off alike, so that a
    # machine whose speed drifts disturbs them all the same; each keeps its fastest figures, and
    # each round's own figures give that round's ratios.
    best = {}
    rounds = []
    for _ in range(args.rounds):
        this_round = {}
        for build in args.builds:
            programs = sorted(glob.glob(os.path.join(build, "bench", "*", "*_bench")))
            if not programs:
                sys.exit(f"no benchmark programs under {build}/bench (build with -DFX_BENCH=ON)")
            for program in programs:
                for switches in SWITCHES:
                    times = run(program, switches, args.repetitions, args.filter, args.min_time)
                    this_round[(build, program, switches)] = times
                    merge(best.setdefault((build, program, switches), {}), times)
        rounds.append(this_round)
    spread = args.rounds > 1
    names = ("fixed ns", "16/4096", "noAVX2", "noAVX")
    width = 20 if spread else 9
    print(f"{'family':34}" + "".join(f"{n:>{width}}" for n in names) + f"{'x rt 512':>10}")
    if spread:
        print("(each ratio the median of the rounds', their range in brackets)")
    for build in args.builds:
        if len(args.builds) > 1:
            print(build)
        for (b, program, switches), on in sorted(best.items()):
            if b != build or switches:
                continue
            for f in sorted({re.sub(r"/\d+$", "", n) for n in on}):
                per_round = [x for x in (figures(r, b, program, f) for r in rounds) if x]
                if not per_round:
                    continue
                cells = []
                for i in range(4):
                    values = sorted(x[i] for x in per_round)
                    middle = len(values) // 2
                    median = values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2
                    digits = 1 if i == 0 else 2
                    cell = f"{median:.{digits}f}"
                    if spread:
                        cell += f" [{values[0]:.{digits}f}-{values[-1]:.{digits}f}]"
                    cells.append(f"{cell:>{width}}")
                print(f"{f:34}" + "".join(cells) + f"{figures(best, b, program, f)[4]:10.0f}")


def figures(times, build, program, family):
    """(fixed ns, 16/4096, noAVX2, noAVX, x rt 512) of one family from one set of runs."""
    on = times.get((build, program, SWITCHES[0]), {})
    t = {int(n.rsplit("/", 1)[1]): ns for n, ns in on.items() if re.sub(r"/\d+$", "", n) == family}
    if not {1, 16, 512, 4096} <= t.keys():
        return None
    per_frame = t[4096] / 4096
    no_avx2 = times.get((build, program, SWITCHES[1]), {}).get(family + "/512", float("nan"))
    no_avx = times.get((build, program, SWITCHES[2]), {}).get(family + "/512", float("nan"))
    return (t[1] - per_frame, (t[16] / 16) / per_frame, no_avx2 / t[512], no_avx / t[512],
            1e9 / (t[512] / 512) / 44100)


if __name__ == "__main__":
    main()
