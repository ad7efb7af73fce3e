// The shapes of a coaster car and its bogie, in the car frame (x right, y up, -z forward). A
// sit-down car is a tub: floor, sides and back kept below the riders' eyes, a lofted nose on the
// front car. A hanging car is a chassis under the rail with the seats hanging from it, nothing
// in front of or beside the riders' legs. Every rider place gets a seat with a back and a
// headrest, a restraint and a head point.
#include <algorithm>
#include <cmath>

#include "engine/math/MathConstants.h"
#include "tools/makeassets/CarModelBuilder.h"

namespace makeassets {

using vx3d::Vector3;

namespace {

// How far the restraints open (degrees about x): a harness far enough to clear the view.
constexpr float kHarnessOpenAngle = 115.0f;
constexpr float kLapBarOpenAngle = 60.0f;

struct Seating {
    float first = 0.0f;   // z of the first row's front
    float pitch = 0.9f;   // row spacing
    float seatTop = 0.4f; // top of the seat pans
    float eyes = 1.1f;    // riders' eye height
    float seatWidth = 0.55f;
    float half = 0.24f;   // half a seat's width
};

// A wall of `sides` panels round the y axis through centre, from radius inner to outer and
// from y0 to y1: a closed ring (a turntable's tub).
void addRingWall(CarMeshPart& part, const Vector3& centre, float inner, float outer, float y0, float y1, int sides) {
    auto at = [&](int i, float radius, float y) {
        const double a = vx3d::kTwoPi * i / sides;
        return Vector3(centre.x + radius * static_cast<float>(std::cos(a)), y,
                       centre.z + radius * static_cast<float>(std::sin(a)));
    };
    for (int i = 0; i < sides; ++i) {
        const int j = i + 1;
        part.addQuad(at(i, outer, y0), at(i, outer, y1), at(j, outer, y1), at(j, outer, y0));
        part.addQuad(at(j, inner, y0), at(j, inner, y1), at(i, inner, y1), at(i, inner, y0));
        part.addQuad(at(i, outer, y1), at(i, inner, y1), at(j, inner, y1), at(j, outer, y1));
        part.addQuad(at(j, outer, y0), at(j, inner, y0), at(i, inner, y0), at(i, outer, y0));
    }
}

// A straight prism along z: a loft of two equal sections.
void addRail(CarMeshPart& part, float x, float halfWidth, float bottom, float top, float z0, float z1) {
    part.addLoft({{z0, halfWidth, bottom, top, x}, {z1, halfWidth, bottom, top, x}});
}

Seating seatingOf(const CarDimensions& dims) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    Seating s;
    s.first = lo.z + noseLength(dims) + 0.1f;
    s.pitch = (hi.z - 0.1f - s.first) / static_cast<float>(std::max(1, dims.rows));
    s.eyes = dims.heartHeight + kEyesAboveHeart;
    s.seatTop = s.eyes - 0.75f;
    if (!dims.hanging) {
        s.seatTop = std::max(s.seatTop, lo.y + 0.1f);
        s.eyes = s.seatTop + 0.75f;
    }
    s.seatWidth = (hi.x - lo.x - 0.12f) / static_cast<float>(std::max(1, dims.seatsPerRow));
    s.half = std::min(0.24f, 0.45f * s.seatWidth);
    return s;
}

// A restraint around its hinge: a harness hinged above and behind the rider's head, an arm
// down past each shoulder, wide of the eyes, and a bar across the chest; or a lap bar hinged at
// the front of the seat pan. An open harness swings up over the head, out of the rider's view.
void addRestraint(CarMeshPart& part, RestraintKind kind, const Vector3& pivot, float seatTop, float half) {
    const float x = pivot.x;
    if (kind == RestraintKind::LapBar) {
        part.addBox(Vector3(x - 0.03f, seatTop, pivot.z - 0.03f), Vector3(x + 0.03f, seatTop + 0.2f, pivot.z + 0.03f));
        part.addBox(Vector3(x - half, seatTop + 0.16f, pivot.z + 0.02f), Vector3(x + half, seatTop + 0.22f, pivot.z + 0.2f));
        return;
    }
    const float zFront = pivot.z - 0.4f;
    part.addBox(Vector3(x - 0.22f, pivot.y - 0.05f, pivot.z - 0.12f), Vector3(x + 0.22f, pivot.y + 0.05f, pivot.z));
    for (float side : {-1.0f, 1.0f}) {
        const float inner = x + side * 0.18f;
        const float outer = x + side * 0.23f;
        part.addBox(Vector3(std::min(inner, outer), seatTop + 0.2f, zFront), Vector3(std::max(inner, outer), pivot.y, pivot.z));
    }
    part.addBox(Vector3(x - 0.23f, seatTop + 0.2f, zFront - 0.06f), Vector3(x + 0.23f, seatTop + 0.32f, zFront));
}

// One seat: pan, back and headrest; the back reaches up to `backTop` (a hanging seat's back
// runs up to the chassis), the headrest stands behind the head.
void addSeat(CarMeshPart& seats, float x, float half, float back, float depth, float seatTop, float bottom,
             float backTop) {
    seats.addBox(Vector3(x - half, bottom, back - depth), Vector3(x + half, seatTop, back - 0.08f));
    seats.addBox(Vector3(x - half, bottom, back - 0.08f), Vector3(x + half, backTop, back));
    seats.addBox(Vector3(x - 0.6f * half, seatTop + 0.62f, back - 0.14f), Vector3(x + 0.6f * half, seatTop + 0.85f, back - 0.08f));
}

void addSeatsAndRiders(const CarDimensions& dims, const Seating& s, float chassisBottom, CarModel& model) {
    model.harnessAngle = dims.restraint == RestraintKind::Harness ? kHarnessOpenAngle : kLapBarOpenAngle;
    CarMeshPart seats;
    seats.role = CarPartRole::Seats;
    const Vector3& lo = dims.bodyMin;
    const float depth = std::min(0.5f, s.pitch - 0.1f);
    for (int row = 0; row < dims.rows; ++row) {
        const float back = s.first + s.pitch * static_cast<float>(row + 1) - 0.04f;
        for (int seat = 0; seat < dims.seatsPerRow; ++seat) {
            const float x = lo.x + 0.06f + s.seatWidth * (static_cast<float>(seat) + 0.5f);
            if (dims.hanging) {
                addSeat(seats, x, s.half, back, depth, s.seatTop, s.seatTop - 0.08f, chassisBottom);
            } else {
                addSeat(seats, x, s.half, back, depth, s.seatTop, lo.y + 0.06f, s.seatTop + 0.6f);
            }
            model.heads.emplace_back(x, s.eyes, back - 0.2f);
            CarMeshPart restraint;
            restraint.role = CarPartRole::Harness;
            restraint.pivot = dims.restraint == RestraintKind::LapBar ? Vector3(x, s.seatTop, back - depth - 0.02f)
                                                                      : Vector3(x, s.eyes + 0.15f, back - 0.02f);
            addRestraint(restraint, dims.restraint, restraint.pivot, s.seatTop, s.half);
            model.marks.push_back({"HARNESS", restraint.pivot, model.harnessAngle});
            model.parts.push_back(std::move(restraint));
        }
    }
    model.parts.push_back(std::move(seats));
    for (const Vector3& head : model.heads) {
        model.marks.push_back({"HEAD", head, 1.0f});
    }
}

// Floor, sides and back of a sit-down car, all below the eyes; the front car's nose is a loft
// that falls away from the first row, the others end in a low dashboard.
void addTub(const CarDimensions& dims, const Seating& s, CarMeshPart& body, CarMeshPart& panels) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    const float wall = 0.06f;
    const float sideTop = std::max(s.seatTop + 0.12f, std::min(hi.y, s.eyes - kClearBelowEyes - 0.1f));
    const float nose = noseLength(dims);
    const float tubFront = lo.z + nose;
    body.addBox(Vector3(lo.x, lo.y, tubFront), Vector3(hi.x, lo.y + wall, hi.z));                // floor
    body.addBox(Vector3(lo.x, lo.y, hi.z - wall), Vector3(hi.x, sideTop + 0.08f, hi.z));          // back
    panels.addBox(Vector3(lo.x, lo.y, tubFront), Vector3(lo.x + wall, sideTop, hi.z - wall));      // left side
    panels.addBox(Vector3(hi.x - wall, lo.y, tubFront), Vector3(hi.x, sideTop, hi.z - wall));      // right side
    if (nose > 0.0f) {
        const float halfWidth = 0.5f * (hi.x - lo.x);
        const float noseTop = sideTop - 0.02f;
        body.addLoft({{lo.z, 0.45f * halfWidth, lo.y + 0.04f, lo.y + 0.35f * (noseTop - lo.y)},
                      {lo.z + 0.35f * nose, 0.8f * halfWidth, lo.y, lo.y + 0.7f * (noseTop - lo.y)},
                      {tubFront + wall, halfWidth, lo.y, noseTop}});
    } else {
        body.addBox(Vector3(lo.x, lo.y, tubFront), Vector3(hi.x, sideTop, tubFront + wall));  // dashboard
    }
}

