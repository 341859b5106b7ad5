// What every browser script here shares: the two viewports the game is played on and how
// Debian's Chromium is found and started.
import fs from 'node:fs';
import path from 'node:path';

export const kViewports = {
  phone: {
    viewport: { width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
      'Chrome/126.0 Mobile Safari/537.36',
  },
  tablet: {
    viewport: { width: 768, height: 1024, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like ' +
      'Gecko) Version/17.0 Mobile/15E148 Safari/604.1',
  },
};

export function chromiumPath() {
  if (process.env.SNUGGLEFILL_CHROMIUM) return process.env.SNUGGLEFILL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('no chromium on PATH (scripts/setup installs it) and SNUGGLEFILL_CHROMIUM unset');
}

// A fresh profile, no background traffic (this machine's network is closed), and the stand-ins'
// HTTPS certificate trusted by its key alone.
export function chromiumArgs(profile, spki) {
  const list = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (spki) list.push(`--ignore-certificate-errors-spki-list=${spki}`);
  if (process.getuid?.() === 0) list.push('--no-sandbox');
  return list;
}
