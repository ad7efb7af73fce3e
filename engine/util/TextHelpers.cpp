/*
 * Tests, trims and splits short texts without changing anything but the caller's own string or
 * output. Blank means the same four characters for the blank test and for trimming, while the word
 * search splits at spaces alone.
 */
#include "engine/util/TextHelpers.h"

#include <string_view>

namespace vx3d {
namespace {

bool isBlankCharacter(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool isBlankString(const char* text) {
    if (!text) {
        return true;
    }
    for (; *text; ++text) {
        if (!isBlankCharacter(*text)) {
            return false;
        }
    }
    return true;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0 && text.size() >= prefix.size();
}

void trimString(std::string& text) {
    size_t end = text.size();
    // The end is cut first, so an all-blank text leaves end at 0 and the second loop stops at once
    // with an empty result.
    while (end > 0 && isBlankCharacter(text[end - 1])) {
        --end;
    }
    size_t begin = 0;
    while (begin < end && isBlankCharacter(text[begin])) {
        ++begin;
    }
    text = text.substr(begin, end - begin);
}

int countFields(char separator, const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    int count = 0;
    for (char c : text) {
        if (c == separator) {
            ++count;
        }
    }
    return text.back() == separator ? count : count + 1;
}

void getField(char separator, const std::string& text, int index, std::string& out) {
    out.clear();
    if (index < 0) {
        return;
    }
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const size_t next = text.find(separator, start);
        if (next == std::string::npos) {
            // Too few separators: out stays empty, just as for a field that exists but is empty,
            // so callers need countFields to tell them apart.
            return;
        }
        start = next + 1;
    }
    // After a trailing separator start equals the text's size, which substr accepts, giving an
    // empty field.
    const size_t end = text.find(separator, start);
    out = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool containsWord(const char* word, const char* list) {
    if (word == nullptr || list == nullptr || *word == '\0') {
        return false;
    }
    const std::string_view wanted(word);
    std::string_view rest(list);
    while (!rest.empty()) {
        const size_t end = rest.find(' ');
        // On the last word end is npos and substr takes the rest. Doubled spaces give empty
        // pieces, which never equal the non-empty word.
        if (rest.substr(0, end) == wanted) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return false;
}

} // namespace vx3d
