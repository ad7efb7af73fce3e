#pragma once
#include "model/train/AverageBalancedCar.h"
#include "model/train/BackBalancedCar.h"

// Carriers of spinning seat units: plain cars of their family that the makes derive from.
class BackBalancedSpinnerBaseCar : public BackBalancedCar {};

class AverageBalancedSpinnerBaseCar : public AverageBalancedCar {};
