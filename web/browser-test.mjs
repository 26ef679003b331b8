// The browser build in a real browser: serves a built web folder on 127.0.0.1, opens it in headless
// Chromium on a phone-sized touch screen, plays one seeded autoplayed race, checks its result line and a
// screenshot of the race, then reloads the page and checks that the level counter survived.
//
//   node web/browser-test.mjs BUILD_WEB_DIR [--shots DIR]
// Prints the figures (sizes, time to the first menu frame) and ends with "N passed, N failed".
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';

const dir = resolve(process.argv[2] || 'build-web');
const shotsArg = process.argv.indexOf('--shots');
const shots = shotsArg > 0 ? resolve(process.argv[shotsArg + 1]) : null;
// CHROMIUM names the browser; otherwise the first chromium on PATH.
function findChromium() {
  for (const folder of (process.env.PATH || '').split(':').filter(Boolean))
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(folder, name);
      if (existsSync(candidate)) return candidate;
    }
  return 'chromium';
}
const chromiumPath = process.env.CHROMIUM || findChromium();
const seed = process.env.ES_WEB_SEED || '7';
const savesFile = '/libsdl/Vellox/ElasticSprint/prefs.json';

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

// A static server for the build folder only; nothing outside it is reachable.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
function serve(root) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = resolve(root, '.' + (path === '/' ? '/index.html' : path));
    if (!file.startsWith(root + sep)) { res.writeHead(403).end(); return; }
    try {
      const body = readFileSync(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise(done => server.listen(0, '127.0.0.1', () => done(server)));
}

// Console lines of the page, with the time they arrived; waits for one matching a pattern.
class ConsoleLog {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', m => this.add(m.text()));
    page.on('pageerror', e => this.add('PAGE ERROR ' + e.message));
  }
  add(text) {
    const entry = { text, at: performance.now() };
    this.lines.push(entry);
    if (process.env.ES_WEB_VERBOSE) console.log('  | ' + text);
    this.waiters = this.waiters.filter(w => !(w.pattern.test(text) && (w.resolve(entry), true)));
  }
  mark() { return this.lines.length; }
  wait(pattern, ms, from = 0) {
    const seen = this.lines.slice(from).find(l => pattern.test(l.text));
    if (seen) return Promise.resolve(seen);
    return new Promise(resolveWait => {
      const waiter = { pattern, resolve: resolveWait };
      this.waiters.push(waiter);
      setTimeout(() => {
        this.waiters = this.waiters.filter(w => w !== waiter);
        resolveWait(null);
      }, ms);
    });
  }
  errors(from = 0) {
    return this.lines.slice(from).filter(l => /\[(error|critical)\]|PAGE ERROR|Aborted|RuntimeError/.test(l.text));
  }
}

// Colour statistics of a PNG, computed by the browser's own decoder.
async function pictureStats(context, png, reference) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ([data, ref]) => {
      async function pixels(b64) {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width; c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, c.width, c.height);
      }
      const a = await pixels(data);
      const b = ref ? await pixels(ref) : null;
      const colours = new Set();
      let grey = 0, sky = 0, changed = 0;
      const n = a.width * a.height;
      for (let i = 0; i < a.data.length; i += 4) {
        const r = a.data[i], g = a.data[i + 1], bl = a.data[i + 2];
        colours.add((r >> 3) << 10 | (g >> 3) << 5 | (bl >> 3));
        // Asphalt: a dull grey, cool or warm with the colour scheme.
        if (Math.max(r, g, bl) - Math.min(r, g, bl) < 40 && r > 50 && r < 170) grey++;
        if (bl > 180 && bl > r + 30) sky++;
        if (b && b.width === a.width &&
            Math.abs(r - b.data[i]) + Math.abs(g - b.data[i + 1]) + Math.abs(bl - b.data[i + 2]) > 60) changed++;
      }
      return { width: a.width, height: a.height, colours: colours.size, road: grey / n, sky: sky / n,
               changed: b ? changed / n : null };
    }, [png.toString('base64'), reference ? reference.toString('base64') : null]);
  } finally {
    await page.close();
  }
}

async function savedLevel(page) {
  return page.evaluate(file => {
    try {
      const prefs = JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' }));
      return prefs.ints ? prefs.ints['values.level'] ?? null : null;
    } catch (e) {
      return 'unreadable: ' + e;
    }
  }, savesFile);
}

const size = f => { try { return statSync(join(dir, f)).size; } catch { return 0; } };
const wasmBytes = size('elastic-sprint.wasm');
const dataBytes = size('elastic-sprint.data');
if (!check('the web build exists', wasmBytes > 0 && dataBytes > 0 && size('index.html') > 0, dir)) {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(1);
}
console.log(`figure: wasm ${(wasmBytes / 1048576).toFixed(2)} MiB, data ${(dataBytes / 1048576).toFixed(2)} MiB, ` +
            `script ${(size('elastic-sprint.js') / 1024).toFixed(0)} KiB`);

const server = await serve(dir);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'es-chromium-'));
const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
let context;
const watchdog = setTimeout(() => {
  check('the test finished in time', false, 'stopped after 8 minutes');
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(1);
}, 8 * 60 * 1000);

