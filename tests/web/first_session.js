// The browser end-to-end test: Debian's chromium plays the game's page as a new player's first
// session, with real touch and mouse events: the daily gift, the title, the level map, level
// 1's ready popup, its battle won with taps on the boards, the victory with its stars, back on
// the map with level 2 open; then the page is reloaded and the record (stars, gems) is still
// there. A second tab opened beside the first plays read-only and says so, the first tab's
// saves stand in the browser's storage, and once the first tab closes the second, reloaded,
// keeps the progress. It waits for the game's own milestones (its signal lines, printed to the
// page's output with --signal-file /dev/stdout, and its notes in the console), never for a
// fixed time.
//   node first_session.js PAGE_DIR OUT_DIR LEVEL_1_TEMPLATE SAVE_TOOL
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [pageDir, outDir, levelFile, saveTool] = process.argv.slice(2).map((a) => path.resolve(a));
const W = 1280, H = 720, K = W / 1920;  // the picture fills the 16:9 page; points are of 1920 x 1080
const started = Date.now();
fs.rmSync(outDir, { recursive: true, force: true });
fs.mkdirSync(outDir, { recursive: true });

// A static server of the page, as any would serve it.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '') || 'index.html';
    const file = path.join(pageDir, name);
    if (!file.startsWith(path.resolve(pageDir)) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

let page;  // the tab being played
const count = () => page.evaluate(() => window.kelOutput.length);
const said = (tab = page) => tab.evaluate(() => window.kelOutput.join('\n'));
// Each tab's console: the game's notes and errors (its stderr) and the page's own notes.
const consoleOf = new Map();
let consoleLines = [];  // the first tab's
// Waits for a note in a tab's console, `after` lines on.
async function waitConsole(pattern, after, seconds, tab = page) {
  const lines = consoleOf.get(tab);
  const end = Date.now() + seconds * 1000;
  while (!lines.slice(after).some((l) => pattern.test(l))) {
    if (Date.now() > end) throw new Error(`no '${pattern.source}' in the console within ${seconds} s`);
    // The next line, or the bound: a console gone quiet is an error too, not a wait for ever.
    let bound;
    await Promise.race([new Promise((ok) => tab.once('console', ok)), new Promise((ok) => { bound = setTimeout(ok, end - Date.now() + 1); })]);
    clearTimeout(bound);
  }
}
// Waits until a line after the first `after` matches; a generous bound, not a pause.
async function waitSignal(pattern, after, seconds, tab = page) {
  try {
    await tab.waitForFunction((src, from) => window.kelOutput.slice(from).some((l) => new RegExp(src).test(l)),
      { timeout: seconds * 1000, polling: 50 }, pattern.source, after);
  } catch (e) {
    throw new Error(`no '${pattern.source}' from the game within ${seconds} s (the tab ${await tab.evaluate(() => document.visibilityState)}); it said:\n${await said(tab)}`);
  }
}
// A tab of the page in the test's browser, its console kept.
async function openTab(browser, url) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: W, height: H, hasTouch: true });
  const lines = [];
  consoleOf.set(tab, lines);
  tab.on('pageerror', (e) => console.error('page error: ' + e.message));
  tab.on('console', (m) => lines.push(m.text()));
  await tab.goto(url);
  return tab;
}
// The page's notes on which tab writes the browser's storage (platform/web/storage.js).
const WRITES = /^keltrovia: this tab keeps the game's progress in the browser's storage$/;
const READ_ONLY = /^keltrovia: another tab of the game holds the browser's storage; this tab saves nothing$/;
async function lineAfter(pattern, after) {
  const lines = await page.evaluate((from) => window.kelOutput.slice(from), after);
  return lines.filter((l) => pattern.test(l)).pop();
}
// A real touch (or mouse click) at a point of the 1920 x 1080 picture, or of the page with
// `pagePoint`, until the game says `pattern`. A tap the game did not see (its page still
// settling) is tried again, a few times.
async function press(how, x, y, pattern, { pagePoint = false, bound = 20 } = {}) {
  const px = pagePoint ? x : x * K, py = pagePoint ? y : y * K;
  for (let attempt = 1; attempt <= 3; attempt++) {
    const n = await count();
    if (how === 'touch') await page.touchscreen.tap(px, py);
    else await page.mouse.click(px, py);
    try { await waitSignal(pattern, n, bound); return; } catch (e) { if (attempt === 3) throw e; }
  }
}
const tap = (x, y, pattern, o) => press('touch', x, y, pattern, o);
const click = (x, y, pattern, o) => press('mouse', x, y, pattern, o);
const shot = (name) => page.screenshot({ path: path.join(outDir, name) });

