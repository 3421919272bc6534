// The browser build in Debian's headless Chromium, served by the project's
// own server (tools/web/serve.py) on 127.0.0.1. A first visit at a throttled
// 10 Mbit/s: its bytes and the time to the first frame that takes a tap; the
// app manifest and the service worker found; the game starting offline. Then
// the menu, E-1 opened with real pointer events and won through the
// autoplayer's taps (which the page hands out and this script clicks), with
// the page hidden mid-level (the level saved) and its WebGL context lost and
// given back (the level goes on); a reload keeping the win; a reload mid-level
// that resumes from the saved games; a first store read made to fail (the
// stored progress kept and merged), a blocked store (the notice shows), a
// damaged store moved aside (told on screen); the frame rate at 390 x 844
// points, three pixels a point; the tray at four phone sizes. Progress
// carried between the browser and the desktop game: the browser's export (a
// download) brought into a desktop data folder, and a desktop export brought
// into a fresh browser by its file chooser, kept across a reload, a second
// import and damaged or foreign files changing nothing; the clipboard, and its
// fallback when refused; the daily page, its calendar and the statistics at a
// phone's size and a laptop's.
//
//   node tests/web/browser_test.js SITE_DIR SHOT_DIR GAME PROGRESS_CARRY
'use strict';

const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = '/usr/lib/chromium/chromium';
const TRANSFER_AIM = 15e6;                  // bytes a first visit may download
// A phone-shaped page. E-1 is played at one device pixel per CSS pixel, since
// SwiftShader draws twice as fast there; the reload checks a ratio of 2.
const PHONE = { width: 405, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: false };
const SHARP_PHONE = Object.assign({}, PHONE, { deviceScaleFactor: 2 });
const PLAY_TIMEOUT_MS = 12 * 60 * 1000;     // E-1 takes one to three minutes under SwiftShader
const STEP_TIMEOUT_MS = 60 * 1000;

const [site, shots, desktopGame, progressCarry] = process.argv.slice(2);
const STATS = 'MenuGroup/Stats/Canvas/';
const DAILY = 'MenuGroup/Daily/Canvas/';
const TALL_PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const LAPTOP = { width: 1280, height: 800, deviceScaleFactor: 1, hasTouch: false, isMobile: false };
let failures = 0;
let openPage = null;  // for a screenshot when a step fails
let pageLines = [];   // the open page's console, for the report when a step fails

function check(ok, what) {
  console.log((ok ? 'ok: ' : 'FAILED: ') + what);
  if (!ok) failures++;
  return ok;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The project's own server (compressed files, as a real host sends them) on a
// free port of 127.0.0.1, counting the bytes it sends.
function serve(dir) {
  const script = path.join(__dirname, '..', '..', 'tools', 'web', 'serve.py');
  const server = spawn('/usr/bin/python3', [script, dir, '--port', '0', '--quiet', '--count'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => {
      const port = parseInt(data, 10);
      const served = () => new Promise((done, fail) => {
        http.get('http://127.0.0.1:' + port + '/served-bytes', (response) => {
          let body = '';
          response.on('data', (chunk) => { body += chunk; });
          response.on('end', () => done(parseInt(body, 10)));
        }).on('error', fail);
      });
      resolve({ port, served, stop: () => server.kill() });
    });
    server.once('exit', (status) => reject(new Error('the server exited with ' + status)));
  });
}

// Polls `probe` in the page until it yields something truthy.
async function waitInPage(page, what, probe, arg, timeout = STEP_TIMEOUT_MS, everyMs = 100) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(probe, arg).catch(() => null);
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(everyMs);
  }
}

const ask = (page, question) => page.evaluate((q) => window.Module && Module.tripileTest && Module.tripileTest.ask(q), question);

// Waits for `scene` to show the UI object at `objectPath`, lets the screen settle
// (fades, input locks) and tells where the object is now: a just-loaded scene
// has not been laid out yet.
async function waitForScene(page, scene, objectPath, settleMs = 1200) {
  await waitInPage(page, 'scene ' + scene + ' with ' + objectPath, ([s, p]) => {
    const test = window.Module && Module.tripileTest;
    return test && test.ask('scene') === s && test.ask('locate ' + p);
  }, [scene, objectPath]);
  await sleep(settleMs);
  return ask(page, 'locate ' + objectPath);
}