// The chassis of a hanging car, above the riders' heads, with its sides in the textured panels
// and, on the front car, a fairing that tapers forward at the chassis' height.
void addChassis(const CarDimensions& dims, float chassisBottom, CarMeshPart& body, CarMeshPart& panels) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    const float top = std::max(hi.y, chassisBottom + 0.15f);
    const float nose = noseLength(dims);
    const float start = lo.z + nose;
    const float inset = 0.1f;
    body.addBox(Vector3(lo.x + inset, chassisBottom, start), Vector3(hi.x - inset, top, hi.z));
    panels.addBox(Vector3(lo.x, chassisBottom, start), Vector3(lo.x + inset, top, hi.z));
    panels.addBox(Vector3(hi.x - inset, chassisBottom, start), Vector3(hi.x, top, hi.z));
    if (nose > 0.0f) {
        const float halfWidth = 0.5f * (hi.x - lo.x);
        body.addLoft({{lo.z, 0.3f * halfWidth, chassisBottom + 0.6f * (top - chassisBottom), top - 0.02f},
                      {start, halfWidth, chassisBottom, top}});
    }
}

// A nose piece ahead of the first seat car: one loft over its outline, from a narrow tip to the
// full width at its back.
void addNosePiece(const CarDimensions& dims, CarMeshPart& body) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    const float halfWidth = 0.5f * (hi.x - lo.x);
    const float height = hi.y - lo.y;
    const float x = 0.5f * (lo.x + hi.x);
    body.addLoft({{lo.z, 0.25f * halfWidth, lo.y, lo.y + 0.5f * height, x},
                  {0.5f * (lo.z + hi.z), 0.8f * halfWidth, lo.y, lo.y + 0.85f * height, x},
                  {hi.z, halfWidth, lo.y, hi.y, x}});
}

