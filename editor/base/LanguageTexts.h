#pragma once
#include <cstddef>

// One key of the built-in language table with its English and German text; a null text means
// the key is not in that language's set.
struct LanguageText {
    const char* key;
    const char* english;
    const char* german;
};

// Every key, in the order start-up stores them.
extern const LanguageText kLanguageTexts[];
extern const size_t kLanguageTextCount;

// The built-in tips of the day (before the last two that addBuiltInTips appends).
extern const char* const kEnglishTips[];
extern const size_t kEnglishTipCount;
extern const char* const kGermanTips[];
extern const size_t kGermanTipCount;