// Sends the autoplayer's presses, moves and releases back as real pointer events.
class Relay {
  constructor(page) {
    this.page = page;
    this.at = null;
    this.sent = 0;
  }
  async pass() {
    const events = await this.page.evaluate(() => Module.tripileTest.takeEvents());
    for (const e of events) {
      if (!this.at || this.at.x !== e.x || this.at.y !== e.y) await this.page.mouse.move(e.x, e.y);
      this.at = { x: e.x, y: e.y };
      if (e.kind === 'down') await this.page.mouse.down();
      else if (e.kind === 'up') await this.page.mouse.up();
      this.sent++;
    }
  }
}

// A new tab. Chromium now and then refuses to make one while a tab closed just
// before is still being taken down ("Session with given id not found"); the game
// plays no part in that, so the tab is asked for once more.
async function newTab(owner) {
  try {
    return await owner.newPage();
  } catch (error) {
    if (!/Target\.createTarget/.test(error.message)) throw error;
    console.log('note: Chromium refused a new tab once (' + error.message + '); asked again');
    await sleep(1000);
    return owner.newPage();
  }
}

async function openTestPage(owner, viewport = PHONE) {
  openPage = await newTab(owner);
  await openPage.setViewport(viewport);
  pageLines = [];
  openPage.on('console', (m) => pageLines.push(m.text()));
  openPage.on('pageerror', (e) => pageLines.push('page error: ' + e.message));
  return openPage;
}

const logged = (pattern) => pageLines.some((line) => pattern.test(line));

// The open page's first console line matching `pattern`, once it comes; null after `ms`.
async function lineLogged(pattern, ms = STEP_TIMEOUT_MS) {
  const end = Date.now() + ms;
  for (;;) {
    const line = pageLines.find((l) => pattern.test(l));
    if (line || Date.now() > end) return line || null;
    await sleep(100);
  }
}

// Relays the autoplayer's taps until `done` holds (or `ms` pass); true when it held.
async function playUntil(page, done, ms = STEP_TIMEOUT_MS) {
  const relay = new Relay(page);
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (done()) return true;
    await relay.pass();
    await sleep(30);
  }
  return done();
}

async function openLevel(page, cellPath) {
  const easy = await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbEasy');
  await page.mouse.click(easy.x, easy.y);
  const cell = await waitForScene(page, 'LevelChallenge', cellPath);
  await page.mouse.click(cell.x, cell.y);
  await waitInPage(page, 'the play scene', () => Module.tripileTest.ask('scene') === 'MainGame');
}

// A new player on a phone's 10 Mbit/s: the time to the first frame that takes
// a tap (the consent dialog) and the bytes of the whole first visit, service
// worker included; then the app as the browser sees it, and offline.
async function firstVisitAtTenMegabits(browser, server, url) {
  const context = await browser.createBrowserContext();
  const page = await openTestPage(context);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  let received = 0;
  cdp.on('Network.dataReceived', (e) => { received += e.encodedDataLength; });
  const before = await server.served();
  await page.goto(url);
  await waitInPage(page, 'the consent dialog',
                   () => window.Module && Module.tripileTest && Module.tripileTest.ask('locate ConsentDialog/Card/PbAllow'),
                   null, STEP_TIMEOUT_MS, 50);
  const firstFrame = await page.evaluate(() => performance.now() / 1000);
  const menuBytes = received;
  await waitInPage(page, 'the service worker to keep the game',
                   () => navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated');
  const bytes = (await server.served()) - before;
  console.log('first visit at 10 Mbit/s: the consent dialog takes taps ' + firstFrame.toFixed(2) + ' s after the ' +
              'page was asked for, ' + (menuBytes / 1e6).toFixed(2) + ' MB received by then; the whole visit, the ' +
              'service worker\'s copy included, ' + (bytes / 1e6).toFixed(2) + ' MB');
  check(bytes > 1e6 && bytes <= TRANSFER_AIM, 'the first visit downloads at most 15 MB');
  await page.screenshot({ path: path.join(shots, 'web-first-frame.png') });

  const manifest = await cdp.send('Page.getAppManifest');
  const app = JSON.parse(manifest.data || '{}');
  check(manifest.errors.length === 0 && app.orientation === 'portrait' && app.icons.length >= 2,
        'the browser finds the app manifest: portrait, with icons (' + JSON.stringify(manifest.errors) + ')');
  const worker = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.active && r.active.scriptURL));
  check(/sw\.js$/.test(worker || ''), 'the browser runs the service worker (' + worker + ')');

  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  pageLines = [];
  await page.reload();
  const offline = await waitInPage(page, 'the game offline',
                                   () => window.Module && Module.tripileTest && Module.tripileTest.ask('locate ConsentDialog/Card/PbAllow'))
    .catch(() => null);
  check(!!offline, 'offline after one visit the game starts');
  await page.screenshot({ path: path.join(shots, 'web-offline.png') });
  await context.close();
}

