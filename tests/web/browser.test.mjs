// Loads the served web build in headless Chromium, waits for its first frames, taps the
// board and checks that the picture changes: first the engine demo (?demo), whose layout is
// known, then level 1 of the game, then the bridge to the page's host object and the ads
// simulator (?ads=simulate). The pages run with ?testhooks=1, which keeps the drawing
// buffer readable and publishes window.jellomere (frame count, draw calls, pause state,
// time of the first frame). Then what a phone player meets: the first load's size and time
// to the first frame (printed), the progress bar, a title that waits for the assets that
// come after its first frame, a start with the network switched off
// (service worker), sound that starts on the first touch, a hidden page that pauses, and a
// page that fills a phone's screen.
//
// JM_WEB_BUILD names the folder holding jellomere.html (default: build/web/apps/web).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { existsSync, writeFileSync, unlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
// The headless tools, for comparing the page's plays with theirs.
const cliPath = path.resolve(process.env.JM_CLI || path.join(here, '../../build/headless/tools/cli/jellomere-cli'));
const shippedLevels = path.join(here, '../../assets/level/levels.json');
let firstBoard = null;
const buildDir = path.resolve(process.env.JM_WEB_BUILD || path.join(here, '../../build/web/apps/web'));

// The demo's layout (apps/common/demo/DemoLayout.h), in design points.
const DESIGN = { width: 768, height: 1356 };
const VIEWPORT = { width: 480, height: 854 };
const BOARD = { x: 96, y: 370, cell: 64, rows: 10 };
const GREEN = [40, 200, 80];
const BLUE = [40, 90, 230];
const RED_LAYER = { x: 140, y: 1225, colour: [230, 40, 40] };
// The tap counter's middle dot (column 2, row 3 of a 5 x 7 digit): dark for "0" only.
const COUNTER_MIDDLE = { x: 600 + (2.5 - 3) * 6, y: 150 + (4 - 3.5) * 6 };

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.ogg': 'audio/ogg',
                '.webmanifest': 'application/manifest+json' };
// What a phone may download before the first screen shows, gzipped (as servers send it).
const FIRST_SCREEN_LIMIT = 2 * 1000 * 1000;
const CODE_LIMIT = 250 * 1000;
// From the start of the page's navigation to its first frame, in a fresh context. Printed
// beside the measure; not yet met on this machine, so not yet asserted.
const FIRST_FRAME_GOAL_MS = 350;

let server;
let browser;
let page;
let levelPage;
let dialogPage;
let baseUrl;
let firstLoad;
const consoleLines = [];
// Every answer of the server that was not a success, on any page.
const failedRequests = [];

function gzipSize(body) {
  return gzipSync(body, { level: 9 }).length;
}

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

function cellCentre(column, row) {
  return { x: BOARD.x + (column + 0.5) * BOARD.cell, y: BOARD.y + (BOARD.rows - 1 - row + 0.5) * BOARD.cell };
}

// Design points (origin bottom-left) to page pixels: the canvas fills the 480 x 854 page.
function toPage(p) {
  return { x: (p.x * VIEWPORT.width) / DESIGN.width, y: ((DESIGN.height - p.y) * VIEWPORT.height) / DESIGN.height };
}

async function pixel(p, on = page) {
  const packed = await on.evaluate(([x, y]) => Module.ccall('jm_pixel_at', 'number', ['number', 'number'], [x, y]), [p.x, p.y]);
  assert.notEqual(packed, -1, `no pixel at ${p.x},${p.y}`);
  return [(packed >> 16) & 255, (packed >> 8) & 255, packed & 255];
}

function close(actual, expected, tolerance = 4) {
  return actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance);
}

async function pieceAt(column, row) {
  const c = await pixel(cellCentre(column, row));
  if (close(c, GREEN)) return 'green';
  if (close(c, BLUE)) return 'blue';
  return `other ${c}`;
}

async function waitForPiece(column, row, wanted) {
  const deadline = Date.now() + 5000;
  let seen;
  while (Date.now() < deadline) {
    seen = await pieceAt(column, row);
    if (seen === wanted) return seen;
    await page.waitForTimeout(50);
  }
  return seen;
}