// The colour at a point of a screenshot, read by the browser itself from the PNG.
async function colourAt(file, x, y) {
  const png = fs.readFileSync(path.join(outDir, file)).toString('base64');
  const probe = await page.browser().newPage();
  const rgb = await probe.evaluate(async (data, px, py) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(px, py, 1, 1).data.slice(0, 3));
  }, png, Math.round(x * K), Math.round(y * K));
  await probe.close();
  await page.bringToFront();  // the tab in play, not whichever the browser shows next
  return rgb;
}
async function expectColour(file, x, y, hex, tolerance, what) {
  const want = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const got = await colourAt(file, x, y);
  if (got.some((v, i) => Math.abs(v - want[i]) > tolerance))
    throw new Error(`${what}: ${file} at ${x},${y} is rgb(${got}), not #${hex}`);
}

// The build spots and the wave mark of a level, as picture points, from its own template.
function pointsOf(group) {
  const level = JSON.parse(fs.readFileSync(levelFile, 'utf8'));
  return level.children.find((c) => c.name === group).children.map((o) => [960 + 100 * o.position[0], 540 - 100 * o.position[1]]);
}

// The record the page keeps in the browser's storage (or a file), deciphered by the game's own
// save tool.
async function record(name) {
  const file = path.join(outDir, name);
  if (!fs.existsSync(file)) {
    const bytes = await page.evaluate(() => Array.from(Module.FS.readFile('/keltrovia/PlayerData.xml')));
    fs.writeFileSync(file, Buffer.from(bytes));
  }
  return decoded(file);
}
// What the browser's storage itself holds (emscripten's IDBFS: one IndexedDB database named
// after the folder, an entry per file and folder), read by a tab of the page: each entry's time
// and bytes.
function storage(tab) {
  return tab.evaluate(() => new Promise((ok, fail) => {
    const open = indexedDB.open('/keltrovia');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const db = open.result, entries = {};
      const walk = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      walk.onerror = () => fail(walk.error);
      walk.onsuccess = () => {
        const at = walk.result;
        if (!at) { db.close(); ok(entries); return; }
        const bytes = at.value.contents;
        let text = null;
        if (bytes) {
          text = '';
          for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
        }
        entries[at.key] = { time: new Date(at.value.timestamp).getTime(), bytes: text === null ? null : btoa(text) };
        at.continue();
      };
    };
  }));
}
function decoded(file) {
  const xml = execFileSync(saveTool, ['decode', file], { encoding: 'utf8' });
  const gems = Number(/<GEM>(-?\d+)<\/GEM>/.exec(xml)[1]);
  const normal = /<LIST_STAR_NORMAL>([\s\S]*?)<\/LIST_STAR_NORMAL>/.exec(xml);
  const stars = normal ? Number(/<int>(-?\d+)<\/int>/.exec(normal[1])[1]) : 0;
  return { gems, stars };
}

