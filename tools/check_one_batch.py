#!/usr/bin/env python3
"""Checks that each target's files still compile when every one of them shares one
translation unit.

The build compiles a target's files in batches (see SHOPFLOOR_UNITY in CMakeLists.txt),
so two files of a target that define the same name at namespace scope, anonymous
namespaces included, break the build as soon as they fall into one batch; which files
share a batch moves whenever a file is added. This check puts all of a target's files in
one unit and parses it (no code is made), so such a pair is found the day it is written.

    tools/check_one_batch.py BUILD_DIR

BUILD_DIR is a configured unity build with compile_commands.json. Prints each clash and
exits 1 when there is one.
"""
import json
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile

CHECKED = ["shopfloor_engine", "shopfloor_game", "shopfloor_tests", "shopfloor_bench"]


def target_flags(build: pathlib.Path) -> dict:
    """The compiler and its include and define flags of each target, from its batches."""
    flags = {}
    for entry in json.loads((build / "compile_commands.json").read_text()):
        args = shlex.split(entry["command"])
        match = re.search(r"CMakeFiles/([^/]+)\.dir/", entry.get("output", "") or entry["command"])
        if not match or match.group(1) in flags:
            continue
        kept = [args[0]]
        i = 1
        while i < len(args):
            arg = args[i]
            if arg in ("-isystem", "-I", "-D"):
                kept += [arg, args[i + 1]]
                i += 2
                continue
            if arg.startswith(("-I", "-D", "-std=")):
                kept.append(arg)
            i += 1
        flags[match.group(1)] = kept
    return flags


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().split("\n\n")[1].strip(), file=sys.stderr)
        return 2
    build = pathlib.Path(sys.argv[1])
    flags = target_flags(build)
    clashes = 0
    for target in CHECKED:
        batches = sorted((build / "CMakeFiles" / f"{target}.dir" / "Unity").glob("unity_*_cxx.cxx"))
        if target not in flags or not batches:
            continue  # not built in this configuration
        includes = [line for batch in batches for line in batch.read_text().splitlines()
                    if line.startswith("#include")]
        with tempfile.NamedTemporaryFile("w", suffix=".cpp") as unit:
            unit.write("\n".join(includes) + "\n")
            unit.flush()
            result = subprocess.run(flags[target] + ["-fsyntax-only", "-w", unit.name],
                                    capture_output=True, text=True)
        errors = [line for line in result.stderr.splitlines() if "error:" in line]
        if result.returncode != 0:
            clashes += 1
            print(f"{target}: its {len(includes)} files do not compile as one unit; a name "
                  "defined by two of them at namespace scope needs to be each file's own:")
            for line in errors[:20]:
                print("  " + line)
        else:
            print(f"{target}: {len(includes)} files compile as one unit")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
