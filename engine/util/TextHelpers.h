#pragma once
#include <string>

namespace vx3d {

// Small text helpers whose edge behaviour callers rely on: what an empty text gives and how a
// trailing separator counts are fixed here.

// True for a null or empty text and for a text of only spaces, tabs, carriage returns and
// line feeds.
bool isBlankString(const char* text);

// Case-sensitive; an empty prefix always matches, a text shorter than the prefix never does.
bool startsWith(const std::string& text, const std::string& prefix);

// Removes tabs, line feeds, carriage returns and spaces from both ends, in place.
void trimString(std::string& text);

// The number of separators, plus one when the text does not end with one; 0 for an empty
// text. With ',' both "a,b" and "a,b," have 2 fields, "a,,b" has 3 and "," has 1.
int countFields(char separator, const std::string& text);

// The characters after exactly index separators up to the next one; empty when the text has
// fewer fields.
void getField(char separator, const std::string& text, int index, std::string& out);

// True when the blank-separated list (null counts as empty) holds word exactly: a word that is
// only the start of a listed name does not count. For extension strings.
bool containsWord(const char* word, const char* list);

} // namespace vx3d
