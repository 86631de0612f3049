// Starts the carousel code of the preview page the way the shop platform does: the code goes into
// the shop column, the maker's pictures are taken from the program's own copies, and every
// element marked J_TWidget gets the widget its data-widget-type names, configured by its
// data-widget-config.
(function () {
  'use strict';

  var root = document.documentElement;

  // What the program wrote for this page: the code, the copies of the maker's pictures by
  // address, and the poster's size.
  var page = JSON.parse(document.getElementById('pelmora-page').textContent);

  // The configuration is written with single quotes; where it is not JSON then, it is the
  // object literal the platform evaluates.
  function parseConfig(text) {
    try {
      return JSON.parse(text.replace(/'/g, '"'));
    } catch (notJson) {
      return new Function('return (' + text + ');')();
    }
  }

  function escapeXml(text) {
    return text.replace(/[&<>"']/g, function (c) {
      return { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c];
    });
  }

  // A neutral box of the poster's size with the address, so the movement can still be judged.
  function standInFor(img, address) {
    var isArrow = !!img.closest('[class*="mall-prev"], [class*="mall-next"]');
    var width = isArrow ? 40 : page.posterWidth;
    var height = isArrow ? 60 : page.posterHeight;
    var label = isArrow ? (img.closest('[class*="mall-prev"]') ? '\u2039' : '\u203a')
                        : '\u56fe\u7247\u65e0\u6cd5\u52a0\u8f7d\uff1a' + address;
    var size = isArrow ? 40 : Math.max(14, Math.min(28, Math.floor(width / 40)));
    var svg = '<svg xmlns="http://www.w3.org/2000/svg" width="' + width + '" height="' + height + '">' +
      '<rect width="100%" height="100%" fill="#d9dde3" stroke="#aab1bb" stroke-width="2" stroke-dasharray="8 6"/>' +
      '<text x="50%" y="50%" text-anchor="middle" dominant-baseline="middle" fill="#5b6573" ' +
      'font-family="sans-serif" font-size="' + size + '">' + escapeXml(label) + '</text></svg>';
    return 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
  }

  // Capturing, so it hears pictures that fail before the widgets start, too.
  document.addEventListener('error', function (event) {
    var img = event.target;
    if (!img || img.tagName !== 'IMG' || img.hasAttribute('data-preview-missing'))
      return;
    var address = img.getAttribute('src') || '';
    img.setAttribute('data-preview-missing', address);
    img.src = standInFor(img, address);
  }, true);

  function usePictureCopies(fragment, pictures) {
    var addresses = Object.keys(pictures);
    var elements = fragment.querySelectorAll('[src], [style]');
    for (var i = 0; i < elements.length; ++i) {
      var el = elements[i];
      var src = el.getAttribute('src');
      if (src !== null && pictures.hasOwnProperty(src))
        el.setAttribute('src', pictures[src]);
      var style = el.getAttribute('style');
      if (style === null)
        continue;
      for (var k = 0; k < addresses.length; ++k)
        style = style.split('url(' + addresses[k] + ')').join('url("' + pictures[addresses[k]] + '")');
      el.setAttribute('style', style);
    }
  }

  function startWidgets(S, Switchable, Overlay, column) {
    var elements = column.querySelectorAll('.J_TWidget');
    for (var i = 0; i < elements.length; ++i) {
      var el = elements[i];
      var config = parseConfig(el.getAttribute('data-widget-config') || '{}');
      var type = el.getAttribute('data-widget-type');
      if (type === 'Carousel')
        new Switchable.Carousel(el, config);
      else if (type === 'Popup')
        new Overlay.Popup(S.merge(config, { srcNode: el })).render();
    }
  }

  function fail(error) {
    root.setAttribute('data-preview', 'failed');
    var notice = document.getElementById('pelmora-notice');
    notice.textContent = '\u9884\u89c8\u672a\u80fd\u542f\u52a8\uff1a' + (error && error.message || error);
    notice.hidden = false;
  }

  try {
    var column = document.getElementById('pelmora-column');
    var template = document.createElement('template');
    template.innerHTML = page.code;
    usePictureCopies(template.content, page.pictures);
    column.appendChild(template.content);
    KISSY.use('switchable,overlay', function (S, Switchable, Overlay) {
      try {
        startWidgets(S, Switchable, Overlay, column);
        root.setAttribute('data-preview', 'ready');
      } catch (error) {
        fail(error);
      }
    });
  } catch (error) {
    fail(error);
  }
})();
