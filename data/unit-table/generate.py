#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Quavomat developers

"""Writes the unit library's conversion definition files from units.txt.

Every size is worked out in exact fractions, the MATH steps are chosen so
that they are exact wherever the units are, and each check line's expected
text is the exact value of those steps rounded half away from zero to the
shown digits, computed here and never by the program that will check it.

    generate.py TABLE OUTDIR     write OUTDIR/<first>-<second>.nod
    generate.py TABLE --list     print the file names, one a line
"""

import re
import sys
from fractions import Fraction
from pathlib import Path

DIGITS = 12
# pi to 28 significant digits: as many as an operand of the decimal holds.
PI_TEXT = "3.141592653589793238462643383"
PI = Fraction(PI_TEXT)

BASES = {
    "length": "m",
    "area": "m²",
    "volume": "l",
    "mass": "kg",
    "temperature": "K",
    "speed": "m/s",
    "pressure": "Pa",
    "energy": "J",
    "power": "W",
    "data": "B",
    "time": "s",
    "angle": "°",
    "fuel": "km/l",
}

ERRORS = {
    "length": ("a length", "12 or 2.5"),
    "area": ("an area", "12 or 2.5"),
    "volume": ("a volume", "12 or 2.5"),
    "mass": ("a mass", "12 or 2.5"),
    "temperature": ("a temperature", "21 or 98.6"),
    "speed": ("a speed", "50 or 2.5"),
    "pressure": ("a pressure", "12 or 2.5"),
    "energy": ("an amount of energy", "12 or 2.5"),
    "power": ("a power", "12 or 2.5"),
    "data": ("a data size", "12 or 2.5"),
    "time": ("a time", "12 or 2.5"),
    "angle": ("an angle", "90 or 22.5"),
    "fuel": ("a fuel economy", "30 or 12.5"),
}


class TableError(Exception):
    pass


class Size:
    """An exact value times pi to a whole power (0 for nearly every unit)."""

    def __init__(self, value, pi_power=0):
        self.value = Fraction(value)
        self.pi_power = pi_power

    def __mul__(self, other):
        return Size(self.value * other.value, self.pi_power + other.pi_power)

    def __truediv__(self, other):
        return Size(self.value / other.value, self.pi_power - other.pi_power)

    def power(self, n):
        return Size(self.value**n, self.pi_power * n)


def parse_size(text):
    tokens = re.findall(r"\d+(?:\.\d+)?|pi|[*/^()]|\S", text)
    position = 0

    def peek():
        return tokens[position] if position < len(tokens) else None

    def take():
        nonlocal position
        if position >= len(tokens):
            raise TableError("size ends too early: " + text)
        position += 1
        return tokens[position - 1]

    def atom():
        token = take()
        if token == "(":
            value = product()
            if take() != ")":
                raise TableError("unclosed bracket: " + text)
            return value
        if token == "pi":
            return Size(1, 1)
        if re.fullmatch(r"\d+(?:\.\d+)?", token):
            return Size(Fraction(token))
        raise TableError("not a number: " + token + " in " + text)

    def power():
        value = atom()
        if peek() == "^":
            take()
            exponent = take()
            if not exponent.isdigit():
                raise TableError("a power must be a whole number: " + text)
            value = value.power(int(exponent))
        return value

    def product():
        value = power()
        while peek() in ("*", "/"):
            value = value * power() if take() == "*" else value / power()
        return value

    value = product()
    if position != len(tokens):
        raise TableError("unexpected " + tokens[position] + " in " + text)
    return value


def decimal_text(value):
    """The exact decimal text of a fraction whose denominator has only 2 and 5."""
    value = Fraction(value)
    sign = "-" if value < 0 else ""
    value = abs(value)
    scale = 0
    while value.denominator != 1:
        value *= 10
        scale += 1
        if scale > 60:
            raise TableError("no terminating decimal")
    digits = str(value.numerator).rjust(scale + 1, "0")
    whole, fraction = digits[: len(digits) - scale], digits[len(digits) - scale :]
    fraction = fraction.rstrip("0")
    return sign + whole + ("." + fraction if fraction else "")


def terminates(value):
    q = Fraction(value).denominator
    for p in (2, 5):
        while q % p == 0:
            q //= p
    return q == 1


