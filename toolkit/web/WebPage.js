// The page's side of the browser backend (toolkit/web): the canvas, input
// queued for the program, the wait for the next input or deadline, and what
// the page shows besides the canvas. The page names its elements before
// loading the program: Module.canvas, and optionally Module.announcer (an
// aria-live element that reads out a box's text) and Module.ended (shown
// in the canvas's place once the program has ended). While the program
// runs, leaving the page asks first.
Module.kunoPage = (function () {
  const queue = [];
  let wake = null;
  let timer = null;
  let pressed = 0;
  let context = null;

  function wakeUp() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    const resolve = wake;
    wake = null;
    if (resolve) resolve();
  }

  function push(event) {
    queue.push(event);
    wakeUp();
  }

  function shiftOf(e) {
    // ssShift = 1, ssAlt = 2, ssCtrl = 4
    return (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0);
  }

  // A point of the event on the canvas, in its device pixels.
  function canvasPoint(canvas, e) {
    const box = canvas.getBoundingClientRect();
    return [
      Math.floor(((e.clientX - box.left) * canvas.width) / box.width),
      Math.floor(((e.clientY - box.top) * canvas.height) / box.height),
    ];
  }

  // The browser's "leave site?" question, before the tab closes (Ctrl+W,
  // which the browser keeps for itself whatever the page does) or reloads.
  function askBeforeLeaving(e) {
    e.preventDefault();
    e.returnValue = true; // what browsers before preventDefault's time take
  }

  function listen(canvas) {
    // Keys stay with the game while the canvas has the focus: Tab moves no
    // focus, and the browser's shortcuts do nothing but those it keeps.
    for (const type of ['keydown', 'keyup']) {
      canvas.addEventListener(type, (e) => {
        e.preventDefault();
        push({ kind: type === 'keydown' ? 1 : 2, keyCode: e.keyCode || 0, key: e.key || '', shift: shiftOf(e) });
      });
    }
    // A press holds the pointer until its button comes up, even outside.
    canvas.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      canvas.focus();
      canvas.setPointerCapture(e.pointerId);
      pressed |= 1 << e.button;
      const [x, y] = canvasPoint(canvas, e);
      push({ kind: 3, button: e.button, x: x, y: y, shift: shiftOf(e), time: e.timeStamp });
    });
    canvas.addEventListener('pointerup', (e) => {
      if (!(pressed & (1 << e.button))) return;
      pressed &= ~(1 << e.button);
      const [x, y] = canvasPoint(canvas, e);
      push({ kind: 4, button: e.button, x: x, y: y, shift: shiftOf(e), time: e.timeStamp });
    });
    canvas.addEventListener('pointermove', (e) => {
      const [x, y] = canvasPoint(canvas, e);
      push({ kind: 5, x: x, y: y, shift: shiftOf(e), time: e.timeStamp });
    });
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault();
      const [x, y] = canvasPoint(canvas, e);
      push({ kind: 6, x: x, y: y, notches: -Math.sign(e.deltaY), shift: shiftOf(e) });
    }, { passive: false });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('focus', () => push({ kind: 7 }));
  }

  return {
    // Sizes the canvas to `width` x `height` device pixels, shown at
    // 1/devicePixelRatio of that in CSS pixels, so every device pixel is one
    // of the screen's; false when the page has no canvas.
    open: function (width, height) {
      const canvas = Module.canvas;
      if (!canvas || !canvas.getContext) return false;
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = width / window.devicePixelRatio + 'px';
      canvas.style.height = height / window.devicePixelRatio + 'px';
      canvas.tabIndex = 0;
      context = canvas.getContext('2d');
      if (!canvas.kunoListening) listen(canvas);
      canvas.kunoListening = true;
      canvas.focus();
      window.addEventListener('beforeunload', askBeforeLeaving);
      return true;
    },
    // The canvas's size as the page gives it, in CSS pixels.
    givenSize: function () {
      const canvas = Module.canvas;
      return canvas ? [canvas.width, canvas.height] : [0, 0];
    },
    present: function (rgba, width, height, x, y, w, h) {
      const data = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
      context.putImageData(new ImageData(data, width, height), 0, 0, x, y, w, h);
    },
    next: function () {
      return queue.shift();
    },
    // Resolves with the next input, or after `ms` milliseconds (none: only
    // with input). One timer at most: an idle page does no work.
    wait: function (ms) {
      return new Promise((resolve) => {
        if (queue.length > 0) return resolve();
        wake = resolve;
        if (ms >= 0) timer = setTimeout(wakeUp, ms);
      });
    },
    setTitle: function (title) {
      document.title = title;
    },
    announce: function (text) {
      if (Module.announcer) Module.announcer.textContent = text;
    },
    copy: function (text) {
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(() => {});
    },
    end: function () {
      window.removeEventListener('beforeunload', askBeforeLeaving);
      if (Module.canvas) Module.canvas.hidden = true;
      if (Module.announcer) Module.announcer.textContent = '';
      if (Module.ended) Module.ended.hidden = false;
    },
    path: function () {
      return decodeURIComponent(location.pathname);
    },
    pixelRatio: function () {
      return window.devicePixelRatio || 1;
    },
  };
})();
