"""The screen a run left on its terminal, rebuilt from every byte written to it.

ncursesw writes only what changed since its last refresh, so the text of a last page may
never stand whole in the bytes: the page before it held the same words in the same cells.
A check of what a run ends showing reads the screen these bytes make instead, by the
xterm control sequences (ECMA-48 and the DEC private ones) that ncursesw writes for
TERM=xterm-256color. A sequence this screen does not know is named in `unknown`, so that
a check never passes on a screen it could not rebuild.
"""

import re

_CONTROL = re.compile(r"\x1b\[([?>=!]?)([0-9;:]*)([ -/]*)([@-~])|\x1b([()*+#%][0-9A-Za-z@<=>]|[0-9A-Za-z=><~}|\\])|([\x00-\x1f\x7f])")

# Sequences that change no cell: colours and attributes, modes, reports, the window title.
_IGNORED_FINALS = set("mhlntcq")
_IGNORED_ESCAPES = {"=", ">", "\\", "c"}


class TerminalScreen:
    def __init__(self, columns=80, rows=25):
        self.columns, self.rows = columns, rows
        self.cells = [[" "] * columns for _ in range(rows)]
        self.row = self.column = 0
        self.top, self.bottom = 0, rows - 1
        self.saved = (0, 0)
        self.last = " "
        self.unknown = set()

    def lines(self):
        return ["".join(row).rstrip() for row in self.cells]

    def text(self):
        return "\n".join(self.lines())

    def feed(self, data):
        text = data.decode("utf-8", "replace")
        at = 0
        for match in _CONTROL.finditer(text):
            self._put_text(text[at:match.start()])
            at = match.end()
            if match.group(4) is not None:
                self._csi(match.group(1), match.group(2), match.group(3), match.group(4))
            elif match.group(5) is not None:
                self._escape(match.group(5))
            else:
                self._c0(match.group(6))
        self._put_text(text[at:])

    def _put_text(self, text):
        for character in text:
            if self.column >= self.columns:
                self.column = 0
                self._line_feed()
            self.cells[self.row][self.column] = character
            self.last = character
            self.column += 1

    def _line_feed(self):
        if self.row == self.bottom:
            self._scroll_up(1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _scroll_up(self, count):
        for _ in range(count):
            del self.cells[self.top]
            self.cells.insert(self.bottom, [" "] * self.columns)

    def _scroll_down(self, count):
        for _ in range(count):
            del self.cells[self.bottom]
            self.cells.insert(self.top, [" "] * self.columns)

    def _c0(self, code):
        if code == "\r":
            self.column = 0
        elif code == "\n":
            self.column = min(self.column, self.columns - 1)  # a line feed ends a pending wrap
            self._line_feed()
        elif code == "\b":
            self.column = max(0, min(self.column, self.columns - 1) - 1)
        elif code == "\t":
            self.column = min(self.columns - 1, (self.column // 8 + 1) * 8)
        elif code not in "\a\x0e\x0f\x00":
            self.unknown.add(repr(code))

    def _escape(self, code):
        if code == "7":
            self.saved = (self.row, self.column)
        elif code == "8":
            self.row, self.column = self.saved
        elif code == "M":
            if self.row == self.top:
                self._scroll_down(1)
            else:
                self.row = max(0, self.row - 1)
        elif code == "D":
            self._line_feed()
        elif code == "E":
            self.column = 0
            self._line_feed()
        elif code[0] in "()*+" or code in _IGNORED_ESCAPES:
            pass  # a character set named, the keypad's mode, a string's end
        else:
            self.unknown.add("ESC " + code)

    def _erase(self, row, start, end):
        for column in range(max(0, start), min(self.columns, end)):
            self.cells[row][column] = " "

    def _csi(self, private, parameters, intermediate, final):
        values = [int(value) if value else 0 for value in parameters.replace(":", ";").split(";")] if parameters else []

        def number(index=0, default=1):
            value = values[index] if index < len(values) else 0
            return value if value else default

        if private or intermediate:
            if final in "hlmpqnc" or (private == "?" and final in "hl"):
                return
            self.unknown.add("CSI %s%s%s%s" % (private, parameters, intermediate, final))
            return
        column = min(self.column, self.columns - 1)
        if final in "Hf":
            self.row = min(self.rows, number(0)) - 1
            self.column = min(self.columns, number(1)) - 1
        elif final == "d":
            self.row = min(self.rows, number(0)) - 1
        elif final in "G`":
            self.column = min(self.columns, number(0)) - 1
        elif final == "A":
            self.row = max(0, self.row - number(0))
        elif final == "B":
            self.row = min(self.rows - 1, self.row + number(0))
        elif final in "Ca":
            self.column = min(self.columns - 1, column + number(0))
        elif final == "D":
            self.column = max(0, column - number(0))
        elif final == "X":
            self._erase(self.row, column, column + number(0))
        elif final == "K":
            mode = number(0, 0)
            start, end = {0: (column, self.columns), 1: (0, column + 1), 2: (0, self.columns)}.get(mode, (0, 0))
            self._erase(self.row, start, end)
        elif final == "J":
            mode = number(0, 0)
            rows = {0: range(self.row + 1, self.rows), 1: range(0, self.row), 2: range(self.rows), 3: range(0)}.get(mode)
            if mode == 0:
                self._erase(self.row, column, self.columns)
            elif mode == 1:
                self._erase(self.row, 0, column + 1)
            for row in rows or range(0):
                self._erase(row, 0, self.columns)
        elif final == "b":
            self._put_text(self.last * number(0))
        elif final == "r":
            self.top = number(0) - 1
            self.bottom = min(self.rows, number(1, self.rows)) - 1
            self.row = self.column = 0
        elif final in "LM" and self.top <= self.row <= self.bottom:
            saved_top, self.top = self.top, self.row
            (self._scroll_down if final == "L" else self._scroll_up)(number(0))
            self.top = saved_top
        elif final == "S":
            self._scroll_up(number(0))
        elif final == "T":
            self._scroll_down(number(0))
        elif final == "@":
            row = self.cells[self.row]
            row[column:column] = [" "] * number(0)
            del row[self.columns:]
        elif final == "P":
            row = self.cells[self.row]
            del row[column:column + number(0)]
            row.extend([" "] * (self.columns - len(row)))
        elif final in _IGNORED_FINALS:
            pass
        else:
            self.unknown.add("CSI %s%s" % (parameters, final))
