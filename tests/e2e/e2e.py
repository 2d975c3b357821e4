#!/usr/bin/env python3
"""End-to-end run of velomo-manager on the demo card, as a person would use it.

The program runs on its own X server (Xvfb, no window manager) with a
temporary home folder, a null sound device and the map pointed at a local
tile server. Input goes through XTEST (xdotool), pictures come from ffmpeg's
x11grab into the screenshots folder. Every wait has a deadline that only
catches hangs; the steps check the program's log and console lines, its
window and its pictures.

VELOMO_E2E_KEEP=1 keeps the temporary
home, logs and console output.
"""

import argparse
import hashlib
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HANG = 60          # seconds: a wait this long means the program hangs
POLL = 0.05        # seconds between two looks at a condition waited for
SCREEN = (1600, 900)
MAIN_WINDOW_MIN = (980, 660)  # the main window's smallest size (MainWindow::kMinimum*)
LOG_LINE = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\.(\d+) (.*)$")
# Lines that mean something went wrong, in the log or on the console.
FAILURE = re.compile(r"(?i)\b(fail(ed|ure)?|error|cannot|can't|unable|crash(ed)?)\b|terminate called|"
                     r"Segmentation fault|ASSERT")
# Failures of the machine, not of the program: no system bus in a container,
# no sound server, no sound device behind GStreamer's OpenAL fallback sink.
ENVIRONMENT = re.compile(r"SleepWatcher - no system bus|PulseAudioService|pa_context_connect|gstopenalsink")


class Failure(Exception):
    pass


def tile_png():
    """A 256 x 256 map tile: pale paper with a faint grid, as PNG bytes."""
    rows = []
    for y in range(256):
        row = bytearray([0])
        for x in range(256):
            line = x % 64 == 0 or y % 64 == 0
            row += bytes((226, 222, 212) if line else (242, 239, 233))
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    header = struct.pack(">IIBBBBB", 256, 256, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows)))
            + chunk(b"IEND", b""))


def start_tile_server():
    tile = tile_png()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            body = tile if self.path.endswith(".png") else b"<html><body>tiles</body></html>"
            self.send_response(200)
            self.send_header("Content-Type", "image/png" if self.path.endswith(".png") else "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        do_HEAD = do_GET

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN,
                             "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    deadline = time.monotonic() + HANG
    while not number.endswith(b"\n"):
        if time.monotonic() > deadline:
            raise Failure("Xvfb did not start")
        part = os.read(read, 16)
        if not part:
            raise Failure("Xvfb did not start")
        number += part
    os.close(read)
    return xvfb, ":" + number.decode().strip()


def make_home(root, tile_port):
    home = os.path.join(root, "home")
    os.makedirs(home)
    runtime = os.path.join(root, "runtime")
    os.makedirs(runtime, mode=0o700)
    # No sound card in CI: every sound goes to ALSA's null device.
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_", "LC_", "VELOMO_"))}
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_RUNTIME_DIR": runtime,
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
        "QT_QPA_PLATFORM": "xcb",
        # The web view draws in software.
        "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu --disable-gpu-compositing",
        "LIBGL_ALWAYS_SOFTWARE": "1",
        "QTWEBENGINE_DISABLE_SANDBOX": "1",
        "VELOMO_MAP_TILE_URL": "http://127.0.0.1:%d/{z}/{x}/{y}.png" % tile_port,
        "VELOMO_MAP_CHECK_URL": "http://127.0.0.1:%d/" % tile_port,
    })
    return env


