#!/usr/bin/env python3
"""A 200 MB log in Velumar, ne, nano and micro, side by side in an 80 x 25 pseudo-terminal.

Generates a log of about 200 MB (LF, UTF-8, lines of 40 to 200 characters, a marker in the middle
line and in the last one, a common word on every 500th line), opens it in each editor through the
shared terminal benchmark's session (termbench.py: pty, CPU from /proc/PID/schedstat, peak memory
from VmHWM) and measures: time to the first screen, peak memory and PSS, going to the text's end
and back, PgDn in the middle, typing a character in the middle and at the end (CPU per key), a
search for the last line's marker from the top, replace-all of the common word, and the save.
Velumar's keys are also measured on a 2 KB log. Writes (or replaces) the section "Big log" of the
results file with the table and the goals.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import sys
import tempfile
import time

SECTION = "## Big log (bench/biglog.py)"
SIZE = 200 * 1000 * 1000
FIRST, MIDDLE, LAST = "ANFANG-DER-DATEI", "MITTE-DER-DATEI", "MARKIERUNG-ENDE"
WORD, NEWWORD, EVERY = "Zauberwort", "Hexenspruch", 500
KEYS = 20  # keys per per-key figure
WORDS = ("sshd Verbindung Benutzer Anmeldung Sitzung geöffnet geschlossen Schlüssel Prüfung Größe "
         "Übertragung abgelehnt erfolgreich Zeitüberschreitung Server Dienst Fehler Port").split()

# Keys beyond the harness's: to the text's end and its start.
MOVES = {
    "velumar": {"end": "<C-q>c", "start": "<C-q>r"},
    "ne": {"end": "<C-j><wait>{last}<CR>", "start": "<C-j><wait>1<CR>"},
    "nano": {"end": "<M-/>", "start": "<M-\\>"},
    "micro": {"end": "<C-End>", "start": "<C-Home>"},
}


def make_log(path, size):
    """Writes the log; returns its number of lines and of common words."""
    import random
    rnd = random.Random(17)
    lines, written, words = 0, 0, 0
    middle_at = size // 2
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        chunk = []
        while written < size:
            lines += 1
            line = "%08d %s[%d]:" % (lines, rnd.choice(WORDS), rnd.randint(100, 99999))
            if lines == 1:
                line = FIRST + " " + line
            if lines % EVERY == 0:
                line += " " + WORD
                words += 1
            if middle_at is not None and written >= middle_at:
                line += " " + MIDDLE
                middle_at = None
            want, marked = rnd.randint(40, 200), len(line)
            while len(line) < want:
                line += " " + rnd.choice(WORDS)
            line = line[:max(want, marked)]
            text = line + "\n"
            chunk.append(text)
            written += len(text.encode())
            if len(chunk) == 10000:
                f.write("".join(chunk))
                chunk = []
        chunk.append(LAST + " letzte Zeile\n")
        f.write("".join(chunk))
    return lines + 1, words


class Run:
    """One editor on a copy of the log, step by step."""

    def __init__(self, termbench, editor, keys, path, lines, env):
        self.tb, self.name, self.keys, self.lines = termbench, editor, keys, lines
        self.work = tempfile.mkdtemp(prefix="velumar-biglog-")
        self.file = os.path.join(self.work, os.path.basename(path))
        shutil.copyfile(path, self.file)
        argv = [a.replace("{file}", self.file).replace("{name}", os.path.basename(self.file))
                for a in keys["cmd"]]
        home = os.path.join(self.work, "home")
        os.makedirs(home)
        env = dict(env, HOME=home)
        env.update(keys.get("env", {}))
        self.start = time.monotonic()
        self.s = termbench.Session(argv, self.work, env)

    def first_screen(self, timeout):
        """Seconds from the start until the first line's marker was drawn."""
        token = FIRST.encode()
        while token not in self.s.out:
            if time.monotonic() - self.start > timeout or self.s.eof:
                return None
            self.s.pump(0.01)
        seconds = time.monotonic() - self.start
        self.s.settle(0.5, timeout)
        self.s.sample_rss()
        return seconds

    def idle(self):
        """Lets the editor do what it does while nobody types (Velumar's recovery copy of a changed
        text, 2 s after the change), so that it is not counted in the next figure."""
        self.s.settle(3.0, 3.0)

    def step(self, action, long=False, until=None, **subst):
        """CPU ms and wall ms of one action; a long one waits for its answer and a quiet second.
        until(): true (or the time it was) once the answer is complete; the wall time ends there,
        not at the last byte drawn, for some editors draw before they have done."""
        subst.setdefault("last", self.lines)
        key_text = self.keys["keys"][action] if action in self.keys["keys"] else MOVES[self.name][action]
        if until is not None:
            # The text typed into a prompt is on the screen before the key that starts the work.
            key_text = key_text.replace("{word}<CR>", "{word}<wait><CR>")
        before = self.s.cpu_ns()
        parts = self.tb.parse_keys(key_text, subst)
        for number, items in enumerate(parts):
            final = number == len(parts) - 1
            # The wall time runs from the last part of the keys (the dialogs before it are typing).
            sent = last = time.monotonic()
            self.sent_at = len(self.s.out)
            self.s.send_items(items)
            got = len(self.s.out)
            while long and len(self.s.out) == got and time.monotonic() - sent < 900 and not self.s.eof:
                self.s.pump(0.01)
            if len(self.s.out) != got:
                last = time.monotonic()
            if until is not None and final:
                done = until()
                while not done and time.monotonic() - sent < 900 and not self.s.eof:
                    self.s.pump(0.01)
                    done = until()
                last = done if isinstance(done, float) else time.monotonic()
                self.s.settle(1.0, 900)
            else:
                _, _, settled = self.s.settle(1.0 if long else 0.05, 900)
                last = settled or last
        self.s.sample_rss()
        return (self.s.cpu_ns() - before) / 1e6, (last - sent) * 1000

    def per_key(self, spec_or_text, count=KEYS):
        """CPU ms of the first of count single keys and the median of all."""
        cpu = []
        for i in range(count):
            before = self.s.cpu_ns()
            if spec_or_text.startswith("<"):
                for items in self.tb.parse_keys(spec_or_text):
                    self.s.send_items(items)
            else:
                self.s.write(spec_or_text[i % len(spec_or_text)].encode())
            self.s.settle(0.05, 30)
            cpu.append((self.s.cpu_ns() - before) / 1e6)
        self.s.sample_rss()
        return cpu[0], statistics.median(cpu)

    def pss_kb(self):
        text = self.tb._read("/proc/%d/smaps_rollup" % self.s.pid)
        m = re.search(r"^Pss:\s+(\d+)", text, re.M)
        return int(m.group(1)) if m else None

    def close(self):
        self.s.kill()
        self.s.close()
        shutil.rmtree(self.work, ignore_errors=True)