async function playFirstVisit(browser, url) {
  const page = await openTestPage(browser);
  await page.goto(url);
  // A first visit asks for consent, as any player's does; "Allow" reaches the menu a second later.
  const allow = await waitInPage(page, 'the consent dialog',
                                 () => Module.tripileTest && Module.tripileTest.ask('locate ConsentDialog/Card/PbAllow'));
  await sleep(300);
  await page.mouse.click(allow.x, allow.y);
  await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbEasy');
  await page.screenshot({ path: path.join(shots, 'web-menu.png') });
  await openLevel(page, 'UiPanel/Canvas/LvCell0/Button');

  const relay = new Relay(page);
  const end = Date.now() + PLAY_TIMEOUT_MS;
  let result = null;
  let midLevelDone = false;
  while (!result && Date.now() < end) {
    await relay.pass();
    if (!midLevelDone && relay.sent >= 12) {
      await page.screenshot({ path: path.join(shots, 'web-play.png') });
      midLevelDone = true;
      await hideAndShow(browser, page);
      await loseAndRestoreTheContext(page);
    }
    result = pageLines.find((line) => line.startsWith('result: '));
    await sleep(30);
  }
  await page.screenshot({ path: path.join(shots, 'web-won.png') });
  check(result && result.startsWith('result: won'), 'E-1 is won through relayed pointer events (' + result + ')');
  await waitInPage(page, 'the store to be saved', () => Module.dataFolderSaved());
  const errors = pageLines.filter((line) => /page error|Aborted|RuntimeError/.test(line));
  check(errors.length === 0, 'no script errors' + (errors.length ? ': ' + errors.join(' | ') : ''));
  await page.close();
}

// Another tab in front hides the page: the game pauses there (and saves the
// level in progress), and the store reaches IndexedDB while no frame runs.
async function hideAndShow(browser, page) {
  const other = await newTab(browser);
  await other.bringToFront();
  await waitInPage(page, 'the page to be hidden', () => document.visibilityState === 'hidden');
  await waitInPage(page, 'the store to be saved while hidden', () => Module.dataFolderSaved());
  check(logged(/^OnApplicationPause/) && pageLines.includes('WriteProgress'),
        'a hidden page pauses the game, which saves the level in progress');
  await page.bringToFront();
  await other.close();
}

// What a phone does to a background tab short of memory: the context goes, the
// game pauses under a note, and once it is back every GPU object is made anew.
async function loseAndRestoreTheContext(page) {
  await page.evaluate(() => {
    window.loseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await waitInPage(page, 'the note on the lost context', () => document.getElementById('loading').style.display === 'flex');
  const lost = await ask(page, 'frame');
  await sleep(600);
  const still = await ask(page, 'frame');
  await page.screenshot({ path: path.join(shots, 'web-context-lost.png') });
  check(still.count === lost.count && logged(/^Drawing context lost/), 'a lost WebGL context pauses the game under a note');
  await page.evaluate(() => window.loseContext.restoreContext());
  await waitInPage(page, 'frames after the restore', (count) => Module.tripileTest.ask('frame').count > count + 30, still.count);
  const back = await ask(page, 'frame');
  const hidden = await page.evaluate(() => document.getElementById('loading').style.display === 'none');
  await page.screenshot({ path: path.join(shots, 'web-context-restored.png') });
  check(hidden && back.drawCalls > 10 && logged(/^Drawing context back: shaders/),
        'once the context is back the level goes on, drawn anew (' + back.drawCalls + ' draw calls)');
}

async function reloadKeepsTheWin(browser, url) {
  const page = await openTestPage(browser, SHARP_PHONE);
  await page.goto(url);
  const easy = await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbEasy');
  const frame = await ask(page, 'frame');
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
                                            Module.canvas.clientWidth, Module.canvas.clientHeight]);
  check(frame.screen[0] === 2 * canvas[2] && frame.screen[1] === 2 * canvas[3] &&
        canvas[0] === Math.round(frame.screen[0] * frame.renderScale),
        'at a device pixel ratio of 2 the game lays out 2 x 2 pixels per CSS pixel and draws them at its render ' +
        'scale (' + frame.screen.join(' x ') + ' at ' + frame.renderScale.toFixed(2) + ', canvas ' + canvas.join(' ') + ')');
  check(await ask(page, 'pref RunMaxLevel') >= 1, 'after a reload E-2 is open in the store (RunMaxLevel)');
  check(await ask(page, 'pref RecordCount0_0') >= 1, 'after a reload E-1 counts its win (RecordCount0_0)');
  await page.touchscreen.tap(easy.x, easy.y);
  await waitForScene(page, 'LevelChallenge', 'UiPanel/Canvas/LvCell1/Button');
  check(!(await ask(page, 'locate UiPanel/Canvas/LvCell1/ImageLock')), 'a touch opens level selection, E-2 unlocked');
  await page.screenshot({ path: path.join(shots, 'web-levels-after-reload.png') });
  await page.close();
}

