// The section dialogs over the tracks users meet first: the ones the program ships and the
// ones the converter makes. Their stored values are what the editor's own dialogs accept, and a
// dialog takes OK over values the user left as they came, even outside a field's range.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "converter/RCTcoaster.h"
#include "converter/tests/DesignEncoder.h"
#include "engine/tests/support/TestFolders.h"
#include "editor/commands/VXBrakeSegmentSettingsCommand.h"
#include "editor/commands/VXLiftSegmentSettingsCommand.h"
#include "editor/commands/VXStationSegmentSettingsCommand.h"
#include "editor/commands/VXTransportSegmentSettingsCommand.h"
#include "editor/dialogs/BrakeSegmentSettingsDialogModel.h"
#include "editor/dialogs/LiftSegmentSettingsDialogModel.h"
#include "editor/dialogs/StationSegmentSettingsDialogModel.h"
#include "editor/dialogs/TransportSegmentSettingsDialogModel.h"
#include "editor/history/Command.h"
#include "editor/plugins/RCTPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/FakeSettingsDialogs.h"
#include "engine/files/NormalFile.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/track/TrackSegment.h"

namespace fs = std::filesystem;

namespace {

using Station = StationSegmentSettingsDialogModel;

const fs::path kProgramFolder = test_folders::programFolder();
const fs::path kShippedDemo = kProgramFolder / "tracks" / "Tarvelon Demo.vxtrack";

// Every enabled number of the dialog typed again as it shows, with a space after it: the text
// counts as edited, so OK checks each value against its range as if the user had typed it.
void retypeEveryNumber(DialogModel& model) {
    for (int id : model.getControlIds()) {
        double value = 0.0;
        if (model.isEnabled(id) && parseFieldFloat(model.getText(id), value)) {
            model.setText(id, model.getText(id) + " ");
        }
    }
}

struct StationValues {
    float waits[4] = {};
    float mainDeceleration = 0.0f, preSpeed = 0.0f, preDeceleration = 0.0f, preHysteresis = 0.0f;
    bool preBrake = false, drive = false, launch = false;
    int32_t driveKind = 0;
    float driveSpeed = 0.0f, driveAcceleration = 0.0f, driveDeceleration = 0.0f, launchAcceleration = 0.0f;
};

StationValues valuesOf(const StationSection& station) {
    StationValues v;
    station.getWaitTimes(v.waits[0], v.waits[1], v.waits[2], v.waits[3]);
    station.getDispatchParameters(v.mainDeceleration, v.preBrake, v.preSpeed, v.preDeceleration, v.preHysteresis);
    station.getTransportDrive(v.drive, v.driveKind, v.driveSpeed, v.driveAcceleration, v.driveDeceleration,
                              v.launch, v.launchAcceleration);
    return v;
}

class ShippedTrackSettings : public ::testing::Test {
protected:
    ShippedTrackSettings() {
        installTrackFileFormat();
        createScene();
        scene = getScene();
        document = scene->getDocument();
    }
    ~ShippedTrackSettings() override {
        scene->getPlugInRegistry().removePlugIns();
        deleteScene();
        trackFileFormat() = TrackFileFormat{};
    }

    void load(const fs::path& path) {
        scene->clear();
        auto file = vx3d::createNormalFile(path.string());
        ASSERT_EQ(document->load(*file), 0) << path << ": " << document->getLastError();
    }

