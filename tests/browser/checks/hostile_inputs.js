// Texts an owner may paste, or a carousel file from someone else may carry, that try to run
// script in the preview page or take it elsewhere. None of them runs, the page stays where it was
// opened, and the carousel starts wherever its configuration still reads; where it does not, the
// top bar says which widget did not start.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { pagesAtOnce, session } from '../support/shared_session.js';

// Each script of the inputs would leave its name in window.pelmoraRan (and give no value, which a
// javascript: address would show as the page).
const ran = (name) => `void(window.pelmoraRan='${name}')`;

// A size or interval that is no number is refused before any code is written unless the owner
// turned the checks off: these cases write the code of such an owner (who keeps the improved code).
const unchecked = ['--classic', '--improved-code'];

// started: the page's data-preview state; notice: what its top bar then says.
const notStarted = { started: 'incomplete', notice: '轮播配置无法读取，这组轮播未启动：第 1 组（Carousel）' };
const cases = [
  { name: 'a handler after a quote in an image address', style: 'handle',
    image: `http://x/a.jpg" onerror="${ran('image')}` },
  { name: 'a javascript: link that takes the page as its target', style: 'handle', click: true,
    link: `javascript:${ran('link')}//" target="_self` },
  { name: 'a meta refresh after a quote in a link', style: 'thumbnails',
    link: 'http://shop.test/"><meta http-equiv="refresh" content="0;url=http://evil.test/meta">' },
  { name: 'an element with a handler after a quote in the height', style: 'handle',
    open: { height: `500"><img src=data:, onerror="${ran('height')};//`, extra: unchecked } },
  { name: 'an element with a handler after a quote in the width', style: 'arrows',
    open: { width: `1920"><img src=data:, onerror="${ran('width')};//`, extra: unchecked } },
  { name: 'a handler after a quote in the left arrow', style: 'thumbnails',
    open: { extra: ['--left-arrow', `http://x/l.png" onerror="${ran('arrow')}`] } },
  { name: 'code in the interval that the configuration would evaluate', style: 'handle', ...notStarted,
    open: { interval: `3','x':(${ran('interval')}),'y':'`, extra: unchecked } },
  { name: 'a navigation in the interval', style: 'arrows', ...notStarted,
    open: { interval: "3','x':(location='http://evil.test/away'),'y':'", extra: unchecked } },
  { name: 'a quote in the interval', style: 'handle', ...notStarted,
    open: { interval: '3"', extra: unchecked } },
];

// Lets the page load every picture (a broken one fires its error handlers) and run what follows.
async function letEverythingRun(page) {
  await page.waitForFunction(() => Array.from(document.images).every((img) => img.complete), null, { timeout: 5000 });
  await page.waitForTimeout(300);
}

// A visitor's click on the slides, which follows the slide's link; a tab it opens is closed.
async function clickSlides(carousel) {
  const tab = carousel.context.waitForEvent('page', { timeout: 2000 }).catch(() => null);
  const { x, y } = await carousel.pointer();
  await carousel.page.mouse.click(x, y);
  await (await tab)?.close();
}

describe('hostile texts in the carousel options', { concurrency: pagesAtOnce }, () => {
  for (const c of cases) {
    test(c.name, async (t) => {
      const pictures = [1, 2].map((n) => session().server.pictureUrl(1920, 500, n));
      const images = c.image ? [c.image, pictures[1]] : pictures;
      const links = c.link ? [c.link] : [];
      const carousel = await session().open({
        style: c.style, interval: 30, watchFor: 0, images, links, anyState: true, ...c.open,
      });
      t.after(() => carousel.close());
      const { page, url } = carousel;
      const navigations = [];
      page.on('framenavigated', (frame) => { if (frame === page.mainFrame()) navigations.push(frame.url()); });

      await letEverythingRun(page);
      if (c.click) {
        await clickSlides(carousel);
        await letEverythingRun(page);
      }

      assert.equal(page.url(), url, 'the page was taken elsewhere');
      assert.deepEqual(navigations, [], 'the page navigated');
      assert.deepEqual(carousel.requests.filter((r) => r.includes('evil.test')), [], 'requests to another host');
      assert.equal(await page.evaluate(() => window.pelmoraRan), undefined, 'a script of the input ran');
      // Read again: a page replaced by another document has no state.
      assert.equal(await page.getAttribute('html', 'data-preview'), c.started ?? 'ready', 'the data-preview state of the page');
      const notice = page.locator('#pelmora-bar-notice');
      const shown = await notice.isVisible();
      if (c.notice) {
        assert.ok(shown, 'the top bar shows no notice');
        assert.equal(await notice.textContent(), c.notice);
      } else {
        assert.ok(!shown, `the top bar says: ${shown ? await notice.textContent() : ''}`);
      }
      assert.deepEqual(carousel.errors, [], 'script errors in the page');
    });
  }
});