before(async () => {
  assert.ok(existsSync(path.join(buildDir, 'jellomere.html')), `no web build in ${buildDir} (cmake --build --preset web)`);
  server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(buildDir, path.normalize(name));
    if (!file.startsWith(buildDir)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      failedRequests.push(`404 ${name}`);
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  baseUrl = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // No GPU here: WebGL runs on SwiftShader.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  firstLoad = await measureFirstLoad();
  const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, deviceScaleFactor: 1 });
  page = await context.newPage();
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await page.goto(`${baseUrl}/jellomere.html?testhooks=1&demo&seed=5`);
  await page.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3, null, { timeout: 30000 })
    .catch((e) => { throw new Error(`no frames: ${e.message}\n${consoleLines.join('\n')}`); });

  // The game in a context of its own: its store must not meet the demo's.
  const levelContext = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, deviceScaleFactor: 1 });
  levelPage = await levelContext.newPage();
  levelPage.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  levelPage.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await levelPage.goto(`${baseUrl}/jellomere.html?testhooks=1&level=1&seed=5&record=/recording.json`);
  // ?level=1 goes into the play (through the loading screen unless the play is recorded).
  await levelPage.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3 &&
      Module.ccall('jm_cell_x', 'number', ['number', 'number'], [0, 0]) >= 0, null, { timeout: 60000 })
    .catch((e) => { throw new Error(`no play of level 1: ${e.message}\n${consoleLines.join('\n')}`); });
  // The first board, before any test taps it.
  await levelPage.waitForFunction(() => Module.ccall('jm_waiting_for_tap', 'number', [], []) === 1,
    null, { timeout: 60000 });
  firstBoard = await boardKinds(levelPage);

  // The settings dialog over level 1: its title is TrueType text, drawn by the browser.
  const dialogContext = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, deviceScaleFactor: 1 });
  dialogPage = await dialogContext.newPage();
  dialogPage.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  dialogPage.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await dialogPage.goto(`${baseUrl}/jellomere.html?testhooks=1&level=1&seed=5&dialog=GameSettingDialog`);
  // Through the loading screen into the play, then a second for the dialog to slide in.
  await dialogPage.waitForFunction(() => window.jellomere &&
      Module.ccall('jm_cell_x', 'number', ['number', 'number'], [0, 0]) >= 0, null, { timeout: 60000 })
    .catch((e) => { throw new Error(`no play under the dialog: ${e.message}\n${consoleLines.join('\n')}`); });
  const playFrames = await dialogPage.evaluate(() => window.jellomere.frames);
  await dialogPage.waitForFunction((f) => window.jellomere.frames >= f + 60, playFrames, { timeout: 60000 })
    .catch((e) => { throw new Error(`no frames of the dialog: ${e.message}\n${consoleLines.join('\n')}`); });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('first frames show the known scene', async () => {
  const stats = await page.evaluate(() => window.jellomere);
  assert.ok(stats.quads >= 90, `quads ${stats.quads}`);
  assert.ok(stats.drawCalls > 0 && stats.drawCalls <= 12, `draw calls ${stats.drawCalls}`);
  assert.ok(close(await pixel(RED_LAYER), RED_LAYER.colour), 'colour layer');
  for (let row = 0; row < BOARD.rows; ++row) {
    for (let column = 0; column < 9; ++column) {
      const piece = await pieceAt(column, row);
      assert.ok(piece === 'green' || piece === 'blue', `cell ${column},${row}: ${piece}`);
    }
  }
});

test('a tap on a cell changes the board', async () => {
  const before = await pieceAt(4, 5);
  const neighbour = await pieceAt(3, 5);
  const p = toPage(cellCentre(4, 5));
  await page.touchscreen.tap(p.x, p.y);
  const wanted = before === 'green' ? 'blue' : 'green';
  assert.equal(await waitForPiece(4, 5, wanted), wanted);
  // The neighbours stay as they were.
  assert.equal(await pieceAt(3, 5), neighbour);
});

test('a mouse click works as a tap', async () => {
  const before = await pieceAt(0, 9);
  const p = toPage(cellCentre(0, 9));
  await page.mouse.click(p.x, p.y);
  const wanted = before === 'green' ? 'blue' : 'green';
  assert.equal(await waitForPiece(0, 9, wanted), wanted);
});

test('a tap outside the board changes nothing on it', async () => {
  const snapshot = [];
  for (let column = 0; column < 9; ++column) snapshot.push(await pieceAt(column, 0));
  const p = toPage({ x: 40, y: 700 });
  await page.touchscreen.tap(p.x, p.y);
  const frames = await page.evaluate(() => window.jellomere.frames);
  await page.waitForFunction((f) => window.jellomere.frames >= f + 5, frames);
  for (let column = 0; column < 9; ++column) assert.equal(await pieceAt(column, 0), snapshot[column]);
});

test('progress is kept in localStorage across a reload', async () => {
  // The taps above were counted and written to the store; the page copies the store file
  // to localStorage within half a second of frames.
  await page.waitForFunction(() => !!window.localStorage.getItem('jellomere.store'), null, { timeout: 10000 });
  const lit = (c) => c.every((v) => v > 200);
  assert.ok(lit(await pixel(COUNTER_MIDDLE)), 'counter shows the taps');
  await page.reload();
  await page.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3, null, { timeout: 30000 });
  assert.ok(lit(await pixel(COUNTER_MIDDLE)), 'the count came back after the reload');
});

// ---- level 1 of the game ------------------------------------------------------------------
// Level 1 is a 6 x 6 board whose bottom rows start with four pieces of one kind at
// (3, 1), (4, 0), (4, 1) and (4, 2): a tap on (4, 1) is always a move.

async function cellPoint(row, column) {
  const [x, y] = await levelPage.evaluate(([r, c]) => [
    Module.ccall('jm_cell_x', 'number', ['number', 'number'], [r, c]),
    Module.ccall('jm_cell_y', 'number', ['number', 'number'], [r, c]),
  ], [row, column]);
  return x < 0 ? null : { x, y };
}

async function boardPixels() {
  const colours = [];
  for (let row = 0; row < 6; ++row) {
    for (let column = 0; column < 6; ++column) colours.push(await pixel(await cellPoint(row, column), levelPage));
  }
  return colours;
}

const movesMade = () => levelPage.evaluate(() => Module.ccall('jm_moves_made', 'number', [], []));

