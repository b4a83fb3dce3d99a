// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

// The unit library against the units' own definitions: each shipped unit
// conversion must give the exact value, rounded to the significant digits it
// shows, in both directions, and a round trip must come back within what the
// two roundings can lose.

#include "RecordingSink.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace ombrix {
namespace {

const std::filesystem::path units = std::filesystem::path(OMBRIX_BIN_DIR) / "Units";

// second unit = (first + before) * times / per + after, where times and per
// are products written as the units are defined ("*" between factors). These
// are the library's first 36 conversions, written apart from its table.
struct UnitCase {
    const char* file;
    const char* before;
    const char* times;
    const char* per;
    const char* after;
};

// Inch 2.54 cm, yard 0.9144 m, pound 0.45359237 kg, grain 64.79891 mg, US
// gallon 231 cubic inches, imperial gallon 4.54609 l, standard gravity
// 9.80665 m/s², thermochemical calorie 4.184 J, IT Btu 1055.05585262 J.
const UnitCase cases[] = {
    {"celsius-fahrenheit", "0", "9", "5", "32"},
    {"celsius-kelvin", "0", "1", "1", "273.15"},
    {"fahrenheit-kelvin", "-32", "5", "9", "273.15"},
    {"inch-centimetre", "0", "2.54", "1", "0"},
    {"foot-metre", "0", "12*2.54", "100", "0"},
    {"yard-metre", "0", "0.9144", "1", "0"},
    {"mile-kilometre", "0", "1760*0.9144", "1000", "0"},
    {"nautical-mile-kilometre", "0", "1852", "1000", "0"},
    {"pound-kilogram", "0", "0.45359237", "1", "0"},
    {"ounce-gram", "0", "453.59237", "16", "0"},
    {"stone-kilogram", "0", "14*0.45359237", "1", "0"},
    {"troy-ounce-gram", "0", "480*0.06479891", "1", "0"},
    {"us-ton-tonne", "0", "2000*0.45359237", "1000", "0"},
    {"us-gallon-litre", "0", "231*2.54*2.54*2.54", "1000", "0"},
    {"imperial-gallon-litre", "0", "4.54609", "1", "0"},
    {"us-fluid-ounce-millilitre", "0", "231*2.54*2.54*2.54", "128", "0"},
    {"imperial-fluid-ounce-millilitre", "0", "4546.09", "160", "0"},
    {"us-cup-millilitre", "0", "231*2.54*2.54*2.54", "16", "0"},
    {"us-tablespoon-millilitre", "0", "231*2.54*2.54*2.54", "256", "0"},
    {"us-teaspoon-millilitre", "0", "231*2.54*2.54*2.54", "768", "0"},
    {"us-pint-litre", "0", "231*2.54*2.54*2.54", "8000", "0"},
    {"imperial-pint-litre", "0", "4.54609", "8", "0"},
    {"acre-hectare", "0", "4840*0.9144*0.9144", "10000", "0"},
    {"square-foot-square-metre", "0", "0.3048*0.3048", "1", "0"},
    {"square-mile-square-kilometre", "0", "1760*0.9144*1760*0.9144", "1000000", "0"},
    {"square-inch-square-centimetre", "0", "2.54*2.54", "1", "0"},
    {"mph-kmh", "0", "1760*0.9144", "1000", "0"},
    {"knot-kmh", "0", "1852", "1000", "0"},
    {"metre-per-second-kmh", "0", "3600", "1000", "0"},
    {"psi-kilopascal", "0", "0.45359237*9.80665", "0.0254*0.0254*1000", "0"},
    {"bar-kilopascal", "0", "100000", "1000", "0"},
    {"atmosphere-kilopascal", "0", "101325", "1000", "0"},
    {"kilocalorie-kilojoule", "0", "4184", "1000", "0"},
    {"kilowatt-hour-megajoule", "0", "1000*3600", "1000000", "0"},
    {"btu-kilojoule", "0", "1055.05585262", "1000", "0"},
    {"horsepower-kilowatt", "0", "550*0.3048*0.45359237*9.80665", "1000", "0"},
};

Decimal Number(std::string_view text) {
    DecimalResult r = Decimal::parse(text, ".");
    EXPECT_TRUE(r.ok()) << text;
    return r.value;
}

Decimal Product(std::string_view factors) {
    Decimal product = Decimal::fromInt(1);
    for (std::size_t start = 0;;) {
        const std::size_t star = factors.find('*', start);
        product = product.mul(Number(factors.substr(start, star - start))).value;
        if (star == std::string_view::npos)
            return product;
        start = star + 1;
    }
}

// The library shows its results to 12 significant digits, halves away from
// zero, as shortest text with a leading minus.
constexpr int ShownDigits = 12;

std::string Shown(const Decimal& value) {
    const int whole = int(value.magnitudeDigits().size()) - value.scale();
    const int decimals = ShownDigits - whole;
    if (decimals >= 0)
        return value.roundedAwayFromZero(std::min(decimals, Decimal::MaxScale)).toString(".");
    const Decimal power = Number("1" + std::string(std::size_t(-decimals), '0'));
    return value.div(power).value.roundedAwayFromZero(0).mul(power).value.toString(".");
}

class UnitLibrary : public ::testing::Test {
protected:
    UnitLibrary()
        : engine(EngineServices{[] { return std::string("."); }, sink, texts, nullptr, {}}) {
        engine.SetDecimalPlaces(-1);
    }

