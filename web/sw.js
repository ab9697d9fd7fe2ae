// Keeps the page's files so that it opens offline once loaded. The network comes
// first, so a new build reaches the user as soon as it is online.
'use strict';
const CACHE = 'rpc-calculator-1';
const FILES = [
  './', 'index.html', 'page.css', 'page.js', 'dkview.js', 'rpc.js', 'rpc.wasm',
  'manifest.webmanifest', 'icons/rpc.svg', 'icons/rpc-32.png', 'icons/rpc-48.png',
  'icons/rpc-96.png', 'icons/rpc-128.png', 'icons/rpc-256.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })));
});
