#!/usr/bin/env python3
"""CPU time of two commands, run in turn as pairs: what a speed goal compares.

    bench/paired_cpu.py PAIRS COMMAND_A COMMAND_B

Each command runs through sh with its output to /dev/null. A pair runs A then
B, the next pair B then A, so that neither side always follows the other on a
machine whose load moves. CPU time is user + system of the command and all it
waited for (os.wait4), in microseconds, not the 10 ms steps of /usr/bin/time.

Prints one line: the median of the ratios A / B over the pairs, the smallest
ratio, the median CPU seconds of A and of B, and their median wall seconds,
which a busy machine stretches and are printed for information only.
"""
import os
import statistics
import subprocess
import sys
import time


def run(command):
    start = time.monotonic()
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(["sh", "-c", command], stdout=null, stderr=null)
        _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"paired_cpu: status {process.returncode} from: {command}")
    return usage.ru_utime + usage.ru_stime, wall


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    pairs = max(5, int(sys.argv[1]))
    a, b = sys.argv[2], sys.argv[3]
    cpu = {a: [], b: []}
    wall = {a: [], b: []}
    for i in range(pairs):
        for command in (a, b) if i % 2 == 0 else (b, a):
            c, w = run(command)
            cpu[command].append(c)
            wall[command].append(w)
    ratios = [x / y if y > 0 else float("inf") for x, y in zip(cpu[a], cpu[b])]
    print(
        f"{statistics.median(ratios):.3f} {min(ratios):.3f} "
        f"{statistics.median(cpu[a]):.4f} {statistics.median(cpu[b]):.4f} "
        f"{statistics.median(wall[a]):.4f} {statistics.median(wall[b]):.4f}"
    )


if __name__ == "__main__":
    main()