def measure(termbench, editor, keys, path, lines, words, env, full=True):
    run = Run(termbench, editor, keys, path, lines, env)
    r = {"editor": editor}
    try:
        r["first_ms"] = run.first_screen(900)
        if r["first_ms"] is None:
            r["failed"] = "no first screen"
            return r
        r["first_ms"] *= 1000
        r["end_ms"] = run.step("end")
        r["back_ms"] = run.step("start")
        run.step("find", long=True, word=MIDDLE)
        if "after_find" in keys["keys"]:
            run.step("after_find")
        _, r["pgdn_cpu"] = run.per_key(keys["keys"]["pgdn"])
        r["first_middle_cpu"], r["type_middle_cpu"] = run.per_key("m")
        run.step("end")
        r["first_end_cpu"], r["type_end_cpu"] = run.per_key("e")
        if full:
            run.step("start")
            run.idle()
            # Drawn on the screen after the last key of the search (the dialog shows it while typed).
            r["search"] = run.step("find", long=True, word=LAST,
                                   until=lambda: LAST.encode() in run.s.out[run.sent_at:])
            if "after_find" in keys["keys"]:
                run.step("after_find")
            run.step("start")
            r["replace"] = run.step("replace_all", long=True, old=WORD, new=NEWWORD)
            r["pss_kb"] = run.pss_kb()
            run.idle()
            stamp = os.stat(run.file).st_mtime_ns

            def saved_whole():
                # The time the file was seen written, once it has stopped changing.
                seen = time.monotonic()
                now = os.stat(run.file)
                if now.st_mtime_ns == stamp:
                    return False
                time.sleep(0.05)
                later = os.stat(run.file)
                return seen if (later.st_size, later.st_mtime_ns) == (now.st_size, now.st_mtime_ns) else False

            r["save"] = run.step("save", long=True, until=saved_whole)
            with open(run.file, "rb") as f:
                saved = f.read()
            replaced, left = saved.count(NEWWORD.encode()), saved.count(WORD.encode())
            typed = b"e" * KEYS in saved[-400:] and b"m" * KEYS in saved
            if left or replaced != words or not typed:
                r["failed"] = "the saved file has %d of %d words replaced, %d left, %s typing" % (
                    replaced, words, left, "the" if typed else "not the")
        r["peak_kb"] = run.s.peak_kb
        run.step("quit")
    finally:
        run.close()
    return r


