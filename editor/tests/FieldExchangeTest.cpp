/*
 * Checks how dialog fields turn typed text into numbers: fields are added under an id with a value
 * and bounds, texts are replaced, and one exchange() call parses them in order and reports the
 * first refusal through a FieldError. Each test builds its own FieldExchange, whose constructor
 * flag selects English or German messages. The later tests cover number formatting and the
 * conversion between display units and the model's units, including values that sit exactly on a
 * bound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/base/UnitSystem.h"
#include "editor/dialogs/FieldExchange.h"
#include "editor/dialogs/SectionRanges.h"

namespace {

// numberMessage matters only for refused texts: true for text that is no number, false for a
// number outside the bounds.
struct TextCase {
    const char* text;
    bool passes;
    bool numberMessage;  // else the range message, when it does not pass
};

} // namespace

TEST(FieldExchange, ReadsTheWholeTextAsANumberWithinTheRange) {
    // Both bounds are inclusive, and outer spaces and a plus sign are accepted. Hexadecimal, "inf"
    // and "nan" are refused as no number, although strtod would read them.
    const TextCase cases[] = {
        {"12", true, false},   {" 12 ", true, false}, {"1", true, false},     {"200", true, false},
        {"+7", true, false},   {"", false, true},     {"abc", false, true},   {"12x", false, true},
        {"1 2", false, true},  {"0x10", false, true}, {"inf", false, true},   {"nan", false, true},
        {"201", false, false}, {"0", false, false},   {"-5", false, false},
    };
    // The accepted texts are whole numbers, so one table serves both field kinds.
    for (const bool isFloat : {false, true}) {
        for (const TextCase& c : cases) {
            // A new object per text, so the field starts at 50 each time. No text in the table is
            // 50, which lets the last check tell a kept value from a read one.
            FieldExchange exchange(false);
            if (isFloat) {
                exchange.addFloat(1063, 50.0, 1.0, 200.0);
            } else {
                exchange.addInteger(1063, 50, 1, 200);
            }
            exchange.setText(1063, c.text);
            FieldError error;
            EXPECT_EQ(exchange.exchange(error), c.passes) << c.text << " float " << isFloat;
            if (c.passes) {
                continue;
            }
            EXPECT_EQ(error.id, 1063) << c.text;
            const bool saysRange = error.message.find("between 1 and 200") != std::string::npos;
            EXPECT_EQ(saysRange, !c.numberMessage) << c.text << ": " << error.message;
            // getFloat is used for the integer field as well.
            EXPECT_DOUBLE_EQ(exchange.getFloat(1063), 50.0) << "a refused text keeps the value: " << c.text;
        }
    }
    // A sign and a fraction together, which the shared table cannot hold because integer fields
    // run through it too.
    FieldExchange decimals(false);
    decimals.addFloat(1, 0.0, -1.0, 1.0);
    decimals.setText(1, "-0.25");
    FieldError error;
    ASSERT_TRUE(decimals.exchange(error));
    EXPECT_DOUBLE_EQ(decimals.getFloat(1), -0.25);
}

// Fields 20 and 30 are both bad in different ways, 9 being above 5 and "x" no number, so the id
// and message show which one stopped the exchange.
TEST(FieldExchange, StopsAtTheFirstBadFieldInOrderAndSkipsDisabledOnes) {
    FieldExchange exchange(false);
    exchange.addInteger(10, 5, 0, 255);
    exchange.addFloat(20, 1.0, 0.0, 5.0);
    exchange.addFloat(30, 1.0, 0.0, 5.0);
    exchange.addFloat(40, 1.0, 0.0, 5.0);
    exchange.setText(10, "7");
    exchange.setText(20, "9");
    exchange.setText(30, "x");
    exchange.setText(40, "3");
    FieldError error;
    EXPECT_FALSE(exchange.exchange(error));
    EXPECT_EQ(error.id, 20);
    EXPECT_EQ(error.message, "Please enter a number between 0 and 5.");
    // Values are stored as the fields are passed, so a failed exchange can leave earlier fields
    // changed.
    EXPECT_EQ(exchange.getInteger(10), 7) << "fields before the bad one are read";
    EXPECT_DOUBLE_EQ(exchange.getFloat(40), 1.0) << "fields after it are not";

    // The text "9" stays in the field; disabling it only takes it out of the check, and the next
    // bad field comes to light.
    exchange.setEnabled(20, false);
    EXPECT_FALSE(exchange.exchange(error));
    EXPECT_EQ(error.id, 30);
    EXPECT_EQ(error.message, "Please enter a number.");
    exchange.setEnabled(30, false);
    ASSERT_TRUE(exchange.exchange(error));
    EXPECT_DOUBLE_EQ(exchange.getFloat(20), 1.0) << "a disabled field keeps its value";
    EXPECT_DOUBLE_EQ(exchange.getFloat(40), 3.0);
    EXPECT_TRUE(exchange.isEdited(40));
}

// A value the user left as it was shown passes as it came, inside its range or not (a stored
// deviation of 0.5 s under a minimum of 1 s, a count of 300 in a field of 0..255); whatever he
// typed is checked.
TEST(FieldExchange, AnUntouchedValueOutsideItsRangeIsKeptAndATypedOneIsChecked) {
    struct Case {
        const char* name;
        bool isFloat;
        const char* typed;  // null: left alone
        bool passes;
        double value;  // after the exchange
    };
    // Whether a field counts as touched depends on its text: "0.5" equals what was shown and
    // passes below the minimum of 1, while "0.5 " differs, is checked and fails although it is the
    // same number.
    const Case cases[] = {
        {"float untouched", true, nullptr, true, 0.5},
        {"float typed as shown", true, "0.5", true, 0.5},
        {"float typed with a space", true, "0.5 ", false, 0.5},
        {"float typed outside", true, "0.25", false, 0.5},
        {"float typed inside", true, "2", true, 2.0},
        {"integer untouched", false, nullptr, true, 300.0},
        {"integer typed with a space", false, " 300", false, 300.0},
        {"integer typed inside", false, "7", true, 7.0},
    };
    for (const Case& c : cases) {
        FieldExchange exchange(false);
        if (c.isFloat) {
            exchange.addFloat(1060, 0.5, 1.0, 1000.0);
        } else {
            exchange.addInteger(1060, 300, 0, 255);
        }
        // A valid second field, so the exchange has to carry on past a value that was kept.
        exchange.addFloat(1064, 1.0, 0.1, 4.0);
        if (c.typed != nullptr) {
            exchange.setText(1060, c.typed);
        }
        FieldError error;
        EXPECT_EQ(exchange.exchange(error), c.passes) << c.name;
        // The error's id is 0 from the start and stays so when nothing is refused.
        EXPECT_EQ(error.id, c.passes ? 0 : 1060) << c.name;
        EXPECT_DOUBLE_EQ(exchange.getFloat(1060), c.value) << c.name;
    }
}

// The integer message asks for a "ganze Zahl". Field 1 has to be corrected before field 2 can be
// reported, since the exchange stops at the first error.
TEST(FieldExchange, SpeaksGermanWhenAsked) {
    FieldExchange exchange(true);
    exchange.addInteger(1, 5, 1, 1000);
    exchange.addFloat(2, 1.0, 0.1, 4.0);
    exchange.setText(1, "1001");
    FieldError error;
    EXPECT_FALSE(exchange.exchange(error));
    EXPECT_EQ(error.message, "Bitte geben Sie eine ganze Zahl zwischen 1 und 1000 ein.");
    exchange.setText(1, "12");
    exchange.setText(2, "");
    EXPECT_FALSE(exchange.exchange(error));
    EXPECT_EQ(error.message, "Bitte geben Sie eine Zahl ein.");
}

TEST(FieldExchange, FormatsFloatsWithSixSignificantDigits) {
    // The first product is slightly above 200 and rounds to it in six digits. Negative zero loses
    // its sign, which printf's %g would keep.
    const std::pair<double, const char*> cases[] = {
        {55.555557 * 3.6, "200"}, {0.1, "0.1"}, {1.0 / 3.0, "0.333333"}, {1234567.0, "1.23457e+06"},
        {-0.0, "0"},              {12.5, "12.5"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(formatFieldFloat(value), text) << value;
    }
}

TEST(FieldExchange, ConvertsDisplayUnitsBackToTheModelsUnits) {
    ImperialUnitSystem imperial;
    FieldExchange exchange(false);
    // The bounds are converted like the value, so the typed number is checked in the unit it is
    // shown in.
    exchange.addFloat(1063, imperial.toDisplaySpeed(10.0f), imperial.toDisplaySpeed(section_ranges::kSpeedMinimum),
                      imperial.toDisplaySpeed(section_ranges::kSpeedMaximum));
    exchange.addFloat(1077, toDisplayAcceleration(2.0f), 0.0, toDisplayAcceleration(section_ranges::kAccelerationMaximum));
    exchange.setText(1063, "10");
    exchange.setText(1077, "1");
    FieldError error;
    ASSERT_TRUE(exchange.exchange(error)) << error.message;
    // 10 miles per hour are 10 * 1609 / 3600, about 4.469 metres per second; the stored double is
    // narrowed to float, hence the float comparison.
    EXPECT_FLOAT_EQ(imperial.fromDisplaySpeed(static_cast<float>(exchange.getFloat(1063))), 10.0f * 1609.0f / 3600.0f);
    EXPECT_FLOAT_EQ(fromDisplayAcceleration(exchange.getFloat(1077)), 9.81665f);
}

// Every range the settings commands hand the section dialogs: a value sitting on either bound
// passes unedited, in metric and imperial units.
TEST(FieldExchange, EveryBoundOfTheSectionRangesPassesUnedited) {
    using namespace section_ranges;
    // Selects the conversion a range needs; seconds are the same in both systems.
    enum Kind { kSpeed, kAcceleration, kSeconds };
    struct Range {
        Kind kind;
        float minimum;
        float maximum;
    };
    const Range ranges[] = {
        {kSpeed, kSpeedMinimum, kSpeedMaximum},
        {kSpeed, kSpeedLimitMinimum, kSpeedMaximum},
        {kSpeed, kSpeedMinimum, kHysteresisMaximum},
        {kAcceleration, 0.0f, kAccelerationMaximum},
        {kAcceleration, kBrakeDecelerationMinimum, kAccelerationMaximum},
        {kAcceleration, kBrakeDecelerationMinimum, kBrakeDecelerationMaximum},
        {kSeconds, kWaitTimeMinimum, kWaitTimeMaximum},
    };
    MetricUnitSystem metric;
    ImperialUnitSystem imperial;
    const UnitSystem* systems[] = {&metric, &imperial};
    for (const UnitSystem* units : systems) {
        // Captures the current unit system by reference, so it must not outlive this pass of the
        // loop.
        auto display = [&](Kind kind, float value) -> double {
            switch (kind) {
            case kSpeed:
                return units->toDisplaySpeed(value);
            case kAcceleration:
                return toDisplayAcceleration(value);
            default:
                return value;
            }
        };
        FieldExchange exchange(false);
        // Ids run from 1 to 14 for each system, two per range with the minimum first: field 5 is
        // the minimum of the third range.
        int id = 0;
        for (const Range& range : ranges) {
            for (const float value : {range.minimum, range.maximum}) {
                // The value and its bound take the same conversion and come out equal. The shown
                // text has six digits and may fall outside, as 0.333333 lies below a bound of 1/3,
                // so the untouched value has to count and not its text.
                exchange.addFloat(++id, display(range.kind, value), display(range.kind, range.minimum),
                                  display(range.kind, range.maximum));
            }
        }
        FieldError error;
        // One exchange covers all fields, and the message names the first one refused.
        EXPECT_TRUE(exchange.exchange(error)) << units->getSpeedUnitName() << " field " << error.id << ": "
                                              << exchange.getText(error.id) << " " << error.message;
    }
}
