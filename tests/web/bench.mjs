// Figures of the web build, not tests: download sizes (gzip), the first Home frame after
// navigation (median of 10 loads), the level-50 battle's frame times under the autoplayer, and
// the wasm heap through an autoplayed survival run.
//
//   node tests/web/bench.mjs [sizes] [home] [battle] [battle-quiet] [survival MINUTES]
//                                                  (default: the first four)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { GamePage, desktop, launch, serve, webDir } from './harness.mjs';

const args = process.argv.slice(2);
const wanted = (k) => (args.length ? args.includes(k) : ['sizes', 'home', 'battle', 'battle-quiet'].includes(k));
const report = {};

if (wanted('sizes')) {
  const sizes = {};
  let total = 0;
  for (const f of ['bowduel.wasm', 'bowduel.js', 'bowduel.data', 'index.html']) {
    const raw = fs.readFileSync(path.join(webDir, f));
    const gz = zlib.gzipSync(raw, { level: 9 }).length;
    sizes[f] = { bytes: raw.length, gzip: gz };
    total += gz;
  }
  sizes.totalGzip = total;
  report.sizes = sizes;
  console.log('sizes', JSON.stringify(sizes));
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const stats = (xs) => ({ n: xs.length, mean: xs.reduce((a, b) => a + b, 0) / xs.length, worst: Math.max(...xs),
                         p99: [...xs].sort((a, b) => a - b)[Math.floor(xs.length * 0.99)] });

try {
  if (wanted('home')) {
    const times = [];
    for (let i = 0; i < 10; ++i) {
      const context = await browser.newContext(desktop);  // a fresh profile: nothing cached
      const g = await GamePage.open(context, base, '');
      times.push(await g.waitForHome());
      await context.close();
    }
    report.home = { loadsMs: times.map((t) => Math.round(t)), medianMs: Math.round(median(times)) };
    console.log('home', JSON.stringify(report.home));
  }

  // The level-50 battle under the autoplayer: 30 s of frames, timed by the game. With the event
  // stream on (to see the battle start), each event is also a console line the browser hands to
  // this script, inside the step; `battle-quiet` runs without it, started by time instead.
  const battle = async (events) => {
    const context = await browser.newContext(desktop);
    const g = new GamePage(await context.newPage(), base);
    await g.goto('autoplay=1&level=50&battle=adventure' + (events ? '&events=-' : ''));
    if (events) {
      await g.waitForEvent('scene', (e) => e.name === 'GamePlay', 60000);
      await g.page.waitForTimeout(5000);  // the wave walks in and the shooting starts
    } else {
      await g.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun,
                                   null, { timeout: 60000 });
      await g.page.waitForTimeout(8000);
    }
    await g.page.evaluate(() => {
      window.frameLog = [];
      Module.onFrameTimed = (stepMs, steps, drawMs, heap) => window.frameLog.push([stepMs, steps, drawMs, heap]);
    });
    const seconds = 30;
    await g.page.waitForTimeout(seconds * 1000);
    const log = await g.page.evaluate(() => window.frameLog);
    const frames = log.map((f) => f[0] + f[2]);
    const perStep = log.filter((f) => f[1] > 0).map((f) => f[0] / f[1]);
    await context.close();
    return {
      displayFrames: log.length, seconds, fps: log.length / seconds,
      frameMs: stats(frames), stepMs: stats(perStep), drawMs: stats(log.map((f) => f[2])),
      heapMB: Math.max(...log.map((f) => f[3])) / 1048576,
    };
  };
  if (wanted('battle')) {
    report.battle = await battle(true);
    console.log('battle', JSON.stringify(report.battle));
  }
  if (wanted('battle-quiet')) {
    report.battleQuiet = await battle(false);
    console.log('battle-quiet', JSON.stringify(report.battleQuiet));
  }

  const sIdx = args.indexOf('survival');
  if (sIdx >= 0) {
    const minutes = +(args[sIdx + 1] || 10);
    const context = await browser.newContext(desktop);
    const g = new GamePage(await context.newPage(), base);
    await g.goto('autoplay=0.9&autoplay-mode=survival&battle=survival&events=-');
    await g.waitForEvent('scene', (e) => e.name === 'GamePlay', 120000);
    await g.page.evaluate(() => {
      window.heapMax = 0;
      Module.onFrameTimed = (a, b, c, heap) => { if (heap > window.heapMax) window.heapMax = heap; };
    });
    let heapMax = 0;
    const samples = [];
    // What was played, so that a flat heap is seen to come from a run that went on playing.
    const played = {};
    let lastFrame = 0;
    const tally = () => {
      for (const e of g.events()) {
        if (e.frame <= lastFrame) continue;
        played[e.event] = (played[e.event] || 0) + 1;
      }
      const all = g.events();
      if (all.length) lastFrame = Math.max(lastFrame, all[all.length - 1].frame);
    };
    for (let m = 0; m < minutes * 6; ++m) {
      await g.page.waitForTimeout(10000);
      const heap = await g.page.evaluate(() => window.heapMax);
      samples.push(heap / 1048576);
      heapMax = Math.max(heapMax, heap);
      tally();
      g.lines = g.lines.slice(-200);
    }
    report.survival = { minutes, heapMaxMB: heapMax / 1048576, samplesMB: samples.map((x) => +x.toFixed(1)),
                        frames: lastFrame, played, errors: g.errors };
    console.log('survival', JSON.stringify(report.survival));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(report, null, 1));
