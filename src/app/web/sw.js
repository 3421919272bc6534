// The game's service worker: keeps one build's files, all of them, so the game
// starts offline after a first visit. A new build (a new version, a new list)
// is fetched whole and checked file by file while the old one goes on serving;
// it takes over only once no page of the old one is open, so the next start
// loads the new files and no page ever mixes two builds.
'use strict';

const VERSION = '__VERSION__';
const CACHE = 'tripile-' + VERSION;
// Every file of the build and its size in bytes (tools/web/site_files.py).
const FILES = __FILES__;

// Asks the server again (never the browser's own cache's word alone), and
// keeps a file only when it is whole: a server half way through a new build
// fails the install, which the next visit tries again.
async function fetchWhole(name) {
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(name + ': ' + response.status);
  const body = await response.arrayBuffer();
  if (body.byteLength !== FILES[name]) throw new Error(name + ': ' + body.byteLength + ' bytes, not ' + FILES[name]);
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  return new Response(body, { status: 200, headers: headers });
}

self.addEventListener('install', function (event) {
  event.waitUntil((async function () {
    const cache = await caches.open(CACHE);
    for (const name of Object.keys(FILES)) await cache.put(name, await fetchWhole(name));
  })());
});

// The build in charge drops every other build's files.
self.addEventListener('activate', function (event) {
  event.waitUntil((async function () {
    for (const name of await caches.keys()) if (name.startsWith('tripile-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The site's own files from this build's copy; anything else from the network.
self.addEventListener('fetch', function (event) {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  let name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (name === '') name = 'index.html';
  if (!(name in FILES)) return;
  event.respondWith((async function () {
    const cache = await caches.open(CACHE);
    return (await cache.match(name)) || fetch(event.request);
  })());
});
