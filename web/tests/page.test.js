// The game's page in headless Chromium: it starts, shows what the native
// program shows, sounds the same tune, and takes the mouse, the keyboard
// and touch as a player gives them.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { WELCOME, CHOOSE, YOUR_TURN, traced, place, portrait, nativeRun, assertSamePicture } =
  require('./support');
const { serveSiteWithout, openGame, tap, longPress, siteAndBrowser } = require('./browser');

let url, browser;
siteAndBrowser(test, (shared) => ({ url, browser } = shared));

// A click of the game's mouse on picture pixel [x, y].
async function click(game, [x, y], button = 'left') {
  const at = await game.pagePoint(x, y);
  await game.page.mouse.click(at.x, at.y, { button });
  await game.advance(200);
}

// From the welcome through the starting-side panel to the player's choice.
async function toChoice(game, tap) {
  await game.untilText(WELCOME);
  await game.advance(10000);
  for (const option of ['OPTION40', 'OPTION44']) await tap(game, place(option));
  await game.untilText(CHOOSE);
}

test('the start-up screen and tune are the native program\'s', async () => {
  const game = await openGame(browser, url);
  await game.untilText(WELCOME);
  await game.advance(3000);
  const native = nativeRun(`until "${WELCOME}" 10\nwait 3\n`);
  assertSamePicture(await game.picture(), native.picture);

  // The whole start-up tune: the same tones in the same order. Their
  // start times follow the browser's clock, whose timers are clamped.
  await game.advance(7000);
  const tune = nativeRun(`until "${WELCOME}" 10\nwait 10\n`).trace.split('\n')
    .filter((line) => / sound /.test(line)).map((line) => line.replace(/^\d+ sound /, ''));
  const log = await game.page.evaluate(() => Module.zkPage.toneLog);
  assert.ok(tune.length > 20, 'the start-up tune has its notes');
  assert.deepStrictEqual(log.map((t) => `${traced(t.hz)} ${traced(t.lengthMs)}`), tune);
  for (let i = 1; i < log.length; ++i) assert.ok(log[i].startMs >= log[i - 1].startMs);
  await game.page.close();
});

// The page plays the tones where the game puts them on the audio clock: every
// frequency Web Audio is given is a tone of the log, at the time the game
// chose, and the refusal's sweep, handed over tone by tone, keeps its rhythm
// to the microsecond.
test('the speaker sounds each tone where the game places it', async () => {
  const game = await openGame(browser, url);
  await toChoice(game, click);  // the clicks are the gesture that lets sound start
  await click(game, portrait(5));
  await game.untilText(YOUR_TURN);
  await click(game, place('B115'));
  await game.advance(1500);
  // Quiet for a while, the speaker rests: the refusal wakes it.
  assert.strictEqual(await game.page.evaluate(() => Module.zkPage.audioState()), 'suspended');
  const heardBefore = await game.page.evaluate(() => {
    window.frequencies = [];
    const param = window.AudioParam.prototype, set = param.setValueAtTime;
    param.setValueAtTime = function (value, time) {
      if (value > 1) window.frequencies.push({ value, time });
      return set.call(this, value, time);
    };
    return Module.zkPage.toneLog.length;
  });
  await click(game, place('B116'));  // refused: one question a turn
  await game.advance(2000);
  const { log, frequencies } = await game.page.evaluate(() =>
    ({ log: Module.zkPage.toneLog, frequencies: window.frequencies }));
  const sounded = log.slice(heardBefore).filter((t) => t.atMs >= 0 && t.hz > 0);
  assert.ok(sounded.length > 10, `the refusal is heard (${sounded.length} tones)`);
  assert.deepStrictEqual(frequencies.map((f) => [f.value, f.time]),
    sounded.map((t) => [Math.fround(t.hz), t.atMs / 1000]));
  for (let i = 1; i < sounded.length; ++i) {
    const written = sounded[i].startMs - sounded[i - 1].startMs;
    assert.ok(Math.abs(sounded[i].atMs - sounded[i - 1].atMs - written) < 1e-3, `note ${i}`);
  }
  await game.page.close();
});

test('a click on a face and on a question gets the game\'s answer', async () => {
  const game = await openGame(browser, url);
  await toChoice(game, click);
  await click(game, portrait(5));
  await game.untilText(YOUR_TURN);
  await click(game, place('B115'));
  await game.untilText('¿ ES UN HOMBRE O UNA MUJER ?');
  await game.advance(1500);
  const answer = await game.page.evaluate(() =>
    ['HOMBRE', 'MUJER'].filter((a) => Module.zkPage.textOnScreen(a)));
  assert.strictEqual(answer.length, 1, 'one answer shows');
  await game.page.close();
});

// The native program with the question panels open: the player begins,
// picks character 5 and presses the right button at (300, 300).
function panelsOpen() {
  return nativeRun(`until "${WELCOME}" 10\nwait 10\n` +
    `click ${place('OPTION40').join(' ')}\nwait 0.2\nclick ${place('OPTION44').join(' ')}\n` +
    `until "${CHOOSE}" 30\nclick ${portrait(5).join(' ')}\nuntil "${YOUR_TURN}" 10\n` +
    'click 300 300 right\nwait 1\n');
}

