#pragma once
#include <cstdint>

// An installed plug-in as the editor keeps it. The scene tells the current auto-support
// generator of every change the user made through notifyChange.
class VXPlugIn {
public:
    VXPlugIn() = default;
    virtual ~VXPlugIn() = default;
    VXPlugIn(const VXPlugIn&) = delete;
    VXPlugIn& operator=(const VXPlugIn&) = delete;

    // The track changed: the plug-in's activate entry runs with mode 1 and the change code
    // (the document's change bits; -1 after a command).
    virtual void notifyChange(int32_t changeCode);
};
