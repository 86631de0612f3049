// Runs inside the preview page (installed before its scripts) and reports what a visitor
// sees: which slide picture shows through the carousel's frame, whether it fills the frame
// fully or only part-way, and when. Nothing here reads the carousel library's own state.
// `slides` are the slide picture addresses, slide 1 first. From the moment the page is ready
// and for `watchFor` ms, every animation frame is looked at and each change of the view kept.
export function installProbe({ slides, watchFor }) {
  let readyAt = null;
  new MutationObserver(() => {
    if (readyAt !== null || !document.documentElement.getAttribute('data-preview')) return;
    readyAt = performance.now();
    requestAnimationFrame(record);
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-preview'] });

  const slidePictures = () =>
    Array.from(document.querySelectorAll('[class^="content_"] img, [class*="zq-content"] img'));
  // A picture that could not be loaded keeps its address in data-preview-missing.
  const slideOf = (img) => slides.indexOf(img.getAttribute('data-preview-missing') || img.src) + 1;
  const opacityOf = (element) => {
    let opacity = 1;
    for (let e = element; e; e = e.parentElement) opacity *= Number(getComputedStyle(e).opacity);
    return opacity;
  };
  // The frame is the nearest box around the slide list that clips it.
  const frameOf = (img) => {
    for (let e = img.parentElement; e; e = e.parentElement) {
      const style = getComputedStyle(e);
      if (style.overflowX !== 'visible' || style.overflowY !== 'visible') return e;
    }
    return null;
  };
  // The text of an SVG data address, or null.
  const svgText = (src) => {
    const match = /^data:image\/svg\+xml([^,]*),(.*)$/s.exec(src);
    if (!match) return null;
    const svg = match[1].includes(';base64')
      ? new TextDecoder().decode(Uint8Array.from(atob(match[2]), (c) => c.charCodeAt(0)))
      : decodeURIComponent(match[2]);
    return new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement.textContent;
  };
  const plain = (r) => ({ left: r.left, top: r.top, width: r.width, height: r.height });

  // What is seen now. shown: the slide that fills the whole frame, fully opaque and in place;
  // 0 while the view is part-way between slides (or shows no slide at all).
  function view() {
    const pictures = slidePictures();
    if (pictures.length === 0) return { shown: 0, why: 'no slide pictures in the page' };
    const frame = frameOf(pictures[0]);
    if (!frame) return { shown: 0, why: 'the slides are not clipped by a frame' };
    const box = frame.getBoundingClientRect();
    const left = Math.max(box.left, 0);
    const right = Math.min(box.right, innerWidth);
    const top = Math.max(box.top, 0);
    const bottom = Math.min(box.bottom, innerHeight);
    const seen = [];
    for (const fy of [0.15, 0.6]) {
      for (const fx of [0.05, 0.3, 0.5, 0.7, 0.95]) {
        const x = left + (right - left) * fx;
        const y = top + (bottom - top) * fy;
        // Look through the controls and the transparent boxes on top of the slides.
        const hit = document.elementsFromPoint(x, y)
          .find((e) => pictures.includes(e) && opacityOf(e) > 0.01);
        seen.push(hit ? { slide: slideOf(hit), opacity: opacityOf(hit), rect: hit.getBoundingClientRect() }
                      : { slide: 0, opacity: 0 });
      }
    }
    const first = seen[0];
    const inPlace = first.slide > 0 && ['left', 'top', 'width', 'height']
      .every((side) => Math.abs(first.rect[side] - box[side]) < 0.5);
    const whole = inPlace && seen.every((s) => s.slide === first.slide && s.opacity > 0.99);
    return {
      shown: whole ? first.slide : 0,
      seen: seen.map((s) => s.slide),
      opacity: Math.min(...seen.map((s) => s.opacity)),
      frame: plain(box),
      picture: first.rect ? plain(first.rect) : null,
    };
  }

  const sinceReady = () => performance.now() - readyAt;
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

  // The view since ready: each change of `shown` with the time of the frame it was seen in
  // (`at`) and of the frame before (`before`): it came between the two, however late a busy
  // machine drew them. While part-way, also every slide seen in between. Then the frames looked
  // at, and when every slide picture had loaded.
  const history = { changes: [], frames: 0, watched: 0, loadedAt: null };
  const allLoaded = () => slidePictures().every((img) => img.complete && img.naturalWidth > 0);
  function record() {
    const { shown, seen } = view();
    const before = history.watched;
    history.frames += 1;
    history.watched = sinceReady();
    if (history.loadedAt === null && allLoaded()) history.loadedAt = history.watched;
    let last = history.changes[history.changes.length - 1];
    if (!last || last.shown !== shown) {
      const at = history.watched;
      last = shown ? { at, before, shown } : { at, before, shown, seen: [] };
      history.changes.push(last);
    }
    if (!shown) for (const slide of seen ?? []) if (!last.seen.includes(slide)) last.seen.push(slide);
    if (history.watched < watchFor) requestAnimationFrame(record);
  }
  // The changes from the one in view when every picture had loaded on.
  const sinceLoaded = () => {
    if (history.loadedAt === null) return [];
    return history.changes.slice(Math.max(0, history.changes.findLastIndex((c) => c.at <= history.loadedAt)));
  };

  // Samples the view at every animation frame until done(view) has held for `hold` ms (an
  // elastic move passes its end point several times before it stops), or `until` ms after ready.
  async function watch(done, until, hold) {
    let since = null;
    for (;;) {
      const v = view();
      const at = sinceReady();
      since = done(v) ? since ?? at : null;
      if (since !== null && at - since >= hold) return { done: true, at: since, view: v };
      if (at > until + hold) return { done: false, at, view: v };
      await nextFrame();
    }
  }
  const stillFor = 200; // ms

  // The slides that came to rest one after another (a slide passed through twice counts once).
  const restingRun = (changes) => changes
    .filter((c) => c.shown !== 0)
    .filter((c, i, all) => i === 0 || c.shown !== all[i - 1].shown);

  window.pelmoraProbe = {
    view,
    sinceReady,
    // Until `slide` fills the frame and stays.
    waitShown: (slide, until) => watch((v) => v.shown === slide, until, stillFor),
    // Until a slide fills the frame and stays.
    waitRest: (until) => watch((v) => v.shown !== 0, until, stillFor),
    // The history once `count` slides have come to rest one after another, counted from ready
    // (or, with fromLoaded, from when every picture had loaded), or at `until` ms after ready.
    history: async (count, until, fromLoaded = false) => {
      const resting = () => restingRun(fromLoaded ? sinceLoaded() : history.changes).length;
      while (resting() < count && history.watched < Math.min(until, watchFor)) await nextFrame();
      return { ...history, sinceLoaded: sinceLoaded() };
    },
    // Every slide picture: its slide, address, whether it stands in for a missing one, its
    // own size and, for an SVG picture, the text it shows.
    pictures: () => slidePictures().map((img) => ({
      slide: slideOf(img),
      src: img.src,
      missing: img.getAttribute('data-preview-missing'),
      loaded: img.complete && img.naturalWidth > 0,
      natural: { width: img.naturalWidth, height: img.naturalHeight },
      text: svgText(img.src),
    })),
  };
}
