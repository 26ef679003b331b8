// The last step of the browser build: the app icons and manifest, the service worker with this build's
// version and file list, and a gzip and a brotli copy of every file worth compressing (the server sends
// those as they are). Usage: node web/finish.mjs BUILD_WEB_DIR ICON_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [out, iconDir] = process.argv.slice(2);
if (!out || !iconDir) {
  console.error('usage: node web/finish.mjs BUILD_WEB_DIR ICON_DIR');
  process.exit(2);
}
const source = dirname(fileURLToPath(import.meta.url));
const fail = text => { console.error('finish.mjs: ' + text); process.exit(1); };

const icons = existsSync(iconDir) ? readdirSync(iconDir).filter(f => /^icon-\d+\.png$/.test(f)) : [];
if (!icons.some(f => f === 'icon-192.png') || !icons.some(f => f === 'icon-512.png'))
  fail(`no icon-192.png and icon-512.png in ${iconDir}: build the desktop 'assets' target first (make web does)`);
icons.sort((a, b) => parseInt(a.slice(5)) - parseInt(b.slice(5)));
for (const icon of icons) copyFileSync(join(iconDir, icon), join(out, icon));

const manifest = JSON.parse(readFileSync(join(source, 'manifest.webmanifest'), 'utf8'));
manifest.icons = icons.map(f => {
  const size = parseInt(f.slice(5));
  return { src: f, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any maskable' };
});
writeFileSync(join(out, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

// Everything the game needs to start, in the order the page asks for it.
const files = ['index.html', 'assets.js', 'elastic-sprint.js', 'elastic-sprint.wasm', 'elastic-sprint.data',
               'manifest.webmanifest', ...icons];
for (const f of files) if (!existsSync(join(out, f))) fail(`${join(out, f)} is missing`);
const hash = createHash('sha256');
for (const f of files) hash.update(f + '\0').update(readFileSync(join(out, f)));
const version = hash.digest('hex').slice(0, 16);
const worker = readFileSync(join(source, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(files.map(f => './' + f)));
writeFileSync(join(out, 'sw.js'), worker);
writeFileSync(join(out, 'version.txt'), version + '\n');

// Pictures are compressed already; the rest shrinks to a third or less.
const compressible = [...files.filter(f => !f.endsWith('.png')), 'sw.js'];
let raw = 0, gz = 0, br = 0;
for (const f of compressible) {
  const path = join(out, f);
  const body = readFileSync(path);
  const stamp = statSync(path).mtimeMs;
  const fresh = ext => existsSync(path + ext) && statSync(path + ext).mtimeMs >= stamp;
  if (!fresh('.gz')) writeFileSync(path + '.gz', gzipSync(body, { level: 9 }));
  if (!fresh('.br'))
    writeFileSync(path + '.br', brotliCompressSync(body, { params: {
      [constants.BROTLI_PARAM_QUALITY]: 9, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } }));
  raw += body.length; gz += statSync(path + '.gz').size; br += statSync(path + '.br').size;
}
// Compressed copies of files no longer shipped would be served for nothing.
for (const f of readdirSync(out))
  if (/\.(gz|br)$/.test(f) && !compressible.includes(f.replace(/\.(gz|br)$/, ''))) rmSync(join(out, f));
const mb = n => (n / 1048576).toFixed(2) + ' MiB';
console.log(`web build ${version}: ${mb(raw)} to send, ${mb(gz)} gzip, ${mb(br)} brotli`);
