#!/usr/bin/env python3
"""Velumar side by side with ne and nano, as a user's terminal sees them.

Runs the shared terminal benchmark (termbench.py) once for all three editors with the program in
BUILD_DIR first on PATH, adds a probe of what each editor sends while it sits idle, and prints a
Markdown section: every figure for each editor, Velumar's ratio to ne, the goal and whether it is
met.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

EDITORS = ["velumar", "ne", "nano"]
TEXT_BYTES = 60000  # the harness's default text


def median(results, editor, scenarios, key):
    values = [r.get(key) for r in results
              if r["editor"] == editor and r["scenario"] in scenarios and r.get("ok")]
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


# figure, scenarios, key of the harness's run record, format, goal as (text, test of Velumar's
# value v against ne's value n).
FIGURES = [
    ("bytes to the terminal per typed character (mid-line)", ["type"], "key_bytes", "%.1f",
     ("≤ 30", lambda v, n: v <= 30)),
    ("CPU per typed character, µs", ["type"], "key_cpu_us", "%.0f",
     ("≤ 0.5 × ne", lambda v, n: v <= 0.5 * n)),
    ("bytes to page from the top to the end", ["pgdn"], "work_bytes", "%.0f",
     ("≤ 1.10 × the text's %d bytes" % TEXT_BYTES, lambda v, n: v <= 1.10 * TEXT_BYTES)),
    ("CPU to page to the end, ms", ["pgdn"], "work_cpu_ms", "%.1f",
     ("≤ 0.7 × ne", lambda v, n: v <= 0.7 * n)),
    ("peak resident memory, one file open, KiB", ["open"], "peak_rss_kb", "%.0f",
     ("≤ ne", lambda v, n: v <= n)),
    # Every scenario starts the same way; all of them count for the median.
    ("first frame after start, ms", ["open", "pgdn", "type", "search", "replace"], "first_frame_ms",
     "%.1f", ("≤ 0.9 × ne", lambda v, n: v <= 0.9 * n)),
    ("replace-all CPU, ms", ["replace"], "work_cpu_ms", "%.1f", ("≤ ne", lambda v, n: v <= n)),
]


def idle_bytes(termbench, editors, editor, encoding, eol):
    """Bytes an editor sends during one second after its first screen has settled."""
    work = tempfile.mkdtemp(prefix="velumar-idle-")
    try:
        path = os.path.join(work, "text.txt")
        with open(path, "wb") as f:
            f.write(termbench.make_text(TEXT_BYTES, "\r\n" if eol == "crlf" else "\n", encoding))
        argv = [a.replace("{file}", path).replace("{name}", "text.txt") for a in editors[editor]["cmd"]]
        home = os.path.join(work, "home")
        os.makedirs(home)
        env = {k: v for k, v in os.environ.items() if k in ("PATH", "USER", "LOGNAME", "SHELL")}
        env.update({"HOME": home, "TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        session = termbench.Session(argv, work, env)
        try:
            session.settle(0.3, 10)
            sent, _, _ = session.settle(1.0, 1.0)
            return sent
        finally:
            session.kill()
            session.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def key_floor(termbench, build, keys=60):
    """CPU per key, measured the harness's way (process CPU, 30 ms quiet after each key), of a
    program that only reads each key and writes a 34-byte frame back: the floor under any editor's
    CPU per typed character on this machine."""
    session = termbench.Session([os.path.join(os.path.abspath(build), "key_echo")], "/",
                                {"PATH": os.environ["PATH"], "TERM": "xterm-256color"})
    try:
        session.settle(0.3, 10)
        cpu = []
        for i in range(keys):
            before = session.cpu_ns()
            session.write(bytes([ord("a") + i % 26]))
            session.settle(0.03, 5)
            cpu.append(session.cpu_ns() - before)
        return statistics.median(cpu) / 1000.0
    finally:
        session.write(b"\x03")
        session.kill()
        session.close()


def page_floor(termbench, rows=21):
    """The least that paging through the harness's text in Velumar's window can send: each line
    that comes into view written once in UTF-8, the way to its row's first text column (5 bytes:
    the frame's edge stays), and what erases the longer line it replaces (spaces or ECH). The
    scroll bar and the line number come on top."""
    lines = termbench.make_text(TEXT_BYTES, "\r\n", "cp437").decode("cp437").split("\r\n")[:-1]
    shown, top, total = lines[:rows], 0, 0
    while top + rows < len(lines):
        top += rows - 1
        new = [lines[i] if i < len(lines) else "" for i in range(top, top + rows)]
        for old, line in zip(shown, new):
            if old != line:
                erase = len(old) - len(line)
                total += len(line.encode()) + 5 + (min(erase, len("\x1b[%dX" % erase)) if erase > 0 else 0)
        shown = new
    return total


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--harness", required=True, help="folder of termbench.py and editor-velumar.json")
    ap.add_argument("--build", required=True, help="folder of the velumar program")
    ap.add_argument("--runs", type=int, default=3, help="runs of each editor and scenario")
    args = ap.parse_args()
    harness = os.path.abspath(args.harness)
    os.environ["PATH"] = os.path.abspath(args.build) + os.pathsep + os.environ["PATH"]
    editor_file = os.path.join(harness, "editor-velumar.json")
    options = ["--encoding", "cp437", "--eol", "crlf"]
    command = ["python3", os.path.join(harness, "termbench.py"), "--editor-file", editor_file,
               "--editors", ",".join(EDITORS)] + options + ["--runs", str(args.runs), "--jobs", "1"]
    with tempfile.TemporaryDirectory(prefix="velumar-compare-") as folder:
        results_file = os.path.join(folder, "runs.json")
        run = subprocess.run(command + ["--json", results_file], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
        if not os.path.exists(results_file):
            sys.stderr.write(run.stdout)
            sys.exit("compare: the harness wrote no results")
        with open(results_file) as f:
            doc = json.load(f)
        headline = subprocess.run(["python3", os.path.join(harness, "termbench.py"), "--report",
                                   results_file], stdout=subprocess.PIPE, text=True).stdout

    sys.path.insert(0, harness)
    import termbench  # noqa: E402  (the harness's own session and text)
    editors = dict(termbench.EDITORS)
    with open(editor_file) as f:
        editors.update(json.load(f))
    idle = {e: idle_bytes(termbench, editors, e, "cp437", "crlf") for e in EDITORS}

    results = doc["results"]
    failed = sorted({"%s %s" % (r["editor"], r["scenario"]) for r in results if not r.get("ok")})
    print("## Side by side with ne and nano")
    print()
    print("%s, %d CPUs. `termbench.py %s` (medians of %d runs; 80 x 25 pty, TERM=xterm-256color, a "
          "%d-byte text in code page 437 with CR LF), the program from `%s` first on PATH; idle "
          "bytes: one second after the first screen settled."
          % (doc["date"], doc["nproc"], " ".join(command[2:]).replace(harness + "/", ""), args.runs,
             TEXT_BYTES, args.build))
    if failed:
        print()
        print("Runs that did not reach their verified end: " + ", ".join(failed) + ".")
    print()
    print("| figure | ne | nano | Velumar | Velumar : ne | goal | met |")
    print("|---|---:|---:|---:|---:|---|---|")
    for name, scenarios, key, fmt, (goal, test) in FIGURES:
        values = {e: median(results, e, scenarios, key) for e in EDITORS}
        v, n = values["velumar"], values["ne"]
        cells = [fmt % values[e] if values[e] is not None else "–" for e in ("ne", "nano", "velumar")]
        ratio = "%.2f" % (v / n) if v is not None and n else "–"
        met = "–" if v is None or n is None else ("yes" if test(v, n) else "no")
        print("| %s | %s | %s | %s | %s | %s | %s |" % (name, *cells, ratio, goal, met))
    print("| bytes while idle | %d | %d | %d | – | 0 | %s |"
          % (idle["ne"], idle["nano"], idle["velumar"], "yes" if idle["velumar"] == 0 else "no"))
    floor = key_floor(termbench, args.build)
    ne_key = median(results, "ne", ["type"], "key_cpu_us")
    print()
    print("Floors, on the same machine in the same run:")
    print()
    print("- CPU per key: a program that only reads each key and writes a 34-byte frame back "
          "(`key_echo`), measured the harness's way, takes %.0f µs per key%s."
          % (floor, " (%.2f × ne)" % (floor / ne_key) if ne_key else ""))
    pages = page_floor(termbench)
    print("- Bytes to page to the end: writing each line that comes into view once, with the way to "
          "its row and the erasing of the longer line it replaces, takes %d bytes (%.2f × the text)."
          % (pages, pages / TEXT_BYTES))
    print()
    print("The harness's own headline:")
    print()
    print(headline.strip().split("\n\n")[0])


if __name__ == "__main__":
    main()