// A reload in the middle of E-2 (the page gets no other warning): the level is
// among the saved games after it and resumes with its score.
async function reloadMidLevelResumes(browser, url) {
  const page = await openTestPage(browser);
  await page.goto(url);
  await openLevel(page, 'UiPanel/Canvas/LvCell1/Button');
  const matched = () => pageLines.filter((line) => /^event \d+ match /.test(line)).pop();
  check(await playUntil(page, matched, PLAY_TIMEOUT_MS), 'E-2 makes a match before the reload');
  const score = /score=(\d+)/.exec(matched())[1];
  pageLines = [];
  await page.reload();
  const resume = await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbContinue');
  await page.mouse.click(resume.x, resume.y);
  const slot = await waitForScene(page, 'Menu', 'MenuGroup/Canvas/Progress/PbProgress0', 600);
  await page.mouse.click(slot.x, slot.y);
  await waitInPage(page, 'the resumed level', () => Module.tripileTest.ask('scene') === 'MainGame');
  const resumed = await lineLogged(/^event \d+ resume /);
  check(/level=1 /.test(resumed || '') && new RegExp('score=' + score + '$').test(resumed || ''),
        'after a reload mid-level the level resumes where it was (' + resumed + ', score ' + score + ' before)');
  await page.close();
}

// The first IndexedDB open fails: the run keeps its data in memory, tells the
// player, and merges into the stored progress once a later read succeeds.
async function failedFirstReadKeepsTheStore(browser, url) {
  const page = await openTestPage(browser);
  await page.evaluateOnNewDocument(() => {
    const open = IDBFactory.prototype.open;
    let failed = false;
    IDBFactory.prototype.open = function () {
      if (failed) return open.apply(this, arguments);
      failed = true;
      throw new DOMException('made to fail by the test', 'UnknownError');
    };
  });
  await page.goto(url);
  await waitInPage(page, 'the merge', () => Module.tripileTest && Module.tripileTest.ask('pref RunMaxLevel') >= 1);
  check(logged(/^Store notice: Your saved progress cannot be opened/), 'a failed first store read is told');
  check(logged(/merged into this run's/), 'and the stored progress is merged in once it can be read');
  await waitInPage(page, 'the store to be saved', () => Module.dataFolderSaved());
  await page.close();
  const again = await openTestPage(browser);
  await again.goto(url);
  await waitForScene(again, 'Menu', 'MenuGroup/Canvas/PbEasy', 0);
  check(await ask(again, 'pref RunMaxLevel') >= 1 && await ask(again, 'pref RecordCount0_0') >= 1,
        'the stored progress is still there after the next save');
  await again.close();
}

// Storage the browser refuses: the notice shows, and nothing stored is touched.
async function blockedStoreIsTold(browser, url) {
  const page = await openTestPage(browser);
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function () { throw new DOMException('blocked by the test', 'SecurityError'); };
  });
  await page.goto(url);
  check(!!(await lineLogged(/^Store notice: Your saved progress cannot be opened/)), 'a blocked store shows the notice');
  await sleep(500);
  await page.screenshot({ path: path.join(shots, 'web-store-blocked.png') });
  await page.close();
}

