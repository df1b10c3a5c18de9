// The page's clipboard, share sheet and address fragment for engine::Clipboard. A page may read
// the clipboard only when the player pastes, so the paste event of Ctrl+V brings the text; a copy
// is written in Ctrl+C's copy event (which needs no permission) and through the asynchronous
// clipboard where the browser allows it. Linked into the program's loader as an Emscripten
// library.

var TobirandoClipboard = {
  $TobirandoClipboard__deps: ['$stringToNewUTF8'],
  $TobirandoClipboard: {
    // The text the next copy event puts on the clipboard; null when there is none.
    offered: null,
    listening: false,
    listen: function () {
      if (TobirandoClipboard.listening) return;
      TobirandoClipboard.listening = true;
      document.addEventListener('copy', function (e) {
        if (TobirandoClipboard.offered === null || !e.clipboardData) return;
        e.clipboardData.setData('text/plain', TobirandoClipboard.offered);
        TobirandoClipboard.offered = null;
        e.preventDefault();
      });
      document.addEventListener('paste', function (e) {
        var text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
        if (!text) return;
        e.preventDefault();
        var pointer = stringToNewUTF8(text);
        _tobirando_clipboard_pasted(pointer);
        _free(pointer);
      });
      window.addEventListener('hashchange', function () {
        var pointer = stringToNewUTF8(TobirandoClipboard.fragment());
        _tobirando_page_fragment_changed(pointer);
        _free(pointer);
      });
    },
    fragment: function () {
      var hash = window.location.hash || '';
      try {
        return decodeURIComponent(hash.replace(/^#/, ''));
      } catch (e) {
        return hash.replace(/^#/, '');
      }
    },
    write: function (text) {
      TobirandoClipboard.offered = text;
      if (navigator.clipboard && navigator.clipboard.writeText) {
        // Refused without a user's gesture or focus; the copy event still carries it then.
        navigator.clipboard.writeText(text).catch(function () {});
      }
    },
  },

  tobirando_clipboard_copy__deps: ['$TobirandoClipboard'],
  tobirando_clipboard_copy: function (textPtr) {
    TobirandoClipboard.listen();
    TobirandoClipboard.write(UTF8ToString(textPtr));
  },

  tobirando_clipboard_share__deps: ['$TobirandoClipboard'],
  tobirando_clipboard_share: function (textPtr, urlPtr) {
    TobirandoClipboard.listen();
    var text = UTF8ToString(textPtr);
    var url = UTF8ToString(urlPtr);
    if (navigator.share) {
      navigator.share({ title: document.title, text: text, url: url }).catch(function () {
        // Dismissed, or not allowed here: the link goes on the clipboard instead.
        TobirandoClipboard.write(url);
      });
      return 1;
    }
    TobirandoClipboard.write(url);
    return 1;
  },

  tobirando_page_fragment__deps: ['$TobirandoClipboard', '$stringToNewUTF8'],
  tobirando_page_fragment: function () {
    TobirandoClipboard.listen();
    return stringToNewUTF8(TobirandoClipboard.fragment());
  },

  tobirando_page_address_with__deps: ['$stringToNewUTF8'],
  tobirando_page_address_with: function (fragmentPtr) {
    var address = window.location.href.replace(/#.*$/, '');
    return stringToNewUTF8(address + '#' + encodeURIComponent(UTF8ToString(fragmentPtr)));
  },
};

mergeInto(LibraryManager.library, TobirandoClipboard);
