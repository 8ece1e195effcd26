#!/usr/bin/env python3
"""Picks the inputs worth keeping from a libFuzzer merge control file. The merge runs its inputs
smallest first and credits each with the features no earlier input reached; this keeps the
inputs credited with the most (the smaller one on a tie) until the count or size budget is
spent. Prints the chosen paths, one a line.

    fuzz_pick.py CONTROL_FILE MAX_FILES MAX_BYTES"""
import os
import sys


def main():
    control, max_files, max_bytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(control) as fh:
        lines = fh.read().splitlines()
    count = int(lines[0])
    paths = lines[2:2 + count]
    credit = {}
    for line in lines[2 + count:]:
        if line.startswith('FT '):
            parts = line.split()
            if len(parts) > 2:
                credit[int(parts[1])] = len(parts) - 2
    chosen, used = [], 0
    for i in sorted(credit, key=lambda i: (-credit[i], os.path.getsize(paths[i]))):
        if len(chosen) == max_files:
            break
        size = os.path.getsize(paths[i])
        if used + size > max_bytes:
            continue
        chosen.append(paths[i])
        used += size
    print('\n'.join(chosen))


if __name__ == '__main__':
    main()