// The battle, played as a cautious new player would: archers on the free spots while the
// purse allows, the first wave called at its mark, double speed, more archers as waves begin.
async function winBattle() {
  const from = await count();
  const over = async () => /status (Victory|Gameover)/.test((await page.evaluate((f) => window.kelOutput.slice(f).join('\n'), from)));
  const spots = pointsOf('TowerPos');
  let next = 0;
  const build = async () => {
    while (next < spots.length && !(await over())) {
      const n = await count();
      let bought = false;
      for (let attempt = 1; attempt <= 3 && !bought; attempt++) {
        const m = await count();
        await page.touchscreen.tap(spots[next][0] * K, spots[next][1] * K);
        try { await waitSignal(/^button .*\/Buy_tower_archer \d+ \d+$/, m, 20); } catch (e) { continue; }
        const [, x, y] = /(\d+) (\d+)$/.exec(await lineAfter(/^button .*\/Buy_tower_archer /, m));
        try { await tap(Number(x), Number(y), /^pressed .*\/Buy_tower_archer$/, { pagePoint: true }); bought = true; } catch (e) { /* again */ }
      }
      if (!bought) {
        if (await over()) return;
        throw new Error(`the archer on the spot at ${spots[next]} was never bought; the game said:\n${await said()}`);
      }
      // Short of coins: the note says so; its corner button closes it (its OK opens the shop).
      if (/^popup shown Note$/m.test(await page.evaluate((f) => window.kelOutput.slice(f).join('\n'), n))) {
        await tap(1380, 300, /^popup hidden Note$/);
        return;
      }
      next++;
    }
  };
  await build();
  const [mx, my] = pointsOf('MARK_GROUP')[0];
  await tap(mx, my, /^wave 1$/);
  await tap(1700, 60, /^pressed HUD\/Faster$/);
  for (let wave = 2; !(await over()); wave++) {
    await waitSignal(new RegExp(`^wave ${wave}$|^status (Victory|Gameover)$`), from, 900);
    await build();
  }
  await waitSignal(/^status Victory$/, from, 10);
}

async function closeAdvertisementAfter(n) {
  // The once-a-run card, when one comes up within a few seconds of game time.
  try { await waitSignal(/^advertisement shown card$/, n, 15); } catch (e) { return; }
  await tap(1704, 112, /^pressed HouseCard\/Card\/Close$/);
}

