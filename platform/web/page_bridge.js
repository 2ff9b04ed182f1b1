// The page's side of the one boundary between the page's script and the
// program (its other side is platform/web/page_bridge.cpp): the program
// calls the page only through this object, and the page calls the program
// (its exported page_* functions) only from here. The page hands over the
// browser's own names of keys and its measures; every decision about them
// is the program's.

var QorcalcBridge = {
  keyNames: 0,      // where a key's `key` and `code` go, and how many bytes they may take
  keyNamesSize: 0,
  units: 0,         // where a text going into a line goes (UTF-16), and how many units it may take
  unitsSize: 0,
  // The program's own values, handed over at start: the identifier that
  // stands for no control, and the milliseconds since input that stand for
  // none since the program last heard.
  noControl: 0,
  noInput: 0,
  waiting: null,    // the program waits for the page's input: the call that ends its wait
  timer: null,
  // Whether the program's last wait had a time limit, as it has only while
  // an announcement waits for the input to be quiet.
  announcementWaits: false,
  // How many keys and clicks the page has handed to the program's queue.
  forwarded: 0,
  // When the page last noted a key or pointer button that it did not hand
  // to the program (null: none since the program last heard).
  lastInput: null,

  // The program's calls into the page.
  // signs: the message box's signs, each its name and its letter, all
  // parted by spaces.
  start(keyNames, keyNamesSize, units, unitsSize, noControl, noInput, signs) {
    this.keyNames = keyNames;
    this.keyNamesSize = keyNamesSize;
    this.units = units;
    this.unitsSize = unitsSize;
    this.noControl = noControl;
    this.noInput = noInput;
    const parts = signs.split(' ');
    for (let i = 0; i + 1 < parts.length; i += 2) QorcalcPage.SIGNS[parts[i]] = parts[i + 1];
    QorcalcPage.listen();
  },
  // The language the program chose and its words that the page shows or
  // says of its own: the BCP 47 tag, the footer's link and how a line's
  // description joins its whole text.
  speak(tag, footer, wholeText) {
    QorcalcPage.speak(tag, footer);
    QorcalcAccessible.wholeText = wholeText;
  },
  // The browser's languages, one a line.
  languages() { return QorcalcPage.languages().join('\n'); },
  makeDialog(caption, red, green, blue, points, unitsWide, unitsHigh) {
    QorcalcPage.makeDialog(caption, red, green, blue, points, unitsWide, unitsHigh);
  },
  addIcon(width, height, xpm) { QorcalcPage.addIcon(width, height, xpm); },
  // colours: each custom property's name and its colour, parted by spaces.
  colours(colours) {
    const parts = colours.split(' '), named = {};
    for (let i = 0; i + 1 < parts.length; i += 2) named[parts[i]] = parts[i + 1];
    QorcalcPage.colours(named);
  },
  makeControl(id, isButton, readOnly, x, y, width, height, caption, name, description, shortcut, wholeText) {
    QorcalcPage.makeControl(id, isButton, readOnly, [x, y, width, height], caption, name, description);
    QorcalcAccessible.describe(id, shortcut, wholeText);
  },
  retitle(caption) { QorcalcPage.retitle(caption); },
  retext(id, caption, name, description) { QorcalcPage.retext(id, caption, name, description); },
  place(id, x, y, width, height) { QorcalcPage.place(id, [x, y, width, height]); },
  show(shown) { QorcalcPage.show(shown); },
  removeDialog() { QorcalcPage.removeDialog(); },
  focus(id, active) {
    QorcalcPage.focus(id);
    return this.focused(active);
  },
  focused(active) {
    const focus = QorcalcPage.focused();
    HEAP32[active >> 2] = focus.active ? 1 : 0;
    return focus.id !== null ? focus.id : this.noControl;
  },
  read(id, buffer, size, positions) {
    const line = QorcalcPage.read(id);
    HEAP32[positions >> 2] = line.anchor;
    HEAP32[(positions >> 2) + 1] = line.caret;
    const length = lengthBytesUTF8(line.text);
    if (length < size) stringToUTF8(line.text, buffer, size);
    return length;
  },
  // Both give back the line as read() does after them.
  select(id, anchor, caret, buffer, size, positions) {
    QorcalcPage.select(id, anchor, caret);
    return this.read(id, buffer, size, positions);
  },
  replaceSelection(id, text, buffer, size, positions) {
    QorcalcPage.replaceSelection(id, text);
    return this.read(id, buffer, size, positions);
  },
  copy(text) { QorcalcPage.copy(text); },
  messageBox(text, caption, sign, ok) { return QorcalcPage.messageBox(text, caption, sign, ok); },
  announce(text) { QorcalcAccessible.announce(text); },
  textWidth(text) { return QorcalcPage.textWidth(text); },
  lineHeight() { return QorcalcPage.lineHeight(); },
  ended(note, startAgain) { QorcalcPage.ended(note, startAgain); },

  // Returns once the page has handed the program input, or after
  // `milliseconds` (negative: no limit).
  wait(milliseconds) {
    this.announcementWaits = milliseconds >= 0;
    return new Promise((resolve) => {
      this.waiting = resolve;
      if (milliseconds >= 0) this.timer = setTimeout(() => this.wake(), milliseconds);
    });
  },

  // Milliseconds since the input the page noted last, told as the program
  // goes on (noInput: none since it last heard).
  sinceInput() {
    if (this.lastInput === null) return this.noInput;
    const since = Math.max(0, Math.floor(performance.now() - this.lastInput));
    this.lastInput = null;
    return since;
  },

  wake() {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    const resolve = this.waiting;
    this.waiting = null;
    if (resolve !== null) resolve();
  },

  posted() {
    ++this.forwarded;
    this.wake();
  },

  // The page's calls into the program: raw events.
  // A key went down in the dialog, in control `id` (noControl: beside
  // them): whether the program took it (the page then keeps the browser
  // from acting on it).
  keyDown(event, id) {
    const written = stringToUTF8(event.key, this.keyNames, this.keyNamesSize);
    stringToUTF8(event.code, this.keyNames + written + 1, this.keyNamesSize - written - 1);
    const taken = _page_key(id !== null ? id : this.noControl, event.shiftKey ? 1 : 0, event.ctrlKey ? 1 : 0,
                            event.altKey ? 1 : 0, event.metaKey ? 1 : 0) !== 0;
    if (taken) this.posted();
    return taken;
  },
  // Any other key or pointer button went down or up: noted, and told to the
  // program once it goes on, as it only needs the time of the latest.
  input() { this.lastInput = performance.now(); },
  click(id) {
    _page_click(id);
    this.posted();
  },
  shownAgain() { if (_page_shown() !== 0) this.wake(); },
  // The browser's languages changed: the program reads them again once it
  // goes on.
  languagesChanged() { if (_page_languages_changed() !== 0) this.wake(); },
  pressedBesideControls() { if (_page_pressed_beside() !== 0) this.wake(); },
  // How many UTF-16 units of `text` go into line `id`, where `kept`
  // characters stay besides.
  fitting(id, text, kept) {
    if (text.length > this.unitsSize) {
      this.units = _page_units(text.length);
      this.unitsSize = text.length;
    }
    for (let i = 0; i < text.length; ++i) HEAPU16[(this.units >> 1) + i] = text.charCodeAt(i);
    return _page_fitting(id, text.length, kept);
  },
};
