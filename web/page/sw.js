// Keeps the game's files so that it plays offline after the first visit. Each build has its own
// cache, named after the files' checksum: a new version is fetched whole while the old one still
// serves, and takes over on the next visit once no page of the old one is open (never a mix).
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'crease-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Through the browser's HTTP cache, revalidated: the files the page just loaded are not sent twice.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('crease-') && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '') name = 'index.html';
  if (name === null || FILES.indexOf(name) < 0) return;  // scripts for tests and the like: the network
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) { return hit || fetch(request); });
  }));
});
