#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/tests/TempFolder.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

// Each case starts from a fresh editor state with a recording port and a folder of its own.
class TerraformerFixture : public ::testing::Test {
protected:
    TerraformerFixture() : folder("terraformer_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        resetTerraformerState();
    }
    ~TerraformerFixture() override {
        resetTerraformerState();
        setProgramFolder("");
    }

    std::string file(const std::string& name) const { return folder.file(name); }

    RecordingPort port;
    TempFolder folder;
};

} // namespace terraformer
