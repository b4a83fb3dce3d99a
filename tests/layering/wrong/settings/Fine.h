// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Downward includes pass; this file alone would not fail the check.
#include "engine/Engine.h"
