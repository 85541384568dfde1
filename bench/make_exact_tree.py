#!/usr/bin/env python3
"""Writes a seeded test tree for the exact-duplicate benchmark.

Default: about 20,000 files / 2 GB: mixed sizes, about 30 % of the files
copies in groups of 2 to 5, files that share a size but not their content, and
pairs that agree in their first 64 KiB and differ after it.
--tiny: FILES tiny files (80,000 by default) of 1 to 4096 bytes, all in
identical pairs, where per-file costs outweigh reading.
--many: FILES small files (1,000,000 by default) of 64 to 2048 bytes in 10,000
folders, 16 % of them copies in pairs: listing and per-file costs at scale.
usage: make_exact_tree.py [--tiny | --many] DIR [FILES] [SEED]
"""
import os
import random
import sys

args = sys.argv[1:]
tiny = "--tiny" in args
many = "--many" in args
for flag in ("--tiny", "--many"):
    if flag in args:
        args.remove(flag)
root = args[0]
count = int(args[1]) if len(args) > 1 else (80000 if tiny else 1000000 if many else 20000)
rng = random.Random(int(args[2]) if len(args) > 2 else 42)


def size_of_kind():
    r = rng.random()
    if r < 0.70:
        return rng.randint(1, 48 * 1024)
    if r < 0.97:
        return rng.randint(64 * 1024, 440 * 1024)
    return rng.randint(1 << 20, 5 << 20)


def place(index):
    folder = os.path.join(root, f"d{index % 97:02d}", f"s{index % 13}")
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, f"f{index:05d}.bin")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


written = 0
index = 0
while many and written < count:
    data = rng.randbytes(rng.randint(64, 2048))
    copies = 2 if rng.random() < 0.087 else 1  # 16 % of the files are in pairs
    for _ in range(min(copies, count - written)):
        folder = os.path.join(root, f"d{index % 100:02d}", f"s{(index // 100) % 100:02d}")
        os.makedirs(folder, exist_ok=True)
        write(os.path.join(folder, f"f{index:07d}.bin"), data)
        index += 1
        written += 1
while tiny and written < count:
    data = rng.randbytes(rng.randint(1, 4096))
    for _ in range(2):
        write(place(index), data)
        index += 1
        written += 1
while written < count:
    kind = rng.random()
    if kind < 0.12:
        # A duplicate group of 2..5 identical files.
        data = rng.randbytes(size_of_kind())
        for _ in range(rng.randint(2, 5)):
            write(place(index), data)
            index += 1
            written += 1
    elif kind < 0.18:
        # Same size, different content.
        size = size_of_kind()
        for _ in range(rng.randint(2, 3)):
            write(place(index), rng.randbytes(size))
            index += 1
            written += 1
    elif kind < 0.21:
        # Equal first 64 KiB, different tails.
        head = rng.randbytes(65536)
        tail = rng.randint(1, 300 * 1024)
        for _ in range(2):
            write(place(index), head + rng.randbytes(tail))
            index += 1
            written += 1
    else:
        write(place(index), rng.randbytes(size_of_kind()))
        index += 1
        written += 1
print(f"{written} files written under {root}")
