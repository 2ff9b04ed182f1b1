#!/usr/bin/env python3
"""The calculator's page in headless Chromium, driven through WebDriver with
real (trusted) key and mouse events:

    page_test.py PAGE SCREENSHOT_DIR

PAGE is the built qorcalc.html; its folder is served on this machine's
loopback for the test. Chromium and ChromeDriver are found on the PATH or
named by QORCALC_CHROMIUM and QORCALC_CHROMEDRIVER. A screenshot of the
page after the computation goes into SCREENSHOT_DIR."""

import os
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_driver import PageCase

PAGE, SCREENSHOTS = sys.argv[1], sys.argv[2]


class Page(PageCase):
    PAGE = PAGE

    def test_typed_line_and_enter_give_the_result(self):
        self.assertEqual(self.driver.title, "QOR Calculator")
        self.assertEqual(self.line("Result"), "0")
        ActionChains(self.driver).click(self.control("Input line")).send_keys("5+4*(6-2)/4").send_keys(
            Keys.ENTER).perform()
        self.wait_for_line("Result", "9")
        os.makedirs(SCREENSHOTS, exist_ok=True)
        self.driver.save_screenshot(os.path.join(SCREENSHOTS, "computed.png"))
        # The focus is back on the input line, its text kept.
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("aria-label"), "Input line")
        self.assertEqual(self.line("Input line"), "5+4*(6-2)/4")

    def test_a_clicked_button_gives_its_command(self):
        ActionChains(self.driver).click(self.control("Input line")).send_keys("10 -4 2.5").perform()
        ActionChains(self.driver).click(self.control("+ Add")).perform()
        self.wait_for_line("Result", "8.5")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("aria-label"), "Input line")

    def test_shortcuts_run_their_buttons_commands(self):
        ActionChains(self.driver).click(self.control("Input line")).send_keys("1 2").perform()
        for keys, result in (((Keys.ALT, "a"), "3"), ((Keys.ALT, Keys.SHIFT, "n"), "2"), ((Keys.ALT, "n"), "1")):
            self.keys(*keys)
            self.wait_for_line("Result", result)
        self.assertEqual(self.line("Input line"), "1 2")

    def focused(self):
        return self.driver.switch_to.active_element.get_attribute("aria-label")

    def test_a_click_beside_the_controls_keeps_the_focus(self):
        # On the caption or between the buttons the focus stays in the
        # memory line; back from the page around the dialog, a click on the
        # dialog gives the focus to the input line, as a return to the
        # window does.
        def click_at_corner(selector):
            # Two pixels inside the element's top left corner (WebDriver
            # offsets count from its middle).
            place = self.driver.find_element(By.CSS_SELECTOR, selector)
            ActionChains(self.driver).move_to_element_with_offset(
                place, 2 - place.rect["width"] // 2, 2 - place.rect["height"] // 2).click().perform()

        ActionChains(self.driver).click(self.control("Memory line 2")).perform()
        for selector in (".dialog .caption", ".dialog .client"):
            click_at_corner(selector)
            self.assertEqual(self.focused(), "Memory line 2")
        click_at_corner("body")
        self.assertNotEqual(self.focused(), "Memory line 2")
        click_at_corner(".dialog .caption")
        self.wait.until(lambda d: self.focused() == "Input line")

    def paste(self, text):
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1], arguments[1])", text)
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()

    def test_an_edit_line_holds_one_line_of_at_most_149_characters(self):
        # Characters beyond the 16-bit range count once, whether pasted or
        # written by "R"; a pasted text goes in up to its first line break.
        pi = "\U0001D70B"
        ActionChains(self.driver).click(self.control("Memory line 1")).perform()
        self.paste(pi * 3 + "\n4")
        self.assertEqual(self.line("Memory line 1"), pi * 3)
        ActionChains(self.driver).click(self.control("Input line")).send_keys("1" * 146).perform()
        self.paste("2\r\n3")
        self.assertEqual(self.line("Input line"), "1" * 146 + "2")
        # "R" of row 1 writes a space and the line, as far as the limit goes.
        ActionChains(self.driver).send_keys(Keys.BACKSPACE).key_down(Keys.ALT).send_keys("1").key_up(
            Keys.ALT).perform()
        self.wait_for_line("Input line", "1" * 146 + " " + pi * 2)
        ActionChains(self.driver).send_keys("5").perform()
        self.paste("6")
        self.assertEqual(self.line("Input line"), "1" * 146 + " " + pi * 2)
        self.assertEqual(self.driver.execute_script(
            "const line = document.activeElement; return [line.selectionStart, line.selectionEnd, line.value.length]"),
            [151, 151, 151])

    def test_up_and_down_bring_back_earlier_lines_only_in_the_input_line(self):
        # There the page holds the browser's own Up and Down back and the
        # calculator brings back its lines, the caret at the end and the
        # line's limit kept; in a memory line and the result line they stay
        # the browser's, and while an input method composes, its own.
        self.driver.execute_script(
            "window.prevented = [];"
            "window.addEventListener('keydown', (e) => window.prevented.push([e.key, e.defaultPrevented]));")

        def arrow(key, line=None):
            """The key's presses, and whether the page held the browser's
            own action back; once the calculator has taken the key, the line
            holds `line`."""
            self.driver.execute_script("window.prevented = []")
            ActionChains(self.driver).send_keys(key).perform()
            if line is not None:
                self.wait_for_line("Input line", line)
            return [held for _, held in self.driver.execute_script("return window.prevented")]

        def selection():
            return self.driver.execute_script(
                "const line = document.activeElement; return [line.selectionStart, line.selectionEnd]")

        longest = "1+" * 74 + "1"
        ActionChains(self.driver).click(self.control("Input line")).send_keys(longest, Keys.ENTER).perform()
        self.wait_for_line("Result", "75")
        self.keys(Keys.CONTROL, "a")
        ActionChains(self.driver).send_keys("2+3", Keys.ENTER).perform()
        self.wait_for_line("Result", "5")
        self.assertEqual(arrow(Keys.ARROW_UP, longest), [True])
        self.assertEqual(selection(), [149, 149])
        ActionChains(self.driver).send_keys("5").perform()
        self.assertEqual(self.line("Input line"), longest)
        self.assertEqual(arrow(Keys.ARROW_DOWN, "2+3"), [True])
        self.assertEqual(selection(), [3, 3])

        for label in ("Memory line 1", "Result"):
            with self.subTest(label):
                ActionChains(self.driver).click(self.control(label)).perform()
                if label != "Result":
                    ActionChains(self.driver).send_keys("12").perform()
                before = self.line(label)
                self.assertEqual(arrow(Keys.ARROW_UP) + arrow(Keys.ARROW_DOWN), [False, False])
                self.assertEqual(self.line(label), before)
                self.assertEqual(self.line("Input line"), "2+3")

        # Up while a text is being composed moves within the composition;
        # once the text is in, Up brings back the most recent line.
        ActionChains(self.driver).click(self.control("Input line")).perform()
        self.keys(Keys.CONTROL, "a")
        ActionChains(self.driver).send_keys("7").perform()
        self.driver.execute_cdp_cmd("Input.imeSetComposition", {"text": "x", "selectionStart": 1, "selectionEnd": 1})
        self.assertEqual(arrow(Keys.ARROW_UP), [False])
        self.driver.execute_cdp_cmd("Input.insertText", {"text": "y"})
        self.assertEqual(self.line("Input line"), "7y")
        self.assertEqual(arrow(Keys.ARROW_UP, "2+3"), [True])

    def test_the_about_box_holds_the_calculator_until_it_is_closed(self):
        ActionChains(self.driver).click(self.control("About")).perform()
        box = self.wait.until(lambda d: d.find_element(By.CSS_SELECTOR, "dialog[open]"))
        self.assertEqual(box.find_element(By.TAG_NAME, "h2").text, "QORCALC")
        self.assertTrue(box.find_element(By.TAG_NAME, "p").text.startswith("QORCALC Version 1.0"))
        # It stands over the middle of the calculator, as on the desktops.
        middles = self.driver.execute_script(
            "return [arguments[0], document.querySelector('.dialog')].map((e) => e.getBoundingClientRect())"
            ".map((r) => [r.left + r.width / 2, r.top + r.height / 2])", box)
        for box_middle, dialog_middle in zip(*middles):
            self.assertAlmostEqual(box_middle, dialog_middle, delta=1)
        # Keys typed while the box is open do not reach the input line.
        ActionChains(self.driver).send_keys("7").perform()
        self.assertEqual(self.line("Input line"), "")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait.until(lambda d: not d.find_elements(By.CSS_SELECTOR, "dialog"))
        self.wait.until(lambda d: d.switch_to.active_element.get_attribute("aria-label") == "Input line")

    def test_escape_closes_an_alert_as_enter_does(self):
        ActionChains(self.driver).click(self.control("Input line")).send_keys("8/0", Keys.ENTER).perform()
        self.wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, "dialog[open]"))
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.wait.until(lambda d: not d.find_elements(By.CSS_SELECTOR, "dialog"))
        self.wait_for_line("Result", "0")
        self.wait.until(lambda d: d.switch_to.active_element.get_attribute("aria-label") == "Input line")

    def test_quit_ends_the_calculator_and_the_page_can_start_it_again(self):
        ActionChains(self.driver).click(self.control("Quit")).perform()
        self.wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, ".ended"))
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, ".ended").text, "QOR Calculator has ended.")
        self.assertFalse(self.driver.find_elements(By.CSS_SELECTOR, ".dialog"))
        ActionChains(self.driver).click(self.driver.find_element(By.XPATH, "//button[text()='Start again']")).perform()
        self.wait.until(lambda d: d.execute_script(
            "const d = document.querySelector('.dialog'); return d !== null && !d.hidden"))
        self.assertEqual(self.line("Result"), "0")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
