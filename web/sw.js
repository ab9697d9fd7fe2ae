// Keeps the page's files so that it opens offline once loaded. The network comes
// first, asked past the browser's HTTP cache (revalidated with the server whatever
// caching headers it sends), so one reload after a new build runs it; when the network
// does not answer in time, the kept copies open the page, and for a while after that
// they answer at once. The build stamps VERSION, the page's version over all its files;
// the page asks for its files with its version (?v=): those of this worker's version
// are the kept ones, which answer at once.
'use strict';
const VERSION = '@PAGE_VERSION@';
const CACHE = `rpc-calculator-${VERSION}`;
const FILES = [
  './', 'index.html', 'page.css', 'dialog.css', 'boot.js', 'words.js', 'rpc.js', 'rpc.wasm',
  'manifest.webmanifest',
  // The manifests of the languages (manifest.de.webmanifest, ...), stamped by the build.
  ...'@MANIFEST_FILES@'.split(',').filter(Boolean),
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

// Where a request's answer is kept: its address without the version asked for.
function keyOf(request) {
  const url = new URL(request.url);
  url.search = '';
  return url.href;
}

async function networkFirst(event, keep) {
  const request = event.request;
  // The network is asked at once; the kept copy is looked up meanwhile.
  const network = fetch(request, { cache: 'no-cache' });
  const cache = caches.open(CACHE);
  // Each answer from the network is kept for next time (but another version's file),
  // while the page already reads it; the worker stays until it is kept, also one that
  // comes late.
  event.waitUntil(network.then(async (response) => {
    if (!response.ok) return;
    slowUntil = 0;
    if (!keep) return;
    const copy = response.clone();
    await (await cache).put(keyOf(request), copy);
  }).catch(() => {}));
  const kept = await (await cache).match(keyOf(request));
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

// A file of this worker's version: the kept copy, else the network's.
async function keptFirst(event) {
  const kept = await caches.open(CACHE).then((cache) => cache.match(keyOf(event.request)));
  return kept || networkFirst(event, true);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const version = url.searchParams.get('v');
  event.respondWith(version === VERSION ? keptFirst(event) : networkFirst(event, version === null));
});
