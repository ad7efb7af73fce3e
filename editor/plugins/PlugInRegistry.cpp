// Finding, validating, initialising and releasing the converter and the editor plug-ins.
#include "editor/plugins/PlugInRegistry.h"

#include <algorithm>
#include <string>

#include "editor/plugins/RCTPlugIn.h"
#include "editor/plugins/VXPlugIn.h"
#include "engine/platform/FindFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/SharedLibrary.h"

using vx3d::logPrintf;

namespace {

// Compared only once a current auto-support plug-in exists; see addPlugIn for how the count runs.
constexpr int32_t kMaxAutoSupportPlugIns = 5;

// Texts from a library are logged as text, never as a format.
void logLabelled(const char* label, const char* text) {
    // A null text becomes an empty string, since adding a null pointer to a std::string is
    // undefined; the line then holds just the label.
    vx3d::logText(std::string(label) + (text != nullptr ? text : "") + "\n");
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares VXPlugIn
// and RCTPlugIn, and destroying a unique_ptr needs the complete type.
PlugInRegistry::PlugInRegistry() = default;

PlugInRegistry::~PlugInRegistry() {
    // With nothing held, the call and its log line are skipped, for instance after an explicit
    // removePlugIns.
    if (!plugIns.empty() || rctPlugIn != nullptr) {
        removePlugIns();
    }
}

void PlugInRegistry::setCurrentAutoSupportPlugIn(VXPlugIn* plugIn) {
    // Only a record held here can be current: it must not outlive its library.
    const bool held = std::any_of(plugIns.begin(), plugIns.end(),
                                  [plugIn](const std::unique_ptr<VXPlugIn>& p) { return p.get() == plugIn; });
    currentAutoSupportPlugIn = held ? plugIn : nullptr;
}

// The converter and the plug-in folder are handled independently: a missing or incomplete
// converter leaves rctPlugIn as it was and the folder is still searched.
void PlugInRegistry::installPlugIns(const std::string& programFolder, const std::string& pluginsFolder) {
    logPrintf("Installing plugins\n");

    std::string converterPath;
    vx3d::system::joinPath(programFolder, "RCT2VX", converterPath);
    converterPath += vx3d::system::getSharedLibraryExtension();
    std::unique_ptr<vx3d::system::SharedLibrary> converterLibrary(vx3d::system::loadSharedLibrary(converterPath));
    if (converterLibrary == nullptr) {
        logPrintf("RCT-Plugin not found: RCT2VX\n");
    } else {
        logPrintf("RCT-Plugin found: RCT2VX\n");
        // The wrapper takes over the library, so when an entry point is missing both go at the end
        // of this block.
        auto converter = std::make_unique<RCTPlugIn>(std::move(converterLibrary));
        if (converter->resolveEntryPoints()) {
            logPrintf("RCT-Plugin is valid\n");
            rctPlugIn = std::move(converter);
            logPrintf("Version: 0x%x\n", static_cast<unsigned>(rctPlugIn->getVersion()));
            logLabelled("Info: ", rctPlugIn->getInfoText());
        } else {
            logPrintf("RCT-Plugin is not valid!\n");
        }
    }

    vx3d::system::MyFindFile* found =
        vx3d::system::findFiles(pluginsFolder, std::string("*") + vx3d::system::getSharedLibraryExtension());
    // Null means there is no list, so returning here skips no freeFindFiles.
    if (found == nullptr) {
        logPrintf("No plugins found\n");
        return;
    }
    for (vx3d::system::MyFindFile* entry = found; entry != nullptr; entry = entry->getNext()) {
        // A folder whose name ends in the library extension matches the pattern too.
        if (entry->isDirectory()) {
            continue;
        }
        logLabelled("Plug-In Found: ", entry->getName().c_str());
        logLabelled("Path: ", vx3d::system::toOsPath(entry->getPath()).c_str());
        std::unique_ptr<vx3d::system::SharedLibrary> library(vx3d::system::loadSharedLibrary(entry->getPath()));
        if (library == nullptr) {
            vx3d::logText("Warning: " + entry->getName() + " is not a shared library.\n");
            continue;
        }
        // addPlugIn takes ownership whatever the outcome; a rejected record is destroyed there
        // together with its library.
        addPlugIn(std::make_unique<VXPlugIn>(std::move(library), entry->getName()));
    }
    // The list is released only after the loop, because each step reads the entry and its
    // successor from it.
    vx3d::system::freeFindFiles(found);
}

// The order matters: entry points are resolved first, then initialize fills the info block, and
// only then do the capabilities mean anything. A plug-in that fails either step is dropped without
// a deinitialize call and is not counted.
void PlugInRegistry::addPlugIn(std::unique_ptr<VXPlugIn> plugIn) {
    if (plugIn == nullptr) {
        return;
    }
    if (!plugIn->resolveEntryPoints()) {
        logPrintf("Plugin is not valid\n");
        return;
    }
    // The temporary string lives until the end of the full statement, so its c_str stays valid
    // during the call.
    logLabelled("Plugin ", (plugIn->getFileName() + " is valid").c_str());
    if (!plugIn->initialize()) {
        logPrintf("Plugin failed to initialize\n");
        return;
    }
    if ((plugIn->getCapabilities() & VX_PLUGIN_IS_AUTO_SUPPORT) != 0) {
        ++autoSupportPlugInCount;
        if (currentAutoSupportPlugIn == nullptr) {
            // The first auto-support plug-in becomes current. The pointer stays good after the
            // move below, because moving a unique_ptr does not move the record.
            currentAutoSupportPlugIn = plugIn.get();
        } else if (autoSupportPlugInCount > kMaxAutoSupportPlugIns) {
            // With a current one set and five counted, a sixth raises the count to 6, which
            // exceeds 5, and ends up here. It has already been initialised, so it is deinitialised
            // before its record is destroyed.
            logPrintf("Too many auto support plugins\n");
            plugIn->deinitialize();
            return;
        }
    }
    plugIns.push_back(std::move(plugIn));
}

// Neither the auto-support count nor the current plug-in changes here, whatever the record's
// capabilities; removePlugIns will still deinitialise it.
void PlugInRegistry::keepPlugIn(std::unique_ptr<VXPlugIn> plugIn) {
    if (plugIn != nullptr) {
        plugIns.push_back(std::move(plugIn));
    }
}

void PlugInRegistry::setRCTPlugIn(std::unique_ptr<RCTPlugIn> converter) { rctPlugIn = std::move(converter); }

void PlugInRegistry::removePlugIns() {
    logPrintf("Deinitializing plugins...\n");
    // Cleared before the records go, so the pointer never refers to a deleted one.
    currentAutoSupportPlugIn = nullptr;
    // A later install counts its generators afresh.
    autoSupportPlugInCount = 0;
    for (std::unique_ptr<VXPlugIn>& plugIn : plugIns) {
        plugIn->deinitialize();
        // Each record is deleted right after its own deinitialize and before the next plug-in's
        // turn; the vector then holds only nulls until it is cleared.
        plugIn.reset();
    }
    plugIns.clear();
    if (rctPlugIn != nullptr) {
        // The converter must free its memory while its library is still loaded, so reset comes
        // before the release.
        rctPlugIn->reset();
        rctPlugIn.reset();
    }
}
