/*
 * Turns a CrashSite into the lines shown after a crash. makeCrashReport puts the reason first,
 * then a cause if one is known, then how to restart. Each line starts as a language text whose
 * named blanks are filled with segment numbers, section names, speeds, lengths or keys. Nothing is
 * kept between calls.
 */
#include "simulator/app/CrashReport.h"

#include <cmath>

#include "model/section/TrackSection.h"
#include "model/services/GlobalServices.h"
#include "model/simulation/CrashSite.h"
#include "simulator/base/SimCommand.h"

namespace {

// The language texts name their blanks ("{section}"); they are filled by plain replacement,
// so a text from a language file is never used as a format.
std::string fillBlank(std::string text, const std::string& blank, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the blank itself
    // cannot cause an endless loop. A text without the blank comes back unchanged.
    for (size_t at = text.find(blank); at != std::string::npos; at = text.find(blank, at + value.size())) {
        text.replace(at, blank.size(), value);
    }
    return text;
}

const char* sectionKey(const CrashSite& site) {
    switch (site.sectionKind) {
    case kSectionStation: return "sim.gui.section.station";
    case kSectionLift: return "sim.gui.section.lift";
    case kSectionTransport: return "sim.gui.section.transport";
    case kSectionBrake: return site.blockSection ? "sim.gui.section.blockbrake" : "sim.gui.section.brake";
    default: return "sim.gui.section.track";
    }
}

std::string reasonLine(const CrashSite& site) {
    // Segment indexes count from 0, so index 0 reads as segment 1.
    const std::string segment = std::to_string(site.segmentIndex + 1);
    switch (site.kind) {
    case CrashSite::kTrainsMet: {
        const std::string text = fillBlank(getLocalizedText("sim.gui.error.crashmet"), "{segment}", segment);
        return fillBlank(text, "{section}", getLocalizedText(sectionKey(site)));
    }
    case CrashSite::kRanOffEnd: return fillBlank(getLocalizedText("sim.gui.error.crashend"), "{segment}", segment);
    case CrashSite::kSpeedOutOfBounds: {
        const std::string text = fillBlank(getLocalizedText("sim.gui.error.crashspeed"), "{segment}", segment);
        return fillBlank(text, "{section}", getLocalizedText(sectionKey(site)));
    }
    // Any other kind gets a general text with no blanks to fill.
    default: return getLocalizedText("sim.gui.error.crashstopped");
    }
}

// Whole km/h or mph. The speed a train came in at is rounded up and what a section stops down,
// so that "came in at" never reads as the limit itself.
std::string speedText(float metresPerSecond, bool imperial, bool roundUp) {
    // The tolerance of 0.001 keeps conversion noise from adding or losing a whole unit. A limit of
    // 10 m/s reads 36 km/h, and an entry at 10.01 m/s, which is 36.036 km/h, rounds up to 37.
    const double value = static_cast<double>(metresPerSecond) * (imperial ? 2.2369363 : 3.6);
    const double whole = roundUp ? std::ceil(value - 1e-3) : std::floor(value + 1e-3);
    // Converting an infinity or a NaN to an integer is undefined, so such a speed is printed as 0.
    return std::to_string(static_cast<long long>(std::isfinite(whole) ? whole : 0.0)) + (imperial ? " mph" : " km/h");
}

std::string lengthText(float metres, bool imperial) {
    // Lengths go to the nearest unit, unlike speeds: 30.48 m reads 100 ft.
    const double value = static_cast<double>(metres) * (imperial ? 3.2808399 : 1.0);
    return std::to_string(static_cast<long long>(std::isfinite(value) ? std::lround(value) : 0)) +
           (imperial ? " ft" : " m");
}

// Why the ride stopped and what a designer can change, from what the simulation knows; empty
// when it knows nothing more than where.
std::string causeLine(const CrashSite& site, bool imperial) {
    if (site.kind == CrashSite::kSpeedOutOfBounds) {
        return getLocalizedText("sim.gui.error.crashoutofrange");
    }
    // The cause is consulted only when trains met; for the remaining kinds the empty string makes
    // the caller leave the line out.
    if (site.kind != CrashSite::kTrainsMet) {
        return {};
    }
    switch (site.cause) {
    case CrashSite::kCameInTooFast: {
        // The advice depends on the kind of the block's section; a kind that is neither station
        // nor lift gets the brake text.
        const char* key = site.blockSectionKind == kSectionStation ? "sim.gui.error.crashfaststation"
                          : site.blockSectionKind == kSectionLift  ? "sim.gui.error.crashfastlift"
                                                                   : "sim.gui.error.crashfastbrake";
        std::string text = fillBlank(getLocalizedText(key), "{speed}", speedText(site.entrySpeed, imperial, true));
        text = fillBlank(text, "{limit}", speedText(site.stoppableSpeed, imperial, false));
        return fillBlank(text, "{length}", lengthText(site.blockLength, imperial));
    }
    case CrashSite::kTooManyTrains: return getLocalizedText("sim.gui.error.crashtoomany");
    case CrashSite::kRolledBack: return getLocalizedText("sim.gui.error.crashrolledback");
    default: return {};
    }
}

std::string restartLine(const KeyBindingList& bindings) {
    const KeyBinding* restart = findBinding(bindings, CmdResetSim);
    // A binding can exist with nothing assigned, so it counts as unbound when both keys and the
    // mouse buttons are 0.
    if (restart == nullptr || (restart->key1 == 0 && restart->key2 == 0 && restart->mouseButtons == 0)) {
        return getLocalizedText("sim.gui.error.crashnokey");
    }
    std::string keys;
    restart->getText(keys);
    return fillBlank(getLocalizedText("sim.gui.error.crashrestart"), "{keys}", keys);
}

} // namespace

CrashReport makeCrashReport(const CrashSite& site, const KeyBindingList& bindings, bool imperial) {
    CrashReport report;
    report.headline = getLocalizedText("sim.gui.error.crash");
    report.details.push_back(reasonLine(site));
    std::string cause = causeLine(site, imperial);
    if (!cause.empty()) {
        report.details.push_back(std::move(cause));
    }
    report.details.push_back(restartLine(bindings));
    return report;
}
