// A picture of the preview page as the owner sees it in the browser:
//   PELMORA_CLI=build/bin/pelmora-cli node tests/browser/screenshot.js OUT.png [carousel options...]
// The page is written with `pelmora-cli carousel [options] --preview`; with no options, the
// thumbnail style with the window's start-up values.
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { chromium } from 'playwright-core';

const [out, ...options] = process.argv.slice(2);
if (!out || !process.env.PELMORA_CLI) {
  console.error('usage: PELMORA_CLI=<pelmora-cli> node screenshot.js OUT.png [carousel options...]');
  process.exit(2);
}
const folder = await mkdtemp(join(tmpdir(), 'pelmora-screenshot-'));
try {
  const page = join(folder, 'preview.html');
  const carousel = options.length ? options : ['--style', 'thumbnails'];
  await promisify(execFile)(process.env.PELMORA_CLI, ['carousel', ...carousel, '--preview', page]);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--host-resolver-rules=MAP * ~NOTFOUND'],
  });
  const tab = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForSelector('html[data-preview]', { state: 'attached' }); // started, or said why not
  await tab.waitForTimeout(300);
  await tab.screenshot({ path: resolve(out) });
  await browser.close();
} finally {
  await rm(folder, { recursive: true, force: true });
}
