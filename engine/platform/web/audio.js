// The page's sound: Web Audio plays clips the browser decoded. Browsers let a page make sound
// only after the player's first tap or key, so the audio context is made then, inside that
// event; plays before it are silent and end at once, with nothing logged. Linked into the
// program's loader as an Emscripten library.

var TobirandoAudio = {
  $TobirandoAudio: {
    context: null,
    listening: false,
    // Clips by number: the decoded buffer (once ready), the source playing it, where a paused
    // play stopped, and whether a play is under way.
    clips: {},
    nextClip: 1,
    // Plays that reached the device, for whoever looks into the page (the tests).
    plays: 0,

    startContext: function () {
      if (TobirandoAudio.context) {
        if (TobirandoAudio.context.state === 'suspended') TobirandoAudio.context.resume();
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        TobirandoAudio.context = new Context();
      } catch (e) {
        TobirandoAudio.context = null;
      }
    },

    running: function () {
      return TobirandoAudio.context && TobirandoAudio.context.state === 'running';
    },

    // Starts the clip's buffer at `offset` seconds; false when nothing can sound now.
    start: function (clip, offset) {
      if (!clip.buffer || !TobirandoAudio.running()) return false;
      var ctx = TobirandoAudio.context;
      var source = ctx.createBufferSource();
      source.buffer = clip.buffer;
      source.connect(ctx.destination);
      source.onended = function () {
        if (clip.source === source) {
          clip.source = null;
          clip.playing = false;
        }
      };
      clip.source = source;
      clip.startedAt = ctx.currentTime - offset;
      source.start(0, offset);
      TobirandoAudio.plays += 1;
      return true;
    },

    halt: function (clip) {
      var source = clip.source;
      clip.source = null;
      if (source) {
        source.onended = null;
        try { source.stop(); } catch (ignored) {}
        source.disconnect();
      }
    },
  },

  tobirando_audio_open__deps: ['$TobirandoAudio'],
  tobirando_audio_open: function () {
    if (TobirandoAudio.listening) return;
    TobirandoAudio.listening = true;
    // What the page's sound is doing, for whoever looks into the page (the tests).
    Module['soundState'] = function () {
      var clips = Object.keys(TobirandoAudio.clips).map(function (n) {
        return TobirandoAudio.clips[n];
      });
      return {
        context: TobirandoAudio.context ? TobirandoAudio.context.state : 'none',
        clips: clips.length,
        decoded: clips.filter(function (c) { return !!c.buffer; }).length,
        plays: TobirandoAudio.plays,
      };
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
      window.addEventListener(type, TobirandoAudio.startContext, true);
    });
  },

  tobirando_audio_load__deps: ['$TobirandoAudio'],
  tobirando_audio_load: function (bytesPtr, length, maxSeconds) {
    var number = TobirandoAudio.nextClip++;
    var clip = { buffer: null, source: null, playing: false, pausedAt: null, startedAt: 0 };
    TobirandoAudio.clips[number] = clip;
    // A copy: the program's memory may move while the browser decodes.
    var bytes = HEAPU8.slice(bytesPtr, bytesPtr + length).buffer;
    // An offline context decodes without asking the player for sound.
    var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!Offline) return number;
    new Offline(1, 1, 44100).decodeAudioData(bytes).then(function (buffer) {
      // No effect lasts that long; such a file is not one, and its samples would take memory
      // for nothing.
      if (buffer.duration > maxSeconds) {
        console.warn('Tobirando: a sound effect is longer than ' + maxSeconds + ' s; it stays ' +
                     'silent');
        return;
      }
      clip.buffer = buffer;
    }, function () {
      console.warn('Tobirando: a sound effect could not be decoded; it stays silent');
    });
    return number;
  },

  tobirando_audio_command__deps: ['$TobirandoAudio'],
  tobirando_audio_command: function (number, command) {
    var clip = TobirandoAudio.clips[number];
    if (!clip) return 0;
    if (command === 0) {
      TobirandoAudio.halt(clip);
      clip.pausedAt = null;
      clip.playing = TobirandoAudio.start(clip, 0);
      return 1;
    }
    if (command === 1) {
      TobirandoAudio.halt(clip);
      clip.playing = false;
      clip.pausedAt = null;
    } else if (command === 2 && clip.playing && clip.source) {
      clip.pausedAt = TobirandoAudio.context.currentTime - clip.startedAt;
      TobirandoAudio.halt(clip);
    } else if (command === 3 && clip.playing && clip.pausedAt !== null) {
      var offset = clip.pausedAt;
      clip.pausedAt = null;
      clip.playing = TobirandoAudio.start(clip, offset);
    }
    return 1;
  },

  tobirando_audio_ended__deps: ['$TobirandoAudio'],
  tobirando_audio_ended: function (number) {
    var clip = TobirandoAudio.clips[number];
    return clip && clip.playing ? 0 : 1;
  },

  tobirando_audio_drop__deps: ['$TobirandoAudio'],
  tobirando_audio_drop: function (number) {
    var clip = TobirandoAudio.clips[number];
    if (!clip) return;
    TobirandoAudio.halt(clip);
    delete TobirandoAudio.clips[number];
  },
};

mergeInto(LibraryManager.library, TobirandoAudio);
