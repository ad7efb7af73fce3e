/*
 * Inserts texts one by one and reads the list back by index, to pin down its sort order and its
 * answer to a bad index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/SortedStringList.h"

namespace {

std::vector<std::string> contents(const CPPLib::SortedStringList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.getCount(); ++i) {
        out.push_back(list.get(i));
    }
    return out;
}

// Comparison goes byte by byte: "track10" precedes "track2" because 1 is less than 2. Ignoring
// case makes "A" and "a" equal, so whichever was inserted first stays first; with case, A (0x41)
// precedes a (0x61).
TEST(SortedStringList, KeepsAscendingOrderAndEqualTextsInInsertionOrder) {
    struct Case {
        bool ignoreCase;
        std::vector<std::string> inserted;
        std::vector<std::string> sorted;
    };
    const Case cases[] = {
        {false, {"b", "A", "a"}, {"A", "a", "b"}},
        {true, {"b", "A", "a"}, {"A", "a", "b"}},
        {true, {"b", "a", "A"}, {"a", "A", "b"}},
        {false, {"track10", "track2", "Track1", "track2"}, {"Track1", "track10", "track2", "track2"}},
        {false, {"\xE4", "z"}, {"z", "\xE4"}},  // bytes above 127 sort last, as unsigned
        {false, {}, {}},
    };
    for (const auto& c : cases) {
        CPPLib::SortedStringList list;
        for (const auto& text : c.inserted) {
            // Case handling is chosen per insertion, so each case passes the same flag throughout
            // to keep one consistent order.
            list.insert(text, c.ignoreCase);
        }
        EXPECT_EQ(contents(list), c.sorted) << "ignoreCase " << c.ignoreCase << ", first " << (c.inserted.empty() ? "" : c.inserted[0]);
    }
}

TEST(SortedStringList, AnIndexOutsideTheListGivesAnEmptyText) {
    CPPLib::SortedStringList list;
    list.insert("x", false);
    EXPECT_EQ(list.get(1), "");
    EXPECT_EQ(list.get(-1), "");
}

} // namespace
