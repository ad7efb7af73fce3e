/*
 * Fills the global property store with the texts and tips of one language and reads them back by
 * key. Loading resets the tip count, writes the table's texts, then appends tips through addTip,
 * which depends on that count. Reading either returns the text, with escapes resolved on request,
 * or, for printf formats, first compares its conversions with the built-in text, because a format
 * that disagrees with its arguments is undefined behaviour.
 */
#include "editor/base/LanguageTable.h"

#include <cstring>

#include "editor/base/LanguageTexts.h"
#include "engine/core/Properties.h"
#include "engine/platform/SystemInfo.h"
#include "model/services/GlobalServices.h"

namespace {

constexpr const char* kTipCountKey = "edit.tips.count";

} // namespace

void loadDefaultLanguage() { loadLanguage(vx3d::system::isGermanUserLocale()); }

void loadLanguage(bool german) {
    Properties* properties = getGlobalProperties();
    if (properties == nullptr) {
        return;
    }
    // Must come before the first addTip, which does nothing without a count. It also makes a
    // second load number its tips from 0 again, replacing the earlier ones instead of adding to
    // them.
    properties->set(kTipCountKey, "0");
    for (size_t i = 0; i < kLanguageTextCount; ++i) {
        const LanguageText& entry = kLanguageTexts[i];
        const char* text = german ? entry.german : entry.english;
        // An entry without a text in this language is skipped, so the store keeps whatever it had
        // under that key.
        if (text != nullptr) {
            properties->set(entry.key, text);
        }
    }
    const char* const* tips = german ? kGermanTips : kEnglishTips;
    const size_t tipCount = german ? kGermanTipCount : kEnglishTipCount;
    for (size_t i = 0; i < tipCount; ++i) {
        addTip(tips[i]);
    }
    addBuiltInTips(german);
}

void addTip(const std::string& text) {
    Properties* properties = getGlobalProperties();
    int count = 0;
    if (properties == nullptr || !properties->getInt(kTipCountKey, count)) {
        return;
    }
    // The count is also the next free index: with a count of 3 the tip goes to "edit.tips.3" and
    // the count becomes 4.
    properties->set("edit.tips." + std::to_string(count), text);
    properties->set(kTipCountKey, std::to_string(count + 1));
}

void addBuiltInTips(bool german) {
    if (german) {
        addTip("Ein Klick mit der rechten Maustaste öffnet ein Kontextmenü.");
        addTip("Die Option \"Griffe sperren\" hilft beim Bau von Korkenziehern.");
    } else {
        addTip("A click with the right mouse button opens a context menu.");
        addTip("The lock-handles option helps you to build corkscrews.");
    }
}

std::string translateToString(const char* key, bool unescape) {
    const std::string text = getLocalizedText(key);
    if (!unescape) {
        return text;
    }
    std::string result;
    unescapeText(text, result);
    return result;
}

// The result is cleared before text is read, so the two must be different strings.
void unescapeText(const std::string& text, std::string& result) {
    result.clear();
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            result += c;
            continue;
        }
        // Steps onto the character after the backslash, so the pair is consumed together and an
        // escaped backslash cannot start another escape.
        if (++i == text.size()) {
            break;  // a lone backslash at the end
        }
        switch (text[i]) {
        case '\\':
            result += '\\';
            break;
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        default:
            result += '\\';
            result += text[i];
            break;
        }
    }
}

namespace {

// The conversions of a printf format in order, each as its length modifier and conversion
// letter ("%%" is none); an unfinished one counts as "?".
std::string conversionsOf(const char* format) {
    std::string conversions;
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') {
            continue;
        }
        if (c[1] == '%') {
            ++c;
            continue;
        }
        const char* end = c + 1;
        // The end test comes first because strchr also finds the terminating zero and would report
        // it as a conversion letter.
        while (*end != '\0' && std::strchr("diouxXeEfFgGaAcspn", *end) == nullptr) {
            ++end;
        }
        if (*end == '\0') {
            // The "?" makes a stored "%d %" give "d|?", which does not match a built-in "%d" with
            // "d|".
            return conversions + "?";
        }
        // Flags, width and precision may differ; a '*' or '$' would read other arguments.
        for (const char* part = c + 1; part <= end; ++part) {
            if (std::strchr("hlLqjzt*$", *part) != nullptr || part == end) {
                conversions += *part;
            }
        }
        conversions += '|';
        // Continues after the conversion letter, so its characters are not scanned twice.
        c = end;
    }
    return conversions;
}

} // namespace

std::string getFormatText(const char* key) {
    for (size_t i = 0; i < kLanguageTextCount; ++i) {
        const LanguageText& entry = kLanguageTexts[i];
        if (std::strcmp(entry.key, key) != 0) {
            continue;
        }
        // The English text sets the expected conversions, also when German is loaded; the German
        // one stands in only where there is no English.
        const char* builtIn = entry.english != nullptr ? entry.english : entry.german;
        const Properties* properties = getGlobalProperties();
        const char* stored = properties != nullptr ? properties->getString(key) : nullptr;
        if (stored != nullptr && conversionsOf(stored) == conversionsOf(builtIn)) {
            return stored;
        }
        return builtIn;
    }
    return {};
}
