// The session every check of this process shares, started before the first test.
import { availableParallelism } from 'node:os';
import { after, before } from 'node:test';
import { startSession } from './session.js';

// Pages open side by side in a group: each animating page keeps about a core busy.
export const pagesAtOnce = Math.min(4, Math.max(2, availableParallelism()));

let current;
before(async () => {
  current = await startSession();
});
after(() => current?.close());

export const session = () => current;
