// The poster sits centred on the shop column, whether it is wider or narrower than the column.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { pagesAtOnce, session } from '../support/shared_session.js';

const columnWidth = { taobao: 950, tmall: 990 };
const height = 500;

describe('the poster is centred in the shop column', { concurrency: pagesAtOnce }, () => {
  for (const style of ['handle', 'arrows', 'thumbnails']) {
    for (const shop of ['taobao', 'tmall']) {
      for (const width of [1920, 750]) {
        test(`${style} style, ${width} px poster, ${shop} column`, async (t) => {
          // Nothing needs to move here: a long interval keeps the machine quiet.
          const carousel = await session().open({ style, shop, width, height, interval: 30, watchFor: 0 });
          t.after(() => carousel.close());
          const column = await carousel.page.locator('#pelmora-column').boundingBox();
          assert.equal(column.width, columnWidth[shop], 'width of the shop column');
          // At rest, a slide picture fills the frame exactly: measuring the frame measures the poster.
          const { frame } = await carousel.settled();
          assert.deepEqual({ width: frame.width, height: frame.height }, { width, height }, 'size of the poster');
          const offset = frame.left + frame.width / 2 - (column.x + column.width / 2);
          assert.ok(Math.abs(offset) <= 0.5, `the poster's centre is ${offset} px off the column's centre`);
        });
      }
    }
  }
});
