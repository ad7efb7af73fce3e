#pragma once
#include <cstdint>
#include <vector>

namespace vx3d {
class SharedResourceObject;
}

// The description a render state is compiled from: the program words (RenderStateProgram.h),
// ended by RS_END, and a counted reference to every object whose GL name the program uses, so
// those objects live as long as the description.
class RenderStateDesc {
public:
    RenderStateDesc() = default;
    RenderStateDesc(const RenderStateDesc& other);
    RenderStateDesc& operator=(const RenderStateDesc& other);
    ~RenderStateDesc();

    // A copy of both arrays: the copied objects gain a reference, the old ones are released.
    void assign(const RenderStateDesc& other);
    // Takes a reference; null is ignored.
    void addObject(vx3d::SharedResourceObject* object);
    // The same words and the same object pointers in the same order.
    bool equals(const RenderStateDesc& other) const;

    void add(int32_t word) { program.push_back(word); }
    void add(uint32_t word) { program.push_back(static_cast<int32_t>(word)); }
    void addFloat(float value);
    void addFloats(const float* values, int count);

    std::vector<int32_t> program;
    std::vector<vx3d::SharedResourceObject*> objects;

private:
    void releaseObjects();
};

// A float operand from its program word.
float renderStateFloat(int32_t word);
