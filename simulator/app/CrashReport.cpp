#include "simulator/app/CrashReport.h"

#include "model/section/TrackSection.h"
#include "model/services/GlobalServices.h"
#include "model/simulation/CrashSite.h"
#include "simulator/base/SimCommand.h"

namespace {

// The language texts name their blanks ("{section}"); they are filled by plain replacement,
// so a text from a language file is never used as a format.
std::string fillBlank(std::string text, const std::string& blank, const std::string& value) {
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
    const std::string segment = std::to_string(site.segmentIndex + 1);
    switch (site.kind) {
    case CrashSite::kTrainsMet: {
        const std::string text = fillBlank(getLocalizedText("sim.gui.error.crashmet"), "{segment}", segment);
        return fillBlank(text, "{section}", getLocalizedText(sectionKey(site)));
    }
    case CrashSite::kRanOffEnd: return fillBlank(getLocalizedText("sim.gui.error.crashend"), "{segment}", segment);
    default: return getLocalizedText("sim.gui.error.crashstopped");
    }
}

std::string restartLine(const KeyBindingList& bindings) {
    const KeyBinding* restart = findBinding(bindings, CmdResetSim);
    if (restart == nullptr || (restart->key1 == 0 && restart->key2 == 0 && restart->mouseButtons == 0)) {
        return getLocalizedText("sim.gui.error.crashnokey");
    }
    std::string keys;
    restart->getText(keys);
    return fillBlank(getLocalizedText("sim.gui.error.crashrestart"), "{keys}", keys);
}

} // namespace

CrashReport makeCrashReport(const CrashSite& site, const KeyBindingList& bindings) {
    CrashReport report;
    report.headline = getLocalizedText("sim.gui.error.crash");
    report.details = {reasonLine(site), restartLine(bindings)};
    return report;
}