(async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/index.html?` +
    ['--signal-file', '/dev/stdout', '--fixed-step', '--draw-every', '16'].map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--window-size=${W},${H}`],
  });
  let step = 'opening the page';
  try {
    const opened = Date.now();
    page = await openTab(browser, url);
    consoleLines = consoleOf.get(page);
    step = 'the daily gift';
    await waitSignal(/^popup shown CheckIn$/, 0, 120);
    console.log(`title interactive ${Date.now() - opened} ms after the page was asked for`);
    await shot('0_check_in.png');
    await tap(360, 550, /^pressed .*\/CheckIn\/Panel\/Days\/Day 1$/);
    await tap(1710, 100, /^popup hidden CheckIn$/);
    await shot('1_title.png');
    step = 'a turned phone';
    let n = await count();
    await page.setViewport({ width: 720, height: 1280, hasTouch: true });
    await waitSignal(/^window 720x1280$/, n, 30);
    await shot('1_title_turned.png');
    n = await count();
    await page.setViewport({ width: W, height: H, hasTouch: true });
    await waitSignal(/^window 1280x720$/, n, 30);
    step = 'the level map';
    n = await count();
    // Two fingers: the first on PLAY, a second on SETTINGS while it rests. The first is the
    // pointer; the second is ignored.
    const touches = await page.target().createCDPSession();
    const at = (x, y, id) => ({ x: x * K, y: y * K, id });
    await touches.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(960, 571, 1)] });
    await touches.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(960, 571, 1), at(440, 935, 2)] });
    await touches.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [at(960, 571, 1)] });
    await touches.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitSignal(/^scene shown LevelSelection$/, n, 60);
    const during = await page.evaluate((f) => window.kelOutput.slice(f).join('\n'), n);
    if (/^pressed .*Setting/m.test(during) || /^popup shown Setting$/m.test(during))
      throw new Error('the second finger pressed SETTINGS:\n' + during);
    await waitSignal(/^cover lifted$/, n, 60);
    await closeAdvertisementAfter(n);
    await shot('2_map.png');
    await waitConsole(WRITES, 0, 10);
    // A second tab while the first plays: it reads the progress, says it saves nothing and
    // leaves the storage to the first, which plays on (the second, in the background, idles).
    step = 'a second tab';
    const second = await openTab(browser, url);
    await waitSignal(/^ready$/, 0, 120, second);
    await waitConsole(READ_ONLY, 0, 10, second);
    await waitConsole(/^notice shown: notice_tab_in_use$/, 0, 60, second);
    await second.screenshot({ path: path.join(outDir, '2_second_tab.png') });
    await page.bringToFront();
    step = 'level 1';
    await tap(169, 521, /^popup shown Ready$/);
    await shot('3_ready.png');
    n = await count();
    await click(959, 870, /^scene shown Gameplay$/);  // a mouse works as well as a finger
    await waitSignal(/^popup shown Tutorial$/, n, 120);
    await tap(1659, 117, /^popup hidden Tutorial$/);
    await shot('4_battle.png');
    step = 'the battle';
    n = await count();
    await winBattle();
    await waitSignal(/^victory shown [123] stars$/, n, 120);
    await shot('5_victory.png');
    step = 'back on the map';
    n = await count();
    await tap(1195, 820, /^pressed .*\/Victory\/Panel\/Continue$/);
    await closeAdvertisementAfter(n);
    await waitSignal(/^scene shown LevelSelection$/, n, 120);
    await waitSignal(/^cover lifted$/, n, 60);
    await shot('6_map.png');
    // Level 1's medallion gold, level 2's gold too (open), no longer a grey stone.
    await expectColour('2_map.png', 355, 470, 'a8a196', 40, 'level 2 before the battle (locked)');
    await expectColour('6_map.png', 140, 540, 'ffdc5a', 40, 'level 1 after the battle');
    await expectColour('6_map.png', 355, 470, 'ffd749', 40, 'level 2 after the battle (open)');
    const won = await record('record-won.xml');
    if (won.stars < 1 || won.stars > 3) throw new Error(`level 1 has ${won.stars} Normal stars in the record`);
    if (won.gems < 80 + 30) throw new Error(`the record holds ${won.gems} gems`);

    step = 'the reload';
    let c = consoleLines.length;
    await page.reload();
    await waitSignal(/^ready$/, 0, 120);
    await waitConsole(WRITES, c, 10);  // the lock goes with the tab, not the document
    const kept = await record('record-reloaded.xml');
    if (kept.stars !== won.stars || kept.gems !== won.gems)
      throw new Error(`after the reload the record holds ${kept.stars} stars and ${kept.gems} gems, not ${won.stars} and ${won.gems}`);
    n = await count();
    await tap(960, 571, /^scene shown LevelSelection$/);
    await waitSignal(/^cover lifted$/, n, 60);
    await closeAdvertisementAfter(n);
    await shot('7_map_reloaded.png');
    await expectColour('7_map_reloaded.png', 355, 470, 'ffd749', 40, 'level 2 after the reload');

    // Export: the settings popup's button downloads the save itself; Import: a file that does
    // not read is refused with the reason, the record untouched; the exported file is taken.
    step = 'the export';
    const downloads = path.join(outDir, 'downloads');
    const cdp = await page.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    const downloaded = new Promise((ok) => cdp.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') ok(); }));
    await tap(1837, 62, /^popup shown Setting$/);
    await tap(520, 124, /^pressed .*\/Export$/);
    await downloaded;
    fs.copyFileSync(path.join(downloads, 'PlayerData.export.xml'), path.join(outDir, 'exported.xml'));
    await shot('8_exported.png');
    // The banner that says where the save went lies over the popup's top row: closed.
    const closeBanner = () => tap(1770, 105, /^pressed .*NoticeBanner\/Panel\/Close$/);
    await closeBanner();
    const exported = await record('exported.xml');
    if (exported.stars !== won.stars || exported.gems !== won.gems)
      throw new Error(`the exported save holds ${exported.stars} stars and ${exported.gems} gems, not ${won.stars} and ${won.gems}`);
    step = 'the import of a broken file';
    const broken = path.join(outDir, 'broken.xml');
    fs.writeFileSync(broken, 'not a save at all');
    const importing = async (file) => {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 30000 }), tap(1399, 124, /^pressed .*\/Import$/)]);
      await chooser.accept([file]);
    };
    c = consoleLines.length;
    await importing(broken);
    await waitConsole(/save not imported: /, c, 60);
    await shot('9_import_refused.png');
    fs.rmSync(path.join(outDir, 'record-after-refusal.xml'), { force: true });
    const untouched = await record('record-after-refusal.xml');
    if (untouched.stars !== won.stars || untouched.gems !== won.gems) throw new Error('a refused import changed the record');
    step = 'the import of the exported file';
    await closeBanner();
    n = await count();
    await importing(path.join(outDir, 'exported.xml'));
    await waitSignal(/^scene shown Menu$/, n, 60);
    const imported = await record('record-imported.xml');
    if (imported.stars !== won.stars || imported.gems !== won.gems) throw new Error('the imported save is not the exported one');

    // The storage holds the first tab's record, byte for byte. The second tab, reloaded while
    // the first plays on, again reads and saves nothing (it says so where it would have saved),
    // and the storage is as the first tab left it, file for file. Then the first tab closes and
    // the second, reloaded, takes the storage and the progress in it.
    step = 'the second tab beside the first';
    const flush = () => new Promise((ok) => { Module.kelPersisted = ok; Module.kelPersist(); });
    await page.evaluate(flush);
    await record('record-first-tab.xml');
    const before = await storage(page);
    const main = before['/keltrovia/PlayerData.xml'];
    if (!main || !Buffer.from(main.bytes, 'base64').equals(fs.readFileSync(path.join(outDir, 'record-first-tab.xml'))))
      throw new Error('the browser\'s storage does not hold the first tab\'s record');
    await second.evaluate(flush);  // what the second tab's going away writes
    c = consoleOf.get(second).length;
    await second.bringToFront();
    await second.reload();
    await waitSignal(/^ready$/, 0, 120, second);
    await waitConsole(READ_ONLY, c, 10, second);
    await waitConsole(/NOT SAVED: another copy of the game/, c, 60, second);
    const after = await storage(page);
    const changed = [...new Set([...Object.keys(before), ...Object.keys(after)])]
      .filter((k) => JSON.stringify(before[k]) !== JSON.stringify(after[k]));
    if (changed.length) throw new Error(`the second tab changed the browser's storage: ${changed.join(', ')}`);
    step = 'the second tab after the first';
    await page.close();
    // The browser frees the closed tab's lock on its own time: the reload waits for that.
    await second.waitForFunction(async () => !(await navigator.locks.query()).held.some((l) => l.name === 'keltrovia-storage'),
      { timeout: 30000, polling: 50 });
    page = second;
    c = consoleOf.get(page).length;
    await page.reload();
    await waitSignal(/^ready$/, 0, 120);
    await waitConsole(WRITES, c, 10);
    const handed = await record('record-second-tab.xml');
    if (handed.stars !== won.stars || handed.gems !== won.gems)
      throw new Error(`the second tab, reloaded, holds ${handed.stars} stars and ${handed.gems} gems, not ${won.stars} and ${won.gems}`);
    await shot('10_second_tab_reloaded.png');
    console.log(`first session: level 1 won with ${won.stars} stars, ${won.gems} gems, kept over a reload; a second tab ` +
      'read-only beside the first, then writing once the first closed; ' +
      `${((Date.now() - started) / 1000).toFixed(1)} s; pictures in ${outDir}`);
  } catch (e) {
    await shot('failed.png').catch(() => {});
    console.error(`browser first session: stopped at ${step}: ${e.message}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
