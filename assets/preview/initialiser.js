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

  // The configuration is JSON written with single quotes. It is read as data, never run: a text
  // that is not JSON once its quotes are turned gives null, and its widget is not started.
  function parseConfig(text) {
    var config;
    try {
      config = JSON.parse(text.replace(/'/g, '"'));
    } catch (notJson) {
      return null;
    }
    return config !== null && typeof config === 'object' && !Array.isArray(config) ? config : null;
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
                        : '图片无法加载：' + address;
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

  // Starts every widget whose configuration reads; gives how many did not start.
  function startWidgets(S, Switchable, Overlay, column, barNotice) {
    var elements = column.querySelectorAll('.J_TWidget');
    var notStarted = 0;
    for (var i = 0; i < elements.length; ++i) {
      var el = elements[i];
      var type = el.getAttribute('data-widget-type');
      var config = parseConfig(el.getAttribute('data-widget-config') || '{}');
      if (config === null) {
        // Named by its place among the widgets of the code and its type.
        var line = document.createElement('div');
        line.textContent = '轮播配置无法读取，这组轮播未启动：第 ' + (i + 1) + ' 组（' + type + '）';
        barNotice.appendChild(line);
        barNotice.hidden = false;
        ++notStarted;
      } else if (type === 'Carousel') {
        new Switchable.Carousel(el, config);
      } else if (type === 'Popup') {
        new Overlay.Popup(S.merge(config, { srcNode: el })).render();
      }
    }
    return notStarted;
  }

  function fail(error) {
    root.setAttribute('data-preview', 'failed');
    var notice = document.getElementById('pelmora-notice');
    notice.textContent = '预览未能启动：' + (error && error.message || error);
    notice.hidden = false;
  }

  try {
    // Found before the code joins the page, which may repeat their ids.
    var column = document.getElementById('pelmora-column');
    var barNotice = document.getElementById('pelmora-bar-notice');
    var template = document.createElement('template');
    template.innerHTML = page.code;
    // A refresh in a meta element would take the page elsewhere, and no content policy stops it;
    // the carousel code has no use for one.
    var metas = template.content.querySelectorAll('meta');
    for (var m = 0; m < metas.length; ++m)
      metas[m].remove();
    usePictureCopies(template.content, page.pictures);
    column.appendChild(template.content);
    KISSY.use('switchable,overlay', function (S, Switchable, Overlay) {
      try {
        var notStarted = startWidgets(S, Switchable, Overlay, column, barNotice);
        root.setAttribute('data-preview', notStarted === 0 ? 'ready' : 'incomplete');
      } catch (error) {
        fail(error);
      }
    });
  } catch (error) {
    fail(error);
  }
})();
