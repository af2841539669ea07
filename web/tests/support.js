// What the web tests share: where the builds are, the project's scripted
// runs with their places filled in, the native program, and PNG pictures.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { spawnSync } = require('node:child_process');

const root = path.resolve(__dirname, '..', '..');
const nativeBuild = path.resolve(process.env.ZK_BUILD || path.join(root, 'build'));
const webBuild = path.resolve(process.env.ZK_WEB_BUILD || path.join(root, 'build-web'));
const dataDir = path.join(nativeBuild, 'data');
const site = path.join(webBuild, 'site');

// Every place a script clicks, by the name the scripts give it ("B105"
// button 105, "OPTION40" starting-side option 40, "P5" portrait 5, ...),
// as the native build's zk_places prints them for its data; read once.
let places;
function readPlaces() {
  const result = spawnSync(path.join(nativeBuild, 'tests', 'zk_places'), [dataDir], { encoding: 'utf8' });
  if (result.error) throw result.error;
  if (result.status !== 0) throw new Error(`zk_places failed: ${result.stderr}`);
  return Object.fromEntries(result.stdout.trim().split('\n').map((line) => {
    const [name, x, y] = line.split(' ');
    return [name, [Number(x), Number(y)]];
  }));
}
function allPlaces() {
  places ??= readPlaces();
  return places;
}

// The place with this name, as [x, y].
function place(name) {
  const at = allPlaces()[name];
  if (!at) throw new Error(`no place ${name}`);
  return at;
}

// The middle of portrait i on the board.
const portrait = (i) => place('P' + i);

// A piece of tests/screens/scripts with its {NAME}s filled in: every place
// by its name ({B105} button 105, {OPTION40} starting-side option 40), the
// rest from `fill`.
function piece(name, fill = {}) {
  let text = fs.readFileSync(path.join(root, 'tests', 'screens', 'scripts', name + '.txt'), 'utf8');
  const values = { ...fill };
  for (const [key, at] of Object.entries(allPlaces())) values[key] = at.join(' ');
  text = text.replace(/\{([A-Z0-9]+)\}/g, (whole, key) => {
    if (!(key in values)) throw new Error(`no value for ${whole} in ${name}`);
    return values[key];
  });
  return text;
}

// A fresh directory that goes away when the process ends.
function scratchDir() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-web-'));
  process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// Runs a program with the script in `dir` (the current directory, where its
// screenshots land) and returns its status, trace and sound (a WAV file).
function runScripted(command, args, script, dir, data = dataDir) {
  fs.writeFileSync(path.join(dir, 'script.txt'), script);
  const result = spawnSync(command, [...args, '--headless', '--script', 'script.txt',
    '--trace', 'trace.txt', '--wav', 'sound.wav', '--data', data], { cwd: dir, encoding: 'utf8' });
  if (result.error) throw result.error;
  return { status: result.status, trace: fs.readFileSync(path.join(dir, 'trace.txt'), 'utf8'),
    wav: fs.readFileSync(path.join(dir, 'sound.wav')), stderr: result.stderr };
}

const nativeProgram = path.join(nativeBuild, 'zurbalikondera');
const runNative = (script, dir, data) => runScripted(nativeProgram, [], script, dir, data);
const runNode = (script, dir) =>
  runScripted(process.execPath, [path.join(webBuild, 'zk_node.js')], script, dir);

// A PNG of 8-bit RGB or RGBA (as Chromium's screenshots are) as RGBA bytes.
function decodePng(bytes) {
  let width = 0, height = 0, channels = 0;
  const packed = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('not an 8-bit RGB(A) PNG');
    }
    if (type === 'IDAT') packed.push(data);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(packed));
  const stride = width * channels, rows = Buffer.alloc(stride * height);
  const paeth = (a, b, c) => {
    const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  };
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? rows[y * stride + i - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? rows[(y - 1) * stride + i - channels] : 0;
      const guess = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      rows[y * stride + i] = (line[i] + guess) & 0xFF;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; ++i) rows.copy(rgba, 4 * i, channels * i, channels * i + 3);
  return { width, height, rgba };
}

const readPng = (file) => decodePng(fs.readFileSync(file));

// The native program's picture after a script (a screenshot taken at its
// end), and its trace.
function nativeRun(script, data) {
  const dir = scratchDir();
  const run = runNative(script + 'screenshot shot.png\n', dir, data);
  return { trace: run.trace, picture: readPng(path.join(dir, 'shot.png')).rgba };
}

// Two RGBA pictures alike, or how many pixels differ.
function assertSamePicture(actual, expected) {
  assert.strictEqual(actual.length, expected.length);
  let differing = 0;
  for (let i = 0; i < actual.length; i += 4)
    if (actual.readUInt32LE(i) !== expected.readUInt32LE(i)) ++differing;
  assert.strictEqual(differing, 0, `${differing} pixels differ`);
}

// What the game says on its status line at the moments the tests wait for.
const WELCOME = 'BIENVENIDOS A ¿ZURBALIKONDERA? 1.0';
const CHOOSE = '...ELIGE TU PERSONAJE...';
const YOUR_TURN = '...TE TOCA A TI...';

// A number as the trace writes it: at most three decimals.
const traced = (v) => String(Number(v.toFixed(3)));

module.exports = { WELCOME, CHOOSE, YOUR_TURN, traced, root, nativeBuild, webBuild, dataDir, site, place, portrait, piece,
  scratchDir, runNative, runNode, decodePng, readPng, nativeRun, assertSamePicture };
