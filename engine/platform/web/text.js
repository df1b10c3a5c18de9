// The page's text engine: canvas 2D text, measured and wrapped the way the desktop's Pango
// rasteriser does it (engine/platform/desktop/BitmapDC.cpp), and drawn where the engine
// places it, so labels get the same sizes, boxes and alignment. Linked into the program's loader
// as an Emscripten library.

var TobirandoText = {
  $TobirandoText: {
    canvas: null,
    context: null,
    // Coverage of the last drawn text, width x height bytes.
    coverage: null,
    // The text laid out last: its lines, their widths and the face's line metrics.
    layout: null,
    // Whether a character has a glyph in some face, by face and character.
    known: {},
    // A small canvas each character is drawn alone into, to tell a glyph from the missing one.
    probe: null,

    context2d: function () {
      if (!TobirandoText.context) {
        TobirandoText.canvas = document.createElement('canvas');
        TobirandoText.context = TobirandoText.canvas.getContext('2d', { willReadFrequently: true });
      }
      return TobirandoText.context;
    },

    // Kana, CJK ideographs and their punctuation and full-width forms: text that wants a Japanese
    // face, and between whose characters a line may break.
    isJapanese: function (c) {
      return /[\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef]/.test(c);
    },

    // Characters a line may not start with, and ones it may not end with (Japanese line breaking).
    noBreakBefore: '、。，．・：；？！ー）」』】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?,.:;)]}',
    noBreakAfter: '（「『【〔〈《([{',

    font: function (face, size) {
      // The face asked for first; the browser falls back on the page's sans face, and takes
      // glyphs a face lacks from one that has them.
      var quoted = face ? '"' + face.replace(/["\\]/g, '') + '", ' : '';
      return size + 'px ' + quoted + 'sans-serif';
    },

    // Where a line may break: after white space, and beside a Japanese character unless the
    // line-breaking rules forbid it. Each entry is the index after which a break may come.
    breaks: function (text) {
      var chars = Array.from(text);
      var result = [];
      var at = 0;
      for (var i = 0; i < chars.length - 1; ++i) {
        at += chars[i].length;
        var here = chars[i];
        var next = chars[i + 1];
        var space = /\s/.test(here) && !/\s/.test(next);
        var japanese = (TobirandoText.isJapanese(here) || TobirandoText.isJapanese(next)) &&
                       !/\s/.test(next) &&
                       TobirandoText.noBreakBefore.indexOf(next) < 0 &&
                       TobirandoText.noBreakAfter.indexOf(here) < 0;
        if (space || japanese) result.push(at);
      }
      return result;
    },

    // The paragraph split into lines no wider than `width` where breaks allow (a word wider than
    // the box stays whole and overflows, as Pango's word wrapping does).
    wrap: function (ctx, paragraph, width) {
      if (width <= 0 || paragraph.length === 0) return [paragraph];
      var lines = [];
      var start = 0;
      var breaks = TobirandoText.breaks(paragraph);
      var b = 0;
      while (start < paragraph.length) {
        if (ctx.measureText(paragraph.slice(start).trimEnd()).width <= width) {
          lines.push(paragraph.slice(start));
          break;
        }
        var end = -1;
        while (b < breaks.length && breaks[b] <= start) ++b;
        for (var k = b; k < breaks.length; ++k) {
          if (ctx.measureText(paragraph.slice(start, breaks[k]).trimEnd()).width > width) break;
          end = breaks[k];
        }
        if (end < 0) end = b < breaks.length ? breaks[b] : paragraph.length;
        lines.push(paragraph.slice(start, end));
        start = end;
      }
      return lines;
    },

    // The number of characters of the text that no face has a glyph for: each is drawn alone and
    // compared with a character no face has, which the browser draws as its missing-glyph box.
    unknownGlyphs: function (text, face) {
      var ctx = TobirandoText.probe;
      var picture = function (c) {
        if (!ctx) {
          var canvas = document.createElement('canvas');
          canvas.width = 48;
          canvas.height = 48;
          ctx = TobirandoText.probe = canvas.getContext('2d', { willReadFrequently: true });
          ctx.textBaseline = 'middle';
        }
        ctx.font = TobirandoText.font(face, 32);
        ctx.clearRect(0, 0, 48, 48);
        ctx.fillText(c, 4, 24);
        return ctx.getImageData(0, 0, 48, 48).data.join(',');
      };
      var known = TobirandoText.known[face] || (TobirandoText.known[face] = {});
      var missing = null;
      var count = 0;
      Array.from(text).forEach(function (c) {
        // Plain ASCII is in every face; controls and spaces draw nothing either way.
        if (c.charCodeAt(0) < 0x80 || /\s/.test(c)) return;
        if (!(c in known)) {
          if (missing === null) missing = picture('\u{10FFFD}');
          known[c] = picture(c) !== missing;
        }
        if (!known[c]) ++count;
      });
      return count;
    },
  },

  // Lays the text out: sets the face, breaks it into lines no wider than boxWidth (0: only at
  // line breaks) and measures them. Writes the widest line's width and the lines' height to
  // `resultPtr`; returns the number of lines. Where the text goes in its box is the engine's
  // (engine/platform/TextPlacement.cpp); tobirando_text_draw draws it there.
  tobirando_text_measure__deps: ['$TobirandoText'],
  tobirando_text_measure: function (textPtr, facePtr, size, boxWidth, resultPtr) {
    var text = UTF8ToString(textPtr);
    var face = UTF8ToString(facePtr);
    var ctx = TobirandoText.context2d();
    var japanese = TobirandoText.isJapanese(text);
    ctx.font = TobirandoText.font(face, size);
    if ('lang' in ctx) ctx.lang = japanese ? 'ja' : 'en';

    // Lines are as high as the face's ascent and descent, each on whole pixels.
    var metrics = ctx.measureText('M');
    var ascent = Math.round(metrics.fontBoundingBoxAscent);
    var lineHeight = ascent + Math.round(metrics.fontBoundingBoxDescent);

    var lines = [];
    text.split('\n').forEach(function (paragraph) {
      lines = lines.concat(TobirandoText.wrap(ctx, paragraph, boxWidth > 0 ? boxWidth : 0));
    });
    var widths = lines.map(function (line) {
      return Math.ceil(ctx.measureText(line.trimEnd()).width);
    });
    TobirandoText.layout = {
      text: text, face: face, size: size, japanese: japanese, lines: lines, widths: widths,
      ascent: ascent, lineHeight: lineHeight,
    };
    HEAP32[resultPtr >> 2] = Math.max.apply(null, widths);
    HEAP32[(resultPtr >> 2) + 1] = lines.length * lineHeight;
    return lines.length;
  },

  // The width of each line of the text laid out last, into `widthsPtr` (one int each).
  tobirando_text_line_widths__deps: ['$TobirandoText'],
  tobirando_text_line_widths: function (widthsPtr) {
    TobirandoText.layout.widths.forEach(function (width, i) {
      HEAP32[(widthsPtr >> 2) + i] = width;
    });
  },

  // Draws the text laid out last into a width x height bitmap: line i with its left edge at
  // lefts[i] and its top at top + i line heights, clipped to (clipX, clipY, clipW, clipH) when
  // `clipped`. Returns the number of its characters no face could show.
  tobirando_text_draw__deps: ['$TobirandoText'],
  tobirando_text_draw: function (width, height, top, leftsPtr, clipped, clipX, clipY, clipW,
                                 clipH) {
    var layout = TobirandoText.layout;
    var ctx = TobirandoText.context2d();
    var canvas = TobirandoText.canvas;
    canvas.width = width;
    canvas.height = height;
    // Resizing the canvas resets its state.
    ctx.font = TobirandoText.font(layout.face, layout.size);
    if ('lang' in ctx) ctx.lang = layout.japanese ? 'ja' : 'en';
    ctx.clearRect(0, 0, width, height);
    ctx.save();
    if (clipped) {
      ctx.beginPath();
      ctx.rect(clipX, clipY, clipW, clipH);
      ctx.clip();
    }
    ctx.fillStyle = '#ffffff';
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    layout.lines.forEach(function (line, i) {
      var left = HEAP32[(leftsPtr >> 2) + i];
      ctx.fillText(line, left, top + i * layout.lineHeight + layout.ascent);
    });
    ctx.restore();

    var data = ctx.getImageData(0, 0, width, height).data;
    var coverage = new Uint8Array(width * height);
    for (var p = 0; p < coverage.length; ++p) coverage[p] = data[p * 4 + 3];
    TobirandoText.coverage = coverage;
    var unknown = TobirandoText.unknownGlyphs(layout.text, layout.face);
    // The latest texts, for whoever looks into the page (the tests check the glyphs).
    var log = Module['textLog'] || (Module['textLog'] = []);
    log.push({ text: layout.text, face: layout.face, size: layout.size, width: width,
               height: height, unknownGlyphs: unknown });
    if (log.length > 400) log.splice(0, log.length - 400);
    return unknown;
  },

  tobirando_text_pixels__deps: ['$TobirandoText'],
  tobirando_text_pixels: function (rgbaPtr) {
    var coverage = TobirandoText.coverage;
    var rgba = HEAPU8.subarray(rgbaPtr, rgbaPtr + coverage.length * 4);
    for (var p = 0; p < coverage.length; ++p) {
      rgba[p * 4] = 255;
      rgba[p * 4 + 1] = 255;
      rgba[p * 4 + 2] = 255;
      rgba[p * 4 + 3] = coverage[p];
    }
    TobirandoText.coverage = null;
  },
};

mergeInto(LibraryManager.library, TobirandoText);