// Play at 390 x 844 points, three pixels a point, as a phone shows it.
async function frameRateOnAPhone(browser, url) {
  const page = await openTestPage(browser, { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await page.goto(url);
  await openLevel(page, 'UiPanel/Canvas/LvCell0/Button');
  await playUntil(page, () => false, 6000);  // the render scale settles
  await page.evaluate(() => {
    window.framesSeen = 0;
    const count = () => { window.framesSeen++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    window.countingSince = performance.now();
  });
  await playUntil(page, () => false, 5000);
  const fps = await page.evaluate(() => window.framesSeen * 1000 / (performance.now() - window.countingSince));
  const frame = await ask(page, 'frame');
  console.log('play at 390 x 844, 3 pixels a point: ' + fps.toFixed(1) + ' frames a second, drawn at ' +
              Math.round(frame.renderScale * 100) + '% of the pixels (' + (3 * frame.renderScale).toFixed(2) + ' a point)');
  check(fps > 0 && frame.renderScale * 3 >= 1.49, 'play draws at least 1.5 pixels a point');
  await page.screenshot({ path: path.join(shots, 'web-phone-390x844x3.png') });
  await page.close();
}

// A take at a level's start lands in its tray well at common phone sizes.
async function trayAtPhoneSizes(browser, url) {
  for (const [width, height] of [[375, 812], [390, 844], [393, 852], [430, 932]]) {
    const page = await openTestPage(browser, { width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await page.goto(url);
    await openLevel(page, 'UiPanel/Canvas/LvCell0/Button');
    const took = await playUntil(page, () => logged(/^event \d+ take .* tray=2$/));
    await sleep(1200);
    const file = 'web-tray-' + width + 'x' + height + '.png';
    await page.screenshot({ path: path.join(shots, file), clip: { x: 0, y: height * 0.55, width, height: height * 0.45 } });
    check(took, 'at ' + width + ' x ' + height + ' the tray takes tiles (' + file + ')');
    await page.close();
  }
}

// The store damaged in IndexedDB while no game runs (from another page of the
// site), with no newer copy kept as a page went away.
async function damagedStoreIsMovedAside(browser, url) {
  const page = await openTestPage(browser);
  await page.goto(new URL('tripile.webmanifest', url).href);
  await page.evaluate(() => new Promise((resolve, reject) => {
    localStorage.removeItem('tripile-leaving-copy');
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = db.transaction(['FILE_DATA'], 'readwrite');
      const store = files.objectStore('FILE_DATA');
      const entry = store.get('/data/tripile/prefs.sqlite');
      entry.onsuccess = () => {
        entry.result.contents = new TextEncoder().encode('these bytes are no database '.repeat(100));
        store.put(entry.result, '/data/tripile/prefs.sqlite');
      };
      files.oncomplete = () => { db.close(); resolve(); };
      files.onerror = () => reject(files.error);
    };
  }));
  pageLines = [];
  await page.goto(url);
  await waitForScene(page, 'Start', 'ConsentDialog/Card/PbAllow', 0);
  check(logged(/Preference store .* is damaged .* moved aside/), 'a damaged store is moved aside');
  check(logged(/^Store notice: Your saved progress was damaged/), 'and the fresh start is told on screen');
  check(!(await ask(page, 'pref RunMaxLevel')), 'and a fresh store starts');
  await page.screenshot({ path: path.join(shots, 'web-store-damaged.png') });
  await page.close();
}

// --- progress carried between the browser and the desktop ---

const PROGRESS_FILE = 'tripile-progress.txt';

// A progress file's values by key ("int RecordBest0_0 120"), its header and seal
// left out, and the keys of a saved-game slot that holds no game (its year out
// of 2020 to 2299, as the game reads it: 0 once the game ended) too, as a store
// that never saved there has none.
function progressValues(text) {
  const values = new Map();
  for (const line of text.split('\n')) if (/^(int|text) /.test(line)) values.set(line.split(' ')[1], line);
  for (const key of [...values.keys()]) {
    const slot = /^(?:Record|Remark)[A-Za-z]+(\d)$/.exec(key);
    const year = Number((values.get('RecordDateYY' + (slot && slot[1])) || '').split(' ')[2]);
    if (slot && !(year >= 2020 && year <= 2299)) values.delete(key);
  }
  return values;
}

// The keys whose values differ between two progress files, but for those of `own`
// (each store counts its games under an origin of its own, made at its first game).
function progressDifferences(a, b, own = ['StatOrigin']) {
  const one = progressValues(a), other = progressValues(b);
  const keys = new Set([...one.keys(), ...other.keys()]);
  return [...keys].filter((key) => !own.includes(key) && one.get(key) !== other.get(key));
}

function runDesktop(program, args) {
  return execFileSync(program, args, { encoding: 'utf8', timeout: 5 * 60 * 1000, stdio: ['ignore', 'pipe', 'pipe'] });
}

// Presses a UI object of the open scene as a player does.
async function press(page, objectPath) {
  const at = await waitInPage(page, objectPath, (p) => Module.tripileTest.ask('locate ' + p), objectPath);
  await page.mouse.click(at.x, at.y);
}

// The UI text at `objectPath` once it matches `want` (a pattern), or what it read last.
async function textReads(page, objectPath, want, ms = STEP_TIMEOUT_MS) {
  const end = Date.now() + ms;
  for (;;) {
    const text = await ask(page, 'text ' + objectPath).catch(() => null);
    if ((typeof text === 'string' && want.test(text)) || Date.now() > end) return text;
    await sleep(100);
  }
}

async function openStats(page) {
  await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbStats', 600);
  await press(page, 'MenuGroup/Canvas/PbStats');
  await waitForScene(page, 'Menu', STATS + 'Actions/PbExport', 600);
}

// Export progress on the open statistics page: the download's text, once it is whole in `folder`.
async function exportByDownload(page, folder) {
  const file = path.join(folder, PROGRESS_FILE);
  fs.rmSync(file, { force: true });
  await press(page, STATS + 'Actions/PbExport');
  const end = Date.now() + STEP_TIMEOUT_MS;
  while (!fs.existsSync(file) || fs.readdirSync(folder).some((name) => name.endsWith('.crdownload'))) {
    if (Date.now() > end) throw new Error('timed out waiting for the download of ' + PROGRESS_FILE);
    await sleep(100);
  }
  return fs.readFileSync(file, 'utf8');
}

// Import progress on the open statistics page, the file picked in the browser's dialog
// (or the dialog closed, for no file); the note or question the page shows then.
async function importByChooser(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: STEP_TIMEOUT_MS }),
                                       press(page, STATS + 'Actions/PbImport')]);
  if (!file) return chooser.cancel();
  await chooser.accept([file]);
  const answer = await waitInPage(page, 'the import\'s question or note', (stats) => {
    const test = Module.tripileTest;
    return test.ask('text ' + stats + 'Confirm/Card/TextChanges') || test.ask('text ' + stats + 'Actions/TextNote');
  }, STATS);
  return answer;
}

