#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "model/train/DoubleSuspendedCar.h"
#include "model/train/SingleSuspendedCar.h"
#include "model/train/SpinnerCar.h"
#include "model/train/Train.h"

// Trains spelled out as text, so that a test compares a whole train with one line typed in by
// hand and a failure prints both.
namespace train_description {

// The class of an object as its source names it.
template <class T>
std::string classOf(const T& object) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? std::string(name.get()) : typeid(object).name();
}

inline std::string gearIndex(const Train& train, const Gear* gear) {
    for (int i = 0; i < train.getGearCount(); ++i) {
        if (train.getGear(i) == gear) {
            return std::to_string(i);
        }
    }
    return "-";
}

inline std::string carIndex(const Train& train, const Car* car) {
    for (int i = 0; i < train.getCarCount(); ++i) {
        if (train.getCar(i) == car) {
            return std::to_string(i);
        }
    }
    return "-";
}

// Each car as Class(front gear,rear gear), Class(gear) for a car on one gear, Class@carrier for
// a spinning seat unit; separated by spaces.
inline std::string describeCars(const Train& train) {
    std::string text;
    for (const Car* car : train.cars) {
        if (!text.empty()) {
            text += ' ';
        }
        text += classOf(*car);
        if (const auto* twoGears = dynamic_cast<const DoubleSuspendedCar*>(car)) {
            text += "(" + gearIndex(train, twoGears->frontGear) + "," + gearIndex(train, twoGears->rearGear) + ")";
        } else if (const auto* oneGear = dynamic_cast<const SingleSuspendedCar*>(car)) {
            text += "(" + gearIndex(train, oneGear->frontGear) + ")";
        } else if (const auto* seat = dynamic_cast<const SpinnerCar*>(car)) {
            text += "@" + carIndex(train, seat->baseCar);
        }
    }
    return text;
}

// The gears' classes separated by spaces.
inline std::string describeGears(const Train& train) {
    std::string text;
    for (const Gear* gear : train.gears) {
        if (!text.empty()) {
            text += ' ';
        }
        text += classOf(*gear);
    }
    return text;
}

// Words repeated: repeat("A ", 3) is "A A A ".
inline std::string repeat(const std::string& words, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += words;
    }
    return text;
}

} // namespace train_description
