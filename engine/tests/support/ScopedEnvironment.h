/*
 * Overrides one environment variable for the object's lifetime; a null value unsets it, and nested
 * objects must end in reverse order.
 */
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <string>

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            hadValue = true;
            // Copied, because setenv or unsetenv may invalidate getenv's pointer.
            oldValue = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (hadValue) {
            ::setenv(name, oldValue.c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Not copied: the caller's string must outlive this object.
    const char* name;
    bool hadValue = false;
    std::string oldValue;
};
