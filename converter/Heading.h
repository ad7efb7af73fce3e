#pragma once
#include "converter/Vector3d.h"

namespace rct2vx {

// Headings are whole degrees 0, 45, ..., 315; a design's pieces turn them by a heading class:
// 0 turns by -90, 1 by -45, 2 keeps the heading, 3 turns by +45, 4 by +90, 5 by +180.
enum HeadingClass { kTurnMinus90 = 0, kTurnMinus45 = 1, kStraight = 2, kTurnPlus45 = 3, kTurnPlus90 = 4, kTurnAround = 5 };

// Degrees to radians with pi held as 3.14159265358, as every stored roll of a converted track.
inline constexpr double kDegreesToRadians = 0.01745329251988889;

// Turns x and z of a displacement by a heading; y stays. A heading of 45 plus a multiple of 90
// turns like the multiple of 90 below it, so a diagonal piece keeps its own sideways offset.
void rotateHeading(Vector3d& vector, int heading);

// The heading after a piece of the given class, in 0 .. 359.
int updateHeading(int heading, int headingClass);

// A pitch class and a bank class: how a piece meets its neighbour at one end.
// Pitch: 0 flat, 1 up 25, 2 down 25, 3 up 60, 4 down 60, 5 up 90, 6 down 90.
// Bank: 0 none, 1 left, 2 right, 3 upside down.
struct ClassPair {
    int pitch = 0;
    int bank = 0;

    bool operator==(const ClassPair& other) const = default;
};

enum BankClass { kBankNone = 0, kBankLeft = 1, kBankRight = 2, kBankUpsideDown = 3 };

// The bank class seen upside down: none and upside down swap, left and right swap.
int invertBank(int bank);

} // namespace rct2vx
