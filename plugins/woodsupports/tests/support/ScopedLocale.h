/*
 * Swaps the locale variables of the whole process environment, so scopes have to nest: each one
 * restores what it found at its start.
 */
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace woodsupports::testing {

// Sets LC_ALL, LC_MESSAGES and LANG for one scope (null unsets) and puts them back after.
class ScopedLocale {
public:
    ScopedLocale(const char* all, const char* messages, const char* lang) {
        set(0, all);
        set(1, messages);
        set(2, lang);
    }
    // Only LANG, the others unset.
    explicit ScopedLocale(const char* lang) : ScopedLocale(nullptr, nullptr, lang) {}
    ~ScopedLocale() {
        for (int i = 0; i < 3; ++i) {
            apply(kNames[i], saved[i] ? saved[i]->c_str() : nullptr);
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    // Copies the old text before the change, since setenv may invalidate the pointer getenv
    // returned. A variable that was unset leaves saved[i] empty, so the destructor unsets it again
    // instead of setting it to "".
    void set(int i, const char* value) {
        if (const char* old = std::getenv(kNames[i])) {
            saved[i] = old;
        }
        apply(kNames[i], value);
    }
    static void apply(const char* name, const char* value) {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::optional<std::string> saved[3];
};

} // namespace woodsupports::testing
