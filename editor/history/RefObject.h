#pragma once
#include <cstdint>

// Base of everything the undo history holds. An object starts with one reference, its
// creator's; whoever holds that reference hands it on or releases it. The last release deletes
// the object. There is no add-reference: a new command's one reference goes to the history.
class RefObject {
public:
    RefObject() = default;
    virtual ~RefObject() = default;
    RefObject(const RefObject&) = delete;
    RefObject& operator=(const RefObject&) = delete;

    void release() {
        if (--referenceCount == 0) {
            delete this;
        }
    }
    int32_t getReferenceCount() const { return referenceCount; }

private:
    int32_t referenceCount = 1;
};
