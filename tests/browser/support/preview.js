// Writes a preview page with `pelmora-cli carousel ... --preview FILE`.
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
let pagesMade = 0;

// options: style, effect, width, height, shop, interval, images (addresses, slide 1 first), link
// (of every slide) or links (slide 1 first), extra (further options, such as --left-arrow).
// Resolves to the path of the page written into folder.
export async function writePreview(folder, options) {
  const { style, effect, width, height, shop, interval, images, link, links = [], extra = [] } = options;
  const file = join(folder, `${style}-${effect}-${shop}-${++pagesMade}.html`);
  const args = ['carousel', '--style', style, '--effect', effect, '--width', String(width),
    '--height', String(height), '--shop', shop, '--interval', String(interval)];
  // Every slide option is given, empty past the last picture, so that no default slide joins in.
  for (let n = 1; n <= 6; ++n) {
    const image = images[n - 1];
    args.push(`--image${n}=${image ?? ''}`, `--link${n}=${image ? links[n - 1] ?? link : ''}`);
  }
  await run(process.env.PELMORA_CLI, [...args, ...extra, '--preview', file]);
  return file;
}
