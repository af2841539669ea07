// The page around the game as a web player meets it: the start that lets
// the welcome tune be heard, downloads that fail, the picture on screens of
// every pixel density, the page's own buttons and keys.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { WELCOME, CHOOSE, YOUR_TURN, traced, site, dataDir, scratchDir, runNative, nativeRun,
  decodePng, assertSamePicture, place, portrait } = require('./support');
const { serveSite, launchBrowser, openGame, recordWebAudio, siteAndBrowser } = require('./browser');

let url, browser;
siteAndBrowser(test, (shared) => ({ url, browser } = shared));

// The notes of the welcome tune (its rests left out) as the native program
// plays them: when each starts (ms) and its pitch.
function welcomeNotes() {
  return runNative(`until "${WELCOME}" 10\nwait 10\n`, scratchDir()).trace.split('\n')
    .map((line) => / sound /.test(line) && line.split(' '))
    .filter((fields) => fields && Number(fields[2]) > 0)
    .map(([ms, , hz]) => ({ ms: Number(ms), hz }));
}

for (const { touch, prompt } of [{ touch: false, prompt: 'Pulsa para jugar' }, { touch: true, prompt: 'Toca para jugar' }]) {
  test(`"${prompt}": the program starts on the press, and its whole welcome tune reaches Web Audio`, async () => {
    const game = await openGame(browser, url, { touch, before: recordWebAudio, async beforeStart(page) {
      assert.strictEqual(await page.$eval('#start-prompt', (e) => e.textContent), prompt);
      await new Promise((resolve) => setTimeout(resolve, 1000));
      assert.strictEqual(await page.evaluate(() => zkPage.firstFrameMs), null, 'nothing runs before the press');
    } });
    await game.untilText(WELCOME);
    await game.advance(10000);
    const heard = await game.page.evaluate(() => window.webAudioTones);
    const notes = welcomeNotes();
    assert.strictEqual(notes.length, 29, 'the welcome tune has its 29 notes');
    assert.deepStrictEqual(heard.map((t) => traced(t.hz)), notes.map((n) => n.hz));
    // At their written times: each where the native program starts it.
    const off = heard.map((t, i) => (t.time - heard[0].time) * 1000 - (notes[i].ms - notes[0].ms));
    assert.ok(off.every((ms) => Math.abs(ms) <= 1), `notes off their times by ${off.map((ms) => ms.toFixed(1))} ms`);
    await game.page.close();
  });
}

// What a player downloads, compressed as a server sends it: at most 300 KB
// for the whole site. The bench prints each file's share.
test('the whole site is at most 300 KB gzip', () => {
  const gzipped = fs.readdirSync(site).reduce((sum, name) =>
    sum + zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length, 0);
  assert.ok(gzipped <= 300 * 1024, `the site is ${gzipped} bytes gzip`);
});

test('a muted page starts at once, and sounds nothing', async () => {
  const page = await browser.newPage();
  await recordWebAudio(page);
  await page.evaluateOnNewDocument(() => localStorage.setItem('zk-muted', '1'));
  await page.goto(url);
  await page.waitForFunction((text) => window.Module && Module.zkPage.textOnScreen(text),
    { timeout: 60000 }, WELCOME);
  const [everReady, heard, logged] = await page.evaluate(() =>
    [zkPage.ready === true, window.webAudioTones.length, zkPage.toneLog.length]);
  assert.deepStrictEqual({ everReady, heard }, { everReady: false, heard: 0 });
  assert.ok(logged > 0, 'the game plays its tune all the same');
  await page.close();
});

// --- Downloads ------------------------------------------------------------------

const GAME_FILES = ['zurbalikondera.js', 'zurbalikondera.wasm', 'zurbalikondera.data'];

