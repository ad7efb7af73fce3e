#pragma once
#include <cstdint>

namespace woodsupports {

// The menu name, sheet caption and info text of the plug-in.
inline constexpr const char* kPlugInName = "Grain Wick v.1.0.3";
// Caption of the undo step that changes segment settings.
inline constexpr const char* kCommandGroupCaption = "Grain Wick";

enum BuildMode : int32_t {
    kBuildDisabled = 0,
    kBuildPreviewSimple = 1,
    kBuildPreviewFinal = 2,
    kBuildGenerateFinal = 3,
};

enum BuildStyle : int32_t {
    kStyleSimple = 0,
    kStyleSteeple = 1,
    kStyleCathedral = 2,
    kStyleChapel = 3,
};

// The global settings; kept in memory only, so every load of the library starts from these
// defaults. The flags are the defaults of segments without individual settings.
struct PlugInSettings {
    int32_t buildMode = kBuildDisabled;
    int32_t buildStyle = kStyleSimple;
    bool leftHandrails = true;
    bool rightHandrails = true;
    bool leftCatwalks = true;
    bool rightCatwalks = true;
    bool leftWideSupports = true;
    bool rightWideSupports = true;
    bool enableSupports = true;
    bool collisionDetection = true;
    bool clearPreviousStructure = true;
};

} // namespace woodsupports
