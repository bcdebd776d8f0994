// The page side of KIRVO in the browser. The program (kirvo.js, kirvo.wasm)
// calls the Module.kirvo* functions below to show its screen on the canvas,
// wait for a key, sound its tone and offer a printout; the page keeps the
// event log in window.kirvoLog for anyone who wants to read what the screens
// show (the end-to-end test does).
//
// The page's address may choose the device like the desktop command line:
// ?size=800x600 and ?mono; ?square-pixels shows a device whose shape is not
// 4:3 with square pixels instead of stretched to 4:3; ?keys= is a key script
// (the grammar of --keys) typed at start.
'use strict';

window.kirvoLog = [];
window.kirvoTones = [];
window.kirvoPrints = [];
window.kirvoFirstFrameMs = null;

var Module = (function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const stage = document.getElementById('stage');
  const keypad = document.getElementById('keypad');
  const tools = document.getElementById('tools');
  const linkButton = document.getElementById('link');
  const spoken = document.getElementById('screen-text');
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

  // The device the address asks for: 640 x 480 in 16 colours unless
  // ?size=WxH (each 64 to 4096) or ?mono says otherwise; ?square-pixels and
  // the start keys (?keys=) are kept with it.
  function deviceFromAddress() {
    const params = new URLSearchParams(window.location.search);
    const device = {
      width: 640, height: 480, mono: params.has('mono'), squarePixels: params.has('square-pixels'),
      keys: params.get('keys') || '',
    };
    const size = params.get('size');
    if (size !== null) {
      const match = /^([0-9]{1,5})[xX]([0-9]{1,5})$/.exec(size);
      const width = match ? Number(match[1]) : 0;
      const height = match ? Number(match[2]) : 0;
      if (width >= 64 && height >= 64 && width <= 4096 && height <= 4096) {
        device.width = width;
        device.height = height;
      } else {
        console.warn('KIRVO: size must be WxH, each between 64 and 4096, not "' + size + '"');
      }
    }
    return device;
  }
  const device = deviceFromAddress();

  // --- Touch keys ---------------------------------------------------------

  // The on-screen keys: each a <button> named exactly by what it sends.
  // Backspace, Enter and Space take two cells of the grid.
  const touchKeys = [];
  for (const digit of '1234567890') touchKeys.push({ name: digit, code: digit.charCodeAt(0) });
  touchKeys.push({ name: '.', code: 46 });
  touchKeys.push({ name: 'Backspace', label: '\u232b', code: 8, wide: true });
  touchKeys.push({ name: 'Enter', code: 13, wide: true });
  for (let letter = 65; letter <= 90; ++letter) touchKeys.push({ name: String.fromCharCode(letter), code: letter });
  touchKeys.push({ name: 'Space', code: 32, wide: true });
  for (const key of touchKeys) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = key.label || key.name;
    if (key.label) button.setAttribute('aria-label', key.name);
    if (key.wide) button.className = 'wide';
    // The canvas keeps the keyboard focus when a key is tapped or clicked.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => sendKey(key.code));
    keypad.appendChild(button);
  }
  linkButton.addEventListener('mousedown', (event) => event.preventDefault());

  // The keys are shown on a device with touch, and elsewhere until a key of
  // a keyboard has been pressed.
  const hasTouch = navigator.maxTouchPoints > 0 ||
    (window.matchMedia !== undefined && window.matchMedia('(pointer: coarse)').matches);
  let keyboardUsed = false;
  function keypadWanted() {
    return hasTouch || !keyboardUsed;
  }

  // --- The picture's size -------------------------------------------------

  // The size of the picture at its smallest whole scale in CSS pixels, as
  // the program says it is shown: a device that is not 4:3 stretched to 4:3
  // unless ?square-pixels.
  let shownSize = { width: canvas.width, height: canvas.height };
  function pictureSize() {
    return shownSize;
  }

  // Lays out the page: the keys (when shown) below the picture in portrait
  // and beside it in landscape, the picture in the rest. The picture is
  // shown at the largest whole multiple of its size that fits, and scaled
  // down to fit, smoothed, when even one time does not fit.
  function layOut() {
    const viewWidth = document.documentElement.clientWidth || window.innerWidth;
    const viewHeight = document.documentElement.clientHeight || window.innerHeight;
    const picture = pictureSize();
    const showKeys = keypadWanted();
    let area = { left: 0, top: 0, width: viewWidth, height: viewHeight };
    keypad.hidden = !showKeys;
    if (showKeys) {
      if (linkButton.parentNode !== keypad) keypad.appendChild(linkButton);
      if (viewWidth > viewHeight) {
        const keysWidth = Math.round(Math.max(viewWidth * 0.36, Math.min(240, viewWidth / 2)));
        area.width = viewWidth - keysWidth;
        placeKeypad(area.width, 0, keysWidth, viewHeight, 6);
      } else {
        const pictureHeight = Math.floor(Math.min(viewHeight * 0.55, viewWidth * picture.height / picture.width));
        area.height = pictureHeight;
        placeKeypad(0, pictureHeight, viewWidth, viewHeight - pictureHeight, 8);
      }
    } else if (linkButton.parentNode !== tools) {
      tools.appendChild(linkButton);
    }
    tools.hidden = showKeys;
    let scale = Math.min(area.width / picture.width, area.height / picture.height);
    const whole = scale >= 1;
    if (whole) scale = Math.floor(scale);
    canvas.classList.toggle('smooth', !whole);
    stage.style.left = area.left + 'px';
    stage.style.top = area.top + 'px';
    stage.style.width = area.width + 'px';
    stage.style.height = area.height + 'px';
    canvas.style.width = Math.floor(picture.width * scale) + 'px';
    canvas.style.height = Math.floor(picture.height * scale) + 'px';
  }

  function placeKeypad(left, top, width, height, columns) {
    keypad.style.left = left + 'px';
    keypad.style.top = top + 'px';
    keypad.style.width = width + 'px';
    keypad.style.height = height + 'px';
    keypad.style.gridTemplateColumns = 'repeat(' + columns + ', 1fr)';
  }
  window.addEventListener('resize', layOut);
  layOut();

  // --- Keys ---------------------------------------------------------------

  // PC scan codes of the extended keys, as the desktop window delivers them.
  const extendedKeys = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, F11: 133, F12: 134,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80, PageDown: 81,
    Insert: 82, Delete: 83,
  };
  const EXTENDED = 0x100;

  // The program's key code of a key press, or 0 when the program does not
  // take it: keys with Ctrl, Alt or Meta stay the browser's (AltGr
  // characters excepted), and so does Tab, which moves the focus. The
  // keypad's decimal key gives the point whatever the keyboard layout.
  function keyCodeOf(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return 0;
    switch (event.key) {
      case 'Enter': return 13;
      case 'Backspace': return 8;
      case 'Escape': return 27;
      default: break;
    }
    if (Object.prototype.hasOwnProperty.call(extendedKeys, event.key)) return EXTENDED + extendedKeys[event.key];
    if (event.code === 'NumpadDecimal' && event.key.length === 1) return 46;
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code < 127) return code;
    }
    return 0;
  }

  // The keys given to the program since the main menu was last drawn: what
  // the "Link" button's address types.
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
    if (!keyboardUsed) {
      keyboardUsed = true;
      if (!hasTouch) layOut();
    }
    sendKey(code);
  });

  // --- The link to the current screen ---------------------------------------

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

  linkButton.addEventListener('click', () => {
    const address = linkAddress();
    window.kirvoLinkAddress = address;
    const copied = navigator.clipboard && window.isSecureContext
      ? navigator.clipboard.writeText(address) : Promise.reject(new Error('no clipboard'));
    copied.then(() => showNotice('Link copied: ' + address),
      () => showNotice('Link to this screen: ' + address));
    setTimeout(() => { if (notice.textContent.endsWith(address)) showNotice(''); }, 8000);
  });

  // --- What a screen reader hears ---------------------------------------------

  // The live region holds the texts of the current screen in the order
  // they are drawn, each once; it is emptied when the screen is cleared. An
  // answer is echoed a character at a time to the right of its question
  // (and drawn again from its start after Backspace): those characters are
  // joined to the question's line, so that it reads "question = answer".
  let spokenLines = [];
  let spokenTexts = new Set();
  function followLogLine(line) {
    if (line === 'clear') {
      spoken.textContent = '';
      spokenLines = [];
      spokenTexts = new Set();
      return;
    }
    if (!line.startsWith('text\t')) return;
    const fields = line.split('\t');
    const x = Number(fields[1]);
    const y = Number(fields[2]);
    const text = fields[4];
    if (text === '*** MAIN MENU ***') keysSinceMenu = [];
    if (text === undefined || text.trim() === '') return;
    if (text.length === 1) {
      const question = spokenLines.findLast((entry) => entry.y === y && entry.x < x && entry.text.length > 1);
      if (question) {
        question.echo = question.echo.filter((echoed) => echoed.x < x);
        question.echo.push({ x: x, text: text });
        question.paragraph.textContent = question.text + question.echo.map((echoed) => echoed.text).join('');
        return;
      }
    }
    if (spokenTexts.has(text)) return;
    spokenTexts.add(text);
    const paragraph = document.createElement('p');
    paragraph.textContent = text;
    spoken.appendChild(paragraph);
    spokenLines.push({ x: x, y: y, text: text, echo: [], paragraph: paragraph });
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
      shownSize = { width: shownWidth, height: shownHeight };
      frame = context.createImageData(width, height);
      layOut();
      canvas.focus();
    },

    kirvoShow(rgba, width, height) {
      if (!frame || frame.width !== width || frame.height !== height) return;
      frame.data.set(rgba);
      context.putImageData(frame, 0, 0);
      if (window.kirvoFirstFrameMs === null) {
        window.kirvoFirstFrameMs = performance.now();
        if (loading) showNotice('');
      }
    },

    kirvoNextKey() {
      if (keys.length > 0) {
        const code = keys.shift();
        keysSinceMenu.push(code);
        return Promise.resolve(code);
      }
      return new Promise((resolve) => { keyWaiter = resolve; });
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
      showNotice('KIRVO has ended. Reload the page to start it again.');
    },

    kirvoLogLine(line) {
      window.kirvoLog.push(line);
      followLogLine(line);
    },

    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    onAbort(what) { showNotice('KIRVO stopped: ' + what); },
  };
})();

// The text of a file in the program's folder (PP.BAT, ...), or null.
window.kirvoFile = (name) => (Module.kirvoReadFile ? Module.kirvoReadFile(name) : null);