// The page, opened where one of its files fails; what it shows once no
// more comes.
async function openFailing(failing) {
  const served = await serveSite(undefined, failing);
  const page = await browser.newPage();
  try {
    await page.goto(served.url);
    await page.waitForFunction(() => window.zkPage &&
      (zkPage.downloadError || zkPage.ready || zkPage.endStatus !== null), { timeout: 60000 });
    return await page.evaluate(() => ({
      shown: ['loading', 'start', 'failed', 'ended'].filter((id) => !document.getElementById(id).classList.contains('hidden')),
      message: document.getElementById('failed').innerText,
      ended: document.getElementById('ended-text').textContent,
    }));
  } finally {
    await page.close();
    served.server.close();
  }
}

const ways = {
  'answers 404': (response) => response.writeHead(404).end(),
  // The whole length announced, half of it sent, then the connection cut.
  'is cut half way': (response, bytes) => {
    response.writeHead(200, { 'Content-Length': bytes.length });
    response.write(bytes.subarray(0, bytes.length >> 1), () => response.socket.destroy());
  },
  // Shorter than the page expects, and the connection closed cleanly.
  'comes short': (response, bytes) => {
    response.writeHead(200);
    response.end(bytes.subarray(0, bytes.length - 100));
  },
};

for (const file of GAME_FILES) {
  for (const [way, fail] of Object.entries(ways)) {
    test(`${file} that ${way}: a message and "Reintentar", no bar left`, async () => {
      const seen = await openFailing((name, bytes, response) => name === file && (fail(response, bytes), true));
      assert.deepStrictEqual(seen.shown, ['failed']);
      assert.match(seen.message, /No se ha podido descargar el juego/);
      assert.match(seen.message, new RegExp(file.replace('.', '\\.')));
      assert.match(seen.message, /Reintentar/);
    });
  }
}

test('a damaged zurbalikondera.wasm ends on "El juego se ha detenido"', async () => {
  const seen = await openFailing((name, bytes, response) => {
    if (name !== 'zurbalikondera.wasm') return false;
    const damaged = Buffer.from(bytes);
    damaged.fill(0x7f, 1000, 2000);
    response.writeHead(200, { 'Content-Length': damaged.length }).end(damaged);
    return true;
  });
  assert.deepStrictEqual(seen.shown, ['ended']);
  assert.match(seen.ended, /^El juego se ha detenido: .+/);
});

test('opened from file://, the site says where the game plays from', async () => {
  const page = await browser.newPage();
  await page.goto('file://' + path.join(site, 'index.html'));
  await page.waitForFunction(() => window.zkPage && zkPage.downloadError, { timeout: 30000 });
  const text = await page.$eval('#failed', (e) => e.innerText);
  assert.match(text, /zurbalikondera\.html/);
  assert.match(text, /Reintentar/);
  assert.ok(await page.$eval('#loading', (e) => e.classList.contains('hidden')));
  await page.close();
});

test('the bar counts the bytes of every file: it waits for the last', async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const served = await serveSite(undefined, (name, bytes, response) => {
    if (name !== 'zurbalikondera.wasm') return false;
    response.writeHead(200, { 'Content-Length': bytes.length });
    response.write(bytes.subarray(0, 1000));
    held.then(() => response.end(bytes.subarray(1000)));
    return true;
  });
  const page = await browser.newPage();
  try {
    await page.goto(served.url);
    const sizes = Object.fromEntries(GAME_FILES.map((name) => [name, fs.statSync(path.join(site, name)).size]));
    const total = Object.values(sizes).reduce((a, b) => a + b, 0);
    const expected = 100 * (total - sizes['zurbalikondera.wasm'] + 1000) / total;
    await page.waitForFunction((want) => Math.abs(parseFloat(document.querySelector('#bar div').style.width) - want) < 0.01,
      { timeout: 30000 }, expected);
    release();
    await page.waitForFunction(() => zkPage.ready, { timeout: 30000 });
  } finally {
    release();
    await page.close();
    served.server.close();
  }
});

// --- The picture on every screen ----------------------------------------------

