// The page side of KIRVO in the browser. The program (kirvo.js, kirvo.wasm)
// calls the Module.kirvo* functions below to show its screen on the canvas,
// say which keys it waits for and what its screen says, wait for a key,
// sound its tone and offer a printout; the page keeps the event log in
// window.kirvoLog for anyone who wants to read what the screens show (the
// end-to-end test does).
//
// The page's address may choose the device like the desktop command line:
// ?size=800x600 and ?mono; ?square-pixels shows a device whose shape is not
// 4:3 with square pixels instead of stretched to 4:3; ?keys= is a key script
// (the grammar of --keys) typed at start. The program reads them.
//
// What the page shows is laid out for the device it runs on:
//  - with touch (phones, tablets): the picture as large as it can be beside
//    (landscape) or above (portrait) the screen's text, at least 15 CSS
//    pixels high, and the keys the program waits for, each at least 44 x 44
//    CSS pixels;
//  - without touch (a desktop browser): the picture at the largest whole
//    multiple of its size that fits, the keys compact in the room beside it,
//    or behind the "Keys" button when there is none.
// Wherever the picture is not shown at a whole multiple of its size in
// device pixels, the program draws it again at the canvas's real pixel size.
'use strict';

window.kirvoLog = [];
window.kirvoTones = [];
window.kirvoPrints = [];
window.kirvoFirstFrameMs = null;
// True while the program waits for a key that has not come yet.
window.kirvoAwaitingKey = false;