def fmt(value, digits=1):
    if value is None:
        return "–"
    if isinstance(value, tuple):
        return "%.*f / %.*f" % (digits, value[0], digits, value[1])
    return "%.*f" % (digits, value)


def table(results, small, size):
    names = [r["editor"] for r in results]
    rows = [
        ("first screen, ms", "first_ms", 0),
        ("peak memory (VmHWM), MiB", "peak_mib", 1),
        ("PSS before saving, MiB", "pss_mib", 1),
        ("text end (CPU / wall ms)", "end_ms", 2),
        ("and back to the start (CPU / wall ms)", "back_ms", 2),
        ("PgDn in the middle, CPU ms per key", "pgdn_cpu", 3),
        ("a character typed in the middle, CPU ms per key", "type_middle_cpu", 3),
        ("a character typed at the end, CPU ms per key", "type_end_cpu", 3),
        ("the first of them in the middle, CPU ms", "first_middle_cpu", 3),
        ("the first of them at the end, CPU ms", "first_end_cpu", 3),
        ("search for the last line's marker from the top (CPU / wall ms)", "search", 0),
        ("replace-all of a word on every %dth line (CPU / wall ms)" % EVERY, "replace", 0),
        ("save (CPU / wall ms)", "save", 0),
    ]
    for r in results + [small]:
        for key, source in (("peak_mib", "peak_kb"), ("pss_mib", "pss_kb")):
            if r.get(source) is not None:
                r[key] = r[source] / 1024
    out = ["| figure | " + " | ".join(names) + " | Velumar at 2 KB |",
           "|---|" + "---:|" * (len(names) + 1)]
    for label, key, digits in rows:
        cells = [fmt(r.get(key), digits) for r in results] + [fmt(small.get(key), digits)]
        out.append("| %s | %s |" % (label, " | ".join(cells)))
    return out


def goals(results, small, size):
    v = next(r for r in results if r["editor"] == "velumar")
    # A run whose replace-all went wrong still counts for what it measured before.
    peers = [r for r in results if r["editor"] != "velumar"]
    lines = []

    def check(text, ok):
        lines.append("- %s: %s" % (text, "met" if ok else "not met"))

    firsts = [p["first_ms"] for p in peers if p.get("first_ms")]
    if firsts and v.get("first_ms"):
        check("first screen ≤ 0.5 × the fastest peer's (%.0f ms : %.0f ms)" % (v["first_ms"], min(firsts)),
              v["first_ms"] <= 0.5 * min(firsts))
    keys = [v.get(k) for k in ("pgdn_cpu", "type_middle_cpu", "type_end_cpu", "first_middle_cpu",
                                "first_end_cpu")] + [v[k][0] for k in ("end_ms", "back_ms") if v.get(k)]
    keys = [k for k in keys if k is not None]
    if keys:
        check("every single key ≤ 1 ms of CPU at 200 MB (largest %.3f ms)" % max(keys), max(keys) <= 1.0)
        # A 2 KB log fits in the window, so only typing compares like with like.
        typing = [(v.get(k), small.get(k)) for k in ("type_middle_cpu", "type_end_cpu")]
        typing = [(big, little) for big, little in typing if big is not None and little is not None]
        if typing:
            check("typing as at 2 KB within noise (%s ms at 200 MB : at 2 KB, 0.1 ms noise)"
                  % ", ".join("%.3f : %.3f" % pair for pair in typing),
                  all(big <= little + 0.1 for big, little in typing))
    if v.get("peak_kb"):
        limit = (1.1 * size + 3 * 2 ** 20) / 1024
        check("peak memory ≤ 1.1 × the file + 3 MB (%.1f MiB : %.1f MiB)" % (v["peak_kb"] / 1024, limit / 1024),
              v["peak_kb"] <= limit)
        peer_peaks = [p["peak_kb"] for p in peers if p.get("peak_kb")]
        if peer_peaks:
            check("peak memory ≤ every peer's (smallest peer %.1f MiB)" % (min(peer_peaks) / 1024),
                  v["peak_kb"] <= min(peer_peaks))
    for key, name in (("search", "search"), ("save", "save")):
        peer = [p[key][1] for p in peers if p.get(key)]
        if peer and v.get(key):
            check("%s within 1.0 × the fastest peer (%.0f ms : %.0f ms wall)" % (name, v[key][1], min(peer)),
                  v[key][1] <= min(peer))
    return lines


