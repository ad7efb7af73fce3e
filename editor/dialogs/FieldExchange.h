#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The text exchange of a dialog's number fields. A dialog model adds its fields in the order
// they are checked, each with its value and allowed range already in display units (km/h or
// mph, g, seconds...); the view shows and edits the texts; exchange reads every enabled field
// the user edited back in order and stops at the first text that is no number or lies outside
// its range. A field whose text is still the one it was shown with keeps its value as added,
// even outside its range: a dialog never refuses OK over a value the user did not change.
//
// Floats are shown with six significant digits ("%g"), never through the process locale. A
// bound is formatted and read back exactly as the value is, so a value shown at a bound (200
// km/h stored as 55.555557 m/s) passes unedited.
struct FieldError {
    int id = 0;           // the field to focus
    std::string message;  // in the user's language
};

class FieldExchange {
public:
    // Messages in German or English; by default as the user's locale chooses the editor's texts.
    FieldExchange();
    explicit FieldExchange(bool german);

    void addFloat(int id, double value, double minimum, double maximum);
    void addInteger(int id, int64_t value, int64_t minimum, int64_t maximum);

    // A new range for a float field whose bounds depend on other controls (display units).
    void setRange(int id, double minimum, double maximum);

    bool hasField(int id) const;
    const std::string& getText(int id) const;  // "" for an unknown id
    void setText(int id, const std::string& text);
    // A disabled field is neither checked nor read: its value stays as it was added.
    void setEnabled(int id, bool enabled);
    bool isEnabled(int id) const;
    // True when the text differs from the one the field was shown with.
    bool isEdited(int id) const;

    // Reads every enabled, edited field in order; at the first bad one answers false with its id
    // and message and leaves the values of the fields before it read, the others as they were.
    bool exchange(FieldError& error);

    // The value read by exchange (or as added, before it or for a disabled field); 0 for an
    // unknown id.
    double getFloat(int id) const;
    int64_t getInteger(int id) const;

    std::vector<int> getIds() const;

private:
    struct Field {
        int id = 0;
        bool isFloat = false;
        bool enabled = true;
        std::string text;
        std::string shownText;
        double value = 0.0;
        double minimum = 0.0;
        double maximum = 0.0;
        std::string minimumText;
        std::string maximumText;
    };
    Field* find(int id);
    const Field* find(int id) const;
    std::string numberMessage(const Field& field) const;
    std::string rangeMessage(const Field& field) const;

    bool german_ = false;
    std::vector<Field> fields_;
};

// "%g" with six significant digits and '.' as the decimal point.
std::string formatFieldFloat(double value);
// The whole text (spaces around it aside) as a finite decimal number; false otherwise.
bool parseFieldFloat(const std::string& text, double& value);
// The whole text (spaces around it aside) as a decimal integer with an optional sign.
bool parseFieldInteger(const std::string& text, int64_t& value);
