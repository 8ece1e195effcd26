// The web build played in a real browser (Debian's chromium, headless): the page loads to Home,
// a phone plays with touch, a claimed gift survives a reload, the autoplayer wins level 1, and
// a second tab leaves the store alone. Screenshots go to shots/web/.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { GamePage, desktop, launch, phoneLandscape, serve } from './harness.mjs';

let server;
let browser;
let base;

before(async () => {
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const centre = (w) => ({ x: w.x + w.w / 2, y: w.y + w.h / 2 });

test('a desktop window loads to Home with no console error and lists its controls', async () => {
  const context = await browser.newContext(desktop);
  try {
    const g = await GamePage.open(context, base, 'ui-tree=-&frames=240');
    await g.waitForHome();
    await g.page.waitForTimeout(500);
    await g.screenshot('desktop-home.png');
    assert.equal(await g.waitForExit(), 0);
    const names = new Set(g.uiTree().filter((w) => w.interactable).map((w) => w.name));
    for (const n of ['btnAdventure', 'btnSurvival', 'btnHero', 'btnWeapon', 'btnShop', 'btnDailyGift', 'btnSpin',
                     'btnAchievements', 'btnSetting'])
      assert.ok(names.has(n), `Home has ${n}`);
    assert.deepEqual(g.errors, []);
  } finally {
    await context.close();
  }
});

test('on a phone held sideways a tap opens Adventure and a one-finger drag shoots and hits', async () => {
  const context = await browser.newContext(phoneLandscape);
  try {
    const g = await GamePage.open(context, base, 'events=-&seed=3');
    await g.waitForHome();
    await g.page.waitForTimeout(300);
    await g.screenshot('phone-home.png');
    // The Adventure button's centre on Home's layout.
    await g.tap(900, 300);
    await g.waitForEvent('scene', (e) => e.name === 'GamePlay');
    await g.page.waitForTimeout(2500);  // the first wave walks in
    // Press mid-field, drag back and down, let go: the pulls the scripted battles use.
    for (const pull of [[-4, -1], [-3.5, -2], [-4.2, -0.5], [-3.8, -1.8], [-4, -1]]) {
      await g.touchDrag({ x: 640, y: 360 }, { x: 640 + pull[0] * 64, y: 360 - pull[1] * 64 });
      if (g.events('hit').some((e) => e.target !== 'hero')) break;
      await g.page.waitForTimeout(1200);
    }
    await g.waitForEvent('shot', (e) => e.by === 'hero', 5000);
    await g.waitForEvent('hit', (e) => e.target !== 'hero', 8000);
    await g.screenshot('phone-battle.png');
    assert.deepEqual(g.errors, []);
  } finally {
    await context.close();
  }
});

test("today's gift claimed stays claimed, with its coins, after a reload", async () => {
  const context = await browser.newContext(desktop);
  try {
    const query = 'date=2026-12-23&events=-';
    const g = await GamePage.open(context, base, query);
    await g.waitForHome();
    await g.page.waitForTimeout(300);
    await g.click(92, 145);  // the daily gifts
    await g.page.waitForTimeout(1000);
    await g.click(480, 364);  // Wednesday, today
    const gift = await g.waitForEvent('gift', (e) => e.source === 'daily');
    await g.screenshot('gift-claimed.png');
    await g.page.waitForTimeout(1000);  // the write to the browser's storage

    await g.goto(query + '&ui-tree=-&frames=200');
    await g.waitForHome();
    await g.page.waitForTimeout(300);
    await g.click(92, 145);
    await g.page.waitForTimeout(1000);
    await g.click(480, 364);  // claimed already: pays nothing again
    await g.page.waitForTimeout(800);
    await g.screenshot('gift-after-reload.png');
    assert.equal(await g.waitForExit(), 0);
    assert.equal(g.events('gift').length, 0, 'no second payment');
    const tree = g.uiTree();
    const coins = tree.slice(tree.findIndex((w) => w.name === 'GemControl')).find((w) => w.name === 'Amount');
    assert.equal(coins.text, String(gift.coin), 'the coin counter keeps the gift');
    assert.deepEqual(g.errors, []);
  } finally {
    await context.close();
  }
});

test('the autoplayer at skill 0.9 wins adventure level 1', async () => {
  const context = await browser.newContext(desktop);
  try {
    const g = await GamePage.open(context, base, 'autoplay=0.9&level=1&events=-');
    const win = await g.waitForEvent('win', () => true, 150000);
    assert.ok(win);
    await g.page.waitForTimeout(500);
    await g.screenshot('autoplay-win.png');
    assert.deepEqual(g.errors, []);
  } finally {
    await context.close();
  }
});

test('a second tab says the game is open elsewhere and touches nothing', async () => {
  const context = await browser.newContext(desktop);
  try {
    const first = await GamePage.open(context, base, 'events=-');
    await first.waitForHome();
    const second = new GamePage(await context.newPage(), base);
    const requests = [];
    second.page.on('request', (r) => requests.push(new URL(r.url()).pathname));
    await second.goto('');
    await second.page.waitForFunction(() => window.bowduelError !== undefined, null, { timeout: 10000 });
    const text = await second.page.locator('#error').textContent();
    assert.match(text, /already open in another tab/);
    await second.page.waitForTimeout(500);
    // The game itself was never fetched, so nothing opened the browser's storage.
    assert.deepEqual(requests.filter((p) => p !== '/'), []);
    assert.equal(await second.page.evaluate(() => typeof FS), 'undefined');
    await second.screenshot('second-tab.png');
    // The first tab plays on.
    first.lines = [];
    await first.click(900, 300);
    await first.page.waitForTimeout(1500);
    await first.screenshot('first-tab-plays.png');
    assert.deepEqual(second.errors.filter((e) => !/already open/.test(e)), []);
  } finally {
    await context.close();
  }
});
