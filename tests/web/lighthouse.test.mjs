// Lighthouse against the browser site: three runs as a phone and three as a
// desktop. Every run must score 100 for accessibility, best practices and
// SEO and shift the layout by less than 0.01; the best of the phone's three
// runs must block the main thread for less than 200 ms in all. The
// performance scores are reported (the README keeps the latest figures).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { best, runLighthouse, table } from './lighthouse.mjs';
import { serveSite } from './site_server.mjs';

let server;
before(async () => {
  server = await serveSite();
});
after(() => server.close());

test('Lighthouse: accessibility, best practices and SEO 100, no layout shift, little blocking time', async (t) => {
  const results = await runLighthouse(`http://127.0.0.1:${server.address().port}/index.html`);
  for (const line of table(results).split('\n')) t.diagnostic(line);
  for (const formFactor of ['mobile', 'desktop']) {
    const top = best(results, formFactor);
    t.diagnostic(`${formFactor}, best of three: performance ${top.performance}, ` +
      `total blocking time ${Math.round(top.tbtMs)} ms`);
  }
  for (const run of results) {
    const what = `${run.formFactor} run: ${JSON.stringify(run)}`;
    assert.equal(run.accessibility, 100, what);
    assert.equal(run.bestPractices, 100, what);
    assert.equal(run.seo, 100, what);
    assert.ok(run.cls < 0.01, what);
  }
  const mobile = best(results, 'mobile');
  assert.ok(mobile.tbtMs < 200, `total blocking time ${mobile.tbtMs} ms at best on the phone`);
});
