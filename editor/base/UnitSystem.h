#pragma once
#include <cstddef>

// How the editor shows lengths and speeds. The model keeps metres and metres per second; every
// panel, dialog and read-out converts through the one current unit system
// (EditorOptions::unitSystem), metric or imperial.
class UnitSystem {
public:
    virtual ~UnitSystem() = default;

    // 0 metric, 1 imperial: the value stored under "Units".
    virtual int getId() const = 0;
    // The length in display units with the given decimals, directly followed by the unit name;
    // cut to bufferSize - 1 characters and always terminated. The characters written.
    virtual int formatLength(float metres, int decimals, size_t bufferSize, char* buffer) const;
    virtual const char* getLengthUnitName() const = 0;
    virtual const char* getSpeedUnitName() const = 0;
    virtual float toDisplayLength(float metres) const = 0;
    virtual float fromDisplayLength(float displayLength) const = 0;
    virtual float toDisplaySpeed(float metresPerSecond) const = 0;
    virtual float fromDisplaySpeed(float displaySpeed) const = 0;
};

// Metres and kilometres per hour.
class MetricUnitSystem : public UnitSystem {
public:
    int getId() const override { return 0; }
    const char* getLengthUnitName() const override { return "m"; }
    const char* getSpeedUnitName() const override { return "km/h"; }
    float toDisplayLength(float metres) const override { return metres; }
    float fromDisplayLength(float displayLength) const override { return displayLength; }
    float toDisplaySpeed(float metresPerSecond) const override { return metresPerSecond * 3.6f; }
    float fromDisplaySpeed(float displaySpeed) const override { return displaySpeed * 0.2777778f; }
};

// Feet and miles per hour; a mile is taken as 1609 m.
class ImperialUnitSystem : public UnitSystem {
public:
    int getId() const override { return 1; }
    const char* getLengthUnitName() const override { return "ft"; }
    const char* getSpeedUnitName() const override { return "mph"; }
    float toDisplayLength(float metres) const override { return metres / 0.3048f; }
    float fromDisplayLength(float displayLength) const override { return displayLength * 0.3048f; }
    float toDisplaySpeed(float metresPerSecond) const override { return metresPerSecond / 1609.0f * 3600.0f; }
    float fromDisplaySpeed(float displaySpeed) const override { return displaySpeed * 1609.0f * 0.00027777778f; }
};

// Replaces the options' unit system by the imperial one for id 1 or the metric one for any
// other id, unless the current one has that id already (then the object stays).
void selectUnitSystem(int id);

// A round step near x for an axis divided into about divisions parts: a multiple of
// 10^floor(log10 x) * 10 / divisions, the nearer of the two around x (a tie gives the lower).
// Values below that base give the base. x must be positive and finite, divisions positive;
// anything else answers 1.
double computeNiceStep(double x, int divisions);
