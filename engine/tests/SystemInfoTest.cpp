#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(SystemInfo, GermanLocaleFollowsTheFirstSetVariable) {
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
