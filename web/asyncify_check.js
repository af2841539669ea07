// Checks the page's program against the list of functions that Asyncify
// leaves uninstrumented, then drops the function names it was linked with.
//   node asyncify_check.js PROGRAM.wasm REMOVE_LIST
// The list names standard library code (streams, locales, stdio, the file
// system, allocation) that can never be on the stack while the game sleeps:
// only the game's own code leads to the page's nap. So no function the list
// matches may name the game's code. A program that breaks this is deleted,
// so that no build can ship it; one that sleeps through an uninstrumented
// function anyway traps at once (the link adds Asyncify's assertions).
'use strict';
const fs = require('node:fs');

const [wasmFile, listFile] = process.argv.slice(2);

function fail(message) {
  fs.rmSync(wasmFile, { force: true });
  console.error(`asyncify_check.js: ${message}; ${wasmFile} removed`);
  process.exit(1);
}

// Unsigned LEB128 at `at`: [value, next offset].
function leb(bytes, at) {
  let value = 0, shift = 0, byte;
  do {
    byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  return [value, at];
}

// The module's sections as { id, name (custom ones), start, end } with
// start..end the whole section, header included.
function sections(bytes) {
  const found = [];
  for (let at = 8; at < bytes.length;) {
    const start = at, id = bytes[at];
    const [size, body] = leb(bytes, at + 1);
    let name = null;
    if (id === 0) {
      const [length, text] = leb(bytes, body);
      name = bytes.toString('utf8', text, text + length);
    }
    at = body + size;
    found.push({ id, name, start, end: at, body });
  }
  return found;
}

// The function names of the "name" section (subsection 1).
function functionNames(bytes, section) {
  const names = [];
  const [nameLength, afterName] = leb(bytes, section.body);
  let at = afterName + nameLength;
  while (at < section.end) {
    const kind = bytes[at];
    const [size, body] = leb(bytes, at + 1);
    if (kind === 1) {
      let [count, p] = leb(bytes, body);
      for (; count > 0; --count) {
        const [, afterIndex] = leb(bytes, p);
        const [length, text] = leb(bytes, afterIndex);
        names.push(bytes.toString('utf8', text, text + length));
        p = text + length;
      }
    }
    at = body + size;
  }
  return names;
}

const wildcard = (pattern) =>
  new RegExp('^' + pattern.split('*').map((part) => part.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('.*') + '$');
// The game's own functions: its namespace, main and its lambdas, the page's
// exports.
const gameCode = /\bzk::|^main\b|\bmain::|^zk[A-Z]/;

const bytes = fs.readFileSync(wasmFile);
const all = sections(bytes);
const nameSection = all.find((s) => s.id === 0 && s.name === 'name');
if (!nameSection) fail('the program has no function names to check (link it with --profiling-funcs)');
const names = functionNames(bytes, nameSection);
const patterns = fs.readFileSync(listFile, 'utf8').split('\n').filter(Boolean);
for (const pattern of patterns) {
  const game = names.find((name) => wildcard(pattern).test(name) && gameCode.test(name));
  if (game) fail(`"${pattern}" leaves the game's own ${game} uninstrumented`);
}
fs.writeFileSync(wasmFile, Buffer.concat([bytes.subarray(0, nameSection.start), bytes.subarray(nameSection.end)]));