test('level 1 shows a real board', async (t) => {
  const stats = await levelPage.evaluate(() => window.jellomere);
  t.diagnostic(`level 1 play view at 480 x 854: ${stats.drawCalls} draw calls, ${stats.quads} quads`);
  assert.ok(stats.quads >= 25, `quads ${stats.quads}`);
  assert.ok(await cellPoint(5, 5), 'level 1 has six rows and columns');
  assert.equal(await cellPoint(6, 0), null, 'level 1 has six rows');
  assert.equal(await cellPoint(0, 6), null, 'level 1 has six columns');
  assert.equal(await movesMade(), 0);
  // Below the board is the background; every cell shows something else.
  const background = await pixel({ x: 384, y: 120 }, levelPage);
  const cells = await boardPixels();
  cells.forEach((c, i) => assert.ok(!close(c, background, 3), `cell ${Math.floor(i / 6)},${i % 6}: ${c}`));
  // And this is not the demo: its red colour layer is not there.
  assert.ok(!close(await pixel(RED_LAYER, levelPage), RED_LAYER.colour), 'the demo is showing');
});

test('sound starts on the first touch', async () => {
  // A phone's browser holds the audio context suspended until a gesture. Headless Chromium
  // lets it run anyway, so the test suspends it the way a phone would.
  assert.equal(await levelPage.evaluate(() => Module.jmAudio.unlocked || false), false);
  await levelPage.evaluate(() => Module.jmAudio.ctx.suspend());
  assert.equal(await levelPage.evaluate(() => Module.jmAudio.ctx.state), 'suspended');
  // A touch below the board, on the row booster's button: no move (the booster it chooses
  // strikes with the next tap on the board, which the recording test below counts on).
  const p = toPage({ x: 384, y: 60 });
  await levelPage.touchscreen.tap(p.x, p.y);
  await levelPage.waitForFunction(() => Module.jmAudio.ctx.state === 'running', null, { timeout: 5000 });
  assert.equal(await levelPage.evaluate(() => Module.jmAudio.unlocked), true, 'no silent unlocking play');
  assert.equal(await movesMade(), 0, 'the touch was not a move');
});

test('a tap on a cell of level 1 is played and changes the board', async () => {
  const before = await boardPixels();
  // A cell of a group the board can blast.
  await levelPage.waitForFunction(() => Module.ccall('jm_waiting_for_tap', 'number', [], []) === 1,
    null, { timeout: 60000 });
  const choice = chooseTap(await boardKinds(levelPage), 1);
  assert.ok(choice, 'nothing on the board can be tapped');
  const p = toPage(await cellPoint(choice.row, choice.column));
  // The board takes taps once its pieces have settled after the start.
  const deadline = Date.now() + 15000;
  while ((await movesMade()) === 0 && Date.now() < deadline) {
    await levelPage.touchscreen.tap(p.x, p.y);
    await levelPage.waitForTimeout(300);
  }
  assert.equal(await movesMade(), 1, 'the tap did not spend a move');
  let changed = 0;
  const until = Date.now() + 5000;
  while (changed === 0 && Date.now() < until) {
    const now = await boardPixels();
    changed = now.filter((c, i) => !close(c, before[i], 8)).length;
    if (changed === 0) await levelPage.waitForTimeout(50);
  }
  assert.ok(changed > 0, 'no cell of the board changed after the move');
});

// ---- playing level 1 to its end -----------------------------------------------------------

const probe = (on, name, args = []) =>
  on.evaluate(([n, a]) => Module.ccall(n, 'number', a.map(() => 'number'), a), [name, args]);

async function boardKinds(on) {
  return on.evaluate(() => {
    const kinds = [];
    for (let r = 0; r < 10; ++r) {
      const row = [];
      for (let c = 0; c < 9; ++c) row.push(Module.ccall('jm_cell_kind', 'number', ['number', 'number'], [r, c]));
      kinds.push(row);
    }
    return kinds;
  });
}

// Pieces that group by colour: plain ones (1–6) and those the board marks with the special
// their group would make (11–46); their colour is the last digit.
const colourOf = (kind) => (kind >= 1 && kind <= 46 ? kind % 10 : 0);
const isPlain = (kind) => colourOf(kind) >= 1 && colourOf(kind) <= 6;
const isSpecial = (kind) => (kind >= 51 && kind <= 56) || (kind >= 117 && kind <= 119);

// The cell to tap: the biggest group of the goal's kind, else the biggest group, else a
// special on its own.
function chooseTap(kinds, goalKind) {
  const seen = kinds.map((row) => row.map(() => false));
  let best = null;
  for (let r = 0; r < 10; ++r) {
    for (let c = 0; c < 9; ++c) {
      const kind = kinds[r][c];
      if (seen[r][c] || !isPlain(kind)) continue;
      const stack = [[r, c]];
      let size = 0;
      seen[r][c] = true;
      while (stack.length) {
        const [y, x] = stack.pop();
        ++size;
        for (const [dy, dx] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
          const ny = y + dy, nx = x + dx;
          if (ny >= 0 && ny < 10 && nx >= 0 && nx < 9 && !seen[ny][nx] && colourOf(kinds[ny][nx]) === colourOf(kind)) {
            seen[ny][nx] = true;
            stack.push([ny, nx]);
          }
        }
      }
      if (size < 2) continue;
      const score = size + (colourOf(kind) === goalKind ? 100 : 0);
      if (!best || score > best.score) best = { score, row: r, column: c };
    }
  }
  if (best) return best;
  for (let r = 0; r < 10; ++r) for (let c = 0; c < 9; ++c) if (isSpecial(kinds[r][c])) return { row: r, column: c };
  return null;
}

