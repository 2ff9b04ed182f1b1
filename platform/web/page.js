// The page's elements of the program's dialog, made and changed as the
// program asks (through QorcalcBridge, page_bridge.js), and the user's raw
// events forwarded to it: keys, clicks, presses beside the controls, the
// page shown again. The text fields keep their text and selection, counted
// in characters (code points, not the browser's UTF-16 units); the message
// box is a modal <dialog>; the page shown when the program has ended.
// (The page's script keeps to what emscripten's optimiser reads: no
// destructuring.)

var QorcalcPage = {
  dialog: null,
  client: null,
  controls: new Map(),
  openBox: null,
  boxes: 0,  // message boxes opened, which name their texts
  measure: null,  // the canvas text is measured on
  // Whether the dialog's first frame is on its way. Until then a control
  // given the focus is not scrolled into view: the page starts at its top,
  // where the dialog stands, and the scroll would make the browser lay the
  // page out at once, before the frame lays it out anyway.
  firstFrame: false,

  page() { return document.getElementById('page') || document.body; },

  // Every key and pointer button: a key that goes down in the dialog is the
  // program's to take or leave, with the control it went down in; the rest
  // only tell it that input came. A key pressed while an input method
  // composes text is the input method's.
  listen() {
    window.addEventListener('keydown', (event) => {
      if (this.dialog !== null && this.dialog.contains(event.target) && !event.isComposing) {
        const id = Number(event.target.dataset.id);
        if (QorcalcBridge.keyDown(event, this.controls.get(id) === event.target ? id : null)) event.preventDefault();
      } else {
        QorcalcBridge.input();
      }
    }, true);
    for (const type of ['keyup', 'pointerdown', 'pointerup']) {
      window.addEventListener(type, () => QorcalcBridge.input(), {capture: true, passive: true});
    }
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') QorcalcBridge.shownAgain();
    });
    window.addEventListener('resize', () => this.fit());
    // The browser's languages changed: the program chooses again.
    window.addEventListener('languagechange', () => QorcalcBridge.languagesChanged());
  },

  // The browser's languages, most wanted first, as BCP 47 tags.
  languages() {
    const listed = Array.isArray(navigator.languages) ? navigator.languages.filter((tag) => tag) : [];
    return listed.length > 0 ? listed : navigator.language ? [navigator.language] : [];
  },

  // The language the page speaks (a BCP 47 tag), and its own words, as the
  // program chose them: the document's language and the footer's link.
  speak(tag, footer) {
    document.documentElement.lang = tag;
    const link = document.querySelector('footer a');
    if (link !== null) link.textContent = footer;
  },

  // The dialog's caption and the page's title, in the program's language.
  retitle(caption) {
    if (this.dialog === null) return;
    document.title = caption;
    this.dialog.setAttribute('aria-label', caption);
    this.dialog.querySelector('.caption').textContent = caption;
  },

  // A control's caption (a button's; a line keeps its text) and accessible
  // texts, in the program's language.
  retext(id, caption, name, description) {
    const element = this.controls.get(id);
    if (!element) return;
    if (element.tagName === 'BUTTON') element.textContent = caption;
    if (name) {
      element.setAttribute('aria-label', name);
    } else {
      element.removeAttribute('aria-label');
    }
    QorcalcAccessible.redescribe(element, description);
  },

  // The dialog shown whole in a window narrower or lower than it (a
  // phone's): scaled as one picture, its proportions kept, so that nothing
  // is cut and nothing scrolls sideways; in a window that holds it, at its
  // own size with no transform at all. The room is the layout viewport
  // (the page's width and height without a pinch's zoom or an on-screen
  // keyboard), less the page's padding round the dialog, so that a user
  // who pinches to enlarge the dialog gets it enlarged. The scaled box
  // takes its scaled room in the page (negative margins for the rest), as
  // the message boxes and the footer see it.
  fit() {
    const dialog = this.dialog;
    if (dialog === null || dialog.hidden) return;
    const style = dialog.style;
    const page = getComputedStyle(document.body);
    const padding = (side) => parseFloat(page['padding' + side]) || 0;
    const roomWide = document.documentElement.clientWidth - padding('Left') - padding('Right');
    const roomHigh = document.documentElement.clientHeight - padding('Top') - padding('Bottom');
    const wide = dialog.offsetWidth, high = dialog.offsetHeight;
    const scale = Math.min(1, roomWide / wide, roomHigh / high);
    if (!(scale > 0) || scale >= 1) {
      style.transform = style.transformOrigin = style.marginRight = style.marginBottom = '';
      return;
    }
    style.transformOrigin = '0 0';
    style.transform = 'scale(' + scale + ')';
    style.marginRight = -(wide * (1 - scale)) + 'px';
    style.marginBottom = -(high * (1 - scale)) + 'px';
  },

  makeDialog(caption, red, green, blue, points, unitsWide, unitsHigh) {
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
    client.style.background = 'rgb(' + red + ',' + green + ',' + blue + ')';
    client.style.font = points + 'pt sans-serif';
    // The template's size in dialog units, for whoever reads the page; the
    // page itself places by pixels.
    client.dataset.width = unitsWide;
    client.dataset.height = unitsHigh;
    dialog.append(title, client);
    dialog.addEventListener('mousedown', (event) => this.pressed(event));
    this.dialog = dialog;
    this.client = client;
    this.controls.clear();
    this.page().append(dialog);
    QorcalcAccessible.makeLiveRegion(dialog);
    this.firstFrame = false;
    requestAnimationFrame(() => { this.firstFrame = true; });
  },

  // The colours the style sheet draws the dialog in, each custom property's
  // name (without its dashes) to its colour: the caption's always, the dark
  // theme's for a dialog that follows the theme (the root then of class
  // themed). The page's theme colour is the caption's of the theme in use.
  colours(named) {
    const root = document.documentElement;
    for (const name in named) root.style.setProperty('--' + name, named[name]);
    root.classList.toggle('themed', named['dark-ground'] !== undefined);
    for (const old of document.head.querySelectorAll('meta[name="theme-color"]')) old.remove();
    // The first that matches is taken: the dark one while the browser
    // prefers dark, else the light one.
    for (const scheme of ['dark', '']) {
      const colour = named[scheme ? scheme + '-caption' : 'caption'];
      if (colour === undefined) continue;
      const meta = document.createElement('meta');
      meta.name = 'theme-color';
      if (scheme) meta.media = '(prefers-color-scheme: ' + scheme + ')';
      meta.content = colour;
      document.head.append(meta);
    }
  },

  makeControl(id, isButton, readOnly, rect, caption, name, description) {
    const element = document.createElement(isButton ? 'button' : 'input');
    if (isButton) {
      element.type = 'button';
      element.textContent = caption;
      element.addEventListener('click', () => QorcalcBridge.click(id));
    } else {
      element.type = 'text';
      element.value = caption;
      element.readOnly = readOnly;
      element.spellcheck = false;
      element.autocomplete = 'off';
      element.addEventListener('beforeinput', (event) => this.keepToLimit(id, event));
    }
    element.dataset.id = id;
    if (name) element.setAttribute('aria-label', name);
    if (description) element.setAttribute('aria-description', description);
    this.controls.set(id, element);
    this.client.append(element);
    this.place(id, rect);
  },

  // A control at its rectangle in the client area; the dialog's own
  // rectangle is its client area's size. CSS pixels, so the browser's zoom
  // and device pixels scale it.
  place(id, rect) {
    const element = this.controls.get(id);
    const style = element ? element.style : this.client.style;
    if (element) {
      style.left = rect[0] + 'px';
      style.top = rect[1] + 'px';
    }
    style.width = rect[2] + 'px';
    style.height = rect[3] + 'px';
    if (!element) this.fit();
  },

  // A text's width in the dialog's font, in pixels with their fractions,
  // and the font's line height in whole pixels.
  context() {
    if (this.measure === null) this.measure = document.createElement('canvas').getContext('2d');
    this.measure.font = this.client.style.font;
    return this.measure;
  },
  textWidth(text) { return this.context().measureText(text).width; },
  lineHeight() {
    const font = this.context().measureText('');
    return Math.ceil(font.fontBoundingBoxAscent + font.fontBoundingBoxDescent);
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

  show(shown) {
    if (this.dialog !== null) this.dialog.hidden = !shown;
    if (shown) this.fit();
  },

  removeDialog() {
    if (this.dialog !== null) this.dialog.remove();
    this.dialog = null;
    this.controls.clear();
  },

  // A press on the dialog beside its controls (its caption, its client
  // area) leaves the focus where it is, as on a desktop's window; the
  // program hears of it.
  pressed(event) {
    if (event.button !== 0 || this.controls.get(Number(event.target.dataset.id)) === event.target) return;
    event.preventDefault();
    QorcalcBridge.pressedBesideControls();
  },

  focus(id) {
    const element = this.controls.get(id);
    if (element) {
      element.focus({preventScroll: !this.firstFrame});
    } else if (this.dialog !== null && this.dialog.contains(document.activeElement)) {
      document.activeElement.blur();
    }
  },

  // The control with the focus (null: none of the dialog's), and whether
  // the focus is in the dialog with no box over it.
  focused() {
    const element = document.activeElement;
    const inDialog = this.dialog !== null && element !== null && this.dialog.contains(element);
    const id = inDialog && element.dataset.id !== undefined ? Number(element.dataset.id) : null;
    return {id: id, active: inDialog && this.openBox === null};
  },

  // A number of characters (code points) of a text.
  characters(text) { return Array.from(text).length; },

  // Where the text's first `characters` characters end, in the UTF-16 units
  // the field counts; its end for a count past it.
  unitIndex(text, characters) {
    let units = 0;
    for (const character of text) {
      if (characters-- <= 0) break;
      units += character.length;
    }
    return units;
  },

  // A field's text with its selection's anchor and caret in characters; a
  // button's caption.
  read(id) {
    const element = this.controls.get(id);
    if (!element) return {text: '', anchor: 0, caret: 0};
    if (element.type !== 'text') return {text: element.textContent, anchor: 0, caret: 0};
    const value = element.value;
    const start = this.characters(value.substring(0, element.selectionStart));
    const end = this.characters(value.substring(0, element.selectionEnd));
    const backward = element.selectionDirection === 'backward';
    return {text: value, anchor: backward ? end : start, caret: backward ? start : end};
  },

  // Selects from `anchor` to `caret`, in characters, clamped to the text;
  // the caret stands at `caret`, and equal positions select nothing.
  select(id, anchor, caret) {
    const element = this.controls.get(id);
    if (!element || element.type !== 'text') return;
    const from = this.unitIndex(element.value, anchor), to = this.unitIndex(element.value, caret);
    element.setSelectionRange(Math.min(from, to), Math.max(from, to), to < from ? 'backward' : 'forward');
  },

  // Replaces the selection with the text, the caret after it.
  replaceSelection(id, text) {
    const element = this.controls.get(id);
    if (!element || element.type !== 'text') return;
    element.setRangeText(text, element.selectionStart, element.selectionEnd, 'end');
    QorcalcAccessible.written(element);
  },

  // Typed, pasted or dropped text goes in only as far as the program lets
  // it (the line's limit, never half a character, up to its first line
  // break, where the browser would make the break a space).
  keepToLimit(id, event) {
    const element = event.target;
    if (!event.inputType.startsWith('insert') || element.readOnly) return;
    const text = event.data !== null ? event.data
                 : event.dataTransfer ? event.dataTransfer.getData('text/plain') : null;
    if (text === null) return;
    const value = element.value, start = element.selectionStart, end = element.selectionEnd;
    const kept = this.characters(value.substring(0, start)) + this.characters(value.substring(end));
    const fits = QorcalcBridge.fitting(id, text, kept);
    if (fits === text.length) return;
    event.preventDefault();
    element.setRangeText(text.substring(0, fits), start, end, 'end');
    element.dispatchEvent(new Event('input', {bubbles: true}));
  },

  // The text to the clipboard, where the page may write to it.
  copy(text) {
    if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
  },

  // The signs a box shows beside its text, as the program names them: the
  // drawn shape (the page's style sheet's class of that name) and the
  // letter in it; the program hands them over as it starts the page.
  SIGNS: {},

  // sign: one of SIGNS, or '' for a box without one.
  messageBox(text, caption, sign, okCaption) {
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
      ok.textContent = okCaption;
      box.append(title, content, ok);
      // The box keeps the keys and the page's clicks while it is open: a
      // click beside its button leaves the focus on the button, and one on
      // the dialog beneath reaches nothing there. No press, on the button
      // either, moves the page's selection: left behind as the box goes, it
      // would lie outside the line that gets the focus back, and Ctrl+A
      // there would select nothing.
      const keepFocus = (event) => {
        event.preventDefault();
        if (!box.contains(event.target)) event.stopPropagation();
      };
      const stopClick = (event) => {
        if (!box.contains(event.target)) { event.preventDefault(); event.stopPropagation(); }
      };
      // The program goes on as the box closes, within the event that closes
      // it: a key typed ahead meanwhile waits for whatever takes input next
      // (the next box), as a desktop's queue keeps it.
      const closed = () => {
        if (this.openBox !== box) return;
        this.openBox = null;
        document.removeEventListener('mousedown', keepFocus, true);
        document.removeEventListener('click', stopClick, true);
        box.close();
        box.remove();
        resolve();
      };
      ok.addEventListener('click', closed);
      box.addEventListener('cancel', (event) => { event.preventDefault(); closed(); });
      box.addEventListener('close', closed);
      document.addEventListener('mousedown', keepFocus, true);
      document.addEventListener('click', stopClick, true);
      this.page().append(box);
      this.openBox = box;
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

  // The program has ended: its note, in its language, and the button that
  // starts it again.
  ended(said, startAgain) {
    const note = document.createElement('p');
    note.className = 'ended';
    note.textContent = said;
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = startAgain;
    again.addEventListener('click', () => location.reload());
    this.page().replaceChildren(note, again);
    again.focus();
  },
};
