// The browser build in a real browser: serves a built web folder on 127.0.0.1 (with the server of
// `make web-serve`), opens it in headless Chromium as a phone-sized touch screen and checks, through the
// DevTools protocol where the page cannot tell: the bytes of the first and second visit, seeded autoplayed
// races whose result lines must equal the desktop's, the game's own work per frame with the CPU slowed 4x,
// installability, the service worker's cache (offline, and replaced by a new build), the saves after a
// reload, the fingers, the phone's services (the API and analytics through fetch, share, new tabs, the
// network's events, F12's download) and the time to the menu on a slow phone network.
//
//   node web/browser-test.mjs BUILD_WEB_DIR [--desktop EXECUTABLE] [--shots DIR]
// Prints the figures and ends with "N passed, N failed".
import { chromium } from 'playwright-core';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from './server.mjs';

const dir = resolve(process.argv[2] || 'build-web');
const option = name => { const i = process.argv.indexOf(name); return i > 0 ? process.argv[i + 1] : null; };
const shots = option('--shots') ? resolve(option('--shots')) : null;
const desktop = option('--desktop') ? resolve(option('--desktop')) : null;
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
const races = 3;
const savesFile = '/libsdl/Vellox/ElasticSprint/prefs.json';

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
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


const mib = n => (n / 1048576).toFixed(2) + ' MiB';
const size = f => { try { return statSync(join(dir, f)).size; } catch { return 0; } };
const wasmBytes = size('elastic-sprint.wasm');
const dataBytes = size('elastic-sprint.data');
if (!check('the web build exists', wasmBytes > 0 && dataBytes > 0 && size('index.html') > 0 && size('sw.js') > 0, dir)) {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(1);
}
console.log(`figure: wasm ${mib(wasmBytes)} (gzip ${mib(size('elastic-sprint.wasm.gz'))}), data ${mib(dataBytes)} ` +
            `(gzip ${mib(size('elastic-sprint.data.gz'))}), script ${(size('elastic-sprint.js') / 1024).toFixed(0)} KiB`);
const version = readFileSync(join(dir, 'version.txt'), 'utf8').trim();

// The desktop's lines for the same seed: the browser must print exactly these.
function desktopLines() {
  if (!desktop || !existsSync(desktop)) return null;
  const data = mkdtempSync(join(tmpdir(), 'es-desktop-'));
  try {
    const run = spawnSync(desktop, ['--headless', '--races', String(races), '--seed', seed, '--data-dir', data,
                                    '--log-level', 'warn'], { encoding: 'utf8', timeout: 120000 });
    return run.status === 0 ? run.stdout.split('\n').filter(l => /^\{"race":/.test(l)) : null;
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

// The bytes a page load moved over the network, as DevTools counts them (headers and compressed bodies),
// and how each response came (its encoding and type, by URL).
class Traffic {
  constructor(cdp) {
    this.bytes = 0;
    this.fromCache = 0;
    this.responses = new Map();
    this.requests = new Map();
    cdp.on('Network.responseReceived', e => {
      this.requests.set(e.requestId, e.response);
      this.responses.set(new URL(e.response.url).pathname, e.response);
    });
    cdp.on('Network.loadingFinished', e => {
      const response = this.requests.get(e.requestId);
      if (response && response.fromServiceWorker) this.fromCache++;
      else this.bytes += e.encodedDataLength;
    });
  }
  reset() { this.bytes = 0; this.fromCache = 0; this.responses.clear(); }
}

const median = v => v.length ? [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)] : NaN;
const percentile = (v, p) => v.length ? [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * p))] : NaN;

const hooks = {};
const server = await serve(dir, { hooks });
const base = `http://127.0.0.1:${server.address().port}/`;
const profiles = [];
const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
async function phone() {
  const profile = mkdtempSync(join(tmpdir(), 'es-chromium-'));
  profiles.push(profile);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args, serviceWorkers: 'allow',
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
    acceptDownloads: true });
  const page = context.pages()[0] || await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  return { context, page, cdp, log: new ConsoleLog(page), traffic: new Traffic(cdp) };
}
let contexts = [];
const watchdog = setTimeout(() => {
  check('the test finished in time', false, 'stopped after 9 minutes');
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(1);
}, 9 * 60 * 1000);