def write_section(results_file, lines):
    text = open(results_file).read() if os.path.exists(results_file) else "# Benchmark results\n"
    start = text.find(SECTION)
    if start >= 0:
        end = text.find("\n## ", start + len(SECTION))
        text = text[:start] + (text[end + 1:] if end >= 0 else "")
    text = text.rstrip("\n") + "\n\n" + "\n".join(lines) + "\n"
    with open(results_file + ".part", "w") as f:
        f.write(text)
    os.replace(results_file + ".part", results_file)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--build", required=True, help="folder of the velumar program")
    ap.add_argument("--harness", default=os.environ.get("TERMBENCH_DIR", "../shared/bench"),
                    help="folder of termbench.py and editor-velumar.json")
    ap.add_argument("--results", default="bench/RESULTS.md")
    ap.add_argument("--size", type=int, default=SIZE, help="bytes of the log")
    ap.add_argument("--editors", default="velumar,ne,nano,micro")
    args = ap.parse_args()
    harness = os.path.abspath(args.harness)
    if not os.path.exists(os.path.join(harness, "termbench.py")):
        write_section(args.results, [SECTION, "", "Not run: no terminal benchmark in `%s`." % args.harness])
        return
    sys.path.insert(0, harness)
    import termbench  # noqa: E402  (the shared harness's session and keys)
    editors = dict(termbench.EDITORS)
    with open(os.path.join(harness, "editor-velumar.json")) as f:
        editors.update(json.load(f))
    # The program's quit asks nothing once the text is saved.
    editors["velumar"] = dict(editors["velumar"], keys=dict(editors["velumar"]["keys"], quit="<M-x>"))
    names = [e for e in args.editors.split(",") if e == "velumar" or shutil.which(e)]
    os.environ["PATH"] = os.path.abspath(args.build) + os.pathsep + os.environ["PATH"]
    env = {k: v for k, v in os.environ.items() if k in ("PATH", "USER", "LOGNAME", "SHELL")}
    env.update({"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})

    folder = tempfile.mkdtemp(prefix="velumar-biglog-src-")
    try:
        big, small = os.path.join(folder, "big.log"), os.path.join(folder, "small.log")
        lines, words = make_log(big, args.size)
        small_lines, small_words = make_log(small, 2000)
        size = os.path.getsize(big)
        results = []
        for name in names:
            sys.stderr.write("biglog: %s\n" % name)
            results.append(measure(termbench, name, editors[name], big, lines, words, env))
        small_result = measure(termbench, "velumar", editors["velumar"], small, small_lines, small_words, env,
                               full=False)
    finally:
        shutil.rmtree(folder, ignore_errors=True)

    out = [SECTION, "",
           "%s, %s CPUs. A generated log of %d bytes and %d lines (LF, UTF-8, lines of 40 to 200 "
           "characters), 80 x 25 pty through the shared harness's session; CPU from schedstat, "
           "wall time from the key to the last byte of the answer (for the search: to the marker on "
           "the screen; for the save: to the file written whole); before the search and the save "
           "each editor sits idle for 3 s, which is when Velumar writes its recovery copy of a "
           "changed text; one run each."
           % (time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), os.cpu_count(), size, lines), ""]
    out += table(results, small_result, size)
    failed = ["%s: %s" % (r["editor"], r["failed"]) for r in results if r.get("failed")]
    if failed:
        out += ["", "Runs that did not end as expected: " + "; ".join(failed) + "."]
    out += ["", "Goals:", ""] + goals(results, small_result, size)
    write_section(args.results, out)
    print("\n".join(out))


if __name__ == "__main__":
    main()
