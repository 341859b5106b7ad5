// A walk through every screen of the browser build by touch, on one viewport, with a screenshot
// of each: for looking at, not for comparing. Names to touch come from the page's own object
// tree, so the walk follows the layout the browser actually shows.
//   node tour.mjs --page URL --out DIR [--viewport phone|tablet] [--spki KEY]
// Exit status 1 when a step could not be taken (its name is printed with the active names seen).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { kViewports, chromiumPath, chromiumArgs } from './chromium.mjs';

// Level 1's pieces, where they fit (device pixels, y up), as the browser test drops them.
const kTargets = {
  phone: { Puppy0: [246, 578], Puppy1: [246, 530] },
  tablet: { Puppy0: [360, 564], Puppy1: [360, 612] },
};

function args() {
  const out = { viewport: 'phone' };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const key of ['page', 'out']) {
    if (!out[key]) throw new Error(`--${key} is missing`);
  }
  return out;
}

class Tour {
  constructor(page, viewport, out, targets) {
    this.page = page;
    this.targets = targets;
    this.viewport = viewport;
    this.out = out;
    this.shots = [];
    this.problems = [];
  }

  async frames(n) {
    const start = await this.page.evaluate(() => Module.sf.frames.count);
    await this.page.waitForFunction((s, k) => Module.sf.frames.count >= s + k, { timeout: 30000 },
      start, n);
  }

  async settle(seconds) {
    await new Promise((r) => setTimeout(r, seconds * 1000));
    await this.frames(2);
  }

  async objects() {
    const dump = JSON.parse(await this.page.evaluate(() => snugglefillDump()));
    const found = new Map();
    const walk = (o) => {
      if (o.active && o.rect && !found.has(o.name)) found.set(o.name, o);
      (o.children || []).forEach(walk);
    };
    dump.objects.forEach(walk);
    return found;
  }

  // An object's centre in CSS pixels (the tree is in device pixels, y up).
  async centre(name) {
    const found = await this.objects();
    const o = found.get(name);
    if (!o) {
      throw new Error(`no active "${name}"; active: ${[...found.keys()].join(' ')}`);
    }
    const ratio = this.viewport.deviceScaleFactor;
    const [x, y, w, h] = o.rect;
    return { x: (x + w / 2) / ratio, y: this.viewport.height - (y + h / 2) / ratio };
  }

  async tap(name, frames = 3) {
    const at = await this.centre(name);
    await this.page.touchscreen.tap(at.x, at.y);
    await this.frames(frames);
  }

  async tapAt(x, y) {
    await this.page.touchscreen.tap(x, y);
    await this.frames(3);
  }

