#pragma once
#include <cstdint>

#include "model/support/RailSCon.h"

// The rail connector kinds by type id. Sides: x across the track in the side frame of the
// connector's heading. Types 5 and 6 put their bracket on the negative side at zero or
// positive roll, type 7 its strut on the positive side at zero or negative roll; a mirrored
// (inverted) track swaps both.

enum RailSConType : int32_t {
    kRailSConNormal = 0,
    kRailSConSingle = 2,
    kRailSConStruct = 3,
    kRailSConArc = 4,
    kRailSConSup90 = 5,
    kRailSConSup180 = 6,
    kRailSConDouble = 7,
    kRailSConBoxTube = 8,
};

// A new connector of the type at the relative position (clamped into 0..1), or null for
// type 1 and any type outside 0..8.
RailSCon* createRailSCon(int32_t type, float relativePosition);

// Only the rail node.
class NormalRailSCon : public RailSCon {
public:
    explicit NormalRailSCon(float position) : RailSCon(position) {}
    int32_t getType() const override { return kRailSConNormal; }
};

// One post straight down to a footer under the rail node.
class SingleSupportRailSCon : public RailSCon {
public:
    explicit SingleSupportRailSCon(float position);
    int32_t getType() const override { return kRailSConSingle; }
    void drawLines(LineSink& sink) const override;

protected:
    void placeShape(const Placement& placement) override;
};

// Two posts 1.5 m either side with a cross beam under the rail and bracing panels.
class StructSupportRailSCon : public RailSCon {
public:
    explicit StructSupportRailSCon(float position);
    int32_t getType() const override { return kRailSConStruct; }
    void drawLines(LineSink& sink) const override;

protected:
    void placeShape(const Placement& placement) override;

private:
    vx3d::Vector3 beamPoint(float x) const;  // on the cross beam, x across the track
    float heading = 0.0f;
};

// An arch over the track whose legs spread wider the higher the track runs.
// Points: left shoulder, top, right shoulder.
class ArcSupportRailSCon : public RailSCon {
public:
    explicit ArcSupportRailSCon(float position);
    int32_t getType() const override { return kRailSConArc; }
    void drawLines(LineSink& sink) const override;

protected:
    void placeShape(const Placement& placement) override;
};

// A bracket beside the track. Points: strut top, post top, arm end.
class Sup90SupportRailSCon : public RailSCon {
public:
    explicit Sup90SupportRailSCon(float position);
    int32_t getType() const override { return kRailSConSup90; }
    void drawLines(LineSink& sink) const override;

protected:
    void placeShape(const Placement& placement) override;
};

// A bracket whose arm reaches across the track's centre. Points: strut top, post top, arm end.
class Sup180SupportRailSCon : public RailSCon {
public:
    explicit Sup180SupportRailSCon(float position);
    int32_t getType() const override { return kRailSConSup180; }
    void drawLines(LineSink& sink) const override;

protected:
    void placeShape(const Placement& placement) override;
};

// A post under the rail with a strut beside it. Points: post top, strut top.
class DoubleSupportRailSCon : public RailSCon {
public:
    explicit DoubleSupportRailSCon(float position);
    int32_t getType() const override { return kRailSConDouble; }
    void drawLines(LineSink& sink) const override;

protected:
    void placeShape(const Placement& placement) override;
};

// A box that tilts with the track, for loops. Points: four upper corners, then four lower
// corners dropped to the terrain.
class BoxTubeRailSCon : public RailSCon {
public:
    explicit BoxTubeRailSCon(float position);
    int32_t getType() const override { return kRailSConBoxTube; }
    void drawLines(LineSink& sink) const override;

protected:
    void placeShape(const Placement& placement) override;
};
