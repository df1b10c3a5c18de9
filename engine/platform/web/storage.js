// The page's settings: entries as items of the browser's local storage, read and written at
// once (local storage is synchronous and kept across reloads and browser restarts). Linked into
// the program's loader as an Emscripten library.

var TobirandoStorage = {
  $TobirandoStorage__deps: ['$stringToNewUTF8'],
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
  },

  tobirando_storage_load__deps: ['$TobirandoStorage', 'malloc'],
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
      size += lengthBytesUTF8(key) + 1 + lengthBytesUTF8(found[key]) + 1;
    });
    var buffer = _malloc(size + 1);
    var at = buffer;
    keys.forEach(function (key) {
      at += stringToUTF8(key, at, lengthBytesUTF8(key) + 1) + 1;
      at += stringToUTF8(found[key], at, lengthBytesUTF8(found[key]) + 1) + 1;
    });
    HEAPU8[buffer + size] = 0;
    HEAP32[lengthPtr >> 2] = size;
    return buffer;
  },

  tobirando_storage_save__deps: ['$TobirandoStorage'],
  tobirando_storage_save: function (prefixPtr, packedPtr, length) {
    var prefix = UTF8ToString(prefixPtr);
    var wanted = {};
    for (var at = packedPtr; at < packedPtr + length;) {
      var key = UTF8ToString(at);
      at += lengthBytesUTF8(key) + 1;
      var value = UTF8ToString(at);
      at += lengthBytesUTF8(value) + 1;
      wanted[key] = value;
    }
    try {
      var storage = window.localStorage;
      var current = TobirandoStorage.items(prefix);
      // Nothing is removed: an edit never drops an entry, and an item missing from it was
      // written by another tab of the page after this edit read the storage.
      Object.keys(wanted).forEach(function (key) {
        if (current[key] !== wanted[key]) storage.setItem(prefix + key, wanted[key]);
      });
      return 1;
    } catch (e) {
      // Refused, or full (QuotaExceededError): the player is told on the title.
      TobirandoStorage.refused();
      return 0;
    }
  },
};

mergeInto(LibraryManager.library, TobirandoStorage);
