// What assistive technology hears of the dialog on the page, beyond each
// control's name and description: the shortcut of a control's command, the
// whole text of a line too narrow for it, and the live region through which
// the program's announcements are said. What is announced, and when, the
// program decides; the page only says it.

var QorcalcAccessible = {
  region: null,
  descriptions: new WeakMap(),  // a line that shows its whole text when hidden: its own description
  resizes: null,
  measure: null,  // the canvas a line's text is measured on
  // How a line's description and its whole text are said together, in the
  // program's language ("%s" for the description, then for the text): the
  // program's words, handed over as it starts and as its language changes.
  wholeText: '',

  // The dialog's live region: in the accessibility tree, out of sight and
  // out of the Tab order. It exists, empty, before its first announcement,
  // as a screen reader only follows a region it already knows.
  makeLiveRegion(dialog) {
    const region = document.createElement('div');
    region.className = 'announcement';
    region.setAttribute('role', 'status');
    region.setAttribute('aria-live', 'polite');
    region.setAttribute('aria-atomic', 'true');
    region.style.cssText = 'position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; border: 0; ' +
                           'overflow: hidden; clip-path: inset(50%); white-space: nowrap;';
    dialog.append(region);
    this.region = region;
  },

  // Says the text; "" empties the region (a modal box takes the rest of the
  // page out of the accessibility tree, and as it closes a screen reader
  // would hear whatever the region still holds as if it were new). A new
  // element each time: the same text said twice is still a change of the
  // region, and is said again.
  announce(text) {
    if (this.region === null || !this.region.isConnected) return;
    if (text === '') {
      this.region.replaceChildren();
      return;
    }
    const said = document.createElement('p');
    said.textContent = text;
    this.region.replaceChildren(said);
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

  // A control's own description, in the program's language.
  redescribe(element, description) {
    if (this.descriptions.has(element)) {
      this.descriptions.set(element, description);
      this.showWholeText(element);
    } else if (description) {
      element.setAttribute('aria-description', description);
    } else {
      element.removeAttribute('aria-description');
    }
  },

  // The description with the whole text, as the program's words join them.
  withWholeText(own, whole) {
    const values = [own, whole];
    return this.wholeText.replace(/%s/g, (placeholder) => values.length > 0 ? values.shift() : placeholder);
  },

  // The program wrote the line.
  written(element) { this.showWholeText(element); },

  // While the line's text is wider than the room its box leaves for it, the
  // whole text is its tooltip and follows its description (wholeText); once
  // the text fits, neither. A line not laid out (the dialog hidden) is left
  // as it is.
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
      element.setAttribute('aria-description', this.withWholeText(own, whole));
    } else {
      element.removeAttribute('title');
      if (own) {
        element.setAttribute('aria-description', own);
      } else {
        element.removeAttribute('aria-description');
      }
    }
  },
};
