// Keeps the page's files so that it opens offline once loaded. The network comes
// first, asked past the browser's HTTP cache (revalidated with the server whatever
// caching headers it sends), so one reload after a new build runs it; when the network
// does not answer in time, the kept copies open the page, and for a while after that
// they answer at once. The build stamps VERSION, the page's version over all its files.
'use strict';
const VERSION = '@PAGE_VERSION@';
const CACHE = `rpc-calculator-${VERSION}`;
const FILES = [
  './', 'index.html', 'page.css', 'dialog.css', 'boot.js', 'rpc.js', 'rpc.wasm', 'manifest.webmanifest',
  'icons/rpc.svg', 'icons/rpc-32.png', 'icons/rpc-48.png', 'icons/rpc-96.png',
  'icons/rpc-128.png', 'icons/rpc-256.png',
];
// How long the network may take before a kept copy answers instead.
const NETWORK_WAIT_MS = 3000;
// After the network failed to answer in time, how long kept copies answer at once: the
// page's other files then come without a wait of their own.
const SLOW_SPELL_MS = 30000;
let slowUntil = 0;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const keys = await caches.keys();
    await Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k)));
    // A worker of an earlier build may have turned navigation preload on; its request
    // would go through the HTTP cache.
    if (self.registration.navigationPreload) await self.registration.navigationPreload.disable();
    await self.clients.claim();
  })());
});

// The page asks which version this worker keeps (a newer one than the page runs: the
// page offers a reload).
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(VERSION);
});

async function networkFirst(event) {
  const request = event.request;
  const cache = await caches.open(CACHE);
  const kept = await cache.match(request, { ignoreSearch: true });
  const network = fetch(request, { cache: 'no-cache' }).then((response) => {
    if (response.ok) {
      slowUntil = 0;
      return cache.put(request, response.clone()).then(() => response, () => response);
    }
    return response;
  });
  // The worker stays until the answer is kept, also one that comes late.
  event.waitUntil(network.catch(() => {}));
  if (!kept) return network;
  if (Date.now() < slowUntil) return kept;
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(resolve, NETWORK_WAIT_MS, null); });
  try {
    const response = await Promise.race([network, late]);
    if (response) return response;
    slowUntil = Date.now() + SLOW_SPELL_MS;
    return kept;
  } catch {
    return kept;
  } finally {
    clearTimeout(timer);
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(networkFirst(event));
});