test('level 1 played with taps on the screen ends with the win dialog', async () => {
  // Goal of level 1: pieces of kind 1.
  const side = { x: 20, y: 700 };
  const lit = await pixel(side, levelPage);
  const deadline = Date.now() + 120000;
  while ((await probe(levelPage, 'jm_result_dialog')) === 0 && Date.now() < deadline) {
    if ((await probe(levelPage, 'jm_waiting_for_tap')) !== 1) {
      await levelPage.waitForTimeout(100);
      continue;
    }
    const choice = chooseTap(await boardKinds(levelPage), 1);
    assert.ok(choice, 'nothing on the board can be tapped');
    const before = await movesMade();
    const p = toPage(await cellPoint(choice.row, choice.column));
    await levelPage.touchscreen.tap(p.x, p.y);
    // The page plays the touch on its next frame; a loaded machine may take a while to draw it.
    const played = await levelPage.waitForFunction((b) =>
      Module.ccall('jm_moves_made', 'number', [], []) > b || Module.ccall('jm_result_dialog', 'number', [], []) !== 0,
      before, { timeout: 5000 }).then(() => true, () => false);
    assert.ok(played, `the tap on ${choice.row},${choice.column} was not played`);
  }
  assert.equal(await probe(levelPage, 'jm_result_dialog'), 1, 'no win dialog');
  // The dialog dims the play behind it.
  await levelPage.waitForTimeout(500);
  const dimmed = await pixel(side, levelPage);
  const sum = (c) => c[0] + c[1] + c[2];
  assert.ok(sum(dimmed) < 0.6 * sum(lit), `behind the dialog: ${dimmed}, before: ${lit}`);
});

// ---- a tall phone -------------------------------------------------------------------------

test('the same seed deals the same first board in the page as in the headless tools', () => {
  assert.ok(existsSync(cliPath), `no ${cliPath} (cmake --build --preset headless)`);
  const out = JSON.parse(execFileSync(cliPath, ['replay', '--levels', shippedLevels, '--level', '1', '--seed', '5']).toString());
  // Level 1 of the shipped file is a 6 x 6 board.
  assert.equal(out.board.length, 6);
  for (let r = 0; r < 6; ++r) {
    assert.deepEqual(firstBoard[r].slice(0, 6), out.board[r], `row ${r}: page ${firstBoard[r]}, headless ${out.board[r]}`);
  }
});

// The play above struck its first cell with the row booster (chosen by the touch of the sound
// test): the bar is not the board, and the recording must still know it.
test("the page's recording of level 1 replays headless to the same win", async () => {
  const text = await levelPage.evaluate(() => window.jellomere.recording());
  const recording = JSON.parse(text);
  assert.equal(recording.level, 1);
  assert.equal(recording.seed, 5);
  assert.ok(recording.taps.length > 0, text);
  assert.ok(recording.taps.some((t) => t.booster === 3), `no tap with the row booster: ${text}`);
  const file = path.join(tmpdir(), `jellomere-recording-${process.pid}.json`);
  writeFileSync(file, text);
  const out = JSON.parse(execFileSync(cliPath, ['replay', '--recording', file, '--levels', shippedLevels]).toString());
  unlinkSync(file);
  assert.equal(out.result, 'won', JSON.stringify(out));
  assert.equal(out.taps.length, recording.taps.length);
  assert.equal(out.moves_left, 0);
  // The board the page was left with, piece for piece.
  const kinds = await boardKinds(levelPage);
  for (let r = 0; r < 6; ++r) {
    assert.deepEqual(kinds[r].slice(0, 6), out.board[r], `row ${r}: page ${kinds[r]}, headless ${out.board[r]}`);
  }
});

test('a recorded play offers its recording for download, as window.jellomere.recording() has it', async () => {
  assert.equal(await levelPage.isVisible('#recording'), true, 'no link to save the recording');
  const [download] = await Promise.all([levelPage.waitForEvent('download'), levelPage.click('#recording')]);
  // Named after the file of ?record=/recording.json.
  assert.equal(download.suggestedFilename(), 'recording.json');
  const saved = await readFile(await download.path(), 'utf8');
  assert.equal(saved, await levelPage.evaluate(() => window.jellomere.recording()));
  assert.ok(JSON.parse(saved).taps.length > 0, saved);
  // A play that is not recorded has nothing to save.
  assert.equal(await dialogPage.isVisible('#recording'), false, 'a link without ?record');
});

