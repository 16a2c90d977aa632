"""Side-by-side scenarios beyond the shared terminal benchmark's, run with its pty session, key
notation and text: keys that arrive together, one-line scrolls, typing past the right edge, the
bytes of a whole editing session, the lag behind a held key on a slow line, and the memory each
editor holds at the end of every scenario.
"""
import os
import random
import re
import shutil
import statistics
import sys
import tempfile
import time

QUIET = 0.15  # s without output that ends a step, as the harness waits
KEY_QUIET = 0.03  # ... after a typed key
SLOW_LINE_BYTES_PER_S = 56000 / 8  # 56 kbit/s
HELD_KEYS_PER_S = 30  # a PC keyboard's auto-repeat
HELD_SECONDS = 2.0
SESSION_KEYS = 480  # two minutes at four keys a second


def memory_kb(session):
    """PSS and private dirty memory of the editor's processes, from /proc/PID/smaps_rollup."""
    pss = dirty = 0
    for pid in session.tree():
        try:
            with open("/proc/%d/smaps_rollup" % pid) as f:
                text = f.read()
        except OSError:
            continue
        pss += sum(int(v) for v in re.findall(r"^Pss:\s+(\d+)", text, re.M))
        dirty += sum(int(v) for v in re.findall(r"^Private_Dirty:\s+(\d+)", text, re.M))
    return {"pss_kb": pss, "private_dirty_kb": dirty}


def with_memory(termbench):
    """Makes the harness read each editor's memory just before its quit keys, into its results."""
    key = termbench.Runner.key

    def key_with_memory(self, action, tag, quiet=None, **subst):
        if action == "quit" and self.sess is not None:
            self.extra.update(memory_kb(self.sess))
        return key(self, action, tag, quiet=quiet, **subst)

    termbench.Runner.key = key_with_memory