    std::string Convert(const std::string& value, Direction direction) {
        engine.ClearGroupingSeen();
        std::string input = value;
        std::string result = engine.EvaluateConversion(input, direction);
        EXPECT_FALSE(engine.LastConversionFailed()) << value;
        return result;
    }

    testing::RecordingSink sink;
    MessageTexts texts;
    Engine engine;
};

TEST_F(UnitLibrary, KeepsItsFirstFilesAmongAtLeast150) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(units))
        files.insert(entry.path().stem().string());
    for (const UnitCase& c : cases)
        EXPECT_TRUE(files.contains(c.file)) << c.file;
    EXPECT_GE(files.size(), 150u);
}

TEST_F(UnitLibrary, EveryFileShowsItsDigitsWithoutAFormat) {
    for (const auto& entry : std::filesystem::directory_iterator(units)) {
        std::string path = entry.path().string();
        ASSERT_TRUE(engine.LoadConversion(path, ombrix::LoadMode)) << path;
        EXPECT_EQ(engine.Definition().SignificantDigits, ShownDigits) << path;
        // A FORMAT would make the main window rewrite the typed value.
        EXPECT_EQ(engine.Definition().ResultFormat, "") << path;
        EXPECT_FALSE(engine.Definition().Name.empty()) << path;
        EXPECT_FALSE(engine.Definition().Symbol3.empty() || engine.Definition().Symbol4.empty())
            << path;
    }
}

TEST_F(UnitLibrary, ConvertsAsTheUnitsAreDefinedBothWaysAndBack) {
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = (units / (std::string(c.file) + ".nod")).string();
        ASSERT_TRUE(engine.LoadConversion(path, ombrix::LoadMode));
        const Decimal before = Number(c.before);
        const Decimal after = Number(c.after);
        const Decimal times = Product(c.times);
        const Decimal per = Product(c.per);
        // Multiplied before divided, so only the last step rounds.
        auto forward = [&](const Decimal& x) {
            return x.add(before).value.mul(times).value.div(per).value.add(after).value;
        };
        auto reverse = [&](const Decimal& y) {
            return y.sub(after).value.mul(per).value.div(times).value.sub(before).value;
        };
        for (const char* value : {"1", "0.0001", "1000000", "-40"}) {
            const Decimal x = Number(value);
            const std::string there = Convert(value, Forward);
            const std::string back = Convert(value, Reverse);
            EXPECT_EQ(there, Shown(forward(x))) << value;
            EXPECT_EQ(back, Shown(reverse(x))) << value;
            // There and back again loses at most what two roundings to 12
            // digits lose: the first shrunk by the slope, the second its own.
            const Decimal roundTrip = Number(Convert(there, Reverse));
            const Decimal limit =
                Number(there).abs().mul(per).value.div(times).value.add(x.abs()).value;
            EXPECT_LE(roundTrip.sub(x).value.abs(), limit.mul(Number("0.00000000001")).value)
                << value << " to " << there;
        }
    }
}

} // namespace
} // namespace ombrix
