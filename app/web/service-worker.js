// Keeps the page's files for playing offline. The build fills in the files
// and a version made from their contents (ServiceWorker.cmake), so a new
// build is a new worker: it keeps the new files apart from the old and drops
// the old once it has them all.
const VERSION = '@KUNO_OFFLINE_VERSION@';
const FILES = '@KUNO_OFFLINE_FILES@'.split(' ');
const PREFIX = 'kunoferch-';
const KEPT = PREFIX + VERSION;

// Each file asked of the server as it is now; one the browser has already
// (the page just loaded it) comes from there once the server confirms it.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(KEPT)
      .then((kept) => kept.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== KEPT).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The pages that came from the kept files, by client id: their files come
// from there too, and other pages' only from the network, so that a page
// never mixes two builds' files (a new page with an old wasm).
const keptPages = new Set();

// A page from the network first, so that a new build is played as soon as
// it is served; from the kept files when the network fails.
async function respond(event) {
  const request = event.request;
  if (request.mode === 'navigate') {
    try {
      return await fetch(request, { cache: 'no-cache' });
    } catch (offline) {
      const page = await caches.match(request, { cacheName: KEPT, ignoreSearch: true });
      if (!page) throw offline;
      keptPages.add(event.resultingClientId);
      return page;
    }
  }
  if (keptPages.has(event.clientId)) {
    const file = await caches.match(request, { cacheName: KEPT, ignoreSearch: true });
    if (file) return file;
  }
  return fetch(request, { cache: 'no-cache' });
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(respond(event));
});