// The carrier of a spinning seat unit: a low frame with the turntable the unit turns on.
void addTurntableCarrier(CarMeshPart& body, CarMeshPart& panels) {
    body.addBox(Vector3(-0.5f, 0.02f, -0.8f), Vector3(0.5f, 0.14f, 0.8f));
    panels.addUprightWheel(Vector3(0.0f, 0.0f, 0.0f), 0.7f, 0.14f, 0.19f, 24);
}

// A spinning seat unit: a round tub on a round floor, every wall below the riders' view.
void addTurntableTub(const CarDimensions& dims, const Seating& s, CarMeshPart& body, CarMeshPart& panels) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    const Vector3 centre(0.5f * (lo.x + hi.x), 0.0f, 0.5f * (lo.z + hi.z));
    const float radius = 0.9f * std::hypot(0.5f * (hi.x - lo.x), 0.5f * (hi.z - lo.z));
    const float sideTop = std::max(s.seatTop + 0.12f, std::min(hi.y, s.eyes - kClearBelowEyes - 0.1f));
    body.addUprightWheel(centre, radius + 0.04f, lo.y, lo.y + 0.06f, 24);
    addRingWall(panels, centre, radius - 0.05f, radius, lo.y + 0.06f, sideTop, 24);
}

// A bobsled: a floor between rounded side rails that rise from the nose and fall to a rounded
// tail, below the riders' view.
void addBobsledHull(const CarDimensions& dims, const Seating& s, CarMeshPart& body, CarMeshPart& panels) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    const float sideTop = std::max(s.seatTop + 0.12f, std::min(hi.y, s.eyes - kClearBelowEyes - 0.1f));
    const float nose = noseLength(dims);
    const float tubFront = lo.z + nose;
    const float halfWidth = 0.5f * (hi.x - lo.x);
    const float x = 0.5f * (lo.x + hi.x);
    body.addBox(Vector3(lo.x + 0.1f, lo.y, tubFront), Vector3(hi.x - 0.1f, lo.y + 0.06f, hi.z - 0.3f));
    for (float side : {-1.0f, 1.0f}) {
        const float railX = x + side * (halfWidth - 0.09f);
        panels.addLoft({{tubFront, 0.09f, lo.y, sideTop - 0.1f, railX},
                        {tubFront + 0.3f, 0.09f, lo.y, sideTop, railX},
                        {hi.z - 0.35f, 0.09f, lo.y, sideTop, railX},
                        {hi.z - 0.3f, 0.09f, lo.y, sideTop - 0.05f, railX}});
    }
    body.addLoft({{hi.z - 0.3f, halfWidth, lo.y, sideTop + 0.05f, x},
                  {hi.z - 0.1f, 0.85f * halfWidth, lo.y + 0.03f, sideTop - 0.02f, x},
                  {hi.z, 0.55f * halfWidth, lo.y + 0.08f, lo.y + 0.6f * (sideTop - lo.y), x}});
    const float noseTop = sideTop - 0.05f;
    body.addLoft({{lo.z, 0.2f * halfWidth, lo.y + 0.06f, lo.y + 0.3f * (noseTop - lo.y), x},
                  {lo.z + 0.5f * nose, 0.7f * halfWidth, lo.y, lo.y + 0.75f * (noseTop - lo.y), x},
                  {tubFront + 0.05f, halfWidth, lo.y, noseTop, x}});
}

