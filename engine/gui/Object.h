#pragma once
// Root of every GUI object: an intrusive reference count that starts at 1 for the creator.
// GUI objects are never deleted directly; the last release deletes them.
#include <cstdint>
#include <string>

namespace vx3d::gui {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() { ++count_; }
    void release();
    int32_t getCount() const { return count_; }

    virtual std::string toString() const { return {}; }

protected:
    virtual ~Object() = default;

private:
    int32_t count_ = 1;
};

// Defers one release to the next drain: a temporary result (a child handed out, a new font)
// stays alive until the current GUI call returns unless the caller retains it.
void autorelease(Object* object);
// Releases every object pooled when the drain begins, oldest first; objects pooled by those
// releases wait for the next drain.
void drainAutoreleased();
size_t pendingReleaseCount();

// A held text, used for list items and table cells.
class String : public Object {
public:
    explicit String(const char* text) : text_(text ? text : "") {}
    std::string toString() const override { return text_; }

private:
    std::string text_;
};

}  // namespace vx3d::gui
