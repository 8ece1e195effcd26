// The web build played in a real browser (Debian's chromium, headless): the page loads to Home,
// a phone plays with touch, a claimed gift survives a reload, the autoplayer wins level 1, a
// second tab leaves the store alone, and a seed plays the same battle as the desktop build does.
// Screenshots go to shots/web/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { GamePage, desktop, launch, phoneLandscape, root, serve } from './harness.mjs';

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

// The desktop build next to this one (scripts/test builds it first): the same options there must
// give the same event stream, line for line, with the other compiler, standard library and maths
// library. A minute of a battle where enemies shoot back and fall.
test('a seed plays the same battle in the browser as on the desktop', async (t) => {
  const exe = process.env.BOWDUEL_DESKTOP_EXE || path.join(root, 'build/bowduel');
  if (!fs.existsSync(exe)) {
    t.skip(`no desktop build at ${exe} to compare with`);
    return;
  }
  const options = { battle: 'adventure', level: '10', seed: '2024', autoplay: '0.6', date: '2026-12-23',
                    frames: '3600' };
  const context = await browser.newContext(desktop);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bowduel-same-course-'));
  try {
    const query = new URLSearchParams({ ...options, events: '-' }).toString();
    const g = await GamePage.open(context, base, query);
    assert.equal(await g.waitForExit(300000), 0);
    const web = g.lines.filter((l) => l.startsWith('{"frame"'));

    const args = ['--headless', '--prefs', path.join(dir, 'prefs.sqlite'), '--events', path.join(dir, 'events.jsonl')];
    for (const [k, v] of Object.entries(options)) args.push('--' + k, v);
    execFileSync(exe, args, { stdio: 'ignore', timeout: 120000 });
    const native = fs.readFileSync(path.join(dir, 'events.jsonl'), 'utf8').split('\n').filter((l) => l);

    assert.ok(native.some((l) => l.includes('"event":"death"')), 'the battle has falls to compare');
    let first = native.findIndex((l, i) => l !== web[i]);
    if (first === -1 && web.length !== native.length) first = native.length;
    assert.equal(first, -1, `the streams part at line ${first + 1} of ${native.length}:\n  browser: ${web[first]}\n` +
                 `  desktop: ${native[first]}`);
  } finally {
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
