// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Whether a step of decimal arithmetic gave the exact value. Decimal rounds a
// result that does not fit 28 or 29 digits; these checks say whether that
// happened by testing the step's equation in wide integers, independently of
// how the arithmetic computed it.

#include "engine/decimal/Decimal.h"

namespace ombrix {

// r == x * y exactly.
bool IsExactProduct(const Decimal& x, const Decimal& y, const Decimal& r);
// r == x / y exactly (y not zero).
bool IsExactQuotient(const Decimal& x, const Decimal& y, const Decimal& r);
// r == x + y exactly.
bool IsExactSum(const Decimal& x, const Decimal& y, const Decimal& r);

} // namespace ombrix
