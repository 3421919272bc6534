// The browser build in Debian's headless Chromium, served by Python's
// http.server on 127.0.0.1: the first load stays under the transfer aim, the
// menu shows, E-1 is opened with real pointer events and won through the
// autoplayer's taps (which the page hands out and this script clicks), hiding
// the page mid-level saves it, a reload keeps the win, a touch opens level
// selection with E-2 open, and a damaged preference store is moved aside at
// the next start.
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
async function waitInPage(page, what, probe, arg, timeout = STEP_TIMEOUT_MS) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(probe, arg).catch(() => null);
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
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

async function openTestPage(browser, viewport = PHONE) {
  openPage = await browser.newPage();
  await openPage.setViewport(viewport);
  pageLines = [];
  openPage.on('console', (m) => pageLines.push(m.text()));
  openPage.on('pageerror', (e) => pageLines.push('page error: ' + e.message));
  return openPage;
}

async function playFirstVisit(browser, url) {
  const page = await openTestPage(browser);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let transferred = 0;
  cdp.on('Network.loadingFinished', (e) => { transferred += e.encodedDataLength; });

  await page.goto(url);
  // A first visit asks for consent, as any player's does; "Allow" reaches the menu a second later.
  const allow = await waitInPage(page, 'the consent dialog',
                                 () => Module.tripileTest && Module.tripileTest.ask('locate ConsentDialog/Card/PbAllow'));
  await sleep(300);
  await page.mouse.click(allow.x, allow.y);
  const easy = await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbEasy');
  await page.screenshot({ path: path.join(shots, 'web-menu.png') });
  console.log('first visit transferred ' + (transferred / 1e6).toFixed(2) + ' MB');
  check(transferred > 1e6 && transferred <= TRANSFER_AIM, 'the first visit downloads at most 15 MB');

  await page.mouse.click(easy.x, easy.y);
  const cell = await waitForScene(page, 'LevelChallenge', 'UiPanel/Canvas/LvCell0/Button');
  await page.mouse.click(cell.x, cell.y);
  await waitInPage(page, 'the play scene', () => Module.tripileTest.ask('scene') === 'MainGame');

  const relay = new Relay(page);
  const end = Date.now() + PLAY_TIMEOUT_MS;
  let result = null;
  let shotTaken = false;
  while (!result && Date.now() < end) {
    await relay.pass();
    if (!shotTaken && relay.sent >= 12) {
      await page.screenshot({ path: path.join(shots, 'web-play.png') });
      shotTaken = true;
      await hideAndShow(browser, page);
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
  check(pageLines.some((line) => line.startsWith('OnApplicationPause')) && pageLines.includes('WriteProgress'),
        'a hidden page pauses the game, which saves the level in progress');
  await page.bringToFront();
  await other.close();
}

async function reloadKeepsTheWin(browser, url) {
  const page = await openTestPage(browser, SHARP_PHONE);
  await page.goto(url);
  const easy = await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbEasy');
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
                                            Module.canvas.clientWidth, Module.canvas.clientHeight]);
  check(canvas[0] === 2 * canvas[2] && canvas[1] === 2 * canvas[3],
        'at a device pixel ratio of 2 the game draws 2 x 2 pixels per CSS pixel (' + canvas.join(' ') + ')');
  check(await ask(page, 'pref RunMaxLevel') >= 1, 'after a reload E-2 is open in the store (RunMaxLevel)');
  check(await ask(page, 'pref RecordCount0_0') >= 1, 'after a reload E-1 counts its win (RecordCount0_0)');
  await page.touchscreen.tap(easy.x, easy.y);
  await waitForScene(page, 'LevelChallenge', 'UiPanel/Canvas/LvCell1/Button');
  check(!(await ask(page, 'locate UiPanel/Canvas/LvCell1/ImageLock')), 'a touch opens level selection, E-2 unlocked');
  await page.screenshot({ path: path.join(shots, 'web-levels-after-reload.png') });
  await page.close();
}

async function damagedStoreIsMovedAside(browser, url) {
  const page = await openTestPage(browser);
  await page.goto(url);
  await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbEasy', 0);
  await page.evaluate(() => new Promise((resolve) => {
    Module.pauseMainLoop();
    FS.writeFile('/data/tripile/prefs.sqlite', 'these bytes are no database '.repeat(100));
    FS.syncfs(false, resolve);
  }));
  pageLines = [];
  await page.goto(url);
  await waitForScene(page, 'Menu', 'MenuGroup/Canvas/PbEasy', 0);
  check(pageLines.some((l) => /Preference store .* is damaged .* moved aside/.test(l)), 'a damaged store is moved aside');
  check(!(await ask(page, 'pref RunMaxLevel')), 'and a fresh store starts');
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
    await playFirstVisit(browser, url);
    await reloadKeepsTheWin(browser, url);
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
