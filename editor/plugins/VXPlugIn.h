#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/SharedLibrary.h"
#include "plugins/VXPlugInInterface.h"

class TrackDocument;

// An installed plug-in as the editor keeps it: its library (unloaded with the record), its
// three entry points and the info block it filled. The record's address is the handle the
// plug-in hands back to every host function.
class VXPlugIn {
public:
    // A record without a library: never valid, every entry answers 0.
    VXPlugIn() = default;
    VXPlugIn(std::unique_ptr<vx3d::system::SharedLibrary> library, std::string fileName);
    virtual ~VXPlugIn();
    VXPlugIn(const VXPlugIn&) = delete;
    VXPlugIn& operator=(const VXPlugIn&) = delete;

    // Looks up "VXPlugInInit", "VXPlugInDeinit" and "VXPlugInActivate"; true when all three exist.
    bool resolveEntryPoints();
    bool isValid() const { return valid; }

    // Zeroes the info block, sets its version and runs VXPlugInInit; true when it answered
    // non-zero. The acquired track is cleared afterwards.
    bool initialize();
    void deinitialize();

    int32_t runTool() { return activate(VX_ACTIVATE_TOOL, 0); }
    int32_t importTrack() { return activate(VX_ACTIVATE_IMPORT, 0); }
    int32_t exportTrack() { return activate(VX_ACTIVATE_EXPORT, 0); }
    // The track changed: the activate entry runs with mode 1 and the change code (the
    // document's change bits; -1 after a command).
    virtual void notifyChange(int32_t changeCode);

    const std::string& getFileName() const { return fileName; }
    // The low byte of the capability bits the plug-in declared.
    uint32_t getCapabilities() const { return info.capabilities & 0xFFu; }
    // The menu name, read no further than the block's name field.
    std::string getName() const;
    const PlugInInfo& getInfo() const { return info; }

    // After every entry call the program context's return hook runs with the plug-in's file
    // name (EditorContext::setReturnHook): the scene closes a command group left open.

    // The document of the plug-in's current edit session; null outside one.
    TrackDocument* acquiredTrack = nullptr;

private:
    int32_t activate(int32_t mode, int32_t argument);

    std::unique_ptr<vx3d::system::SharedLibrary> library;
    std::string fileName;
    bool valid = false;
    PlugInInfo info{};
    VXPlugInInitFunction initEntry = nullptr;
    VXPlugInDeinitFunction deinitEntry = nullptr;
    VXPlugInActivateFunction activateEntry = nullptr;
};
