// A school's round, the same in the page tests and in the fresh-root check
// of the package (tools/deb-check.sh): the example staff file with one
// person of the school's own, on a photo; the round that opens that
// person's file in the viewer, as a script for the native program; and
// the same round played in the page, whose picture must be the native
// program's on the same data.
//   node school.js staff EXAMPLE PHOTO OUT   the school's staff file, its photo beside it
//   node school.js script OUT                the round as a script for the native program,
//                                            its picture at the end as viewer.png
//   node school.js check PAGE VIEWER_PNG     the round in PAGE (a file:// page, the single
//                                            file) against the native program's picture
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { piece, portrait, readPng, assertSamePicture } = require('./support');
const { launchBrowser, openGame } = require('./browser');

// The example's fourth person becomes the school's, with a photo; the
// photo's crop frames the astronaut's face (scikit-image's sample photo).
const PERSON = { replaces: '[Srta. Pilar]', name: 'Srta. Eileen', portrait: 4 };
const PHOTO = 'fotos/astronauta.png';

function writeStaff(example, photo, out) {
  const text = fs.readFileSync(example, 'utf8');
  assert.ok(text.includes(`${PERSON.replaces}\n`), `${example} has no ${PERSON.replaces}`);
  fs.writeFileSync(out, text.replace(`${PERSON.replaces}\n`,
    `[${PERSON.name}]\nfoto = ${PHOTO}\nencuadre = 97, 0, 255, 350\n`));
  fs.mkdirSync(path.join(path.dirname(out), path.dirname(PHOTO)), { recursive: true });
  fs.copyFileSync(photo, path.join(path.dirname(out), PHOTO));
}

// From the welcome to the viewer on the school's person: the player
// begins, picks that person and opens the viewer on them.
function roundScript() {
  const pick = portrait(PERSON.portrait).join(' ');
  const viewer = piece('viewer', { PICK: pick, SHOT: 'viewer' });
  return piece('start') + piece('choose', { PICK: pick }) + viewer.slice(0, viewer.indexOf('screenshot'));
}

// The script in the page, with the time under the test's control: the
// welcome's waits, its texts awaited, its clicks each given a moment.
async function playScript(game, script) {
  for (const line of script.split('\n').map((l) => l.trim())) {
    let words;
    if (line === '' || line.startsWith('#')) continue;
    if ((words = /^until "(.*)" ([\d.]+)$/.exec(line))) {
      await game.untilText(words[1], 1000 * Number(words[2]));
    } else if ((words = /^wait ([\d.]+)$/.exec(line))) {
      await game.advance(1000 * Number(words[1]));
    } else if ((words = /^click (\d+) (\d+)$/.exec(line))) {
      const at = await game.pagePoint(Number(words[1]), Number(words[2]));
      await game.page.mouse.click(at.x, at.y);
      await game.advance(200);
    } else {
      throw new Error(`the page's round cannot play «${line}»`);
    }
  }
}

// The round in the page at `url`: what it asked for beside itself, whether
// the viewer names the school's person, and its picture.
async function playRound(browser, url) {
  const requests = [];
  const game = await openGame(browser, url, { async before(page) {
    page.on('request', (request) => requests.push(request.url()));
  } });
  try {
    await playScript(game, roundScript());
    const named = await game.page.evaluate((name) => Module.zkPage.textOnScreen(name), PERSON.name);
    return { requests: requests.filter((u) => !u.startsWith('data:') && u !== url), named,
      picture: await game.picture() };
  } finally {
    await game.page.close();
  }
}

// The round in the single file against the native program's picture of it.
function checkRound(round, nativePicture) {
  assert.deepStrictEqual(round.requests, [], 'the single file reads nothing but itself');
  assert.ok(round.named, `the viewer names ${PERSON.name}`);
  assertSamePicture(round.picture, nativePicture);
}

async function main([command, ...args]) {
  if (command === 'staff' && args.length === 3) return writeStaff(...args);
  if (command === 'script' && args.length === 1)
    return fs.writeFileSync(args[0], roundScript() + 'screenshot viewer.png\n');
  if (command !== 'check' || args.length !== 2) throw new Error('usage: node school.js staff|script|check ...');
  const browser = await launchBrowser();
  try {
    checkRound(await playRound(browser, 'file://' + path.resolve(args[0])), readPng(args[1]).rgba);
  } finally {
    await browser.close();
  }
  console.log(`school.js: the single file plays a round on the school's board: the viewer shows ` +
    `${PERSON.name} and the photo portrait the native program shows`);
}

if (require.main === module) {
  main(process.argv.slice(2)).catch((error) => {
    console.error(`school.js: ${error.message}`);
    process.exit(1);
  });
}

module.exports = { PERSON, writeStaff, roundScript, playRound, checkRound };
