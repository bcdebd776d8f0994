// Lighthouse (the npm package) against the browser site in Debian's
// Chromium: three runs as a phone (Lighthouse's mobile emulation, its CPU
// slowed four times) and three as a desktop, each from a cold start.
// runLighthouse gives every run's scores and metrics; run on its own
// (node lighthouse.mjs) it serves build-web/ and prints them, with the best
// of the three of each form factor, as a Markdown table (scripts/bench).
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import * as chromeLauncher from 'chrome-launcher';
import { chromiumPath, serveSite } from './site_server.mjs';

const chromeFlags = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// One run: the four category scores (0..100) and the metrics of the load.
async function runOnce(url, formFactor, port) {
  const flags = { port, output: 'json', logLevel: 'error' };
  const result = await lighthouse(url, flags, formFactor === 'desktop' ? desktopConfig : undefined);
  const { categories, audits } = result.lhr;
  const score = (name) => Math.round(categories[name].score * 100);
  const failed = Object.values(audits).filter((audit) => audit.score !== null && audit.score < 1 &&
    audit.scoreDisplayMode === 'binary').map((audit) => audit.id);
  return {
    formFactor,
    performance: score('performance'),
    accessibility: score('accessibility'),
    bestPractices: score('best-practices'),
    seo: score('seo'),
    cls: audits['cumulative-layout-shift'].numericValue,
    tbtMs: audits['total-blocking-time'].numericValue,
    fcpMs: audits['first-contentful-paint'].numericValue,
    lcpMs: audits['largest-contentful-paint'].numericValue,
    failed,
  };
}

// runs runs of each form factor against url, one Chromium for all.
export async function runLighthouse(url, runs = 3) {
  const chrome = await chromeLauncher.launch({ chromePath: chromiumPath, chromeFlags });
  try {
    const results = [];
    for (const formFactor of ['mobile', 'desktop']) {
      for (let i = 0; i < runs; ++i) results.push(await runOnce(url, formFactor, chrome.port));
    }
    return results;
  } finally {
    await chrome.kill();
  }
}

// The best run of a form factor: the highest performance score, and the
// lowest total blocking time (each the best of its own).
export function best(results, formFactor) {
  const runs = results.filter((run) => run.formFactor === formFactor);
  return {
    performance: Math.max(...runs.map((run) => run.performance)),
    tbtMs: Math.min(...runs.map((run) => run.tbtMs)),
  };
}

export function table(results) {
  const rows = ['| Run | Performance | Accessibility | Best practices | SEO | CLS | TBT | FCP | LCP |',
    '|---|---|---|---|---|---|---|---|---|'];
  for (const run of results) {
    rows.push(`| ${run.formFactor} | ${run.performance} | ${run.accessibility} | ${run.bestPractices} | ${run.seo} | ` +
      `${run.cls.toFixed(3)} | ${Math.round(run.tbtMs)} ms | ${Math.round(run.fcpMs)} ms | ${Math.round(run.lcpMs)} ms |`);
  }
  return rows.join('\n');
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await serveSite();
  try {
    const results = await runLighthouse(`http://127.0.0.1:${server.address().port}/index.html`);
    console.log(table(results));
    for (const formFactor of ['mobile', 'desktop']) {
      const top = best(results, formFactor);
      console.log(`\nLighthouse ${formFactor}, best of three: performance ${top.performance}, ` +
        `total blocking time ${Math.round(top.tbtMs)} ms`);
    }
  } finally {
    server.close();
  }
}
