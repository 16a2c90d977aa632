#!/usr/bin/env python3
"""Velumar side by side with the other small terminal editors, as a user's terminal sees them.

Runs the shared terminal benchmark (termbench.py) and the scenarios of bench/scenarios.py once for
every editor that is installed, on a UTF-8 text with LF line ends and on a code page 437 text with
CR LF, with the program in BUILD_DIR first on PATH. Prints a Markdown section: every figure for
each editor, the best peer that ran it, Velumar's ratio to that peer, the goal and whether it is met.
"""
import argparse
import contextlib
import io
import json
import os
import shutil
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PEERS = ["ne", "nano", "mg", "micro", "dte"]
TEXT_BYTES = 60000  # the harness's default text
TYPED_CHARS = 600  # typed in the harness's type scenario; the per-character figures are averages
TEXTS = [("UTF-8 LF", "utf-8", "lf"), ("CP437 CR LF", "cp437", "crlf")]


def median(results, editor, scenarios, key):
    values = [r.get(key) for r in results
              if r["editor"] == editor and r["scenario"] in scenarios and r.get("ok")]
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def largest(results, editor, key):
    values = [r.get(key) for r in results if r["editor"] == editor and r.get(key) is not None]
    return max(values) if values else None


EVERY_START = ["open", "pgdn", "type", "search", "replace"]


# figure, where it comes from (the harness's scenarios and key, or "own" for bench/scenarios.py),
# format, and the goal: its text and a test of Velumar's value v against the figures of all
# editors f (f["best"] is the best peer's), or None where the figure is shown against its floor.
def figures(floor):
    return [
        ("first frame after start, ms", (EVERY_START, "first_frame_ms"), "%.1f",
         ("≤ 0.8 × ne", lambda f: f["velumar"] <= 0.8 * f["ne"])),
        ("bytes per typed character (mid-line)", (["type"], "key_bytes"), "%.1f",
         ("≤ 30", lambda f: f["velumar"] <= 30)),
        ("CPU per typed character, µs", (["type"], "key_cpu_us"), "%.0f",
         ("above the floor ≤ 0.5 × ne's",
          lambda f: None if min(f["velumar"], f["ne"]) <= floor
          else f["velumar"] - floor <= 0.5 * (f["ne"] - floor))),
        ("bytes to page from the top to the end", (["pgdn"], "work_bytes"), "%.0f",
         ("≤ best peer", lambda f: f["velumar"] <= f["best"])),
        ("CPU to page to the end, ms", (["pgdn"], "work_cpu_ms"), "%.1f",
         ("≤ 0.7 × ne", lambda f: f["velumar"] <= 0.7 * f["ne"])),
        ("replace-all CPU, ms", (["replace"], "work_cpu_ms"), "%.1f", ("≤ ne", lambda f: f["velumar"] <= f["ne"])),
        ("10 PgDn arriving together: bytes", ("own", "burst_bytes"), "%.0f",
         ("≤ nano", lambda f: f["velumar"] <= f["nano"])),
        ("one line scrolled (Down at the bottom, Up at the top): bytes", ("own", "scroll_bytes"), "%.0f",
         ("≤ ne", lambda f: f["velumar"] <= f["ne"])),
        ("typing past the window's right edge: bytes per character", ("own", "edge_bytes"), "%.0f", None),
        ("an editing session of %d keys: bytes" % 480, ("own", "session_bytes"), "%.0f",
         ("≤ best peer", lambda f: f["velumar"] <= f["best"])),
        ("PgDn held 2 s on a 56 kbit/s line: seconds behind the last key", ("own", "lag_s"), "%.2f",
         ("≤ mg", lambda f: f["velumar"] <= f["mg"])),
        ("peak resident memory, one file open, KiB", (["open"], "peak_rss_kb"), "%.0f",
         ("≤ ne", lambda f: f["velumar"] <= f["ne"])),
        ("proportional memory (PSS), one file open, KiB", (["open"], "pss_kb"), "%.0f",
         ("≤ ne", lambda f: f["velumar"] <= f["ne"])),
        ("private dirty memory, one file open, KiB", (["open"], "private_dirty_kb"), "%.0f",
         ("≤ ne", lambda f: f["velumar"] <= f["ne"])),
        ("PSS, the largest at the end of any scenario, KiB", ("any", "pss_kb"), "%.0f",
         ("≤ ne", lambda f: f["velumar"] <= f["ne"])),
        ("private dirty, the largest at the end of any scenario, KiB", ("any", "private_dirty_kb"), "%.0f",
         ("≤ ne", lambda f: f["velumar"] <= f["ne"])),
    ]


