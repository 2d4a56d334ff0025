#include <cstdint>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "render/texture/CTx.h"
#include "render/texture/CTx1_Grid.h"

namespace korvel {
namespace {

// Stands in for the renderer's list space: counts how often each name is given back.
struct NameSpace {
    std::map<std::uint32_t, int> released;
    TxGLNameRelease Releaser() {
        return [this](std::uint32_t name) { ++released[name]; };
    }
};

TEST(TxGLName, ReleasedOnceWhenTheTextureIsDestroyed) {
    NameSpace gl;
    {
        CTx tx(2, 4, 4);
        tx.SetGLName(5, gl.Releaser());
        EXPECT_EQ(tx.GetGLName(), 5u);
        EXPECT_TRUE(tx.IsTexture());
        EXPECT_TRUE(gl.released.empty());
    }
    EXPECT_EQ(gl.released, (std::map<std::uint32_t, int>{{5, 1}}));
}

TEST(TxGLName, DeleteReleasesOnceAndFreesTheTexels) {
    NameSpace gl;
    {
        CTx tx(2, 4, 4);
        tx.SetGLName(9, gl.Releaser());
        ASSERT_TRUE(tx.AllocTexels());
        tx.DeleteGLTexture();
        EXPECT_EQ(tx.GetGLName(), 0u);
        EXPECT_FALSE(tx.IsTexture());
        EXPECT_FALSE(tx.HasTexels());
        tx.DeleteGLTexture();
    }
    EXPECT_EQ(gl.released, (std::map<std::uint32_t, int>{{9, 1}}));
}

TEST(TxGLName, ANewNameReleasesTheOldOne) {
    NameSpace gl;
    {
        CTx tx(2, 4, 4);
        tx.SetGLName(3, gl.Releaser());
        tx.SetGLName(4, gl.Releaser());
        EXPECT_EQ(gl.released, (std::map<std::uint32_t, int>{{3, 1}}));
        // The same name again is kept, not given back.
        tx.SetGLName(4, gl.Releaser());
        EXPECT_EQ(gl.released.count(4), 0u);
        // Name 0 only gives the held one back.
        tx.SetGLName(0, gl.Releaser());
        EXPECT_EQ(tx.GetGLName(), 0u);
        EXPECT_EQ(gl.released[4], 1);
    }
    EXPECT_EQ(gl.released, (std::map<std::uint32_t, int>{{3, 1}, {4, 1}}));
}

TEST(TxGLName, DroppedNameIsNeverReleased) {
    NameSpace gl;
    {
        CTx tx(2, 4, 4);
        tx.SetGLName(11, gl.Releaser());
        tx.DropGLName();
        EXPECT_EQ(tx.GetGLName(), 0u);
    }
    EXPECT_TRUE(gl.released.empty());
}

TEST(TxGLName, ReleaseThatReachesTheTextureAgainStillReleasesOnce) {
    int calls = 0;
    auto tx = std::make_unique<CTx>(2, 4, 4);
    CTx* raw = tx.get();
    tx->SetGLName(21, [&](std::uint32_t) {
        ++calls;
        raw->DeleteGLTexture();
    });
    tx->DeleteGLTexture();
    tx.reset();
    EXPECT_EQ(calls, 1);
}

TEST(TxGLName, NameWithoutReleaseFunctionIsForgotten) {
    CTx tx(2, 4, 4);
    tx.SetGLName(8, nullptr);
    EXPECT_EQ(tx.GetGLName(), 8u);
    tx.DeleteGLTexture();
    EXPECT_EQ(tx.GetGLName(), 0u);
}

TEST(TxGLName, CloneOwnsNoName) {
    NameSpace gl;
    {
        CTx1_Grid tx(kTxNew);
        tx.SetGLName(30, gl.Releaser());
        std::unique_ptr<CTx> copy = tx.Clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetGLName(), 0u);
        EXPECT_FALSE(copy->IsTexture());
        copy.reset();
        EXPECT_TRUE(gl.released.empty());
    }
    EXPECT_EQ(gl.released, (std::map<std::uint32_t, int>{{30, 1}}));
}

TEST(TxGLName, NewNameIsNeededWithoutNameOrAfterSizeChange) {
    CTx tx(2, 4, 4);
    EXPECT_TRUE(tx.NeedsNewGLName());
    tx.SetGLName(2, nullptr);
    EXPECT_TRUE(tx.NeedsNewGLName()); // still TXS_NEW
    tx.SetUploadState(TXS_CURRENT);
    EXPECT_FALSE(tx.NeedsNewGLName());
    tx.SetUploadState(TXS_PARAM_CHANGED);
    EXPECT_FALSE(tx.NeedsNewGLName());
    tx.SetUploadState(TXS_SIZE_CHANGED);
    EXPECT_TRUE(tx.NeedsNewGLName());
    tx.DropGLName();
}

} // namespace
} // namespace korvel