class Editor:
    """One editor on a fresh copy of the text in a fresh folder and home."""

    def __init__(self, termbench, name, entry, text):
        self.tb = termbench
        self.keys = entry["keys"]
        self.dir = tempfile.mkdtemp(prefix="velumar-scenario-%s-" % name)
        self.path = os.path.join(self.dir, "text.txt")
        with open(self.path, "wb") as f:
            f.write(text)
        home = os.path.join(self.dir, "home")
        os.makedirs(home)
        env = {k: v for k, v in os.environ.items() if k in ("PATH", "USER", "LOGNAME", "SHELL", "TZ")}
        env.update({"HOME": home, "TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                    "XDG_CONFIG_HOME": os.path.join(home, ".config")})
        env.update(entry.get("env", {}))
        argv = [a.replace("{file}", self.path).replace("{name}", "text.txt") for a in entry["cmd"]]
        self.session = termbench.Session(argv, self.dir, env)
        token = termbench.FIRST_TOKEN.encode()
        end = time.monotonic() + 20
        while token not in self.session.out and time.monotonic() < end and not self.session.eof:
            self.session.pump(0.005)
        self.session.settle(QUIET, 20)

    def send(self, key_text, quiet=QUIET, **subst):
        """Sends keys in the harness's notation, each sub-step until quiet; the bytes they drew."""
        total = 0
        for items in self.tb.parse_keys(key_text, subst):
            self.session.send_items(items)
            total += self.session.settle(quiet, 20)[0]
        return total

    def key(self, action, quiet=QUIET, **subst):
        return self.send(self.keys[action], quiet, **subst)

    def close(self):
        """Saves, reads the memory and quits; the memory figures."""
        self.key("save")
        memory = memory_kb(self.session)
        self.send(self.keys["quit"], 0.05)
        self.session.wait_exit(5)
        self.session.kill()
        self.session.close()
        shutil.rmtree(self.dir, ignore_errors=True)
        return memory


def burst(editor):
    """Bytes drawn for ten PgDn that arrive in one read."""
    editor.session.write(b"".join(editor.tb.key_bytes("PgDn", editor.session.appcursor) for _ in range(10)))
    return {"burst_bytes": editor.session.settle(QUIET, 20)[0]}


def line_scroll(editor):
    """Mean bytes of one line scrolled: Down at the window's bottom, then Up at its top (no editor
    here shows more than 24 text lines). The mean, since an editor that jumps by half a page sends
    little for most keys and a half page for some."""
    for _ in range(40):
        editor.send("<Down>", KEY_QUIET)
    down = [editor.send("<Down>", KEY_QUIET) for _ in range(10)]
    for _ in range(25):
        editor.send("<Up>", KEY_QUIET)
    up = [editor.send("<Up>", KEY_QUIET) for _ in range(10)]
    return {"scroll_bytes": statistics.mean(down + up)}


def right_edge(editor, lines):
    """Mean bytes per character typed past the window's right edge, at the start of a line in the
    middle of the text (the mean, as for the scroll)."""
    editor.key("goto", n=lines // 2)
    sent = [editor.send("x", KEY_QUIET) for _ in range(120)]
    return {"edge_bytes": statistics.mean(sent[90:])}


def editing_session(editor, lines, seed=20):
    """All bytes drawn during a fixed mix of moves, pages, typing and deleting."""
    rnd = random.Random(seed)
    editor.key("goto", n=lines // 3)
    moves = ["<Down>"] * 6 + ["<Up>"] * 3 + ["<Right>"] * 4 + ["<Left>"] * 2 + ["<Home>", "<End>",
                                                                                  "<PgDn>", "<PgUp>"]
    words = "und der die das Haus Weg Stadt Zeit noch schon immer wieder sehr gut neu alt".split()
    total = keys = 0
    while keys < SESSION_KEYS:
        step = rnd.random()
        if step < 0.5:
            typed = list(rnd.choice(words)) + ["<Space>"]
        elif step < 0.6:
            typed = ["<BS>"] * rnd.randint(1, 4)
        elif step < 0.65:
            typed = ["<CR>"]
        else:
            typed = [rnd.choice(moves)] * rnd.randint(1, 3)
        for key in typed:
            total += editor.send(key, KEY_QUIET)
            keys += 1
    return {"session_bytes": total}


def slow_lag(editor):
    """PgDn held for HELD_SECONDS while the terminal reads SLOW_LINE_BYTES_PER_S: how long after
    the last key the last byte arrives, and whether the screen then shows the text's end."""
    session = editor.session
    pgdn = editor.tb.key_bytes("PgDn", session.appcursor)
    start = last = time.monotonic()
    budget = 0.0
    sent = 0
    last_byte = None
    while True:
        now = time.monotonic()
        if sent < HELD_KEYS_PER_S * HELD_SECONDS and now >= start + sent / HELD_KEYS_PER_S:
            session.write(pgdn)
            sent += 1
            last_key = now
        budget = min(budget + (now - last) * SLOW_LINE_BYTES_PER_S, 512)
        last = now
        if budget >= 64:
            try:
                data = os.read(session.fd, int(budget))
            except BlockingIOError:
                data = b""
            if data:
                session._on_data(data)
                budget -= len(data)
                last_byte = time.monotonic()
        if sent >= HELD_KEYS_PER_S * HELD_SECONDS and now - max(last_byte or 0, last_key) > 0.5:
            break
        time.sleep(0.005)
    screen = editor.tb.screen_text(session.out) or ""
    return {"lag_s": max(0.0, (last_byte or last_key) - last_key),
            "lag_end_shown": editor.tb.LAST_TOKEN in screen}


def run(termbench, name, entry, text):
    """Every scenario above for one editor on text; a dict of figures, each scenario's memory at
    its end kept as the largest seen."""
    lines = termbench.norm(text).count(b"\n")
    figures = {}

    def scenario(function, *args):
        editor = Editor(termbench, name, entry, text)
        try:
            figures.update(function(editor, *args))
        except Exception as error:  # noqa: BLE001  (one editor's failure leaves the others' figures)
            sys.stderr.write("scenario %s of %s failed: %s\n" % (function.__name__, name, error))
        memory = editor.close()
        for k, v in memory.items():
            figures[k] = max(figures.get(k, 0), v)

    scenario(burst)
    scenario(line_scroll)
    scenario(right_edge, lines)
    scenario(editing_session, lines)
    scenario(slow_lag)
    return figures
