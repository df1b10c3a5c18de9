"""Drives the game's web page in headless Chromium as a player would, and looks at what it shows.

    with Page(page_folder, language="en") as page:
        page.tap(400, 700)                  # design units: 800 x 1280, origin bottom-left
        page.swipe(200, 400, 600, 400)
        page.pixel(400, 640)                # (r, g, b) of the canvas at that design point

The page is served from 127.0.0.1 by a small server of its own and opened in a fresh Chromium
profile (so its storage starts empty, and a reload or a second visit keeps it). Input goes
through WebDriver actions, which Chromium turns into real pointer events (mouse or touch);
pictures are screenshots of the browser window, so nothing but what the player sees is
trusted.
"""

import base64
import functools
import http.server
import io
import os
import re
import shutil
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction

DESIGN_WIDTH = 800.0
DESIGN_HEIGHT = 1280.0
CHROMIUM = os.environ.get("TOBIRANDO_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("TOBIRANDO_CHROMEDRIVER", "/usr/bin/chromedriver")

# A pointer's moves during a swipe: enough that the game sees a stroke, not a jump.
SWIPE_STEPS = 6


def _serve_module():
    """tools/web/serve, whose handler every test server uses: the page is tested as served."""
    import importlib.machinery
    import importlib.util
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web",
                        "serve")
    loader = importlib.machinery.SourceFileLoader("tobirando_serve", path)
    spec = importlib.util.spec_from_loader("tobirando_serve", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


_serve = _serve_module()


class _Handler(_serve.PageHandler):
    """The page's own server, with the faults a test asks for: files that fail or stall, and a
    network that is gone."""

    def log_message(self, *args):
        pass

    def handle_one_request(self):
        if self.server.controls.offline:
            # As an unplugged network looks to the browser: the connection just closes.
            self.close_connection = True
            try:
                self.rfile.readline(65537)
            except OSError:
                pass
            return
        super().handle_one_request()

    def send_head(self):
        controls = self.server.controls
        name = self.path.split("?")[0].rsplit("/", 1)[-1] or "index.html"
        controls.requests.append(name)
        for pattern, fault in list(controls.faults.items()):
            if re.search(pattern, name):
                if fault.get("times", 1) <= 0:
                    continue
                fault["times"] = fault.get("times", 1) - 1
                if fault["kind"] == "status":
                    self.send_error(fault["status"])
                    return None
                # A stall: the headers and a first piece, then nothing while the fault lasts.
                path = os.path.join(self.directory, name)
                with open(path, "rb") as f:
                    first = f.read(4096)
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Length", str(os.path.getsize(path)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(first)
                self.wfile.flush()
                time.sleep(fault["seconds"])
                self.close_connection = True
                return None
        return super().send_head()


class _Controls:
    def __init__(self):
        self.offline = False
        self.faults = {}
        self.requests = []


class PageServer:
    """Serves a folder from 127.0.0.1 on a free port, on a thread, until closed. The folder may
    be swapped for another (a rebuilt page) and faults set (see _Handler)."""

    def __init__(self, folder):
        self.controls = _Controls()
        self.folder = folder
        handler = functools.partial(_Handler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.controls = self.controls
        self.server.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def serve(self, folder):
        self.folder = folder
        self.server.RequestHandlerClass = functools.partial(_Handler, directory=folder)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Shot:
    """One picture of the window: its pixels and the page's design-area mapping at that time."""

    def __init__(self, image, page):
        self.image = image.convert("RGB")
        self.page = page

    def at(self, x, y):
        x = min(max(int(x), 0), self.image.width - 1)
        y = min(max(int(y), 0), self.image.height - 1)
        return self.image.getpixel((x, y))

    def pixel(self, dx, dy):
        return self.at(*self.page.to_screen(dx, dy))

    def save(self, path):
        self.image.save(path)


def near(colour, expected, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class Page:
    """The game's page in one Chromium session with its own profile and server."""

    def __init__(self, folder, language="en", width=400, height=640, scale=1.0, profile=None,
                 mobile=False, opened=True, before_load=None):
        self.folder = folder
        self.language = language
        self.width = width
        self.height = height
        self.scale = scale
        self.mobile = mobile
        # Whether entering opens the page at once; a script run before each load's own.
        self.opened = opened
        self.before_load = before_load
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="tobirando-chromium-")
        self.server = None
        self.driver = None
        self.logs = []

    # --- life ---------------------------------------------------------------------------------

    def __enter__(self):
        self.server = PageServer(self.folder)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--disable-default-apps", "--disable-extensions", "--mute-audio",
                     "--disable-dev-shm-usage", "--autoplay-policy=user-gesture-required",
                     "--user-data-dir=" + self.profile,
                     "--lang=" + self.language,
                     "--window-size=%d,%d" % (self.width, self.height + 200)]:
            options.add_argument(flag)
        options.add_experimental_option("prefs", {"intl.accept_languages": self.language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.resize(self.width, self.height, self.scale)
        if self.before_load:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": self.before_load})
        if self.opened:
            self.open()
        return self

    def resize(self, width, height, scale=None):
        """Gives the page a viewport of width x height CSS pixels at a device pixel ratio."""
        self.width, self.height = width, height
        if scale is not None:
            self.scale = scale
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": self.scale, "mobile": self.mobile})
        if self.mobile:
            # A phone's screen: touch input, and a phone's user agent.
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                        {"enabled": True, "maxTouchPoints": 5})

    def __exit__(self, *exc):
        try:
            self.collect_logs()
        finally:
            if self.driver:
                self.driver.quit()
            if self.server:
                self.server.close()
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, fragment="", wait=True):
        """Loads (or reloads) the page, at an address fragment ("#...") when given, and waits
        for its first picture."""
        self.driver.get(self.server.url + fragment)
        if wait:
            self.wait_first_picture()

    def wait_first_picture(self):
        self.wait_for(lambda: self.js("return !!(window.Module && Module.loopStats && "
                                      "Module.loopStats.firstFrameMs)"),
                      timeout=60, what="the first picture of the page")
        self.wait_still()

    def forget_downloads(self):
        """Empties the browser's HTTP cache and the page's service worker and its caches, as a
        first visit has them; the page's local storage stays."""
        self.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
        self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
            "origin": self.server.url.rstrip("/"),
            "storageTypes": "cache_storage,service_workers"})

    def reload(self):
        self.collect_logs()
        self.open()

    # --- the page -----------------------------------------------------------------------------

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def stats(self):
        return self.js("return Module.loopStats")

    def collect_logs(self):
        try:
            self.logs.extend(self.driver.get_log("browser"))
        except Exception:  # the session may be gone already
            pass
        return self.logs

    def problems(self):
        """Browser console errors and warnings the page caused (the page's own and the game's)."""
        self.collect_logs()
        return [entry["message"] for entry in self.logs
                if entry.get("level") in ("SEVERE", "WARNING")]

    def canvas_geometry(self):
        """The canvas's drawing buffer size and its size and place on the page in CSS pixels."""
        return self.js("""
            var c = document.getElementById('canvas');
            var b = c.getBoundingClientRect();
            return {width: c.width, height: c.height, left: b.left, top: b.top,
                    cssWidth: b.width, cssHeight: b.height, ratio: window.devicePixelRatio};
        """)

    def fit(self):
        """The design area's scale and place in CSS pixels, as the game's Fit policy puts it."""
        g = self.canvas_geometry()
        scale = min(g["cssWidth"] / DESIGN_WIDTH, g["cssHeight"] / DESIGN_HEIGHT)
        left = g["left"] + (g["cssWidth"] - DESIGN_WIDTH * scale) / 2
        top = g["top"] + (g["cssHeight"] - DESIGN_HEIGHT * scale) / 2
        return scale, left, top

    def to_css(self, dx, dy):
        """A design point (origin bottom-left) in CSS pixels of the page (origin top-left)."""
        scale, left, top = self.fit()
        return left + dx * scale, top + (DESIGN_HEIGHT - dy) * scale

    def to_screen(self, dx, dy):
        """The same point in screenshot pixels."""
        x, y = self.to_css(dx, dy)
        ratio = self.canvas_geometry()["ratio"]
        return int(x * ratio), int(y * ratio)

    # The desktop journeys' pixel judgements ask the game for window pixels by this name.
    to_window = to_screen

    # --- input --------------------------------------------------------------------------------

    def _pointer(self, kind):
        builder = ActionBuilder(self.driver, mouse=PointerInput(kind, kind + "0"))
        return builder

    def _stroke(self, points, kind, hold=0.0):
        builder = self._pointer(kind)
        pointer = builder.pointer_action
        x, y = self.to_css(*points[0])
        pointer.move_to_location(int(round(x)), int(round(y)))
        pointer.pointer_down()
        if hold:
            pointer.pause(hold)
        for point in points[1:]:
            x, y = self.to_css(*point)
            pointer.move_to_location(int(round(x)), int(round(y)))
        pointer.pointer_up()
        builder.perform()

    def tap(self, dx, dy, settle=0.3, touch=False):
        self._stroke([(dx, dy)], interaction.POINTER_TOUCH if touch else interaction.POINTER_MOUSE)
        time.sleep(settle)

    def swipe(self, x0, y0, x1, y1, settle=0.3, touch=False):
        points = [(x0 + (x1 - x0) * i / SWIPE_STEPS, y0 + (y1 - y0) * i / SWIPE_STEPS)
                  for i in range(SWIPE_STEPS + 1)]
        self._stroke(points, interaction.POINTER_TOUCH if touch else interaction.POINTER_MOUSE)
        time.sleep(settle)

    def fingers(self, frames, pause=0.05, settle=0.3):
        """Several fingers at once through the browser's own touch input (DevTools
        Input.dispatchTouchEvent, which Chromium turns into touch and pointer events as a touch
        screen would). Each frame maps the finger ids down at that moment to design points; a
        finger missing from a frame has lifted, a new one has come down."""
        down = {}
        for frame in frames + [{}]:
            points = {finger: self.to_css(*point) for finger, point in frame.items()}
            lifted = [finger for finger in down if finger not in points]
            new = [finger for finger in points if finger not in down]
            moved = [finger for finger in points if finger in down and points[finger] != down[finger]]
            # One change at a time, as fingers really come and go: a start or a move lists every
            # finger down, an end only the one that lifts.
            for finger in lifted:
                self._touch("touchEnd", {finger: down.pop(finger)})
            if moved:
                down.update({finger: points[finger] for finger in moved})
                self._touch("touchMove", down)
            for finger in new:
                down[finger] = points[finger]
                self._touch("touchStart", down)
            time.sleep(pause)
        time.sleep(settle)

    def _touch(self, kind, down):
        points = [
            {"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1}
            for finger, (x, y) in sorted(down.items())]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": kind, "touchPoints": points})

    KEYS = {"Backspace": "BACKSPACE", "Enter": "ENTER", "Escape": "ESCAPE", "ArrowLeft": "LEFT",
            "ArrowRight": "RIGHT", "ArrowUp": "UP", "ArrowDown": "DOWN", "Space": "SPACE",
            "Tab": "TAB", "PageDown": "PAGE_DOWN", "PageUp": "PAGE_UP", "F1": "F1",
            "Shift": "SHIFT"}

    def key(self, *names, settle=0.2):
        """Presses and releases keys one after another, each by its KeyboardEvent.code name
        ("Backspace", "ArrowDown") or as the character it types ("s", "?"); "Shift+ArrowRight"
        holds Shift around the key."""
        from selenium.webdriver.common.keys import Keys
        chain = webdriver.ActionChains(self.driver)
        for name in names:
            held, _, main = name.rpartition("+")
            if held:
                chain.key_down(getattr(Keys, self.KEYS[held]))
            chain.send_keys(getattr(Keys, self.KEYS[main]) if main in self.KEYS else main)
            if held:
                chain.key_up(getattr(Keys, self.KEYS[held]))
        chain.perform()
        time.sleep(settle)

    def wheel(self, notches, dx=400, dy=700, settle=0.5):
        """Turns the wheel over a design point by notches (positive: towards the player, so
        the page scrolls down)."""
        from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
        x, y = self.to_css(dx, dy)
        origin = ScrollOrigin.from_viewport(int(x), int(y))
        webdriver.ActionChains(self.driver).scroll_from_origin(origin, 0, 100 * notches).perform()
        time.sleep(settle)

    # --- looking ------------------------------------------------------------------------------

    def screenshot(self):
        png = base64.b64decode(self.driver.get_screenshot_as_base64())
        return Shot(Image.open(io.BytesIO(png)), self)

    def pixel(self, dx, dy, shot=None):
        return (shot or self.screenshot()).pixel(dx, dy)

    def wait_for(self, condition, timeout=10, what="a condition", pause=0.1):
        deadline = time.time() + timeout
        while True:
            result = condition()
            if result:
                return result
            if time.time() > deadline:
                raise AssertionError("timed out after %gs waiting for %s" % (timeout, what))
            time.sleep(pause)

    def wait_still(self, quiet=0.6, timeout=15):
        """Waits until the game has drawn nothing for `quiet` seconds (animations are over)."""
        deadline = time.time() + timeout
        last = self.js("return Module.loopStats ? Module.loopStats.drawn : 0")
        since = time.time()
        while time.time() < deadline:
            time.sleep(0.1)
            now = self.js("return Module.loopStats ? Module.loopStats.drawn : 0")
            if now != last:
                last = now
                since = time.time()
            elif time.time() - since >= quiet:
                return
        raise AssertionError("the page kept drawing for %gs" % timeout)

    def texts(self):
        """The texts the page rasterised for labels, newest last, with their missing glyphs."""
        return self.js("return Module.textLog || []")

    def storage(self):
        """The page's local storage, item by item."""
        return self.js("""
            var out = {};
            for (var i = 0; i < localStorage.length; ++i) {
                var k = localStorage.key(i);
                out[k] = localStorage.getItem(k);
            }
            return out;
        """)
