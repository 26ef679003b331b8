// The browser build's web server, for `make web-serve` and the browser test: the build folder and nothing
// outside it, each file sent as its brotli or gzip copy when the browser takes one (Content-Encoding and
// Vary say so), with its own Content-Type (a .wasm must be application/wasm to compile while it streams)
// and a validator, so a revisit costs a 304 per file.
// Only the top folder's files of the types below are served: the build folder also holds the compiler's.
//   node web/server.mjs BUILD_WEB_DIR [--host H] [--port P]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { dirname, extname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
                '.webmanifest': 'application/manifest+json' };

async function fileOf(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// Serves ROOT on HOST:PORT (0: any free port). `hooks.rewrite(path, body)` may change a file's bytes
// (the test fakes a new build with it), `hooks.down` answers every request with 503 (no network) and
// `hooks.route(req, res)` may answer a request itself (the test's stand-in servers) by returning true.
// Counts the bytes it sent in `server.sentBytes`.
export function serve(root, { host = '127.0.0.1', port = 0, hooks = {} } = {}) {
  root = resolve(root);
  const server = createServer(async (req, res) => {
    if (hooks.down) { res.writeHead(503).end(); return; }
    if (hooks.route && await hooks.route(req, res)) return;
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = resolve(root, '.' + path);
    if (dirname(file) !== root || !types[extname(file)]) { res.writeHead(404).end(); return; }
    const info = await fileOf(file);
    if (!info) { res.writeHead(404).end(); return; }
    const rewrite = hooks.rewrite && hooks.rewrite(path);
    const accepted = String(req.headers['accept-encoding'] || '');
    let encoding = null, body = file;
    if (!rewrite)
      for (const [name, ext] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!new RegExp(`\\b${name}\\b`).test(accepted)) continue;
        const packed = await fileOf(file + ext);
        if (packed && packed.mtimeMs >= info.mtimeMs) { encoding = name; body = file + ext; break; }
      }
    const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}${rewrite ? '-r' : ''}"`;
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'ETag': tag,
                      'Vary': 'Accept-Encoding', 'X-Content-Type-Options': 'nosniff',
                      // Always asked again (cheaply, by its tag): the service worker does the offline caching.
                      'Cache-Control': 'no-cache' };
    if (path === '/sw.js') headers['Service-Worker-Allowed'] = '/';
    if (req.headers['if-none-match'] === tag) { res.writeHead(304, headers).end(); return; }
    try {
      let bytes = await readFile(body);
      if (rewrite) bytes = Buffer.from(rewrite(bytes));
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = bytes.length;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') { res.end(); return; }
      server.sentBytes += bytes.length;
      res.end(bytes);
    } catch {
      res.writeHead(500).end();
    }
  });
  server.sentBytes = 0;
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
  const root = args[0] && !args[0].startsWith('--') ? args[0] : 'build-web';
  const host = option('--host', '127.0.0.1');
  const port = +option('--port', '8080');
  const server = await serve(root, { host, port }).catch(e => { console.error(`web server: ${e.message}`); process.exit(1); });
  console.log(`Elastic Sprint in the browser: http://${host}:${server.address().port}/  (Ctrl+C stops)`);
}
