#pragma once
#include <cstdint>

enum class StationKind { Steel, Wooden };

// One row of the catalogue's style table: what every style of a make answers by constant. The
// factory knows a style by its row; the makes' classes give the same values through their
// operations.
struct StyleRecord {
    int id;
    const char* className;
    const char* baseClassName;
    int trackTypeId;
    const char* trackTypeClassName;
    int defaultCarCount;
    const char* displayName;
    float heartlineHeight;  // metres above the rail, negative for hanging trains
    float cameraShakeStrength;
    uint32_t minFileVersion;
    StationKind station;    // which station defaults applyDefaultSettings writes
    bool wooden;            // isWooden (the mine train keeps the wooden station but is not wooden)
    bool canChangeCarCount;
    const char* commentKey; // language key of the comment, "" for none
    const char* lockText;   // null for none
    const char* unlockText;
    const char* previewImage;
    bool editorOnly;        // unknown to the simulator's catalogue
};

// The row of a style id, or null for an id without a style.
const StyleRecord* findStyleRecord(unsigned styleId);
// All rows in id order.
const StyleRecord* getStyleRecords(int& count);
