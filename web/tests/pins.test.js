// What the page makes of the player's keys and fingers where a slip would
// still leave a game that plays: which keys reach the game and which switch
// to full screen, how long a tap may last, a finger lifted while another
// stays down, and the picture left on the canvas when the program ends.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { WELCOME, CHOOSE, YOUR_TURN, place, portrait, piece, scratchDir, runNative, nativeRun,
  assertSamePicture } = require('./support');
const { serveSiteWithout, openGame, siteAndBrowser } = require('./browser');

let url, browser;
siteAndBrowser(test, (shared) => ({ url, browser } = shared));

// The native program at the player's turn, having picked portrait 5.
const yourTurn = piece('start') + piece('choose', { PICK: portrait(5).join(' ') });

// The page from the welcome to the player's turn, each place pressed with
// `press`, as the native program gets there.
async function toYourTurn(game, press) {
  await game.untilText(WELCOME);
  await game.advance(10000);
  for (const option of ['OPTION40', 'OPTION44']) await press(game, place(option));
  await game.untilText(CHOOSE);
  await press(game, portrait(5));
  await game.untilText(YOUR_TURN);
}

// Fingers come down on or lift from the page (touchPoints: those down
// afterwards).
const touch = (game, type, touchPoints) =>
  game.session.send('Input.dispatchTouchEvent', { type, touchPoints });

// A finger on picture pixel [x, y] for ms.
async function holdFinger(game, [x, y], ms) {
  await touch(game, 'touchStart', [await game.pagePoint(x, y)]);
  await game.advance(ms);
  await touch(game, 'touchEnd', []);
  await game.advance(200);
}
const tap = (game, at) => holdFinger(game, at, 100);

// A page that takes touch, with the picture at twice its size: the page
// hands the game's host whole page pixels, and here each picture pixel is
// reached exactly.
const touchPage = { width: 1280, height: 1024, touch: true };

// Each key as the browser gives it (a key event of the DevTools protocol),
// whether the game gets a key from it and whether it switches the page to
// full screen. A key the game gets cuts its start-up tune short.
const ALT = 1, CTRL = 2;
const fKeys = Array.from({ length: 12 }, (_, i) => `F${i + 1}`).map((name, i) => ({
  name, event: { key: name, code: name, windowsVirtualKeyCode: 112 + i },
  isKey: i < 10, fullScreen: name === 'F11' }));
const keys = [
  { name: 'Enter', event: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 },
    isKey: true, fullScreen: false },
  { name: 'Alt+Enter', event: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, modifiers: ALT },
    isKey: false, fullScreen: true },
  ...fKeys,
  // AltGr comes as Control and Alt held: a character, not a shortcut.
  { name: 'AltGr+2 "@"', event: { key: '@', code: 'Digit2', text: '@', modifiers: CTRL | ALT },
    isKey: true, fullScreen: false },
  // Code page 850 has no euro.
  { name: 'AltGr+E "€"', event: { key: '€', code: 'KeyE', text: '€', modifiers: CTRL | ALT },
    isKey: false, fullScreen: false },
  // Control alone with a letter is the browser's.
  { name: 'Control+S', event: { key: 's', code: 'KeyS', modifiers: CTRL, windowsVirtualKeyCode: 83 },
    isKey: false, fullScreen: false },
];

let wholeTune;
function wholeTuneLength() {
  wholeTune ??= runNative(`until "${WELCOME}" 10\nwait 10\n`, scratchDir()).trace
    .split('\n').filter((line) => / sound /.test(line)).length;
  return wholeTune;
}

for (const { name, event, isKey, fullScreen } of keys) {
  test(`${name}: ${isKey ? 'a key for the game' : 'no key'}${fullScreen ? ', full screen' : ''}`,
    async () => {
      const game = await openGame(browser, url);
      await game.untilText(WELCOME);
      await game.advance(300);
      await game.session.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
      await game.session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event, text: undefined });
      await game.advance(10000);
      const [tones, full] = await game.page.evaluate(() =>
        [Module.zkPage.toneLog.length, document.fullscreenElement !== null]);
      assert.ok(tones > 0, 'the tune began');
      assert.deepStrictEqual({ isKey: tones < wholeTuneLength(), fullScreen: full }, { isKey, fullScreen });
      await game.page.close();
    });
}

// How long a finger may stay before its tap is a right click: half a second.
for (const { ms, button } of [{ ms: 450, button: 'left' }, { ms: 550, button: 'right' }]) {
  test(`a finger held ${ms} ms is a ${button} click`, async () => {
    const game = await openGame(browser, url, touchPage);
    await toYourTurn(game, tap);
    await holdFinger(game, portrait(18), ms);
    await game.advance(800);
    assertSamePicture(await game.picture(),
      nativeRun(yourTurn + `click ${portrait(18).join(' ')} ${button}\nwait 1\n`).picture);
    await game.page.close();
  });
}

// Two fingers come down on a portrait and beside it; while one stays, the
// game sees no click; when the last lifts, both buttons where the first
// came down.
for (const first of [1, 2]) {
  test(`finger ${first} of two lifted first clicks nothing until the other lifts`, async () => {
    const game = await openGame(browser, url, touchPage);
    await toYourTurn(game, tap);
    const fingers = [portrait(18), [portrait(18)[0] + 40, portrait(18)[1]]];
    const points = await Promise.all(fingers.map(async ([x, y], i) =>
      ({ ...(await game.pagePoint(x, y)), id: i + 1 })));
    await touch(game, 'touchStart', points);
    await game.advance(800);
    const fingersDown = await game.picture();
    await touch(game, 'touchEnd', points.filter((p) => p.id !== first));
    await game.advance(800);
    assertSamePicture(await game.picture(), fingersDown);
    await touch(game, 'touchEnd', []);
    await game.advance(800);
    assertSamePicture(await game.picture(),
      nativeRun(yourTurn + `click ${fingers[0].join(' ')} both\nwait 1\n`).picture);
    await game.page.close();
  });
}

test('the picture drawn last stays on the canvas when the program ends at once', async () => {
  // The farewell song's first picture is missing, so the leave button ends
  // in the game's error screen. With a key typed while the button is held,
  // the program ends the moment that screen is drawn, within a display
  // frame of the pressed button's being shown: only the frame the host
  // shows at the end puts it on the canvas.
  const missing = 'IMAGENES/cant1.GGP';
  const hidden = await serveSiteWithout(missing);
  try {
    const game = await openGame(browser, hidden.url);
    await toYourTurn(game, async (g, [x, y]) => {
      const at = await g.pagePoint(x, y);
      await g.page.mouse.click(at.x, at.y);
      await g.advance(200);
    });
    const leave = await game.pagePoint(...place('B114'));
    await game.page.mouse.move(leave.x, leave.y);
    await game.page.mouse.down();
    await game.page.keyboard.press('a');
    await game.page.mouse.up();
    const ended = () => game.page.evaluate(() => Module.zkPage.endStatus);
    for (let spent = 0; (await ended()) === null && spent < 5000; spent += 100) await game.advance(100);
    assert.strictEqual(await ended(), 1);
    assertSamePicture(await game.picture(),
      nativeRun(yourTurn + piece('leave') + 'wait 0.5\n', hidden.data).picture);
    await game.page.close();
  } finally {
    hidden.server.close();
  }
});
