// End-to-end test of the browser build: the static site in build-web/ is
// served on 127.0.0.1 and driven in Debian's headless Chromium through
// playwright-core. What the screens show is read from the page's event log
// (window.kirvoLog, the same lines as the desktop --log) and from the pixels
// of screenshots.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';
import { chromiumPath, serveSite, siteDir, siteFiles } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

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
const PALETTE_SET = new Set(PALETTE.map((c) => c.join(',')));

// The budget of the whole site, gzipped, and of the first frame after a
// load from the browser's cache.
const siteBudgetBytes = 220 * 1024;
const cachedFirstFrameBudgetMs = 500;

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

// A new page at the address, once the screen shows the text (the main menu
// unless the address types keys).
async function openKirvo(context, query = '', text = '*** MAIN MENU ***') {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${baseUrl}/index.html${query}`);
  await waitForText(page, text);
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

// Waits until the screen shows the text and the program waits for a key
// (the page then shows the keys it waits for).
async function waitForText(page, text) {
  await page.waitForFunction((wanted) => {
    const log = window.kirvoLog;
    const last = log.lastIndexOf('clear');
    return window.kirvoAwaitingKey &&
      log.slice(last + 1).some((line) => line.startsWith('text\t') && line.split('\t')[4] === wanted);
  }, text, { timeout: 15000 });
}

async function waitForLogLine(page, line) {
  await page.waitForFunction((wanted) => window.kirvoLog.includes(wanted), line, { timeout: 15000 });
}

// The keys the program shows for a number.
const NUMBER_KEYS = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '.', 'Backspace', 'Enter'];

function overlaps(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The middle of a text of the current screen in the page's CSS pixels,
// from where the log says it was drawn (its row is 19 pixels high).
async function pointOfLine(page, text) {
  const entry = (await screenTexts(page)).find((t) => t.text === text);
  assert.ok(entry, `"${text}" is on the screen`);
  const box = await page.locator('#screen').boundingBox();
  // The default device: 640 x 480 pixels.
  return { x: box.x + (entry.x + 20) / 640 * box.width, y: box.y + (entry.y + 9) / 480 * box.height };
}

async function tapLine(page, text) {
  const point = await pointOfLine(page, text);
  await page.touchscreen.tap(point.x, point.y);
}

async function clickLine(page, text) {
  const point = await pointOfLine(page, text);
  await page.mouse.click(point.x, point.y);
}

// Each text is a line of the screen's text in the page, at least 12 CSS
// pixels high and wholly in the view (inside the part of the text that is
// scrolled into view), and so is the picture.
async function expectReadable(page, texts) {
  const view = page.viewportSize();
  const inView = (box) => box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= view.width + 0.5 &&
    box.y + box.height <= view.height + 0.5;
  const picture = await page.locator('#screen').boundingBox();
  assert.ok(inView(picture), `picture ${JSON.stringify(picture)}`);
  for (const text of texts) {
    const line = page.locator('#screen-text > *').filter({ hasText: text }).last();
    assert.equal(await line.textContent(), text);
    const found = await line.evaluate((element) => ({ size: parseFloat(getComputedStyle(element).fontSize),
      box: element.getBoundingClientRect().toJSON() }));
    assert.ok(found.size >= 12, `"${text}" is ${found.size} CSS pixels`);
    const shown = await page.locator('#screen-text').boundingBox();
    assert.ok(inView(found.box) && found.box.y >= shown.y - 0.5 &&
      found.box.y + found.box.height <= shown.y + shown.height + 0.5, `"${text}" at ${JSON.stringify(found.box)}`);
    assert.ok(!overlaps(found.box, picture), `"${text}" over the picture`);
  }
}

// The names of the keys shown, in order.
async function keyNames(page) {
  return page.locator('#keypad button').evaluateAll((buttons) => buttons.filter((button) => button.offsetParent)
    .map((button) => button.getAttribute('aria-label') || button.textContent));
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
  test('the whole site is at most 220 KB gzipped, and the service worker keeps every file of it', (t) => {
    const names = fs.readdirSync(siteDir).sort();
    const kept = siteFiles();
    for (const name of ['index.html', 'kirvo_page.js', 'kirvo.js', 'kirvo.wasm']) {
      assert.ok(kept.includes(name), `${name} is in the worker's list ${JSON.stringify(kept)}`);
    }
    assert.deepEqual([...kept, 'sw.js'].sort(), names);
    let total = 0;
    for (const name of names) {
      const gzipped = zlib.gzipSync(fs.readFileSync(path.join(siteDir, name)), { level: 9 }).length;
      t.diagnostic(`${name}: ${gzipped} bytes gzipped`);
      total += gzipped;
    }
    t.diagnostic(`site: ${total} bytes gzipped (${(total / 1024).toFixed(1)} KB)`);
    assert.ok(total <= siteBudgetBytes, `${total} bytes gzipped`);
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

      // Without touch and without room beside the picture at twice its size,
      // the keys are one click away, behind "Keys"; shown, they are the
      // menu's and take a corner of the page.
      assert.equal(await page.locator('#keypad').isVisible(), false);
      const keysButton = page.getByRole('button', { name: 'Keys', exact: true });
      await keysButton.click();
      assert.equal(await page.locator('#keypad').isVisible(), true);
      assert.deepEqual(await keyNames(page), ['R', 'T', 'S', 'H', 'D', 'P', 'Q']);
      const keysBox = await page.locator('#keypad').boundingBox();
      assert.ok(keysBox.width * keysBox.height <= viewport.width * viewport.height / 4, JSON.stringify(keysBox));
      await keysButton.click();
      assert.equal(await page.locator('#keypad').isVisible(), false);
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

  test('the printer choice survives a reload, and P prints the screen as the print utility does', async () => {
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
      // PP.BAT says /O=L and /I=ON: the screen (639 x 479 captured) drawn
      // again at four times its size, as the print utility draws it for
      // paper, turned a quarter turn clockwise, dark on white, on a portrait
      // page.
      const scale = 4;
      assert.deepEqual([shown.width, shown.height], [479 * scale, 639 * scale]);
      assert.equal(await page.evaluate(() => document.getElementById('print-page').textContent),
        '@page { size: portrait; }');
      assert.equal(shown.download, 'kirvo-screen.png');
      assert.equal(shown.href, shown.src);
      // The PNG is the screen as it was when P was pressed, in the colours of
      // paper: each screen colour as the print utility prints it with /I=ON.
      const pngBytes = await page.evaluate(async (url) => {
        const response = await fetch(url);
        return Array.from(new Uint8Array(await response.arrayBuffer()));
      }, shown.src);
      const printed = PNG.sync.read(Buffer.from(pngBytes));
      const onPaper = new Map([[BLUE, WHITE], [YELLOW, [0xaa, 0x55, 0x00]], [WHITE, BLACK],
        [PALETTE[11], PALETTE[3]], [PALETTE[10], PALETTE[2]], [PALETTE[12], PALETTE[4]]]
        .map(([screen, paper]) => [screen.join(','), paper.join(',')]));
      const at = (x, y) => [...printed.data.slice((y * printed.width + x) * 4, (y * printed.width + x) * 4 + 3)];
      // True when the paper colour appears where screen pixel (x, y) is
      // printed, or within one screen pixel of it: lines are drawn thin and
      // text along its exact strokes, not the screen's rounded pixels.
      // Screen pixel (x, y) is printed at (478 - y, x) times the scale.
      const printedNear = (x, y, colour) => {
        for (let py = (x - 1) * scale; py < (x + 2) * scale; py += 1) {
          for (let px = (477 - y) * scale; px < (480 - y) * scale; px += 1) {
            if (px >= 0 && py >= 0 && px < printed.width && py < printed.height &&
                at(px, py).join(',') === colour) return true;
          }
        }
        return false;
      };
      let differing = 0;
      for (let y = 0; y < 479; y += 3) {
        for (let x = 0; x < 639; x += 3) {
          const screen = before.pixel(x, y).join(',');
          if (!printedNear(x, y, onPaper.get(screen) || screen)) differing += 1;
        }
      }
      // Only the prompt's band at the bottom differs (the wait message has
      // been erased from it).
      assert.ok(differing < 400, `${differing} sampled pixels differ`);
      // The border's top-left corner at the top right, brown; the background
      // white: most of the page.
      assert.ok(printedNear(1, 1, [0xaa, 0x55, 0x00].join(',')), 'the border\'s corner');
      let white = 0;
      for (let i = 0; i < printed.data.length; i += 4) {
        if (printed.data[i] === 255 && printed.data[i + 1] === 255 && printed.data[i + 2] === 255) white += 1;
      }
      assert.ok(white > 0.8 * printed.width * printed.height, `${white} white pixels`);

      // Closing the dialog ends the print run: the calculator leaves as for Q.
      await page.keyboard.press('Escape');
      await waitForText(page, '**** SEMICONDUCTOR MENU ****');
      assert.equal(await page.evaluate(() => document.getElementById('print-dialog').hidden), true);
      assert.deepEqual(page.kirvoErrors, []);
    } finally {
      await context.close();
    }
  });

  test('the address chooses the device size like the command line, shown at 4:3 or with square pixels',
    async () => {
      const context = await newContext();
      try {
        // Each device's picture at the largest whole multiple that fits
        // 1400 x 1000 (the keys beside it when there is room).
        const cases = [
          // 4:3 from 320 x 200: 320 x 240 a time, four times.
          { query: '?size=320x200', size: [320, 200], box: [1280, 960] },
          // Square pixels: 1000 / 200 = 5, 1400 / 320 = 4.375.
          { query: '?size=320x200&square-pixels', size: [320, 200], box: [1280, 800] },
          // 640 x 350 and 640 x 200 at 4:3 are 640 x 480 a time.
          { query: '?size=640x350', size: [640, 350], box: [1280, 960] },
          { query: '?size=640x200', size: [640, 200], box: [1280, 960] },
          { query: '?size=640x350&square-pixels', size: [640, 350], box: [1280, 700] },
          { query: '?size=800x600', size: [800, 600], box: [800, 600] },
          // Taller than 4:3: the width is stretched, 480 * 4 / 3 = 853.3.
          { query: '?size=480x640', size: [480, 640], box: [853, 640] },
        ];
        for (const { query, size, box: wanted } of cases) {
          const page = await openKirvo(context, query);
          const shown = await page.evaluate(() => [document.getElementById('screen').width,
            document.getElementById('screen').height]);
          assert.deepEqual(shown, size, query);
          const box = await page.locator('#screen').boundingBox();
          assert.deepEqual([box.width, box.height], wanted, query);
          // The stretched picture stays sharp: drawn without smoothing.
          assert.notEqual(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering),
            'auto', query);
          await page.close();
        }
      } finally {
        await context.close();
      }
    });
  test('keys: the keypad decimal key gives the point on any layout, Tab leaves the canvas', async () => {
    const context = await newContext();
    try {
      const page = await openKirvo(context);
      const canvas = page.getByRole('application', { name: 'KIRVO electronics calculator' });
      assert.equal(await canvas.count(), 1);
      await page.keyboard.press('r');
      await waitForText(page, "1. OHM'S LAW FOR DC CIRCUITS");
      await page.keyboard.press('1');
      await waitForText(page, 'Must have (2) known values!!!');
      // The keypad's decimal key as a German layout reports it.
      await page.keyboard.type('2');
      await page.evaluate(() => document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown',
        { key: ',', code: 'NumpadDecimal', bubbles: true, cancelable: true })));
      await page.keyboard.type('5');
      await page.keyboard.press('Enter');
      await page.keyboard.type('2');
      await page.keyboard.press('Enter');
      await waitForText(page, 'RESISTANCE = 2.5');
      await waitForText(page, 'VOLTS       = 5');

      // Tab and Shift+Tab move the focus out of the canvas and back; the
      // program is not given them.
      const keysBefore = (await page.evaluate(() => window.kirvoLog.length));
      await canvas.focus();
      await page.keyboard.press('Tab');
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'screen');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
      assert.equal(await page.evaluate(() => window.kirvoLog.length), keysBefore);
    } finally {
      await context.close();
    }
  });

  test('the live region holds the texts of the screen: questions with their answers and the results',
    async () => {
      const context = await newContext();
      try {
        const page = await openKirvo(context);
        const region = page.locator('#screen-text');
        assert.equal(await region.getAttribute('aria-live'), 'polite');
        assert.ok((await region.innerText()).includes('*** MAIN MENU ***'));
        // Visually hidden: one pixel, clipped.
        const box = await page.locator('#reader').boundingBox();
        assert.ok(box === null || (box.width <= 1 && box.height <= 1), JSON.stringify(box));
        await page.keyboard.press('r');
        await page.keyboard.press('1');
        await waitForText(page, 'Must have (2) known values!!!');
        await page.keyboard.type('19');
        await page.keyboard.press('Backspace');
        await page.keyboard.type('0');
        await page.keyboard.press('Enter');
        await page.keyboard.type('2');
        await page.keyboard.press('Enter');
        await waitForText(page, 'WATTS       = 40');
        const lines = await region.locator('p, button').allTextContents();
        for (const wanted of ['Must have (2) known values!!!', 'Enter resistance value or "ENTER" = 10',
          'Enter current in Amps or "ENTER" = 2', 'RESISTANCE = 10', 'CURRENT    = 2', 'VOLTS       = 20',
          'WATTS       = 40']) {
          assert.ok(lines.includes(wanted), `"${wanted}" in ${JSON.stringify(lines)}`);
        }
        assert.ok(!lines.includes('*** MAIN MENU ***'), 'the menu was cleared from the region');
      } finally {
        await context.close();
      }
    });

  test('?keys= types a key script at start, and "Link" gives the address of the current screen', async () => {
    const context = await browser.newContext({ viewport });
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: baseUrl });
      const page = await openKirvo(context, '?keys=' + encodeURIComponent('r110{enter}2{enter}'),
        'WATTS       = 40');
      // Keys typed afterwards are part of the link; the menu resets it.
      await page.keyboard.press('q');
      await waitForText(page, '7. QUIT');
      await page.keyboard.press('7');
      await waitForText(page, '*** MAIN MENU ***');
      await page.keyboard.press('t');
      await page.keyboard.press('1');
      await waitForText(page, 'Must have (2) known values!!!');
      for (const key of ['1', '0', '0', '0', '0', 'Enter', '1', 'Enter']) await page.keyboard.press(key);
      await waitForText(page, 'F = 72');
      await page.getByRole('button', { name: 'Link', exact: true }).click();
      await page.waitForFunction(() => /^Link copied: /.test(document.getElementById('notice').textContent));
      const address = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(address, `${baseUrl}/index.html?keys=t110000%7Benter%7D1%7Benter%7D`);

      const copy = await context.newPage();
      await copy.goto(address);
      await waitForText(copy, 'F = 72');
      const texts = (await screenTexts(copy)).filter((t) => t.x === 339).map((t) => t.text);
      assert.deepEqual(texts, ['RA = 10000', 'RB = 5000', 'C (MFD) = 1', 'F = 72']);

      // A script that cannot be typed is refused with a word on the page.
      const bad = await openKirvo(context, '?keys=' + encodeURIComponent('r{nosuchkey}'));
      await bad.waitForFunction(() => /cannot be typed/.test(document.getElementById('notice').textContent));
    } finally {
      await context.close();
    }
  });

  test('the manifest parses and names its icons, drawn at their sizes', async () => {
    const context = await newContext();
    try {
      const page = await openKirvo(context);
      const href = await page.evaluate(() => document.querySelector('link[rel="manifest"]').href);
      const response = await page.request.get(href);
      assert.equal(response.status(), 200);
      const manifest = JSON.parse(await response.text());
      assert.equal(manifest.display, 'standalone');
      assert.ok(manifest.name && manifest.short_name && manifest.start_url);
      const sizes = manifest.icons.map((icon) => icon.sizes).sort();
      assert.deepEqual(sizes, ['192x192', '512x512']);
      for (const icon of manifest.icons) {
        const image = await page.request.get(new URL(icon.src, href).href);
        assert.equal(image.status(), 200, icon.src);
        const png = PNG.sync.read(await image.body());
        assert.deepEqual([png.width, png.height].join('x'), icon.sizes);
        // The program's icon: a yellow frame at 4 % of the side, on blue.
        const at = (x, y) => [...png.data.slice((y * png.width + x) * 4, (y * png.width + x) * 4 + 3)];
        const frame = Math.round(0.04 * (png.width - 1));
        assert.deepEqual(at(frame, png.height / 2), YELLOW, `${icon.src} frame`);
        assert.deepEqual(at(1, 1), BLUE, `${icon.src} background`);
      }
    } finally {
      await context.close();
    }
  });

  test('offline: after one visit the page opens and works without a network, from the cache within 500 ms',
    async (t) => {
      const own = await serveSite(siteDir);
      const address = `http://127.0.0.1:${own.address().port}/index.html`;
      const context = await newContext();
      try {
        const page = await context.newPage();
        await page.goto(address);
        await waitForText(page, '*** MAIN MENU ***');
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });

        // A load from the cache, still online: the first frame's time.
        const times = [];
        for (let i = 0; i < 3; ++i) {
          await page.reload();
          await waitForText(page, '*** MAIN MENU ***');
          times.push(await page.evaluate(() => window.kirvoFirstFrameMs));
        }
        const best = Math.min(...times);
        t.diagnostic(`first frame from the cache after ${times.map(Math.round).join(', ')} ms`);
        assert.ok(best < cachedFirstFrameBudgetMs, `first frame from the cache after ${times.join(', ')} ms`);

        await new Promise((resolve) => own.close(resolve));
        await context.setOffline(true);
        await page.reload();
        await waitForText(page, '*** MAIN MENU ***');
        await page.keyboard.press('r');
        await waitForText(page, "1. OHM'S LAW FOR DC CIRCUITS");
        // The address's options are answered by the kept page too.
        const other = await context.newPage();
        await other.goto(address + '?keys=t');
        await waitForText(other, '6. QUIT');
      } finally {
        await context.close();
        own.close();
      }
    });

  test('a new version of the site is picked up by the next visit', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kirvo-site-'));
    fs.cpSync(siteDir, dir, { recursive: true });
    const own = await serveSite(dir);
    const address = `http://127.0.0.1:${own.address().port}/index.html`;
    const context = await newContext();
    try {
      const page = await context.newPage();
      await page.goto(address);
      await waitForText(page, '*** MAIN MENU ***');
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });

      // A new build: another page and another version in the worker.
      const html = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
      fs.writeFileSync(path.join(dir, 'index.html'), html.replace('<title>KIRVO</title>', '<title>KIRVO 2</title>'));
      const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
      fs.writeFileSync(path.join(dir, 'sw.js'), worker.replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));

      // The visit after the deployment still runs the kept version and says
      // that a new one has been installed; the one after runs the new one.
      await page.reload();
      await waitForText(page, '*** MAIN MENU ***');
      assert.equal(await page.title(), 'KIRVO');
      await page.waitForFunction(() => /new version/.test(document.getElementById('notice').textContent),
        null, { timeout: 15000 });
      await page.reload();
      await waitForText(page, '*** MAIN MENU ***');
      assert.equal(await page.title(), 'KIRVO 2');
      assert.deepEqual(await page.evaluate(async () => (await caches.keys()).sort()), ['kirvo-next']);
    } finally {
      await context.close();
      own.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  // Phones: touch only, no keyboard, three device pixels a CSS pixel.
  for (const [orientation, phoneViewport] of [['portrait', { width: 320, height: 568 }],
    ['portrait', { width: 390, height: 844 }], ['landscape', { width: 844, height: 390 }]]) {
    test(`a phone in ${orientation} (${phoneViewport.width} x ${phoneViewport.height}): only the keys the screen ` +
      "waits for, menu lines tapped, DC Ohm's law and the 555 astable by taps, results readable, picture sharp",
    async () => {
      const context = await browser.newContext({ viewport: phoneViewport, hasTouch: true, isMobile: true,
        deviceScaleFactor: 3 });
      try {
        const page = await openKirvo(context);
        const inView = (box) => box.x >= -0.5 && box.y >= -0.5 && box.x + box.width <= phoneViewport.width + 0.5 &&
          box.y + box.height <= phoneViewport.height + 0.5;
        const picture = await page.locator('#screen').boundingBox();
        assert.ok(inView(picture), `picture ${JSON.stringify(picture)}`);
        assert.ok(Math.abs(picture.width / picture.height - 4 / 3) < 0.01, `picture ${JSON.stringify(picture)}`);
        const scroll = await page.evaluate(() => [document.documentElement.scrollWidth,
          document.documentElement.scrollHeight]);
        assert.ok(scroll[0] <= phoneViewport.width && scroll[1] <= phoneViewport.height, `scrolls to ${scroll}`);

        // Exactly the keys wanted, each a button of at least 44 x 44 CSS
        // pixels in view and off the picture.
        const expectKeys = async (wanted) => {
          assert.deepEqual(await keyNames(page), wanted);
          for (const name of wanted) {
            const box = await page.locator('#keypad').getByRole('button', { name, exact: true }).boundingBox();
            assert.ok(inView(box), `${name} at ${JSON.stringify(box)}`);
            assert.ok(box.width >= 44 && box.height >= 44, `${name} is ${box.width} x ${box.height}`);
            assert.ok(!overlaps(box, picture), `${name} over the picture`);
          }
        };
        const tap = async (...keys) => {
          for (const name of keys) await page.locator('#keypad').getByRole('button', { name, exact: true }).tap();
        };

        await expectKeys(['R', 'T', 'S', 'H', 'D', 'P', 'Q']);
        // A menu line tapped on the picture opens its screen.
        await tapLine(page, '(R). RESISTORS, CAPACITORS, INDUCTORS');
        await waitForText(page, "1. OHM'S LAW FOR DC CIRCUITS");
        await expectKeys(['1', '2', '3', '4', '5', '6', '7']);
        await tap('1');
        await waitForText(page, 'Must have (2) known values!!!');
        await expectKeys(NUMBER_KEYS);
        await tap('1', '9', 'Backspace', '0', 'Enter', '2', 'Enter');
        await waitForText(page, 'WATTS       = 40');
        await expectKeys(['Q', 'Space']);
        await expectReadable(page, ['Enter resistance value or "ENTER" = 10', 'RESISTANCE = 10', 'CURRENT    = 2',
          'VOLTS       = 20', 'WATTS       = 40']);
        await tap('Q');
        await waitForText(page, '7. QUIT');
        // A menu line of the screen's text tapped chooses it too.
        await page.locator('#screen-text').getByRole('button', { name: '7. QUIT', exact: true }).tap();
        await waitForText(page, '*** MAIN MENU ***');

        await tap('T');
        await waitForText(page, '6. QUIT');
        await tap('1');
        await waitForText(page, 'Must have (2) known values!!!');
        await tap('1', '0', '0', '0', '0', 'Enter', '.', '5', 'Enter');
        await waitForText(page, 'F = 144');
        const results = (await screenTexts(page)).filter((t) => t.x === 339).map((t) => t.text);
        assert.deepEqual(results, ['RA = 10000', 'RB = 5000', 'C (MFD) = 0.5', 'F = 144']);
        await expectKeys(['P', 'Space', 'Q']);
        await expectReadable(page, results);

        // The picture is drawn at the canvas's real size: a backing store of
        // at least the displayed size in device pixels, every pixel one of
        // the 16 colours (nothing smoothed), and the frame's divider a sharp
        // band of yellow between blue.
        const canvasSize = await page.evaluate(() => {
          const canvas = document.getElementById('screen');
          const box = canvas.getBoundingClientRect();
          return { width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height };
        });
        assert.ok(canvasSize.width >= canvasSize.cssWidth * 3 - 0.01 &&
          canvasSize.height >= canvasSize.cssHeight * 3 - 0.01, JSON.stringify(canvasSize));
        const shot = PNG.sync.read(await page.locator('#screen').screenshot());
        let smoothed = 0;
        for (let i = 0; i < shot.data.length; i += 4) {
          if (!PALETTE_SET.has([shot.data[i], shot.data[i + 1], shot.data[i + 2]].join(','))) smoothed += 1;
        }
        assert.equal(smoothed, 0, `${smoothed} of ${shot.width * shot.height} device pixels are not a palette colour`);
        // Down the column at x = 100 of the screen: the divider at y = 239.
        const column = Math.round(100.5 * shot.width / 640);
        const colours = [];
        for (let y = Math.floor(232 * shot.height / 480); y < Math.ceil(246 * shot.height / 480); ++y) {
          const i = (y * shot.width + column) * 4;
          colours.push(shot.data[i] === 0xff && shot.data[i + 1] === 0xff ? 'Y' : shot.data[i + 2] === 0xaa ? 'B' : '?');
        }
        const run = colours.join('');
        assert.match(run, /^B+Y+B+$/, run);
        assert.ok(run.replace(/B/g, '').length <= Math.ceil(3 * shot.height / 480) + 1, run);
        assert.deepEqual(page.kirvoErrors, []);
      } finally {
        await context.close();
      }
    });
  }

  test('a desktop with a mouse (1920 x 1080): the picture at twice its size, wholly in view, the keys beside it ' +
    'in a corner, a menu line clicked, and Copy gives the transcript', async () => {
    const desktop = { width: 1920, height: 1080 };
    const context = await browser.newContext({ viewport: desktop });
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: baseUrl });
      const page = await openKirvo(context);
      const picture = await page.locator('#screen').boundingBox();
      assert.deepEqual([picture.width, picture.height], [1280, 960]);
      assert.ok(picture.x >= 0 && picture.y >= 0 && picture.x + picture.width <= desktop.width &&
        picture.y + picture.height <= desktop.height, JSON.stringify(picture));
      // The keys are shown at once, in a column beside the picture, in at
      // most a quarter of the page.
      const expectKeys = async (wanted) => {
        assert.deepEqual(await keyNames(page), wanted);
        const keys = await page.locator('#keypad').boundingBox();
        assert.ok(keys.width * keys.height <= desktop.width * desktop.height / 4, JSON.stringify(keys));
        assert.ok(!overlaps(keys, picture), JSON.stringify(keys));
      };
      await expectKeys(['R', 'T', 'S', 'H', 'D', 'P', 'Q']);
      await clickLine(page, '(T). TIMERS, OSCILLATORS');
      await waitForText(page, '6. QUIT');
      await expectKeys(['1', '2', '3', '4', '5', '6']);
      await page.locator('#keypad').getByRole('button', { name: '1', exact: true }).click();
      await waitForText(page, 'Must have (2) known values!!!');
      await expectKeys(NUMBER_KEYS);
      for (const name of ['1', '0', '0', '0', '0', 'Enter', '1', 'Enter']) {
        await page.locator('#keypad').getByRole('button', { name, exact: true }).click();
      }
      await waitForText(page, 'F = 72');
      await expectKeys(['P', 'Space', 'Q']);

      // Pixel for pixel at twice the size: only the 16 colours, the frame's
      // divider two CSS pixels of yellow.
      const shot = await screenshotOf(page);
      for (let i = 0; i < shot.png.data.length; i += 4) {
        const color = [shot.png.data[i], shot.png.data[i + 1], shot.png.data[i + 2]].join(',');
        if (!PALETTE_SET.has(color)) assert.fail(`pixel ${i / 4} is ${color}, not a palette colour`);
      }
      assertPixels(shot, [[1, 1], [100, 239], [500, 239]], YELLOW, 'frame');

      await page.getByRole('button', { name: 'Copy', exact: true }).click();
      await page.waitForFunction(() => /copied/.test(document.getElementById('notice').textContent));
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(copied, await page.evaluate(() => window.kirvoCopiedText));
      const lines = copied.split('\n');
      for (const wanted of ['Enter resistance of "RA" or (ENTER) = 10000', 'Enter capacitance in (MFD) or (ENTER) = 1',
        'RA = 10000', 'RB = 5000', 'C (MFD) = 1', 'F = 72', 'P = PRINT  SPACE = continue  Q = quit']) {
        assert.ok(lines.includes(wanted), `"${wanted}" in ${JSON.stringify(lines)}`);
      }
      assert.ok(lines.indexOf('RA = 10000') > lines.indexOf('Enter capacitance in (MFD) or (ENTER) = 1'));

      // Save offers the screen as a PNG of its own size and as an SVG drawn
      // from its record: lines and texts, no picture inside.
      await page.getByRole('button', { name: 'Save', exact: true }).click();
      const [pngDownload] = await Promise.all([page.waitForEvent('download'),
        page.getByRole('button', { name: 'PNG', exact: true }).click()]);
      assert.match(pngDownload.suggestedFilename(), /^kirvo-screen-\d{8}-\d{6}\.png$/);
      const savedPng = PNG.sync.read(fs.readFileSync(await pngDownload.path()));
      assert.deepEqual([savedPng.width, savedPng.height], [640, 480]);
      const [svgDownload] = await Promise.all([page.waitForEvent('download'),
        page.getByRole('button', { name: 'SVG', exact: true }).click()]);
      assert.match(svgDownload.suggestedFilename(), /^kirvo-screen-\d{8}-\d{6}\.svg$/);
      const svg = fs.readFileSync(await svgDownload.path(), 'utf8');
      assert.match(svg, /^<\?xml[^]*<svg [^>]*viewBox="0 0 640 480"/);
      assert.ok(!svg.includes('<image'), 'the SVG holds a picture');
      assert.ok((svg.match(/L[0-9]/g) || []).length > 200, 'the SVG holds the drawing');
      assert.deepEqual(page.kirvoErrors, []);
    } finally {
      await context.close();
    }
  });

  // The window's own program, when the browser test can run it under Xvfb.
  const windowProgram = process.env.KIRVO_NATIVE || path.join(here, '..', '..', 'build-wasm', 'host-native', 'kirvo');
  const windowTools = ['xvfb-run', 'xdotool', 'xclip'].filter((tool) =>
    spawnSync('sh', ['-c', `command -v ${tool}`]).status !== 0);
  test('Ctrl+C in the window and Copy on the page give the same text', {
    skip: !fs.existsSync(windowProgram) ? `no window program at ${windowProgram}` :
      windowTools.length > 0 ? `missing ${windowTools.join(', ')}` : false,
  }, async () => {
    const fromWindow = await new Promise((resolve, reject) => {
      const child = spawn('bash', [path.join(here, 'window_copy.sh'), windowProgram, 'r', '1', '1', '9', 'BackSpace',
        '0', 'Return', '2', 'Return'], { stdio: ['ignore', 'pipe', 'pipe'] });
      let out = '';
      let err = '';
      child.stdout.on('data', (data) => { out += data; });
      child.stderr.on('data', (data) => { err += data; });
      child.on('close', (status) => (status === 0 ? resolve(out) : reject(new Error(`window_copy: ${status} ${err}`))));
    });
    const context = await browser.newContext({ viewport });
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: baseUrl });
      const page = await openKirvo(context);
      for (const key of ['r', '1', '1', '9', 'Backspace', '0', 'Enter', '2', 'Enter']) await page.keyboard.press(key);
      await waitForText(page, 'WATTS       = 40');
      await page.getByRole('button', { name: 'Copy', exact: true }).click();
      await page.waitForFunction(() => /copied/.test(document.getElementById('notice').textContent));
      const fromPage = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(fromPage, fromWindow);
      assert.ok(fromPage.split('\n').includes('Enter resistance value or "ENTER" = 10'), fromPage);
    } finally {
      await context.close();
    }
  });
});