  // Picks the piece up and carries it to a point without letting go.
  async carry(name, to, seconds = 0.4) {
    const from = await this.centre(name);
    const steps = Math.max(2, Math.round(seconds * 60));
    await this.page.touchscreen.touchStart(from.x, from.y);
    await this.frames(1);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.page.touchscreen.touchMove(from.x + (to.x - from.x) * t,
        from.y + (to.y - from.y) * t);
      await this.frames(1);
    }
  }

  // Where the native play-through drops the pieces of level 1 (device pixels, y up).
  async drop(name, [x, y]) {
    const ratio = this.viewport.deviceScaleFactor;
    await this.carry(name, { x: x / ratio, y: this.viewport.height - y / ratio });
    await this.letGo();
    await this.frames(10);
  }

  async letGo() {
    await this.page.touchscreen.touchEnd();
    await this.frames(3);
  }

  async type(text) {
    await this.page.keyboard.type(text);
    await this.frames(2);
  }

  async shot(name, seconds = 0.8) {
    await this.settle(seconds);
    const file = path.join(this.out, `${String(this.shots.length).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({ path: file });
    this.shots.push(file);
  }

  // One step of the walk; a step that fails is reported and the walk goes on where it can.
  async step(what, action) {
    try {
      await action();
      return true;
    } catch (e) {
      this.problems.push(`${what}: ${e.message}`);
      return false;
    }
  }
}

async function openPage(browser, setup, url) {
  const page = await browser.newPage();
  await page.emulate(setup);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.sf && Module.sf.frames.count > 0,
    { timeout: 60000 });
  return page;
}

async function certify(tour, id) {
  await tour.tap('Confirm');
  await tour.tap('NameInput');
  await tour.type('王小明');
  await tour.tap('IdInput');
  await tour.type(id);
}

async function walkAsAdult(tour) {
  await tour.shot('certification-notice', 1.5);
  await tour.step('the form', async () => {
    await certify(tour, '110105199001011233');
    await tour.shot('certification-form-filled');
    await tour.tap('SubmitBtn');
    await tour.shot('certification-failed', 1.5);
    await tour.tap('Confirm');
    await tour.tap('IdInput');
    await tour.page.keyboard.press('Backspace');
    await tour.type('2');
    await tour.tap('SubmitBtn');
  });
  await tour.shot('start-consent', 2);
  await tour.step('the start screen', async () => {
    await tour.tap('tongyi');
    await tour.tap('PlayGame');
  });
  await tour.shot('main-menu', 1);
  await tour.step('the settings', async () => {
    await tour.tap('MainSetting');
    await tour.shot('settings');
    await tour.tap('Switch');
    await tour.shot('settings-music-off', 0.3);
    await tour.tap('Switch');
    await tour.tap('Close');
  });
  await tour.step('the energy screen', async () => {
    await tour.tap('MainEnegy');
    await tour.shot('energy', 1);
    await tour.tap('ADbutton');
    await tour.shot('ad-video', 1);
    await tour.settle(5);
    await tour.shot('ad-video-done', 0.2);
    await tour.tap('VideoDone');
  });
  await tour.shot('main-menu-after-video', 0.5);
  await tour.step('the chapters', async () => {
    await tour.tap('PlayButton');
    await tour.shot('chapter-one', 0.5);
    await tour.tap('Right');
    await tour.shot('chapter-two', 0.5);
    await tour.tap('Left');
  });
  await tour.step('level 1 with its tutorial', async () => {
    await tour.tap('Level1', 10);
    await tour.shot('level-1-tutorial', 1.5);
    const board = await tour.centre('Puppy1');
    await tour.carry('Puppy0', { x: board.x, y: board.y - 120 });
    await tour.shot('level-1-carrying', 0.1);
    await tour.letGo();
    await tour.shot('level-1-back-in-tray', 0.8);
  });
  await tour.step('the undo items', async () => {
    await tour.tap('Hint', 5);
    await tour.shot('level-1-hint', 0.3);
    await tour.drop('Puppy0', tour.targets.Puppy0);
    await tour.shot('level-1-one-placed', 0.5);
    // Each undo spends an item; with none left the next one opens the undo-item screen.
    for (let i = 0; i < 8 && !(await tour.objects()).has('RevokeUI(Clone)'); ++i) {
      await tour.tap('PlayAgain');
    }
    await tour.shot('undo-items', 0.5);
    await tour.tap('ADRevoke');
    await tour.shot('share-menu', 0.5);
    await tour.tap('WeChat');
    await tour.shot('after-share', 0.5);
  });
  await tour.step('winning level 1', async () => {
    await tour.drop('Puppy0', tour.targets.Puppy0);
    await tour.drop('Puppy1', tour.targets.Puppy1);
    await tour.shot('level-1-won', 1.5);
    await tour.tap('WinNext', 10);
    await tour.shot('level-2', 1.5);
  });
  await tour.step('leaving the level', async () => {
    await tour.tap('BackHome');
    await tour.shot('leave-level-asked', 0.3);
    await tour.tap('BackHome', 10);
    await tour.shot('chapter-after-leaving', 1);
  });
}

async function walkAsMinor(tour) {
  await tour.step('a minor certifies', async () => {
    await certify(tour, '310101201006154568');
    await tour.tap('SubmitBtn');
    await tour.shot('minor-check-failed', 1.5);
    await tour.tap('Confirm');
    await tour.shot('minors-notice', 1.5);
  });
}

async function main() {
  const opts = args();
  const setup = kViewports[opts.viewport];
  if (!setup) throw new Error(`unknown viewport ${opts.viewport}`);
  const out = path.join(opts.out, opts.viewport);
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sf-tour-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: false, args: chromiumArgs(profile, opts.spki),
    protocolTimeout: 60000,
  });
  const problems = [];
  let shots = [];
  try {
    const adult = new Tour(await openPage(browser, setup, opts.page), setup.viewport, out, kTargets[opts.viewport]);
    await walkAsAdult(adult);
    // A second player, with nothing stored: a separate browser context keeps its own IndexedDB.
    const context = await browser.createBrowserContext();
    const minorPage = await context.newPage();
    await minorPage.emulate(setup);
    await minorPage.goto(opts.page, { waitUntil: 'load' });
    await minorPage.waitForFunction(() => window.Module && Module.sf && Module.sf.frames.count > 0,
      { timeout: 60000 });
    const minor = new Tour(minorPage, setup.viewport, out, kTargets[opts.viewport]);
    minor.shots = adult.shots;
    await walkAsMinor(minor);
    shots = minor.shots;
    problems.push(...adult.problems, ...minor.problems);
  } catch (e) {
    problems.push('the walk stopped: ' + (e && e.stack || e));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const file of shots) console.log(`${opts.viewport} ${file}`);
  for (const p of problems) console.log(`${opts.viewport} PROBLEM ${p}`);
  process.exit(problems.length ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
