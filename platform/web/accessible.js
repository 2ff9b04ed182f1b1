// What assistive technology hears of the dialog on the page, beyond each
// control's name and description: the shortcut of a control's command, the
// whole text of a line too narrow for it, and a polite live region that
// announces the lines a message wrote or copied, as the desktops do.

var QorcalcAccessible = {
  // A screen reader silences its speech when a key or button goes down: an
  // announcement waits until no key or button has gone down or up for this
  // long, or it would be cut off as soon as it starts.
  QUIET_MILLISECONDS: 150,
  lastInput: -Infinity,
  tracking: false,
  region: null,
  told: [],      // what the messages being handled wrote ({id, copied: null}) or copied ({id, copied: text})
  pending: '',   // the announcement waiting for the input to be quiet
  timer: null,
  descriptions: new WeakMap(),  // a line that shows its whole text when hidden: its own description
  resizes: null,
  measure: null,  // the canvas a line's text is measured on

  trackInput() {
    if (this.tracking) return;
    this.tracking = true;
    const noted = () => { this.lastInput = performance.now(); };
    for (const type of ['keydown', 'keyup', 'pointerdown', 'pointerup']) {
      window.addEventListener(type, noted, {capture: true, passive: true});
    }
  },

  inputIsQuiet() { return performance.now() - this.lastInput >= this.QUIET_MILLISECONDS; },

  // The dialog's live region: in the accessibility tree, out of sight and
  // out of the Tab order. It exists, empty, before its first announcement,
  // as a screen reader only follows a region it already knows.
  makeLiveRegion() {
    this.trackInput();
    const dialog = QorcalcPage.dialog;
    if (dialog === null) return;
    const region = document.createElement('div');
    region.className = 'announcement';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    region.setAttribute('aria-atomic', 'true');
    region.style.cssText = 'position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; border: 0; ' +
                           'overflow: hidden; clip-path: inset(50%); white-space: nowrap;';
    dialog.append(region);
    this.region = region;
    this.told = [];
    this.pending = '';
  },

  // A control's shortcut, and whether a line shows its whole text while it
  // is wider than its box.
  describe(id, shortcut, wholeTextWhenHidden) {
    const element = QorcalcPage.controls.get(id);
    if (!element) return;
    if (shortcut) element.setAttribute('aria-keyshortcuts', shortcut);
    if (!wholeTextWhenHidden || element.tagName !== 'INPUT') return;
    this.descriptions.set(element, element.getAttribute('aria-description') || '');
    element.addEventListener('input', () => this.showWholeText(element));
    if (this.resizes === null) {
      this.resizes = new ResizeObserver((entries) => {
        for (const entry of entries) this.showWholeText(entry.target);
      });
    }
    this.resizes.observe(element);
  },

  // While the line's text is wider than the room its box leaves for it, the
  // whole text is its tooltip and follows its description (". Whole text: "
  // and the text); once the text fits, neither. A line not laid out (the
  // dialog hidden) is left as it is.
  showWholeText(element) {
    const own = this.descriptions.get(element);
    if (own === undefined || !element.isConnected || element.getClientRects().length === 0) return;
    const style = getComputedStyle(element);
    const room = element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    if (this.measure === null) this.measure = document.createElement('canvas').getContext('2d');
    const context = this.measure;
    context.font = style.font;
    const whole = element.value;
    const hidden = whole !== '' && context.measureText(whole).width > room;
    if (hidden) {
      element.title = whole;
      element.setAttribute('aria-description', own + '. Whole text: ' + whole);
    } else {
      element.removeAttribute('title');
      if (own) {
        element.setAttribute('aria-description', own);
      } else {
        element.removeAttribute('aria-description');
      }
    }
  },

  // A line was written; `announced` when a message being handled wrote it.
  lineWritten(id, announced) {
    const element = QorcalcPage.controls.get(id);
    if (!element) return;
    this.showWholeText(element);
    if (!announced) return;
    if (!this.told.some((told) => told.id === id && told.copied === null)) this.told.push({id: id, copied: null});
  },

  // A line's selection was copied by a message being handled.
  selectionCopied(id) {
    const element = QorcalcPage.controls.get(id);
    if (!element || element.type !== 'text') return;
    const copied = element.value.substring(element.selectionStart, element.selectionEnd);
    if (copied !== '') this.told.push({id: id, copied: copied});
  },

  // The outermost message has been handled: the lines it wrote or copied
  // that do not hold the focus, each with its name and text ("Total 12",
  // "Copied Total 12"), are to be announced. The line with the focus the
  // screen reader reads itself.
  messageHandled() {
    const told = this.told;
    this.told = [];
    const texts = [];
    for (const line of told) {
      const element = QorcalcPage.controls.get(line.id);
      if (!element || !element.isConnected || document.activeElement === element) continue;
      const name = element.getAttribute('aria-label') || '';
      texts.push((line.copied === null ? '' : 'Copied ') + name + ' ' + (line.copied === null ? element.value : line.copied));
    }
    if (texts.length === 0) return;
    this.pending = texts.join(', ');
    this.announceWhenHeard();
  },

  // Says the waiting announcement once the input is quiet and no message
  // box is open; asked again every little while until then.
  announceWhenHeard() {
    if (this.pending === '' || this.region === null || !this.region.isConnected) {
      this.stopWaiting();
      return;
    }
    if (!this.inputIsQuiet() || document.querySelector('dialog[open]') !== null) {
      if (this.timer === null) this.timer = setInterval(() => this.announceWhenHeard(), 50);
      return;
    }
    this.stopWaiting();
    // A new element each time: the same text said twice is still a change
    // of the region, and is said again.
    const said = document.createElement('p');
    said.textContent = this.pending;
    this.pending = '';
    this.region.replaceChildren(said);
  },

  // A modal box takes the rest of the page out of the accessibility tree;
  // as it closes, the page comes back and a screen reader hears whatever
  // the live region still holds as if it were new. The region says nothing
  // again: it is emptied as the box opens.
  boxOpening() {
    if (this.region !== null) this.region.replaceChildren();
  },

  stopWaiting() {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
  },
};
