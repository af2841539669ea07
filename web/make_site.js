// Writes the site around the program that emcc wrote into PROGRAM_DIR: the
// program with its data, the pictures in it packed; the page with the size
// of each of the game's files, where the packed pictures are and the site's
// version; the service worker with the files it keeps, the manifest and the
// studio's icons; and the single self-contained page that plays from a disk.
//   node make_site.js PAGE_DIR PROGRAM_DIR SITE ICONS_DIR SINGLE_FILE
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const [pageDir, programDir, site, iconsDir, singleFile] = process.argv.slice(2);
const GAME_FILES = ['zurbalikondera.js', 'zurbalikondera.wasm', 'zurbalikondera.data'];
const ICONS = { 'icon-32.png': 32, 'icon-128.png': 128, 'icon-256.png': 256 };

const read = (file) => fs.readFileSync(file);
// Each marker must be found, so that a change of the page cannot leave it unfilled.
function replaceOnce(text, marker, by, what) {
  if (!text.includes(marker)) throw new Error(`make_site.js: no ${what} in the page (${marker})`);
  return text.replace(marker, () => by);
}

// A picture file: the BASIC header (7 bytes), the block's width and height
// words, then line by line four plane rows of a bit a pixel. Packed, each
// line holds its pixels side by side instead, four bits each (the leftmost
// in the high half of a byte): the same number of bytes, which gzip takes to
// about half. The page unpacks them before the game reads a byte.
const HEADER = 7;
function pictureLines(bytes, start, end) {
  if (bytes[start] !== 0xFD || end - start < HEADER + 4) return null;
  const word = (at) => bytes[start + at] | (bytes[start + at + 1] << 8);
  const rowBytes = (word(HEADER) + 7) >> 3, height = word(HEADER + 2);
  if (HEADER + 4 + 4 * rowBytes * height > end - start) return null;
  return { rowBytes, height };
}
function packPicture(bytes, start, { rowBytes, height }) {
  const line = new Uint8Array(4 * rowBytes);
  for (let y = 0, at = start + HEADER + 4; y < height; ++y, at += 4 * rowBytes) {
    line.fill(0);
    for (let x = 0; x < 8 * rowBytes; ++x) {
      let colour = 0;
      for (let plane = 0; plane < 4; ++plane)
        colour |= ((bytes[at + plane * rowBytes + (x >> 3)] >> (7 - (x & 7))) & 1) << plane;
      line[x >> 1] |= x & 1 ? colour : colour << 4;
    }
    bytes.set(line, at);
  }
}
// The data package's pictures, by the file list emcc wrote into the program.
function packPictures(js, data) {
  const list = /loadPackage\((\{"files":.*?\})\)/.exec(js.toString('latin1'));
  if (!list) throw new Error('make_site.js: no file list in zurbalikondera.js');
  const packed = [];
  for (const { filename, start, end } of JSON.parse(list[1]).files) {
    const lines = /\.ggp$/i.test(filename) && pictureLines(data, start, end);
    if (!lines) continue;
    packPicture(data, start, lines);
    packed.push(start);
  }
  return packed;
}

fs.mkdirSync(site, { recursive: true });
const game = Object.fromEntries(GAME_FILES.map((name) => [name, read(path.join(programDir, name))]));
const pictures = packPictures(game['zurbalikondera.js'], game['zurbalikondera.data']);
for (const [name, bytes] of Object.entries(game)) fs.writeFileSync(path.join(site, name), bytes);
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
  `<script type="application/json" id="site-files">${JSON.stringify({ version, files, pictures })}</script>`;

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
