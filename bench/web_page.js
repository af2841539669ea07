// The web page's costs, beside the window host's (zk_bench): the site's
// sizes, the time from navigation to the first frame, and the processor
// time of the browser while the game waits for a click, against the same
// browser showing an empty page. Run by `make bench` after `make web`.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { site } = require('../web/tests/support');
const { serveSite, launchBrowser, openGame } = require('../web/tests/browser');

const kib = (n) => (n / 1024).toFixed(1) + ' KiB';

// Every file of the site, then the single-file game beside it.
function sizes() {
  console.log('site file              bytes       gzip -9');
  let total = 0, totalGzip = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
    total += bytes.length;
    totalGzip += gzip;
    console.log(`${name.padEnd(22)} ${kib(bytes.length).padStart(11)} ${kib(gzip).padStart(12)}`);
  }
  console.log(`${'all'.padEnd(22)} ${kib(total).padStart(11)} ${kib(totalGzip).padStart(12)}` +
    `  (${totalGzip} bytes gzip; goal: at most 300 KB, ${300 * 1024} bytes)`);
  const single = fs.readFileSync(path.join(path.dirname(site), 'zurbalikondera.html'));
  console.log(`${'zurbalikondera.html'.padEnd(22)} ${kib(single.length).padStart(11)}` +
    ` ${kib(zlib.gzipSync(single, { level: 9 }).length).padStart(12)}  (the single file)`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Each load in a fresh context, so nothing comes from the cache.
async function firstFrame(browser, url, loads = 5) {
  const times = [], loaded = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    const game = await openGame(browser, url, { paused: false, context });
    times.push(await game.page.evaluate(() => Module.zkPage.firstFrameMs));
    loaded.push(await game.page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
    await context.close();
  }
  console.log(`navigation to first frame: median ${median(times).toFixed(0)} ms of ${loads} loads` +
    ` (the page's own load event: ${median(loaded).toFixed(0)} ms; served from 127.0.0.1)`);
}

// Processor seconds of the browser and every process under it, and of its
// renderers alone.
function cpuSeconds(rootPid) {
  const stats = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)).map((pid) => {
    try {
      const text = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      const renderer = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
      return { pid: +pid, ppid: +fields[1], ticks: +fields[11] + +fields[12], renderer };
    } catch { return null; }
  }).filter(Boolean);
  const inTree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const s of stats) if (!inTree.has(s.pid) && inTree.has(s.ppid)) inTree.add(s.pid), grew = true;
  }
  const sum = (list) => list.reduce((total, s) => total + s.ticks, 0) / 100;
  const tree = stats.filter((s) => inTree.has(s.pid));
  return { browser: sum(tree), renderer: sum(tree.filter((s) => s.renderer)) };
}

// Per cent of one core over `seconds`: the whole browser and its renderers.
async function cpuPercent(browser, seconds) {
  const pid = browser.process().pid;
  const before = cpuSeconds(pid), start = Date.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = cpuSeconds(pid), elapsed = (Date.now() - start) / 1000;
  return { browser: 100 * (after.browser - before.browser) / elapsed,
    renderer: 100 * (after.renderer - before.renderer) / elapsed };
}

const settle = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page in sight, then hidden behind another tab.
async function seenAndHidden(browser, page, cover, seconds) {
  await page.bringToFront();
  await settle(2000);
  const seen = await cpuPercent(browser, seconds);
  // A tab just sent behind does some work of the browser's own for a few
  // seconds (the game's and the empty page's alike): measured after it.
  await cover.bringToFront();
  await settle(10000);
  if (!(await page.evaluate(() => document.hidden))) throw new Error('the page behind another tab is not hidden');
  const hidden = await cpuPercent(browser, seconds);
  return { seen, hidden };
}

// The game waiting for a click once its welcome tune is over (the sound
// started by the press on the start screen), then the same browser on an
// empty page of the same site, each in sight and hidden.
async function idleCpu(url, seconds = 10) {
  const browser = await launchBrowser();
  const game = await openGame(browser, url, { paused: false });
  const cover = await browser.newPage();
  // The starting-side panel waits for a click once the welcome tune is over.
  await game.page.waitForFunction(() => Module.zkPage.textOnScreen('BIENVENIDOS'), { timeout: 60000 });
  await settle(12000);
  const waiting = await seenAndHidden(browser, game.page, cover, seconds);
  const rested = await game.page.evaluate(() => Module.zkPage.audioState());
  await game.page.goto(url + 'nothing-here');
  const empty = await seenAndHidden(browser, game.page, cover, seconds);
  await browser.close();
  const row = (name, m) => console.log(`  ${name.padEnd(30)} ${m.renderer.toFixed(2).padStart(8)} %` +
    ` ${m.browser.toFixed(2).padStart(12)} %`);
  console.log(`processor while the game waits for a click (${seconds} s each, the audio context ${rested}):`);
  console.log('                                  renderer   whole browser');
  row('game in sight', waiting.seen);
  row('game hidden', waiting.hidden);
  row('empty page in sight', empty.seen);
  row('empty page hidden', empty.hidden);
  const over = (a, b) => (a.renderer - b.renderer).toFixed(2);
  console.log(`  renderer over the empty page: in sight ${over(waiting.seen, empty.seen)} points,` +
    ` hidden ${over(waiting.hidden, empty.hidden)} points (goal: at most 0.2)`);
}

(async () => {
  sizes();
  const { server, url } = await serveSite();
  try {
    const browser = await launchBrowser();
    await firstFrame(browser, url);
    await browser.close();
    await idleCpu(url);
  } finally {
    server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