test('on a 1080 x 2340 screen the square board of level 1 stays square', async (t) => {
  const tall = { width: 1080, height: 2340 };
  const context = await browser.newContext({ viewport: tall, hasTouch: true, deviceScaleFactor: 1 });
  const tallPage = await context.newPage();
  tallPage.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  tallPage.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await tallPage.goto(`${baseUrl}/jellomere.html?testhooks=1&level=1&seed=5`);
  // ?level=1 goes through the 3.5 s loading screen into the play.
  await tallPage.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3 &&
      Module.ccall('jm_cell_x', 'number', ['number', 'number'], [0, 0]) >= 0, null, { timeout: 60000 });
  await tallPage.waitForTimeout(1500);
  // The board's light frame, found from outside inwards along the lines through its
  // middle, in design points.
  const edges = await tallPage.evaluate(() => {
    const bright = (x, y) => {
      const v = Module.ccall('jm_pixel_at', 'number', ['number', 'number'], [x, y]);
      return v >= 0 && ((v >> 16) & 255) > 200 && ((v >> 8) & 255) > 200 && (v & 255) > 200;
    };
    const scan = (from, to, at) => {
      const step = from < to ? 0.25 : -0.25;
      for (let p = from; step > 0 ? p < to : p > to; p += step) if (at(p)) return p;
      return null;
    };
    return {
      left: scan(0, 384, (x) => bright(x, 728)),
      right: scan(767, 384, (x) => bright(x, 728)),
      top: scan(1150, 728, (y) => bright(384, y)),
      bottom: scan(220, 728, (y) => bright(384, y)),
    };
  });
  await context.close();
  for (const [k, v] of Object.entries(edges)) assert.notEqual(v, null, `no ${k} edge of the board`);
  const width = ((edges.right - edges.left) * tall.width) / DESIGN.width;
  const height = ((edges.top - edges.bottom) * tall.height) / DESIGN.height;
  t.diagnostic(`board frame on 1080 x 2340: ${width.toFixed(1)} x ${height.toFixed(1)} pixels`);
  assert.ok(Math.abs(height / width - 1) <= 0.02, `height / width = ${(height / width).toFixed(3)}`);
});

// ---- the bridge: the page's host object and the ads simulator ------------------------------
// A page of its own (?ads=simulate, a fresh store: 50 coins) whose host object answers some
// of the Java methods; the rest fall back to the simulator.

let adsPage;

async function openAdsPage() {
  const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, deviceScaleFactor: 1 });
  adsPage = await context.newPage();
  adsPage.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  adsPage.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await adsPage.addInitScript(() => {
    window.hostCalls = [];
    window.recordHostCall = (entry) => window.hostCalls.push(entry);
    window.jellomereHost = {
      hasRewardVideoAds: () => false,
      sendLevelLog: (level, code) => window.recordHostCall(['sendLevelLog', level, code]),
      // An ad network that pays at once, from inside the call: the game must still pay on
      // its own main loop, not in here.
      showRewardVideoAds: (kind) => {
        window.jellomere.rewardedVideoOnRedward(0, kind);
        window.recordHostCall(['showRewardVideoAds', kind, Module._jm_gold()]);
      },
    };
  });
  await adsPage.goto(`${baseUrl}/jellomere.html?testhooks=1&level=1&seed=5&ads=simulate`);
  // The advertisements are shown over the play, once the loading screen has handed over.
  await adsPage.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3 &&
      Module.ccall('jm_cell_x', 'number', ['number', 'number'], [0, 0]) >= 0, null, { timeout: 60000 })
    .catch((e) => { throw new Error(`no frames with ?ads=simulate: ${e.message}\n${consoleLines.join('\n')}`); });
}

const call = (name, ...args) => adsPage.evaluate(([n, a]) => Module.ccall(n, 'number', a.map(() => 'number'), a), [name, args]);
const gold = () => call('jm_gold');
const frames = () => adsPage.evaluate(() => window.jellomere.frames);
const lastHostCall = () => adsPage.evaluate(() => window.hostCalls.at(-1));

test('host methods answer where the page has them, the simulator elsewhere', async () => {
  await openAdsPage();
  assert.equal(await call('jm_bridge_query', 1), 0, 'hasRewardVideoAds: the host says false');
  assert.equal(await call('jm_bridge_query', 0), 1, 'hasInterstitial: the simulator says true');
  assert.equal(await call('jm_bridge_query', 3), 0, 'isAdsBigBanner: the simulator uses the native panel');
  await call('jm_bridge_send_level_log', 7, 1);
  assert.deepEqual(await lastHostCall(), ['sendLevelLog', 7, 1]);
  assert.equal(await adsPage.evaluate(() => window.jellomere.getTopLevel()), 1);
});

test("a reward the host pays from inside its call reaches the game's main loop", async () => {
  assert.equal(await gold(), 50);
  await call('jm_bridge_show_reward_video', 1);
  assert.deepEqual(await lastHostCall(), ['showRewardVideoAds', 1, 50], 'paid inside the host call');
  assert.equal(await call('jm_ad_state'), 0, 'the host showed it, not the simulator');
  const f = await frames();
  await adsPage.waitForFunction((n) => window.jellomere.frames >= n + 2, f);
  assert.equal(await gold(), 100);
});

