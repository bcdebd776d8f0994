// The page side of KIRVO in the browser. The program (kirvo.js, kirvo.wasm)
// calls the Module.kirvo* functions below to show its screen on the canvas,
// wait for a key, sound its tone and offer a printout; the page keeps the
// event log in window.kirvoLog for anyone who wants to read what the screens
// show (the end-to-end test does).
//
// The page's address may choose the device like the desktop command line:
// ?size=800x600 and ?mono.
'use strict';

window.kirvoLog = [];
window.kirvoTones = [];
window.kirvoPrints = [];
window.kirvoFirstFrameMs = null;

var Module = (function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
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

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = !text;
  }

  // The device the address asks for: 640 x 480 in 16 colours unless
  // ?size=WxH (each 64 to 4096) or ?mono says otherwise.
  function deviceFromAddress() {
    const params = new URLSearchParams(window.location.search);
    const device = { width: 640, height: 480, mono: params.has('mono') };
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

  // Shows the canvas at the largest whole multiple of its size that fits the
  // page (at least 1), drawn pixel for pixel without smoothing.
  function fitCanvas() {
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / canvas.width,
                                                  window.innerHeight / canvas.height)));
    canvas.style.width = canvas.width * scale + 'px';
    canvas.style.height = canvas.height * scale + 'px';
  }
  window.addEventListener('resize', fitCanvas);

  // PC scan codes of the extended keys, as the desktop window delivers them.
  const extendedKeys = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, F11: 133, F12: 134,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80, PageDown: 81,
    Insert: 82, Delete: 83,
  };
  const EXTENDED = 0x100;

  // The program's key code of a key press, or 0 when the program does not
  // take it (keys with Ctrl, Alt or Meta stay the browser's, AltGr
  // characters excepted).
  function keyCodeOf(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return 0;
    switch (event.key) {
      case 'Enter': return 13;
      case 'Backspace': return 8;
      case 'Escape': return 27;
      case 'Tab': return 9;
      default: break;
    }
    if (Object.prototype.hasOwnProperty.call(extendedKeys, event.key)) return EXTENDED + extendedKeys[event.key];
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code < 127) return code;
    }
    return 0;
  }

  document.addEventListener('keydown', (event) => {
    if (closeDialog) {
      if (event.key === 'Escape') {
        event.preventDefault();
        closeDialog();
      }
      return;
    }
    const code = keyCodeOf(event);
    if (code === 0) return;
    event.preventDefault();
    if (audio && audio.state === 'suspended') audio.resume();
    if (keyWaiter) {
      const wake = keyWaiter;
      keyWaiter = null;
      wake(code);
    } else {
      keys.push(code);
    }
  });

  // The captured screen as a PNG in the print dialog: shown on the page with
  // a download link, and the browser's print dialog opened on it. Resolves
  // when the user closes it.
  function offerPrint(rgba, width, height) {
    const sheet = document.createElement('canvas');
    sheet.width = width;
    sheet.height = height;
    sheet.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height), 0, 0);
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

  return {
    canvas: canvas,
    kirvoDevice: deviceFromAddress(),

    kirvoOpen(width, height) {
      canvas.width = width;
      canvas.height = height;
      frame = context.createImageData(width, height);
      fitCanvas();
      canvas.focus();
    },

    kirvoShow(rgba, width, height) {
      if (!frame || frame.width !== width || frame.height !== height) return;
      frame.data.set(rgba);
      context.putImageData(frame, 0, 0);
      if (window.kirvoFirstFrameMs === null) {
        window.kirvoFirstFrameMs = performance.now();
        showNotice('');
      }
    },

    kirvoNextKey() {
      if (keys.length > 0) return Promise.resolve(keys.shift());
      return new Promise((resolve) => { keyWaiter = resolve; });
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
    },

    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    onAbort(what) { showNotice('KIRVO stopped: ' + what); },
  };
})();

// The text of a file in the program's folder (PP.BAT, ...), or null.
window.kirvoFile = (name) => (Module.kirvoReadFile ? Module.kirvoReadFile(name) : null);
