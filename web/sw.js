// The game's files, cached on the first visit so that later visits, with or without a network, start from
// here. Each build has its own cache (the version is a hash of its files); the build that takes over
// removes the others.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'elastic-sprint-' + VERSION;

self.addEventListener('install', event => {
  // The page registers this after the game has loaded, so these mostly come from the HTTP cache.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('elastic-sprint-') && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // A link with query parameters (a seeded race) is still the one page.
  const lookup = request.mode === 'navigate' ? new Request('./index.html') : request;
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(lookup, { ignoreSearch: true }))
    .then(hit => hit || fetch(request)));
});
