// Checks shared by the groups, on what the visitor sees.
import assert from 'node:assert/strict';

// Autoplay moves on to the next slide at the interval: a slide leaves, counted from when it was
// seen at rest to the last frame before it was seen leaving (so frames a busy machine draws
// late only shorten the count), well before the library's default of five seconds that an
// ignored interval would give. The first slide seen must be slide 1 when it is seen early
// enough to tell: a busy machine may paint the page's first frame late.
export async function expectAutoplay(carousel, interval) {
  const ms = interval * 1000;
  const { changes } = await carousel.history(2, 2 * ms + 3000);
  const story = JSON.stringify(changes);
  const first = changes.find((c) => c.shown !== 0);
  assert.ok(first, `no slide ever filled the frame: ${story}`);
  if (first.at < ms / 2) assert.equal(first.shown, 1, `the carousel does not start on slide 1: ${story}`);
  const leave = changes.find((c) => c.at > first.at && c.shown !== first.shown);
  assert.ok(leave && leave.before - first.at <= ms + 2000,
    `slide ${first.shown} stays longer than the interval and two seconds: ${story}`);
  const next = changes.find((c) => c.at > first.at && c.shown !== 0 && c.shown !== first.shown);
  assert.equal(next?.shown, (first.shown % carousel.images.length) + 1, `autoplay does not bring the next slide: ${story}`);
}

export async function expectShown(carousel, slide, what) {
  const result = await carousel.waitShown(slide);
  assert.ok(result.done, `${what}: slide ${slide} never filled the frame; last seen ${JSON.stringify(result.view)}`);
}

// Addresses the page asked for beyond itself, data: and blob: addresses and its slide pictures.
export function strayRequests(carousel) {
  return carousel.requests.filter((url) =>
    url !== carousel.url && !/^(data|blob):/.test(url) && !carousel.images.includes(url));
}

// A slide whose picture could not be loaded shows a box of the poster's size with the address.
export function expectStandIn(picture, address, { width, height }) {
  assert.equal(picture.missing, address, `slide ${picture.slide} is not marked as missing its picture`);
  assert.ok(picture.loaded, `the stand-in of slide ${picture.slide} does not load`);
  assert.deepEqual(picture.natural, { width, height }, `size of the stand-in of slide ${picture.slide}`);
  assert.ok(picture.text?.includes(address), `the stand-in of slide ${picture.slide} does not show ${address}: ${picture.text}`);
}