def significant_digits(text):
    return len(text.replace("-", "").replace(".", "").lstrip("0").rstrip("0") or "0")


def operand(value):
    text = decimal_text(value)
    if significant_digits(text) > 28 or len(text.split(".")[-1]) > 28 and "." in text:
        raise TableError("operand does not fit the decimal: " + text)
    return text


def rational_steps(factor):
    """Exact steps that multiply by a fraction: multiply first, then divide,
    so the arithmetic rounds at most once."""
    factor = Fraction(factor)
    if factor == 1:
        return [("*", "1")]
    if factor.numerator == 1 and not terminates(factor):
        return [("/", operand(factor.denominator))]
    if terminates(factor):
        return [("*", operand(factor))]
    rest = factor.denominator
    for p in (2, 5):
        while rest % p == 0:
            rest //= p
    numerator = factor * rest  # terminates: only 2 and 5 are left below it
    steps = [] if numerator == 1 else [("*", operand(numerator))]
    return steps + [("/", operand(rest))]


def steps_for(first, second):
    ratio = first["size"] / second["size"]
    steps = []
    if ratio.pi_power == 1:
        # pi first, then the whole numbers of the unit's definition.
        steps.append(("*", PI_TEXT))
        steps += [("*", str(ratio.value.numerator))] if ratio.value.numerator != 1 else []
        steps += [("/", str(ratio.value.denominator))] if ratio.value.denominator != 1 else []
    elif ratio.pi_power == -1:
        # Multiply before dividing by pi.
        steps += [("*", str(ratio.value.numerator))] if ratio.value.numerator != 1 else []
        steps.append(("/", PI_TEXT))
        steps += [("/", str(ratio.value.denominator))] if ratio.value.denominator != 1 else []
    elif ratio.pi_power == 0:
        steps += rational_steps(ratio.value)
    else:
        raise TableError("pi to a power other than 1 or -1")
    # The offsets move the value after scaling or, where that is no decimal
    # (kelvin to Fahrenheit's 5/9 steps), before it.
    difference = first["offset"] - second["offset"]
    if difference == 0:
        return steps
    after = difference / second["size"].value
    before = difference / first["size"].value
    if terminates(after):
        return steps + [shift_step(after)]
    if terminates(before):
        return [shift_step(before)] + steps
    raise TableError("the offset is no terminating decimal before or after scaling")


def shift_step(shift):
    return ("+", operand(shift)) if shift > 0 else ("-", operand(-shift))


def run(steps, x, forward):
    """The steps' exact value, as the evaluation applies them."""
    x = Fraction(x)
    ordered = steps if forward else list(reversed(steps))
    for op, text in ordered:
        y = Fraction(text)
        if not forward:
            op = {"*": "/", "/": "*", "+": "-", "-": "+"}[op]
        x = {"*": x * y, "/": x / y, "+": x + y, "-": x - y}[op]
    return x


def shown(value, digits=DIGITS):
    """Rounded half away from zero to `digits` significant digits, in full."""
    if value == 0:
        return "0"
    sign = "-" if value < 0 else ""
    magnitude = abs(value)
    exponent = 0
    while magnitude >= 10**exponent:
        exponent += 1
    while magnitude < Fraction(10) ** (exponent - 1):
        exponent -= 1
    # 10^(exponent-1) <= magnitude < 10^exponent
    unit = Fraction(10) ** (exponent - digits)
    rounded = int(magnitude / unit + Fraction(1, 2))
    return sign + decimal_text(rounded * unit)


def exact_note(value):
    if terminates(value):
        return decimal_text(value)
    if len(str(value)) <= 24:
        return "%s (%s...)" % (value, shown(value, 20))
    return shown(value, 20) + "..."


