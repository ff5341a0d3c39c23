import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
const dir = process.argv[2];
const server = createServer(async (req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
  try { const b = await readFile(path.join(dir, name)); res.writeHead(200, {'Content-Type': name.endsWith('.wasm') ? 'application/wasm' : name.endsWith('.html') ? 'text/html' : name.endsWith('.js') ? 'text/javascript' : 'application/octet-stream'}); res.end(b); } catch { res.writeHead(404).end(); }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
for (let i = 0; i < Number(process.argv[3] || 3); ++i) {
  const ctx = await browser.newContext({ viewport: { width: 480, height: 854 }, serviceWorkers: 'block' });
  const p = await ctx.newPage();
  await p.addInitScript(() => {
    window.__t = {};
    const AC = window.AudioContext; window.AudioContext = function(...a) { __t.audio = performance.now(); return new AC(...a); };
    let m;
    Object.defineProperty(window, 'Module', { configurable: true, get() { return m; }, set(v) {
      m = v;
      v.preRun = [() => { __t.preRun = performance.now(); }];
      v.onRuntimeInitialized = () => { __t.runtimeInit = performance.now(); };
    } });
  });
  await p.goto(`${base}/jellomere.html?testhooks=1&seed=5`);
  await p.waitForFunction(() => window.jellomere && window.jellomere.frames >= 1, null, { timeout: 30000 });
  const r = await p.evaluate(() => ({ ff: jellomere.firstFrameMs, t: __t, heap: HEAP8.length, res: performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.startTime), Math.round(e.responseEnd)]) }));
  console.log(JSON.stringify({ ff: Math.round(r.ff), audio: Math.round(r.t.audio), heap: r.heap, preRun: Math.round(r.t.preRun), init: Math.round(r.t.runtimeInit), res: r.res }));
  await ctx.close();
}
await browser.close(); server.close();
