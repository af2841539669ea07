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
  console.log(`${'all'.padEnd(22)} ${kib(total).padStart(11)} ${kib(totalGzip).padStart(12)}`);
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

// Processor seconds of the browser and every process under it.
function treeCpuSeconds(rootPid) {
  const stats = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)).map((pid) => {
    try {
      const text = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      return { pid: +pid, ppid: +fields[1], ticks: +fields[11] + +fields[12] };
    } catch { return null; }
  }).filter(Boolean);
  const inTree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const s of stats) if (!inTree.has(s.pid) && inTree.has(s.ppid)) inTree.add(s.pid), grew = true;
  }
  return stats.filter((s) => inTree.has(s.pid)).reduce((sum, s) => sum + s.ticks, 0) / 100;
}

async function cpuPercent(browser, seconds) {
  const pid = browser.process().pid;
  const before = treeCpuSeconds(pid), start = Date.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  return 100 * (treeCpuSeconds(pid) - before) / ((Date.now() - start) / 1000);
}

async function idleCpu(url, seconds = 10) {
  const browser = await launchBrowser();
  const game = await openGame(browser, url, { paused: false });
  // The starting-side panel waits for a click once the welcome tune is over.
  await game.page.waitForFunction(() => Module.zkPage.textOnScreen('BIENVENIDOS'), { timeout: 60000 });
  await new Promise((resolve) => setTimeout(resolve, 12000));
  const session = game.session;
  await session.send('Performance.enable');
  const task = async () => (await session.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const taskBefore = await task(), start = Date.now();
  const waiting = await cpuPercent(browser, seconds);
  const mainThread = 100 * (await task() - taskBefore) / ((Date.now() - start) / 1000);
  // The reference: the same browser, warmed up alike, on an empty page.
  await game.page.goto(url + 'nothing-here');
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const reference = await cpuPercent(browser, seconds);
  await browser.close();
  console.log(`browser CPU while the game waits for a click: ${waiting.toFixed(1)} % of one core` +
    ` (the page's main thread ${mainThread.toFixed(1)} %); the same browser on an empty page` +
    ` ${reference.toFixed(1)} %, ratio ${(waiting / Math.max(reference, 0.1)).toFixed(1)}`);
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
