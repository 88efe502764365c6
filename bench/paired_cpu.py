#!/usr/bin/env python3
"""CPU time of two commands, run in turn as pairs: what a speed goal compares.

    bench/paired_cpu.py [--b-reports] PAIRS COMMAND_A COMMAND_B

Each command runs through sh with its output to /dev/null. A pair runs A then
B, the next pair B then A, so that neither side always follows the other on a
machine whose load moves. CPU time is user + system of the command and all it
waited for (os.wait4), in microseconds, not the 10 ms steps of /usr/bin/time.

With --b-reports, B's CPU time is the first number B prints on its standard
output: a program that times only part of its work (bench/deflate_floor
times its compression, not its reading of the file) reports it so.

Prints one line: the median of the ratios A / B over the pairs, the smallest
ratio, the median CPU seconds of A and of B, and their median wall seconds,
which a busy machine stretches and are printed for information only.
"""
import os
import statistics
import subprocess
import sys
import time


def run(command, reports=False):
    start = time.monotonic()
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(
            ["sh", "-c", command], stdout=subprocess.PIPE if reports else null, stderr=null
        )
        output = process.stdout.read() if reports else b""
        _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"paired_cpu: status {process.returncode} from: {command}")
    if reports:
        return float(output.split()[0]), wall
    return usage.ru_utime + usage.ru_stime, wall


def main():
    args = sys.argv[1:]
    b_reports = args[:1] == ["--b-reports"]
    if b_reports:
        args = args[1:]
    if len(args) != 3:
        sys.exit(__doc__)
    pairs = max(5, int(args[0]))
    a, b = args[1], args[2]
    cpu = {a: [], b: []}
    wall = {a: [], b: []}
    for i in range(pairs):
        for command in (a, b) if i % 2 == 0 else (b, a):
            c, w = run(command, b_reports and command is b)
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