// The screen's device pixels under the canvas, each picture pixel expected
// as a square of `scale` device pixels.
async function assertCrispEnlargement(game, scale) {
  const box = await game.page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect(), ratio = devicePixelRatio;
    return { x: r.left * ratio, y: r.top * ratio, width: r.width * ratio, height: r.height * ratio };
  });
  // The page lays out in 1/64 of a CSS pixel.
  const onDevicePixel = (v) => Math.abs(v - Math.round(v)) < 0.1;
  assert.strictEqual(Math.round(box.width), 640 * scale, 'the largest whole multiple that fits');
  assert.ok(onDevicePixel(box.x) && onDevicePixel(box.y), `the corner on a device pixel (${box.x}, ${box.y})`);
  box.x = Math.round(box.x);
  box.y = Math.round(box.y);
  let picture, screen;
  for (let tries = 0; tries < 5; ++tries) {
    picture = await game.picture();
    const shot = await game.session.send('Page.captureScreenshot', { format: 'png' });
    screen = decodePng(Buffer.from(shot.data, 'base64'));
    if ((await game.picture()).equals(picture)) break;  // the picture held still meanwhile
  }
  let differing = 0;
  for (let y = 0; y < 480 * scale; ++y) {
    for (let x = 0; x < 640 * scale; ++x) {
      const on = 4 * ((box.y + y) * screen.width + box.x + x);
      const from = 4 * (Math.floor(y / scale) * 640 + Math.floor(x / scale));
      if (screen.rgba.readUIntBE(on, 3) !== picture.readUIntBE(from, 3)) ++differing;
    }
  }
  assert.strictEqual(differing, 0, `${differing} device pixels off a clean enlargement by ${scale}`);
}

const screens = [
  { ratio: 1, width: 1280, height: 1024, scale: 2 },
  { ratio: 1.25, width: 1280, height: 1024, scale: 2 },
  { ratio: 1.5, width: 1280, height: 1024, scale: 3 },
  { ratio: 2, width: 1280, height: 1024, scale: 4 },
  { ratio: 3, width: 844, height: 390, scale: 2, touch: true },
];
for (const { ratio, width, height, scale, touch = false } of screens) {
  test(`at ${width}×${height} CSS pixels and ${ratio} device pixels each: ${scale} device pixels a picture pixel`, async () => {
    // A screen of that density, so that the screenshot has its device pixels.
    const dense = await launchBrowser([`--force-device-scale-factor=${ratio}`]);
    try {
      const game = await openGame(dense, url, { width, height, scale: ratio, touch, paused: false });
      await game.page.waitForFunction((text) => Module.zkPage.textOnScreen(text), {}, WELCOME);
      await assertCrispEnlargement(game, scale);
    } finally {
      await dense.close();
    }
  });
}

// --- Around the page -------------------------------------------------------------

// Whether the element is the one a click at its middle reaches.
const reachable = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return r.width > 0 && document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2)?.closest('button') === e;
});

test('in full screen the mute and full-screen buttons stay within reach', async () => {
  // In real time: the page hears of full screen at a display frame.
  const game = await openGame(browser, url, { paused: false });
  await game.page.waitForFunction((text) => Module.zkPage.textOnScreen(text), {}, WELCOME);
  await game.page.keyboard.press('F11');
  await game.page.waitForFunction(() => document.fullscreenElement !== null);
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.deepStrictEqual([await reachable(game.page, '#mute'), await reachable(game.page, '#fullscreen')], [true, true]);
  await game.page.close();
});

test('where the page cannot go full screen it offers no button for it, and F11 does no harm', async () => {
  const errors = [];
  const game = await openGame(browser, url, { async before(page) {
    page.on('pageerror', (error) => errors.push(error.message));
    await page.evaluateOnNewDocument(() => { delete Element.prototype.requestFullscreen; });
  } });
  await game.untilText(WELCOME);
  assert.ok(await game.page.$eval('#fullscreen', (e) => e.classList.contains('hidden')));
  assert.ok(await reachable(game.page, '#mute'));
  await game.page.keyboard.press('F11');
  await game.advance(500);
  assert.deepStrictEqual(errors, []);
  await game.page.close();
});