try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args,
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = context.pages()[0] || await context.newPage();
  const log = new ConsoleLog(page);

  // 1. A seeded autoplayed race, from a link.
  const started = performance.now();
  await page.goto(`${base}index.html?seed=${seed}&autoplay=1&races=1`);
  const menu = await log.wait(/GameStateMachine: \S+ -> Menu/, 90000);
  if (check('the game boots to the menu', !!menu)) {
    console.log(`figure: first menu frame after ${((menu.at - started) / 1000).toFixed(2)} s ` +
                `(first engine frame after ${((await page.evaluate(() => window.esFirstFrameAt || NaN)) / 1000).toFixed(2)} s)`);
  }
  const graphics = log.lines.find(l => /Graphics: .*WebGL 2/.test(l.text));
  check('WebGL 2 is in use', !!graphics, graphics ? graphics.text.replace(/^.*Graphics: /, '') : 'no Graphics line');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, dpr: devicePixelRatio };
  });
  check('the canvas fills the page at the device pixel ratio',
        canvas.cssW === 360 && canvas.cssH === 640 && canvas.w === 720 && canvas.h === 1280, JSON.stringify(canvas));
  const menuShot = await page.screenshot();

  const racing = await log.wait(/GameStateMachine: \S+ -> Game/, 60000);
  check('the autoplayed finger starts the race', !!racing);
  await page.waitForTimeout(4000);
  const raceShot = await page.screenshot();
  if (shots) {
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, 'boot.png'), menuShot);
    writeFileSync(join(shots, 'race.png'), raceShot);
  }
  const stats = await pictureStats(context, raceShot, menuShot);
  check('the screenshot shows the race (road, sky, a moved camera)',
        stats.colours > 200 && stats.road > 0.08 && stats.sky > 0.02 && stats.changed > 0.05, JSON.stringify(stats));

  const result = await log.wait(/^\{"race":1,/, 300000);
  let race = null;
  try { race = result && JSON.parse(result.text); } catch { race = null; }
  check('the race finishes and prints its result line', !!race && race.finished !== false && race.place >= 1,
        result ? result.text : 'no result line');
  const ended = await page.waitForFunction(() => window.esExitCode !== undefined, null, { timeout: 30000 })
    .then(() => page.evaluate(() => window.esExitCode)).catch(() => null);
  check('the run ends soundly after its race', ended === 0, `exit code ${ended}`);
  await page.waitForFunction(() => !Module.savesPending(), null, { timeout: 20000 }).catch(() => {});
  const stored = await savedLevel(page);
  const expected = race ? (race.place === 1 ? race.level + 1 : race.level) : null;
  check('the level counter is saved', typeof stored === 'number' && stored >= 1, `values.level = ${stored}`);
  check('no errors in the log of the race', log.errors().length === 0, log.errors().map(l => l.text).join(' | '));

  // 2. A plain reload: the saves come back from the browser's storage.
  const from = log.mark();
  await page.goto(`${base}index.html`);
  const chosen = await log.wait(/Level \d+ chosen/, 90000, from);
  const level = chosen ? +/Level (\d+) chosen/.exec(chosen.text)[1] : null;
  check('the level counter survives a reload', chosen && level === stored,
        `chose level ${level}, saved ${stored}${expected !== null ? `, expected ${expected}` : ''}`);
  const reloaded = await savedLevel(page);
  check('the saved file came back from IndexedDB', reloaded === stored, `values.level = ${reloaded}`);

  // 3. A finger on the phone screen: the touch starts the countdown and unlocks the sound.
  await log.wait(/GameStateMachine: \S+ -> Menu/, 60000, from);
  // The menu's buttons fade in after its first frame; a person's picture shows them.
  await page.waitForTimeout(2000);
  if (shots) writeFileSync(join(shots, 'menu.png'), await page.screenshot());
  const audioBefore = await page.evaluate(() => (Module.audioContexts || []).map(c => c.state).join(','));
  const touched = log.mark();
  await page.touchscreen.tap(180, 400);
  const countdown = await log.wait(/GameStateMachine: Menu -> Countdown/, 20000, touched);
  check('a tap on the touch screen starts the countdown', !!countdown);
  if (shots) writeFileSync(join(shots, 'reloaded.png'), await page.screenshot());
  const audioAfter = await page.evaluate(() => (Module.audioContexts || []).map(c => c.state).join(','));
  check('the sound starts with the first touch', /running/.test(audioAfter) && !/suspended/.test(audioAfter),
        `audio ${audioBefore || 'none'} -> ${audioAfter || 'none'}`);
  check('no errors in the log after the reload', log.errors(from).length === 0,
        log.errors(from).map(l => l.text).join(' | '));

  // 4. The other fingers of a desktop browser: a mouse click and the space bar, each on a fresh page.
  for (const [name, press] of [['a mouse click', () => page.mouse.click(180, 400)],
                               ['the space bar', () => page.keyboard.press('Space')]]) {
    const at = log.mark();
    await page.goto(`${base}index.html`);
    await log.wait(/GameStateMachine: \S+ -> Menu/, 60000, at);
    await page.waitForTimeout(500);
    const pressed = log.mark();
    await press();
    check(`${name} starts the countdown`, !!await log.wait(/GameStateMachine: Menu -> Countdown/, 20000, pressed));
  }
} catch (e) {
  check('the test ran', false, e.stack || String(e));
} finally {
  clearTimeout(watchdog);
  if (context) await context.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