// The browser's progress (E-1 won, E-2 saved mid-level) downloaded and brought
// into a fresh desktop data folder: the desktop's export of it is the same, and a
// second import brings nothing.
async function browserProgressToTheDesktop(browser, url, downloads) {
  const page = await openTestPage(browser);
  await page.goto(url);
  await openStats(page);
  const exported = await exportByDownload(page, downloads);
  fs.writeFileSync(path.join(shots, 'web-progress-export.txt'), exported);
  const note = await textReads(page, STATS + 'Actions/TextNote', /downloading/);
  check(/^Tripile progress\nversion 1\n/.test(exported) && /RecordCount0_0 [1-9]/.test(exported) &&
        /RecordProgressVal\d/.test(exported),
        'Export progress downloads ' + PROGRESS_FILE + ' with the win and the saved game (' + exported.length +
        ' bytes; "' + (note || '').replace(/\n/g, ' ') + '")');
  await page.close();

  const desktop = fs.mkdtempSync(path.join(os.tmpdir(), 'tripile-desktop-'));
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'tripile-desktop-out-'));
  try {
    const first = runDesktop(progressCarry, ['import', desktop, downloads]).trim();
    const again = runDesktop(progressCarry, ['import', desktop, downloads]).trim();
    runDesktop(progressCarry, ['export', desktop, out]);
    const there = fs.readFileSync(path.join(out, PROGRESS_FILE), 'utf8');
    const differ = progressDifferences(exported, there);
    check(differ.length === 0 && progressValues(there).size > 10,
          'the browser\'s export brought into a desktop data folder gives the same progress (' +
          progressValues(there).size + ' values; differing: ' + JSON.stringify(differ) + ')');
    check(/^imported [1-9]/.test(first) && again === 'imported 0 values',
          'and bringing it in twice changes nothing more (' + first + ', then ' + again + ')');
  } finally {
    fs.rmSync(desktop, { recursive: true, force: true });
    fs.rmSync(out, { recursive: true, force: true });
  }
}

