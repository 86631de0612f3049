// What a visitor does with the carousel and what they see of it, shared by the groups.
import assert from 'node:assert/strict';

// Clicks a control the way a visitor does: at its middle, where nothing may cover it. (A handle
// or thumbnail may hide itself as soon as the pointer reaches it, to show its active look.)
export async function click(carousel, control, name) {
  const box = await control.boundingBox();
  assert.ok(box, `${name} is not shown`);
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  const reachable = await control.evaluate((e, [px, py]) => e.contains(document.elementFromPoint(px, py)), [x, y]);
  assert.ok(reachable, `${name} cannot be clicked: something else is at its middle (${x}, ${y})`);
  await carousel.page.mouse.click(x, y);
}

// Resting the pointer on the slides holds autoplay, so only the clicks move the carousel; gives
// the slide at rest.
export async function holdStill(carousel) {
  await carousel.hoverSlides();
  return (await carousel.settled()).shown;
}

export const nextArrow = (carousel) => carousel.page.locator('[class*="mall-next"]');
export const prevArrow = (carousel) => carousel.page.locator('[class*="mall-prev"]');

// A click on the poster, as a visitor makes it to follow the poster's link: the address of the
// tab it opened (closed again), or null when none opened within a few seconds.
export async function clickPoster(carousel) {
  const tab = carousel.context.waitForEvent('page', { timeout: 3000 }).catch(() => null);
  const { x, y } = await carousel.pointer();
  await carousel.page.mouse.click(x, y);
  const opened = await tab;
  if (!opened) return null;
  // The tab starts empty and then goes to the link.
  await opened.waitForURL((url) => url.protocol !== 'about:', { timeout: 3000 }).catch(() => {});
  const url = opened.url();
  await opened.close();
  return url;
}

// Texts of digits that a visitor can see in the shop column: the numbered triggers the widget
// makes of its own where the code gives it no element to put them in.
export function visibleNumbers(carousel) {
  return carousel.page.evaluate(() => {
    const column = document.getElementById('pelmora-column');
    const numbers = [];
    for (const e of column.querySelectorAll('*')) {
      const own = Array.from(e.childNodes).filter((n) => n.nodeType === Node.TEXT_NODE).map((n) => n.data).join('').trim();
      if (!/^\d+$/.test(own)) continue;
      const box = e.getBoundingClientRect();
      const seen = e.checkVisibility({ opacityProperty: true, visibilityProperty: true }) && box.width > 0 && box.height > 0;
      if (seen) numbers.push(own);
    }
    return numbers;
  });
}

// The frame colour a visitor sees on each thumbnail of the bar, left to right: that of the
// topmost picture at the middle of each trigger thumbnail's place, seen through the transparent
// boxes of the bars (a hidden trigger lets the thumbnail under it show).
export function thumbnailFrames(carousel) {
  return carousel.page.evaluate(() => {
    const triggers = Array.from(document.querySelectorAll('[class*="zq-nav"] img'));
    return triggers.map((img) => {
      const box = img.getBoundingClientRect();
      const top = document.elementsFromPoint(box.left + box.width / 2, box.top + box.height / 2)
        .find((e) => e.tagName === 'IMG');
      return top ? getComputedStyle(top).borderTopColor : null;
    });
  });
}

// The slide whose thumbnail stands out (the one frame of its own colour), or 0 when none does.
export function markedThumbnail(frames) {
  const counts = new Map();
  for (const frame of frames) counts.set(frame, (counts.get(frame) ?? 0) + 1);
  if (frames.length < 2 || counts.size !== 2) return 0;
  const marked = frames.findIndex((frame) => counts.get(frame) === 1);
  return marked + 1;
}