test('with ?ads=simulate a rewarded video is a visible placeholder that pays after it ends', async () => {
  await adsPage.evaluate(() => { delete window.jellomereHost.showRewardVideoAds; });
  const start = Date.now();
  await call('jm_bridge_show_reward_video', 1);
  assert.equal(await call('jm_ad_state'), 1);
  const f = await frames();
  await adsPage.waitForFunction((n) => window.jellomere.frames >= n + 2, f);
  assert.ok(close(await pixel({ x: 384, y: 300 }, adsPage), [20, 20, 28]), 'the placeholder covers the game');
  await adsPage.waitForFunction(() => Module._jm_gold() === 150, null, { timeout: 15000 });
  const paidAfter = (Date.now() - start) / 1000;
  assert.ok(paidAfter >= 4.9, `paid after ${paidAfter} s, before the video ended`);
  assert.equal(await call('jm_ad_state'), 1, 'the placeholder waits for the player to close it');
  await call('jm_ad_close');
  assert.equal(await call('jm_ad_state'), 0);
});

test('a simulated video closed early pays nothing', async () => {
  await call('jm_bridge_show_reward_video', 1);
  await adsPage.waitForTimeout(2500);
  await call('jm_ad_close');
  await adsPage.waitForTimeout(4000);
  assert.equal(await gold(), 150);
});

// ---- text on the web ------------------------------------------------------------------------
// The settings dialog's title "Settings" (white, 40 px bold) stands on the ribbon centred at
// (384, 1052); the ribbon is shaded from top to bottom only, so along one row the ribbon
// left of the title shows what the title's row would be without text.
const TITLE = { x0: 300, x1: 468, rows: [1040, 1046, 1052, 1058, 1064], ribbonX: 200 };

test('a dialog title is drawn on the web', async (t) => {
  let inked = 0;
  let samples = 0;
  for (const y of TITLE.rows) {
    const ribbon = await pixel({ x: TITLE.ribbonX, y }, dialogPage);
    for (let x = TITLE.x0; x <= TITLE.x1; x += 2) {
      const c = await pixel({ x, y }, dialogPage);
      samples += 1;
      const white = c.every((v) => v > 200);
      if (white && !close(c, ribbon, 60)) inked += 1;
    }
  }
  t.diagnostic(`${inked} of ${samples} samples over the title are its white glyphs`);
  assert.ok(inked >= 20, `the title is blank: ${inked} of ${samples} samples differ from the ribbon`);
  assert.ok(inked < samples * 0.8, `the title is a solid block: ${inked} of ${samples}`);
});

async function setHidden(on, hidden) {
  await on.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page pauses the play and the music, and resumes when shown', async () => {
  // A level still in play: the level page has reached its result by now, and the result
  // pauses the play and its music by itself.
  const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, deviceScaleFactor: 1, serviceWorkers: 'block' });
  const playing = await context.newPage();
  playing.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  playing.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await playing.goto(`${baseUrl}/jellomere.html?testhooks=1&level=1&seed=5`);
  await playing.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3, null, { timeout: 30000 });
  // The music arrives after the first frame; the play scene has asked for it.
  await playing.waitForFunction(() => {
    const m = Module.jmAudio.music;
    return m && m.source && !m.paused;
  }, null, { timeout: 15000 });
  assert.equal(await playing.evaluate(() => window.jellomere.paused), false);
  await setHidden(playing, true);
  await playing.waitForFunction(() => window.jellomere.paused === true, null, { timeout: 5000 });
  assert.equal(await playing.evaluate(() => Module.jmAudio.music.paused), true, 'music still playing');
  assert.equal(await playing.evaluate(() => !!Module.jmAudio.music.source), false, 'music source left running');
  await setHidden(playing, false);
  await playing.waitForFunction(() => window.jellomere.paused === false, null, { timeout: 5000 });
  await playing.waitForFunction(() => !!Module.jmAudio.music.source, null, { timeout: 5000 });
  assert.equal(await playing.evaluate(() => Module.jmAudio.music.paused), false);
  await context.close();
});

// ---- what a phone player meets -------------------------------------------------------------

// A first visit in a fresh context (no stored build), made before any other page runs so
// that nothing else shares the processor: what came before the first frame, and when.
async function measureFirstLoad() {
  await startGpuProcess();
  const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, serviceWorkers: 'block' });
  const fresh = await context.newPage();
  fresh.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  const responses = [];
  fresh.on('response', async (r) => {
    const at = Date.now();
    try {
      const body = await r.body();
      responses.push({ url: new URL(r.url()).pathname, at, bytes: body.length, gzip: gzipSize(body) });
    } catch {
      // a response without a body (redirect) carries nothing
    }
  });
  await fresh.goto(`${baseUrl}/jellomere.html?testhooks=1&seed=5`);
  await fresh.waitForFunction(() => window.jellomere && window.jellomere.frames >= 1, null, { timeout: 30000 });
  const { firstFrameMs, origin, marks, images } = await fresh.evaluate(() => ({
    firstFrameMs: window.jellomere.firstFrameMs,
    origin: performance.timeOrigin,
    marks: performance.getEntriesByType('mark').map((m) => `${m.name.replace(/^jellomere: /, '')} ${Math.round(m.startTime)}`),
    images: { ...window.jellomere.firstFrameImages, startedByThePage: Module.jmPicturesTaken || 0 },
  }));
  // Whatever the page fetches later (the music) arrives now.
  await fresh.waitForFunction(() => Object.keys(Module.jmAudio.buffers).some((n) => n.endsWith('.ogg')), null, { timeout: 15000 });
  await fresh.waitForTimeout(200);
  await context.close();
  return { firstFrameMs, firstFrameAt: origin + firstFrameMs, responses, marks, images };
}

