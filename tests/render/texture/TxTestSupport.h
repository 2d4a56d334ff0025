#pragma once

#include <gtest/gtest.h>

#include "render/texture/TxImage.h"

namespace korvel::test {

// Sets the program-wide texture size limit for one test and restores the value
// every run starts with (no 3D view: 64 texels).
class TextureLimitTest : public ::testing::Test {
protected:
    void TearDown() override { SetMaxTextureSize(64); }
    static void SetLimitExp(int e) { ASSERT_TRUE(SetMaxTextureSize(1 << e)); }
};

} // namespace korvel::test