// A desktop data folder with E-1 won by the desktop game itself, exported there.
function desktopExport(work) {
  const data = path.join(work, 'data');
  const out = path.join(work, 'out');
  fs.mkdirSync(out, { recursive: true });
  const played = runDesktop(desktopGame, ['--headless', '--autoplay', '--data', data, '--diff', '0', '--level', '0',
                                          '--seed', '11']);
  const result = /^result: .*$/m.exec(played);
  check(/^result: won/.test(result ? result[0] : ''), 'the desktop game wins E-1 in its own data folder (' + (result && result[0]) + ')');
  runDesktop(progressCarry, ['export', data, out]);
  return path.join(out, PROGRESS_FILE);
}

// A new browser (its own store) brings in a desktop export through its file
// chooser: the question first, then the progress, kept across a reload and the
// same as the desktop's; twice changes nothing, and damaged or foreign files are
// refused with nothing changed. The pages at a phone's size and a laptop's.
async function desktopProgressToANewBrowser(browser, url, work) {
  const fromDesktop = desktopExport(work);
  const desktopText = fs.readFileSync(fromDesktop, 'utf8');
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
  const page = await openTestPage(context, TALL_PHONE);
  await page.goto(url);
  const allow = await waitForScene(page, 'Start', 'ConsentDialog/Card/PbAllow', 600);
  await page.mouse.click(allow.x, allow.y);
  await openStats(page);
  const question = await importByChooser(page, fromDesktop);
  await sleep(600);
  await page.screenshot({ path: path.join(shots, 'web-import-question-390x844x3.png') });
  check(/^Bring in:\n/.test(question || '') && /level's record/.test(question) && /game in the statistics|games in the statistics/.test(question),
        'a desktop export picked in the browser\'s file chooser is shown before it changes anything (' +
        JSON.stringify(question) + ')');
  check(!(await ask(page, 'pref RecordCount0_0')), 'and nothing has changed before the player says so');
  await press(page, STATS + 'Confirm/Card/PbImportGo');
  check(await textReads(page, STATS + 'Actions/TextNote', /^Progress brought in\.$/) === 'Progress brought in.',
        '"Bring it in" brings the progress in and says so');
  await waitInPage(page, 'the store to be saved', () => Module.dataFolderSaved());

  pageLines = [];
  await page.reload();
  await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbStats', 600);
  check(await ask(page, 'pref RecordCount0_0') >= 1 && await ask(page, 'pref RunMaxLevel') >= 1,
        'after a reload the brought-in win and unlock are in the store');
  await openStats(page);
  await importByChooser(page, null);  // the dialog closed without a choice: the page goes on as it was
  const exported = await exportByDownload(page, downloads);
  const differ = progressDifferences(desktopText, exported);
  check(differ.length === 0, 'the browser\'s export after the reload holds the same progress as the desktop\'s ' +
        '(' + progressValues(exported).size + ' values; differing: ' + JSON.stringify(differ) + ')');
  await page.screenshot({ path: path.join(shots, 'web-stats-390x844x3.png') });

  const twice = await importByChooser(page, fromDesktop);
  check(twice === 'Nothing new: this progress is here already.', 'importing it twice changes nothing (' + JSON.stringify(twice) + ')');
  const damaged = path.join(work, 'damaged-' + PROGRESS_FILE);
  fs.writeFileSync(damaged, desktopText.replace(/(RecordCount0_0 )(\d+)/, (all, key, n) => key + (Number(n) + 5)));
  const foreign = path.join(site, 'tripile-icon-192.png');
  for (const [file, want] of [[damaged, 'The progress file is damaged.\nNothing was changed.'],
                              [foreign, 'This is not a Tripile progress file.\nNothing was changed.']]) {
    const said = await importByChooser(page, file);
    check(said === want, 'a ' + (file === foreign ? 'foreign' : 'damaged') + ' file is refused: ' + JSON.stringify(said));
  }
  check(progressDifferences(exported, await exportByDownload(page, downloads), []).length === 0,
        'and the refused files changed nothing');
  await clipboardCopies(context, page, url);
  await dailyAndStatisticsPages(page);
  await context.close();
}

