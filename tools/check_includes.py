#!/usr/bin/env python3
"""Fails on an #include that the table of allowed folder edges (src/layers.txt) does not list.

  python3 tools/check_includes.py              check src/ against src/layers.txt
  python3 tools/check_includes.py --self-test  check that the checker itself catches what it must

A file may include headers of its own folder and of the folders on its folder's line. Every folder
of src/ must have a line. Lines starting with "<" name outside headers (by the start of their
path) that only the listed folders may include.
"""
import argparse
import os
import re
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


class TableError(Exception):
    pass


def read_table(path):
    """Returns ({folder: set of folders it may include}, {outside header prefix: set of folders})."""
    allowed = {}
    outside = {}
    with open(path, encoding="utf-8") as table:
        for number, raw in enumerate(table, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if ":" not in line:
                raise TableError(f"{path}:{number}: expected 'folder: folders it may include'")
            name, rest = (part.strip() for part in line.split(":", 1))
            tokens = rest.split()
            if name.startswith("<"):
                outside[name[1:]] = set(tokens)
                continue
            if name in allowed:
                raise TableError(f"{path}:{number}: {name} is listed twice")
            reach = set()
            for i, token in enumerate(tokens):
                if token == "...":
                    if i == 0:
                        raise TableError(f"{path}:{number}: '...' must follow a folder")
                    continue
                if token not in allowed:
                    # Lowest first: a folder may only lean on one listed above it.
                    raise TableError(f"{path}:{number}: {name} names {token}, which is not listed above it")
                reach.add(token)
                if i + 1 < len(tokens) and tokens[i + 1] == "...":
                    reach |= allowed[token]
            allowed[name] = reach
    return allowed, outside


def source_files(src):
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def check(src, table_path):
    """Every problem found, as 'path:line: message' texts."""
    allowed, outside = read_table(table_path)
    problems = []
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    for folder in folders:
        if folder not in allowed:
            problems.append(f"{os.path.join(src, folder)}: the folder has no line in {table_path}")
    for path in source_files(src):
        own = os.path.relpath(path, src).split(os.sep)[0]
        if own not in allowed:
            continue
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, target = match.groups()
                where = f"{os.path.relpath(path, os.path.dirname(src))}:{number}"
                if kind == "<":
                    for prefix, users in outside.items():
                        if target.startswith(prefix) and own not in users:
                            problems.append(f"{where}: {own} may not include <{target}> (only {', '.join(sorted(users))})")
                    continue
                if "/" not in target:
                    continue  # beside the including file
                folder = target.split("/", 1)[0]
                if folder == own or folder not in allowed and not os.path.isdir(os.path.join(src, folder)):
                    continue
                if folder not in allowed[own]:
                    may = " ".join(sorted(allowed[own])) or "nothing"
                    problems.append(f'{where}: {own} may not include "{target}" ({own} may include: {may})')
    return problems


def self_test():
    with tempfile.TemporaryDirectory() as work:
        src = os.path.join(work, "src")
        for folder in ("low", "mid", "high", "stray"):
            os.makedirs(os.path.join(src, folder))
        table = os.path.join(src, "layers.txt")
        with open(table, "w") as out:
            out.write("low:\nmid: low\nhigh: mid ...\n<Window: high\n")
        files = {
            "low/A.h": '#include <vector>\n#include "low/B.h"\n#include "B.h"\n',
            "low/Up.cpp": '#include "mid/M.h"\n',
            "mid/M.h": '#include "low/A.h"\n#include <Window.h>\n',
            "high/H.cpp": '#include "low/A.h"\n  #  include "mid/M.h"\n#include <Window.h>\n',
        }
        for name, body in files.items():
            with open(os.path.join(src, name), "w") as out:
                out.write(body)
        found = check(src, table)
        expected = [
            "src/stray: the folder has no line",
            'src/low/Up.cpp:1: low may not include "mid/M.h"',
            "src/mid/M.h:2: mid may not include <Window.h>",
        ]
        for want in expected:
            if not any(want in problem.replace(work + os.sep, "") for problem in found):
                print(f"self-test: not reported: {want}\nreported: {found}", file=sys.stderr)
                return 1
        if len(found) != len(expected):
            print(f"self-test: reported more than expected: {found}", file=sys.stderr)
            return 1
        for broken, message in (("a: b\n", "not listed above"), ("a:\na: \n", "listed twice"), ("a: ...\n", "must follow")):
            with open(table, "w") as out:
                out.write(broken)
            try:
                read_table(table)
            except TableError as error:
                if message in str(error):
                    continue
            print(f"self-test: table {broken!r} not refused with '{message}'", file=sys.stderr)
            return 1
    print("self-test: ok")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("--src", default=os.path.join(ROOT, "src"))
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    try:
        problems = check(args.src, os.path.join(args.src, "layers.txt"))
    except TableError as error:
        print(error, file=sys.stderr)
        return 1
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) against src/layers.txt", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