def idle_bytes(termbench, entry, text):
    """Bytes an editor sends during one second after its first screen has settled."""
    import scenarios
    editor = scenarios.Editor(termbench, "idle", entry, text)
    try:
        return editor.session.settle(1.0, 1.0)[0]
    finally:
        editor.close()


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


def page_floor(termbench, encoding, eol, rows=21):
    """The least that paging through the harness's text in Velumar's window can send: each line
    that comes into view written once in UTF-8, the way to its row's first text column (5 bytes:
    the frame's edge stays), and what erases the longer line it replaces (spaces or ECH). The
    scroll bar and the line number come on top."""
    separator = "\r\n" if eol == "crlf" else "\n"
    text = termbench.make_text(TEXT_BYTES, separator, encoding).decode(encoding)
    lines = text.split(separator)[:-1]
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


def run_harness(termbench, editor_files, editors, encoding, eol, runs, folder):
    """The harness's scenarios, with each editor's memory read before it quits; its results."""
    results_file = os.path.join(folder, "runs-%s.json" % eol)
    argv = sum((["--editor-file", f] for f in editor_files), []) + [
        "--editors", ",".join(editors), "--encoding", encoding, "--eol", eol, "--runs", str(runs),
        "--jobs", "1", "--chars", str(TYPED_CHARS), "--json", results_file]
    with contextlib.redirect_stdout(io.StringIO()):
        termbench.main(argv)
    with open(results_file) as f:
        return argv, json.load(f)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--harness", required=True, help="folder of termbench.py and editor-velumar.json")
    ap.add_argument("--build", required=True, help="folder of the velumar program")
    ap.add_argument("--runs", type=int, default=1, help="runs of each editor and scenario")
    ap.add_argument("--peers", default=",".join(PEERS), help="the editors to compare with, where installed")
    args = ap.parse_args()
    harness = os.path.abspath(args.harness)
    os.environ["PATH"] = os.path.abspath(args.build) + os.pathsep + os.environ["PATH"]
    sys.path[:0] = [harness, HERE]
    import termbench  # noqa: E402  (the harness's own session, keys and text)
    import scenarios  # noqa: E402

    scenarios.with_memory(termbench)
    # A program file written in the last minutes has dirty pages in the page cache, which its
    # process counts as private dirty memory.
    os.sync()
    editor_files = [os.path.join(harness, "editor-velumar.json"), os.path.join(HERE, "editors.json")]
    entries = dict(termbench.EDITORS)
    for name in editor_files:
        with open(name) as f:
            entries.update(json.load(f))
    editors = ["velumar"] + [p for p in args.peers.split(",") if p in entries and shutil.which(entries[p]["cmd"][0])]

    print("## Side by side with %s" % ", ".join(editors[1:]))
    print()
    print("One run on an 80 x 25 pty (TERM=xterm-256color) of the shared `termbench.py` (%d typed "
          "characters) and of `bench/scenarios.py`, on the harness's %d-byte text, the program from "
          "`%s` first on PATH. Each figure is compared with the best peer that ran it; memory is read "
          "from /proc/PID/smaps_rollup at the end of each scenario, before the quit keys."
          % (TYPED_CHARS, TEXT_BYTES, args.build))
    headlines = []
    for label, encoding, eol in TEXTS:
        text = termbench.make_text(TEXT_BYTES, "\r\n" if eol == "crlf" else "\n", encoding)
        with tempfile.TemporaryDirectory(prefix="velumar-compare-") as folder:
            argv, doc = run_harness(termbench, editor_files, editors, encoding, eol, args.runs, folder)
        results = doc["results"]
        # Right after the typing it is compared with, since the machine's load changes over a run.
        floor = key_floor(termbench, args.build)
        own = {e: scenarios.run(termbench, e, entries[e], text) for e in editors}
        idle = {e: idle_bytes(termbench, entries[e], text) for e in editors}
        headlines.append((label, termbench.headline(results)))
        failed = sorted({"%s %s" % (r["editor"], r["scenario"]) for r in results if not r.get("ok")})
        failed += sorted("%s lag (the end not shown)" % e for e in editors
                         if own[e].get("lag_s") is not None and not own[e].get("lag_end_shown"))
        print()
        print("### %s (%s)" % (label, doc["date"]))
        if failed:
            print()
            print("Runs that did not reach their verified end: " + ", ".join(failed) + ".")
        print()
        print("| figure | " + " | ".join(editors) + " | best peer | Velumar : best | goal | met |")
        print("|---|" + "---:|" * len(editors) + "---|---:|---|---|")
        for name, (scenario_list, key), fmt, goal in figures(floor):
            values = {}
            for e in editors:
                if scenario_list == "own":
                    values[e] = own[e].get(key)
                elif scenario_list == "any":
                    values[e] = max([v for v in (largest(results, e, key), own[e].get(key)) if v is not None],
                                    default=None)
                else:
                    values[e] = median(results, e, scenario_list, key)
            peers = {e: v for e, v in values.items() if e != "velumar" and v is not None}
            best_peer = min(peers, key=peers.get) if peers else None
            values["best"] = peers.get(best_peer)
            v = values["velumar"]
            cells = [fmt % values[e] if values[e] is not None else "–" for e in editors]
            ratio = "%.2f" % (v / values["best"]) if v is not None and values["best"] else "–"
            if goal is None:
                goal_text, met = "the floor below", "–"
            else:
                goal_text, test = goal
                try:
                    result = test(values)
                    met = "–" if result is None else "yes" if result else "no"
                except (TypeError, KeyError):
                    met = "–"  # a peer the goal names did not run it
            print("| %s | %s | %s | %s | %s | %s |"
                  % (name, " | ".join(cells), best_peer or "–", ratio, goal_text, met))
        print("| bytes while idle | %s | – | – | 0 | %s |"
              % (" | ".join("%d" % idle[e] for e in editors), "yes" if idle["velumar"] == 0 else "no"))
        pages = page_floor(termbench, encoding, eol)
        print()
        print("Floor of paging: writing each line that comes into view once, with the way to its row "
              "and the erasing of the longer line it replaces, takes %d bytes (%.2f × the text)."
              % (pages, pages / TEXT_BYTES))
        print()
        print("Floor of the CPU per key, measured after the typing: a program that only reads each key "
              "and writes a 34-byte frame back (`key_echo`), measured the harness's way, takes %.0f µs "
              "per key; the goal compares each editor's CPU above it (no verdict where one lies below "
              "it: the machine's load changed)." % floor)
        sys.stdout.flush()
    print()
    print("Floor of typing past the right edge: the window's text shifts by a column, and no "
          "terminfo string moves a part of a row (xterm's left and right margins are not taken, since "
          "terminals that call themselves xterm do not all have them). Each text row of the window "
          "then needs at least a delete, a step down, an insert, the new cell and a step back and down "
          "(DCH 3 + LF 1 + ICH 4 + 1 + BS LF 2 on xterm): 11 bytes a row, %d bytes for the 21 rows of "
          "a full window, besides the typed row and the column in the frame." % (11 * 21))
    print()
    print("Floor of a line scrolled: the scroll (19 bytes), the new line and the line number, as ne "
          "sends them, and the cells of the window's frame that the scroll moves with the text on a "
          "terminal without left and right margins: the left edge of the new line, the arrows at both "
          "ends of the scroll bar and its thumb, about 50 bytes more than ne's.")
    for label, table in headlines:
        print()
        print("The harness's own headline, %s:" % label)
        print()
        print(table)


if __name__ == "__main__":
    main()
