// The page's side of the windowing layer: the dialog's elements made from
// what the program asks for, the user's dialog keys and clicks queued as
// messages for the program's loop, the text fields' texts and selections,
// the message box and the page shown when the program has ended.

var QorcalcPage = {
  WM_SETFOCUS: 0x0007,
  WM_QUIT: 0x0012,
  WM_KEYDOWN: 0x0100,
  WM_SYSKEYDOWN: 0x0104,
  WM_LBUTTONUP: 0x0202,
  // The keys as the program names them; letters and digits by their place
  // on the keyboard, whatever Shift or the layout makes of them.
  NAMED_KEYS: {Tab: 0x09, Enter: 0x0D, Escape: 0x1B, Delete: 0x2E, F1: 0x70},
  DIALOG_KEYS: [0x09, 0x0D, 0x1B],
  SHIFT: 0x04, CONTROL: 0x08, ALT: 0x10,
  shortcuts: new Set(),
  queue: [],
  waiting: null,
  dialog: null,
  client: null,
  base: null,
  controls: new Map(),
  openBox: null,
  boxes: 0,  // message boxes opened, which name their texts

  page() { return document.getElementById('page') || document.body; },

  // The dialog's base units, as a desktop computes them from its font: a
  // quarter of the average letter's width and an eighth of the line's
  // height, widened until every button's caption fits. (The page's script
  // keeps to what emscripten's optimiser reads: no destructuring.)
  baseUnits(font, captions) {
    const context = document.createElement('canvas').getContext('2d');
    context.font = font;
    const letters = context.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
    const naturalX = Math.max(Math.floor((Math.round(letters.width) / 26 + 1) / 2), 1);
    const naturalY = Math.max(Math.ceil(letters.fontBoundingBoxAscent + letters.fontBoundingBoxDescent), 1);
    let x = naturalX;
    for (const button of captions) {
      while (Math.floor(button.width * x / 4) < context.measureText(button.caption).width + 8) ++x;
    }
    return {x: x, y: Math.floor((naturalY * x + naturalX / 2) / naturalX)};
  },

  px(units, base, per) { return Math.floor(units * base / per) + 'px'; },

  makeDialog(caption, width, height, colour, fontPoints) {
    document.title = caption;
    const dialog = document.createElement('section');
    dialog.className = 'dialog';
    dialog.hidden = true;
    dialog.setAttribute('aria-label', caption);
    const title = document.createElement('h1');
    title.className = 'caption';
    title.textContent = caption;
    const client = document.createElement('div');
    client.className = 'client';
    const rgb = [colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF];
    client.style.background = 'rgb(' + rgb.join(',') + ')';
    client.style.font = fontPoints + 'pt sans-serif';
    client.dataset.width = width;
    client.dataset.height = height;
    dialog.append(title, client);
    dialog.addEventListener('keydown', (event) => this.dialogKey(event), true);
    dialog.addEventListener('mousedown', (event) => this.dialogPressed(event));
    this.dialog = dialog;
    this.client = client;
    this.controls.clear();
    this.pending = [];
    this.page().append(dialog);
  },

  addControl(id, isButton, caption, x, y, width, height, readOnly, name, description) {
    const element = document.createElement(isButton ? 'button' : 'input');
    if (isButton) {
      element.type = 'button';
      element.textContent = caption;
      element.addEventListener('click', () => this.postMessage(id, this.WM_LBUTTONUP, 0, 0));
    } else {
      element.type = 'text';
      element.value = caption;
      element.readOnly = readOnly;
      element.spellcheck = false;
      element.autocomplete = 'off';
      element.addEventListener('beforeinput', (event) => this.keepToLimit(event));
    }
    element.dataset.id = id;
    if (name) element.setAttribute('aria-label', name);
    if (description) element.setAttribute('aria-description', description);
    this.controls.set(id, element);
    this.pending.push({element: element, caption: caption, isButton: isButton, rect: [x, y, width, height]});
    this.client.append(element);
  },

  // One image of the window's icon, given as XPM lines (header, colours,
  // one line a row), as the page's icon at its size: drawn on a canvas and
  // linked as a PNG the page holds itself, so no file is asked for. It is
  // drawn once the dialog has painted: the tab's icon can wait, the dialog
  // should not.
  addIcon(width, height, xpm) {
    requestAnimationFrame(() => setTimeout(() => this.drawIcon(width, height, xpm), 0));
  },

  drawIcon(width, height, xpm) {
    const lines = xpm.split('\n');
    const header = lines[0].trim().split(/\s+/).map(Number);
    const count = header[2], perPixel = header[3];
    if (!(count >= 0 && perPixel >= 1) || lines.length < 1 + count + height) return;
    const colours = new Map();
    for (let i = 1; i <= count; ++i) {
      const line = lines[i];
      const found = /\sc\s+(#[0-9A-Fa-f]{6}|None)/.exec(line.substring(perPixel));
      if (found === null || found[1] === 'None') {
        colours.set(line.substring(0, perPixel), [0, 0, 0, 0]);
      } else {
        const rgb = parseInt(found[1].substring(1), 16);
        colours.set(line.substring(0, perPixel), [rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 255]);
      }
    }
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    const pixels = context.createImageData(width, height);
    for (let y = 0; y < height; ++y) {
      const row = lines[1 + count + y];
      for (let x = 0; x < width; ++x) {
        const colour = colours.get(row.substring(x * perPixel, (x + 1) * perPixel)) || [0, 0, 0, 0];
        pixels.data.set(colour, (y * width + x) * 4);
      }
    }
    context.putImageData(pixels, 0, 0);
    const link = document.createElement('link');
    link.rel = 'icon';
    link.type = 'image/png';
    link.sizes = width + 'x' + height;
    link.href = canvas.toDataURL('image/png');
    // The page's empty icon, there so that the browser asks for none of
    // its own before the window's is known, makes way for the window's.
    for (const empty of document.head.querySelectorAll('link[rel="icon"]:not([sizes])')) empty.remove();
    document.head.append(link);
  },

  // Places the controls once all are known: the base units depend on every
  // button's caption.
  layOut() {
    const font = this.client.style.font;
    const captions = this.pending.filter((c) => c.isButton).map((c) => ({caption: c.caption, width: c.rect[2]}));
    const base = this.baseUnits(font, captions);
    this.client.style.width = this.px(this.client.dataset.width, base.x, 4);
    this.client.style.height = this.px(this.client.dataset.height, base.y, 8);
    for (const control of this.pending) {
      const rect = control.rect, style = control.element.style;
      style.left = this.px(rect[0], base.x, 4);
      style.top = this.px(rect[1], base.y, 8);
      style.width = this.px(rect[2], base.x, 4);
      style.height = this.px(rect[3], base.y, 8);
    }
  },

  showDialog(shown) {
    if (this.dialog === null) return;
    if (shown && this.dialog.hidden) {
      this.dialog.hidden = false;
      this.layOut();
    } else if (!shown) {
      this.dialog.hidden = true;
    }
  },

  removeDialog() {
    if (this.dialog !== null) this.dialog.remove();
    this.dialog = null;
    this.controls.clear();
  },

  addShortcut(modifiers, key) { this.shortcuts.add(modifiers * 0x10000 + key); },

  // A letter is the one the layout gives the key, as on the desktops (Alt+A
  // is Alt+A on a French keyboard too); a digit is the key of the main row,
  // also where the layout needs Shift for the digit itself.
  keyOf(event) {
    if (/^[a-zA-Z]$/.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
    if (/^Digit[0-9]$/.test(event.code)) return event.code.charCodeAt(5);
    return this.NAMED_KEYS[event.key];
  },

  // Tab, Enter and Escape (without Ctrl or Alt) are the dialog's keys and a
  // key of a shortcut is the program's: they go to its loop, with the
  // modifiers held in lParam (1 for Shift, as the dialog keys read it).
  // Every other key is the focused control's.
  dialogKey(event) {
    const key = this.keyOf(event);
    if (key === undefined || event.metaKey) return;
    const modifiers = (event.shiftKey ? this.SHIFT : 0) | (event.ctrlKey ? this.CONTROL : 0) |
                      (event.altKey ? this.ALT : 0);
    const dialogKey = this.DIALOG_KEYS.includes(key) && !event.ctrlKey && !event.altKey;
    if (!dialogKey && !this.shortcuts.has(modifiers * 0x10000 + key)) return;
    event.preventDefault();
    const id = event.target.dataset && event.target.dataset.id !== undefined ? Number(event.target.dataset.id) : 0;
    const lParam = (event.shiftKey ? 1 : 0) | (modifiers & (this.CONTROL | this.ALT));
    this.postMessage(id, event.altKey ? this.WM_SYSKEYDOWN : this.WM_KEYDOWN, key, lParam);
  },

  postMessage(id, message, wParam, lParam) {
    const entry = {id: id, message: message, wParam: wParam, lParam: lParam};
    if (this.waiting !== null) {
      const resolve = this.waiting;
      this.waiting = null;
      resolve(entry);
    } else {
      this.queue.push(entry);
    }
  },

  takeMessage(wait) {
    if (this.queue.length > 0) return Promise.resolve(this.queue.shift());
    if (!wait) return Promise.resolve(null);
    return new Promise((resolve) => { this.waiting = resolve; });
  },

  // A press on the dialog beside its controls (its caption, its client
  // area) leaves the focus where it is, as on a desktop's window; when the
  // focus was elsewhere on the page, that is a return to the dialog.
  dialogPressed(event) {
    if (event.button !== 0 || this.controls.get(Number(event.target.dataset.id)) === event.target) return;
    event.preventDefault();
    if (!this.dialog.contains(document.activeElement)) this.postMessage(0, this.WM_SETFOCUS, 0, 0);
  },

  // The page shown again (its tab or window back from the background) is
  // the user's return to the dialog: the dialog receives the focus and its
  // window procedure says where it goes. An open box keeps it instead.
  shownAgain() {
    if (document.visibilityState !== 'visible' || this.dialog === null || this.dialog.hidden) return;
    if (this.openBox !== null) return;
    this.postMessage(0, this.WM_SETFOCUS, 0, 0);
  },

  focus(id) {
    const element = this.controls.get(id);
    if (element) element.focus();
  },

  focused() {
    const id = document.activeElement && document.activeElement.dataset ? document.activeElement.dataset.id : undefined;
    return id === undefined ? -1 : Number(id);
  },

  lineText(id, buffer, size) {
    const element = this.controls.get(id);
    return element ? stringToUTF8(element.value || '', buffer, size) : 0;
  },

  // Where the text's first `characters` characters (code points) end, in
  // the UTF-16 units the field counts; its end for a count past it.
  unitIndex(text, characters) {
    let units = 0;
    for (const character of text) {
      if (characters-- <= 0) break;
      units += character.length;
    }
    return units;
  },

  // Selects from `anchor` to `caret`, in characters, clamped to the text;
  // the caret stands at `caret`, and equal positions select nothing.
  selectLine(id, anchor, caret) {
    const element = this.controls.get(id);
    if (!element || element.type !== 'text') return;
    const from = this.unitIndex(element.value, anchor), to = this.unitIndex(element.value, caret);
    element.setSelectionRange(Math.min(from, to), Math.max(from, to), to < from ? 'backward' : 'forward');
  },

  // How many more characters (code points, as the desktops count them, never
  // UTF-16 units) the line's limit leaves room for once its selection is
  // replaced; Infinity for a line without a limit.
  roomFor(element) {
    const limit = Number(element.dataset.limit || 0);
    if (limit <= 0) return Infinity;
    const value = element.value, start = element.selectionStart, end = element.selectionEnd;
    const kept = Array.from(value.substring(0, start)).length + Array.from(value.substring(end)).length;
    return Math.max(0, limit - kept);
  },

  // The text before its first line break; a line holds one line.
  firstLine(text) { return text.split(/[\r\n]/)[0]; },

  // Replaces the selection with as much of the text as the line's limit
  // leaves room for, whole characters only and up to its first line break,
  // the caret after it.
  replaceSelection(id, text) {
    const element = this.controls.get(id);
    if (!element || element.type !== 'text') return;
    const characters = Array.from(this.firstLine(text)).slice(0, this.roomFor(element));
    element.setRangeText(characters.join(''), element.selectionStart, element.selectionEnd, 'end');
  },

  // Typed, pasted or dropped text goes in only as far as the limit leaves
  // room for, never half a character, and up to its first line break
  // (where the browser would make the break a space).
  keepToLimit(event) {
    const element = event.target;
    if (!event.inputType.startsWith('insert') || element.readOnly) return;
    const text = event.data !== null ? event.data
                 : event.dataTransfer ? event.dataTransfer.getData('text/plain') : null;
    if (text === null) return;
    const line = this.firstLine(text);
    const characters = Array.from(line);
    const room = this.roomFor(element);
    if (line === text && characters.length <= room) return;
    event.preventDefault();
    element.setRangeText(characters.slice(0, room).join(''), element.selectionStart, element.selectionEnd, 'end');
    element.dispatchEvent(new Event('input', {bubbles: true}));
  },

  // The selected text to the clipboard, where the page may write to it.
  copySelection(id) {
    const element = this.controls.get(id);
    if (!element || element.type !== 'text' || !navigator.clipboard) return;
    navigator.clipboard.writeText(element.value.substring(element.selectionStart, element.selectionEnd))
        .catch(() => {});
  },

  limitLine(id, characters) {
    const element = this.controls.get(id);
    if (!element || element.type !== 'text') return;
    element.dataset.limit = characters;
  },

  // The signs a box shows beside its text: the drawn shape (the page's
  // style sheet) and the letter in it.
  SIGNS: {exclamation: '!', information: 'i'},

  // sign: 'exclamation', 'information' or '' for a box without one.
  messageBox(text, caption, sign) {
    return new Promise((resolve) => {
      // An alert, named by its caption and described by its text, so that
      // a screen reader says both when the box opens, as it does for a
      // desktop's message box (each one an alert to assistive technology).
      const box = document.createElement('dialog');
      box.className = 'box';
      box.setAttribute('aria-label', caption);
      box.setAttribute('role', 'alertdialog');
      const title = document.createElement('h2');
      title.textContent = caption;
      const content = document.createElement('div');
      content.className = 'content';
      const body = document.createElement('p');
      body.id = 'box-text-' + (++this.boxes);
      body.textContent = text;
      box.setAttribute('aria-describedby', body.id);
      if (this.SIGNS[sign] !== undefined) {
        const drawn = document.createElement('span');
        drawn.className = 'sign ' + sign;
        drawn.dataset.sign = sign;
        drawn.setAttribute('aria-hidden', 'true');
        drawn.textContent = this.SIGNS[sign];
        content.append(drawn);
      }
      content.append(body);
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.textContent = 'OK';
      ok.addEventListener('click', () => box.close());
      box.append(title, content, ok);
      // The box keeps the keys and the page's clicks while it is open: a
      // click beside its button leaves the focus on the button, and one on
      // the dialog beneath reaches nothing there.
      const keepFocus = (event) => {
        if (event.target !== ok) event.preventDefault();
        if (!box.contains(event.target)) event.stopPropagation();
      };
      const stopClick = (event) => {
        if (!box.contains(event.target)) { event.preventDefault(); event.stopPropagation(); }
      };
      document.addEventListener('mousedown', keepFocus, true);
      document.addEventListener('click', stopClick, true);
      box.addEventListener('close', () => {
        this.openBox = null;
        document.removeEventListener('mousedown', keepFocus, true);
        document.removeEventListener('click', stopClick, true);
        box.remove();
        resolve();
      });
      this.page().append(box);
      this.openBox = box;
      QorcalcAccessible.boxOpening();
      box.showModal();
      this.centreOverDialog(box);
      ok.focus();
    });
  },

  // A box stands over the middle of the dialog it belongs to, as on the
  // desktops, kept inside the page's window; without a shown dialog the
  // browser centres it in the window.
  centreOverDialog(box) {
    if (this.dialog === null || this.dialog.hidden) return;
    const over = this.dialog.getBoundingClientRect(), size = box.getBoundingClientRect();
    const inside = (at, length, room) => Math.max(0, Math.min(at, room - length));
    box.style.margin = '0';
    box.style.left = inside(over.left + (over.width - size.width) / 2, size.width, innerWidth) + 'px';
    box.style.top = inside(over.top + (over.height - size.height) / 2, size.height, innerHeight) + 'px';
  },

  ended(exitCode) {
    const note = document.createElement('p');
    note.className = 'ended';
    note.textContent = document.title + ' has ended' + (exitCode !== 0 ? ' (exit code ' + exitCode + ').' : '.');
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Start again';
    again.addEventListener('click', () => location.reload());
    this.page().replaceChildren(note, again);
    again.focus();
  },
};

document.addEventListener('visibilitychange', () => QorcalcPage.shownAgain());