// The game's copy reaches the page's clipboard; refused, the page shows the line selected.
async function clipboardCopies(context, page, url) {
  await context.overridePermissions(new URL(url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const line = 'Tripile daily 2027-01-03 · hard · won · 2 undos · 03:41';
  await page.bringToFront();
  const answerOf = () => {
    const copied = Module.tripileTest.ask('copied');
    return copied === null ? null : { copied };
  };
  await ask(page, 'copy ' + line);
  const first = await waitInPage(page, 'the clipboard\'s answer', answerOf);
  const held = await page.evaluate(() => navigator.clipboard.readText()).catch((e) => 'unread: ' + e.message);
  check(first.copied === true && held === line, 'a copy puts the share line on the page\'s clipboard (' + JSON.stringify(held) + ')');
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused by the test', 'NotAllowedError'));
    document.execCommand = () => false;
  });
  await ask(page, 'copy ' + line);
  const answer = await waitInPage(page, 'the refusal', answerOf);
  const shown = await page.evaluate(() => !document.getElementById('copy-box').hidden &&
                                          document.getElementById('copy-text').value);
  await page.screenshot({ path: path.join(shots, 'web-copy-refused-390x844x3.png') });
  check(answer.copied === false && shown === line,
        'a refused copy is answered so and the page shows the line to copy by hand (web-copy-refused-390x844x3.png)');
  await page.click('#copy-close');
  check(await page.evaluate(() => document.getElementById('copy-box').hidden), 'Close puts the box away');
}

// The daily page with its calendar, and the statistics, at a phone's size and a
// laptop's; then today's easy puzzle opens.
async function dailyAndStatisticsPages(page) {
  const now = new Date();
  const today = now.getFullYear() + '-' + String(now.getMonth() + 1).padStart(2, '0') + '-' + String(now.getDate()).padStart(2, '0');
  for (const [viewport, size] of [[TALL_PHONE, '390x844x3'], [LAPTOP, '1280x800']]) {
    await page.setViewport(viewport);
    await page.reload();
    await openStats(page);
    await page.screenshot({ path: path.join(shots, 'web-stats-' + size + '.png') });
    await press(page, STATS + 'PbStatsDone');
    await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbDaily', 600);
    await press(page, 'MenuGroup/Canvas/PbDaily');
    await waitForScene(page, 'Menu', DAILY + 'Today/PbDailyEasy');
    const said = await ask(page, 'text ' + DAILY + 'Today/TextToday');
    const month = await ask(page, 'text ' + DAILY + 'Calendar/TextMonth');
    await page.screenshot({ path: path.join(shots, 'web-daily-' + size + '.png') });
    check((said || '').endsWith(today) && !!month, 'at ' + size + ' the daily page shows today and the calendar (' +
          JSON.stringify(said) + ', ' + JSON.stringify(month) + '; web-daily-' + size + '.png, web-stats-' + size + '.png)');
  }
  await press(page, DAILY + 'Today/PbDailyEasy');
  const started = await lineLogged(/^event \d+ start .* daily=/);
  check(new RegExp('daily=' + today + ' ').test(started || ''), 'today\'s easy puzzle opens (' + started + ')');
}

async function main() {
  if (!site || !shots || !desktopGame || !progressCarry) {
    throw new Error('usage: browser_test.js SITE_DIR SHOT_DIR GAME PROGRESS_CARRY');
  }
  const started = Date.now();
  fs.rmSync(shots, { recursive: true, force: true });
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tripile-chromium-'));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tripile-web-work-'));
  const downloads = path.join(work, 'browser-downloads');
  fs.mkdirSync(downloads);
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    downloadBehavior: { policy: 'allow', downloadPath: downloads },
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
           '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const url = 'http://127.0.0.1:' + server.port + '/index.html?autoplay';
    await firstVisitAtTenMegabits(browser, server, url);
    await playFirstVisit(browser, url);
    await reloadKeepsTheWin(browser, url);
    await failedFirstReadKeepsTheStore(browser, url);
    await blockedStoreIsTold(browser, url);
    await reloadMidLevelResumes(browser, url);
    await browserProgressToTheDesktop(browser, url, downloads);
    await desktopProgressToANewBrowser(browser, url, work);
    await frameRateOnAPhone(browser, url);
    await trayAtPhoneSizes(browser, url);
    await damagedStoreIsMovedAside(browser, url);
  } catch (error) {
    console.error('the page said, last:\n  ' + pageLines.slice(-25).join('\n  '));
    if (openPage) await openPage.screenshot({ path: path.join(shots, 'web-failure.png') }).catch(() => {});
    throw error;
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log('screenshots in ' + shots);
  console.log('took ' + Math.round((Date.now() - started) / 1000) + ' s');
  console.log((failures ? 'web test FAILED: ' + failures + ' check(s)' : 'web test passed'));
  process.exitCode = failures ? 1 : 0;
}

main().catch((error) => {
  console.error('web test FAILED: ' + error.message);
  process.exitCode = 1;
});
