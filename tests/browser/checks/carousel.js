// Every style with every effect as the program writes it for a new owner, watched in the
// browser: autoplay moves on by itself; the handles, arrows and thumbnails bring up the slide they
// are for; the arrows come up while the pointer is over the poster; the current thumbnail is
// marked; a click on the poster opens the link of the slide it shows; and none of the widget's own
// numbered triggers shows.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { expectAutoplay, expectShown } from '../support/expect.js';
import { pagesAtOnce, session } from '../support/shared_session.js';
import {
  click, clickPoster, holdStill, markedThumbnail, nextArrow, prevArrow, thumbnailFrames, visibleNumbers,
} from '../support/visitor.js';

const interval = 1; // seconds
const slides = 4;
const styles = ['handle', 'arrows', 'thumbnails'];
const effects = ['scrollx', 'scrolly', 'fade', 'elastic', 'none'];

const step = (slide, by) => ((slide - 1 + by + slides) % slides) + 1;
// Each slide links to a page of its own, so that a click shows which slide's link it followed.
const linkOf = (slide) => `${session().server.shopUrl}?slide=${slide}`;

// The thumbnail marked, once the bar has caught up with the slide shown.
async function expectMarked(carousel, slide, what) {
  let frames = [];
  for (let tries = 0; tries < 20; ++tries) {
    frames = await thumbnailFrames(carousel);
    if (markedThumbnail(frames) === slide) return;
    await carousel.page.waitForTimeout(50);
  }
  assert.fail(`${what}: thumbnail ${slide} is not marked; the frames seen: ${JSON.stringify(frames)}`);
}

// Jumps on with the control for the slide after next (past a slide, which with the effect "none"
// must not bring up the one passed over), then back with the control for the first.
async function checkRow(carousel, selector, thumbnails) {
  const from = await holdStill(carousel);
  const controls = carousel.page.locator(selector);
  for (const to of [step(from, 2), from]) {
    await click(carousel, controls.nth(to - 1), `control ${to}`);
    await expectShown(carousel, to, `after a click on control ${to}`);
    if (thumbnails) await expectMarked(carousel, to, `after a click on control ${to}`);
  }
}

// The arrows come up with the pointer over the poster, without a click. A round of the next arrow
// from wherever the carousel stands, over the last slide to the first and on, then a round of the
// previous arrow back over the first.
async function checkArrows(carousel, thumbnails) {
  let slide = await holdStill(carousel);
  await nextArrow(carousel).waitFor({ state: 'visible', timeout: 5000 }).catch(() => {
    assert.fail('the arrows did not appear with the pointer over the poster');
  });
  for (const [arrow, by, name] of [[nextArrow(carousel), 1, 'next'], [prevArrow(carousel), -1, 'previous']]) {
    for (let k = 0; k < slides; ++k) {
      await click(carousel, arrow, `the ${name} arrow`);
      slide = step(slide, by);
      await expectShown(carousel, slide, `after a click on the ${name} arrow`);
      if (thumbnails) await expectMarked(carousel, slide, `after a click on the ${name} arrow`);
    }
  }
  assert.equal(carousel.context.pages().length, 1, 'a click on an arrow opened a tab');
}

async function checkLink(carousel) {
  const shown = await holdStill(carousel);
  assert.equal(await clickPoster(carousel), linkOf(shown), `a click on slide ${shown}`);
}

describe('every style with every effect', { concurrency: pagesAtOnce }, () => {
  for (const style of styles) {
    for (const effect of effects) {
      test(`${style} style, ${effect} effect`, async (t) => {
        const links = Array.from({ length: slides }, (_, i) => linkOf(i + 1));
        const carousel = await session().open({ style, effect, interval, slides, links });
        t.after(() => carousel.close());
        await t.test('autoplay brings the next slide at the interval', () => expectAutoplay(carousel, interval));
        if (style === 'handle') {
          await t.test('the handles bring up their slides', () => checkRow(carousel, '[class^="nav_"] > li', false));
        }
        if (style === 'thumbnails') {
          await t.test('the thumbnails bring up their slides and the current one is marked',
            () => checkRow(carousel, '[class*="zq-nav"] img', true));
        }
        if (style !== 'handle') {
          await t.test('the arrows come up on hover and step forward and back round the slides',
            () => checkArrows(carousel, style === 'thumbnails'));
        }
        await t.test('a click on the poster opens the link of the slide it shows', () => checkLink(carousel));
        assert.deepEqual(await visibleNumbers(carousel), [], 'numbers of the widget on the page');
        assert.deepEqual(carousel.errors, [], 'script errors in the page');
      });
    }
  }
});
