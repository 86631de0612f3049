// Effect "none" swaps slides from one frame to the next: no frame ever shows a slide part-way.
// Scrolling, watched the same way, shows frames with parts of two slides: the watch sees them.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { pagesAtOnce, session } from '../support/shared_session.js';

const interval = 1; // seconds
const slides = 4;
const step = (slide) => (slide % slides) + 1;

// The changes of the view from when every slide picture had loaded, and how densely they were
// sampled: a picture still on its way would leave the frame empty, which is no fault of the effect.
async function watchSlides(carousel, count) {
  const history = await carousel.history(count, (count + 2) * interval * 1000 + 1000, true);
  const changes = history.sinceLoaded.slice(history.sinceLoaded.findIndex((c) => c.shown !== 0));
  const rate = history.frames / (history.watched / 1000);
  assert.ok(changes.filter((c) => c.shown !== 0).length >= count, `fewer than ${count} slides at rest: ${JSON.stringify(history)}`);
  // Even at five frames a second, a half-second move would be caught part-way.
  assert.ok(rate >= 5, `only ${rate.toFixed(1)} frames a second were looked at`);
  return changes;
}

describe('frames in between slides', { concurrency: pagesAtOnce }, () => {
  for (const style of ['handle', 'arrows', 'thumbnails']) {
    test(`${style} style, none effect: the next slide at each interval, never part-way`, async (t) => {
      const carousel = await session().open({ style, effect: 'none', interval, slides });
      t.after(() => carousel.close());
      const changes = (await watchSlides(carousel, 4)).slice(0, 4);
      const story = JSON.stringify(changes);
      assert.ok(changes.every((c) => c.shown !== 0), `a frame showed slides part-way: ${story}`);
      const [first] = changes;
      assert.deepEqual(changes.map((c) => c.shown),
        [first.shown, step(first.shown), step(step(first.shown)), step(step(step(first.shown)))],
        `slides in the order shown: ${story}`);
      // Each change came between the frame before it and the one it was seen in, so a gap is at
      // least `shortest` however late frames were drawn: never as late as the library's default
      // of five seconds that an ignored interval would give. How early one slide may come is not
      // judged: a browser that ran an interval's tick late on a busy machine runs the next one
      // on time, and the gap between them is short through no fault of the carousel. The two gaps
      // after the first change (the first slide was there before the watch began) still take two
      // intervals less the lateness of that change, so never less than one interval: a carousel
      // running at twice its pace or more is caught.
      for (const k of [1, 2, 3]) {
        const shortest = changes[k].before - changes[k - 1].at;
        assert.ok(shortest <= (interval + 2) * 1000, `a slide came after at least ${shortest.toFixed(0)} ms: ${story}`);
      }
      const longestTwoGaps = changes[3].at - changes[1].before;
      assert.ok(longestTwoGaps >= interval * 1000, `two slides came within ${longestTwoGaps.toFixed(0)} ms: ${story}`);
    });

    test(`${style} style, scrollx effect: frames in between show parts of both slides`, async (t) => {
      const carousel = await session().open({ style, effect: 'scrollx', interval, slides });
      t.after(() => carousel.close());
      const changes = await watchSlides(carousel, 2);
      const story = JSON.stringify(changes);
      const [from, between, to] = changes;
      assert.equal(between?.shown, 0, `no frame between two slides: ${story}`);
      assert.equal(to?.shown, step(from.shown), `slides in the order shown: ${story}`);
      assert.deepEqual([...between.seen].sort(), [from.shown, to.shown].sort(), `slides seen in the frames between: ${story}`);
    });
  }
});
