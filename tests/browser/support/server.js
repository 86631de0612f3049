// The loopback server the preview pages and their slide pictures come from.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { basename, join } from 'node:path';
import { solidPng } from './png.js';

// Slide n is painted in colours[n - 1]: no two slides look alike.
const colours = [
  [220, 40, 40], [40, 170, 60], [40, 80, 220], [240, 200, 30], [170, 50, 190], [30, 190, 200],
];

// Serves GET /pages/<file> from pageFolder, the pictures pictureUrl(width, height, n) gave out,
// and an empty /shop/ page for the slide links; every other address is a 404.
export async function startServer(pageFolder) {
  const pictures = new Map();
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    try {
      if (pictures.has(path)) {
        response.writeHead(200, { 'Content-Type': 'image/png' }).end(pictures.get(path));
      } else if (path.startsWith('/pages/')) {
        const page = await readFile(join(pageFolder, basename(path)));
        response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(page);
      } else if (path === '/shop/') {
        response.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>shop</title>');
      } else {
        response.writeHead(404).end();
      }
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  // A picture is made when its address is first given out, so that serving it costs nothing.
  const pictureUrl = (width, height, n) => {
    const path = `/pictures/${width}x${height}/slide-${n}.png`;
    if (!pictures.has(path)) pictures.set(path, solidPng(width, height, colours[n - 1]));
    return origin + path;
  };
  return {
    origin,
    pageUrl: (file) => `${origin}/pages/${basename(file)}`,
    pictureUrl,
    // An address on this server that never answers with a picture.
    missingUrl: (n) => `${origin}/pictures/gone/slide-${n}.png`,
    shopUrl: `${origin}/shop/`,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
