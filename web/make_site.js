// Writes the site around the program that emcc wrote into SITE: the page
// with the size of each of the game's files and the site's version, the
// service worker with the files it keeps, the manifest and the studio's
// icons; and the single self-contained page that plays from a disk.
//   node make_site.js PAGE_DIR SITE ICONS_DIR SINGLE_FILE
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const [pageDir, site, iconsDir, singleFile] = process.argv.slice(2);
const GAME_FILES = ['zurbalikondera.js', 'zurbalikondera.wasm', 'zurbalikondera.data'];
const ICONS = { 'icon-32.png': 32, 'icon-128.png': 128, 'icon-256.png': 256 };

const read = (file) => fs.readFileSync(file);
// Each marker must be found, so that a change of the page cannot leave it unfilled.
function replaceOnce(text, marker, by, what) {
  if (!text.includes(marker)) throw new Error(`make_site.js: no ${what} in the page (${marker})`);
  return text.replace(marker, () => by);
}

const game = Object.fromEntries(GAME_FILES.map((name) => [name, read(path.join(site, name))]));
const icons = Object.fromEntries(Object.entries(ICONS).map(([name, size]) =>
  [name, read(path.join(iconsDir, `${size}x${size}`, 'apps', 'zurbalikondera.png'))]));
const template = read(path.join(pageDir, 'index.html')).toString('utf8');
const manifest = read(path.join(pageDir, 'manifest.webmanifest'));

const hash = crypto.createHash('sha256');
for (const bytes of [...Object.values(game), ...Object.values(icons), Buffer.from(template), manifest])
  hash.update(bytes);
const version = hash.digest('hex').slice(0, 12);

const FILES_MARKER = '<script type="application/json" id="site-files">{}</script>';
const filesScript = (files) =>
  `<script type="application/json" id="site-files">${JSON.stringify({ version, files })}</script>`;

// The site.
const sized = Object.fromEntries(GAME_FILES.map((name) => [name, { size: game[name].length }]));
fs.writeFileSync(path.join(site, 'index.html'), replaceOnce(template, FILES_MARKER, filesScript(sized), 'file list'));
for (const [name, bytes] of Object.entries(icons)) fs.writeFileSync(path.join(site, name), bytes);
fs.writeFileSync(path.join(site, 'manifest.webmanifest'), manifest);
const kept = ['./', ...GAME_FILES.map((name) => `${name}?v=${version}`), ...Object.keys(ICONS), 'manifest.webmanifest'];
let worker = read(path.join(pageDir, 'sw.js')).toString('utf8');
worker = replaceOnce(worker, "const VERSION = 'unbuilt';", `const VERSION = '${version}';`, 'version');
worker = replaceOnce(worker, 'const FILES = [];', `const FILES = ${JSON.stringify(kept)};`, 'file list');
fs.writeFileSync(path.join(site, 'sw.js'), worker);

// The single file: the game's files inside, the icons as data, without the
// manifest (a page on a disk installs nothing).
const embedded = Object.fromEntries(GAME_FILES.map((name) =>
  [name, { size: game[name].length, embedded: game[name].toString('base64') }]));
let single = replaceOnce(template, FILES_MARKER, filesScript(embedded), 'file list');
single = single.replace(/<!--site-only-->[\s\S]*?<!--\/site-only-->/g, '');
for (const [name, bytes] of Object.entries(icons))
  single = single.split(`"${name}"`).join(`"data:image/png;base64,${bytes.toString('base64')}"`);
fs.writeFileSync(singleFile, single);
