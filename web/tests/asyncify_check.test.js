// The check that keeps Asyncify's list of uninstrumented functions away from
// the game's own code, run on a small module whose only content is a name
// section: one library function and one of the game's.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { scratchDir } = require('./support');

const CHECK = path.join(__dirname, '..', 'asyncify_check.js');
const NAMES = ['operator new(unsigned long)', 'zk::WebHost::waitUntil(double, bool)'];

const leb = (n) => { const out = []; do { let b = n & 0x7f; n >>>= 7; if (n) b |= 0x80; out.push(b); } while (n); return out; };
const text = (s) => { const b = Buffer.from(s, 'utf8'); return [...leb(b.length), ...b]; };
function moduleWithNames(names) {
  const entries = names.flatMap((name, i) => [...leb(i), ...text(name)]);
  const functionNames = [1, ...leb(leb(names.length).length + entries.length), ...leb(names.length), ...entries];
  const body = [...text('name'), ...functionNames];
  return Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 0, ...leb(body.length), ...body]);
}

function check(list) {
  const dir = scratchDir();
  const wasm = path.join(dir, 'program.wasm'), listFile = path.join(dir, 'remove.txt');
  fs.writeFileSync(wasm, moduleWithNames(NAMES));
  fs.writeFileSync(listFile, list.join('\n') + '\n');
  try {
    execFileSync(process.execPath, [CHECK, wasm, listFile], { stdio: 'pipe' });
    return { ok: true, wasm: fs.existsSync(wasm) ? fs.readFileSync(wasm) : null };
  } catch (e) {
    return { ok: false, message: e.stderr.toString(), kept: fs.existsSync(wasm) };
  }
}

test('a list of library code passes and the names are dropped', () => {
  const { ok, wasm } = check(['operator new*', 'std::__2::locale*']);
  assert.ok(ok);
  assert.deepStrictEqual([...wasm], [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
});

for (const pattern of ['zk::WebHost::*', '*waitUntil*', '*']) {
  test(`"${pattern}" reaches the game's code: refused and the program removed`, () => {
    const { ok, message, kept } = check(['operator new*', pattern]);
    assert.ok(!ok);
    assert.match(message, /zk::WebHost::waitUntil/);
    assert.ok(!kept);
  });
}
