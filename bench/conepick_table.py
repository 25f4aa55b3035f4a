#!/usr/bin/env python3
"""Runs conepick_bench once (all kernels side by side, median of repetitions)
and prints the speed-up of the shipped kernel over the reference per grid point.

    python3 bench/conepick_table.py [path/to/conepick_bench] [benchmark flags...]
"""
import json
import subprocess
import sys

args = sys.argv[1:]
binary = args.pop(0) if args and not args[0].startswith("-") else "build/bench/conepick_bench"
command = [binary, "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
           "--benchmark_format=json"] + args
report = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)

median = {}
for b in report["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    # conepick/<kernel>/N:<n>/M:<m>/maxAngle:<a>[/iterations:<i>]
    parts = b["run_name"].split("/")
    kernel = parts[1]
    point = tuple(p.split(":")[1] for p in parts[2:5])
    median[(kernel, point)] = b["real_time"]  # milliseconds

points = sorted({p for _, p in median}, key=lambda p: (int(p[0]), int(p[1]), p[2] != "0.1", p[2]))
print("| N | M | maxAngle | reference ms | shipped ms | speed-up | baseline ms | speed-up |")
print("|---|---|---|---|---|---|---|---|")
for p in points:
    ref = median.get(("reference", p))
    row = [p[0], p[1], p[2], "%.1f" % ref if ref else "-"]
    for kernel in ("shipped", "baseline"):
        t = median.get((kernel, p))
        row += ["%.2f" % t if t else "-", "%.1fx" % (ref / t) if t and ref else "-"]
    print("| " + " | ".join(row) + " |")
