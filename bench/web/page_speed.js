// How fast the browser's page is in Debian's headless chromium, served from 127.0.0.1, at
// 1280 x 720:
// - the time from asking for the page to the title screen's first frame ("ready") and to its
//   first popup;
// - the frames a second of level 10 with a top-level tower on every spot (--showcase) and
//   waves called at once at double speed: the fullest battle the game itself makes;
// - the frames a second of the dense battle (bench/dense_battle.h: 300 enemies, 40 towers, 200
//   projectiles, 60 effects, kept in play) drawn by the game's renderer in a page of its own
//   (bench/web/dense_page.cpp), beside its floor: the same canvas only cleared and presented.
// A frame rate counts the page's animation frames and the frames the page itself says it drew;
// the two must agree, and the dense battle must have stayed in play with its crowd for every
// one of them, or the figure is an error, not a figure.
//   node page_speed.js GAME_PAGE_DIR DENSE_PAGE_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [gameDir, denseDir] = process.argv.slice(2).map((d) => path.resolve(d));
const W = 1280, H = 720;
const ENEMIES = 300, PROJECTILES = 200, SECONDS = 8;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
// /game/ is the game's page, /bench/ the dense battle's.
const roots = { game: gameDir, bench: denseDir };
const server = http.createServer((req, res) => {
  const [, root, rest] = /^\/([^/]+)\/(.*)$/.exec(new URL(req.url, 'http://x').pathname) || [];
  const dir = roots[root];
  const file = dir && path.join(dir, path.normalize('/' + decodeURIComponent(rest)));
  if (!file || !file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});

const load = () => `load ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`;

async function until(page, pattern, seconds) {
  await page.waitForFunction((src) => window.kelOutput.some((l) => new RegExp(src).test(l)), { timeout: seconds * 1000, polling: 10 }, pattern.source);
}

// The page's animation frames over `seconds`, and, when the page publishes it (the dense
// battle's page), what it says after each: its own frame count, its frames out of play, the
// fewest enemies and projectiles seen.
function countFrames(page, seconds) {
  return page.evaluate((ms) => new Promise((done) => {
    const times = [];
    let first = null, last = null, fewestEnemies = Infinity, fewestProjectiles = Infinity;
    const tick = (t) => {
      times.push(t);
      const d = window.Module && Module.kelDense;
      if (d) {
        if (!first) first = { ...d };
        last = { ...d };
        fewestEnemies = Math.min(fewestEnemies, d.enemies);
        fewestProjectiles = Math.min(fewestProjectiles, d.projectiles);
      }
      if (t - times[0] < ms) { requestAnimationFrame(tick); return; }
      const gaps = times.slice(1).map((v, i) => v - times[i]);
      done({
        frames: times.length - 1, seconds: (t - times[0]) / 1000, worst: Math.max(...gaps),
        own: first && { frames: last.frames - first.frames, outOfPlay: last.outOfPlay - first.outOfPlay, fewestEnemies, fewestProjectiles,
                        playMs: (last.playMs - first.playMs) / Math.max(1, last.frames - first.frames),
                        drawMs: (last.drawMs - first.drawMs) / Math.max(1, last.frames - first.frames) },
      });
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
}

const rate = (m) => (m.frames / m.seconds).toFixed(1);

// Frames the page drew by its own count, against the animation frames: one each, give or
// take the frame the count was read in.
function checkAgree(what, m) {
  if (!m.own) throw new Error(`${what}: the page published no frame count`);
  if (Math.abs(m.own.frames - m.frames) > Math.max(2, m.frames / 50))
    throw new Error(`${what}: ${m.frames} animation frames but ${m.own.frames} frames drawn by the page's own count`);
}

async function densePage(browser, args) {
  const page = await browser.newPage();
  await page.setViewport({ width: W, height: H });
  page.on('pageerror', (e) => console.error('page error: ' + e.message));
  const query = args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  await page.goto(`http://127.0.0.1:${server.address().port}/bench/dense.html?${query}`);
  await until(page, /^(in play|failed)$/, 180);
  if (await page.evaluate(() => window.kelOutput.includes('failed'))) throw new Error('the dense battle\'s page did not start');
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  if (size[0] !== W || size[1] !== H) throw new Error(`the dense battle's page draws ${size.join(' x ')} pixels, not ${W} x ${H}`);
  return page;
}

(async () => {
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const base = `http://127.0.0.1:${server.address().port}/game/index.html?arg=--signal-file&arg=/dev/stdout`;
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--window-size=${W},${H}`] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: W, height: H });
    for (let run = 1; run <= 3; run++) {
      const t0 = Date.now();
      await page.goto(base);
      await until(page, /^ready$/, 60);
      const ready = Date.now() - t0;
      await until(page, /^popup shown /, 60);
      console.log(`run ${run}: title on the screen ${ready} ms, its first popup ${Date.now() - t0} ms after asking for the page (${load()})`);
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
    const full = await countFrames(page, 10);
    if (process.env.SHOT) await page.screenshot({ path: process.env.SHOT });
    console.log(`level 10, every spot built, ${await waves()} waves called: ${rate(full)} frames a second over ${full.seconds.toFixed(1)} s, ` +
      `the slowest frame ${full.worst.toFixed(1)} ms (the display's rate, 60, is the ceiling; ${load()})`);
    await page.close();

    const floorPage = await densePage(browser, ['--floor']);
    const floor = await countFrames(floorPage, SECONDS);
    checkAgree('the floor', floor);
    await floorPage.close();

    const dense = await densePage(browser, []);
    const battle = await countFrames(dense, SECONDS);
    if (process.env.DENSE_SHOT) await dense.screenshot({ path: process.env.DENSE_SHOT });
    await dense.close();
    checkAgree('the dense battle', battle);
    const o = battle.own;
    if (o.outOfPlay > 0 || o.fewestEnemies < ENEMIES - ENEMIES / 10 || o.fewestProjectiles < PROJECTILES * 0.9)
      throw new Error(`the dense battle left play (${o.outOfPlay} of ${o.frames} frames out of play, as few as ${o.fewestEnemies} ` +
        `enemies and ${o.fewestProjectiles} projectiles): not measured`);
    console.log(`dense battle at ${W} x ${H} (${ENEMIES} enemies, 40 towers, ${PROJECTILES} projectiles, in play for all ${o.frames} frames, ` +
      `at least ${o.fewestEnemies} enemies and ${o.fewestProjectiles} projectiles): ${rate(battle)} frames a second over ${battle.seconds.toFixed(1)} s, ` +
      `the slowest frame ${battle.worst.toFixed(1)} ms, a frame's play ${o.playMs.toFixed(1)} ms and drawing ${o.drawMs.toFixed(1)} ms; floor (the canvas cleared and presented) ${rate(floor)} frames a second (${load()})`);
  } catch (e) {
    console.error(`page speed: ${e.message}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
})();
