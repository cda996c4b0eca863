#!/usr/bin/env python3
"""Runs the processing benchmarks with all vector copies on, without AVX2 and without AVX, and
prints, for each benchmark family, the figures the speed aims are stated in: the fixed cost of a
call (a 1-frame call less one frame's cost at block 4096), the cost per frame at block 16 against
block 4096, the time without AVX2 (AVX copies where this processor has AVX) and without AVX
(the baseline copies) against the time with everything (block 512), and the real-time factor at
44.1 kHz (block 512).
Each figure takes the fastest of several repetitions, which a busy machine disturbs least.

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
    # machine whose speed drifts disturbs them all the same; each keeps its fastest figures.
    best = {}
    for _ in range(args.rounds):
        for build in args.builds:
            programs = sorted(glob.glob(os.path.join(build, "bench", "*", "*_bench")))
            if not programs:
                sys.exit(f"no benchmark programs under {build}/bench (build with -DFX_BENCH=ON)")
            for program in programs:
                for switches in SWITCHES:
                    merge(best.setdefault((build, program, switches), {}),
                          run(program, switches, args.repetitions, args.filter, args.min_time))
    print(f"{'family':34} {'fixed ns':>9} {'16/4096':>8} {'noAVX2':>7} {'noAVX':>7} {'x rt 512':>9}")
    for build in args.builds:
        if len(args.builds) > 1:
            print(build)
        for (b, program, switches), on in sorted(best.items()):
            if b != build or switches:
                continue
            no_avx2 = best[(b, program, SWITCHES[1])]
            no_avx = best[(b, program, SWITCHES[2])]
            families = sorted({re.sub(r"/\d+$", "", n) for n in on})
            for f in families:
                t = {int(n.rsplit("/", 1)[1]): ns for n, ns in on.items() if re.sub(r"/\d+$", "", n) == f}
                if not {1, 16, 512, 4096} <= t.keys():
                    continue
                per_frame = t[4096] / 4096
                fixed = t[1] - per_frame
                ratio16 = (t[16] / 16) / per_frame
                no_avx2_ratio = no_avx2.get(f + "/512", float("nan")) / t[512]
                no_avx_ratio = no_avx.get(f + "/512", float("nan")) / t[512]
                realtime = 1e9 / (t[512] / 512) / 44100
                print(f"{f:34} {fixed:9.1f} {ratio16:8.2f} {no_avx2_ratio:7.2f} {no_avx_ratio:7.2f} {realtime:9.0f}")


if __name__ == "__main__":
    main()
