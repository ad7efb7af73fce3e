#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "editor/base/UnitSystem.h"
#include "model/section/TrackSection.h"

// The web site's address until the "WebSite" setting names another.
inline constexpr const char* kDefaultWebSiteAddress = "https://tarvelon.example.org/";

// A drawing colour: red, green, blue bytes.
struct EditorColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// What the next click in the editing view does. The values are the order the edit tools
// always had.
enum class EditMode : int32_t {
    kSelectModify = 0,
    kAddVertexAtEnd,
    kAddVertexBeforeFirst,
    kAddSupport,
    kAddScenery,
    kTerraform,
};

// What Add Support places. The rail supports from kSupportKindSingle on are the rail connector
// types from kRailSConSingle on, three higher; 2 is not used.
enum EditSupportKind : int32_t {
    kSupportKindFundament = 0,
    kSupportKindRailNode = 1,
    kSupportKindFreeNode = 3,
    kSupportKindTubeOrBeam = 4,  // which one: BeamKind
    kSupportKindSingle = 5,
    kSupportKindBox = 6,
    kSupportKindArc = 7,
    kSupportKind90Degree = 8,
    kSupportKind180Degree = 9,
    kSupportKindDouble = 10,
    kSupportKindLoopingBox = 11,
};

// The editor's options record: one for the program, made on first use (before start-up code
// reads it) and gone after the program ends. Start-up fills it from the settings; the
// preferences, the menus and the edit modes change it.
// The range of the inside 3D view's size, in percent of the window.
inline constexpr int32_t kMinInside3DSize = 5;
inline constexpr int32_t kMaxInside3DSize = 95;

struct EditorOptions {
    EditorOptions();

    // The current unit system, never null; replaced only through selectUnitSystem, so read it
    // again after any operation that may have changed it.
    std::unique_ptr<UnitSystem> unitSystem;
    // "warnings": show the track warnings before saving and the missing-scene-object warning
    // after a load.
    bool warnings = true;
    // "ShowInfoAfterLoad": the track info dialog after loading a track with a description.
    bool showInfoAfterLoad = true;
    // "-forcesw" on the command line: the view asks for a software pixel format.
    bool forceSoftwareRendering = false;
    // "showtip": the tip of the day at the first idle moment.
    bool showTipAtStartup = true;
    // "AutoScale", "AutoCenter": how a placed scene object is fitted.
    bool autoScale = true;
    bool autoCenter = true;
    // "WebSite": the address the Help menu's web-site command opens.
    std::string webSiteAddress = kDefaultWebSiteAddress;
    // Cleared while another application is in front; the view then ignores mouse moves.
    bool applicationActive = true;

    // Drawing detail (Display menu): level 0 to 3 with its roll and length steps.
    int32_t DetailLevel = 0;
    float segmentLengthStep = 1.0f;
    double rollAngleStep = 0.017453292519943295;  // one degree

    EditorColour selectedColour{255, 255, 255};
    EditorColour trainColour{255, 255, 255};
    EditorColour autoSupportLineColour{180, 60, 20};
    EditorColour catwalkColour{200, 140, 40};

    EditMode editMode = EditMode::kSelectModify;
    EditSupportKind SupportKind = kSupportKindSingle;
    // 0 medium, 1 large, 2 thin tube, 3 L, 4 H beam, 5 XL, 6 XXL tube, 7 large, 8 flat, 9 small
    // wooden beam.
    int32_t BeamKind = 0;
    // 0 the current scene object, 1 to 10 the built-in trees.
    int32_t SceneryKind = 1;
    // Of new and transformed segments.
    SectionKind SectionType = kSectionTrack;
    int32_t terraformBrushSize = 1;  // 1, 3 or 5 grid cells
    int32_t inside3DSize = 40;       // "inside3dsize", percent, kMinInside3DSize to kMaxInside3DSize
    std::string currentSceneObjectName;  // relative to the objects folder
    bool inside3DShown = false;

    // Folders below the program folder, set at start-up.
    std::string pluginsFolder;
    std::string lastTrackOpened;
    std::string lastTrackSavedAs;
    std::string lastDesignImported;
    std::string lastElementInserted;
    std::string lastElementSaved;
    std::string objectsFolder;  // the base of scene-object paths
    std::string lastSceneObject;
    std::string environmentsFolder;
    std::string carTexturesFolder;
    std::string terrainTexturesFolder;
};

EditorOptions& editorOptions();