try {
  const expectedLines = desktopLines();
  check('the desktop plays the seeded races', expectedLines && expectedLines.length === races,
        expectedLines ? `${expectedLines.length} lines` : `no lines from ${desktop}`);
  const { context, page, cdp, log, traffic } = await phone();
  contexts.push(context);
  // The phone's vibrator, stubbed: it records each pattern the game asks for.
  await context.addInitScript(() => {
    window.esVibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true, writable: true, value(pattern) {
      window.esVibrations.push([].concat(pattern));
      return true;
    } });
  });

  // 1. The first visit: a seeded autoplayed run of races, from a link.
  const started = performance.now();
  await page.goto(`${base}index.html?seed=${seed}&autoplay=1&races=${races}`);
  const menu = await log.wait(/GameStateMachine: \S+ -> Menu/, 90000);
  const firstBytes = traffic.bytes;
  if (check('the game boots to the menu', !!menu)) {
    console.log(`figure: first menu frame after ${((menu.at - started) / 1000).toFixed(2)} s ` +
                `(first engine frame after ${((await page.evaluate(() => window.esFirstFrameAt || NaN)) / 1000).toFixed(2)} s)`);
  }
  console.log(`figure: first visit ${mib(firstBytes)} transferred (before compression and Ogg sound: 16.7 MB)`);
  check('the first visit transfers at most 5 MB', firstBytes > 0 && firstBytes <= 5e6, mib(firstBytes));
  const wasm = traffic.responses.get('/elastic-sprint.wasm');
  const wasmHeaders = wasm ? Object.fromEntries(Object.entries(wasm.headers).map(([k, v]) => [k.toLowerCase(), v])) : {};
  check('the wasm comes compressed, as application/wasm',
        /gzip|br/.test(wasmHeaders['content-encoding'] || '') && wasmHeaders['content-type'] === 'application/wasm',
        JSON.stringify({ encoding: wasmHeaders['content-encoding'], type: wasmHeaders['content-type'] }));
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
  await page.waitForTimeout(3000);
  const raceShot = await page.screenshot();
  if (shots) {
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, 'boot.png'), menuShot);
    writeFileSync(join(shots, 'race.png'), raceShot);
  }
  const stats = await pictureStats(context, raceShot, menuShot);
  check('the screenshot shows the race (road, sky, a moved camera)',
        stats.colours > 200 && stats.road > 0.08 && stats.sky > 0.02 && stats.changed > 0.05, JSON.stringify(stats));

  // A phone's CPU: the game's own work per displayed frame with the CPU slowed 4x, during the race.
  await page.evaluate(() => { Module.frameWork.length = 0; });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.waitForTimeout(6000);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const work = await page.evaluate(() => Module.frameWork.slice());
  const frameMs = [], stepMs = [];
  for (let i = 0; i + 1 < work.length; i += 2) {
    frameMs.push(work[i]);
    if (work[i + 1] > 0) stepMs.push(work[i] / work[i + 1]);
  }
  if (check('the game reports its work per frame', frameMs.length > 5, `${frameMs.length} frames`)) {
    const m = median(frameMs), p95 = percentile(frameMs, 0.95);
    console.log(`figure: the game's work per frame at 4x CPU: median ${m.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms ` +
                `over ${frameMs.length} frames (per step: median ${median(stepMs).toFixed(1)} ms); ` +
                `goal median <= 8 ms, p95 <= 16 ms: ${m <= 8 && p95 <= 16 ? 'met' : 'missed'}`);
  }

  const lines = [];
  for (let r = 1; r <= races; r++) {
    const line = await log.wait(new RegExp(`^\\{"race":${r},`), 300000);
    lines.push(line ? line.text : null);
  }
  check(`the ${races} races print their result lines`, lines.every(Boolean), lines.join(' '));
  check('the races equal the desktop\'s for the same seed',
        !!expectedLines && lines.length === expectedLines.length && lines.every((l, i) => l === expectedLines[i]),
        lines.map((l, i) => l === (expectedLines || [])[i] ? `race ${i + 1} same` :
                                `race ${i + 1}: browser ${l} desktop ${(expectedLines || [])[i]}`).join('; '));
  const ended = await page.waitForFunction(() => window.esExitCode !== undefined, null, { timeout: 30000 })
    .then(() => page.evaluate(() => window.esExitCode)).catch(() => null);
  check('the run ends soundly after its races', ended === 0, `exit code ${ended}`);
  await page.waitForFunction(() => !Module.savesPending(), null, { timeout: 20000 }).catch(() => {});
  const stored = await savedLevel(page);
  check('the level counter is saved', typeof stored === 'number' && stored >= 1, `values.level = ${stored}`);
  const vibrations = await page.evaluate(() => window.esVibrations);
  const seen = [...new Set(vibrations.map(p => p.join(',')))];
  console.log(`figure: ${vibrations.length} vibrations in the races, patterns (ms) ${seen.map(p => '[' + p + ']').join(' ')}`);
  check('the races vibrate through navigator.vibrate with the events\' patterns',
        vibrations.length > 0 && vibrations.every(p => p.length > 0 && p.every(ms => ms > 0 && ms <= 1000)), seen.join(' | '));
  check('no errors in the log of the races', log.errors().length === 0, log.errors().map(l => l.text).join(' | '));

  // 2. Installable, and cached by the service worker for the next visit.
  const installability = await cdp.send('Page.getInstallabilityErrors').catch(e => ({ failed: String(e) }));
  check('Chromium finds the game installable',
        Array.isArray(installability.installabilityErrors) && installability.installabilityErrors.length === 0,
        JSON.stringify(installability.installabilityErrors || installability));
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then(r => r.json()));
  const sizes = (manifest.icons || []).map(i => i.sizes);
  check('the manifest asks for portrait, full screen, a theme colour and phone icon sizes',
        manifest.orientation === 'portrait' && manifest.display === 'fullscreen' && !!manifest.theme_color &&
        ['48x48', '72x72', '96x96', '144x144', '192x192', '512x512'].every(x => sizes.includes(x)), sizes.join(' '));
  const cached = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const keys = await caches.keys();
    const entries = [];
    for (const k of keys) for (const r of await (await caches.open(k)).keys()) entries.push(new URL(r.url).pathname);
    return { keys, entries };
  });
  check('the service worker caches this build\'s files under its version',
        cached.keys.length === 1 && cached.keys[0] === `elastic-sprint-${version}` &&
        ['/index.html', '/elastic-sprint.wasm', '/elastic-sprint.data', '/elastic-sprint.js', '/assets.js']
          .every(f => cached.entries.includes(f)), JSON.stringify(cached.keys) + ` ${cached.entries.length} files`);

  // 3. The second visit: from the cache; the saves come back from the browser's storage.
  let from = log.mark();
  traffic.reset();
  const sentBefore = server.sentBytes;
  const again = performance.now();
  await page.goto(`${base}index.html`);
  const secondMenu = await log.wait(/GameStateMachine: \S+ -> Menu/, 90000, from);
  console.log(`figure: second visit ${mib(traffic.bytes)} transferred (${traffic.fromCache} files from the ` +
              `service worker, ${mib(server.sentBytes - sentBefore)} of bodies sent), menu after ` +
              `${secondMenu ? ((secondMenu.at - again) / 1000).toFixed(2) : '?'} s`);
  check('the second visit starts from the cache', traffic.fromCache >= 4 && server.sentBytes - sentBefore < 100000,
        `${traffic.fromCache} files from the service worker, ${server.sentBytes - sentBefore} bytes sent`);
  const chosen = await log.wait(/Level \d+ chosen/, 90000, from);
  const level = chosen ? +/Level (\d+) chosen/.exec(chosen.text)[1] : null;
  check('the level counter survives a reload', chosen && level === stored, `chose level ${level}, saved ${stored}`);
  const reloaded = await savedLevel(page);
  check('the saved file came back from IndexedDB', reloaded === stored, `values.level = ${reloaded}`);

  // 4. A finger on the phone screen: the touch starts the countdown and unlocks the sound.
  await log.wait(/GameStateMachine: \S+ -> Menu/, 60000, from);
  // The menu's buttons fade in after its first frame; a person's picture shows them.
  await page.waitForTimeout(2000);
  if (shots) writeFileSync(join(shots, 'menu.png'), await page.screenshot());
  const audioBefore = await page.evaluate(() => (Module.audioContexts || []).map(c => c.state).join(','));
  const touched = log.mark();
  await page.touchscreen.tap(180, 400);
  const countdown = await log.wait(/GameStateMachine: Menu -> Countdown/, 20000, touched);
  check('a tap on the touch screen starts the countdown', !!countdown);
  // The browser resumes the sound a moment after the touch (a promise), not always by the countdown's frame.
  await page.waitForFunction(() => (Module.audioContexts || []).some(c => c.state === 'running') &&
                                   !(Module.audioContexts || []).some(c => c.state === 'suspended'),
                             null, { timeout: 3000 }).catch(() => {});
  const audioAfter = await page.evaluate(() => (Module.audioContexts || []).map(c => c.state).join(','));
  check('the sound starts with the first touch', /running/.test(audioAfter) && !/suspended/.test(audioAfter),
        `audio ${audioBefore || 'none'} -> ${audioAfter || 'none'}`);
  // The tab hidden and shown again, as when the phone's user switches apps.
  const setHidden = hidden => page.evaluate(h => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const audioState = () => page.evaluate(() => (Module.audioContexts || []).map(c => c.state).join(','));
  await setHidden(true);
  await page.waitForTimeout(500);
  const hiddenAudio = await audioState();
  await setHidden(false);
  await page.waitForTimeout(500);
  const shownAudio = await audioState();
  check('a hidden tab is silent and the sound comes back when it shows',
        /suspended/.test(hiddenAudio) && !/running/.test(hiddenAudio) && /running/.test(shownAudio),
        `hidden: ${hiddenAudio}, shown: ${shownAudio}`);
  check('no errors in the log after the reload', log.errors(from).length === 0,
        log.errors(from).map(l => l.text).join(' | '));

  // 5. No network at all: the game still starts, from the cache.
  hooks.down = true;
  from = log.mark();
  await page.goto(`${base}index.html`).catch(() => {});
  const offline = await log.wait(/GameStateMachine: \S+ -> Menu/, 60000, from);
  check('with no network the game starts from the cache', !!offline && log.errors(from).length === 0,
        offline ? '' : 'no menu; ' + log.errors(from).map(l => l.text).join(' | '));
  if (offline) {
    await page.waitForTimeout(1500);
    if (shots) writeFileSync(join(shots, 'offline.png'), await page.screenshot());
  }
  hooks.down = false;

  // 6. A new build: its service worker replaces the old cache with its own.
  hooks.rewrite = path => path === '/sw.js' && (bytes => bytes.toString().replace(version, version + '-next'));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r && r.update())).catch(() => {});
  let keys = null;
  for (const until = performance.now() + 60000; performance.now() < until; await page.waitForTimeout(250)) {
    keys = await page.evaluate(() => caches.keys()).catch(() => null);
    if (keys && keys.length === 1 && keys[0] === `elastic-sprint-${version}-next`) break;
  }
  check('a new build replaces the cache', keys && keys.length === 1 && keys[0] === `elastic-sprint-${version}-next`,
        JSON.stringify(keys));
  hooks.rewrite = null;

  // 7. The other fingers of a desktop browser: a mouse click and the space bar, each on a fresh page.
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
  await context.close();
  contexts = contexts.filter(c => c !== context);

  // 8. The phone's services through the page: the remote API and the analytics upload through fetch (to
  // stand-in servers on the test's own server), share, new tabs, the network's coming and going, F12.
  const services = await phone();
  contexts.push(services.context);
  const token = 'tök+en/s3cret=&x';
  const apiRequests = [], uploads = [];
  hooks.route = async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    if (url.pathname.startsWith('/api/')) {
      apiRequests.push(req.url);
      if (url.pathname === '/api/broken.call/') res.writeHead(500).end();
      else if (url.pathname === '/api/dropped.call/') req.socket.destroy();
      else res.writeHead(200, { 'Content-Type': 'application/json' }).end('{"levels":[1,2,3]}');
      return true;
    }
    if (url.pathname === '/analytics') {
      let body = '';
      for await (const chunk of req) body += chunk;
      uploads.push({ method: req.method, type: req.headers['content-type'], body });
      res.writeHead(204).end();
      return true;
    }
    return false;
  };
  // The analytics endpoint is a setting in the packed data: the same number of bytes, pointed here.
  const needle = '  # An http or https address to send the lines to; empty sends nothing.\n  endpoint: ""';
  const pointed = `  endpoint: "${base}analytics"\n  #`;
  let patched = 0, unpatched = 0;
  hooks.rewrite = path => path === '/elastic-sprint.data' && (bytes => {
    const at = bytes.indexOf(needle);
    if (at < 0 || bytes.indexOf(needle, at + 1) >= 0 || pointed.length > needle.length) return unpatched++, bytes;
    patched++;
    return Buffer.concat([bytes.subarray(0, at), Buffer.from(pointed.padEnd(needle.length, ' ')),
                          bytes.subarray(at + needle.length)]);
  });
  await services.context.addInitScript(([apiBase, apiToken]) => {
    window.esEnvironment = { ES_API_BASE_URL: apiBase, ES_API_TOKEN: apiToken };
    window.esShared = [];
    window.esCopied = [];
    Object.defineProperty(Navigator.prototype, 'share', { configurable: true, writable: true,
      value(data) { window.esShared.push(data.text); return Promise.resolve(); } });
    const clipboard = { writeText(text) { window.esCopied.push(text); return Promise.resolve(); } };
    Object.defineProperty(Navigator.prototype, 'clipboard', { configurable: true, get: () => clipboard });
  }, [`${base}api/`, token]);
  const tabs = [];
  services.context.on('page', p => tabs.push(p));
  const pagesAsked = [];
  await services.context.route(/^https:\/\/[a-z.]*vellox\.example\//, route => {
    pagesAsked.push(route.request().url());
    return route.fulfill({ status: 200, contentType: 'text/html', body: '<title>page</title>' });
  });
  const sp = services.page, slog = services.log;
  // At debug level, so that no line of any level carries the token.
  await sp.goto(`${base}index.html?log-level=debug`);
  check('the game boots with the services\' stand-ins', !!await slog.wait(/GameStateMachine: \S+ -> Menu/, 90000));
  check('the analytics endpoint was pointed at the stand-in', patched > 0 && unpatched === 0,
        `${patched} copies patched, ${unpatched} not`);
  const call = (className, method, argument) =>
    sp.evaluate(([c, m, a]) => (typeof Module.esCall === 'function' ? Module.esCall(c, m, a) : 'no page calls'),
                [className, method, argument]);

  // The API: the same URL building and encoding as the desktop's; the answer comes on a later frame.
  const encode = text => Array.from(new TextEncoder().encode(text), b =>
    /[A-Za-z0-9\-._~]/.test(String.fromCharCode(b)) ? String.fromCharCode(b)
                                                     : '%' + b.toString(16).toUpperCase().padStart(2, '0')).join('');
  const parameters = [['name', 'Ünï cödé & more/?'], ['flag', '🏁 #1']];
  let at = slog.mark();
  // What the game logs while the call runs: the answer must not be among it.
  const { asked, during } = await sp.evaluate(argument => {
    const seen = [], log = console.log;
    console.log = (...a) => { seen.push(a.join(' ')); log(...a); };
    try {
      return { asked: typeof Module.esCall === 'function' ? Module.esCall('com.vellox.web.Page', 'apiGet', argument)
                                                          : 'no page calls', during: seen };
    } finally {
      console.log = log;
    }
  }, ['levels.list', ...parameters.map(([k, v]) => `${k}=${v}`)].join('\n'));
  const answered = await slog.wait(/API 'levels\.list' answered 18 bytes/, 20000, at);
  const expectedUrl = '/api/levels.list/?' +
    [...parameters, ['mode', 'production'], ['token', token], ['platform', 'android'], ['less', 'true']]
      .map(([k, v]) => `${encode(k)}=${encode(v)}`).join('&');
  check('the API request goes through fetch with the desktop\'s URL and encoding',
        asked === 1 && apiRequests.length === 1 && apiRequests[0] === expectedUrl,
        `sent ${JSON.stringify(apiRequests)}, wanted ${expectedUrl}`);
  check('the API\'s answer reaches the game on a later frame', !!answered && !during.some(l => /answered/.test(l)),
        `during the call: ${JSON.stringify(during)}`);
  // Failures: a server error, and a connection dropped without an answer.
  for (const [method, said] of [['broken.call', /API: Request 'broken\.call' answered with status 500/],
                                ['dropped.call', /API: Request 'dropped\.call' failed: the browser could not reach the server/]]) {
    at = slog.mark();
    await call('com.vellox.web.Page', 'apiGet', `${method}\nkey=value`);
    const failure = await slog.wait(said, 20000, at);
    check(`a failed API request (${method}) is reported as a failure`, !!failure,
          slog.lines.slice(at).filter(l => /API/.test(l.text)).map(l => l.text).join(' | '));
  }

  // The analytics lines of a race, uploaded as the desktop does.
  const tapped = slog.mark();
  await sp.waitForTimeout(1500);
  await sp.touchscreen.tap(180, 400);
  await slog.wait(/GameStateMachine: \S+ -> Game/, 30000, tapped);
  for (const until = performance.now() + 20000; !uploads.length && performance.now() < until;) await sp.waitForTimeout(250);
  const uploaded = uploads.flatMap(u => u.body.split('\n').filter(Boolean));
  const events = uploaded.map(l => { try { return JSON.parse(l).event; } catch { return null; } });
  check('the analytics upload goes through fetch: POSTed JSON lines of the race',
        uploads.length > 0 && uploads.every(u => u.method === 'POST' && u.type === 'application/x-ndjson') &&
        events.every(Boolean) && events.includes('levelStarted'),
        JSON.stringify(uploads.map(u => ({ method: u.method, type: u.type }))) + ' events ' + events.join(','));
  const leaks = slog.lines.filter(l => l.text.includes(token) || l.text.includes(encode(token)));
  check('the token is in no console line of the page', leaks.length === 0, leaks.map(l => l.text).join(' | '));

  // Share: the share sheet where there is one, else the clipboard.
  await call('com.vellox.share.Share', 'shareText', 'Beat my run! 🏁');
  await sp.evaluate(() => { Object.defineProperty(Navigator.prototype, 'share', { configurable: true, value: undefined }); });
  await call('com.vellox.share.Share', 'shareText', 'Copied instead');
  const shared = await sp.evaluate(() => ({ shared: window.esShared, copied: window.esCopied }));
  check('share goes to the share sheet, else to the clipboard',
        JSON.stringify(shared) === JSON.stringify({ shared: ['Beat my run! 🏁'], copied: ['Copied instead'] }),
        JSON.stringify(shared));

  // Store and social pages in a new tab; anything but http and https refused.
  await call('com.vellox.media.Media', 'openStore', 'com.vellox.elasticsprint');
  await call('com.vellox.media.Media', 'openInstagram', 'velloxgames');
  for (const until = performance.now() + 10000; tabs.length < 2 && performance.now() < until;) await sp.waitForTimeout(100);
  await Promise.all(tabs.map(t => t.waitForLoadState('domcontentloaded').catch(() => {})));
  const opened = tabs.map(t => t.url());
  check('store and social pages open in new tabs',
        JSON.stringify(opened) === JSON.stringify(['https://store.vellox.example/store/apps/details?id=com.vellox.elasticsprint',
                                                   'https://social.vellox.example/instagram/velloxgames']) &&
        pagesAsked.length === 2, `tabs ${JSON.stringify(opened)}`);
  at = slog.mark();
  const tabsBefore = tabs.length;
  for (const link of ['javascript:alert(document.domain)', 'file:///etc/passwd', 'data:text/html,hi'])
    await call('com.vellox.media.Media', 'openLink', link);
  await sp.waitForTimeout(1500);
  const refusals = slog.lines.slice(at).filter(l => /Not a web address, not opened/.test(l.text));
  check('javascript:, file: and data: links are refused', tabs.length === tabsBefore && refusals.length === 3 &&
        sp.url().startsWith(base), `${tabs.length - tabsBefore} tabs opened, ${refusals.length} refusals`);

  // The network goes and comes back: the game hears it from the page's events.
  at = slog.mark();
  await services.cdp.send('Network.emulateNetworkConditions',
                          { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const wentOffline = await slog.wait(/Network: the browser went offline/, 10000, at);
  const onLine = await sp.evaluate(() => navigator.onLine);
  await services.cdp.send('Network.emulateNetworkConditions',
                          { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const backOnline = await slog.wait(/Network: the browser went online/, 10000, at);
  check('the game sees the network go and come back', !!wentOffline && onLine === false && !!backOnline &&
        wentOffline.at <= backOnline.at, `offline seen: ${!!wentOffline} (onLine ${onLine}), online seen: ${!!backOnline}`);

  // F12: the picture as a download, gone from the page's storage.
  const downloading = sp.waitForEvent('download', { timeout: 15000 }).catch(() => null);
  await sp.keyboard.press('F12');
  const download = await downloading;
  let picture = null;
  if (download) {
    const file = await download.path().catch(() => null);
    const bytes = file ? readFileSync(file) : Buffer.alloc(0);
    picture = { name: download.suggestedFilename(), png: bytes.subarray(1, 4).toString() === 'PNG',
                width: bytes.length > 24 ? bytes.readUInt32BE(16) : 0, height: bytes.length > 24 ? bytes.readUInt32BE(20) : 0 };
  }
  const leftOver = await sp.evaluate(() => {
    try { return Module.FS.readdir('/libsdl/Vellox/ElasticSprint/Screenshots').filter(n => n.endsWith('.png')); }
    catch { return []; }
  });
  check('F12 downloads the picture of the game', !!picture && /^screenshot-.*\.png$/.test(picture.name) && picture.png &&
        picture.width === canvas.w && picture.height === canvas.h && leftOver.length === 0,
        JSON.stringify({ picture, leftOver }));
  check('no errors in the log of the services', slog.errors().length === 0, slog.errors().map(l => l.text).join(' | '));
  hooks.route = null;
  hooks.rewrite = null;
  await services.context.close();
  contexts = contexts.filter(c => c !== services.context);

  // 9. A phone on a mobile network (about 9 Mbit/s down, 170 ms round trip): a fresh visit, then another.
  const slow = await phone();
  contexts.push(slow.context);
  await slow.cdp.send('Network.emulateNetworkConditions',
                      { offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 });
  const times = [];
  for (const visit of ['first', 'second']) {
    const at = slow.log.mark();
    const t0 = performance.now();
    await slow.page.goto(`${base}index.html`);
    const shown = await slow.log.wait(/GameStateMachine: \S+ -> Menu/, 90000, at);
    times.push(shown ? (shown.at - t0) / 1000 : NaN);
    if (visit === 'first')
      await slow.page.evaluate(() => window.esServiceWorker && window.esServiceWorker.then(() => navigator.serviceWorker.ready));
  }
  console.log(`figure: menu on a 9 Mbit/s, 170 ms network after ${times[0].toFixed(2)} s on the first visit ` +
              `(goal <= 8 s), ${times[1].toFixed(2)} s on the second (goal <= 2 s)`);
  check('the menu shows on a slow network, both visits', times.every(t => t > 0));
} catch (e) {
  check('the test ran', false, e.stack || String(e));
} finally {
  clearTimeout(watchdog);
  for (const c of contexts) await c.close().catch(() => {});
  server.close();
  for (const p of profiles) rmSync(p, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
