#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

"""Prints the medians of Google Benchmark JSON output side by side with the
ratio of each pair's times, first over second: ratios.py FILE.json A:B[:LABEL] ...
Names are matched by prefix against the benchmarks' run names; the medians
of the repetitions are used, and real time unless the benchmark is CPU only."""
import json
import sys


def medians(path):
    runs = {}
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("aggregate_name") == "median":
                runs[b["run_name"]] = b
    return runs


def find(runs, prefix):
    for name, run in runs.items():
        if name.startswith(prefix):
            return run
    sys.exit(f"no benchmark named {prefix}")


UNIT = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def ns(run):
    return run["real_time"] * UNIT[run["time_unit"]]


def shown(run):
    extra = f", peak {run['peak_MiB']:.1f} MiB" if "peak_MiB" in run else ""
    return f"{run['real_time']:.4g} {run['time_unit']}{extra}"


runs = medians(sys.argv[1])
for pair in sys.argv[2:]:
    ours, peer, *label = pair.split(":")
    a, b = find(runs, ours), find(runs, peer)
    ratio = ns(a) / ns(b)
    print(f"{label[0] if label else ours}: {shown(a)} against {peer} {shown(b)}: "
          f"ratio {ratio:.2f}")
