#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RCTPlugIn;
class VXPlugIn;

// The plug-ins the editor loaded: the converter and the editor plug-in records, owned, and the
// current auto-support plug-in among them.
class PlugInRegistry {
public:
    PlugInRegistry();
    // Removes the plug-ins still held (removePlugIns).
    ~PlugInRegistry();
    PlugInRegistry(const PlugInRegistry&) = delete;
    PlugInRegistry& operator=(const PlugInRegistry&) = delete;

    // Loads the converter "RCT2VX.so" of programFolder and every "*.so" of pluginsFolder, in
    // name order; both are absolute folders. Each step is logged; a library that fails is
    // dropped and the rest go on.
    void installPlugIns(const std::string& programFolder, const std::string& pluginsFolder);
    // Validates and initialises the plug-in and keeps it, or drops it with a log line.
    void addPlugIn(std::unique_ptr<VXPlugIn> plugIn);
    // Keeps a record as it is (no validation, no initialisation).
    void keepPlugIn(std::unique_ptr<VXPlugIn> plugIn);
    // The plug-in records, owned; the current auto-support one is one of them, or null.
    const std::vector<std::unique_ptr<VXPlugIn>>& getPlugIns() const { return plugIns; }
    // Only a record the registry holds can be current (it must not outlive its library);
    // anything else makes none current.
    void setCurrentAutoSupportPlugIn(VXPlugIn* plugIn);
    VXPlugIn* getCurrentAutoSupportPlugIn() const { return currentAutoSupportPlugIn; }
    int32_t getAutoSupportPlugInCount() const { return autoSupportPlugInCount; }
    // Deinitialises and deletes every plug-in record in list order, then resets and releases
    // the converter.
    void removePlugIns();

    // The converter, or null when it was not found or not whole.
    RCTPlugIn* getRCTPlugIn() const { return rctPlugIn.get(); }
    // Takes a converter that was made elsewhere (a test's); null drops the one there is.
    void setRCTPlugIn(std::unique_ptr<RCTPlugIn> converter);

private:
    std::vector<std::unique_ptr<VXPlugIn>> plugIns;
    VXPlugIn* currentAutoSupportPlugIn = nullptr;
    std::unique_ptr<RCTPlugIn> rctPlugIn;
    int32_t autoSupportPlugInCount = 0;
};
