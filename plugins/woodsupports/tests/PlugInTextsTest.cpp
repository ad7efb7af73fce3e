// The plug-in's texts follow the editor's locale rule.
#include <gtest/gtest.h>

#include "plugins/woodsupports/PlugInTexts.h"
#include "plugins/woodsupports/tests/support/ScopedLocale.h"

namespace woodsupports::testing {
namespace {

// Feeds rows of three locale variables to the language check, each set held by a ScopedLocale for
// one loop pass, then checks that the texts handed out belong to the language found.
struct LocaleCase {
    const char* all;
    const char* messages;
    const char* lang;
    bool german;
};

TEST(PlugInTexts, TheLanguageFollowsTheFirstSetLocaleVariable) {
    // The fourth row shows the order: en_GB in the first variable beats de_DE in both others. In
    // the fifth, empty strings count as unset, so de_CH decides.
    const LocaleCase cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", true}, {nullptr, nullptr, "en_US.UTF-8", false},
        {nullptr, "de_AT", "en_US", true},       {"en_GB", "de_DE", "de_DE", false},
        {"", "", "de_CH", true},                 {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "C", false},
    };
    for (const auto& c : cases) {
        const ScopedLocale locale(c.all, c.messages, c.lang);
        EXPECT_EQ(isGermanUserLocale(), c.german) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-")
                                                  << " " << (c.lang ? c.lang : "-");
        // Compares addresses, so plugInTexts() must return a reference to one of the two tables,
        // not a copy.
        EXPECT_EQ(&plugInTexts(), c.german ? &kGermanTexts : &kEnglishTexts);
    }
}

} // namespace
} // namespace woodsupports::testing
