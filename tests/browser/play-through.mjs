// The browser build played through in headless Chromium over the DevTools protocol, by touch,
// on a phone-sized and a tablet-sized viewport: a new player certifies against the local
// identity check, consents, wins level 1 by dragging, reloads and finds level 2 open. Each
// step's screenshot is compared with the native headless build's screenshot of the same step.
// On the way: the consent's write survives the tab closed right after the store acknowledged
// it; a hidden page takes the quit steps; the page's web requests end as the desktop's do
// against the stand-ins' faults; a drag among twelve pieces is timed.
//   node play-through.mjs --page URL --services URL --reference DIR --out DIR
//                         [--viewport phone|tablet]
// The reference folder holds, per viewport, the native run's NN-step.png and NN-step.json
// (object dumps, which also give where to touch). Writes the browser's screenshots, a
// comparison per step and the figures to --out; exit status 1 on any failed step.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { chromiumArgs, chromiumPath, kViewports } from './chromium.mjs';

// A step differs when more than this share of its pixels is off by more than kPixelTolerance in
// a channel. Browser and native text are rasterised by different engines, so small edges differ;
// a missing picture or a shifted layout moves far more than this.
const kPixelTolerance = 64;
const kMaxDifferentShare = 0.06;

function args() {
  const out = { viewport: 'phone' };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const key of ['page', 'services', 'reference', 'out']) {
    if (!out[key]) throw new Error(`--${key} is missing`);
  }
  return out;
}

// Object centres from the native dump, in the page's CSS pixels.
function finder(dump, viewport) {
  const objects = new Map();
  const walk = (o) => {
    if (o.active && !objects.has(o.name)) objects.set(o.name, o);
    (o.children || []).forEach(walk);
  };
  dump.objects.forEach(walk);
  const ratio = viewport.deviceScaleFactor;
  const height = viewport.height * ratio;
  return {
    centre(name) {
      const o = objects.get(name);
      if (!o || !o.rect) throw new Error(`no active object "${name}" in the native dump`);
      const [x, y, w, h] = o.rect;
      return { x: (x + w / 2) / ratio, y: (height - (y + h / 2)) / ratio };
    },
    point(x, y) { return { x: x / ratio, y: (height - y) / ratio }; },
  };
}

async function compare(page, browserPng, nativePng) {
  const toUrl = (file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  return page.evaluate(async (a, b, tolerance) => {
    const load = (url) => new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = reject;
      image.src = url;
    });
    const [x, y] = await Promise.all([load(a), load(b)]);
    if (x.width !== y.width || x.height !== y.height) {
      return { sameSize: false, size: [x.width, x.height, y.width, y.height] };
    }
    const pixels = (image) => {
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const p = pixels(x);
    const q = pixels(y);
    let different = 0;
    let total = 0;
    for (let i = 0; i < p.length; i += 4) {
      const d = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]),
        Math.abs(p[i + 2] - q[i + 2]));
      total += d;
      if (d > tolerance) different++;
    }
    const n = p.length / 4;
    return { sameSize: true, differentShare: different / n, meanDifference: total / n };
  }, toUrl(browserPng), toUrl(nativePng), kPixelTolerance);
}

const kPhoneNetwork = { download: 10e6 / 8, upload: 5e6 / 8, latency: 80 };

// In the page: bytes transferred (compressed, with headers) for the page and every request that
// had ended by the game's first frame.
function transferredBy() {
  const until = Module.sf.frames.first;
  const navigation = performance.getEntriesByType('navigation')[0];
  let total = navigation ? navigation.transferSize : 0;
  for (const e of performance.getEntriesByType('resource')) {
    if (e.responseEnd <= until) total += e.transferSize;
  }
  return total;
}

