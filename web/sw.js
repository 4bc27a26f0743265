// Keeps this build's files so the game starts offline from the second visit. A new
// build has a new cache name (scripts/web-page.py stamps it), and the old one is dropped.
const CACHE = "flitterdell-__BUILD__";
const FILES = ["__FILES__"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (c) {
    return c.addAll(["./"].concat(FILES));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) {
      return k.indexOf("flitterdell-") === 0 && k !== CACHE;
    }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The build's own files from the cache; the rest (remote settings) from the network.
self.addEventListener("fetch", function (event) {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(req, {ignoreSearch: true}).then(function (hit) {
      return hit || fetch(req);
    });
  }));
});