test('Tab goes through the page\'s buttons, Enter presses one, F12 mutes', async () => {
  const game = await openGame(browser, url);
  await game.untilText(WELCOME);
  const focused = () => game.page.evaluate(() => document.activeElement.id);
  const muted = () => game.page.$eval('#mute', (e) => e.getAttribute('aria-pressed'));
  await game.page.keyboard.press('Tab');
  assert.strictEqual(await focused(), 'fullscreen');
  await game.page.keyboard.press('Tab');
  assert.strictEqual(await focused(), 'mute');
  const tones = await game.page.evaluate(() => Module.zkPage.toneLog.length);
  await game.page.keyboard.press('Enter');
  await game.advance(300);
  assert.strictEqual(await muted(), 'true');
  assert.ok(await game.page.evaluate((before) => Module.zkPage.toneLog.slice(before).every((t) => t.atMs < 0), tones),
    'muted, nothing more is heard');
  await game.page.keyboard.press('F12');
  assert.strictEqual(await muted(), 'false');
  await game.page.keyboard.press('F12');
  assert.strictEqual(await muted(), 'true');
  await game.page.close();
});

test('a normal visit: a favicon, every request answered, no console error', async () => {
  const problems = [];
  const game = await openGame(browser, url, { async before(page) {
    page.on('console', (message) => message.type() === 'error' && problems.push(`console: ${message.text()}`));
    page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
    page.on('response', (response) => response.status() >= 400 && problems.push(`${response.status()} ${response.url()}`));
    page.on('requestfailed', (request) => problems.push(`failed: ${request.url()}`));
  } });
  await game.untilText(WELCOME);
  await game.advance(10000);
  const icon = await game.page.evaluate(async () => {
    const response = await fetch(document.querySelector('link[rel=icon]').href);
    return [response.status, response.headers.get('content-type')];
  });
  assert.deepStrictEqual(icon, [200, 'image/png']);
  assert.deepStrictEqual(problems, []);
  await game.page.close();
});

// --- The game in one file --------------------------------------------------------

test('the single file plays from file:// with no server', async () => {
  const single = path.join(path.dirname(site), 'zurbalikondera.html');
  const requests = [];
  const game = await openGame(browser, 'file://' + single, { async before(page) {
    page.on('request', (request) => requests.push(request.url()));
  } });
  await game.untilText(WELCOME);
  await game.advance(1000);
  assert.deepStrictEqual(requests.filter((u) => !u.startsWith('data:')), ['file://' + single],
    'nothing but the file itself is read');
  await game.page.close();
});

// --- Installed and offline ---------------------------------------------------------

test('after one visit the game starts and plays with the network gone; Chromium finds it installable', async () => {
  const served = await serveSite();
  try {
    const game = await openGame(browser, served.url, { paused: false });
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepStrictEqual((await game.session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    await game.page.close();
  } finally {
    served.server.close();
  }
  const offline = await openGame(browser, served.url);
  await offline.untilText(WELCOME);
  await offline.page.close();
});

test('a new version of the site replaces what the first visit kept', async () => {
  let version = 'the first';
  const served = await serveSite((name, bytes) => name === 'index.html' || name === 'sw.js'
    ? Buffer.from(bytes.toString('utf8').replace('</title>', `</title><meta name="zk-test" content="${version}">`)
      .replace(/const VERSION = '([^']*)'/, (whole, v) => `const VERSION = '${v}-${version.replace(' ', '-')}'`))
    : bytes);
  const kept = (page) => page.evaluate(async () => (await caches.keys()).sort());
  try {
    const first = await openGame(browser, served.url, { paused: false });
    await first.page.evaluate(() => navigator.serviceWorker.ready);
    const before = await kept(first.page);
    await first.page.close();
    version = 'the second';
    const second = await openGame(browser, served.url, { paused: false });
    await second.page.waitForFunction((old) => caches.keys().then((keys) => keys.length === 1 && keys[0] !== old),
      { timeout: 30000 }, before[0]);
    assert.strictEqual(before.length, 1);
    await second.page.close();
  } finally {
    served.server.close();
  }
  const offline = await openGame(browser, served.url, { paused: false });
  assert.strictEqual(await offline.page.$eval('meta[name=zk-test]', (e) => e.content), 'the second');
  await offline.page.close();
});

// --- Idle ---------------------------------------------------------------------------

// The page as a hidden tab is (or back in sight), as the browser tells it.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('waiting for a click, the game sleeps until its next second and the speaker rests', async () => {
  const game = await openGame(browser, url);
  await game.untilText(WELCOME);
  await game.advance(12000);  // the tune is over and the speaker has been quiet a while
  assert.strictEqual(await game.page.evaluate(() => zkPage.audioState()), 'suspended');
  const naps = () => game.page.evaluate(() => zkPage.naps);
  const before = await naps();
  await game.advance(10000);
  // The panel reads the clock: the game wakes at each second of it, for a
  // few polls.
  const napped = await naps() - before;
  assert.ok(napped <= 60, `${napped} naps in 10 s of waiting`);
  await game.page.close();
});