async function main() {
  const opts = args();
  const setup = kViewports[opts.viewport];
  if (!setup) throw new Error(`unknown viewport ${opts.viewport}`);
  const reference = path.join(opts.reference, opts.viewport);
  const out = path.join(opts.out, opts.viewport);
  fs.mkdirSync(out, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sf-chromium-'));
  const chromeArgs = chromiumArgs(profile, opts.spki);
  const launch = () => puppeteer.launch({
    executablePath: chromiumPath(), headless: false, args: chromeArgs, protocolTimeout: 60000,
  });
  let browser = await launch();
  const report = { viewport: opts.viewport, steps: [], figures: {}, failures: [] };
  const consoleLines = [];
  try {
    let page = null;
    const openPage = async () => {
      page = await browser.newPage();
      page.on('console', (m) => consoleLines.push(m.text()));
      page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
      await page.emulate(setup);
    };
    await openPage();
    const started_ = () => page.waitForFunction(
      () => window.Module && Module.sf && Module.sf.frames.count > 0, { timeout: 60000 });
    const bytes = async (reset) => {
      const r = await fetch(new URL('/__bytes', opts.page), { method: reset ? 'POST' : 'GET' });
      return (await r.json()).bytes;
    };
    const dump = (step) => JSON.parse(fs.readFileSync(path.join(reference, `${step}.json`), 'utf8'));
    const settle = async (seconds) => {
      await new Promise((r) => setTimeout(r, seconds * 1000));
    };
    const frames = () => page.evaluate(() => Module.sf.frames.count);
    const waitFrames = async (n) => {
      const start = await frames();
      await page.waitForFunction((s, k) => Module.sf.frames.count >= s + k, { timeout: 30000 },
        start, n);
    };
    const prefs = async () => JSON.parse(await page.evaluate(() => window.snugglefillPrefs()));
    const step = async (name, seconds = 1) => {
      await settle(seconds);
      await waitFrames(2);
      const file = path.join(out, `${name}.png`);
      await page.screenshot({ path: file });
      // The browser's own object tree beside the screenshot, for whoever looks at a failure.
      fs.writeFileSync(path.join(out, `${name}.json`),
        await page.evaluate(() => (window.snugglefillDump ? snugglefillDump() : '{}')));
      await page.evaluate(() => window.snugglefillTrace && snugglefillTrace());
      await waitFrames(2);
      fs.writeFileSync(path.join(out, `${name}.draw.txt`),
        await page.evaluate(() => (window.snugglefillTrace ? snugglefillTrace() : '')));
      const native = path.join(reference, `${name}.png`);
      const result = { step: name, browser: file, native };
      if (fs.existsSync(native)) {
        Object.assign(result, await compare(page, file, native));
        result.passed = result.sameSize && result.differentShare <= kMaxDifferentShare;
      } else {
        result.passed = false;
        result.problem = 'no native screenshot';
      }
      if (!result.passed) report.failures.push(`${name}: differs from the native screenshot`);
      report.steps.push(result);
      return finder(dump(name), setup.viewport);
    };
    const tap = async (where) => {
      await page.touchscreen.tap(where.x, where.y);
      await waitFrames(3);
    };
    const drag = async (from, to, seconds) => {
      const steps = Math.max(2, Math.round(seconds * 60));
      await page.touchscreen.touchStart(from.x, from.y);
      await waitFrames(1);
      for (let i = 1; i <= steps; ++i) {
        const t = i / steps;
        await page.touchscreen.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        await waitFrames(1);
      }
      await page.touchscreen.touchEnd();
      await waitFrames(3);
    };
    const expect = (what, ok) => { if (!ok) report.failures.push(what); };
    // The store's acknowledgement: every write the game made has completed on disk.
    const acknowledged = () => page.waitForFunction(() => {
      const w = Module.sf.storeWrites;
      return w.started > 0 && w.acknowledged + w.failed === w.started;
    }, { timeout: 10000, polling: 2 });
    const fault = async (mode) => {
      const r = await fetch(new URL('/control/fault', opts.services), { method: 'POST', body: mode });
      if (!r.ok) throw new Error(`the stand-ins refused the fault ${mode}: ${await r.text()}`);
    };

    // A new player: nothing stored, the certification notice over the start screen.
    await bytes(true);
    const started = Date.now();
    await page.goto(opts.page, { waitUntil: 'load' });
    await started_();
    report.figures.firstFrameMs = await page.evaluate(() => Module.sf.frames.first);
    report.figures.loadWallMs = Date.now() - started;
    report.figures.startScreenBytes = await page.evaluate(transferredBy);
    let at = await step('00-certification-notice', 1.5);
    report.figures.firstShotBytes = await bytes(false);
    expect('the start screen took more than 3 MB', report.figures.startScreenBytes <= 3e6);
    await tap(at.centre('Confirm'));
    at = await step('01-certification-form');
    await tap(at.centre('NameInput'));
    await page.keyboard.type('王小明');
    await tap(at.centre('IdInput'));
    await page.keyboard.type('110105199001011232');
    at = await step('02-form-filled', 0.5);
    await tap(at.centre('SubmitBtn'));
    await page.waitForFunction(async () => JSON.parse(await window.snugglefillPrefs()).Adult === 1,
      { timeout: 20000, polling: 200 }).catch(() => {});
    expect('the identity check did not store an adult', (await prefs()).Adult === 1);
    at = await step('03-start', 1.5);
    // The consent is written as it is ticked; the tab closes the moment the store acknowledges
    // it, and a new tab on the same profile finds it kept.
    expect('the consent was stored before it was given', (await prefs()).ISPLAY === undefined);
    await tap(at.centre('tongyi'));
    await acknowledged();
    const writes = await page.evaluate(() => Module.sf.storeWrites);
    expect('a settings write failed: ' + JSON.stringify(writes), writes.failed === 0);
    const beforeClose = await bytes(false);
    await page.close();
    await openPage();
    await page.goto(opts.page, { waitUntil: 'load' });
    await started_();
    report.figures.reopenBytes = (await bytes(false)) - beforeClose;
    const reopened = await prefs();
    expect('the consent acknowledged just before the tab closed was lost',
      reopened.ISPLAY === 'YES');
    expect('the certified adult was lost with the closed tab', reopened.Adult === 1);
    // The closing tab took the quit steps (its energy clock), as an orderly quit does; whether a
    // write started while a tab closes reaches the disk is the browser's affair, so it is shown,
    // not required (the hidden page's write below is).
    report.figures.closedTabStoredQuitTime = typeof reopened.endGameTime === 'string';
    await settle(1.5);
    await tap(at.centre('tongyi'));
    await tap(at.centre('PlayGame'));
    at = await step('04-main-menu');
    await tap(at.centre('PlayButton'));
    at = await step('05-chapter-one');
    const beforeLevel = await bytes(false);
    await tap(at.centre('Level1'));
    at = await step('06-level-1', 1.5);
    report.figures.levelOneBytes = (await bytes(false)) - beforeLevel;
    const targets = JSON.parse(fs.readFileSync(path.join(reference, 'targets.json'), 'utf8'));
    await page.evaluate(() => { Module.sf.frames.work = []; });
    await drag(at.centre('Puppy0'), at.point(...targets.Puppy0), 0.4);
    await drag(at.centre('Puppy1'), at.point(...targets.Puppy1), 0.4);
    at = await step('07-won', 1.5);
    const won = await prefs();
    expect('level 1 is not stored as won', won.Win1 == 1);  // stored as text, as natively
    expect('level 2 is not stored as open', won['2'] == 2);
    fs.writeFileSync(path.join(out, 'scales.txt'),
      await page.evaluate(() => (window.snugglefillScales ? snugglefillScales() : '')));
    fs.writeFileSync(path.join(out, 'game.log'),
      await page.evaluate(() => (window.snugglefillLog ? snugglefillLog() : '')));
    // The whole run as one tab plays it: without the second tab's own start.
    report.figures.totalBytes = (await bytes(false)) - report.figures.reopenBytes;
    // Every picture the page decoded, against the game's own decoder, byte for byte.
    const pictures = await page.evaluate(() => Module.sf.fetchedFiles().filter((f) => /\.png$/.test(f)));
    const differing = await page.evaluate((list) => Module.sf.compareDecoders(list), pictures);
    report.figures.decoderComparison = { pictures: pictures.length, differing };
    expect(`the browser decodes ${differing.length} pictures otherwise than the game: ` +
      differing.slice(0, 5).join(', '), differing.length === 0);
    report.figures.resources = await page.evaluate(() => Module.sf.resourceFigures);
    // Files are fetched ahead; a few may be late on a slow machine, many means the lists broke.
    const late = report.figures.resources.synchronous.length;
    expect(`${late} files were read synchronously (fetched ahead too late or not at all)`, late <= 10);
    expect('the run took more than 12 MB', report.figures.totalBytes <= 12e6);
    report.figures.memory = await page.evaluate(() => ({
      wasmBytes: Module.HEAP8 ? Module.HEAP8.length : 0,
      jsHeapBytes: performance.memory ? performance.memory.usedJSHeapSize : 0,
    }));

    // Out of sight (another tab in front) the page takes the quit steps and holds its sound.
    const quitSteps = async () => Number(await page.evaluate(() => snugglefillQuitSteps()));
    // Whether the sound plays, once it has had a moment to become what is wanted.
    const playing = async (wanted) => {
      await page.waitForFunction((w) => (Module.sf.audioState() === 'running') === w,
        { timeout: 3000 }, wanted).catch(() => {});
      return page.evaluate(() => Module.sf.audioState() === 'running');
    };
    const quitBefore = await quitSteps();
    const beforeHide = (await prefs()).endGameTime;
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 })
      .catch(() => {});
    expect('the page did not go out of sight behind another tab',
      await page.evaluate(() => document.visibilityState) === 'hidden');
    expect('a hidden page did not take the quit steps', await quitSteps() === quitBefore + 1);
    expect('a hidden page still plays sound', !(await playing(false)));
    await acknowledged();
    const hidden = await prefs();
    expect('a hidden page did not store its quit time',
      typeof hidden.endGameTime === 'string' && hidden.endGameTime !== beforeHide &&
      Number.isInteger(hidden.ExitGameEnergyTime));
    await other.close();
    await page.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 5000 });
    await waitFrames(2);
    expect('the quit steps ran again while the page was in sight', await quitSteps() === quitBefore + 1);
    expect('the sound did not come back with the page', await playing(true));
    // pagehide alone (a page left for another address) takes the quit steps too, and pageshow
    // (the page back from the back button's cache) lets it play on.
        await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true })));
    expect('pagehide did not take the quit steps', await quitSteps() === quitBefore + 2);
    expect('pagehide did not hold the sound', !(await playing(false)));
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pageshow', { persisted: true })));
    await waitFrames(2);
    expect('the sound did not come back with pageshow', await playing(true));

    // Shown again, then hidden again a second later: the quit steps run once more and store
    // the new time.
    await settle(1.1);
    const other2 = await browser.newPage();
    await other2.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 })
      .catch(() => {});
    expect('a page hidden a second time did not take the quit steps', await quitSteps() === quitBefore + 3);

    // The quit steps' write survives the browser killed right after the store acknowledged it
    // (a phone ending the browser), on the same profile.
    await acknowledged();
    const quitTime = (await prefs()).endGameTime;
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().once('exit', r));
    browser = await launch();
    await openPage();
    await page.goto(opts.page, { waitUntil: 'load' });
    await started_();
    const afterKill = await prefs();
    expect(`the quit time acknowledged before the browser was killed was lost (${afterKill.endGameTime} ` +
      `instead of ${quitTime})`, afterKill.endGameTime === quitTime);
    expect('the won level was lost with the killed browser', afterKill.Win1 == 1 && afterKill['2'] == 2);

    // Progress survives a reload: level 2 is open in chapter one.
    await page.reload({ waitUntil: 'load' });
    await started_();
    at = await step('08-after-reload', 1.5);
    const kept = await prefs();
    expect('the store lost level 2 over the reload', kept['2'] == 2 && kept.Adult === 1);
    await tap(at.centre('tongyi'));
    await tap(at.centre('PlayGame'));
    at = await step('09-main-menu-again');
    await tap(at.centre('PlayButton'));
    await step('10-chapter-one-level-2-open');
    report.figures.resourcesAfterReload = await page.evaluate(() => Module.sf.resourceFigures);

    // The page's web requests against the stand-ins' faults end as the desktop's do (the
    // desktop's outcomes for the same faults are the network tests' own).
    const requests = [
      { what: 'a stalled server', mode: 'time=delay=4000', outcome: 'ConnectionError',
        request: { timeoutSeconds: 1.5, connectTimeoutSeconds: 0.5 }, seconds: [1.4, 3] },
      { what: 'an endless body', mode: 'time=endless', outcome: 'BodyTooLarge',
        request: { maxBodyBytes: 65536, timeoutSeconds: 1 }, seconds: [0, 10] },
      { what: 'a dropped connection', mode: 'time=refuse', outcome: 'ConnectionError',
        request: {}, seconds: [0, 10] },
      { what: 'garbage', mode: 'holiday=malformed', outcome: 'Success', status: 200,
        request: { path: '/api/holiday/info' }, seconds: [0, 10] },
      { what: 'a server error', mode: 'holiday=http500', outcome: 'HttpError', status: 500,
        request: { path: '/api/holiday/info' }, seconds: [0, 10] },
      { what: 'a refused connection', mode: 'all=none', outcome: 'ConnectionError',
        request: { url: 'http://127.0.0.1:9/' }, seconds: [0, 10] },
    ];
    const services = new URL(opts.services);
    const ask = async (request) => {
      const before = JSON.parse(await page.evaluate(() => snugglefillRequest())).length;
      await page.evaluate((q) => snugglefillRequest(q), request);
      await page.waitForFunction((n) => JSON.parse(snugglefillRequest()).length > n,
        { timeout: 15000, polling: 50 }, before).catch(() => {});
      return JSON.parse(await page.evaluate(() => snugglefillRequest()))[before];
    };
    for (const r of requests) {
      await fault(r.mode);
      const { path: where = '/', ...request } = r.request;
      const url = request.url || `${services.protocol}//${services.host}${where}`;
      const answer = await ask({ ...request, url });
      report.requests = [...(report.requests || []), { what: r.what, expected: r.outcome, answer }];
      const ok = answer && answer.outcome === r.outcome && (!r.status || answer.status === r.status) &&
        answer.seconds >= r.seconds[0] && answer.seconds <= r.seconds[1];
      expect(`web request to ${r.what}: ${JSON.stringify(answer)} instead of ${r.outcome}` +
        (r.status ? ` ${r.status}` : '') + ` within ${r.seconds.join('-')} s`, ok);
    }
    // The cap is the body's size: an answer of exactly the cap is kept, one byte more is not.
    await fault('all=none');
    const holiday = `${services.protocol}//${services.host}/api/holiday/info?date=2026-10-01`;
    const whole = await ask({ url: holiday });
    const atCap = await ask({ url: holiday, maxBodyBytes: whole.bodyBytes });
    const overCap = await ask({ url: holiday, maxBodyBytes: whole.bodyBytes - 1 });
    expect(`an answer of exactly the cap: ${JSON.stringify(atCap)}`,
      atCap.outcome === 'Success' && atCap.bodyBytes === whole.bodyBytes);
    expect(`an answer one byte over the cap: ${JSON.stringify(overCap)}`,
      overCap.outcome === 'BodyTooLarge');

    // A drag among twelve pieces: the frames' work while one is carried over the board.
    await page.evaluate(() => snugglefillOpenLevel(76));
    await settle(2);
    await waitFrames(2);
    const level76 = JSON.parse(await page.evaluate(() => snugglefillDump()));
    const pieces = [];
    const findTray = (o) => {
      if (o.active && o.name === 'Temp') pieces.push(...(o.children || []).filter((c) => c.active));
      (o.children || []).forEach(findTray);
    };
    level76.objects.forEach(findTray);
    report.figures.dragPieces = pieces.length;
    expect(`level 76 shows ${pieces.length} pieces instead of twelve`, pieces.length === 12);
    if (pieces.length > 0) {
      const at76 = finder({ objects: [] }, setup.viewport);
      const [px, py, pw, ph] = pieces[0].rect;
      const [x, y] = [px + pw / 2, py + ph / 2];
      const from = at76.point(x, y);
      await page.evaluate(() => { Module.sf.frames.work = []; });
      await drag(from, at76.point(x, y + 300), 1);
      const work = await page.evaluate(() => Module.sf.frames.work.slice());
      work.sort((a, b) => a - b);
      report.figures.dragFrameWorkMs = work.reduce((a, b) => a + b, 0) / Math.max(1, work.length);
      report.figures.dragFrameWorkP95Ms = work[Math.floor(work.length * 0.95)] || 0;
      report.figures.dragFrames = work.length;
    }

    // The start over a phone's network (80 ms each way, 10 Mbit/s), where each request costs a
    // round trip: navigation to the first frame and the bytes by then.
    await page.close();
    await openPage();
    await page.emulateNetworkConditions(kPhoneNetwork);
    await page.goto(opts.page, { waitUntil: 'load' });
    await started_();
    report.figures.phoneNetwork = {
      ...kPhoneNetwork,
      firstFrameMs: await page.evaluate(() => Module.sf.frames.first),
      startScreenBytes: await page.evaluate(transferredBy),
    };
  } catch (e) {
    report.failures.push('the run stopped: ' + (e && e.stack || e));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  // Without the console functions' own echoes (object trees, request lists).
  report.console = consoleLines.filter((l) => !/GL Driver Message|GPU stall|software WebGL|^[[{]/.test(l));
  fs.writeFileSync(path.join(out, 'report.json'), JSON.stringify(report, null, 2) + '\n');
  for (const s of report.steps) {
    const share = s.differentShare === undefined ? '-' : (100 * s.differentShare).toFixed(2) + '%';
    console.log(`${opts.viewport} ${s.passed ? 'ok  ' : 'FAIL'} ${s.step} (pixels differing: ${share})`);
  }
  for (const f of report.failures) console.log(`${opts.viewport} FAIL ${f}`);
  process.exit(report.failures.length ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
