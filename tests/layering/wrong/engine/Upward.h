// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The engine may not reach up into the settings.
#include "settings/Catalogue.h"
