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
// points, three pixels a point; the tray at four phone sizes.
//
//   node tests/web/browser_test.js SITE_DIR SHOT_DIR
'use strict';

const { spawn } = require('child_process');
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

const [site, shots] = process.argv.slice(2);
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

async function openTestPage(owner, viewport = PHONE) {
  openPage = await owner.newPage();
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
  const other = await browser.newPage();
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

async function main() {
  if (!site || !shots) throw new Error('usage: browser_test.js SITE_DIR SHOT_DIR');
  const started = Date.now();
  fs.rmSync(shots, { recursive: true, force: true });
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tripile-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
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
