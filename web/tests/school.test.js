// A school's own site, made by the studio from the build trees as a
// teacher makes it from the package: the site's files, and the single file
// playing a round on the school's board from file://.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { root, nativeBuild, webBuild, scratchDir, nativeRun } = require('./support');
const { launchBrowser } = require('./browser');
const { writeStaff, roundScript, playRound, checkRound } = require('./school');

const ASTRONAUT = '/usr/lib/python3/dist-packages/skimage/data/astronaut.png';

let browser;
test.before(async () => {
  browser = await launchBrowser();
});
test.after(() => browser?.close());

test('the studio writes a school\'s site whose single file plays a round on its board from file://', async () => {
  assert.ok(fs.existsSync(ASTRONAUT), `${ASTRONAUT} is missing: tools/setup-debian.sh test installs it`);
  const school = scratchDir();
  writeStaff(path.join(root, 'data', 'plantilla.txt'), ASTRONAUT, path.join(school, 'plantilla.txt'));
  const studio = spawnSync(path.join(nativeBuild, 'studio', 'zurbalikondera-studio'),
    ['--staff', 'plantilla.txt', '--out', 'datos', '--web', 'web', '--web-game', path.join(webBuild, 'program')],
    { cwd: school, encoding: 'utf8' });
  assert.strictEqual(studio.status, 0, studio.stderr);
  assert.deepStrictEqual(fs.readdirSync(path.join(school, 'web')).sort(), ['site', 'zurbalikondera.html']);
  assert.deepStrictEqual(fs.readdirSync(path.join(school, 'web', 'site')).sort(), ['icon-128.png', 'icon-256.png',
    'icon-32.png', 'index.html', 'manifest.webmanifest', 'sw.js', 'zurbalikondera.data', 'zurbalikondera.js',
    'zurbalikondera.wasm']);
  const round = await playRound(browser, 'file://' + path.join(school, 'web', 'zurbalikondera.html'));
  checkRound(round, nativeRun(roundScript(), path.join(school, 'datos')).picture);
});
