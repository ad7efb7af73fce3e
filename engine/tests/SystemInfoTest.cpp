/*
 * Checks the platform name and the German-locale test, which takes the first non-empty value of
 * LC_ALL, LC_MESSAGES and LANG. The locale test rewrites the real process environment, so
 * SavedVariable objects hold the old values and restore them when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/SystemInfo.h"

using namespace vx3d::system;

namespace {

TEST(SystemInfo, PlatformNameSaysMachineAndSystem) {
    const std::string name = getPlatformName();
    EXPECT_NE(name.find("Linux"), std::string::npos) << name;
    EXPECT_NE(name.find(' '), std::string::npos) << name;
}

struct LocaleCase {
    const char* all;
    const char* messages;
    const char* lang;
    bool german;
};

// Puts a variable back as it was when the scope ends: later tests of this program read the
// locale variables too.
class SavedVariable {
public:
    // Copies the value, because a later setenv may invalidate the pointer that getenv returned.
    explicit SavedVariable(const char* name) : name(name) {
        if (const char* value = std::getenv(name)) {
            saved = value;
        }
    }
    ~SavedVariable() {
        if (saved) {
            ::setenv(name, saved->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name;
    // Empty means the variable was unset, which differs from set to an empty string.
    std::optional<std::string> saved;
};

TEST(SystemInfo, GermanLocaleFollowsTheFirstSetVariable) {
    const SavedVariable all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    const LocaleCase cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", true},
        {nullptr, nullptr, "de_AT", true},
        {nullptr, nullptr, "en_US.UTF-8", false},
        {nullptr, "de_CH.UTF-8", "en_US", true},
        {"en_GB", "de_DE", "de_DE", false},
        {"", "", "de", true},  // empty variables do not count
        {nullptr, nullptr, "C", false},
        {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "dutch", false},
    };
    for (const auto& c : cases) {
        const std::pair<const char*, const char*> variables[] = {
            {"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang}};
        for (const auto& [name, value] : variables) {
            // Null in the table removes the variable, so that unset and empty are tested as
            // separate states.
            if (value) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
        EXPECT_EQ(isGermanUserLocale(), c.german)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

} // namespace