def read_table(path):
    units, pairs = {}, []
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        fields = [f.strip() for f in line.split("|")]
        try:
            if fields[0] == "unit" and len(fields) == 8:
                _, uid, category, symbol, caption, size, offset, source = fields
                if uid in units or category not in ERRORS:
                    raise TableError("unit repeated or unknown category")
                units[uid] = {
                    "id": uid,
                    "category": category,
                    "symbol": symbol,
                    "caption": caption,
                    "size": parse_size(size),
                    "size_text": size,
                    "offset": parse_size(offset).value if offset else Fraction(0),
                    "source": source,
                }
            elif fields[0] == "pair" and len(fields) == 3:
                first, second = units[fields[1]], units[fields[2]]
                if first["category"] != second["category"]:
                    raise TableError("units of different categories")
                pairs.append((first, second))
            else:
                raise TableError("not a unit or pair line")
        except (TableError, KeyError, ZeroDivisionError) as error:
            raise SystemExit("%s:%d: %s" % (path, number, error))
    names = [a["id"] + "-" + b["id"] for a, b in pairs]
    if len(set(names)) != len(names):
        raise SystemExit("%s: a pair is listed twice" % path)
    return units, pairs


def check_values(category):
    if category == "temperature":
        return ["-40", "0", "37", "100"], ["0", "100"]
    return ["1", "0.0001", "2.5", "1000000"], ["1", "100"]


def definition(first, second):
    steps = steps_for(first, second)
    noun, example = ERRORS[first["category"]]
    name = "%s - %s" % (first["caption"], second["caption"])
    lines = [
        "' Quavomat conversion: %s and %s." % (first["caption"], second["caption"]),
        "' Generated from the unit table (unit-table/units.txt in the source tree);",
        "' change the table, not this file.",
    ]
    base = BASES[first["category"]]
    for unit in (first, second):
        if unit["offset"]:
            size = "x %s = x * %s + %s %s" % (
                unit["symbol"], unit["size_text"], exact_note(unit["offset"]), base)
        elif unit["size_text"] == "1":
            size = "the base unit"
        else:
            size = "1 %s = %s %s" % (unit["symbol"], unit["size_text"], base)
        lines.append("' %s (%s): %s; %s." % (unit["caption"], unit["symbol"], size, unit["source"]))
    if first["size"].pi_power or second["size"].pi_power:
        lines.append("' pi is irrational: it is written to 28 significant digits (%s)," % PI_TEXT)
        lines.append("' so results are true to about 27 digits; they are shown to %d." % DIGITS)
    lines += [
        "NAME " + name,
        "URLN " + name,
        "INPUT1 " + first["caption"],
        "INPUT2 " + second["caption"],
        "SYMB3 " + first["symbol"],
        "SYMB4 " + second["symbol"],
    ]
    label = (first["symbol"] + "    ")[:4]
    for op, text in steps:
        lines.append("MATH %s%s %s" % (label, op, text))
        label = "    "
    lines += [
        "'DIGITS %d" % DIGITS,
        "ERRRES Please type %s in figures, for example %s." % (noun, example),
        "' Checks (ombrixconv --check runs them): the exact value of the steps",
        "' above, worked out in exact fractions apart from the program, rounded",
        "' half away from zero to %d significant digits." % DIGITS,
    ]
    forward, reverse = check_values(first["category"])
    for values, is_forward, unit_from, unit_to in (
        (forward, True, first, second),
        (reverse, False, second, first),
    ):
        for value in values:
            exact = run(steps, Fraction(value), is_forward)
            if len(shown(exact).partition(".")[2]) > 28:
                # Numbers hold 28 decimals: such a result cannot be shown to its digits.
                continue
            lines.append(
                "' %s %s = %s %s" % (value, unit_from["symbol"], exact_note(exact), unit_to["symbol"])
            )
            lines.append("'%s %s = %s" % ("CHECK" if is_forward else "CHECK-R", value, shown(exact)))
    return "\r\n".join(lines) + "\r\n"


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    units, pairs = read_table(Path(argv[1]))
    names = [a["id"] + "-" + b["id"] + ".nod" for a, b in pairs]
    if argv[2] == "--list":
        print("\n".join(names))
        return
    out = Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for name, (first, second) in zip(names, pairs):
        try:
            content = definition(first, second).encode("cp1252")
        except (TableError, UnicodeEncodeError) as error:
            raise SystemExit("%s: %s" % (name, error))
        (out / name).write_bytes(content)
    # The folder holds only what the table makes: a pair taken out goes.
    for old in out.glob("*.nod"):
        if old.name not in names:
            old.unlink()


if __name__ == "__main__":
    main(sys.argv)
