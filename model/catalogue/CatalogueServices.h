#pragma once
class Properties;
class RideSoundLayer;

// Which program the catalogue serves. The simulator's catalogue lacks the mine train (styles
// 34, 35, track type 19) and the X-Car (style 50, track type 16): there those ids are unknown.
enum class CatalogueProgram { Editor, Simulator };

// The process-wide services the catalogue reaches, installed once by the program's start-up
// (the global model services) and cleared at shut-down. Main thread only.
struct CatalogueServices {
    Properties* globalProperties = nullptr;  // settings and language texts; not owned
    RideSoundLayer* rideSounds = nullptr;    // null: no ride sounds; not owned
    CatalogueProgram program = CatalogueProgram::Editor;
};

CatalogueServices& catalogueServices();

// True in the simulator: its catalogue lacks the editor-only styles, and its track file
// readers keep some looks and settings as their objects are created instead of the stored ones.
inline bool isSimulatorProgram() { return catalogueServices().program == CatalogueProgram::Simulator; }
