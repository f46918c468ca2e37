#!/usr/bin/env python3
"""No two units of the toolkit include each other.

A unit is X.h with X.cpp. X and Y include each other when one of X's files
includes "toolkit/Y.h" and one of Y's files includes "toolkit/X.h". Each such
pair is listed, and the check fails.

Usage: toolkit_includes.py <toolkit folder>
"""
import glob
import os
import re
import sys

# Pairs that still include each other, each with why it is left for now.
# A pair that no longer does must leave this list.
TOLERATED = {}

INCLUDE = re.compile(r'^\s*#\s*include\s+"toolkit/(\w+)\.h"', re.MULTILINE)


def includes(folder):
    """Each unit, and the other units its files include."""
    found = {}
    for path in glob.glob(os.path.join(folder, "*.h")) + glob.glob(os.path.join(folder, "*.cpp")):
        unit = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8") as source:
            others = set(INCLUDE.findall(source.read())) - {unit}
        found.setdefault(unit, set()).update(others)
    return found


def mutual_pairs(found):
    return sorted({tuple(sorted((a, b))) for a, others in found.items() for b in others if a in found.get(b, ())})


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit(__doc__)
    pairs = mutual_pairs(includes(sys.argv[1]))
    failed = False
    for a, b in pairs:
        if (a, b) in TOLERATED:
            print(f"tolerated: {a} and {b} include each other ({TOLERATED[(a, b)]})")
        else:
            print(f"FAIL: {a} and {b} include each other", file=sys.stderr)
            failed = True
    for a, b in sorted(set(TOLERATED) - set(pairs)):
        print(f"FAIL: {a} and {b} no longer include each other: take them off the tolerated list", file=sys.stderr)
        failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
