// Every style with every effect, watched in the browser: autoplay moves on by itself, and the
// handles, arrows and thumbnails bring up the slide they are for.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { expectAutoplay, expectShown } from '../support/expect.js';
import { pagesAtOnce, session } from '../support/shared_session.js';

const interval = 1; // seconds
const slides = 4;
const styles = ['handle', 'arrows', 'thumbnails'];
const effects = ['scrollx', 'scrolly', 'fade', 'elastic', 'none'];

const step = (slide, by) => ((slide - 1 + by + slides) % slides) + 1;

// Clicks a control the way a visitor does: at its middle, where nothing may cover it. (A handle
// or thumbnail may hide itself as soon as the pointer reaches it, to show its active look.)
async function click(carousel, control, name) {
  const box = await control.boundingBox();
  assert.ok(box, `${name} is not shown`);
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  const reachable = await control.evaluate((e, [px, py]) => e.contains(document.elementFromPoint(px, py)), [x, y]);
  assert.ok(reachable, `${name} cannot be clicked: something else is at its middle (${x}, ${y})`);
  await carousel.page.mouse.click(x, y);
}

// Resting the pointer on the slides holds autoplay, so only the clicks move the carousel.
async function holdStill(carousel) {
  await carousel.hoverSlides();
  return (await carousel.settled()).shown;
}

// Jumps on with the control for a later slide, then back with the control for the first. With the
// effect "none" the jump is to the next slide: KISSY 1.3.2's "none" shows the slide it goes to
// and hides the one it leaves, and the code leaves every slide shown at the start, so in the
// first round a jump past a slide would show the one passed over (in the shop as here).
async function checkRow(carousel, selector, effect) {
  const from = await holdStill(carousel);
  const to = step(from, effect === 'none' ? 1 : 2);
  const controls = carousel.page.locator(selector);
  await click(carousel, controls.nth(to - 1), `control ${to}`);
  await expectShown(carousel, to, `after a click on control ${to}`);
  await click(carousel, controls.nth(from - 1), `control ${from}`);
  await expectShown(carousel, from, `after a click on control ${from}`);
}

// The arrows are an Overlay Popup whose trigger is the slides. The code names no trigger type,
// and a KISSY 1.3.2 Popup then opens on a click: the arrows appear once the visitor clicks the
// slides, which also opens the slide's link in a new tab, as in the shop.
async function showArrows(carousel) {
  const from = await holdStill(carousel);
  const tab = carousel.context.waitForEvent('page', { timeout: 3000 }).catch(() => null);
  const { x, y } = await carousel.pointer();
  await carousel.page.mouse.click(x, y);
  await (await tab)?.close();
  return from;
}

// A round of the next arrow from wherever the carousel stands, over the last slide to the first
// and on, then a round of the previous arrow back over the first. The round on comes first: with
// the effect "none" each slide is hidden only once the carousel has left it, so only after a round
// is every slide but the shown one hidden (see checkRow).
async function checkArrows(carousel) {
  const from = await showArrows(carousel);
  const prev = carousel.page.locator('[class*="mall-prev"]');
  const next = carousel.page.locator('[class*="mall-next"]');
  await next.waitFor({ state: 'visible', timeout: 2000 }).catch(() => {
    assert.fail('the arrows did not appear after a click on the slides');
  });
  let slide = from;
  for (const [arrow, by, name] of [[next, 1, 'next'], [prev, -1, 'previous']]) {
    for (let k = 0; k < slides; ++k) {
      await click(carousel, arrow, `the ${name} arrow`);
      slide = step(slide, by);
      await expectShown(carousel, slide, `after a click on the ${name} arrow`);
    }
  }
}

describe('every style with every effect', { concurrency: pagesAtOnce }, () => {
  for (const style of styles) {
    for (const effect of effects) {
      test(`${style} style, ${effect} effect`, async (t) => {
        const carousel = await session().open({ style, effect, interval, slides });
        t.after(() => carousel.close());
        await t.test('autoplay brings the next slide at the interval', () => expectAutoplay(carousel, interval));
        if (style === 'handle') {
          await t.test('the handles bring up their slides', () => checkRow(carousel, '[class^="nav_"] > li', effect));
        }
        if (style === 'thumbnails') {
          await t.test('the thumbnails bring up their slides', () => checkRow(carousel, '[class*="zq-nav"] img', effect));
        }
        if (style !== 'handle') {
          await t.test('the arrows step forward and back round the slides', () => checkArrows(carousel));
        }
        assert.deepEqual(carousel.errors, [], 'script errors in the page');
      });
    }
  }
});
