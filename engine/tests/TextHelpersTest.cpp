/*
 * Table-driven checks of four string helpers: each test walks a list of inputs with their expected
 * results and prints the input that failed. The tables share one idea of white space, which is
 * space, tab, carriage return and line feed.
 */
#include <gtest/gtest.h>

#include "engine/util/TextHelpers.h"

using namespace vx3d;

namespace {

TEST(TextHelpers, BlankMeansNullEmptyOrOnlyWhiteSpace) {
    // A vertical tab is not blank here, so a check built on std::isspace, which accepts it, would
    // fail the last row.
    const std::pair<const char*, bool> cases[] = {
        {nullptr, true}, {"", true}, {"\t \r\n", true}, {" x", false}, {"x ", false}, {"\v", false},
    };
    for (const auto& [text, blank] : cases) {
        EXPECT_EQ(isBlankString(text), blank) << (text ? text : "(null)");
    }
}

TEST(TextHelpers, StartsWithComparesTheWholePrefixCaseSensitively) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"update16\\x", "update16", true}, {"abc", "", true}, {"", "", true},
        {"ab", "abc", false}, {"Abc", "abc", false}, {"", "a", false},
    };
    for (const auto& [text, prefix, result] : cases) {
        EXPECT_EQ(startsWith(text, prefix), result) << text << " / " << prefix;
    }
}

TEST(TextHelpers, TrimRemovesWhiteSpaceAtBothEndsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {" \t a b \r\n", "a b"}, {"\r\n", ""}, {"", ""}, {"x", "x"}, {"\va\v", "\va\v"},
    };
    for (const auto& [text, trimmed] : cases) {
        std::string s = text;
        trimString(s);
        EXPECT_EQ(s, trimmed) << '"' << text << '"';
    }
}

TEST(TextHelpers, FieldsCountATrailingSeparatorAsNoField) {
    struct FieldCase {
        const char* text;
        int count;
        const char* fields[4];  // field 0..3; the ones past the count are empty
    };
    // An empty field counts unless it is the last: "a,,b" has three fields, "a,b," two, and ","
    // one, the empty field before the separator.
    const FieldCase cases[] = {
        {"", 0, {"", "", "", ""}},
        {"a,b", 2, {"a", "b", "", ""}},
        {"a,b,", 2, {"a", "b", "", ""}},
        {"a,,b", 3, {"a", "", "b", ""}},
        {",", 1, {"", "", "", ""}},
        {"one", 1, {"one", "", "", ""}},
        {",x", 2, {"", "x", "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(countFields(',', c.text), c.count) << c.text;
        for (int i = 0; i < 4; ++i) {
            // Starts non-empty so that an index past the count must clear the output; a getField
            // that left it untouched would show "stale".
            std::string field = "stale";
            getField(',', c.text, i, field);
            EXPECT_EQ(field, c.fields[i]) << c.text << " field " << i;
        }
    }
}

} // namespace