var Module = (function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const stage = document.getElementById('stage');
  const reader = document.getElementById('reader');
  const readerHead = document.getElementById('reader-head');
  const spoken = document.getElementById('screen-text');
  const keypad = document.getElementById('keypad');
  const tools = document.getElementById('tools');
  const copyButton = document.getElementById('copy');
  const linkButton = document.getElementById('link');
  const saveButton = document.getElementById('save');
  const saveAs = document.getElementById('save-as');
  const keysButton = document.getElementById('keys-toggle');
  const notice = document.getElementById('notice');
  const dialog = document.getElementById('print-dialog');
  const dialogImage = document.getElementById('print-image');
  const dialogMessage = document.getElementById('print-message');
  const downloadLink = document.getElementById('print-download');
  let frame = null;
  const keys = [];
  let keyWaiter = null;
  let closeDialog = null;
  let audio = null;
  let oscillator = null;

  // The notice bar says "Loading KIRVO..." until the first frame, unless
  // something else had to be said meanwhile.
  let loading = true;
  function showNotice(text) {
    loading = false;
    notice.textContent = text;
    notice.hidden = !text;
  }

  // The options of the page's address, which the program reads as it reads
  // its command line.
  function deviceFromAddress() {
    const params = new URLSearchParams(window.location.search);
    return {
      size: params.get('size') || '', mono: params.has('mono'), squarePixels: params.has('square-pixels'),
      keys: params.get('keys') || '',
    };
  }
  const device = deviceFromAddress();

  // The device's size in pixels and the picture's at its smallest whole
  // scale in CSS pixels, as the program says when it opens the canvas (a
  // device that is not 4:3 stretched to 4:3 unless ?square-pixels); until
  // then the default device's, whose place the page keeps from the start.
  let deviceSize = { width: 640, height: 480 };
  let shownSize = { width: 640, height: 480 };
  let programOpen = false;

  // --- Keys ---------------------------------------------------------------

  // The keys the program waits for ({code, x, y, w, h, line}; a key named by
  // a menu line has that line's box in device pixels and its text).
  let offered = [];

  // The name of a key's button: what it sends, as a keyboard names it.
  function keyName(code) {
    switch (code) {
      case 8: return 'Backspace';
      case 13: return 'Enter';
      case 32: return 'Space';
      default: return String.fromCharCode(code);
    }
  }

  // One <button> a key, made when first needed and kept.
  const keyButtons = new Map();
  function keyButton(code) {
    let button = keyButtons.get(code);
    if (!button) {
      button = document.createElement('button');
      button.type = 'button';
      const name = keyName(code);
      button.textContent = code === 8 ? '\u232b' : name;
      if (code === 8) button.setAttribute('aria-label', name);
      // Enter and Space, named by words, take two cells of the grid.
      if (code === 13 || code === 32) button.className = 'wide';
      // The canvas keeps the keyboard focus when a key is tapped or clicked.
      button.addEventListener('mousedown', (event) => event.preventDefault());
      button.addEventListener('click', () => sendKey(code));
      keyButtons.set(code, button);
    }
    return button;
  }

  function showKeys() {
    const buttons = offered.map((key) => keyButton(key.code));
    const shown = Array.from(keypad.children);
    if (buttons.length !== shown.length || buttons.some((button, i) => button !== shown[i])) {
      keypad.replaceChildren(...buttons);
    }
    canvas.classList.toggle('tappable', offered.some((key) => key.w > 0));
  }

  // The key whose menu line (in device pixels) holds the point, or null.
  function keyAt(x, y) {
    return offered.find((key) => key.w > 0 && x >= key.x - 2 && x < key.x + key.w + 2 && y >= key.y &&
      y < key.y + key.h) || null;
  }

  // Tapping or clicking a menu line on the picture chooses it.
  canvas.addEventListener('click', (event) => {
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    const key = keyAt((event.clientX - box.left) / box.width * deviceSize.width,
      (event.clientY - box.top) / box.height * deviceSize.height);
    if (key) sendKey(key.code);
  });

  for (const button of [copyButton, linkButton, keysButton, saveButton, ...saveAs.children]) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }

  // A device with touch gets keys a finger can hit, laid out with the
  // screen's text; one without gets the desktop layout.
  const hasTouch = navigator.maxTouchPoints > 0 ||
    (window.matchMedia !== undefined && window.matchMedia('(pointer: coarse)').matches);

  // Whether the desktop's keys are shown where there is no room for them
  // beside the picture ("Keys" pressed).
  let keysToggled = false;
  keysButton.addEventListener('click', () => {
    keysToggled = !keysToggled;
    layOut();
  });

  // --- Layout -------------------------------------------------------------

  // The smallest size of a key (CSS pixels) and the gap between keys.
  const KEY_SIDE = 44;
  const KEY_GAP = 4;
  const KEY_PADDING = 6;
  // The width of the desktop's column of keys beside the picture, and the
  // height of its buttons' row.
  const SIDE_WIDTH = 232;
  const TOOLS_HEIGHT = 40;

  function place(element, left, top, width, height) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height === null ? '' : height + 'px';
  }

  // How many columns and rows the keys take in a width.
  function keyGrid(width, count) {
    const columns = Math.max(1, Math.min(count, Math.floor((width - 2 * KEY_PADDING + KEY_GAP) / (KEY_SIDE + 8))));
    return { columns: columns, rows: Math.max(1, Math.ceil(count / columns)) };
  }

  // The size the canvas is drawn at: the CSS size the layout gives it and,
  // when that is not a whole multiple of the screen's pixels in device
  // pixels, the canvas's real pixel size, at which the program draws it.
  let drawnSize = null;
  function showPicture(area, scale) {
    const width = Math.max(1, Math.floor(shownSize.width * scale));
    const height = Math.max(1, Math.floor(shownSize.height * scale));
    stage.style.left = area.left + 'px';
    stage.style.top = area.top + 'px';
    stage.style.width = area.width + 'px';
    stage.style.height = area.height + 'px';
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    const ratio = window.devicePixelRatio || 1;
    const devicePixels = scale * ratio;
    const whole = Math.abs(devicePixels - Math.round(devicePixels)) < 1e-6 && Math.round(devicePixels) >= 1 &&
      width === shownSize.width * scale;
    const wanted = whole ? null : { width: Math.ceil(width * ratio - 1e-6), height: Math.ceil(height * ratio - 1e-6) };
    const same = wanted === null ? drawnSize === null
      : drawnSize !== null && drawnSize.width === wanted.width && drawnSize.height === wanted.height;
    drawnSize = wanted;
    if (programOpen && !same) {
      if (wanted) {
        Module.kirvoDrawAt(wanted.width, wanted.height);
      } else {
        Module.kirvoDrawAt(0, 0);
      }
    }
  }

  // The largest scale at which the picture fits the area: a whole multiple
  // when at least one time fits and whole is asked for.
  function fitScale(area, whole) {
    const scale = Math.min(area.width / shownSize.width, area.height / shownSize.height);
    return whole && scale >= 1 ? Math.floor(scale) : scale;
  }

  function layOut() {
    const viewWidth = document.documentElement.clientWidth || window.innerWidth;
    const viewHeight = document.documentElement.clientHeight || window.innerHeight;
    const count = Math.max(keypad.children.length + keypad.querySelectorAll('.wide').length, 1);
    keypad.hidden = false;
    reader.hidden = false;
    if (hasTouch) {
      layOutTouch(viewWidth, viewHeight, count);
    } else {
      layOutDesktop(viewWidth, viewHeight, count);
    }
  }

  // Touch: the picture takes the whole width (portrait) or height
  // (landscape) within bounds that leave the keys and at least a few lines
  // of text their room; the keys fill the bottom of the rest, the text the
  // remainder.
  function layOutTouch(viewWidth, viewHeight, count) {
    tools.className = 'touch';
    if (tools.parentNode !== readerHead) readerHead.appendChild(tools);
    reader.classList.remove('visually-hidden');
    keysButton.hidden = true;
    keypad.className = '';
    const portrait = viewHeight >= viewWidth;
    const aspect = shownSize.height / shownSize.width;
    if (portrait) {
      const pictureHeight = Math.floor(Math.min(viewWidth * aspect, viewHeight * 0.5));
      const grid = keyGrid(viewWidth, count);
      const keysHeight = grid.rows * (KEY_SIDE + KEY_GAP) - KEY_GAP + 2 * KEY_PADDING;
      place(keypad, 0, viewHeight - keysHeight, viewWidth, keysHeight);
      keypad.style.gridTemplateColumns = 'repeat(' + grid.columns + ', 1fr)';
      place(reader, 0, pictureHeight, viewWidth, viewHeight - keysHeight - pictureHeight);
      const area = { left: 0, top: 0, width: viewWidth, height: pictureHeight };
      showPicture(area, fitScale(area, false));
    } else {
      const pictureWidth = Math.floor(Math.min(viewHeight / aspect, viewWidth * 0.62));
      const sideWidth = viewWidth - pictureWidth;
      const grid = keyGrid(sideWidth, count);
      const keysHeight = grid.rows * (KEY_SIDE + KEY_GAP) - KEY_GAP + 2 * KEY_PADDING;
      place(keypad, pictureWidth, viewHeight - keysHeight, sideWidth, keysHeight);
      keypad.style.gridTemplateColumns = 'repeat(' + grid.columns + ', 1fr)';
      place(reader, pictureWidth, 0, sideWidth, viewHeight - keysHeight);
      const area = { left: 0, top: 0, width: pictureWidth, height: viewHeight };
      showPicture(area, fitScale(area, false));
    }
  }

  // Desktop: the picture at the largest whole multiple that fits the page;
  // the keys, compact, in a column beside it when the column leaves that
  // multiple, else behind "Keys". The screen's text is read out (the live
  // region) but not shown: the picture is large enough to read.
  function layOutDesktop(viewWidth, viewHeight, count) {
    reader.classList.add('visually-hidden');
    keypad.className = 'compact';
    const full = { left: 0, top: 0, width: viewWidth, height: viewHeight };
    const scale = fitScale(full, true);
    const besides = { left: 0, top: 0, width: viewWidth - SIDE_WIDTH, height: viewHeight };
    const columns = 4;
    const rows = Math.ceil(count / columns);
    const keysHeight = rows * (40 + KEY_GAP) - KEY_GAP + 2 * KEY_PADDING;
    if (scale >= 1 && besides.width > 0 && fitScale(besides, true) >= scale) {
      if (tools.parentNode !== document.querySelector('main')) document.querySelector('main').appendChild(tools);
      tools.className = 'floating';
      tools.style.left = (viewWidth - SIDE_WIDTH + KEY_PADDING) + 'px';
      tools.style.right = '';
      keysButton.hidden = true;
      place(keypad, viewWidth - SIDE_WIDTH + KEY_PADDING, TOOLS_HEIGHT, SIDE_WIDTH - 2 * KEY_PADDING, keysHeight);
      keypad.style.gridTemplateColumns = 'repeat(' + columns + ', 1fr)';
      showPicture(besides, scale);
    } else {
      if (tools.parentNode !== document.querySelector('main')) document.querySelector('main').appendChild(tools);
      tools.className = 'floating';
      tools.style.left = '';
      tools.style.right = '4px';
      keysButton.hidden = false;
      keysButton.setAttribute('aria-pressed', keysToggled ? 'true' : 'false');
      keypad.hidden = !keysToggled;
      const width = Math.min(SIDE_WIDTH - 2 * KEY_PADDING, viewWidth - 8);
      place(keypad, viewWidth - width - 4, TOOLS_HEIGHT, width, keysHeight);
      keypad.style.gridTemplateColumns = 'repeat(' + columns + ', 1fr)';
      // The picture below the buttons when that keeps its scale; over it
      // they cover a corner.
      const below = { left: 0, top: TOOLS_HEIGHT, width: viewWidth, height: viewHeight - TOOLS_HEIGHT };
      showPicture(fitScale(below, true) >= scale ? below : full, scale);
    }
  }

  window.addEventListener('resize', layOut);
  layOut();
  document.documentElement.classList.remove('unplaced');

  // --- Keys from the keyboard -----------------------------------------------

  // The program's key code of a key press, or 0 when the program does not
  // take it: keys with Ctrl, Alt or Meta stay the browser's (AltGr
  // characters excepted), and the program says which of the others it
  // takes (Module.kirvoKeyOf).
  function keyCodeOf(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return 0;
    return Module.kirvoKeyOf ? Module.kirvoKeyOf(event.key, event.code) : 0;
  }

  // The keys given to the program since the main menu was last on show:
  // what the "Link" button's address types.
  let keysSinceMenu = [];

  function sendKey(code) {
    if (audio && audio.state === 'suspended') audio.resume();
    if (keyWaiter) {
      const wake = keyWaiter;
      keyWaiter = null;
      keysSinceMenu.push(code);
      wake(code);
    } else {
      keys.push(code);
    }
  }

  document.addEventListener('keydown', (event) => {
    if (closeDialog) {
      if (event.key === 'Escape') {
        event.preventDefault();
        closeDialog();
      }
      return;
    }
    // Enter and Space on a focused button press that button.
    if (event.target !== canvas && event.target.closest && event.target.closest('button, a') &&
        (event.key === 'Enter' || event.key === ' ')) {
      return;
    }
    const code = keyCodeOf(event);
    if (code === 0) return;
    event.preventDefault();
    sendKey(code);
  });

  // --- The link to the current screen, and its text ---------------------------

  // The page's address with the device options kept and ?keys= typing the
  // keys given since the main menu.
  function linkAddress() {
    const current = new URLSearchParams(window.location.search);
    const params = new URLSearchParams();
    for (const name of ['size', 'mono', 'square-pixels']) {
      if (current.has(name)) params.set(name, current.get(name));
    }
    const script = Module.kirvoKeyScriptOf ? Module.kirvoKeyScriptOf(keysSinceMenu) : '';
    if (script) params.set('keys', script);
    const query = params.toString().replace(/=(?=&|$)/g, '');
    return window.location.origin + window.location.pathname + (query ? '?' + query : '');
  }

  // Puts text on the clipboard where the browser allows it; says what
  // happened in the notice bar for a while.
  function copyText(text, done, failed) {
    const copied = navigator.clipboard && window.isSecureContext
      ? navigator.clipboard.writeText(text) : Promise.reject(new Error('no clipboard'));
    copied.then(() => showNotice(done), () => showNotice(failed));
    setTimeout(() => { if (notice.textContent === done || notice.textContent === failed) showNotice(''); }, 8000);
  }

  linkButton.addEventListener('click', () => {
    const address = linkAddress();
    window.kirvoLinkAddress = address;
    copyText(address, 'Link copied: ' + address, 'Link to this screen: ' + address);
  });

  // Save offers the screen as a PNG (its pixels at its own size, as the
  // window's Ctrl+S saves it) and as an SVG (its drawing, sharp at any
  // size), each downloaded under the name the window would give it.
  function savedName(extension) {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return 'kirvo-screen-' + now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + '-' +
      two(now.getHours()) + two(now.getMinutes()) + two(now.getSeconds()) + '.' + extension;
  }
  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    window.kirvoSaved = { name: name, type: blob.type, size: blob.size };
    showNotice('Saved as ' + name);
  }
  saveButton.addEventListener('click', () => {
    const open = saveAs.hidden;
    saveAs.hidden = !open;
    saveButton.setAttribute('aria-expanded', String(open));
  });
  document.getElementById('save-png').addEventListener('click', () => {
    if (!Module.kirvoScreenRgba) return;
    const sheet = document.createElement('canvas');
    sheet.width = deviceSize.width;
    sheet.height = deviceSize.height;
    const rgba = Module.kirvoScreenRgba();
    sheet.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), sheet.width, sheet.height),
      0, 0);
    sheet.toBlob((blob) => download(blob, savedName('png')), 'image/png');
  });
  document.getElementById('save-svg').addEventListener('click', () => {
    const svg = Module.kirvoScreenSvg ? Module.kirvoScreenSvg() : '';
    if (!svg) {
      showNotice('This screen holds too much to save as a drawing; save it as a PNG.');
      return;
    }
    download(new Blob([svg], { type: 'image/svg+xml' }), savedName('svg'));
  });

  // The transcript of the screen, as the window's Ctrl+C copies it.
  copyButton.addEventListener('click', () => {
    const text = Module.kirvoTranscript ? Module.kirvoTranscript() : '';
    window.kirvoCopiedText = text;
    copyText(text, 'The text of the screen has been copied.', 'The text of the screen cannot be copied here.');
  });

  // --- The screen's text ------------------------------------------------------

  // The screen's transcript, one line a paragraph: shown beside the picture
  // on a device with touch, read out by a screen reader everywhere (a live
  // region). A line that names a key the program waits for (a menu line) is
  // a button that sends it. Lines that stay the same are kept, so that only
  // what changes is read out; the text is scrolled to its end, where the
  // latest question and the results are.
  function showTranscript(transcript) {
    const lines = transcript.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const shown = Array.from(spoken.children);
    const keyOfLine = new Map(offered.filter((key) => key.line).map((key) => [key.line, key.code]));
    let same = 0;
    while (same < lines.length && same < shown.length && shown[same].dataset.line === lines[same] &&
           Number(shown[same].dataset.key || 0) === (keyOfLine.get(lines[same]) || 0)) {
      ++same;
    }
    for (const element of shown.slice(same)) element.remove();
    for (const line of lines.slice(same)) {
      const code = keyOfLine.get(line);
      const element = document.createElement(code ? 'button' : 'p');
      element.textContent = line;
      element.dataset.line = line;
      if (code) {
        element.type = 'button';
        element.dataset.key = String(code);
        element.addEventListener('mousedown', (event) => event.preventDefault());
        element.addEventListener('click', () => sendKey(code));
      }
      spoken.appendChild(element);
    }
    spoken.scrollTop = spoken.scrollHeight;
    if (Module.kirvoMainMenuTitle && lines.includes(Module.kirvoMainMenuTitle)) keysSinceMenu = [];
  }

  // --- Printing ------------------------------------------------------------

  // The printed image as a PNG in the print dialog: shown on the page with a
  // download link, and the browser's print dialog opened on it, turned as
  // the image is (the page is set landscape when the image is wider than
  // tall). Resolves when the user closes it.
  function offerPrint(rgba, width, height) {
    const sheet = document.createElement('canvas');
    sheet.width = width;
    sheet.height = height;
    sheet.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
    document.getElementById('print-page').textContent =
      '@page { size: ' + (width > height ? 'landscape' : 'portrait') + '; }';
    return new Promise((resolve) => {
      sheet.toBlob((blob) => {
        const url = URL.createObjectURL(blob);
        const print = { width: width, height: height, url: url, size: blob.size };
        window.kirvoPrints.push(print);
        dialogMessage.textContent = 'The screen as printed (' + width + ' x ' + height + ')';
        downloadLink.href = url;
        downloadLink.hidden = false;
        dialogImage.hidden = false;
        dialogImage.onload = () => setTimeout(() => window.print(), 0);
        dialogImage.src = url;
        openDialog(() => resolve());
      }, 'image/png');
    });
  }

  function printFailed(why) {
    return new Promise((resolve) => {
      dialogMessage.textContent = 'The captured screen cannot be printed: ' + why;
      dialogImage.hidden = true;
      dialogImage.removeAttribute('src');
      downloadLink.hidden = true;
      openDialog(() => resolve());
    });
  }

  function openDialog(onClose) {
    dialog.hidden = false;
    closeDialog = () => {
      closeDialog = null;
      dialog.hidden = true;
      onClose();
      canvas.focus();
    };
    document.getElementById('print-close').focus();
  }
  document.getElementById('print-close').addEventListener('click', () => {
    if (closeDialog) closeDialog();
  });
  document.getElementById('print-again').addEventListener('click', () => window.print());

  // --- Offline use ------------------------------------------------------------

  // The service worker keeps the site's files for use without a network.
  // When a new version has been installed in place of the one that runs,
  // the page says so.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    const hadWorker = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadWorker) showNotice('A new version of KIRVO has been installed. Reload the page to use it.');
    });
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => {
        console.warn('KIRVO: no offline use:', error);
      });
    });
  }

  return {
    canvas: canvas,
    kirvoDevice: device,

    kirvoOpen(width, height, shownWidth, shownHeight) {
      canvas.width = width;
      canvas.height = height;
      deviceSize = { width: width, height: height };
      shownSize = { width: shownWidth, height: shownHeight };
      programOpen = true;
      drawnSize = null;
      layOut();
      canvas.focus({ preventScroll: true });
    },

    // The picture: the framebuffer's pixels or the screen drawn again at
    // the canvas's real pixel size, whichever the program sends.
    kirvoShow(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      if (!frame || frame.width !== width || frame.height !== height) frame = context.createImageData(width, height);
      frame.data.set(rgba);
      context.putImageData(frame, 0, 0);
      if (window.kirvoFirstFrameMs === null) {
        window.kirvoFirstFrameMs = performance.now();
        if (loading) showNotice('');
      }
    },

    // The program waits for one of the keys: the page shows those keys and
    // the screen's text.
    kirvoWait(keysOffered, transcript) {
      const before = Array.from(keypad.children);
      offered = keysOffered;
      showKeys();
      showTranscript(transcript);
      if (keypad.children.length !== before.length) layOut();
    },

    kirvoNextKey() {
      if (keys.length > 0) {
        const code = keys.shift();
        keysSinceMenu.push(code);
        return Promise.resolve(code);
      }
      window.kirvoAwaitingKey = true;
      return new Promise((resolve) => {
        keyWaiter = (code) => {
          window.kirvoAwaitingKey = false;
          resolve(code);
        };
      });
    },

    // Keys typed before any other (the address's key script).
    kirvoQueueKeys(codes) {
      keys.unshift(...codes);
    },

    kirvoStartKeysRefused(why) {
      showNotice('The keys in the address cannot be typed: ' + why);
    },

    // A square-wave tone at hz, or silence for 0. The browser lets sound
    // start only after the user has pressed a key on the page.
    kirvoTone(hz) {
      if (oscillator) {
        oscillator.stop();
        oscillator.disconnect();
        oscillator = null;
      }
      if (hz <= 0) return;
      window.kirvoTones.push(hz);
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return;
      if (!audio) audio = new AudioContextClass();
      const gain = audio.createGain();
      gain.gain.value = 0.15;
      gain.connect(audio.destination);
      oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      oscillator.connect(gain);
      oscillator.start();
    },

    kirvoOfferPrint: offerPrint,
    kirvoPrintFailed: printFailed,

    kirvoEnded() {
      offered = [];
      showKeys();
      showNotice('KIRVO has ended. Reload the page to start it again.');
    },

    kirvoLogLine(line) {
      window.kirvoLog.push(line);
    },

    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    onAbort(what) { showNotice('KIRVO stopped: ' + what); },
  };
})();

// The text of a file in the program's folder (PP.BAT, ...), or null.
window.kirvoFile = (name) => (Module.kirvoReadFile ? Module.kirvoReadFile(name) : null);
