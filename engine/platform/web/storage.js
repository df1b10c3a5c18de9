// The page's settings: entries as items of the browser's local storage, read and written at
// once (local storage is synchronous and kept across reloads and browser restarts). Linked into
// the program's loader as an Emscripten library.
//
// Items are moved between the storage and the program as length-prefixed byte strings, never
// as zero-terminated ones: an item may hold anything a string can, a zero character or a lone
// surrogate included (another script of the same site may have put it there), and it must come
// back as it was without moving any other item. Texts become bytes as WTF-8: UTF-8 in which a
// lone surrogate is written as its own three bytes, so every string makes bytes and back.

var TobirandoStorage = {
  $TobirandoStorage: {
    // Tells the page that progress cannot be kept this time (index.html shows it on the title).
    refused: function () {
      if (Module['onStorageRefused']) Module['onStorageRefused'](true);
    },

    // Every item of the storage whose name starts with the prefix, by key (the rest of its name).
    items: function (prefix) {
      var storage = window.localStorage;
      var found = {};
      for (var i = 0; i < storage.length; ++i) {
        var name = storage.key(i);
        if (name !== null && name.indexOf(prefix) === 0) {
          found[name.slice(prefix.length)] = storage.getItem(name);
        }
      }
      return found;
    },

    // The text's code points, a pair of surrogates as one and a lone surrogate as itself.
    eachCodePoint: function (text, visit) {
      for (var i = 0; i < text.length; ++i) {
        var c = text.charCodeAt(i);
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.length) {
          var d = text.charCodeAt(i + 1);
          if (d >= 0xdc00 && d <= 0xdfff) {
            c = 0x10000 + ((c - 0xd800) << 10) + (d - 0xdc00);
            ++i;
          }
        }
        visit(c);
      }
    },

    byteLength: function (text) {
      var length = 0;
      TobirandoStorage.eachCodePoint(text, function (c) {
        length += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
      });
      return length;
    },

    // Writes the text's WTF-8 bytes at `at` in the program's memory; returns where they end.
    writeText: function (text, at) {
      TobirandoStorage.eachCodePoint(text, function (c) {
        if (c < 0x80) {
          HEAPU8[at++] = c;
        } else if (c < 0x800) {
          HEAPU8[at++] = 0xc0 | (c >> 6);
          HEAPU8[at++] = 0x80 | (c & 63);
        } else if (c < 0x10000) {
          HEAPU8[at++] = 0xe0 | (c >> 12);
          HEAPU8[at++] = 0x80 | ((c >> 6) & 63);
          HEAPU8[at++] = 0x80 | (c & 63);
        } else {
          HEAPU8[at++] = 0xf0 | (c >> 18);
          HEAPU8[at++] = 0x80 | ((c >> 12) & 63);
          HEAPU8[at++] = 0x80 | ((c >> 6) & 63);
          HEAPU8[at++] = 0x80 | (c & 63);
        }
      });
      return at;
    },

    // The text of `length` WTF-8 bytes at `at`, or null when they are not WTF-8.
    readText: function (at, length) {
      var end = at + length;
      var units = [];
      var parts = [];
      while (at < end) {
        var lead = HEAPU8[at];
        var size = lead < 0x80 ? 1 : lead >= 0xc2 && lead <= 0xdf ? 2 :
          lead >= 0xe0 && lead <= 0xef ? 3 : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
        if (size === 0 || at + size > end) return null;
        var c = size === 1 ? lead : lead & (0x7f >> size);
        for (var i = 1; i < size; ++i) {
          var next = HEAPU8[at + i];
          if ((next & 0xc0) !== 0x80) return null;
          c = (c << 6) | (next & 63);
        }
        var least = [0, 0, 0x80, 0x800, 0x10000][size];
        if (c < least || c > 0x10ffff) return null;
        if (c >= 0x10000) {
          c -= 0x10000;
          units.push(0xd800 + (c >> 10), 0xdc00 + (c & 0x3ff));
        } else {
          units.push(c);
        }
        at += size;
        // In pieces: a call takes only so many arguments.
        if (units.length >= 8192) {
          parts.push(String.fromCharCode.apply(null, units));
          units = [];
        }
      }
      parts.push(String.fromCharCode.apply(null, units));
      return parts.join('');
    },

    writeLength: function (value, at) {
      HEAPU8[at] = value & 255;
      HEAPU8[at + 1] = (value >>> 8) & 255;
      HEAPU8[at + 2] = (value >>> 16) & 255;
      HEAPU8[at + 3] = (value >>> 24) & 255;
      return at + 4;
    },

    readLength: function (at) {
      return (HEAPU8[at] | (HEAPU8[at + 1] << 8) | (HEAPU8[at + 2] << 16) |
              (HEAPU8[at + 3] << 24)) >>> 0;
    },
  },

  tobirando_storage_load__deps: ['$TobirandoStorage', '$stringToNewUTF8', 'malloc'],
  tobirando_storage_load: function (prefixPtr, lengthPtr, reasonPtr) {
    var prefix = UTF8ToString(prefixPtr);
    var found;
    try {
      found = TobirandoStorage.items(prefix);
    } catch (e) {
      // Storage switched off for the page, or a private window that allows none.
      HEAP32[reasonPtr >> 2] = stringToNewUTF8(String(e && e.name ? e.name : e));
      TobirandoStorage.refused();
      return 0;
    }
    // Keys in name order, so a store reads the same whatever order the browser keeps.
    var keys = Object.keys(found).sort();
    var size = 0;
    keys.forEach(function (key) {
      size += 8 + TobirandoStorage.byteLength(key) + TobirandoStorage.byteLength(found[key]);
    });
    var buffer = _malloc(size + 1);
    if (!buffer) {
      HEAP32[reasonPtr >> 2] = stringToNewUTF8('no memory for the stored items');
      return 0;
    }
    var at = buffer;
    keys.forEach(function (key) {
      [key, found[key]].forEach(function (text) {
        var start = at + 4;
        var end = TobirandoStorage.writeText(text, start);
        TobirandoStorage.writeLength(end - start, at);
        at = end;
      });
    });
    HEAP32[lengthPtr >> 2] = size;
    return buffer;
  },

  tobirando_storage_save__deps: ['$TobirandoStorage'],
  tobirando_storage_save: function (prefixPtr, packedPtr, length) {
    var prefix = UTF8ToString(prefixPtr);
    var wanted = [];
    for (var at = packedPtr; at + 8 <= packedPtr + length;) {
      var keyLength = TobirandoStorage.readLength(at);
      var key = TobirandoStorage.readText(at + 4, keyLength);
      at += 4 + keyLength;
      var valueLength = TobirandoStorage.readLength(at);
      var value = TobirandoStorage.readText(at + 4, valueLength);
      at += 4 + valueLength;
      wanted.push({key: key, value: value});
    }
    var storage;
    var current;
    try {
      storage = window.localStorage;
      current = TobirandoStorage.items(prefix);
    } catch (e) {
      // Refused: the player is told on the title.
      TobirandoStorage.refused();
      return -1;
    }
    // Nothing is removed: an edit never drops an entry, and an item missing from it was written
    // by another tab of the page after this edit read the storage. Each item is set on its own,
    // so one the browser refuses (the storage full) costs only itself.
    var refused = 0;
    wanted.forEach(function (entry) {
      if (entry.key === null || entry.value === null) {
        ++refused;
        console.warn('tobirando: a settings item that is not text was not stored');
        return;
      }
      if (current[entry.key] === entry.value) return;
      try {
        storage.setItem(prefix + entry.key, entry.value);
      } catch (e) {
        // Full (QuotaExceededError) or refused: the player is told on the title.
        if (!refused) TobirandoStorage.refused();
        ++refused;
        console.warn('tobirando: the browser did not store the setting ' +
                     JSON.stringify(prefix + entry.key) + ' (' +
                     (e && e.name ? e.name : String(e)) + '); it is kept for this visit only');
      }
    });
    return refused;
  },
};

mergeInto(LibraryManager.library, TobirandoStorage);