// Headless Chromium starts its GPU process with its first page, and a WebGL context waits
// for it: about 0.4 s here, which a phone's browser, drawing every page with its GPU, has
// long behind it. A blank page that makes a context first keeps that start out of the
// game's first frame.
async function startGpuProcess() {
  const context = await browser.newContext();
  const blank = await context.newPage();
  const ok = await blank.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
  await context.close();
  assert.ok(ok, 'no WebGL in this browser');
}

test('the first screen downloads little and the music comes after the first frame', async (t) => {
  const { firstFrameMs, firstFrameAt, responses, marks, images } = firstLoad;
  const first = responses.filter((r) => r.at <= firstFrameAt);
  const sum = (list, key) => list.reduce((a, r) => a + r[key], 0);
  const code = first.filter((r) => /\.(js|wasm)$/.test(r.url));
  const line = `first load: ${first.length} files, ${sum(first, 'bytes')} bytes (${sum(first, 'gzip')} gzipped; ` +
    `code ${sum(code, 'gzip')} gzipped), first frame at ${Math.round(firstFrameMs)} ms (goal ${FIRST_FRAME_GOAL_MS} ms)`;
  t.diagnostic(line);
  console.log(`# ${line}`);
  for (const r of first) t.diagnostic(`  ${r.url}: ${r.bytes} bytes, ${r.gzip} gzipped`);
  t.diagnostic(`  page timeline (ms): ${marks.join(', ')}; first frame's pictures decoded by the ` +
    `browser ${images.browser} (${images.startedByThePage} of them started by the page), in wasm ${images.wasm}`);
  assert.ok(sum(first, 'gzip') <= FIRST_SCREEN_LIMIT, line);
  assert.ok(sum(code, 'gzip') <= CODE_LIMIT, line);
  assert.ok(first.some((r) => r.url.endsWith('/jellomere.data')), "the title's asset package came before the first frame");
  // The other assets come after it.
  assert.deepEqual(first.filter((r) => r.url.endsWith('/jellomere-more.data')).map((r) => r.url), [],
    'the other assets were fetched before the first frame');
  assert.ok(responses.some((r) => r.url.endsWith('/jellomere-more.data')), 'the other assets were never fetched');
  assert.deepEqual(first.filter((r) => r.url.endsWith('.ogg')).map((r) => r.url), [], 'music was fetched before the first frame');
  assert.ok(responses.some((r) => r.url.endsWith('.ogg')), 'the music was never fetched');
  // The title's pictures came decoded from the browser; none held the first frame in wasm.
  assert.ok(images.browser >= 3, `first frame's pictures: ${JSON.stringify(images)}`);
  assert.equal(images.wasm, 0, `first frame's pictures: ${JSON.stringify(images)}`);
  // The background, the logo and the title's sheet were decoded from the first package as
  // soon as it came, before the game asked for them.
  assert.equal(images.startedByThePage, 3, `first frame's pictures: ${JSON.stringify(images)}`);
});

// The title as its first frame shows it, on a grid of design points; with `wasmOnly` the page
// has no createImageBitmap, so every picture is decoded in wasm.
async function titleGrid(wasmOnly) {
  const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true, deviceScaleFactor: 1, serviceWorkers: 'block' });
  if (wasmOnly) await context.addInitScript(() => { window.createImageBitmap = undefined; });
  const on = await context.newPage();
  await on.goto(`${baseUrl}/jellomere.html?testhooks=1&seed=5`);
  await on.waitForFunction(() => window.jellomere && window.jellomere.frames >= 1, null, { timeout: 30000 });
  const result = await on.evaluate(({ width, height }) => {
    const grid = [];
    for (let y = 10; y < height; y += 24) {
      for (let x = 10; x < width; x += 24) grid.push(Module.ccall('jm_pixel_at', 'number', ['number', 'number'], [x, y]));
    }
    return { grid, images: window.jellomere.firstFrameImages };
  }, DESIGN);
  await context.close();
  return result;
}

test('the title drawn from the browser\'s decoded pictures matches the one decoded in wasm', async (t) => {
  const [browserDecoded, wasmDecoded] = [await titleGrid(false), await titleGrid(true)];
  assert.ok(browserDecoded.images.browser > 0, JSON.stringify(browserDecoded.images));
  assert.deepEqual(wasmDecoded.images.browser, 0, JSON.stringify(wasmDecoded.images));
  assert.ok(wasmDecoded.images.wasm > 0, JSON.stringify(wasmDecoded.images));
  let off = 0;
  let worst = 0;
  browserDecoded.grid.forEach((a, i) => {
    const b = wasmDecoded.grid[i];
    const d = Math.max(...[16, 8, 0].map((s) => Math.abs(((a >> s) & 255) - ((b >> s) & 255))));
    worst = Math.max(worst, d);
    // The two JPEG decoders round a little differently; premultiplying twice, or not at
    // all, is far more than this.
    if (d > 12) off++;
  });
  t.diagnostic(`${off} of ${browserDecoded.grid.length} points differ by more than 12; the largest difference is ${worst}`);
  // The loading bar may have moved on by a step between the two.
  assert.ok(off <= browserDecoded.grid.length * 0.02, `${off} of ${browserDecoded.grid.length} points differ`);
});

