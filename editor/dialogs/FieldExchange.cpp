/*
 * Keeps a dialog's number fields as text beside a parsed value and range, and converts between the
 * two without the process locale. Adding a field records its text twice, as the current text and
 * as the text first shown; comparing the two tells whether the user edited it. Exchange walks the
 * fields in the order they were added, parses and checks those that are enabled and edited, and
 * stops at the first bad one with a message in the user's language. The getters return the stored
 * value, so an edit shows in them only after exchange has read it.
 */
#include "editor/dialogs/FieldExchange.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/platform/SystemInfo.h"

namespace {

// Strips spaces and tabs only; a text made of nothing else becomes empty, which both parsers
// refuse.
std::string trimSpaces(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// from_chars takes no leading '+'; a field does, as users type it.
std::string withoutPlus(const std::string& text) {
    // "+5" becomes "5", but "+-5" and "++5" keep their plus so that from_chars refuses them.
    // Without this check "+-5" would pass as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}

} // namespace

std::string formatFieldFloat(double value) {
    char buffer[64];
    // Six significant digits, with an exponent for large numbers: 1234567 gives "1.23457e+06",
    // which parseFieldFloat reads back.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    if (result.ec != std::errc()) {
        return "0";
    }
    std::string text(buffer, result.ptr);
    // Negative zero would otherwise be shown to the user with its sign.
    return text == "-0" ? "0" : text;
}

bool parseFieldFloat(const std::string& text, double& value) {
    const std::string number = withoutPlus(trimSpaces(text));
    if (number.empty()) {
        return false;
    }
    // Only plain decimal forms: no "inf", "nan" or hex.
    for (char c : number) {
        // A comma fails here, so "1,5" is refused in each language rather than read as 1.
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) {
            return false;
        }
    }
    double parsed = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // from_chars stops at the first character it can't use, so the end pointer must be checked
    // too: "1-2" parses as 1 and leaves "-2" over. A number too large for a double, such as 1e400,
    // fails by the error code. The caller's value is written only on success.
    if (result.ec != std::errc() || result.ptr != number.data() + number.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool parseFieldInteger(const std::string& text, int64_t& value) {
    const std::string number = withoutPlus(trimSpaces(text));
    if (number.empty()) {
        return false;
    }
    int64_t parsed = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed, 10);
    // "12.0" stops at the point and is refused, as is a number that does not fit 64 bits.
    if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return false;
    }
    value = parsed;
    return true;
}

FieldExchange::FieldExchange() : german_(vx3d::system::isGermanUserLocale()) {}

FieldExchange::FieldExchange(bool german) : german_(german) {}

void FieldExchange::addFloat(int id, double value, double minimum, double maximum) {
    Field field;
    field.id = id;
    field.isFloat = true;
    // The value keeps its full precision while the text is rounded; an unedited field therefore
    // still returns the exact number.
    field.value = value;
    field.text = formatFieldFloat(value);
    field.shownText = field.text;
    // The field must be in the list before setRange, which looks it up by id.
    fields_.push_back(field);
    // The bounds as they read back from their own text, like the value does.
    setRange(id, minimum, maximum);
}

void FieldExchange::setRange(int id, double minimum, double maximum) {
    Field* field = find(id);
    if (field == nullptr || !field->isFloat) {
        return;
    }
    field->minimumText = formatFieldFloat(minimum);
    field->maximumText = formatFieldFloat(maximum);
    // Compares against the rounded bound the user sees. A maximum of 124.2738 is shown as 124.274;
    // checked against the unrounded number, typing that very bound would be refused.
    parseFieldFloat(field->minimumText, field->minimum);
    parseFieldFloat(field->maximumText, field->maximum);
}

void FieldExchange::addInteger(int id, int64_t value, int64_t minimum, int64_t maximum) {
    Field field;
    field.id = id;
    // Integers share the double member with floats, which holds whole numbers exactly up to 2^53.
    field.value = static_cast<double>(value);
    field.text = std::to_string(value);
    field.shownText = field.text;
    field.minimum = static_cast<double>(minimum);
    field.maximum = static_cast<double>(maximum);
    field.minimumText = std::to_string(minimum);
    field.maximumText = std::to_string(maximum);
    fields_.push_back(field);
}

