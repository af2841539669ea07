// The page in headless Chromium: a static server for the site on
// 127.0.0.1, the browser, and the game's page opened with its time under
// the test's control.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');
const { site, dataDir, scratchDir } = require('./support');

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };

// Serves the site's files and nothing else; `alter(name, bytes)` may change
// what a file says, `serve(name, bytes, response)` answer for itself (true
// when it did).
function serveSite(alter = (name, bytes) => bytes, serve = () => false) {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
    const file = path.join(site, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const bytes = alter(name, fs.readFileSync(file));
    if (serve(name, bytes, response)) return;
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream',
      'Content-Length': bytes.length });
    response.end(bytes);
  });
  // Closing ends the connections kept alive too: the network is gone.
  const close = server.close.bind(server);
  server.close = (...args) => {
    close(...args);
    server.closeAllConnections();
  };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` })));
}

const chromium = process.env.ZK_CHROMIUM || '/usr/bin/chromium';

function chromiumArgs(profile) {
  // Sound only after a gesture, as every browser a player has.
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--autoplay-policy=document-user-activation-required',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// Whether Chromium refuses to start for want of a sandbox, as it does for a
// user who may not make user namespaces (a plain chroot, say): puppeteer
// only says "Target closed", so a start of our own reads Chromium's reason.
function hasNoUsableSandbox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-chromium-'));
  const probe = spawnSync(chromium, [...chromiumArgs(profile), '--dump-dom', 'about:blank'],
    { encoding: 'utf8', timeout: 60000 });
  fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  return /No usable sandbox!/.test(probe.stderr ?? '');
}

async function launchBrowser(moreArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: chromium, headless: true,
      args: [...chromiumArgs(profile), ...moreArgs], defaultViewport: null, pipe: true });
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    if (!hasNoUsableSandbox()) throw error;
    throw new Error([
      `${chromium} has no usable sandbox for this user (it says "No usable sandbox!"),`,
      "so the page's tests cannot start it. Run them as root in a container (root's",
      'Chromium runs with --no-sandbox), or as a user who may make user namespaces:',
      'outside a chroot, with them enabled (sysctl kernel.unprivileged_userns_clone=1',
      "and user.max_user_namespaces above 0); or install Debian's chromium-sandbox.",
    ].join(' '), { cause: error });
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  };
  return browser;
}

// The page's start screen, once the game has arrived, pressed as a player
// would (a click, or a tap on a page that takes touch).
async function pressStart(page, touch) {
  await page.waitForFunction(() => window.zkPage && zkPage.ready, { timeout: 60000 });
  if (touch) await page.tap('#start');
  else await page.click('#start');
}

// The game's page, loaded, started and showing its first frame, with time
// paused: from here on only `advance` lets the game's clock run (unless
// `paused` is false: then the page keeps the real time). `before(page)`
// runs before the page loads, `beforeStart(page)` on its start screen.
async function openGame(browser, url, { width = 1280, height = 1024, touch = false, paused = true,
  context = browser, scale = 1, before = async () => {}, beforeStart = async () => {} } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: scale });
  const session = await page.createCDPSession();
  // Each game starts with its sound on (F12 in an earlier one may have muted
  // the browser's profile).
  await page.evaluateOnNewDocument(() => localStorage.removeItem('zk-muted'));
  await before(page);
  await page.goto(url);
  await page.waitForFunction(() => window.zkPage && zkPage.ready, { timeout: 60000 });
  await beforeStart(page);
  await pressStart(page, touch);
  await page.waitForFunction(() => window.Module && Module.zkPage.firstFrameMs !== null,
    { timeout: 60000 });
  if (paused) await session.send('Emulation.setVirtualTimePolicy', { policy: 'pause' });
  // Lets ms of the page's time pass, as fast as the machine runs them.
  async function advance(ms) {
    const done = new Promise((resolve) => session.once('Emulation.virtualTimeBudgetExpired', resolve));
    await session.send('Emulation.setVirtualTimePolicy', { policy: 'advance', budget: ms });
    await done;
  }
  // The canvas as RGBA bytes.
  async function picture() {
    const data = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
      return btoa(text);
    });
    return Buffer.from(data, 'base64');
  }
  // Where picture pixel (x, y) lies on the page.
  async function pagePoint(x, y) {
    return page.evaluate((px, py) => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left + (px + 0.5) * r.width / 640, y: r.top + (py + 0.5) * r.height / 480 };
    }, x, y);
  }
  // Lets the game run until the text (or one of the texts) stands on its
  // screen; returns the one that does.
  async function untilText(texts, budgetMs = 30000) {
    const wanted = [].concat(texts);
    for (let spent = 0; spent < budgetMs; spent += 100) {
      const found = await page.evaluate((ts) => ts.find((t) => Module.zkPage.textOnScreen(t)), wanted);
      if (found !== undefined) return found;
      await advance(100);
    }
    throw new Error(`${wanted.map((t) => `"${t}"`).join(' or ')} did not show within ${budgetMs} ms`);
  }
  return { page, session, advance, picture, pagePoint, untilText };
}

// A finger's tap and long press on picture pixel [x, y], on a page that
// takes touch.
async function tap(game, [x, y]) {
  const at = await game.pagePoint(x, y);
  await game.page.touchscreen.tap(at.x, at.y);
  await game.advance(200);
}
async function longPress(game, [x, y]) {
  const at = await game.pagePoint(x, y);
  await game.page.touchscreen.touchStart(at.x, at.y);
  await game.advance(700);
  await game.page.touchscreen.touchEnd();
  await game.advance(200);
}

// The site served, and a copy of the data directory, both without one data
// file (as the data directory names it): the page and the native program
// meet the same missing file. The data package keeps its size (the page
// checks that each file arrived whole): the name in its header loses its
// last letter.
async function serveSiteWithout(file) {
  const served = await serveSite((name, bytes) => name === 'zurbalikondera.data'
    ? Buffer.from(bytes.toString('latin1').replace(` ${file}\n`, ` ${file.slice(0, -1)}~\n`), 'latin1')
    : bytes);
  const data = scratchDir();
  fs.cpSync(dataDir, data, { recursive: true });
  fs.rmSync(path.join(data, file));
  return { ...served, data };
}

// Every tone's frequency the page hands to Web Audio, with the audio time
// it is set for, in window.webAudioTones, from the page's first script on.
// (The gain's levels are below 1, the frequencies above.)
function recordWebAudio(page) {
  return page.evaluateOnNewDocument(() => {
    window.webAudioTones = [];
    const param = window.AudioParam.prototype, set = param.setValueAtTime;
    param.setValueAtTime = function (value, time) {
      if (value > 1) window.webAudioTones.push({ hz: value, time });
      return set.call(this, value, time);
    };
  });
}

// The site served and a browser launched before a test file's tests, both
// closed after them; `take` receives { server, url, browser }.
function siteAndBrowser(test, take) {
  const shared = {};
  test.before(async () => {
    Object.assign(shared, await serveSite());
    shared.browser = await launchBrowser();
    take(shared);
  });
  test.after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
}

module.exports = { serveSite, serveSiteWithout, launchBrowser, openGame, pressStart, recordWebAudio,
  tap, longPress, siteAndBrowser };
