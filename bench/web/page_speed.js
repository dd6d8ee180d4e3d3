// How fast the browser's page is in Debian's headless chromium, served from 127.0.0.1: the time
// from asking for the page to the title screen's first frame ("ready") and to its first popup,
// and the frames a second of a dense battle at 1280 x 720 (level 10 with a top-level tower on
// every spot, --showcase, and five waves called at once at double speed), counted by the
// page's own animation frames, which the game's loop shares.
//   node page_speed.js PAGE_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const pageDir = path.resolve(process.argv[2]);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const file = path.join(pageDir, path.normalize(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(pageDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});

async function until(page, pattern, seconds) {
  await page.waitForFunction((src) => window.kelOutput.some((l) => new RegExp(src).test(l)), { timeout: seconds * 1000, polling: 10 }, pattern.source);
}

(async () => {
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const base = `http://127.0.0.1:${server.address().port}/index.html?arg=--signal-file&arg=/dev/stdout`;
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=1280,720'] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    for (let run = 1; run <= 3; run++) {
      const t0 = Date.now();
      await page.goto(base);
      await until(page, /^ready$/, 60);
      const ready = Date.now() - t0;
      await until(page, /^popup shown /, 60);
      console.log(`run ${run}: title on the screen ${ready} ms, its first popup ${Date.now() - t0} ms after asking for the page`);
    }
    await page.goto(base + '&arg=--level&arg=10&arg=--showcase');
    await until(page, /^showcase ready$/, 120);
    await page.keyboard.press('f');
    // Waves called early, one after another as their marks come back, until eight are on.
    const waves = () => page.evaluate(() => window.kelOutput.filter((l) => /^wave /.test(l)).length);
    for (let called = await waves(); called < 8;) {
      await page.keyboard.press('Space');
      try {
        await page.waitForFunction((n) => window.kelOutput.filter((l) => /^wave /.test(l)).length > n, { timeout: 20000, polling: 50 }, called);
      } catch (e) { break; }
      called = await waves();
    }
    const fps = await page.evaluate(() => new Promise((done) => {
      const frames = [];
      const tick = (t) => { frames.push(t); if (t - frames[0] < 10000) requestAnimationFrame(tick); else done(frames); };
      requestAnimationFrame(tick);
    }).then((f) => ({ frames: f.length - 1, seconds: (f[f.length - 1] - f[0]) / 1000, worst: Math.max(...f.slice(1).map((t, i) => t - f[i])) })));
    if (process.env.SHOT) await page.screenshot({ path: process.env.SHOT });
    const lines = await page.evaluate(() => window.kelOutput.filter((l) => /^wave /.test(l)).length);
    console.log(`dense battle (level 10, every spot built, ${lines} waves called): ${(fps.frames / fps.seconds).toFixed(1)} frames a second ` +
      `over ${fps.seconds.toFixed(1)} s, the slowest frame ${fps.worst.toFixed(1)} ms (the display's rate, 60, is the ceiling)`);
  } finally {
    await browser.close();
    server.close();
  }
})();
