#pragma once
#include "model/train/BackBalancedCar.h"

// A Schwarzkopf car behind the first: it rides on its rear gear's frame, turned toward its
// front gear.
class SchwarzkopfCar : public BackBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;

protected:
    void drawOutline(DebugLines& lines, float bottomFront) const;
};

// The first car of a Schwarzkopf train (and every bobsled car): a longer nose.
class SchwarzkopfFrontCar : public SchwarzkopfCar {
public:
    void drawDebug(DebugLines& lines) const override;
};
