#pragma once
#include <array>
#include <memory>
#include <vector>

#include "editor/commands/VXTrackCommand.h"
#include "editor/dialogs/CoasterSettings.h"

class CoasterStyle;

// The coaster's style, friction model, operating mode, trains and nine track colours through
// the coaster settings sheet. The style list (every style of ids 0-99) is made by the first
// execution and owned until the command goes.
class VXCoasterSettingsCommand : public VXTrackCommand {
public:
    explicit VXCoasterSettingsCommand(TrackDocument& document);
    ~VXCoasterSettingsCommand() override;

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.coastersettings.caption"); }

    static constexpr int kStyleIdCount = 100;

private:
    void applyTrains(const std::array<TrainSettings, CoasterSettings::kMaxTrains>& trains);
    void applyColors(const std::array<uint32_t, 9>& colors);

    std::vector<std::unique_ptr<CoasterStyle>> styles;
    uint32_t savedStyleIndex = 0;
    uint8_t savedFriction = 0;
    uint32_t savedMode = 0;
    int savedTrainCount = 0;
    int savedCarsPerTrain = 0;
    std::array<TrainSettings, CoasterSettings::kMaxTrains> savedTrains;
    std::array<uint32_t, 9> savedColors{};
    CoasterSettings settings;
    bool firstExecution = true;
};
