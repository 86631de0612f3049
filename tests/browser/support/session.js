// One browser, one loopback server and one scratch folder, and the preview pages opened in them.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { installProbe } from './probe.js';
import { startServer } from './server.js';
import { writePreview } from './preview.js';

const readyTimeout = 10_000; // ms

const defaults = {
  style: 'handle', effect: 'scrollx', width: 1920, height: 500, shop: 'taobao', interval: 1, slides: 4,
  watchFor: 6000, // ms of the view's history kept from ready
};

export async function startSession() {
  if (!process.env.PELMORA_CLI) throw new Error('PELMORA_CLI must name the pelmora-cli program');
  const folder = await mkdtemp(join(tmpdir(), 'pelmora-browser-'));
  const server = await startServer(folder);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Whatever the page asks of other hosts fails at once: the tests never leave the machine.
    args: ['--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1'],
  });

  // Writes a preview page and opens it in a fresh context. options: the carousel's options
  // and watchFor (see defaults), images (slide addresses; default: pictures of the poster size on the
  // loopback server), links and extra (see writePreview), via 'http' or 'file', context (extra
  // browser-context options), anyState (give the page back whatever its data-preview state;
  // otherwise it must be "ready").
  async function open(options = {}) {
    const o = { ...defaults, ...options };
    const images = o.images
      ?? Array.from({ length: o.slides }, (_, i) => server.pictureUrl(o.width, o.height, i + 1));
    const file = await writePreview(folder, { ...o, images, link: server.shopUrl });
    const url = o.via === 'file' ? pathToFileURL(file).href : server.pageUrl(file);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...o.context });
    const requests = [];
    const errors = [];
    context.on('request', (request) => requests.push(request.url()));
    await context.addInitScript(installProbe, { slides: images, watchFor: o.watchFor });
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForSelector('html[data-preview]', { state: 'attached', timeout: readyTimeout });
    const state = await page.getAttribute('html', 'data-preview');
    if (state !== 'ready' && !o.anyState) {
      throw new Error(`the preview did not start (data-preview="${state}"): ${errors.join('; ')}`);
    }
    return new PreviewPage({ page, context, url, images, requests, errors, state });
  }

  async function close() {
    await browser.close();
    await server.close();
    await rm(folder, { recursive: true, force: true });
  }

  return { open, close, server };
}

export class PreviewPage {
  constructor(fields) {
    Object.assign(this, fields);
  }

  probe(method, ...args) {
    return this.page.evaluate(([m, a]) => window.pelmoraProbe[m](...a), [method, args]);
  }

  view() {
    return this.probe('view');
  }

  // The view's changes since ready, once `count` slides have come to rest (or `until` ms after
  // ready); with fromLoaded, counted from when every slide picture had loaded.
  history(count, until, fromLoaded = false) {
    return this.probe('history', count, until, fromLoaded);
  }

  // Waits (sampling every frame) until `slide` fills the frame, at most `within` ms from now.
  async waitShown(slide, within = 3000) {
    const from = await this.probe('sinceReady');
    return this.probe('waitShown', slide, from + within);
  }

  // A point over the middle of the visible part of the slides, clear of the arrows.
  async pointer() {
    const { frame } = await this.view();
    const left = Math.max(frame.left, 0);
    const right = Math.min(frame.left + frame.width, this.page.viewportSize().width);
    return { x: (left + right) / 2, y: frame.top + frame.height * 0.3 };
  }

  // Moves the pointer there.
  async hoverSlides() {
    const { x, y } = await this.pointer();
    await this.page.mouse.move(x, y);
  }

  // The first view from now on in which a slide fills the frame.
  async settled(within = 3000) {
    const from = await this.probe('sinceReady');
    const result = await this.probe('waitRest', from + within);
    if (!result.done) throw new Error(`the carousel never came to rest on a slide: ${JSON.stringify(result.view)}`);
    return result.view;
  }

  close() {
    return this.context.close();
  }
}