test('a hidden page shows nothing until it is seen again, then the game\'s latest picture', async () => {
  const game = await openGame(browser, url);
  await setHidden(game.page, true);
  const frames = () => game.page.evaluate(() => zkPage.frames);
  const hiddenFrames = await frames();
  await game.untilText(WELCOME);
  await game.advance(12000);  // the starting-side panel opens after the tune
  assert.strictEqual(await frames(), hiddenFrames, 'nothing shown while hidden');
  await setHidden(game.page, false);
  await game.advance(100);
  assert.strictEqual(await frames(), hiddenFrames + 1);
  assertSamePicture(await game.picture(), nativeRun(`until "${WELCOME}" 10\nwait 12\n`).picture);
  await game.page.close();
});

// --- Sizes ---------------------------------------------------------------------------

test('the site\'s data comes with its pictures packed, and the page hands the game the data directory\'s bytes', async () => {
  const served = fs.readFileSync(path.join(site, 'zurbalikondera.data'));
  const header = served.toString('latin1', 0, served.indexOf('\n\n'));
  assert.match(header, /^P \d+ IMAGENES\/pro1_1\.GGP$/m, 'the portraits are packed');
  const sha256 = (bytes) => require('node:crypto').createHash('sha256').update(bytes).digest('hex');
  // Every file of the native build's data directory but the window's icon.
  const expected = [];
  (function walk(dir, prefix) {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const name = prefix + entry.name;
      if (entry.isDirectory()) walk(path.join(dir, entry.name), name + '/');
      else if (name !== 'zurbalikondera.bmp') expected.push([name, sha256(fs.readFileSync(path.join(dir, entry.name)))]);
    }
  })(dataDir, '');
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.zkPage && zkPage.ready, { timeout: 60000 });
  const unpacked = await page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch('zurbalikondera.data')).arrayBuffer());
    const hex = (digest) => Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
    return Promise.all(zkPage.readDataPackage(bytes).map(async ({ name, bytes: file }) =>
      [name, hex(await crypto.subtle.digest('SHA-256', file))]));
  });
  assert.deepStrictEqual(unpacked.sort(), expected.sort());
  await page.close();
});

