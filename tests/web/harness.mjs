// What the browser tests share: a static server for build/web on 127.0.0.1, Debian's chromium
// driven by playwright-core (found on PATH or in BOWDUEL_CHROMIUM; playwright downloads no
// browser of its own), and a page wrapper that reads the game's console lines (the event stream,
// the UI tree) and presses and drags on the game's 1280x720 field in logical pixels.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const webDir = process.env.BOWDUEL_WEB_DIR || path.join(root, 'build/web');
export const shotsDir = path.join(root, 'shots/web');
const FIELD_W = 1280;
const FIELD_H = 720;

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

export function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.join(webDir, name);
    if (!file.startsWith(webDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function chromiumPath() {
  if (process.env.BOWDUEL_CHROMIUM) return process.env.BOWDUEL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (set BOWDUEL_CHROMIUM to the browser to use)');
}

export async function launch() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required',
                '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  // Chromium's sandbox refuses to start as root; users are not root, and keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args, chromiumSandbox: false });
}

export const desktop = { viewport: { width: 1280, height: 720 } };
// A phone held sideways (390 x 844 CSS pixels at 3 device pixels each).
export const phoneLandscape = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true,
                                hasTouch: true };

export class GamePage {
  constructor(page, base) {
    this.page = page;
    this.base = base;
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (m) => {
      const text = m.text();
      if (m.type() === 'error') this.errors.push(text);
      this.lines.push(text);
      for (const w of [...this.waiters]) w();
    });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }

  static async open(context, base, query = '') {
    const g = new GamePage(await context.newPage(), base);
    await g.goto(query);
    return g;
  }

  async goto(query) {
    this.lines = [];
    await this.page.goto(this.base + '/' + (query ? '?' + query : ''));
  }

  async reload() {
    this.lines = [];
    await this.page.reload();
  }

  events(name) {
    const out = [];
    for (const l of this.lines) {
      if (!l.startsWith('{"frame"')) continue;
      const e = JSON.parse(l);
      if (!name || e.event === name) out.push(e);
    }
    return out;
  }

  // The UI tree a run with ui-tree=- printed when it ended.
  uiTree() {
    return this.lines.filter((l) => l.startsWith('{"name"')).map((l) => JSON.parse(l));
  }

  waitFor(predicate, what, timeout = 60000) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const v = predicate();
        if (v) {
          this.waiters = this.waiters.filter((w) => w !== check);
          clearTimeout(timer);
          resolve(v);
        }
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== check);
        reject(new Error(`timed out waiting for ${what}; console:\n${this.lines.slice(-30).join('\n')}`));
      }, timeout);
      this.waiters.push(check);
      check();
    });
  }

  waitForEvent(name, match = () => true, timeout = 60000) {
    return this.waitFor(() => this.events(name).find(match), `event ${name}`, timeout);
  }

  async waitForHome(timeout = 60000) {
    await this.page.waitForFunction(() => window.bowduelHomeShownAt !== undefined, null, { timeout });
    return this.page.evaluate(() => window.bowduelHomeShownAt);
  }

  async waitForExit(timeout = 60000) {
    await this.page.waitForFunction(() => window.bowduelExitCode !== undefined, null, { timeout });
    return this.page.evaluate(() => window.bowduelExitCode);
  }

  // Logical field pixels to the page's: the canvas fills the viewport and the field is
  // letterboxed, centred, in it.
  async toPage(x, y) {
    const { w, h } = await this.page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
    const s = Math.min(w / FIELD_W, h / FIELD_H);
    return { x: (w - FIELD_W * s) / 2 + x * s, y: (h - FIELD_H * s) / 2 + y * s };
  }

  async click(x, y) {
    const p = await this.toPage(x, y);
    await this.page.mouse.click(p.x, p.y);
  }

  async tap(x, y) {
    const p = await this.toPage(x, y);
    await this.page.touchscreen.tap(p.x, p.y);
  }

  // One finger pressed at `from`, moved to `to` in `steps` moves, lifted there.
  async touchDrag(from, to, steps = 8) {
    const cdp = await this.page.context().newCDPSession(this.page);
    const a = await this.toPage(from.x, from.y);
    const b = await this.toPage(to.x, to.y);
    const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(a) });
    for (let i = 1; i <= steps; ++i) {
      const p = { x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps };
      await this.page.waitForTimeout(30);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    }
    await this.page.waitForTimeout(60);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  }

  async screenshot(name) {
    fs.mkdirSync(shotsDir, { recursive: true });
    await this.page.screenshot({ path: path.join(shotsDir, name) });
  }
}
