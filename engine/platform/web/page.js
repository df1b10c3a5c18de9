// The page's window system for the engine: the canvas's size, the pointer, touch and key events
// handed to the window view, the page's icon and language, new tabs for links, and what the run
// loop tells the page. Linked into the program's loader as an Emscripten library.

var TobirandoPage = {
  $TobirandoPage__deps: ['$stringToNewUTF8', 'free'],
  $TobirandoPage: {
    // What the run loop reports (engine/platform/web/Application.cpp's PageReport, the same
    // numbers), with the report's value: firstFrame the first frame drawn; steppedFrame an
    // animation frame with a frame step (its length in milliseconds); ended the end of the game;
    // idleFrame an animation frame without a frame step (its length); started the loop started;
    // framesDrawn a frame drawn (frames drawn so far); sleeping the loop sleeps on a still
    // screen (1) or woke (0). The page's script reads them as Module.loopReports.
    reports: {
      firstFrame: 0,
      steppedFrame: 1,
      ended: 2,
      idleFrame: 3,
      started: 4,
      framesDrawn: 5,
      sleeping: 6,
    },
    listening: false,
    // The pointer id of the finger or pen that owns the stroke, null between strokes; the mouse
    // goes its own way. Fingers that come down while one owns the stroke are never heard: a
    // thumb resting on the board must not turn another finger's swipe into a different move.
    finger: null,

    canvas: function () {
      return Module['canvas'] || document.getElementById('canvas');
    },

    // A pointer's place in canvas pixels (the drawing buffer's), y downwards.
    place: function (event) {
      var canvas = TobirandoPage.canvas();
      var box = canvas.getBoundingClientRect();
      var x = (event.clientX - box.left) * (canvas.width / (box.width || 1));
      var y = (event.clientY - box.top) * (canvas.height / (box.height || 1));
      return [x, y];
    },

    // Keys whose browser default (scrolling, leaving the page's focus, going back) would fight
    // the game; shortcuts with Control, Alt or Meta stay the browser's.
    ownKeys: ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space', 'Enter', 'NumpadEnter',
              'Backspace', 'Tab', 'PageUp', 'PageDown', 'Home', 'End', 'Escape', 'F1'],

    listen: function () {
      if (TobirandoPage.listening) return;
      TobirandoPage.listening = true;
      var canvas = TobirandoPage.canvas();
      // The canvas takes every gesture itself: no scrolling, zooming or text selection.
      canvas.style.touchAction = 'none';
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

      canvas.addEventListener('pointerdown', function (e) {
        e.preventDefault();
        if (e.pointerType !== 'mouse' && TobirandoPage.finger !== null) return;
        var at = TobirandoPage.place(e);
        // Moves outside the canvas still belong to this stroke.
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        if (e.pointerType === 'mouse') {
          _tobirando_view_mouse_moved(at[0], at[1]);
          _tobirando_view_mouse_button(e.button, 1);
        } else {
          TobirandoPage.finger = e.pointerId;
          _tobirando_view_touch(0, e.pointerId, at[0], at[1]);
        }
      });
      canvas.addEventListener('pointermove', function (e) {
        var at = TobirandoPage.place(e);
        if (e.pointerType === 'mouse') {
          _tobirando_view_mouse_moved(at[0], at[1]);
        } else if (TobirandoPage.finger === e.pointerId) {
          _tobirando_view_touch(1, e.pointerId, at[0], at[1]);
        }
      });
      var lift = function (phase) {
        return function (e) {
          var at = TobirandoPage.place(e);
          if (e.pointerType === 'mouse') {
            if (phase === 2) {
              _tobirando_view_mouse_moved(at[0], at[1]);
              _tobirando_view_mouse_button(e.button, 0);
            }
          } else if (TobirandoPage.finger === e.pointerId) {
            TobirandoPage.finger = null;
            _tobirando_view_touch(phase, e.pointerId, at[0], at[1]);
          }
        };
      };
      canvas.addEventListener('pointerup', lift(2));
      canvas.addEventListener('pointercancel', lift(3));

      // The engine's modifier bits: Shift 1, Control 2, Alt 4, Meta (Super) 8.
      var modifiers = function (e) {
        return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
               (e.metaKey ? 8 : 0);
      };
      var key = function (action) {
        return function (e) {
          // Browser shortcuts (Control, Alt or Meta with a key) stay the browser's; the game
          // still hears the key.
          var shortcut = e.ctrlKey || e.altKey || e.metaKey;
          if (!shortcut && TobirandoPage.ownKeys.indexOf(e.code) >= 0) e.preventDefault();
          var code = stringToNewUTF8(e.code || 'Unidentified');
          _tobirando_view_key(code, e.repeat ? 2 : action, modifiers(e));
          _free(code);
          // A typed character comes after its key, as the desktop's do: one code point that the
          // layout made ("?" wherever the layout puts it).
          if (action === 1 && !e.ctrlKey && !e.metaKey && e.key &&
              Array.from(e.key).length === 1) {
            _tobirando_view_character(e.key.codePointAt(0));
          }
        };
      };
      window.addEventListener('keydown', key(1));
      window.addEventListener('keyup', key(0));

      // Wheel notches, as the desktop's window system counts them (y away from the player, x
      // towards the left); a page scrolls no further.
      canvas.addEventListener('wheel', function (e) {
        var scale = e.deltaMode === 1 ? 1 / 3 : e.deltaMode === 2 ? 1 : 1 / 100;
        var at = TobirandoPage.place(e);
        _tobirando_view_scroll(at[0], at[1], -e.deltaX * scale, -e.deltaY * scale);
        e.preventDefault();
      }, { passive: false });

      window.addEventListener('resize', function () { _tobirando_view_resized(); });
      // A change of the device pixel ratio (zooming, moving to another screen) fires no resize
      // on every browser; a media query on the current ratio notices it.
      var watchRatio = function () {
        var query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
        var changed = function () {
          query.removeEventListener('change', changed);
          _tobirando_view_resized();
          watchRatio();
        };
        query.addEventListener('change', changed);
      };
      watchRatio();
      // A lost WebGL context (the GPU reset, or the browser reclaimed it) takes every texture
      // and program with it. Once the browser offers it back, the page starts afresh; the
      // player's settings and progress are in local storage already.
      canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); });
      canvas.addEventListener('webglcontextrestored', function () { window.location.reload(); });
      document.addEventListener('visibilitychange', function () {
        _tobirando_loop_visible(document.visibilityState === 'visible' ? 1 : 0);
      });
    },
  },

  tobirando_view_fit__deps: ['$TobirandoPage'],
  tobirando_view_fit: function (sizePtr) {
    var canvas = TobirandoPage.canvas();
    TobirandoPage.listen();
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(box.width * ratio));
    var height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    HEAP32[sizePtr >> 2] = width;
    HEAP32[(sizePtr >> 2) + 1] = height;
  },

  tobirando_view_set_icon__deps: ['$TobirandoPage'],
  tobirando_view_set_icon: function (width, height, rgbaPtr) {
    // The page names its own icons; drawing this one into a PNG would cost its start a tenth
    // of a second on a phone for nothing.
    if (document.querySelector('link[rel="icon"]')) return;
    var picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    var ctx = picture.getContext('2d');
    var image = ctx.createImageData(width, height);
    image.data.set(HEAPU8.subarray(rgbaPtr, rgbaPtr + width * height * 4));
    ctx.putImageData(image, 0, 0);
    var link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.href = picture.toDataURL('image/png');
  },

  tobirando_gamepads_start: function () {
    var changed = function () { _tobirando_gamepads_changed(); };
    window.addEventListener('gamepadconnected', changed);
    window.addEventListener('gamepaddisconnected', changed);
  },

  // The browser's standard gamepad mapping, in GamepadState's order: A, B, X, Y, the shoulders,
  // Back, Start, Guide, the sticks' buttons, then the d-pad up, right, down, left.
  $TobirandoPads: {
    buttons: [0, 1, 2, 3, 4, 5, 8, 9, 16, 10, 11, 12, 15, 13, 14],
  },
  tobirando_gamepads_connected: function () {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var bits = 0;
    for (var i = 0; pads && i < pads.length && i < 16; ++i) {
      if (pads[i] && pads[i].connected && pads[i].mapping === 'standard') bits |= 1 << i;
    }
    return bits;
  },

  tobirando_gamepad_read__deps: ['$TobirandoPads'],
  tobirando_gamepad_read: function (pad, buttonsPtr, axesPtr) {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var gamepad = pads && pads[pad];
    if (!gamepad || !gamepad.connected || gamepad.mapping !== 'standard') return 0;
    TobirandoPads.buttons.forEach(function (index, i) {
      var button = gamepad.buttons[index];
      HEAP32[(buttonsPtr >> 2) + i] = button && button.pressed ? 1 : 0;
    });
    // The sticks' axes (y grows downwards, as the engine wants), then the triggers from -1 at
    // rest to 1 pressed, as the desktop's mappings give them.
    var axes = [gamepad.axes[0], gamepad.axes[1], gamepad.axes[2], gamepad.axes[3]];
    [6, 7].forEach(function (index) {
      var button = gamepad.buttons[index];
      axes.push(button ? button.value * 2 - 1 : -1);
    });
    axes.forEach(function (value, i) {
      HEAPF32[(axesPtr >> 2) + i] = typeof value === 'number' ? value : 0;
    });
    return 1;
  },

  tobirando_view_set_title: function (titlePtr) {
    document.title = UTF8ToString(titlePtr);
  },

  tobirando_view_set_pointer__deps: ['$TobirandoPage'],
  tobirando_view_set_pointer: function (hand) {
    TobirandoPage.canvas().style.cursor = hand ? 'pointer' : '';
  },

  // The browser's preferred language as a locale name ("ja-JP"), in a new buffer the caller
  // frees.
  tobirando_page_language__deps: ['$stringToNewUTF8'],
  tobirando_page_language: function () {
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return stringToNewUTF8(language);
  },

  // 1 when the browser's media query matches ("(prefers-reduced-motion: reduce)"), else 0.
  tobirando_page_prefers: function (queryPtr) {
    var query = UTF8ToString(queryPtr);
    return window.matchMedia && window.matchMedia(query).matches ? 1 : 0;
  },

  // The browser's Back goes back one screen as Escape does. While the game shows a screen over
  // its bottom one, the page keeps one history entry of its own over the page's: Back takes it
  // away (popstate), the game hears Escape, and the entry comes back while screens remain. Once
  // the game is back at the bottom by itself, the entry is taken away, so that the next Back
  // leaves the page as it would any other.
  $TobirandoHistory__deps: ['$stringToNewUTF8', 'free'],
  $TobirandoHistory: {
    above: 0,
    guarded: false,
    // A Back the page made itself, which the game must not hear.
    unwinding: false,
    listening: false,

    guard: function () {
      history.pushState({ tobirando: 'screen' }, '');
      TobirandoHistory.guarded = true;
    },

    listen: function () {
      if (TobirandoHistory.listening) return;
      TobirandoHistory.listening = true;
      window.addEventListener('popstate', function () {
        if (TobirandoHistory.unwinding) {
          TobirandoHistory.unwinding = false;
          return;
        }
        TobirandoHistory.guarded = false;
        if (TobirandoHistory.above <= 0) return;
        var code = stringToNewUTF8('Escape');
        _tobirando_view_key(code, 1, 0);
        _tobirando_view_key(code, 0, 0);
        _free(code);
        // Escape may have been refused (a screen still turning in): the entry stays for the
        // next Back.
        if (TobirandoHistory.above > 0 && !TobirandoHistory.guarded) TobirandoHistory.guard();
      });
    },
  },

  tobirando_page_screens__deps: ['$TobirandoHistory'],
  tobirando_page_screens: function (above) {
    var h = TobirandoHistory;
    h.listen();
    h.above = above;
    if (above > 0 && !h.guarded) {
      h.guard();
    } else if (above === 0 && h.guarded) {
      h.guarded = false;
      h.unwinding = true;
      history.back();
    }
    if (Module['onScreen']) Module['onScreen'](above === 0);
  },

  // The game's language: the tab's title and the document's language follow it.
  tobirando_page_show_language: function (codePtr, titlePtr) {
    var code = UTF8ToString(codePtr);
    var title = UTF8ToString(titlePtr);
    if (Module['onLanguage']) {
      Module['onLanguage'](code, title);
    } else {
      document.documentElement.lang = code;
      document.title = title;
    }
  },

  // Opens the address in a new tab that cannot reach back into this page.
  tobirando_page_open: function (urlPtr) {
    var url = UTF8ToString(urlPtr);
    window.open(url, '_blank', 'noopener,noreferrer');
  },

  // What the run loop reports (TobirandoPage.reports), kept in Module.loopStats; the page's own
  // script and the tests may listen through Module.onLoopReport.
  tobirando_page_report__deps: ['$TobirandoPage'],
  tobirando_page_report: function (kind, value) {
    var reports = Module['loopReports'] = TobirandoPage.reports;
    var stats = Module['loopStats'] ||
                (Module['loopStats'] = { steps: 0, drawn: 0, longestStepMs: 0, longestOtherMs: 0 });
    if (kind === reports.firstFrame) {
      stats.firstFrameMs = performance.now();
    } else if (kind === reports.steppedFrame) {
      stats.steps += 1;
      stats.longestStepMs = Math.max(stats.longestStepMs, value);
    } else if (kind === reports.ended) {
      stats.ended = true;
    } else if (kind === reports.idleFrame) {
      stats.longestOtherMs = Math.max(stats.longestOtherMs, value);
    } else if (kind === reports.started) {
      stats.started = true;
    } else if (kind === reports.framesDrawn) {
      stats.drawn = value;
    } else if (kind === reports.sleeping) {
      stats.sleeping = value === 1;
      if (value === 1) stats.sleeps = (stats.sleeps || 0) + 1;
    }
    if (Module['onLoopReport']) Module['onLoopReport'](kind, value);
  },
};

mergeInto(LibraryManager.library, TobirandoPage);