test('the page shows a progress bar while the assets download, and drops it when the game runs', async () => {
  const context = await browser.newContext({ viewport: VIEWPORT, serviceWorkers: 'block' });
  const waiting = await context.newPage();
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await waiting.route('**/jellomere.data', async (route) => { await held; await route.continue(); });
  await waiting.goto(`${baseUrl}/jellomere.html?testhooks=1`);
  assert.ok(await waiting.isVisible('#progress'), 'no progress bar while loading');
  await waiting.evaluate(() => Module.jmProgress(750, 3000));
  assert.equal(await waiting.getAttribute('#progress', 'aria-valuenow'), '25');
  assert.equal(await waiting.evaluate(() => document.getElementById('progress-fill').style.width), '25%');
  release();
  await waiting.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3, null, { timeout: 30000 });
  assert.equal(await waiting.$('#progress'), null, 'the bar stayed after the start');
  await context.close();
});

test('the title waits for the other assets before it offers its play button', async () => {
  const context = await browser.newContext({ viewport: VIEWPORT, serviceWorkers: 'block' });
  const slow = await context.newPage();
  slow.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await slow.route('**/jellomere-more.data', async (route) => { await held; await route.continue(); });
  await slow.goto(`${baseUrl}/jellomere.html?testhooks=1&seed=5`);
  const playX = () => slow.evaluate(() => Module.ccall('jm_ui_x', 'number', ['string'], ['title.play']));
  // Every frame moves the game on by 1/60 s at least: 260 frames are past the 3.3 s in which
  // the bar fills.
  await slow.waitForFunction(() => window.jellomere && window.jellomere.frames >= 260, null, { timeout: 60000 });
  assert.equal(await slow.evaluate(() => Module.ccall('jm_scene', 'string', [], [])), 'title');
  assert.equal(await playX(), -1, 'the play button came before the other assets');
  release();
  await slow.waitForFunction(() => Module.ccall('jm_ui_x', 'number', ['string'], ['title.play']) >= 0, null, { timeout: 15000 });
  await context.close();
});

test('with the network switched off, a reload still starts the game', async () => {
  const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true });
  const offline = await context.newPage();
  offline.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  await offline.goto(`${baseUrl}/jellomere.html?testhooks=1&seed=5`);
  await offline.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3, null, { timeout: 30000 });
  // The service worker is active once it has stored the whole build.
  await offline.evaluate(() => navigator.serviceWorker.ready);
  await offline.waitForFunction(async () => {
    const names = await caches.keys();
    const cache = names.find((n) => n.startsWith('jellomere-'));
    return cache && (await (await caches.open(cache)).keys()).length >= 8;
  }, null, { timeout: 30000 });
  await context.setOffline(true);
  const offlineLines = [];
  offline.on('console', (m) => offlineLines.push(m.text()));
  await offline.reload();
  await offline.waitForFunction(() => window.jellomere && window.jellomere.frames >= 3, null, { timeout: 30000 });
  const stats = await offline.evaluate(() => window.jellomere);
  assert.ok(stats.quads > 0, 'nothing drawn offline');
  // The music and the other assets, fetched after the first frame, come from the stored build
  // as well: the level file is read once they are mounted.
  await offline.waitForFunction(() => Object.keys(Module.jmAudio.buffers).some((n) => n.endsWith('.ogg')), null, { timeout: 15000 });
  const deadline = Date.now() + 15000;
  while (!offlineLines.some((l) => /levels: \d+ read from/.test(l)) && Date.now() < deadline) {
    await offline.waitForTimeout(100);
  }
  assert.ok(offlineLines.some((l) => /levels: \d+ read from/.test(l)), `no level file offline:\n${offlineLines.join('\n')}`);
  await context.close();
});

test('on a phone the game fills the screen, and the page has its icons', async () => {
  const phone = { width: 390, height: 844 };
  const context = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true, serviceWorkers: 'block' });
  const onPhone = await context.newPage();
  await onPhone.goto(`${baseUrl}/jellomere.html?testhooks=1`);
  await onPhone.waitForFunction(() => window.jellomere && window.jellomere.frames >= 1, null, { timeout: 30000 });
  const box = await onPhone.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { top: r.top, left: r.left, width: r.width, height: r.height, vw: innerWidth, vh: innerHeight };
  });
  assert.deepEqual({ top: box.top, left: box.left, width: box.width, height: box.height },
                   { top: 0, left: 0, width: box.vw, height: box.vh });
  const links = await onPhone.evaluate(() => ({
    icon: document.querySelector('link[rel=icon]').href,
    manifest: document.querySelector('link[rel=manifest]').href,
  }));
  const icon = await onPhone.request.get(links.icon);
  assert.equal(icon.status(), 200);
  assert.equal(icon.headers()['content-type'], 'image/png');
  const manifest = await (await onPhone.request.get(links.manifest)).json();
  assert.equal(manifest.start_url, 'jellomere.html');
  for (const i of manifest.icons) {
    assert.equal((await onPhone.request.get(new URL(i.src, links.manifest).href)).status(), 200, i.src);
  }
  await context.close();
});

test('the page logged no errors', () => {
  const errors = consoleLines.filter((l) => l.startsWith('error') || l.startsWith('pageerror'));
  assert.deepEqual(errors, []);
  // No missing file either (the favicon included).
  assert.deepEqual(failedRequests, []);
});
