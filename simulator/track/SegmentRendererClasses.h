#pragma once
#include <cstdint>

class MeshExporter;
class RenderSegment;
class TrackDocument;

// The segment renderer classes of the coaster makes, and which one draws a piece of a track
// type. The choice is a table over the track type id and the piece's own variant; the
// constructors behind it live in one table of their own (segmentRendererMakers), which holds a
// row for every class that is built. A class without a row is drawn by the Schwarzkopf class of
// the same variant, the catch-all of unknown track types.
enum class SegmentRendererClass {
    VekomaMK1200,
    VekomaMK1200DoubleSpine,
    BAndM,
    BAndMInv,
    IntaminHyper4Tube,
    IntaminHyper2Tube,
    IntaminHyper3Tube,
    Woody,
    Premier,
    Gerstlauer1200,
    Gerstlauer800,
    VekomaMK900,
    MaurerSpinning,
    Schwarzkopf,
    Schwarzkopf2Tube,
    SchwarzkopfLoopingBox,
};
constexpr int kSegmentRendererClassCount = static_cast<int>(SegmentRendererClass::SchwarzkopfLoopingBox) + 1;

// The class and its extra constructor argument: leading for the Vekoma MK1200 (0 upright,
// 1 inverted) and Intamin (inverted) classes, trailing for the Gerstlauer ones (variant not 0);
// kNoArgument for the rest.
struct SegmentRendererChoice {
    SegmentRendererClass rendererClass;
    int argument;
    bool operator==(const SegmentRendererChoice&) const = default;
};
constexpr int kNoArgument = -1;

SegmentRendererChoice chooseSegmentRenderer(int trackTypeId, int variant);
// The class's own name, for logs and tests.
const char* getSegmentRendererClassName(SegmentRendererClass rendererClass);

// What every segment renderer constructor takes (RenderSegment's arguments plus the exporter).
struct SegmentRendererArgs {
    TrackDocument* document;
    double ringStep;
    double start;
    double end;
    uint32_t mainColour;
    uint32_t railColour;
    uint32_t tieColour;
    uint32_t pieceFlags;
    MeshExporter* exporter;
};

// Builds a renderer of one class with one reference, or null; argument as in the choice.
using SegmentRendererMaker = RenderSegment* (*)(const SegmentRendererArgs& args, int argument);

// The constructor of each built class, null for a class not built yet; filled on first use
// from the rows in SegmentRendererMakers.cpp. Tests may swap entries and must put them back.
SegmentRendererMaker* segmentRendererMakers();

// The class that really draws a choice: the chosen one when it is built, else the Schwarzkopf
// class of the same variant, else the plain Schwarzkopf class; null maker when none is built.
struct ResolvedSegmentRenderer {
    SegmentRendererChoice choice;
    SegmentRendererMaker maker;
};
ResolvedSegmentRenderer resolveSegmentRenderer(SegmentRendererChoice choice, int variant);
