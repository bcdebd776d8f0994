// End-to-end test of the browser build: the static site in build-web/ is
// served on 127.0.0.1 and driven in Debian's headless Chromium through
// playwright-core. What the screens show is read from the page's event log
// (window.kirvoLog, the same lines as the desktop --log) and from the pixels
// of screenshots.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.env.KIRVO_WEB_DIR || path.join(here, '..', '..', 'build-web'));
const chromiumPath = process.env.KIRVO_CHROMIUM || '/usr/bin/chromium';
// Headless Chromium on a machine without a network: no background
// connections, no updates, no sync.
const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// The 640 x 480 device is shown at twice its size in this viewport.
const viewport = { width: 1400, height: 1000 };
const scale = 2;

const YELLOW = [0xff, 0xff, 0x55];
const BLUE = [0x00, 0x00, 0xaa];
const WHITE = [0xff, 0xff, 0xff];
const BLACK = [0x00, 0x00, 0x00];
const PALETTE = [
  [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
  [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
  [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
  [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff]];

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

// A static server for the site folder on a free loopback port.
function serveSite(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(dir, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let server;
let baseUrl;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(siteDir, 'index.html')), `no site in ${siteDir}: run scripts/build-web first`);
  server = await serveSite(siteDir);
  baseUrl = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumFlags });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A new browser context (fresh storage) whose print dialog only counts.
async function newContext() {
  const context = await browser.newContext({ viewport });
  await context.addInitScript(() => {
    window.kirvoPrintDialogs = 0;
    window.print = () => { window.kirvoPrintDialogs += 1; };
  });
  return context;
}

async function openKirvo(context, query = '') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${baseUrl}/index.html${query}`);
  await waitForText(page, '*** MAIN MENU ***');
  page.kirvoErrors = errors;
  return page;
}

// The text events of the log since the last "clear": {x, y, color, text}.
async function screenTexts(page) {
  const log = await page.evaluate(() => window.kirvoLog.slice());
  const last = log.lastIndexOf('clear');
  return log.slice(last + 1).filter((line) => line.startsWith('text\t')).map((line) => {
    const [, x, y, color, text] = line.split('\t');
    return { x: Number(x), y: Number(y), color: Number(color), text };
  });
}

async function waitForText(page, text) {
  await page.waitForFunction((wanted) => {
    const log = window.kirvoLog;
    const last = log.lastIndexOf('clear');
    return log.slice(last + 1).some((line) => line.startsWith('text\t') && line.split('\t')[4] === wanted);
  }, text, { timeout: 15000 });
}

async function waitForLogLine(page, line) {
  await page.waitForFunction((wanted) => window.kirvoLog.includes(wanted), line, { timeout: 15000 });
}

// The canvas as the browser shows it, decoded; pixel(x, y) gives the colour
// at device pixel (x, y), read from the middle of its scaled block.
async function screenshotOf(page) {
  const png = PNG.sync.read(await page.locator('#screen').screenshot());
  const pixel = (x, y) => {
    const i = ((y * scale + 1) * png.width + (x * scale + 1)) * 4;
    return [png.data[i], png.data[i + 1], png.data[i + 2]];
  };
  return { png, pixel };
}

function assertPixels(shot, points, color, what) {
  for (const [x, y] of points) {
    assert.deepEqual(shot.pixel(x, y), color, `${what} at (${x}, ${y})`);
  }
}

describe('KIRVO in the browser', () => {
  test('the site is small: kirvo.wasm and kirvo.js at most 300 KB gzipped', () => {
    const gzipped = ['kirvo.wasm', 'kirvo.js']
      .map((name) => zlib.gzipSync(fs.readFileSync(path.join(siteDir, name)), { level: 9 }).length)
      .reduce((a, b) => a + b, 0);
    assert.ok(gzipped <= 300 * 1024, `${gzipped} bytes gzipped`);
  });

  test('opens on the main menu within a second, scaled by a whole factor and crisp', async (t) => {
    // One visit first, so that the time measured is the page's own and not
    // the start of the browser's first page process.
    const warmUp = await newContext();
    await openKirvo(warmUp);
    await warmUp.close();
    const context = await newContext();
    try {
      const page = await openKirvo(context);
      const firstFrameMs = await page.evaluate(() => window.kirvoFirstFrameMs);
      t.diagnostic(`first frame after ${Math.round(firstFrameMs)} ms`);
      assert.ok(firstFrameMs !== null && firstFrameMs < 1000, `first frame after ${firstFrameMs} ms`);
      const texts = (await screenTexts(page)).map((entry) => entry.text);
      assert.ok(texts.includes('(R). RESISTORS, CAPACITORS, INDUCTORS'));
      assert.ok(texts.includes('Enter your choice : ( )'));

      const box = await page.locator('#screen').boundingBox();
      assert.deepEqual([box.width, box.height], [640 * scale, 480 * scale]);
      const shot = await screenshotOf(page);
      assert.deepEqual([shot.png.width, shot.png.height], [640 * scale, 480 * scale]);
      // The triple border in yellow on blue.
      assertPixels(shot, [[1, 1], [1, 240], [638, 240], [320, 478], [5, 5]], YELLOW, 'border');
      assertPixels(shot, [[8, 8], [100, 100], [600, 400]], BLUE, 'background');
      // Nearest-neighbour scaling: every shown pixel is one of the 16 colours.
      const palette = new Set(PALETTE.map((c) => c.join(',')));
      for (let i = 0; i < shot.png.data.length; i += 4) {
        const color = [shot.png.data[i], shot.png.data[i + 1], shot.png.data[i + 2]].join(',');
        if (!palette.has(color)) assert.fail(`pixel ${i / 4} is ${color}, not a palette colour`);
      }
      assert.deepEqual(page.kirvoErrors, []);
    } finally {
      await context.close();
    }
  });

  test("DC Ohm's law: R = 10 and I = 2 give 20 V and 40 W, then Q leaves the program", async () => {
    const context = await newContext();
    try {
      const page = await openKirvo(context);
      await page.keyboard.press('r');
      await waitForText(page, "1. OHM'S LAW FOR DC CIRCUITS");
      await page.keyboard.press('1');
      await waitForText(page, 'Must have (2) known values!!!');
      // A typing slip mended with Backspace, as in the window.
      await page.keyboard.type('19');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('0');
      await page.keyboard.press('Enter');
      await page.keyboard.type('2');
      await page.keyboard.press('Enter');
      await waitForText(page, 'WATTS       = 40');

      const texts = await screenTexts(page);
      const results = texts.filter((t) => t.x === 339).map((t) => t.text);
      assert.deepEqual(results, ['RESISTANCE = 10', 'CURRENT    = 2', 'VOLTS       = 20', 'WATTS       = 40']);
      const formulas = texts.filter((t) => t.color === 15 && t.text.includes('=') && t.y === 206).map((t) => t.text);
      assert.deepEqual(formulas, ['V = R * I', 'W = R * I\u00b2']);

      // The calculator frame: outer border and the two dividers in yellow,
      // the panels blue.
      const shot = await screenshotOf(page);
      assertPixels(shot, [[1, 1], [638, 100], [1, 300], [100, 239], [500, 239], [319, 300], [319, 470]],
        YELLOW, 'frame');
      assertPixels(shot, [[100, 120], [100, 300], [500, 400]], BLUE, 'panel');

      await page.keyboard.press('q');
      await waitForText(page, '7. QUIT');
      await page.keyboard.press('7');
      await waitForText(page, '*** MAIN MENU ***');
      await page.keyboard.press('q');
      await waitForLogLine(page, 'exit\t0');
      await page.waitForFunction(() => /has ended/.test(document.getElementById('notice').textContent));
      assert.deepEqual(page.kirvoErrors, []);
    } finally {
      await context.close();
    }
  });

  test('too few answers sound the error beep through Web Audio', async () => {
    const context = await newContext();
    try {
      const page = await openKirvo(context);
      await page.keyboard.press('r');
      await waitForText(page, "1. OHM'S LAW FOR DC CIRCUITS");
      await page.keyboard.press('1');
      await waitForText(page, 'Must have (2) known values!!!');
      await page.keyboard.type('10');
      for (let i = 0; i < 4; ++i) await page.keyboard.press('Enter');
      await waitForLogLine(page, 'beep\t500\t300');
      assert.deepEqual(await page.evaluate(() => window.kirvoTones), [500]);
    } finally {
      await context.close();
    }
  });

  test('keys as in the window: extended keys swallowed, lower case taken, display selection', async () => {
    const context = await newContext();
    try {
      const page = await openKirvo(context);
      for (const key of ['F1', 'ArrowDown', 'PageUp', 'Delete', 'x', 'Enter']) await page.keyboard.press(key);
      await page.keyboard.press('d');
      await waitForText(page, '*** SELECT DISPLAY ***');
      // The keys before d changed nothing: the main menu was drawn once.
      const log = await page.evaluate(() => window.kirvoLog.slice());
      assert.equal(log.filter((line) => line === 'clear').length, 2);
      await page.keyboard.press('1');
      await waitForText(page, '*** MAIN MENU ***');
      const shot = await screenshotOf(page);
      assertPixels(shot, [[1, 1], [638, 240], [5, 5]], WHITE, 'monochrome border');
      assertPixels(shot, [[8, 8], [100, 100]], BLACK, 'monochrome background');
    } finally {
      await context.close();
    }
  });

  test("files in the program's folder are kept in the browser across a reload", async () => {
    const context = await newContext();
    try {
      const page = await openKirvo(context);
      assert.equal(await page.evaluate(() => window.kirvoFile('PP.BAT')), null);
      // A file the program would write, then a key: the program saves its
      // folder whenever it waits for a key.
      const started = await page.evaluate(() => {
        FS.writeFile('PP.BAT', 'GPU bitmap.pgl /D=EPFX\r\n');
        return Module.kirvoSavesStarted;
      });
      await page.keyboard.press('x');
      await page.waitForFunction((before) => Module.kirvoSavesStarted > before && !Module.kirvoSaveBusy(), started);
      await page.reload();
      await waitForText(page, '*** MAIN MENU ***');
      assert.equal(await page.evaluate(() => window.kirvoFile('PP.BAT')), 'GPU bitmap.pgl /D=EPFX\r\n');
    } finally {
      await context.close();
    }
  });

  test('the printer choice survives a reload, and P prints the captured screen through the browser', async () => {
    const context = await newContext();
    try {
      const page = await openKirvo(context);
      await page.keyboard.press('p');
      await waitForText(page, '*** SELECT PRINTER TYPE ***');
      await page.keyboard.press('t');
      await waitForText(page, '*** MAIN MENU ***');
      const batch = 'GPU bitmap.pgl /D=HPTJET /O=L /Z=F /E=OFF /F=OFF /I=ON\r\n';
      assert.equal(await page.evaluate(() => window.kirvoFile('PP.BAT')), batch);
      await page.waitForFunction(() => Module.kirvoSavesStarted > 0 && !Module.kirvoSaveBusy());
      await page.reload();
      await waitForText(page, '*** MAIN MENU ***');
      assert.equal(await page.evaluate(() => window.kirvoFile('PP.BAT')), batch);

      // The common-emitter stage, then P at its prompt.
      await page.keyboard.press('s');
      await waitForText(page, '**** SEMICONDUCTOR MENU ****');
      await page.keyboard.press('a');
      await page.keyboard.press('a');
      await waitForText(page, 'Supply volts (VCC) in volts =');
      for (const answer of ['12', '.001', '100', '100', '300']) {
        await page.keyboard.type(answer);
        await page.keyboard.press('Enter');
      }
      await waitForText(page, 'RE = 1000');
      const before = await screenshotOf(page);
      await page.keyboard.press('p');
      // The wait message blinks for eight seconds before the capture.
      await page.waitForFunction(() => window.kirvoPrints.length === 1, null, { timeout: 30000 });
      await page.waitForFunction(() => !document.getElementById('print-dialog').hidden &&
        document.getElementById('print-image').complete && window.kirvoPrintDialogs === 1);
      const shown = await page.evaluate(() => {
        const image = document.getElementById('print-image');
        return { width: image.naturalWidth, height: image.naturalHeight, src: image.src,
          download: document.getElementById('print-download').getAttribute('download'),
          href: document.getElementById('print-download').href };
      });
      assert.deepEqual([shown.width, shown.height], [639, 479]);
      assert.equal(shown.download, 'kirvo-screen.png');
      assert.equal(shown.href, shown.src);
      // The PNG is the screen as it was when P was pressed.
      const pngBytes = await page.evaluate(async (url) => {
        const response = await fetch(url);
        return Array.from(new Uint8Array(await response.arrayBuffer()));
      }, shown.src);
      const printed = PNG.sync.read(Buffer.from(pngBytes));
      let differing = 0;
      for (let y = 0; y < 479; y += 3) {
        for (let x = 0; x < 639; x += 3) {
          const i = (y * printed.width + x) * 4;
          const color = [printed.data[i], printed.data[i + 1], printed.data[i + 2]];
          if (color.join(',') !== before.pixel(x, y).join(',')) differing += 1;
        }
      }
      // Only the prompt's band at the bottom differs (the wait message has
      // been erased from it).
      assert.ok(differing < 400, `${differing} sampled pixels differ`);
      const corner = ((1 * printed.width) + 1) * 4;
      assert.deepEqual([...printed.data.slice(corner, corner + 3)], YELLOW);

      // Closing the dialog ends the print run: the calculator leaves as for Q.
      await page.keyboard.press('Escape');
      await waitForText(page, '**** SEMICONDUCTOR MENU ****');
      assert.equal(await page.evaluate(() => document.getElementById('print-dialog').hidden), true);
      assert.deepEqual(page.kirvoErrors, []);
    } finally {
      await context.close();
    }
  });

  test('the address chooses the device size like the command line', async () => {
    const context = await newContext();
    try {
      const page = await openKirvo(context, '?size=320x200');
      const size = await page.evaluate(() => [document.getElementById('screen').width,
        document.getElementById('screen').height]);
      assert.deepEqual(size, [320, 200]);
      const box = await page.locator('#screen').boundingBox();
      // 1400 x 1000 holds 320 x 200 four times (1000 / 200 = 5, 1400 / 320 = 4.375).
      assert.deepEqual([box.width, box.height], [1280, 800]);
    } finally {
      await context.close();
    }
  });
});
