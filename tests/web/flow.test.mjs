// The whole game in a phone-sized page with touch, as a player goes through it: the title's
// play button, the map (the daily reward first), level 1's preview, the loading screen, a
// won play of level 1, the win dialog's next button, the map with the marker walked on to
// level 2, and a reload that keeps level 2 open and the coins earned. The page runs with
// ?testhooks=1, whose probe says which screen shows, where its buttons are and what lies on
// the board, so the test taps like a player without knowing the layouts.
//
// JM_WEB_BUILD names the folder holding jellomere.html (default: build/web/apps/web).
// JM_FLOW_SHOTS names a folder for a screenshot of every screen (none by default).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile, mkdir } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.env.JM_WEB_BUILD || path.join(here, '../../build/web/apps/web'));
const shotsDir = process.env.JM_FLOW_SHOTS || '';

const DESIGN = { width: 768, height: 1356 };
// A phone held upright.
const VIEWPORT = { width: 390, height: 844 };
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

let server;
let browser;
let page;
const consoleLines = [];

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no Chromium on PATH (Debian package "chromium"; scripts/install-deps browser)');
}

const call = (name, type, types, args) =>
  page.evaluate(([n, t, ts, as]) => Module.ccall(n, t, ts, as), [name, type, types, args]);
const scene = () => call('jm_scene', 'string', [], []);
const topLevel = () => call('jm_top_level', 'number', [], []);
const coins = () => call('jm_coins', 'number', [], []);
const movesMade = () => call('jm_moves_made', 'number', [], []);
const cellKind = (r, c) => call('jm_cell_kind', 'number', ['number', 'number'], [r, c]);

async function uiPoint(name) {
  const x = await call('jm_ui_x', 'number', ['string'], [name]);
  const y = await call('jm_ui_y', 'number', ['string'], [name]);
  return x < 0 ? null : { x, y };
}

async function cellPoint(r, c) {
  const x = await call('jm_cell_x', 'number', ['number', 'number'], [r, c]);
  const y = await call('jm_cell_y', 'number', ['number', 'number'], [r, c]);
  return x < 0 ? null : { x, y };
}

// Design points (origin bottom-left) to page pixels: the canvas fills the page.
function toPage(p) {
  return { x: (p.x * VIEWPORT.width) / DESIGN.width, y: ((DESIGN.height - p.y) * VIEWPORT.height) / DESIGN.height };
}