// Returns the first field with the id. The pointer goes into the vector, so it must not be kept
// across adding another field.
FieldExchange::Field* FieldExchange::find(int id) {
    for (Field& field : fields_) {
        if (field.id == id) {
            return &field;
        }
    }
    return nullptr;
}

const FieldExchange::Field* FieldExchange::find(int id) const {
    // The cast only reuses the search above, which changes nothing.
    return const_cast<FieldExchange*>(this)->find(id);
}

bool FieldExchange::hasField(int id) const { return find(id) != nullptr; }

const std::string& FieldExchange::getText(int id) const {
    static const std::string empty;
    const Field* field = find(id);
    return field != nullptr ? field->text : empty;
}

void FieldExchange::setText(int id, const std::string& text) {
    if (Field* field = find(id)) {
        // Leaves shownText alone, as it is the mark that isEdited and exchange compare with. The
        // text is not parsed until exchange, so half-typed numbers are accepted here.
        field->text = text;
    }
}

void FieldExchange::setEnabled(int id, bool enabled) {
    if (Field* field = find(id)) {
        field->enabled = enabled;
    }
}

bool FieldExchange::isEnabled(int id) const {
    const Field* field = find(id);
    return field != nullptr && field->enabled;
}

bool FieldExchange::isEdited(int id) const {
    const Field* field = find(id);
    return field != nullptr && field->text != field->shownText;
}

bool FieldExchange::exchange(FieldError& error) {
    for (Field& field : fields_) {
        // A field the user did not touch keeps the value it came with, inside its range or not:
        // a stored value outside the range (a deviation of 0.5 s under a minimum of 1 s, from a
        // file or a converted design) must not hold the dialog shut over a number nobody changed.
        if (!field.enabled || field.text == field.shownText) {
            continue;
        }
        double value = 0.0;
        bool isNumber = false;
        if (field.isFloat) {
            isNumber = parseFieldFloat(field.text, value);
        } else {
            int64_t integer = 0;
            isNumber = parseFieldInteger(field.text, integer);
            value = static_cast<double>(integer);
        }
        // Tested before the range, since value is only a placeholder 0 when parsing failed.
        if (!isNumber) {
            error.id = field.id;
            error.message = numberMessage(field);
            return false;
        }
        // Both bounds are allowed values: with 1 to 32, both 1 and 32 pass and 33 is refused.
        if (value < field.minimum || value > field.maximum) {
            error.id = field.id;
            error.message = rangeMessage(field);
            return false;
        }
        field.value = value;
    }
    return true;
}

double FieldExchange::getFloat(int id) const {
    const Field* field = find(id);
    return field != nullptr ? field->value : 0.0;
}

int64_t FieldExchange::getInteger(int id) const {
    const Field* field = find(id);
    // The cast drops any fraction, so a float field read this way is cut toward zero.
    return field != nullptr ? static_cast<int64_t>(field->value) : 0;
}

std::vector<int> FieldExchange::getIds() const {
    std::vector<int> ids;
    for (const Field& field : fields_) {
        ids.push_back(field.id);
    }
    return ids;
}

std::string FieldExchange::numberMessage(const Field& field) const {
    if (german_) {
        return field.isFloat ? "Bitte geben Sie eine Zahl ein." : "Bitte geben Sie eine ganze Zahl ein.";
    }
    return field.isFloat ? "Please enter a number." : "Please enter a whole number.";
}

std::string FieldExchange::rangeMessage(const Field& field) const {
    // Uses the stored bound texts, so the message names the limits in the form that was checked,
    // as in "Please enter a whole number between 1 and 32."
    const std::string& low = field.minimumText;
    const std::string& high = field.maximumText;
    if (german_) {
        return (field.isFloat ? "Bitte geben Sie eine Zahl zwischen " : "Bitte geben Sie eine ganze Zahl zwischen ") +
               low + " und " + high + " ein.";
    }
    return (field.isFloat ? "Please enter a number between " : "Please enter a whole number between ") + low +
           " and " + high + ".";
}