// A mine cart: the tub with iron straps round its plank sides, a rim along the top and, on the
// engine, a boiler with a short stack where a nose would be.
void addMineCart(const CarDimensions& dims, const Seating& s, CarMeshPart& body, CarMeshPart& panels) {
    addTub(dims, s, body, panels);
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    const float sideTop = std::max(s.seatTop + 0.12f, std::min(hi.y, s.eyes - kClearBelowEyes - 0.1f));
    const float tubFront = lo.z + noseLength(dims);
    for (int strap = 0; strap < 3; ++strap) {
        const float z = tubFront + (hi.z - tubFront) * (0.15f + 0.35f * static_cast<float>(strap));
        body.addBox(Vector3(lo.x - 0.02f, lo.y, z - 0.03f), Vector3(lo.x, sideTop, z + 0.03f));
        body.addBox(Vector3(hi.x, lo.y, z - 0.03f), Vector3(hi.x + 0.02f, sideTop, z + 0.03f));
    }
    for (float x : {lo.x + 0.03f, hi.x - 0.03f}) {
        addRail(body, x, 0.045f, sideTop - 0.02f, sideTop + 0.04f, tubFront, hi.z);
    }
    if (!dims.locomotive) {
        return;
    }
    // The engine's boiler replaces the nose: a drum along the car with a stack and a lamp.
    const float x = 0.5f * (lo.x + hi.x);
    const float radius = std::min(0.3f, 0.5f * (sideTop - lo.y));
    const float axis = lo.y + radius;
    body.addLoft({{lo.z, radius, axis - radius, axis + radius, x}, {tubFront, radius, axis - radius, axis + radius, x}});
    panels.addUprightWheel(Vector3(x, 0.0f, lo.z + 0.15f), 0.08f, axis + radius - 0.02f, sideTop + 0.2f, 12);
    body.addBox(Vector3(x - 0.07f, axis - 0.07f, lo.z - 0.04f), Vector3(x + 0.07f, axis + 0.07f, lo.z));
}

// A wooden train's trailered car: the tub with a tall rounded back behind the last row and the
// tongue it hangs from the car ahead by.
void addTrailerParts(const CarDimensions& dims, const Seating& s, CarMeshPart& body) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    const float halfWidth = 0.5f * (hi.x - lo.x);
    const float x = 0.5f * (lo.x + hi.x);
    body.addLoft({{hi.z - 0.08f, halfWidth, lo.y, s.seatTop + 0.5f, x},
                  {hi.z - 0.02f, 0.9f * halfWidth, lo.y, s.seatTop + 0.62f, x},
                  {hi.z, 0.7f * halfWidth, lo.y + 0.05f, s.seatTop + 0.55f, x}});
    body.addBox(Vector3(x - 0.05f, lo.y, lo.z - 0.35f), Vector3(x + 0.05f, lo.y + 0.06f, lo.z + 0.05f));
}

} // namespace