class App:
    """One run of the program, its log file and its console."""

    def __init__(self, binary, card, env, work, name):
        self.env = env
        self.log_path = os.path.join(env["HOME"], "Documents", "VelomoManagerLog_mac.txt")
        self.console_path = os.path.join(work, name + ".console")
        self.console = open(self.console_path, "wb")
        self.started = time.monotonic()
        self.proc = subprocess.Popen([binary, card], env=env, stdout=self.console, stderr=subprocess.STDOUT)
        self.window = None

    def log_lines(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def console_lines(self):
        with open(self.console_path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def wait_for(self, pattern, console=False, after=0, what=None):
        """The first line (log or console) from index `after` that matches;
        returns (index, match)."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + HANG
        while True:
            lines = self.console_lines() if console else self.log_lines()
            for i in range(after, len(lines)):
                text = lines[i]
                if not console:
                    m = LOG_LINE.match(text)
                    text = m.group(3) if m else text
                found = regex.search(text)
                if found:
                    return i, found
            if self.proc.poll() is not None:
                raise Failure("the program ended (%d) before: %s" % (self.proc.returncode, what or pattern))
            if time.monotonic() > deadline:
                raise Failure("no line after %d s: %s" % (HANG, what or pattern))
            time.sleep(0.1)

    def stamp(self, index):
        m = LOG_LINE.match(self.log_lines()[index])
        day = time.mktime(time.strptime(m.group(1), "%Y-%m-%d %H:%M:%S"))
        return day + int(m.group(2)) / 1000.0

    def find_window(self):
        deadline = time.monotonic() + HANG
        while time.monotonic() < deadline:
            ids = run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), "--name",
                       "Velomo Manager"], env=self.env, check=False).split()
            best = None
            for wid in ids:
                g = geometry(wid, self.env)
                # The waiting window shown while the library is built carries
                # the program's name too; the main window is never that small.
                if g and g[2] >= MAIN_WINDOW_MIN[0] and g[3] >= MAIN_WINDOW_MIN[1] \
                        and (best is None or g[2] * g[3] > best[1][2] * best[1][3]):
                    best = (wid, g)
            if best:
                self.window = best[0]
                return best
            time.sleep(0.2)
        raise Failure("no main window")

    def quit(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.console.close()


def run(args, env, check=True):
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=HANG)
    if check and result.returncode != 0:
        raise Failure("%s failed: %s" % (" ".join(args[:2]), result.stderr.decode(errors="replace").strip()))
    return result.stdout.decode(errors="replace")


def geometry(wid, env):
    out = run(["xdotool", "getwindowgeometry", "--shell", wid], env, check=False)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    try:
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    except (KeyError, ValueError):
        return None


def grab(env, rect, path=None):
    """The screen's pixels in rect (x, y, w, h): a PNG at path, or raw RGB bytes."""
    x, y, w, h = rect
    args = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", "%dx%d" % (w, h),
            "-grab_x", str(x), "-grab_y", str(y), "-i", env["DISPLAY"], "-frames:v", "1"]
    if path:
        run(args + [path], env)
        return None
    result = subprocess.run(args + ["-f", "rawvideo", "-pix_fmt", "rgb24", "-"], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=HANG)
    if result.returncode != 0 or len(result.stdout) != w * h * 3:
        raise Failure("screen grab failed")
    return result.stdout


def wait_until(test, what):
    """Polls test() until it gives a true value, which it returns."""
    deadline = time.monotonic() + HANG
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("not after %d s: %s" % (HANG, what))
        time.sleep(POLL)


def differing_share(a, b):
    """The share of pixels whose colour differs clearly between two grabs."""
    changed = 0
    for i in range(0, len(a), 3):
        if abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2]) > 48:
            changed += 1
    return changed / (len(a) // 3)


class Run:
    def __init__(self, args):
        self.args = args
        self.results = []
        self.card = os.path.abspath(args.card)
        self.shots = os.path.abspath(args.shots)
        shutil.rmtree(self.shots, ignore_errors=True)
        os.makedirs(self.shots)
        self.work = tempfile.mkdtemp(prefix="velomo-e2e-")
        self.server = start_tile_server()
        self.xvfb, display = start_xvfb()
        self.env = make_home(self.work, self.server.server_address[1])
        self.env["DISPLAY"] = display
        self.app = None
        self.shot_count = 0

    def close(self):
        if self.app:
            self.app.quit()
        self.xvfb.terminate()
        self.xvfb.wait()
        self.server.shutdown()
        if not os.environ.get("VELOMO_E2E_KEEP"):
            shutil.rmtree(self.work, ignore_errors=True)

    def report(self, status, step, detail=""):
        self.results.append((status, step))
        print("%-4s %s%s" % (status, step, ": " + detail if detail else ""), flush=True)

    def step(self, name):
        """Runs the decorated step now and reports how it went."""
        def wrap(function):
            try:
                detail = function()
                self.report("ok", name, detail or "")
            except Failure as failure:
                self.report("FAIL", name, str(failure))
        return wrap

    def shot(self, name, rect=None):
        # The pointer out of the picture, in the screen's corner.
        run(["xdotool", "mousemove", "--sync", str(SCREEN[0] - 1), str(SCREEN[1] - 1)], self.env)
        self.shot_count += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.shot_count, name))
        grab(self.env, rect or self.window_rect(), path)
        return path

    def window_rect(self):
        g = geometry(self.app.window, self.env)
        if not g:
            raise Failure("the main window is gone")
        return g

    def probe(self, dual):
        x, y, w, h = self.window_rect()
        out = run([self.args.probe, str(w), str(h)] + (["--dual"] if dual else []),
                  {**self.env, "QT_QPA_PLATFORM": "offscreen"})
        return json.loads(out.strip().splitlines()[-1])

    def focus(self):
        run(["xdotool", "windowfocus", "--sync", self.app.window], self.env, check=False)

    def menus(self):
        """The program's windows on screen besides the main window: its open
        menus (a menu made again after a skin change is typed as a normal
        window, so the type does not tell)."""
        out = run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.proc.pid), "--name", ""],
                  self.env, check=False)
        owner = "_NET_WM_PID(CARDINAL) = %d" % self.app.proc.pid
        menus = []
        for wid in out.split():
            if wid == self.app.window:
                continue
            props = run(["xprop", "-id", wid, "_NET_WM_PID", "_NET_WM_WINDOW_TYPE"], self.env, check=False)
            if owner in props and "TOOLTIP" not in props:
                menus.append(wid)
        return menus

    def keys(self, *keys, before=None):
        """Types the keys in order. A key given as (key, True) opens a menu:
        the next key waits until that menu is on screen, as the menu takes
        the keyboard only then. Afterwards the windows opened since `before`
        (the program's windows besides the main one when the keys began)
        are waited out."""
        if before is None:
            before = set(self.menus())
        self.focus()
        for key in keys:
            opens_menu = isinstance(key, tuple)
            if opens_menu:
                key = key[0]
                opened = len(self.menus())
            run(["xdotool", "key", key], self.env)
            if opens_menu:
                wait_until(lambda: len(self.menus()) > opened, "a menu opened by %s" % key)
        wait_until(lambda: set(self.menus()) <= before, "the menus closed")

    def dual_mode(self):
        mode = 0
        for line in self.app.log_lines():
            m = re.search(r"enable2VideoWindow = (\d)", line)
            if m:
                mode = int(m.group(1))
        return mode == 1

    def start(self, name):
        self.app = App(self.args.app, self.card, self.env, self.work, name)
        i, _ = self.app.wait_for(r"^-- Start Video Player! - AppDelegate\.$", what="start line")
        self.app.wait_for(r"^Version : \d+\.\d+\.\d+$", after=i, what="version line")
        end, _ = self.app.wait_for(r"^AppDelegate::buildVideoLibrary - End !$", after=i, what="library built")
        self.library_wall = time.monotonic() - self.app.started
        self.library_seconds = self.app.stamp(end) - self.app.stamp(0)
        self.app.find_window()
        return end

    def scan_failures(self, app):
        bad = [line for line in app.log_lines() if FAILURE.search(line) and not ENVIRONMENT.search(line)]
        bad += [line for line in app.console_lines()
                if FAILURE.search(line) and not ENVIRONMENT.search(line)]
        if bad:
            raise Failure("%d failure line(s), first: %s" % (len(bad), bad[0]))

    def leave(self, app):
        """Ctrl+Q: the closing line, then the process ends by itself."""
        self.keys("ctrl+q")
        app.wait_for(r"^Application will be closed!$", what="closing line")
        try:
            code = app.proc.wait(HANG)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after Ctrl+Q")
        if code != 0:
            raise Failure("exit code %d" % code)

    def main(self):
        began = time.monotonic()
        recordings = json.load(open(self.card + ".json"))["recordings"]
        newest = max(r["day"] for r in recordings)
        today = sorted((r for r in recordings if r["day"] == newest), key=lambda r: r["modified"])
        first = today[0]

        @self.step("start: version, library and playlist lines")
        def _():
            end = self.start("first")
            self.app.wait_for(r"^AppDelegate::buildVideoLibrary - found video count = %d, bOK = 1$" % len(recordings))
            self.app.wait_for(r"^AppDelegate::rebuildPlaylist - video count = %d$" % len(today))
            self.shot("library")
            return "library %.2f s after the first log line (stamps), seen %.1f s after launch" % (
                self.library_seconds, self.library_wall)

        if not self.app or not self.app.window:
            return
        layout = self.probe(self.dual_mode())
        x0, y0, _, _ = self.window_rect()
        mark = len(self.app.log_lines())

        @self.step("double click on the first row opens and plays it")
        def _():
            fx, fy = layout["firstRow"]
            self.focus()
            run(["xdotool", "mousemove", str(x0 + fx), str(y0 + fy), "click", "--repeat", "2", "--delay", "80", "1"],
                self.env)
            i, _ = self.app.wait_for(r"^AppDelegate - ready to open video : (.*)$", after=mark)
            path = self.app.log_lines()[i].split(" : ", 1)[1]
            if path != os.path.join(self.card, first["path"]):
                raise Failure("opened %s" % path)
            log = os.path.join(self.card, first["log"])
            self.app.wait_for(r"^OnOpenGpsFile\(\) - Found GPS file  - " + re.escape(log) + "$", after=i)
            self.app.wait_for(r"^CSIVManagerDlg::OnOpenGpsFile\(\) - End !$", after=i)
            self.app.wait_for(r"^AppDelegate - onButtonPlay\(\)$", after=i)
            return first["path"]

        @self.step("the rear camera opens with the front")
        def _():
            rear = re.escape(os.path.join(self.card, first["partner"]))
            self.app.wait_for(r"^AppDelegate - ready to open video 2 : " + rear + "$", after=mark)

        @self.step("the picture moves: video crops 2 s apart differ")
        def _():
            # The middle of the video area: the burnt-in date, time and
            # speed lie above and below it.
            layout_now = self.probe(self.dual_mode())
            vx, vy, vw, vh = layout_now["video"]
            crop = (x0 + vx, y0 + vy + vh * 20 // 100, vw, vh * 55 // 100)
            before = grab(self.env, crop)
            shares = []

            def moved():
                shares.append(differing_share(before, grab(self.env, crop)))
                return shares[-1] >= 0.01

            wait_until(moved, "1 % of the pixels changing")
            self.shot("playing")
            return "%.1f %% of the pixels changed" % (100 * shares[-1])

        @self.step("four skins from the View menu")
        def _():
            # The calendar does not move with the video: its pixels tell the
            # skins apart.
            cx, cy, cw, ch = self.probe(self.dual_mode())["calendar"]
            digests = set()
            for skin in range(4):
                mark = len(self.app.console_lines())
                self.keys(("alt+v", True), ("Right", True), *(["Down"] * skin), "Return")
                self.app.wait_for(r"skinMenuItemClicked", console=True, after=mark)
                self.shot("skin_%02d" % (skin + 1))
                digests.add(hashlib.sha1(grab(self.env, (x0 + cx, y0 + cy, cw, ch))).hexdigest())
            if len(digests) != 4:
                raise Failure("the four skins give %d different calendars" % len(digests))

        @self.step("Spanish from the settings pop-up")
        def _():
            mark = len(self.app.console_lines())
            sx, sy = layout["settings"]
            self.focus()
            before = set(self.menus())
            run(["xdotool", "mousemove", str(x0 + sx), str(y0 + sy), "click", "1"], self.env)
            wait_until(lambda: set(self.menus()) - before, "the settings pop-up")
            self.keys("Down", ("Right", True), "Down", "Down", "Return", before=before)
            self.app.wait_for(r"languageMenuItemClicked", console=True, after=mark)
            self.shot("spanish")

        @self.step("the texts are Spanish")
        def _():
            conf = open(os.path.join(self.env["XDG_CONFIG_HOME"], "Korvel", "VelomoManager.conf")).read()
            if not re.search(r"^LANGUAGE_ID=12$", conf, re.M):
                raise Failure("LANGUAGE_ID is not 12")

        @self.step("F: full screen, Escape: back to the same geometry")
        def _():
            before = self.window_rect()
            mark = len(self.app.log_lines())
            self.keys("f")
            self.app.wait_for(r"relayoutContents \(\) %d\.0+x%d\.0+ OK!" % SCREEN, after=mark,
                              what="a layout at the screen's size")
            wait_until(lambda: self.window_rect() == (0, 0) + SCREEN, "the window covering the screen")
            self.shot("full-screen", (0, 0) + SCREEN)
            self.keys("Escape")
            wait_until(lambda: self.window_rect() == before, "the geometry %s back" % (before,))

        @self.step("no failure line")
        def _():
            self.scan_failures(self.app)

        @self.step("Ctrl+Q closes with exit code 0")
        def _():
            self.leave(self.app)

        if self.app.proc.poll() is None:
            self.app.quit()

        @self.step("relaunch keeps skin and language")
        def _():
            self.start("second")
            conf = open(os.path.join(self.env["XDG_CONFIG_HOME"], "Korvel", "VelomoManager.conf")).read()
            if not re.search(r"^SKIN_ID=3$", conf, re.M):
                raise Failure("SKIN_ID is not 3")
            if not re.search(r"^LANGUAGE_ID=12$", conf, re.M):
                raise Failure("LANGUAGE_ID is not 12")
            self.shot("relaunched")
            self.scan_failures(self.app)
            self.leave(self.app)

        print("end-to-end run: %.0f s, screenshots in %s" % (time.monotonic() - began, self.shots))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--card", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xprop", "ffmpeg"):
        if not shutil.which(tool):
            print("FAIL %s is not installed" % tool)
            return 1
    e2e = Run(args)
    try:
        e2e.main()
    except Failure as failure:
        e2e.report("FAIL", "run", str(failure))
    finally:
        e2e.close()
    failed = [step for status, step in e2e.results if status == "FAIL"]
    return 1 if failed or not e2e.results else 0


if __name__ == "__main__":
    sys.exit(main())
