// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/EngineConversion.h"

#include "engine/ConversionLoader.h"
#include "engine/ConversionPath.h"

namespace ombrix {

// Every load uses the fixed LoadMode; callers of the port cannot choose another.
bool EngineConversion::LoadConversion(std::string path) {
    return engine_.LoadConversion(path, LoadMode);
}

// The title is looked up against the engine's folders, so a path resolves the way the engine would
// resolve it.
std::optional<std::string> EngineConversion::ReadConversionTitle(std::string& path) {
    return ombrix::ReadConversionTitle(path, engine_.Folders());
}

// The braced list fills ConversionTexts in its member order, so reordering either side swaps texts
// silently.
ConversionTexts EngineConversion::Texts() const {
    const ConversionDefinition& d = engine_.Definition();
    return {d.GetConversionName(), d.GetInput1Label(), d.GetInput2Label(), d.GetSymbol1(),
            d.GetSymbol2(),        d.GetSymbol3(),     d.GetSymbol4(),     d.GetIntroText()};
}

bool EngineConversion::HasChangeTable() const {
    return engine_.Definition().HasChangeTable();
}

bool EngineConversion::HasResultFormat() const {
    const ConversionDefinition& d = engine_.Definition();
    // A result format counts only while SignificantDigits is zero: a non-empty format with
    // SignificantDigits 3 gives false.
    return !d.ResultFormat.empty() && d.SignificantDigits == 0;
}

std::string EngineConversion::EvaluateConversion(std::string text, bool forward) {
    // true maps to Forward and false to Reverse; EvaluateQuietly maps the flag the same way.
    return engine_.EvaluateConversion(text, forward ? Forward : Reverse);
}

std::string EngineConversion::EvaluateQuietly(std::string text, bool forward) {
    return engine_.EvaluateQuietly(text, forward ? Forward : Reverse);
}

std::optional<bool> EngineConversion::LastResultExact() {
    return engine_.LastResultExact();
}

std::optional<std::string> EngineConversion::FormatForDisplay(std::string text) {
    return engine_.FormatForDisplay(text);
}

void EngineConversion::SetDecimalPlaces(std::int16_t places) {
    engine_.SetDecimalPlaces(places);
}

void EngineConversion::SetDigitGrouping(bool on) {
    engine_.SetDigitGrouping(on);
}

// Only forwards to the engine, which keeps the state these formatting setters change.
void EngineConversion::ClearGroupingSeen() {
    engine_.ClearGroupingSeen();
}

} // namespace ombrix
