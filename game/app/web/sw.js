// The page's service worker: keeps one build's files together in a cache named after the build,
// so that after the first visit the game starts with no network, and a rebuilt page arrives
// whole. tools/web/assemble writes the build's version and file list in.
'use strict';

var VERSION = '@PAGE_VERSION@';
var FILES = @PAGE_FILES@;
var CACHE = 'tobirando-' + VERSION;
// How long a start waits for the server's page before it takes the kept one: on a bad network
// the game starts from the cache rather than wait.
var PAGE_WAIT_MS = 4000;

// Content-named files never change under their name, so the browser's HTTP cache may give them;
// the page and the rest are asked of the server itself.
function contentNamed(name) {
  return /\.[0-9a-f]{12}\.[a-z]+$/.test(name);
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (name) {
      return new Request(name, { cache: contentNamed(name) ? 'default' : 'reload' });
    }));
  }).then(function () {
    // Pages hold their whole program in memory once started, so the new set may take over at
    // once: the next start gets it.
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('tobirando-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function kept(request) {
  return caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: request.mode === 'navigate' });
  }).then(function (found) {
    return found || caches.match(request, { ignoreSearch: request.mode === 'navigate' });
  });
}

// The page from the server while it answers in time, so a rebuilt page is taken at once; the
// kept page when the network fails or dawdles. A page names its own content-named files, so
// either way its files belong together.
function page(request) {
  return new Promise(function (resolve) {
    var settled = false;
    var settle = function (response) {
      if (settled || !response) return;
      settled = true;
      resolve(response);
    };
    var keptPage = function () { return kept(new Request('./')); };
    var timer = setTimeout(function () { keptPage().then(settle); }, PAGE_WAIT_MS);
    fetch(request).then(function (response) {
      clearTimeout(timer);
      if (response.ok) {
        settle(response);
      } else {
        keptPage().then(function (found) { settle(found || response); });
      }
    }, function () {
      clearTimeout(timer);
      keptPage().then(function (found) { settle(found || Response.error()); });
    });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(kept(request).then(function (found) {
    return found || fetch(request);
  }));
});
