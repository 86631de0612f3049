// The 2013 program's code (pelmora-cli --classic, all of the owner's mending settings off) beside
// the code a new owner gets, as a visitor meets them: the faults the classic code has in the
// shop's widget library, and that the default code has not.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { expectShown } from '../support/expect.js';
import { pagesAtOnce, session } from '../support/shared_session.js';
import {
  click, clickPoster, holdStill, markedThumbnail, nextArrow, prevArrow, thumbnailFrames,
} from '../support/visitor.js';

const slides = 4;
// Long enough that the carousel is still in its first round when the checks begin; resting the
// pointer on the slides then holds it.
const interval = 20; // seconds
const classic = ['--classic'];

describe('the classic code\'s pop-up takes the click on the poster', { concurrency: pagesAtOnce }, () => {
  for (const style of ['arrows', 'thumbnails']) {
    test(`${style} style: no arrows on hover and no link on a click with the classic code; both with the default`, async (t) => {
      const old = await session().open({ style, interval, slides, extra: classic });
      t.after(() => old.close());
      await holdStill(old);
      // The pointer rests on the poster for as long as the carousel took to settle and a second
      // more: the pop-up, which opens on a click, stays closed.
      await old.page.waitForTimeout(1000);
      assert.equal(await nextArrow(old).isVisible(), false, 'the classic code shows the arrows on hover');
      assert.equal(await clickPoster(old), null, 'the classic code opened the poster\'s link');
      await nextArrow(old).waitFor({ state: 'visible', timeout: 5000 });

      const carousel = await session().open({ style, interval, slides });
      t.after(() => carousel.close());
      await holdStill(carousel);
      await nextArrow(carousel).waitFor({ state: 'visible', timeout: 5000 });
      assert.equal(await clickPoster(carousel), session().server.shopUrl, 'the default code did not open the link');
      // Away from the poster and its arrows, they go again.
      await carousel.page.mouse.move(5, 5);
      await nextArrow(carousel).waitFor({ state: 'hidden', timeout: 5000 }).catch(() => {
        assert.fail('the arrows stayed after the pointer left the poster');
      });
      assert.deepEqual([...old.errors, ...carousel.errors], [], 'script errors in the pages');
    });
  }
});

test('thumbnail style: the classic code marks no thumbnail, the default code the current one', async (t) => {
  const seen = {};
  for (const [name, extra] of [['classic', classic], ['default', []]]) {
    const carousel = await session().open({ style: 'thumbnails', interval, slides, extra });
    t.after(() => carousel.close());
    const from = await holdStill(carousel);
    const to = (from % slides) + 1;
    await click(carousel, carousel.page.locator('[class*="zq-nav"] img').nth(to - 1), `thumbnail ${to}`);
    await expectShown(carousel, to, `${name} code, after a click on thumbnail ${to}`);
    await carousel.page.waitForTimeout(300);
    seen[name] = { shown: to, marked: markedThumbnail(await thumbnailFrames(carousel)) };
  }
  assert.equal(seen.classic.marked, 0, 'the classic code marks a thumbnail');
  assert.equal(seen.default.marked, seen.default.shown, 'the default code marks another thumbnail than the current one');
});

// A jump from the slide at rest over the next one, in the first round: with the handles and the
// thumbnails to the slide after next, with the previous arrow from slide 1 back to the last. The
// classic code starts with every slide shown and the effect "none" hides only the slide it
// leaves, so the slide passed over comes up; the default code starts with the others hidden.
const jumps = [
  { style: 'handle', controls: '[class^="nav_"] > li' },
  { style: 'thumbnails', controls: '[class*="zq-nav"] img' },
  { style: 'arrows', arrow: true },
];

async function jumpPast(carousel, { controls, arrow }, isClassic) {
  const from = await holdStill(carousel);
  if (arrow) {
    assert.equal(from, 1, 'the carousel left slide 1 before the check began');
    // The classic code's arrows come up on a click of the poster.
    if (isClassic) await clickPoster(carousel);
    await prevArrow(carousel).waitFor({ state: 'visible', timeout: 5000 });
    await click(carousel, prevArrow(carousel), 'the previous arrow');
    return { jumpedTo: slides, passedOver: 2 };
  }
  assert.ok(from + 2 <= slides, `the carousel rests on slide ${from}, too late in its first round`);
  await click(carousel, carousel.page.locator(controls).nth(from + 1), `control ${from + 2}`);
  return { jumpedTo: from + 2, passedOver: from + 1 };
}

describe('with the effect "none" a jump past a slide in the first round', { concurrency: pagesAtOnce }, () => {
  for (const jump of jumps) {
    test(`${jump.style} style: the classic code shows the slide passed over, the default code the one jumped to`, async (t) => {
      const old = await session().open({ style: jump.style, effect: 'none', interval, slides, extra: classic });
      t.after(() => old.close());
      const before = await jumpPast(old, jump, true);
      await expectShown(old, before.passedOver, 'the classic code, after the jump');

      const carousel = await session().open({ style: jump.style, effect: 'none', interval, slides });
      t.after(() => carousel.close());
      const after = await jumpPast(carousel, jump, false);
      await expectShown(carousel, after.jumpedTo, 'the default code, after the jump');
      assert.deepEqual([...old.errors, ...carousel.errors], [], 'script errors in the pages');
    });
  }
});
