#include <gtest/gtest.h>

#include <string>

#include "engine/util/FileText.h"

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    bool valid;
    std::string shown;
};

TEST(FileText, BytesShowAsUtf8WhenValidElseAsLatin1) {
    const DecodeCase cases[] = {
        {"ascii", "Loop 1", true, "Loop 1"},
        {"utf-8 u-umlaut", "Gr\xC3\xBCn", true, "Gr\xC3\xBCn"},
        {"latin-1 u-umlaut", "Gr\xFCn", false, "Gr\xC3\xBCn"},
        {"truncated sequence", "a\xC3", false, "a\xC3\x83"},
        {"overlong slash", "\xC0\xAF", false, "\xC3\x80\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"four bytes", "\xF0\x9F\x8E\xA2", true, "\xF0\x9F\x8E\xA2"},
        {"empty", "", true, ""},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(vx3d::isValidUtf8(c.bytes), c.valid) << c.name;
        EXPECT_EQ(vx3d::fileTextToUtf8(c.bytes), c.shown) << c.name;
    }
}

// The GUI's font has the Latin-1 characters: names on disk (UTF-8 on Linux, Latin-1 from
// Windows) show in it letter for letter.
TEST(FileText, BytesShowInTheLatin1FontLetterForLetter) {
    const std::pair<std::string, std::string> cases[] = {
        {"Maurer S\xC3\xB6hne", "Maurer S\xF6hne"},  // UTF-8
        {"Maurer S\xF6hne", "Maurer S\xF6hne"},      // Latin-1 already
        {"\x81wide", "\x81wide"},                    // not UTF-8: each byte a Latin-1 letter
        {"ride \xF0\x9F\x8E\xA2 fast", "ride ? fast"},  // beyond Latin-1
        {"\xE2\x82\xAC", "?"},
        {"", ""},
    };
    for (const auto& [bytes, shown] : cases) {
        EXPECT_EQ(vx3d::fileTextToLatin1(bytes), shown) << bytes;
    }
}

struct EncodeCase {
    const char* name;
    std::string text;
    std::string bytes;
};

TEST(FileText, EditedTextIsStoredAsLatin1WhenItReadsBackTheSame) {
    const EncodeCase cases[] = {
        {"ascii", "Loop", "Loop"},
        {"u-umlaut fits Latin-1", "Gr\xC3\xBCn", "Gr\xFCn"},
        {"euro sign does not", "5 \xE2\x82\xAC", "5 \xE2\x82\xAC"},
        // Its Latin-1 bytes C3 BC would read back as one u-umlaut.
        {"A-tilde quarter reads back only as UTF-8", "\xC3\x83\xC2\xBC", "\xC3\x83\xC2\xBC"},
    };
    for (const EncodeCase& c : cases) {
        const std::string stored = vx3d::utf8ToFileText(c.text);
        EXPECT_EQ(stored, c.bytes) << c.name;
        EXPECT_EQ(vx3d::fileTextToUtf8(stored), c.text) << c.name;
    }
}

TEST(FileText, AFieldGivesBackItsOriginalBytesUntilItsTextChanges) {
    const std::string windowsBytes = "Erste Zeile\r\nF\xFCr alle\r\n";
    const vx3d::FileTextField field(windowsBytes);
    EXPECT_EQ(field.shownText(), "Erste Zeile\nF\xC3\xBCr alle\n");
    EXPECT_EQ(field.bytesFor(field.shownText()), windowsBytes);
    // Edited: Latin-1 again, and the line ends stay those of the original.
    EXPECT_EQ(field.bytesFor("Erste Zeile\nF\xC3\xBCr alle!\n"), "Erste Zeile\r\nF\xFCr alle!\r\n");
    const vx3d::FileTextField unixField("a\nb");
    EXPECT_EQ(unixField.bytesFor("a\nb\nc"), "a\nb\nc");
    // A stored text that is not even valid Latin-1 line ends passes through when untouched.
    const vx3d::FileTextField oddField("\xFF\r\r\n");
    EXPECT_EQ(oddField.bytesFor(oddField.shownText()), "\xFF\r\r\n");
}

} // namespace
