// KIRVO's service worker: keeps the site's files so that the page opens and
// runs without a network after the first visit. scripts/build-web writes the
// list of the site's files and the version (a digest of those files) below,
// so every new build is a new worker: the browser installs it beside the running one when it finds it,
// it fetches the new files while installing, takes over and drops the old
// files. Requests are answered from the kept files, and from the network
// for anything else.
'use strict';

const VERSION = '@KIRVO_VERSION@';
const CACHE = 'kirvo-' + VERSION;
const FILES = ['./', @KIRVO_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('kirvo-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's address may carry options (?keys=, ?size=): the kept page
// answers for every one of them.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((kept) => kept || fetch(request)));
});