// A data package that arrives whole but is not one: each ends on the
// download's message naming what is wrong, never on the game reading past
// the package's end or a file cut short. Each damage keeps the package's
// size, which the page checks first.
const headerEnd = (bytes) => bytes.indexOf('\n\n') + 2;
const inHeader = (change) => (bytes) => {
  const end = headerEnd(bytes);
  return Buffer.concat([Buffer.from(change(bytes.toString('latin1', 0, end)), 'latin1'), bytes.subarray(end)]);
};
// The header's last file line changed, the rest of the package as it is.
const lastFile = (change) => inHeader((header) => header.replace(/\n([^\n]+)\n\n$/, (whole, line) => `\n${change(line)}\n\n`));
const damages = [
  ['another format', 'no empieza como un paquete de datos',
    inHeader((header) => header.replace('zurbalikondera-datos 1', 'zurbalikondera-datos 9'))],
  ['its last file reaching past its end', 'sus ficheros suman',
    lastFile((line) => line.replace(/ \d+ /, (length) => length.replace(/\d/g, '9')))],
  ['its last file ending before it does', 'sus ficheros suman',
    lastFile((line) => line.replace(/^P (\d+) /, (whole, length) => `F ${String(length - 1).padStart(length.length, '0')} `))],
  ['a name that climbs out of the data', '«../GENTE~» no es un nombre de fichero de datos',
    inHeader((header) => header.replace(' GENTE.DAT\n', ' ../GENTE~\n'))],
  ['a file named twice', '«BRAVO.SND» está dos veces', inHeader((header) => header.replace(' FALLO.SND\n', ' BRAVO.SND\n'))],
  ['a header that never ends', 'su cabecera no termina', (bytes) => {
    const first = bytes.indexOf('\n') + 1;
    return Buffer.concat([bytes.subarray(0, first), Buffer.from(bytes.toString('latin1', first).replace(/\n/g, ' '), 'latin1')]);
  }],
  ['a packed picture that is no picture', 'no es una imagen', (bytes) => {
    // The files before the first packed one are not packed.
    const lines = bytes.toString('latin1', 0, headerEnd(bytes) - 2).split('\n').slice(1);
    let at = headerEnd(bytes);
    for (const line of lines.slice(0, lines.findIndex((l) => l.startsWith('P ')))) at += Number(line.split(' ')[1]);
    const changed = Buffer.from(bytes);
    changed[at] = 0;
    return changed;
  }],
];
for (const [damage, reason, damaged] of damages) {
  test(`a data package with ${damage}: a message that says so and "Reintentar"`, async () => {
    const whole = fs.readFileSync(path.join(site, 'zurbalikondera.data'));
    const changed = damaged(whole);
    assert.strictEqual(changed.length, whole.length);
    assert.ok(!changed.equals(whole), 'the package is damaged');
    const seen = await openFailing((name, bytes, response) => name === 'zurbalikondera.data' &&
      (response.writeHead(200, { 'Content-Length': changed.length }).end(changed), true));
    assert.deepStrictEqual(seen.shown, ['failed']);
    assert.match(seen.message, /zurbalikondera\.data: el paquete de datos está dañado/);
    assert.ok(seen.message.includes(reason), seen.message);
    assert.match(seen.message, /Reintentar/);
  });
}

// --- Fingers and lost releases -------------------------------------------------------

// A press whose release the page never hears of is let go where it was: the
// exit button, held when the release was lost, acts at once.
const losses = {
  'the window loses the focus': (page) => page.evaluate(() => window.dispatchEvent(new Event('blur'))),
  'the page goes out of sight': (page) => setHidden(page, true),
};
for (const [loss, lose] of Object.entries(losses)) {
  test(`a press whose release is lost when ${loss} is let go where it was`, async () => {
    const game = await openGame(browser, url);
    const click = async ([x, y]) => {
      const at = await game.pagePoint(x, y);
      await game.page.mouse.click(at.x, at.y);
      await game.advance(200);
    };
    await game.untilText(WELCOME);
    await game.advance(10000);
    for (const option of ['OPTION40', 'OPTION44']) await click(place(option));
    await game.untilText(CHOOSE);
    await click(portrait(5));
    await game.untilText(YOUR_TURN);
    const exit = await game.pagePoint(...place('B114'));
    await game.page.mouse.move(exit.x, exit.y);
    await game.page.mouse.down();
    await game.advance(500);
    await lose(game.page);
    await game.advance(2000);
    await game.page.keyboard.press('Space');  // cuts the farewell song short
    const ended = () => game.page.evaluate(() => zkPage.endStatus);
    for (let spent = 0; (await ended()) === null && spent < 30000; spent += 200) await game.advance(200);
    assert.strictEqual(await ended(), 0);
    await game.page.close();
  });
}
