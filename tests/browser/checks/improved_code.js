// The improved code (pelmora-cli --improved-code, the owner's setting 改进生成的代码) against the
// standard code, as a visitor meets them: the arrows come up when the pointer is over the poster
// instead of after a click on it, and with the effect "none" a jump past a slide in the first
// round brings up the slide jumped to, not the one passed over.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { expectShown } from '../support/expect.js';
import { pagesAtOnce, session } from '../support/shared_session.js';

const slides = 4;
// Long enough that the carousel is still in its first round when the checks begin; resting the
// pointer on the slides then holds it.
const interval = 20; // seconds
const improved = ['--improved-code'];

async function click(carousel, control, name) {
  const box = await control.boundingBox();
  assert.ok(box, `${name} is not shown`);
  await carousel.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

// The slide at rest with the pointer resting on the slides.
async function holdStill(carousel) {
  await carousel.hoverSlides();
  return (await carousel.settled()).shown;
}

const nextArrow = (carousel) => carousel.page.locator('[class*="mall-next"]');
const prevArrow = (carousel) => carousel.page.locator('[class*="mall-prev"]');

describe('the arrows of the improved code come up on hover', { concurrency: pagesAtOnce }, () => {
  for (const style of ['arrows', 'thumbnails']) {
    test(`${style} style: on hover with the improved code, only after a click without it`, async (t) => {
      const standard = await session().open({ style, interval, slides });
      t.after(() => standard.close());
      await holdStill(standard);
      // The pointer rests on the poster for as long as the carousel took to settle and a second
      // more: the standard code's pop-up, which opens on a click, stays closed.
      await standard.page.waitForTimeout(1000);
      assert.equal(await nextArrow(standard).isVisible(), false, 'the standard code shows the arrows on hover');

      const carousel = await session().open({ style, interval, slides, extra: improved });
      t.after(() => carousel.close());
      const start = await holdStill(carousel);
      await nextArrow(carousel).waitFor({ state: 'visible', timeout: 5000 }).catch(() => {
        assert.fail('the arrows did not appear with the pointer over the poster');
      });
      // They work as arrows, and nothing opened the poster's link on the way.
      await click(carousel, nextArrow(carousel), 'the next arrow');
      await expectShown(carousel, (start % slides) + 1, 'after a click on the next arrow');
      await click(carousel, prevArrow(carousel), 'the previous arrow');
      await expectShown(carousel, start, 'after a click on the previous arrow');
      assert.equal(carousel.context.pages().length, 1, 'a tab was opened');
      // Away from the poster and its arrows, they go again.
      await carousel.page.mouse.move(5, 5);
      await nextArrow(carousel).waitFor({ state: 'hidden', timeout: 5000 }).catch(() => {
        assert.fail('the arrows stayed after the pointer left the poster');
      });
      assert.deepEqual([...standard.errors, ...carousel.errors], [], 'script errors in the pages');
    });
  }
});

// A jump from the slide at rest over the next one, in the first round: with the handles and the
// thumbnails to the slide after next, with the previous arrow from slide 1 back to the last.
// Without the improved code the slide passed over comes up (the effect "none" hides only the slide
// it leaves, and the standard code starts with every slide shown); with it, the slide jumped to.
const jumps = [
  { style: 'handle', controls: '[class^="nav_"] > li' },
  { style: 'thumbnails', controls: '[class*="zq-nav"] img' },
  { style: 'arrows', arrow: true },
];

async function jumpPast(carousel, { controls, arrow }, shown) {
  const from = await holdStill(carousel);
  if (arrow) {
    assert.equal(from, 1, 'the carousel left slide 1 before the check began');
    if (!shown) {
      // The standard code's arrows come up on a click of the poster, which also opens its link.
      const tab = carousel.context.waitForEvent('page', { timeout: 3000 }).catch(() => null);
      const { x, y } = await carousel.pointer();
      await carousel.page.mouse.click(x, y);
      await (await tab)?.close();
    }
    await prevArrow(carousel).waitFor({ state: 'visible', timeout: 5000 });
    await click(carousel, prevArrow(carousel), 'the previous arrow');
    return { jumpedTo: slides, passedOver: 2 };
  }
  assert.ok(from + 2 <= slides, `the carousel rests on slide ${from}, too late in its first round`);
  await click(carousel, carousel.page.locator(controls).nth(from + 1), `control ${from + 2}`);
  return { jumpedTo: from + 2, passedOver: from + 1 };
}

describe('the improved code with the effect "none" never shows a slide passed over', { concurrency: pagesAtOnce }, () => {
  for (const jump of jumps) {
    test(`${jump.style} style: a jump past a slide in the first round`, async (t) => {
      const standard = await session().open({ style: jump.style, effect: 'none', interval, slides });
      t.after(() => standard.close());
      const before = await jumpPast(standard, jump, false);
      await expectShown(standard, before.passedOver, 'the standard code, after the jump');

      const carousel = await session().open({ style: jump.style, effect: 'none', interval, slides, extra: improved });
      t.after(() => carousel.close());
      const after = await jumpPast(carousel, jump, true);
      await expectShown(carousel, after.jumpedTo, 'the improved code, after the jump');
      assert.deepEqual([...standard.errors, ...carousel.errors], [], 'script errors in the pages');
    });
  }
});
