#!/usr/bin/env python3
"""Puts single faults into the code one at a time and tells which ones the tests catch.

Each fault is one line of a faults file, four fields separated by tabs:

    path<TAB>find<TAB>replace<TAB>what the fault does

`find` is a piece of the file's text that must occur exactly once (write `\\t` and `\\n`
for a tab or a line break inside it; add `@N` at the end of the path to take the Nth
occurrence instead, counting from 1). Lines starting with `#` and blank lines are skipped.

For every fault the file is changed, the build directory rebuilt and ctest run; the file
is put back whatever happens. A fault the build refuses is reported as `stillborn` and
does not count. The summary at the end gives the figures by top folder.

    tools/mutation/sweep.py FAULTS [--build build] [--jobs 15] [--only 3,7] [-- ctest args]
"""
import argparse
import collections
import pathlib
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]


def parse_faults(path):
    faults = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 4:
            sys.exit(f"{path}:{number}: expected 4 tab-separated fields, found {len(fields)}")
        target, find, replace, note = fields
        occurrence = 0
        if "@" in target:
            target, _, index = target.rpartition("@")
            occurrence = int(index)
        unescape = lambda s: s.replace("\\n", "\n").replace("\\t", "\t")
        faults.append(dict(line=number, path=target, occurrence=occurrence,
                           find=unescape(find), replace=unescape(replace), note=note))
    return faults


def apply(fault):
    file = ROOT / fault["path"]
    text = file.read_text()
    count = text.count(fault["find"])
    if fault["occurrence"]:
        if count < fault["occurrence"]:
            raise ValueError(f"'{fault['find']}' occurs {count} times, fewer than {fault['occurrence']}")
        start = -1
        for _ in range(fault["occurrence"]):
            start = text.index(fault["find"], start + 1)
    else:
        if count != 1:
            raise ValueError(f"'{fault['find']}' occurs {count} times; add @N to the path")
        start = text.index(fault["find"])
    changed = text[:start] + fault["replace"] + text[start + len(fault["find"]):]
    file.write_text(changed)
    return file, text


def run(cmd, timeout):
    try:
        return subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, timeout=timeout)
    except subprocess.TimeoutExpired as timed_out:
        return subprocess.CompletedProcess(cmd, 124, (timed_out.stdout or b"").decode(errors="replace")
                                           if isinstance(timed_out.stdout, bytes) else timed_out.stdout or "")


def failed_tests(output):
    markers = ("(Failed", "(Timeout", "(SEGFAULT", "(Subprocess aborted", "(Exception", "(Child aborted")
    names = [line.split(" - ", 1)[1].split(" (")[0].strip()
             for line in output.splitlines() if " - " in line and any(m in line for m in markers)]
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("faults", type=pathlib.Path)
    parser.add_argument("--build", default="build")
    parser.add_argument("--jobs", type=int, default=15)
    parser.add_argument("--only", default="", help="comma-separated line numbers of the faults file")
    parser.add_argument("--timeout", type=int, default=900, help="seconds for one ctest run")
    parser.add_argument("ctest", nargs="*", help="extra ctest arguments, after --")
    args = parser.parse_args()

    faults = parse_faults(args.faults)
    if args.only:
        wanted = {int(n) for n in args.only.split(",")}
        faults = [f for f in faults if f["line"] in wanted]

    build = str(ROOT / args.build)
    results = []
    for fault in faults:
        started = time.time()
        try:
            file, original = apply(fault)
        except (OSError, ValueError) as error:
            print(f"line {fault['line']}: {fault['path']}: {error}", flush=True)
            results.append((fault, "unapplied", []))
            continue
        try:
            built = run(["cmake", "--build", build, "-j", str(args.jobs)], 1800)
            if built.returncode != 0:
                outcome, tests = "stillborn", []
            else:
                tested = run(["ctest", "--test-dir", build, "-j", str(args.jobs), "--timeout", "300",
                              *args.ctest], args.timeout)
                tests = failed_tests(tested.stdout)
                outcome = "caught" if tested.returncode != 0 else "survived"
        finally:
            file.write_text(original)
        results.append((fault, outcome, tests))
        shown = ", ".join(tests[:4]) + (" …" if len(tests) > 4 else "")
        print(f"line {fault['line']}: {outcome:9} {time.time() - started:5.0f} s  {fault['path']}: "
              f"{fault['note']}" + (f"  [{shown}]" if shown else ""), flush=True)

    run(["cmake", "--build", build, "-j", str(args.jobs)], 1800)
    by_folder = collections.defaultdict(collections.Counter)
    for fault, outcome, _ in results:
        parts = fault["path"].split("/")
        folder = "/".join(parts[:2]) if parts[0] == "src" else parts[0]
        by_folder[folder][outcome] += 1
    print("\nfolder                 tried  caught  survived  stillborn")
    for folder in sorted(by_folder):
        c = by_folder[folder]
        tried = c["caught"] + c["survived"]
        print(f"{folder:22} {tried:5}  {c['caught']:6}  {c['survived']:8}  {c['stillborn']:9}")
    total = collections.Counter(outcome for _, outcome, _ in results)
    tried = total["caught"] + total["survived"]
    rate = f"{100 * total['caught'] / tried:.0f}%" if tried else "-"
    print(f"{'all':22} {tried:5}  {total['caught']:6}  {total['survived']:8}  {total['stillborn']:9}  caught {rate}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
