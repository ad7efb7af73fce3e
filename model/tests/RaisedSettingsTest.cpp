// The track check tells the designer where the ride asks more of a section than its settings,
// and only there: each setting the ride raises is named with the section and the speed or push
// it rides at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/simulation/RaisedSettings.h"
#include "model/simulation/SimulationValidation.h"
#include "model/tests/support/WideLayout.h"

namespace {

// The notes on the layout, which the track check accepts: a setting the ride raises so that
// trains come on is no reason to refuse the track.
std::vector<std::string> notesOf(const std::string& line) {
    wide_layout::Layout layout;
    EXPECT_TRUE(layout.fromText(line)) << line;
    TrackDocument document;
    EXPECT_TRUE(wide_layout::build(document, layout)) << line;
    const SimulationRefusal check = document.explainValidation();
    EXPECT_FALSE(check.refused()) << check.describe();
    return settingsTheRideRaises(document);
}

std::string joined(const std::vector<std::string>& notes) {
    std::string all;
    for (const std::string& note : notes) all += note + "\n";
    return all;
}

} // namespace

// Each setting that as set would leave a train at rest short of what takes it on is named with
// the speed the ride uses instead; settings that bring trains on are named nowhere. (The block
// brake's tyres were a reason to refuse the second track: placement asked whether a train they
// hold comes on at their Speed, not at the speed the ride pushes it to.)
TEST(RaisedSettings, TheCheckNamesEachSettingTheRideRaisesAndNoOther) {
    struct Case {
        const char* what;
        const char* layout;
        std::vector<std::string> notes;  // a fragment of each note, in track order
    };
    const Case cases[] = {
        {"a trim brake without tyres, set to stop trains, before 26 m of flat track to drive tyres",
         "seed 0 trains 1 cars 3 pieces 8 S/20/1/0/10/0 T/10/1 B/6/1/0.4/0/0/0 T/26/1 X/10/1/10 L/20/1 L/20/10 "
         "T/20/10",
         {"Station (segment 1) drives departing trains up to ", "Brake (segment 3) lets trains go at 17 km/h, above "
                                                                 "its Speed-limit less its Hysteresis (0 km/h)"}},
        {"a platform and a block brake whose drive tyres walk trains out onto 30 m of flat track",
         "seed 0 trains 2 cars 3 pieces 8 S/20/1/0/3/0 T/30/1 L/20/1 L/20/10 T/20/10 B/10/1/0.4/5/1/2 T/30/1 "
         "X/10/1/10",
         {"Station (segment 1) drives departing trains up to 15 km/h, above its Speed (3 km/h)",
          "Block brake (segment 6) pushes trains off with its drive tyres at 15 km/h, above their Speed (2 km/h)"}},
        {"settings that bring every train on",
         "seed 0 trains 2 cars 3 pieces 8 S/20/1/0/20/0 L/20/1 L/20/12 T/20/12 T/10/1 B/10/1/0.4/15/1/20 T/10/1 "
         "X/10/1/10",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> notes = notesOf(c.layout);
        ASSERT_EQ(notes.size(), c.notes.size()) << joined(notes);
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_NE(notes[i].find(c.notes[i]), std::string::npos) << c.notes[i] << " in: " << notes[i];
        }
    }
}
