#!/usr/bin/env node
// Serves the browser build on 127.0.0.1: the page and its module from the web build folder, the
// game's resources under /res/ (compressed when that helps), and the build's settings with the
// hosts of the local stand-ins. Prints "web-server listening http://127.0.0.1:PORT/" once up.
//   node scripts/web-server.mjs --build build/web/app --resources resources [--port 0]
//        [--http http://127.0.0.1:18080 --https https://127.0.0.1:18443]
// GET /__bytes answers the bytes sent so far (after compression); POST /__bytes resets them.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

function options(argv) {
  const out = { build: 'build/web/app', resources: 'resources', port: 0, http: '', https: '' };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in out) || argv[i + 1] === undefined) {
      console.error(`web-server: unknown option or missing value: ${argv[i]}`);
      process.exit(2);
    }
    out[key] = key === 'port' ? Number(argv[i + 1]) : argv[i + 1];
  }
  return out;
}

const opts = options(process.argv.slice(2));
const buildDir = path.resolve(opts.build);
const resourcesDir = path.resolve(opts.resources);
const pageFiles = new Set(['index.html', 'loader.js', 'snugglefill.js', 'snugglefill.wasm',
  'resources.json']);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8', '.png': 'image/png', '.jpg': 'image/jpeg',
  '.wav': 'audio/wav', '.mp3': 'audio/mpeg', '.ogg': 'audio/ogg',
};
// Already compressed formats go as they are.
const compressible = new Set(['.html', '.js', '.wasm', '.json', '.txt', '.wav']);
const gzipped = new Map();
let bytesSent = 0;

function settingsText() {
  const settings = JSON.parse(fs.readFileSync(path.join(resourcesDir, 'settings.json'), 'utf8'));
  // As the desktop build with the stand-ins: the configuration documents over HTTP, the rest
  // (the identity check with its credential first) over HTTPS.
  for (const key of Object.keys(settings)) {
    if (!key.endsWith('_host')) continue;
    const base = key === 'content_host' ? opts.http : opts.https;
    if (base) settings[key] = base;
  }
  settings.ca_file = '';
  return Buffer.from(JSON.stringify(settings, null, 2));
}

// A path inside the folder, or null for anything that would leave it.
function inside(root, relative) {
  const file = path.resolve(root, relative);
  return file.startsWith(root + path.sep) ? file : null;
}

function send(req, res, status, body, type, cacheKey) {
  const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
  const ext = Object.keys(types).find((e) => types[e] === type) || '';
  let payload = body;
  if (status === 200 && compressible.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    payload = cacheKey && gzipped.get(cacheKey);
    if (!payload) {
      payload = zlib.gzipSync(body, { level: 9 });
      if (cacheKey) gzipped.set(cacheKey, payload);
    }
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = payload.length;
  res.writeHead(status, headers);
  res.end(req.method === 'HEAD' ? undefined : payload);
  bytesSent += payload.length;
}

const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://localhost');
  const name = decodeURIComponent(url.pathname);
  if (name === '/__bytes') {
    if (req.method === 'POST') bytesSent = 0;
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify({ bytes: bytesSent }));
    return;
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405).end();
    return;
  }
  let file = null;
  if (name === '/' || pageFiles.has(name.slice(1))) {
    file = path.join(buildDir, name === '/' ? 'index.html' : name.slice(1));
  } else if (name === '/res/settings.json') {
    send(req, res, 200, settingsText(), types['.json'], null);
    return;
  } else if (name.startsWith('/res/')) {
    file = inside(resourcesDir, name.slice(5));
  }
  if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    send(req, res, 404, Buffer.from('not found\n'), types['.txt'], null);
    return;
  }
  const stat = fs.statSync(file);
  const type = types[path.extname(file)] || 'application/octet-stream';
  send(req, res, 200, fs.readFileSync(file), type, `${file}:${stat.mtimeMs}`);
});

server.keepAliveTimeout = 2000;
server.listen(opts.port, '127.0.0.1', () => {
  console.log(`web-server listening http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => { server.close(); server.closeAllConnections(); process.exit(0); });
}
