// Keeps the page's files so that it opens offline once loaded. The network comes
// first, so a new build reaches the user as soon as it is online; a navigation
// starts its request while the worker itself starts (navigation preload).
'use strict';
const CACHE = 'rpc-calculator-1';
const FILES = [
  './', 'index.html', 'page.css', 'rpc.js', 'rpc.wasm', 'manifest.webmanifest',
  'icons/rpc.svg', 'icons/rpc-32.png', 'icons/rpc-48.png', 'icons/rpc-96.png',
  'icons/rpc-128.png', 'icons/rpc-256.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const keys = await caches.keys();
    await Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k)));
    if (self.registration.navigationPreload) await self.registration.navigationPreload.enable();
    await self.clients.claim();
  })());
});

async function networkFirst(event) {
  const request = event.request;
  try {
    const response = (await event.preloadResponse) || (await fetch(request));
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
    }
    return response;
  } catch (error) {
    const cached = await caches.match(request, { ignoreSearch: true });
    if (cached) return cached;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(networkFirst(event));
});
