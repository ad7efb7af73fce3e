#pragma once

class VX3DMovingNodeObject;
class VX3DMovingObject;
class VX3DNode;

// A wheel of an animated model that turns by the distance travelled: its node's rotation track
// holds one full turn over 65536 time units (setupWheelRotationKeys), so showing the node at
// time t turns the wheel t / 65536 of a turn. A value record that holds one reference to the
// node and one to the node object while set.
struct WheelPart {
    WheelPart() = default;
    WheelPart(const WheelPart& other);
    WheelPart& operator=(const WheelPart& other);
    ~WheelPart() = default;  // references go back only through release, as the owners do

    // Zeroes all four fields without giving references back.
    void clear();
    // Gives both references back and clears the part.
    void release();
    // Turns the wheel by d metres (negative: backwards), keeping the angle in 0 .. 65536. A
    // distance or result that is not finite leaves the wheel where it is.
    void advance(float d);

    VX3DNode* node = nullptr;
    VX3DMovingNodeObject* object = nullptr;
    float rate = 0.0f;   // time units per metre: 65536 / (2 pi radius); 0 without a radius
    float angle = 0.0f;  // the current time, 0 .. 65536
};

// Fills part for a node object whose node is a "WHEEL..." mesh node with a mesh and a rotation
// track of two or more keys: the wheel's radius is half the spread of its vertices across the
// turning axis. Every node object of owner (the moving object that holds object; may be null
// for a lone node object) is then marked for update, since the node's keys were made into one
// turn and whatever hangs below the wheel follows them. False, with the part unchanged and
// nothing marked, for any other node object.
bool findWheelPart(VX3DMovingObject* owner, VX3DMovingNodeObject* object, WheelPart& part);