test('the right button in the player\'s turn opens the question panels', async () => {
  const game = await openGame(browser, url);
  await toChoice(game, click);
  await click(game, portrait(5));
  await game.untilText(YOUR_TURN);
  await click(game, [300, 300], 'right');
  await game.advance(800);
  assertSamePicture(await game.picture(), panelsOpen().picture);
  await game.page.close();
});

test('a key answers the computer\'s question', async () => {
  const game = await openGame(browser, url);
  await game.untilText(WELCOME);
  await game.advance(10000);
  for (const option of ['OPTION41', 'OPTION44']) await click(game, place(option));  // the computer begins
  await game.untilText(CHOOSE);
  await click(game, portrait(5));
  // The prompt for the man-or-woman question takes H or M, the others S or N.
  const prompts = { 'SI          -          NO': ['s', 'n'], 'HOMBRE      -       MUJER': ['h', 'm'] };
  const [yes, no] = prompts[await game.untilText(Object.keys(prompts))];
  // The game takes only the true answer, and the secret is the browser's
  // chance: "yes" is either taken or refused with the refusal sound; then
  // "no" must be taken.
  const tones = () => game.page.evaluate(() => Module.zkPage.toneLog.length);
  const before = await tones();
  await game.page.keyboard.press(yes);
  await game.advance(2000);
  if (!(await game.page.evaluate((t) => Module.zkPage.textOnScreen(t), YOUR_TURN))) {
    assert.ok(await tones() > before, 'a refused answer sounds');
    await game.page.keyboard.press(no);
  }
  await game.untilText(YOUR_TURN);
  await game.page.close();
});

test('a tap is a left click and a long press a right click', async () => {
  const game = await openGame(browser, url, { width: 844, height: 390, touch: true });
  await toChoice(game, tap);
  await tap(game, portrait(5));
  await game.untilText(YOUR_TURN);
  await longPress(game, [300, 300]);
  await game.advance(600);
  assertSamePicture(await game.picture(), panelsOpen().picture);
  await game.page.close();
});

test('leaving the game ends on a page that offers to play again', async () => {
  const game = await openGame(browser, url);
  await toChoice(game, click);
  await click(game, portrait(5));
  await game.untilText(YOUR_TURN);
  await click(game, place('B114'));  // SALIR
  await game.advance(2000);
  await game.page.keyboard.press('Space');  // cuts the farewell song short
  const ended = () => game.page.evaluate(() => Module.zkPage.endStatus);
  for (let spent = 0; (await ended()) === null && spent < 30000; spent += 200) await game.advance(200);
  assert.strictEqual(await ended(), 0);
  assert.ok(await game.page.$eval('#ended', (e) => !e.classList.contains('hidden')));
  assert.strictEqual(await game.page.$eval('#ended-text', (e) => e.textContent), 'Se acabó la partida.');
  // The page loads again with its time running, to its start screen.
  await game.session.send('Emulation.setVirtualTimePolicy', { policy: 'advance' });
  await Promise.all([game.page.waitForNavigation(), game.page.click('#again')]);
  await game.page.waitForFunction(() => window.zkPage && zkPage.ready);
  await game.page.close();
});

test('a runtime error shows the game\'s error screen, then the page\'s end', async () => {
  // The site with its button table under another name, so the game cannot
  // find it once the main screen is drawn.
  const hidden = await serveSiteWithout('corboton.dat');
  try {
    const game = await openGame(browser, hidden.url);
    await game.untilText('Hit any key to return to system');
    await game.advance(500);
    assertSamePicture(await game.picture(), nativeRun('wait 0.5\n', hidden.data).picture);
    await game.page.keyboard.press('a');
    await game.advance(1000);
    assert.strictEqual(await game.page.evaluate(() => Module.zkPage.endStatus), 1);
    // The end page says why, apart from a goodbye.
    assert.strictEqual(await game.page.$eval('#ended-text', (e) => e.textContent),
      'El juego se ha detenido: File not found: corboton.dat.');
    await game.page.close();
  } finally {
    hidden.server.close();
  }
});

test('a tap with two fingers presses both buttons', async () => {
  const game = await openGame(browser, url, { width: 844, height: 390, touch: true });
  await toChoice(game, tap);
  await tap(game, portrait(5));
  await game.untilText(YOUR_TURN);
  const a = await game.pagePoint(300, 300), b = await game.pagePoint(330, 300);
  await game.session.send('Input.dispatchTouchEvent', { type: 'touchStart',
    touchPoints: [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }] });
  await game.session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await game.advance(800);
  // Both buttons open the starting-side panel; the pointer went where the
  // first finger came down.
  const native = nativeRun(`until "${WELCOME}" 10\nwait 10\n` +
    `click ${place('OPTION40').join(' ')}\nwait 0.2\nclick ${place('OPTION44').join(' ')}\n` +
    `until "${CHOOSE}" 30\nclick ${portrait(5).join(' ')}\nuntil "${YOUR_TURN}" 10\n` +
    'click 300 300 both\nwait 1\n');
  assertSamePicture(await game.picture(), native.picture);
  await game.page.close();
});