async function until(what, fn, timeout = 20000) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    last = await fn();
    if (last) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what} (screen "${await scene()}")\n${consoleLines.slice(-20).join('\n')}`);
}

async function tapUi(name, timeout) {
  const p = await until(`"${name}" on screen`, () => uiPoint(name), timeout);
  const at = toPage(p);
  await page.touchscreen.tap(at.x, at.y);
}

// Taps `name` until `done` holds: a tap that lands while a dialog is still sliding away is
// taken by the dialog, as it would be for a player.
async function tapUntil(name, what, done, timeout = 20000) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    const p = await uiPoint(name);
    if (p) {
      const at = toPage(p);
      await page.touchscreen.tap(at.x, at.y);
    }
    const settle = Date.now() + 1000;
    while (Date.now() < settle) {
      if (await done()) return;
      await page.waitForTimeout(100);
    }
  }
  throw new Error(`timed out tapping "${name}" for ${what} (screen "${await scene()}")`);
}

async function shot(name) {
  if (!shotsDir) return;
  await mkdir(shotsDir, { recursive: true });
  await page.screenshot({ path: path.join(shotsDir, `${name}.png`) });
}

// The colour of a piece that groups by colour (kinds 1 to 46: plain pieces and those the board
// marks with the special their group would make); 0 for any other piece.
const colourOf = (kind) => (kind >= 1 && kind <= 46 ? kind % 10 : 0);

// Plays like a careful player: the largest group of the goal's colour (1) when there is one of
// two or more, otherwise the largest group of any colour.
async function bestTap(rows, cols) {
  const kinds = [];
  for (let r = 0; r < rows; ++r) {
    const row = [];
    for (let c = 0; c < cols; ++c) row.push(colourOf(await cellKind(r, c)));
    kinds.push(row);
  }
  const seen = kinds.map((row) => row.map(() => false));
  let best = null;
  for (let r = 0; r < rows; ++r) {
    for (let c = 0; c < cols; ++c) {
      const k = kinds[r][c];
      if (seen[r][c] || k < 1 || k > 6) continue;
      const stack = [[r, c]];
      seen[r][c] = true;
      let size = 0;
      while (stack.length) {
        const [y, x] = stack.pop();
        ++size;
        for (const [dy, dx] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
          const ny = y + dy, nx = x + dx;
          if (ny >= 0 && ny < rows && nx >= 0 && nx < cols && !seen[ny][nx] && kinds[ny][nx] === k) {
            seen[ny][nx] = true;
            stack.push([ny, nx]);
          }
        }
      }
      if (size < 2) continue;
      const score = (k === 1 ? 1000 : 0) + size;
      if (!best || score > best.score) best = { r, c, score };
    }
  }
  return best;
}

before(async () => {
  assert.ok(existsSync(path.join(buildDir, 'jellomere.html')), `no web build in ${buildDir} (cmake --build --preset web)`);
  server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(buildDir, path.normalize(name));
    if (name === 'favicon.ico' || !file.startsWith(buildDir)) {
      res.writeHead(name === 'favicon.ico' ? 204 : 403).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  page = await context.newPage();
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/jellomere.html?testhooks=1&seed=5`);
  // The probe answers once the game runs its frames.
  await page.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3, null, { timeout: 60000 });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('title, map, level 1 won, next, map on level 2, and a reload keeps the progress', async (t) => {
  await until('the title', async () => (await scene()) === 'title', 60000);
  await shot('1-title');
  assert.equal(await topLevel(), 1, 'a new player starts at level 1');
  const coinsAtStart = await coins();
  // The play button shows once the bar is full (3.3 s) and "stand" has played.
  await until('the play button', () => uiPoint('title.play'), 15000);
  await tapUntil('title.play', 'the map', async () => (await scene()) === 'map');

  // A new player gets the daily reward first.
  await until('the daily reward', () => uiPoint('reward.close'));
  await page.waitForTimeout(500);
  await shot('2-map-daily-reward');
  await tapUi('reward.close');
  const rewardDay = new Date().toDateString();
  assert.equal(await uiPoint('map.level.2'), null, 'level 2 is locked');
  await tapUntil('map.level.1', 'the preview', () => uiPoint('preview.play'));
  await page.waitForTimeout(500);
  await shot('3-preview');
  await tapUntil('preview.play', 'the loading screen', async () => (await scene()) === 'loading');
  await shot('4-loading');
  await until('the play', async () => (await scene()) === 'play' && (await cellPoint(0, 0)), 15000);
  await shot('5-play');

  // Play until the win dialog offers the next level; a move is spent by each tap that counts.
  let taps = 0;
  while (!(await uiPoint('win.next'))) {
    assert.ok(taps < 60, 'level 1 was not won');
    const before = await movesMade();
    const best = await bestTap(5, 5);
    if (best) {
      const p = toPage(await cellPoint(best.r, best.c));
      await page.touchscreen.tap(p.x, p.y);
      ++taps;
      // The board takes the next tap once it has settled.
      const deadline = Date.now() + 5000;
      while ((await movesMade()) === before && Date.now() < deadline && !(await uiPoint('win.next'))) {
        await page.waitForTimeout(100);
      }
    }
    await page.waitForTimeout(300);
  }
  t.diagnostic(`level 1 won in ${await movesMade()} moves`);
  await page.waitForTimeout(1000);
  await shot('6-win');
  await tapUntil('win.next', 'the map again', async () => (await scene()) === 'map');
  assert.equal(await topLevel(), 2, 'level 2 is open');
  const coinsAfterWin = await coins();
  assert.ok(coinsAfterWin > coinsAtStart, `coins ${coinsAtStart} -> ${coinsAfterWin}`);
  // The marker walks from level 1 to level 2 in 0.5 s, then level 2's preview opens.
  await until('level 2 preview', () => uiPoint('preview.play'));
  await page.waitForTimeout(500);
  const marker = await uiPoint('map.marker');
  const level1 = await uiPoint('map.level.1');
  const level2 = await uiPoint('map.level.2');
  assert.ok(marker && level1 && level2, 'marker and both levels on screen');
  const dist = (a, b) => Math.hypot(a.x - b.x, a.y - b.y);
  assert.ok(dist(marker, level2) < dist(marker, level1), `marker ${JSON.stringify(marker)} is not on level 2`);
  await shot('7-map-level-2');

  // The store reaches localStorage within a few frames; then reload.
  await page.waitForFunction(() => !!window.localStorage.getItem('jellomere.store'), null, { timeout: 10000 });
  await page.waitForTimeout(1000);
  await page.reload();
  await page.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3, null, { timeout: 60000 });
  await until('the title after the reload', async () => (await scene()) === 'title', 60000);
  assert.equal(await topLevel(), 2, 'the top level came back');
  assert.equal(await coins(), coinsAfterWin, 'the coins came back');
  await until('the play button', () => uiPoint('title.play'), 15000);
  const mapDay = new Date().toDateString();
  await tapUntil('title.play', 'the map after the reload', async () => (await scene()) === 'map');
  // The daily reward was taken today: the map opens straight, level 2 open. A run that
  // crosses midnight meets the next day's reward; one that crosses it while the map opens
  // cannot say which day the game saw.
  await until('level 2 open', () => uiPoint('map.level.2'));
  const rewardShown = (await uiPoint('reward.close')) !== null;
  if (new Date().toDateString() === mapDay) {
    assert.equal(rewardShown, mapDay !== rewardDay, 'one daily reward a day');
  }
  await shot('8-map-after-reload');
});

test('the page logged no errors', () => {
  const errors = consoleLines.filter((l) => l.startsWith('error') || l.startsWith('pageerror'));
  assert.deepEqual(errors, []);
});
