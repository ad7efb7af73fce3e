#pragma once
#include <string>
#include <vector>

namespace CPPLib {

// Texts kept in ascending order. Equal texts stay in insertion order, the newest last.
class SortedStringList {
public:
    SortedStringList() = default;
    virtual ~SortedStringList() = default;

    // Inserts before the first text that compares greater (case ignored for A-Z when
    // ignoreCase, byte-wise otherwise); appends when none does.
    void insert(const std::string& text, bool ignoreCase);

    int getCount() const { return static_cast<int>(texts.size()); }

    // The text at index; an empty text for an index outside 0..getCount()-1.
    const std::string& get(int index) const;

private:
    std::vector<std::string> texts;
};

} // namespace CPPLib
