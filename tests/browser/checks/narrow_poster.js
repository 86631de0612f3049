// A poster narrower than the shop column (750 pixels on a 950-pixel Taobao column): the default
// code keeps the arrows on the poster, where a visitor can reach them, and shows none of the
// widget's own numbered triggers; the classic code put the arrows beside the column and let the
// widget's numbers show in the arrow style.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { expectShown } from '../support/expect.js';
import { pagesAtOnce, session } from '../support/shared_session.js';
import { click, clickPoster, holdStill, nextArrow, prevArrow, visibleNumbers } from '../support/visitor.js';

const width = 750;
const height = 300;
const slides = 4;
const interval = 20; // seconds: the carousel moves only when clicked

// Whether the box lies wholly on the poster's frame.
const onFrame = (box, frame) => box.x >= frame.left - 0.5 && box.y >= frame.top - 0.5 &&
  box.x + box.width <= frame.left + frame.width + 0.5 && box.y + box.height <= frame.top + frame.height + 0.5;

describe('a poster narrower than the shop column', { concurrency: pagesAtOnce }, () => {
  for (const style of ['arrows', 'thumbnails']) {
    test(`${style} style: the arrows on the poster step it, and no number of the widget shows`, async (t) => {
      const carousel = await session().open({ style, width, height, interval, slides });
      t.after(() => carousel.close());
      let slide = await holdStill(carousel);
      const { frame } = await carousel.view();
      for (const [arrow, by, name] of [[nextArrow(carousel), 1, 'next'], [prevArrow(carousel), -1, 'previous']]) {
        await arrow.waitFor({ state: 'visible', timeout: 5000 });
        const box = await arrow.boundingBox();
        assert.ok(onFrame(box, frame), `the ${name} arrow ${JSON.stringify(box)} lies off the poster ${JSON.stringify(frame)}`);
        await click(carousel, arrow, `the ${name} arrow`);
        slide = ((slide - 1 + by + slides) % slides) + 1;
        await expectShown(carousel, slide, `after a click on the ${name} arrow`);
      }
      assert.deepEqual(await visibleNumbers(carousel), [], 'numbers of the widget on the page');
      assert.deepEqual(carousel.errors, [], 'script errors in the page');
    });
  }

  test('arrow style with the classic code: the arrows beside the poster, the widget\'s numbers on the page', async (t) => {
    const carousel = await session().open({ style: 'arrows', width, height, interval, slides, extra: ['--classic'] });
    t.after(() => carousel.close());
    await holdStill(carousel);
    await clickPoster(carousel); // the classic pop-up opens on a click
    await prevArrow(carousel).waitFor({ state: 'visible', timeout: 5000 });
    const { frame } = await carousel.view();
    const box = await prevArrow(carousel).boundingBox();
    assert.ok(box.x + box.width <= frame.left, `the previous arrow ${JSON.stringify(box)} is on the poster ${JSON.stringify(frame)}`);
    // Every number but the current slide's, which the widget hides as the active trigger.
    assert.equal((await visibleNumbers(carousel)).length, slides - 1, 'the widget\'s numbers');
  });
});