float noseLength(const CarDimensions& dims) {
    if (dims.shape == CarShape::Turntable) {
        return 0.0f;
    }
    const bool nosed = dims.kind == CarPartKind::FrontCar || dims.kind == CarPartKind::NosePiece ||
                       (dims.shape == CarShape::Bobsled && dims.kind != CarPartKind::Carrier);
    const float length = dims.bodyMax.z - dims.bodyMin.z;
    return nosed ? std::min(0.6f, 0.25f * length) : 0.0f;
}

void addCarShapes(const CarDimensions& dims, CarModel& model) {
    const Seating s = seatingOf(dims);
    CarMeshPart body;
    body.role = CarPartRole::Body;
    CarMeshPart panels;
    panels.role = CarPartRole::TexturedBody;
    const float chassisBottom = std::max(dims.bodyMax.y - 0.2f, s.eyes + kClearBelowEyes);
    if (dims.kind == CarPartKind::NosePiece) {
        addNosePiece(dims, body);
    } else if (dims.kind == CarPartKind::Carrier && dims.shape == CarShape::Turntable) {
        addTurntableCarrier(body, panels);
    } else if (dims.hanging) {
        addChassis(dims, chassisBottom, body, panels);
    } else if (dims.shape == CarShape::Turntable) {
        addTurntableTub(dims, s, body, panels);
    } else if (dims.shape == CarShape::Bobsled) {
        addBobsledHull(dims, s, body, panels);
    } else if (dims.shape == CarShape::MineTrain) {
        addMineCart(dims, s, body, panels);
    } else {
        addTub(dims, s, body, panels);
        if (dims.shape == CarShape::Trailered) {
            addTrailerParts(dims, s, body);
        }
    }
    model.parts.push_back(std::move(body));
    if (!panels.triangles.empty()) {
        model.parts.push_back(std::move(panels));
    }
    if (dims.kind != CarPartKind::Carrier && dims.kind != CarPartKind::NosePiece) {
        addSeatsAndRiders(dims, s, chassisBottom, model);
    }
}

void addBogieShapes(const CarDimensions& dims, CarModel& model) {
    const float r = dims.wheelRadius;
    const float hw = 0.5f * (dims.gearMax.x - dims.gearMin.x);
    const float mainY = r + 0.02f;
    const float upR = 0.6f * r;
    const float upY = -(upR + 0.02f);
    const float width = std::min(0.08f, 0.25f * hw);
    CarMeshPart frame;
    frame.role = CarPartRole::Gear;
    frame.addBox(Vector3(-hw, mainY - 0.03f, -0.03f), Vector3(hw, mainY + 0.03f, 0.03f));  // axle beam
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * (hw + width);
        const float x1 = side * (hw + width + 0.04f);
        frame.addBox(Vector3(std::min(x0, x1), upY - 0.03f, -r - 0.03f), Vector3(std::max(x0, x1), mainY + 0.05f, r + 0.03f));
        // The side (guide) wheels run against the rail's inside below the axle.
        const float guideX = side * (hw - 0.6f * r);
        frame.addUprightWheel(Vector3(guideX, 0.0f, 0.0f), 0.45f * r, -0.04f, 0.04f, 10);
        frame.addBox(Vector3(std::min(guideX, x0) - 0.015f, -0.02f, -0.02f), Vector3(std::max(guideX, x0) + 0.015f, 0.02f, 0.02f));
    }
    const float postTop = std::max(mainY + 0.06f, dims.gearMax.y + 0.1f);
    frame.addBox(Vector3(-0.06f, mainY, -0.06f), Vector3(0.06f, postTop, 0.06f));
    model.parts.push_back(std::move(frame));
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * hw;
        const float x1 = side * (hw + width);
        CarMeshPart wheel;
        wheel.role = CarPartRole::MainWheel;
        wheel.pivot = Vector3(0.5f * (x0 + x1), mainY, 0.0f);
        wheel.addWheel(wheel.pivot, r, std::min(x0, x1), std::max(x0, x1), 16);
        model.marks.push_back({"MAINWHEEL", wheel.pivot, r});
        model.parts.push_back(std::move(wheel));
        CarMeshPart upstop;
        upstop.role = CarPartRole::UpstopWheel;
        upstop.pivot = Vector3(0.5f * (x0 + x1), upY, 0.0f);
        upstop.addWheel(upstop.pivot, upR, std::min(x0, x1), std::max(x0, x1), 12);
        model.marks.push_back({"UPWHEEL", upstop.pivot, upR});
        model.parts.push_back(std::move(upstop));
    }
}

} // namespace makeassets