    // A design of the closed rectangle with the dwell given, converted by the shipped converter
    // and saved where load finds it.
    fs::path convertedDesign(uint8_t waitMinimum, uint8_t waitMaximum) {
        if (scene->getPlugInRegistry().getRCTPlugIn() == nullptr) {
            scene->getPlugInRegistry().installPlugIns(kProgramFolder.string(), folder.file("plugins"));
        }
        const RCTPlugIn* converter = scene->getPlugInRegistry().getRCTPlugIn();
        EXPECT_NE(converter, nullptr) << "the shipped converter in " << kProgramFolder;
        if (converter == nullptr) {
            return {};
        }
        rct2vx::testing::DesignBuilder design = rct2vx::testing::closedRectangle();
        design.bytes[rct2vx::design::kWaitMinimum] = waitMinimum;
        design.bytes[rct2vx::design::kWaitMaximum] = waitMaximum;
        const std::vector<uint8_t> bytes = rct2vx::testing::encodeDesign(design);
        const std::string designPath = folder.file("design.td4");
        std::ofstream(designPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const int32_t size = converter->convert(designPath.c_str());
        EXPECT_GT(size, 0) << (converter->getErrorText() != nullptr ? converter->getErrorText() : "");
        if (size <= 0) {
            return {};
        }
        std::vector<char> track(static_cast<size_t>(size));
        converter->copyTrack(reinterpret_cast<unsigned char*>(track.data()));
        converter->reset();
        const fs::path trackPath = folder.file("converted.vxtrack");
        std::ofstream(trackPath, std::ios::binary).write(track.data(), static_cast<std::streamsize>(track.size()));
        return trackPath;
    }

    int firstStation() const {
        for (int i = 0; i < document->spline().getSegmentCount(); ++i) {
            if (dynamic_cast<StationSection*>(document->spline().getSegment(i)->getSection()) != nullptr) {
                return i;
            }
        }
        return -1;
    }

    TempFolder folder{"shipped_track_settings"};
    FakeSettingsDialogs fake;
    VXScene* scene = nullptr;
    TrackDocument* document = nullptr;
};

} // namespace

// Tick Launch (choosing the transport device first where the station has none), OK: the dialog
// closes, the station launches, and every value the user did not touch is what it was, the
// deviation under the dialog's 1 s minimum included.
TEST_F(ShippedTrackSettings, TickingLaunchOnAStationIsAcceptedAndKeepsTheUntouchedValues) {
    struct Case {
        const char* name;
        std::function<fs::path()> track;
        float deviation;  // set before the dialog opens; 0: as the track holds it
        bool deviationUnderTheRange;
    };
    const Case cases[] = {
        {"the shipped demo", [] { return kShippedDemo; }, 0.0f, false},
        // The demo's station as the generator wrote it before its deviation was within range.
        {"the demo with its earlier deviation", [] { return kShippedDemo; }, 0.5f, true},
        {"a converted design with a dwell of 1 to 2 s", [this] { return convertedDesign(1, 2); }, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.track();
        ASSERT_FALSE(path.empty());
        load(path);
        const int index = firstStation();
        ASSERT_GE(index, 0);
        auto& station = *dynamic_cast<StationSection*>(document->spline().getSegment(index)->getSection());
        if (c.deviation > 0.0f) {
            float mean = 0.0f, minimum = 0.0f, maximum = 0.0f, deviation = 0.0f;
            station.getWaitTimes(mean, minimum, maximum, deviation);
            station.setWaitTimes(mean, minimum, maximum, c.deviation);
        }
        const StationValues before = valuesOf(station);
        EXPECT_EQ(before.waits[3] < 1.0f, c.deviationUnderTheRange) << before.waits[3];

        bool accepted = false;
        fake.station = [&accepted](TrackSegmentSettings& track, StationSectionSettings& s) {
            Station model(track, s);
            if (!model.isChecked(Station::kDeviceTransport)) {
                model.check(Station::kDeviceTransport, true);
            }
            model.check(Station::kLaunch, true);
            accepted = model.ok();
            return accepted;
        };
        fake.calls.clear();
        scene->execute(new VXStationSegmentSettingsCommand(*document, index));
        EXPECT_TRUE(accepted) << fake.dump();
        EXPECT_EQ(fake.count("showMessageBox"), 0) << fake.dump();

        const StationValues after = valuesOf(station);
        EXPECT_TRUE(after.drive);
        EXPECT_TRUE(after.launch);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(after.waits[i], before.waits[i]) << "wait value " << i;
        }
        EXPECT_EQ(after.mainDeceleration, before.mainDeceleration);
        EXPECT_EQ(after.driveSpeed, before.driveSpeed);
        EXPECT_EQ(after.driveAcceleration, before.driveAcceleration);
        EXPECT_EQ(after.driveDeceleration, before.driveDeceleration);
        EXPECT_EQ(after.launchAcceleration, before.launchAcceleration);
        EXPECT_EQ(after.preSpeed, before.preSpeed);
        EXPECT_EQ(after.preDeceleration, before.preDeceleration);
        EXPECT_EQ(after.preHysteresis, before.preHysteresis);
    }
}

// Every section of every shipped track opened in its dialog, each number typed again as it
// shows: OK takes them all. A shipped value that the dialog would refuse once touched is a fault
// of the track, not of the user.
TEST_F(ShippedTrackSettings, EveryShippedSectionsValuesPassItsDialogRetyped) {
    std::vector<fs::path> tracks{kShippedDemo};
    for (const auto& entry : fs::directory_iterator(kProgramFolder / "tracks" / "styles")) {
        if (entry.path().extension() == ".vxtrack") {
            tracks.push_back(entry.path());
        }
    }
    ASSERT_GT(tracks.size(), 1u) << "the style circuits in " << kProgramFolder;

    std::vector<std::string> refused;
    std::string where;
    const auto retyped = [&](DialogModel& model) {
        retypeEveryNumber(model);
        fake.calls.clear();
        if (!model.ok()) {
            refused.push_back(where + ": field " + std::to_string(model.getFocusId()) + ", " + fake.dump());
        }
        return false;  // Cancel: the track stays as loaded
    };
    fake.transport = [&](TrackSegmentSettings& t, TransportSectionSettings& s) {
        TransportSegmentSettingsDialogModel model(t, s);
        return retyped(model);
    };
    fake.lift = [&](TrackSegmentSettings& t, LiftSectionSettings& s) {
        LiftSegmentSettingsDialogModel model(t, s);
        return retyped(model);
    };
    fake.brake = [&](TrackSegmentSettings& t, BrakeSectionSettings& s) {
        BrakeSegmentSettingsDialogModel model(t, s);
        return retyped(model);
    };
    fake.station = [&](TrackSegmentSettings& t, StationSectionSettings& s) {
        Station model(t, s);
        return retyped(model);
    };

    int dialogs = 0;
    for (const fs::path& path : tracks) {
        load(path);
        for (int i = 0; i < document->spline().getSegmentCount(); ++i) {
            const TrackSection* section = document->spline().getSegment(i)->getSection();
            where = path.filename().string() + " segment " + std::to_string(i);
            Command* command = nullptr;
            if (dynamic_cast<const StationSection*>(section) != nullptr) {
                command = new VXStationSegmentSettingsCommand(*document, i);
            } else if (dynamic_cast<const BrakeSection*>(section) != nullptr) {
                command = new VXBrakeSegmentSettingsCommand(*document, i);
            } else if (dynamic_cast<const LiftSection*>(section) != nullptr) {
                command = new VXLiftSegmentSettingsCommand(*document, i);
            } else if (dynamic_cast<const TransportSection*>(section) != nullptr) {
                command = new VXTransportSegmentSettingsCommand(*document, i);
            }
            if (command != nullptr) {
                ++dialogs;
                scene->execute(command);  // the history owns it
            }
        }
    }
    EXPECT_GT(dialogs, static_cast<int>(tracks.size()));
    for (const std::string& line : refused) {
        ADD_FAILURE() << line;
    }
}
