// Fingers on the page, on an emulated phone: a tap beside a target goes to
// the nearest one, a pinch or a drag clicks nothing, a tap cuts what a key
// cuts, and a lost release lets the buttons go.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { WELCOME, CHOOSE, YOUR_TURN, place, portrait, dataDir, nativeRun, assertSamePicture } =
  require('./support');
const { openGame, tap, longPress, siteAndBrowser } = require('./browser');

const GLASSES = '¿ LLEVA GAFAS ?';
const PHONE = { width: 844, height: 390, touch: true, scale: 3 };

let url, browser;
siteAndBrowser(test, (shared) => ({ url, browser } = shared));

// The player's turn on the phone, by taps: the player begins with face 5.
async function yourTurn(game) {
  await game.untilText(WELCOME);
  await game.advance(10000);
  for (const option of ['OPTION40', 'OPTION44']) await tap(game, place(option));
  await game.untilText(CHOOSE);
  await tap(game, portrait(5));
  await game.untilText(YOUR_TURN);
}
const yourTurnScript = () => `until "${WELCOME}" 10\nwait 10\n` +
  `click ${place('OPTION40').join(' ')}\nwait 0.2\nclick ${place('OPTION44').join(' ')}\n` +
  `until "${CHOOSE}" 30\nclick ${portrait(5).join(' ')}\nuntil "${YOUR_TURN}" 10\n`;

// A question panel's option as the game clicks it: its rectangle from the
// data's option table, on the panel at [left, top], 4 pixels inside.
function optionArea(entry, [left, top]) {
  const table = fs.readFileSync(path.join(dataDir, 'corcdlg.dat'));
  const [x1, y1, x2, y2] = [0, 1, 2, 3].map((i) => table.readInt16LE(8 * (entry - 1) + 2 * i));
  return { x1: left + x1 + 4, y1: top + y1 + 4, x2: left + x2 - 4, y2: top + y2 - 4 };
}
const inside = (a, [x, y]) => a.x1 <= x && x <= a.x2 && a.y1 <= y && y <= a.y2;
const MENU = [183, 200], QUESTIONS = [183, 95];

test('a tap just beside a panel option chooses it; a mouse click there and a tap far off do nothing', async () => {
  const game = await openGame(browser, url, PHONE);
  await yourTurn(game);
  await longPress(game, [300, 300]);  // the question panels
  const asking = optionArea(1, MENU);
  const toQuestions = [(asking.x1 + asking.x2) >> 1, (asking.y1 + asking.y2) >> 1];
  await tap(game, toQuestions);
  await game.advance(600);
  // The dead band between the eyes' option and the glasses': 3 picture
  // pixels (2 CSS pixels) above the glasses, 6 below the option above.
  const glasses = optionArea(8, QUESTIONS), above = optionArea(7, QUESTIONS);
  const band = [(glasses.x1 + glasses.x2) >> 1, glasses.y1 - 3];
  assert.ok(!inside(glasses, band) && !inside(above, band) && band[1] - above.y2 === 6);
  const far = [40, 460];  // on the board, far below the panel

  const at = await game.pagePoint(...band);
  await game.page.mouse.click(at.x, at.y);
  await game.advance(600);
  await tap(game, far);
  await game.advance(600);
  // Nothing chosen: the screen of the native program clicked there.
  const native = nativeRun(yourTurnScript() + `click 300 300 right\nwait 1\n` +
    `click ${toQuestions.join(' ')}\nwait 0.8\nclick ${band.join(' ')}\nwait 0.6\n` +
    `click ${far.join(' ')}\nwait 0.6\n`);
  assertSamePicture(await game.picture(), native.picture);

  await tap(game, band);
  await game.untilText(GLASSES, 3000);
  await game.page.close();
});

// The page hands touches over in whole CSS pixels, and one is 1.5 picture
// pixels on the phone: fingers go down on the whole CSS pixel nearest the
// middle of picture pixel [x, y], and land on the picture pixel there.
async function fingerAt(game, [x, y]) {
  const at = await game.pagePoint(x, y);
  return { x: Math.round(at.x), y: Math.round(at.y) };
}
async function landing(game, place) {
  const at = await fingerAt(game, place);
  return game.page.evaluate(({ x, y }) => {
    const packed = Module.zkPage.pictureAt(x, y);
    return [packed & 0xFFFF, packed >> 16];
  }, at);
}

// Touch points on the page for the fingers at picture pixels [x, y].
async function touchPoints(game, fingers) {
  return Promise.all(fingers.map(async (finger, i) => ({ ...(await fingerAt(game, finger)), id: i + 1 })));
}

