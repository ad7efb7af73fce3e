// The shapes of a coaster car and its bogie, in the car frame (x right, y up, -z forward). A
// sit-down car is a tub: floor, sides and back kept below the riders' eyes, a lofted nose on the
// front car. A hanging car is a chassis under the rail with the seats hanging from it, nothing
// in front of or beside the riders' legs. Every rider place gets a seat with a back and a
// headrest, a restraint and a head point.
#include <algorithm>
#include <cmath>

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

float frontNose(const CarDimensions& dims) {
    const float length = dims.bodyMax.z - dims.bodyMin.z;
    return dims.kind == CarPartKind::FrontCar ? std::min(0.6f, 0.25f * length) : 0.0f;
}

Seating seatingOf(const CarDimensions& dims) {
    const Vector3& lo = dims.bodyMin;
    const Vector3& hi = dims.bodyMax;
    Seating s;
    s.first = lo.z + frontNose(dims) + 0.1f;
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
    const float nose = frontNose(dims);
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
    const float nose = frontNose(dims);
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

} // namespace

void addCarShapes(const CarDimensions& dims, CarModel& model) {
    const Seating s = seatingOf(dims);
    CarMeshPart body;
    body.role = CarPartRole::Body;
    CarMeshPart panels;
    panels.role = CarPartRole::TexturedBody;
    const float chassisBottom = std::max(dims.bodyMax.y - 0.2f, s.eyes + kClearBelowEyes);
    if (dims.hanging) {
        addChassis(dims, chassisBottom, body, panels);
    } else {
        addTub(dims, s, body, panels);
    }
    model.parts.push_back(std::move(body));
    model.parts.push_back(std::move(panels));
    if (dims.kind != CarPartKind::Carrier) {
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
