// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// Sets up the engine's current conversion in a test without a definition
// file: a copy of it is changed and handed back whole, as loading does.

#include "engine/ConversionDefinition.h"
#include "engine/Engine.h"

#include <utility>

namespace ombrix::testing {

template <class Change> void ChangeDefinition(Engine& engine, Change change) {
    ConversionDefinition definition = engine.Definition();
    change(definition);
    engine.UseDefinition(std::move(definition));
}

} // namespace ombrix::testing
