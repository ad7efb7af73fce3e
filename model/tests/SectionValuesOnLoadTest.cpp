#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/files/MemoryFile.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/tests/support/TrackBuilder.h"

namespace {

using namespace track_builder::kinds;

// A circuit with a section of every working kind: station (segment 1), lift (2), transport
// (3), brake (4). change sets values on it; the result is the bytes the writer makes.
std::string trackFileWith(const std::function<void(TrackDocument&)>& change) {
    installTrackFileFormat();
    TrackDocument document;
    track_builder::buildTrack(document, {S, L, X, B, T, T}, 20.0f, true);
    change(document);
    vx3d::intern::MemoryFile file;
    std::string error;
    EXPECT_EQ(document.saveToFile(file, error), 0) << error;
    return std::string(reinterpret_cast<const char*>(file.getData()), file.getSize());
}

int loadBytes(TrackDocument& document, const std::string& bytes) {
    vx3d::intern::MemoryFile file;
    file.openWrite();
    file.write(bytes.data(), bytes.size(), 1);
    file.close();
    return document.load(file);
}

template <class Section>
Section& sectionAt(TrackDocument& document, int segment) {
    return *static_cast<Section*>(document.spline().getSegment(segment)->getSection());
}

void stationDrive(TrackDocument& d, bool present, float acceleration) {
    sectionAt<StationSection>(d, 0).setTransportDrive(present, 0, 2.7778f, acceleration, 1.96333f, false, 15.7f);
}

} // namespace

// A value the settings dialog would refuse ends the load, with the segment (counted from 1)
// and the value named; a value the section does not use (a drive it has not) may stand, as
// the dialog leaves a disabled field as it is. A stored float that is not a finite number ends
// the load as it is read, whatever it is.
TEST(SectionValuesOnLoad, AValueTheDialogWouldRefuseEndsTheLoadNamingTheSegmentAndTheValue) {
    struct Case { const char* name; std::function<void(TrackDocument&)> change; const char* words; };
    const Case cases[] = {
        {"as the dialog leaves them", [](TrackDocument&) {}, nullptr},
        {"station drive acceleration -2.6e38", [](TrackDocument& d) { stationDrive(d, true, -2.6e38f); },
         "segment 1 (station): the drive acceleration -2.6e+38 m/s² is outside 0 to 49.08 m/s²"},
        {"station drive acceleration out of range but no drive", [](TrackDocument& d) { stationDrive(d, false, 80.0f); },
         nullptr},
        {"station drive acceleration NaN and no drive", [](TrackDocument& d) { stationDrive(d, false, NAN); },
         "Invalid number"},
        {"station wait 0 s, as converted designs store it",
         [](TrackDocument& d) { sectionAt<StationSection>(d, 0).setWaitTimes(0.0f, 0.0f, 0.0f, 0.0f); }, nullptr},
        {"station wait -1 s",
         [](TrackDocument& d) { sectionAt<StationSection>(d, 0).setWaitTimes(30.0f, -1.0f, 40.0f, 5.0f); },
         "segment 1 (station): the shortest wait -1 s is outside 0 to 1000 s"},
        {"lift speed infinite",
         [](TrackDocument& d) { sectionAt<LiftSection>(d, 1).setLiftParameters(0, INFINITY, 10.8f, 0.98f, false); },
         "Invalid number"},
        {"transport speed 300 km/h",
         [](TrackDocument& d) {
             sectionAt<TransportSection>(d, 2).setDriveParameters(300.0f / 3.6f, 5.89f, 1.96f, 0, false);
         },
         "segment 3 (transport): the drive speed 300 km/h is outside 1 to 200 km/h"},
        {"brake deceleration 0",
         [](TrackDocument& d) { sectionAt<BrakeSection>(d, 3).setBrakeParameters(5.5556f, 0.0f, 1.3889f, 0.33f, false); },
         "segment 4 (brake): the brake deceleration 0 m/s² is outside 0.9817 to 39.27 m/s²"},
    };
    for (const Case& c : cases) {
        const std::string bytes = trackFileWith(c.change);
        TrackDocument document;
        const int result = loadBytes(document, bytes);
        if (c.words == nullptr) {
            EXPECT_EQ(result, 0) << c.name << ": " << document.getLastError();
            continue;
        }
        EXPECT_NE(result, 0) << c.name;
        EXPECT_NE(document.getLastError().find(c.words), std::string::npos)
            << c.name << ": " << document.getLastError();
    }
}

// The file of the report: a station whose stored drive acceleration is -2.6e38 (and whose
// waits are out of range too) loaded, passed the track check and drove its train to minus
// infinity.
TEST(SectionValuesOnLoad, TheReportedTrackDoesNotLoad) {
    installTrackFileFormat();
    std::ifstream in(test_folders::testDataFolder() + "/rides/station-drive-acceleration-huge-negative.vxtrack",
                     std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TrackDocument document;
    EXPECT_NE(loadBytes(document, bytes), 0);
    EXPECT_NE(document.getLastError().find("Damaged file: segment 1 (station): the "), std::string::npos)
        << document.getLastError();
}
