// The page's side of the resource files under node: web-backend.js with stand-ins for what the
// browser gives it (fetch, the synchronous request, createImageBitmap, WebGL, the module's memory
// and its header check). Run by tests/browser/run before the browser is started.
//   node tests/web/resource-files.mjs [engine/backend/web/web-backend.js]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = fs.readFileSync(process.argv[2] ||
  path.join(here, '../../engine/backend/web/web-backend.js'), 'utf8');

// A PNG's first bytes with the size in its header: all the stand-in decoder reads.
function png(width, height) {
  const bytes = new Uint8Array(40);
  bytes.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52]);
  new DataView(bytes.buffer).setUint32(16, width);
  new DataView(bytes.buffer).setUint32(20, height);
  return bytes;
}
const text = (s) => new TextEncoder().encode(s);
// Values from the page's own realm compare by their contents.
const same = (actual, expected, message) =>
  assert.deepEqual(JSON.parse(JSON.stringify(actual)), expected, message);

// One page: the server's files, and what the page asked of it.
function page(serverFiles, list, stalledFiles = []) {
  const log = { fetched: [], synchronous: [], decoded: [], uploads: [], checked: [], errors: [] };
  const answer = (p) => serverFiles[p.replace(/^res\//, '').split('/').map(decodeURIComponent).join('/')];
  const heap = new Uint8Array(1 << 20);
  let top = 8;
  const gl = {
    TEXTURE_2D: 1, RGBA: 2, UNSIGNED_BYTE: 3, NONE: 0, UNPACK_FLIP_Y_WEBGL: 10,
    UNPACK_PREMULTIPLY_ALPHA_WEBGL: 11, UNPACK_COLORSPACE_CONVERSION_WEBGL: 12,
    store: {},
    bindTexture(_, t) { this.bound = t; },
    pixelStorei(k, v) { this.store[k] = v; },
    texImage2D(...a) { log.uploads.push({ texture: this.bound, source: a[5], store: { ...this.store } }); },
  };
  const Module = {
    sfStartWaitMs: 50,
    sfPreload: {
      list: Promise.resolve(list),
      fetches: Object.fromEntries((list ? list.start : []).map((p) => [p, fetchStandIn('res/' + p)])),
      prefs: Promise.resolve(),
    },
    // The game's own header check: no side over 8192.
    _sf_web_picture_fits(ptr, length) {
      const view = new DataView(heap.buffer, ptr, length);
      const w = view.getUint32(16);
      const h = view.getUint32(20);
      log.checked.push([w, h]);
      return w <= 8192 && h <= 8192 ? 1 : 0;
    },
  };
  function fetchStandIn(url) {
    const file = url.replace(/^res\//, '');
    log.fetched.push(file);
    if (stalledFiles.includes(file)) return new Promise(() => {});
    const bytes = answer(url);
    return Promise.resolve(bytes
      ? { ok: true, status: 200, arrayBuffer: async () => bytes.slice().buffer }
      : { ok: false, status: 404 });
  }
  class XMLHttpRequest {
    open(method, url, async) { assert.equal(async, false); this.url = url; }
    overrideMimeType() {}
    send() {
      log.synchronous.push(this.url.replace(/^res\//, ''));
      const bytes = answer(this.url);
      this.status = bytes ? 200 : 404;
      this.responseText = bytes ? String.fromCharCode(...bytes) : '';
    }
  }
  const context = {
    Module, console: { error: (m) => log.errors.push(m), log() {} },
    window: { addEventListener() {} }, document: {}, navigator: {}, performance: { now: () => 0 },
    setTimeout, clearTimeout, Promise, Map, Set, Uint8Array, Blob, URLSearchParams, JSON, Math,
    Array, Object, Number, String, TextEncoder, encodeURIComponent, decodeURIComponent, DataView,
    fetch: (url) => fetchStandIn(url), XMLHttpRequest,
    async createImageBitmap(blob, options) {
      same(options, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      const view = new DataView(await blob.arrayBuffer());
      const bitmap = { width: view.getUint32(16), height: view.getUint32(20), closed: false,
        close() { this.closed = true; } };
      log.decoded.push(bitmap);
      return bitmap;
    },
    GLctx: gl, GL: { textures: [0, 'texture-1', 'texture-2', 'texture-3'] },
    HEAPU8: heap, HEAP32: new Int32Array(heap.buffer),
    _malloc: (n) => { const at = top; top += (n + 7) & ~7; return at; },
    _free() {},
  };
  vm.runInNewContext(source, context);
  return { sf: Module.sf, log, Module };
}
const settle = () => new Promise((r) => setTimeout(r, 10));
const started = (sf) => new Promise((resolve) => sf.whenStartReady(resolve));

const server = {
  'Scenes/Startup.json': text('{}'),
  'Texture/UI/Logo.png': png(64, 32),
  'Texture/UI/Big.png': png(9000, 10),
  'Prefabs/UI/MainUI.json': text('{"menu": 1}'),
  'Texture/MapLevel/3/A.png': png(8, 8),
  'Texture/MapLevel/3/Js3.json': text('{"level": 3}'),
  'Texture/MapLevel/3/Frame/K.png': png(4, 4),
  'Texture/MapLevel/3/Frame/K.json': text('{}'),
  'Texture/MapLevel/4/B.png': png(8, 8),
  'Texture/MapLevel/4/Js4.json': text('{}'),
};
const list = {
  files: Object.keys(server).sort(),
  start: ['Scenes/Startup.json', 'Texture/UI/Logo.png', 'Texture/UI/Big.png'],
  next: ['Prefabs/UI/MainUI.json'],
};
const checks = [];
const check = (name, body) => checks.push([name, body]);

check('the game starts once the start files are in and their pictures decoded', async () => {
  const { sf, log } = page(server, list);
  await started(sf);
  assert.deepEqual(log.fetched.sort(), list.start.slice().sort());
  assert.deepEqual(log.decoded.map((b) => [b.width, b.height]), [[64, 32]]);
  same(sf.resourceFigures.refused, ['Texture/UI/Big.png'],
    'a header over the limit is refused before the browser decodes it');
  assert.deepEqual(log.checked.sort(), [[64, 32], [9000, 10]]);
  assert.deepEqual(Array.from(sf.readResource('Scenes/Startup.json')), Array.from(text('{}')));
  assert.deepEqual(log.synchronous, []);
});

check('the next screens are fetched once the first frame is drawn, not before', async () => {
  const { sf, log } = page(server, list);
  await started(sf);
  await settle();
  assert.ok(!log.fetched.includes('Prefabs/UI/MainUI.json'));
  sf.frameBegin();
  sf.frameEnd();
  await settle();
  assert.ok(log.fetched.includes('Prefabs/UI/MainUI.json'));
  assert.equal(new TextDecoder().decode(sf.readResource('Prefabs/UI/MainUI.json')), '{"menu": 1}');
  assert.deepEqual(log.synchronous, []);
});

check('a file not arrived is read synchronously and counted; one the server lacks asks nothing', async () => {
  const { sf, log } = page(server, list);
  await started(sf);
  const bytes = sf.readResource('Texture/MapLevel/4/Js4.json');
  assert.equal(new TextDecoder().decode(bytes), '{}');
  same(sf.resourceFigures.synchronous, ['Texture/MapLevel/4/Js4.json']);
  sf.readResource('Texture/MapLevel/4/Js4.json');
  assert.equal(log.synchronous.length, 1, 'read once, kept after that');
  assert.equal(sf.readResource('Texture/MapLevel/4/Js4.txt'), null);
  assert.equal(sf.readResource('../secret'), null);
  assert.equal(log.synchronous.length, 1, 'no request for what the list does not have');
});

check('without the list every file is read when asked, as before', async () => {
  const { sf, log } = page(server, null);
  await started(sf);
  assert.equal(new TextDecoder().decode(sf.readResource('Prefabs/UI/MainUI.json')), '{"menu": 1}');
  assert.equal(sf.readResource('Nothing.json'), null);
  assert.deepEqual(log.synchronous, ['Prefabs/UI/MainUI.json', 'Nothing.json']);
});

check('a level asked for ahead brings its folder\'s own description, decoded pictures and nothing else', async () => {
  const { sf, log } = page(server, list);
  await started(sf);
  sf.fetchAheadLines('Texture/MapLevel/3/A.png\nTexture/MapLevel/3/Frame/K.png\n');
  await settle();
  assert.deepEqual(log.fetched.filter((f) => f.startsWith('Texture/MapLevel/')).sort(), [
    'Texture/MapLevel/3/A.png', 'Texture/MapLevel/3/Frame/K.json', 'Texture/MapLevel/3/Frame/K.png',
    'Texture/MapLevel/3/Js3.json']);
  same(sf.listResourceLines('Texture/MapLevel/3/Frame/').split('\n'),
    ['Texture/MapLevel/3/Frame/K.json', 'Texture/MapLevel/3/Frame/K.png']);
  sf.readResource('Texture/MapLevel/3/Js3.json');
  assert.deepEqual(log.synchronous, []);
});

check('a decoded picture goes to its texture once, unpremultiplied and unconverted', async () => {
  const { sf, log } = page(server, list);
  await started(sf);
  assert.equal(sf.uploadPicture('Texture/UI/Logo.png', 2, 32, 64), false, 'another size');
  assert.equal(sf.uploadPicture('Texture/UI/Logo.png', 2, 64, 32), true);
  const upload = log.uploads.at(-1);
  assert.equal(upload.texture, 'texture-2');
  assert.equal(upload.source, log.decoded[0]);
  assert.equal(upload.store[11], false);
  assert.equal(upload.store[12], 0);
  assert.equal(upload.store[10], false);
  assert.ok(log.decoded[0].closed, 'the bitmap is let go once it is a texture');
  assert.equal(sf.uploadPicture('Texture/UI/Logo.png', 3, 64, 32), false);
  assert.equal(sf.uploadPicture('Texture/UI/Big.png', 3, 9000, 10), false, 'refused, never decoded');
  sf.decodedHere('Texture/UI/Big.png');
  same(sf.resourceFigures.decodedHere, ['Texture/UI/Big.png']);
  // Asked for ahead again (the level opened again), it is decoded again from the kept bytes.
  sf.fetchAhead(['Texture/UI/Logo.png']);
  await settle();
  assert.equal(sf.uploadPicture('Texture/UI/Logo.png', 3, 64, 32), true);
  assert.equal(log.fetched.filter((f) => f === 'Texture/UI/Logo.png').length, 1);
});

check('a start file that never arrives does not hold the game; it is read when asked', async () => {
  const { sf, log } = page(server, list, ['Scenes/Startup.json']);
  await started(sf);
  assert.ok(log.errors.some((e) => /late/.test(e)));
  assert.equal(new TextDecoder().decode(sf.readResource('Scenes/Startup.json')), '{}');
  assert.deepEqual(log.synchronous, ['Scenes/Startup.json']);
  assert.equal(sf.uploadPicture('Texture/UI/Logo.png', 1, 64, 32), true, 'the rest came');
});

check('files that arrive in time leave no word about lateness', async () => {
  const { sf, log } = page(server, list);
  await started(sf);
  await new Promise((r) => setTimeout(r, 80));
  assert.deepEqual(log.errors, []);
});

let failed = 0;
for (const [name, body] of checks) {
  try {
    await body();
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e && e.stack || e}`);
  }
}
console.log(`web resource files: ${failed ? failed + ' of ' + checks.length + ' FAILED' : 'all ' + checks.length + ' passed'}`);
process.exit(failed ? 1 : 0);
