// The browser's build of the game, run under node on the headless host,
// plays the project's scripted games exactly as the native program does:
// the same trace and sound byte for byte, the same screenshots pixel for
// pixel.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { piece, place, portrait, scratchDir, runNative, runNode, readPng } = require('./support');

const pick = piece('choose', { PICK: portrait(5).join(' ') });
// Each game, and a line its trace must hold, so that a run that went
// nowhere cannot pass.
const games = {
  'a round ended by a guess': [
    piece('start') + pick + piece('guess', { GUESS: portrait(1).join(' ') }) + 'wait 1\n',
    /DEJAME INTENTAR ADIVINAR EL TUYO/],
  'the computer begins, a question, the answers given by the game': [
    piece('start_computer') + piece('auto_answers') + pick +
      piece('ask', { QUESTION: place('B115').join(' ') }) + 'wait 1\n',
    /done until "...TE TOCA A TI..." 20/],
  'the help pages, with screenshots': [piece('start') + pick + piece('help') + 'wait 1\n',
    /done screenshot after_help.png/],
  'the farewell cut short by a key': [
    piece('start') + pick + piece('leave') + 'wait 2\nkey Space\nwait 30\n', /exit 0\n$/],
  'no mouse driver': ['nomouse\nwait 5\n', /No está instalado el controlador del ratón/],
};

for (const [name, [script, mark]] of Object.entries(games)) {
  test(name, () => {
    const nativeDir = scratchDir(), nodeDir = scratchDir();
    const native = runNative(script, nativeDir);
    const node = runNode(script, nodeDir);
    assert.match(native.trace, mark);
    assert.strictEqual(node.status, native.status, node.stderr);
    assert.strictEqual(node.trace, native.trace);
    assert.ok(native.wav.length > 44, 'the run sounded');
    assert.ok(node.wav.equals(native.wav), 'the sound differs');
    const shots = fs.readdirSync(nativeDir).filter((f) => f.endsWith('.png')).sort();
    assert.deepStrictEqual(fs.readdirSync(nodeDir).filter((f) => f.endsWith('.png')).sort(), shots);
    for (const shot of shots)
      assert.ok(readPng(path.join(nodeDir, shot)).rgba.equals(readPng(path.join(nativeDir, shot)).rgba),
        `${shot} differs`);
  });
}