// Each gesture moves its fingers from the first places to the second; the
// game's pointer ends where it says, and nothing is clicked.
const strays = [
  { name: 'a pinch', from: [[300, 300], [330, 300]], to: [[280, 300], [360, 300]], pointer: [300, 300] },
  { name: 'a drag', from: [[300, 300]], to: [[300, 340]], pointer: [300, 340] },
];
for (const { name, from, to, pointer } of strays) {
  test(`${name} clicks nothing`, async () => {
    const game = await openGame(browser, url, PHONE);
    await yourTurn(game);
    const send = (type, touchPoints) => game.session.send('Input.dispatchTouchEvent', { type, touchPoints });
    await send('touchStart', await touchPoints(game, from));
    for (let step = 1; step <= 4; ++step) {
      const between = from.map(([x, y], i) =>
        [x + (to[i][0] - x) * step / 4, y + (to[i][1] - y) * step / 4]);
      await send('touchMove', await touchPoints(game, between));
    }
    await send('touchEnd', []);
    await game.advance(1000);
    const native = nativeRun(yourTurnScript() + `move ${(await landing(game, pointer)).join(' ')}\nwait 1\n`);
    assertSamePicture(await game.picture(), native.picture);
    await game.page.close();
  });
}

// The farewell song reads a key between its notes: a tap there is a key.
// The sound panel holds the pointer nowhere: the page knows it by its
// picture on the screen.
test('a tap just above the sound panel\'s tunes box switches the tunes; a mouse click there does not', async () => {
  const game = await openGame(browser, url, PHONE);
  await yourTurn(game);
  await tap(game, place('B106'));  // SONIDO
  await game.advance(600);
  const tunesBox = { x1: 250, y1: 232, x2: 264, y2: 246 };
  const above = [257, tunesBox.y1 - 6];
  assert.ok(!inside(tunesBox, above));
  const at = await game.pagePoint(...above);
  await game.page.mouse.click(at.x, at.y);
  await game.advance(600);
  await tap(game, above);
  await game.advance(600);
  // The native program clicked once on the box's nearest edge.
  const native = nativeRun(yourTurnScript() + `click ${place('B106').join(' ')}\nwait 0.8\n` +
    `click 257 ${tunesBox.y1}\nwait 1.2\n`);
  assertSamePicture(await game.picture(), native.picture);
  await game.page.close();
});

test('a tap cuts the farewell song short, as a key does', async () => {
  const game = await openGame(browser, url, PHONE);
  await yourTurn(game);
  const tones = () => game.page.evaluate(() => Module.zkPage.toneLog.length);
  const before = await tones();
  await tap(game, place('B114'));  // SALIR
  await game.advance(2000);
  const heard = (await tones()) - before;
  await tap(game, place('CENTRE'));
  const ended = () => game.page.evaluate(() => Module.zkPage.endStatus);
  for (let spent = 0; (await ended()) === null && spent < 10000; spent += 200) await game.advance(200);
  assert.strictEqual(await ended(), 0);
  // The note under way ends, and the song with it: its file has many more.
  const songNotes = fs.readFileSync(path.join(dataDir, 'ADIOS.SND'), 'latin1').split(/[,\r\n]+/)
    .filter((item) => item.trim()).length - 1;
  const after = (await tones()) - before - heard;
  assert.ok(after <= 2, `${after} tones after the tap`);
  assert.ok(songNotes > heard + 20, `the song had ${songNotes} notes, ${heard} heard`);
  await game.page.close();
});

// A touch the browser cancels (it took the gesture over) comes to nothing:
// the next tap is a tap of its own, a left click on face 18 here, not a
// long press counted from the cancelled touch.
test('a touch cancelled mid-press comes to nothing', async () => {
  const game = await openGame(browser, url, PHONE);
  await yourTurn(game);
  const face = portrait(18);
  const send = (type, touchPoints) => game.session.send('Input.dispatchTouchEvent', { type, touchPoints });
  await send('touchStart', await touchPoints(game, [face]));
  await send('touchCancel', []);
  await game.advance(1000);
  await send('touchStart', await touchPoints(game, [face]));
  await send('touchEnd', []);
  await game.advance(1000);
  const native = nativeRun(yourTurnScript() + `click ${(await landing(game, face)).join(' ')}\nwait 1\n`);
  assertSamePicture(await game.picture(), native.picture);
  await game.page.close();
});
