// The page needs nothing from other hosts but the owner's slide pictures, and still runs from a
// file under a locked-down profile, with stand-ins for the pictures it cannot load.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { expectAutoplay, expectStandIn, strayRequests } from '../support/expect.js';
import { pagesAtOnce, session } from '../support/shared_session.js';

const interval = 1; // seconds
const slides = 4;
const height = 500;

describe('what the page loads', { concurrency: pagesAtOnce }, () => {
  for (const style of ['handle', 'arrows', 'thumbnails']) {
    test(`${style} style: only its own address, data and the given pictures; a stand-in for a missing one`, async (t) => {
      const width = 1920;
      const missing = session().server.missingUrl(3);
      const images = [1, 2, 3, 4].map((n) => (n === 3 ? missing : session().server.pictureUrl(width, height, n)));
      const until = slides * (interval + 1) * 1000;
      const carousel = await session().open({ style, interval, images, width, height, watchFor: until });
      t.after(() => carousel.close());
      // Autoplay goes round every slide.
      const { changes } = await carousel.history(slides, until);
      const resting = new Set(changes.filter((c) => c.shown !== 0).map((c) => c.shown));
      assert.deepEqual([...resting].sort(), [1, 2, 3, 4], `slides seen at rest, the stand-in among them: ${JSON.stringify(changes)}`);

      assert.deepEqual(strayRequests(carousel), [], 'addresses asked for beyond the page and its pictures');
      const pictures = await carousel.probe('pictures');
      for (const picture of pictures.filter((p) => p.slide !== 3)) {
        assert.equal(picture.missing, null, `slide ${picture.slide} is marked as missing`);
        assert.deepEqual(picture.natural, { width, height }, `size of the picture of slide ${picture.slide}`);
      }
      const standIns = pictures.filter((p) => p.slide === 3);
      assert.ok(standIns.length > 0, 'no picture of slide 3');
      for (const picture of standIns) expectStandIn(picture, missing, { width, height });
      assert.deepEqual(carousel.errors, [], 'script errors in the page');
    });
  }
});

// A fresh context, offline, with no permissions: the pictures cannot be fetched.
const strict = { offline: true, permissions: [], javaScriptEnabled: true };

describe('opened from a file under a strict profile', { concurrency: pagesAtOnce }, () => {
  for (const [style, width] of [['handle', 1920], ['arrows', 750], ['thumbnails', 1920]]) {
    test(`${style} style, ${width} px poster: starts, moves, and shows stand-ins`, async (t) => {
      const carousel = await session().open({ style, width, height, interval, slides, via: 'file', context: strict });
      t.after(() => carousel.close());
      assert.match(carousel.page.url(), /^file:/);
      await expectAutoplay(carousel, interval);
      const pictures = await carousel.probe('pictures');
      assert.deepEqual(pictures.map((p) => p.slide).sort(), [1, 2, 3, 4], 'slide pictures in the page');
      for (const picture of pictures) expectStandIn(picture, carousel.images[picture.slide - 1], { width, height });
      assert.deepEqual(strayRequests(carousel), [], 'addresses asked for beyond the page and its pictures');
      assert.deepEqual(carousel.errors, [], 'script errors in the page');
    });
  }
});
