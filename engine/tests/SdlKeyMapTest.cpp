/*
 * Checks the conversion of UTF-8 text input to one byte per character up to 255, and the control
 * codes given for keys that produce no text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/SdlKeyMap.h"
#include "engine/platform/WindowMessage.h"

namespace vx3d::system {
namespace {

struct TextCase {
    const char* utf8;
    std::string latin1;
};

TEST(SdlKeyMap, TextInputPassesLatin1CharactersAndDropsOthers) {
    // Some literals are split because a hex escape swallows every hex digit after it: "\x80a"
    // would be one oversized escape, not a byte and a letter.
    const TextCase cases[] = {
        {"abc", "abc"},
        {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},       // é t é
        {"\xE2\x82\xAC" "x", "x"},                // the euro sign is beyond 255
        {"\xF0\x9F\x98\x80", ""},                 // so is an emoji
        {"\xC0\x80" "a", "a"},                    // an overlong NUL
        {"\x80\xBF" "b", "b"},                    // stray continuation bytes
        {"\xC3", ""},                             // cut short
    };
    for (const TextCase& c : cases) {
        uint8_t out[32];
        const int count = decodeLatin1Characters(c.utf8, out, 32);
        // The returned count sets the length compared, so the check does not rely on a terminator
        // in out.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(count)), c.latin1) << c.utf8;
    }
}

TEST(SdlKeyMap, KeysWithoutTextGetTheirWindowsCharacters) {
    EXPECT_EQ(controlCharacterForKey(VK_BACK), 8);
    EXPECT_EQ(controlCharacterForKey(VK_TAB), 9);
    EXPECT_EQ(controlCharacterForKey(VK_RETURN), 13);
    EXPECT_EQ(controlCharacterForKey(VK_ESCAPE), 27);
    EXPECT_EQ(controlCharacterForKey('A'), 0);
}

} // namespace
} // namespace vx3d::system
