/*
 * Shows the settings sheet once, then switches the document between two sets of values: those read
 * before the sheet opened and those it returned. The first execution collects the styles and the
 * old values and asks the user; a redo skips this and applies the stored settings. Both directions
 * work in the same order: style, rebuilt trains, values of each train, colours, operating mode,
 * update. Styles are compared by their position in the list and turned into a style id only for
 * the document.
 */
#include "editor/commands/VXCoasterSettingsCommand.h"

#include "editor/ui/UserInterfacePort.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/document/TrackDocument.h"
#include "model/train/Train.h"

namespace {

// The sheet's colour order (main track, rail, tie, support, car, seat, gear, restraint, tunnel)
// in the document's colour indices.
constexpr TrackColorIndex kSheetColors[9] = {kColorMainRail, kColorRunningRails, kColorCrossTies,
                                             kColorSupports, kColorCars,         kColorSeats,
                                             kColorBogies,   kColorRestraints,   kColorTunnel};

} // namespace

VXCoasterSettingsCommand::VXCoasterSettingsCommand(TrackDocument& document) : VXTrackCommand(document) {}

// Defined here, where CoasterStyle is complete: the header only declares it, and destroying the
// owned styles needs the full type.
VXCoasterSettingsCommand::~VXCoasterSettingsCommand() = default;

bool VXCoasterSettingsCommand::execute() {
    // Stays true until the sheet is accepted, so executing again after a cancel collects
    // everything afresh; that is why the list is cleared first.
    if (firstExecution) {
        styles.clear();
        for (unsigned id = 0; id < kStyleIdCount; ++id) {
            // An id without a style gives null and is left out, so position and id can differ: if
            // only ids 0, 2 and 5 existed, id 5 would sit at index 2.
            if (std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false)) {
                styles.push_back(std::move(style));
            }
        }
        savedStyleIndex = 0;
        // When no list entry has the document's id, the saved index stays 0, the first entry.
        const int documentStyleId = document.getStyle() != nullptr ? document.getStyle()->getStyleId() : -1;
        for (size_t i = 0; i < styles.size(); ++i) {
            if (styles[i]->getStyleId() == documentStyleId) {
                savedStyleIndex = static_cast<uint32_t>(i);
                break;
            }
        }
        savedFriction = document.trains().getImprovedFriction();
        savedTrainCount = document.trains().getTrainCount();
        savedCarsPerTrain = document.trains().getCarsPerTrain();
        savedMode = static_cast<uint32_t>(document.spline().getShuttleMode());
        for (int i = 0; i < 9; ++i) {
            savedColors[static_cast<size_t>(i)] = document.properties().getColor(kSheetColors[i]);
        }
        for (int i = 0; i < CoasterSettings::kMaxTrains; ++i) {
            TrainSettings& entry = savedTrains[static_cast<size_t>(i)];
            if (const Train* train = document.trains().getTrainChecked(i)) {
                entry.carTextures = train->getName();
                entry.carColor = train->carColor;
                entry.individualCarColor = train->individualColor ? 1 : 0;
            } else {
                // Blanks the slot of a train that does not exist, so nothing stays in it from an
                // earlier execution that was cancelled.
                entry = TrainSettings{};
            }
        }

        CoasterSettings record;
        record.styleIndex = savedStyleIndex;
        record.currentStyleIndex = savedStyleIndex;
        record.improvedFriction = savedFriction;
        for (const auto& style : styles) {
            // The record gets bare pointers, and it is kept in settings afterwards, so the styles
            // must stay in their owning list as long as the command lives.
            record.styles.push_back(style.get());
        }
        record.operatingMode = savedMode;
        record.trainCount = savedTrainCount;
        record.carsPerTrain = savedCarsPerTrain;
        record.trains = savedTrains;
        record.colors = savedColors;
        // Up to here the document has only been read, so a cancel has nothing to put back.
        if (!userInterface().showCoasterSettingsDialog(record)) {
            return false;
        }
        settings = std::move(record);
        firstExecution = false;
    }
    // The friction model is set together with the style, so a change of friction alone counts too:
    // style index 3 kept, friction 0 to 1, still calls setStyle with the same id.
    const bool styleChanged = settings.styleIndex != savedStyleIndex || settings.improvedFriction != savedFriction;
    if (styleChanged && settings.styleIndex < styles.size()) {
        document.setStyle(styles[settings.styleIndex]->getStyleId(), settings.improvedFriction);
    }
    // Has to come before applyTrains, which writes names and colours into the trains that exist at
    // that moment.
    document.rebuildTrains(settings.trainCount, settings.carsPerTrain, styleChanged);
    applyTrains(settings.trains);
    applyColors(settings.colors);
    document.spline().setShuttleMode(static_cast<int32_t>(settings.operatingMode));
    updateAll();
    return true;
}

void VXCoasterSettingsCommand::undo() {
    const bool styleChanged = settings.styleIndex != savedStyleIndex || settings.improvedFriction != savedFriction;
    if (styleChanged && savedStyleIndex < styles.size()) {
        document.setStyle(styles[savedStyleIndex]->getStyleId(), savedFriction);
    }
    document.rebuildTrains(savedTrainCount, savedCarsPerTrain, settings.styleIndex != savedStyleIndex);
    applyTrains(savedTrains);
    applyColors(savedColors);
    document.spline().setShuttleMode(static_cast<int32_t>(savedMode));
    updateAll();
}

void VXCoasterSettingsCommand::applyTrains(const std::array<TrainSettings, CoasterSettings::kMaxTrains>& trains) {
    // Bounded by the trains the document really has and by the array: with 3 trains, entries 3 and
    // up are ignored.
    for (int i = 0; i < document.trains().getTrainCount() && i < CoasterSettings::kMaxTrains; ++i) {
        Train* train = document.trains().getTrain(i);
        const TrainSettings& entry = trains[static_cast<size_t>(i)];
        train->setName(entry.carTextures);
        train->carColor = entry.carColor;
        train->individualColor = entry.individualCarColor != 0;
    }
}

// Uses the same table as the reading in execute, so a value returns to the colour it came from:
// slot 3 is the supports colour both times.
void VXCoasterSettingsCommand::applyColors(const std::array<uint32_t, 9>& colors) {
    for (int i = 0; i < 9; ++i) {
        document.properties().setColor(kSheetColors[i], colors[static_cast<size_t>(i)]);
    }
}
