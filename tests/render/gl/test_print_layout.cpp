// Sizes of the printed 3D view: the off-screen image for a page and a window, its place
// on the page, and image buffers with padded rows.

#include <climits>
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "render/gl/PrintLayout.h"

namespace korvel::test {
namespace {

TEST(PrintImageSize, PagesAndWindows) {
    struct Case {
        const char* name;
        int pageW;
        int pageH;
        int clientW;
        int clientH;
        bool preview;
        int w;
        int h;
    };
    const Case cases[] = {
        {"portrait page, landscape window", 4800, 6600, 800, 600, false, 4800, 3600},
        {"square window, halved once", 6000, 8000, 500, 500, false, 3000, 3000},
        {"landscape page, landscape window, halved", 6600, 4800, 800, 600, false, 3200, 2400},
        {"portrait page, portrait window, halved", 4800, 6600, 600, 800, false, 2400, 3200},
        {"portrait page, tall window", 4800, 6600, 300, 900, false, 2200, 6600},
        {"page of the window's shape", 4000, 3000, 800, 600, false, 4000, 3000},
        {"small page", 850, 1100, 800, 600, false, 850, 637},
        {"needle window", 1000, 1000, 1, 1000, false, 1, 1000},
        {"preview takes the client size", 4800, 6600, 800, 600, true, 800, 600},
        {"preview of a huge client, halved", 100, 100, 8000, 6000, true, 4000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = PrintImageSizeFor(c.pageW, c.pageH, c.clientW, c.clientH, c.preview);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(*s, (PrintImageSize{c.w, c.h}));
    }
}

TEST(PrintImageSize, AlwaysInsideThePageAndBelowThePixelLimit) {
    const int pages[][2] = {{4800, 6600}, {6600, 4800}, {850, 1100}, {100, 5000}, {7000, 7000}};
    const int windows[][2] = {{800, 600}, {600, 800}, {1, 1}, {1920, 1}, {3, 2000}, {1000, 999}};
    for (const auto& p : pages) {
        for (const auto& w : windows) {
            const auto s = PrintImageSizeFor(p[0], p[1], w[0], w[1], false);
            if (!s) {
                continue; // a shape too thin for the page
            }
            EXPECT_LE(s->width, p[0]);
            EXPECT_LE(s->height, p[1]);
            EXPECT_LE(static_cast<std::int64_t>(s->width) * s->height, kMaxPrintPixels);
            EXPECT_GE(s->width, 1);
            EXPECT_GE(s->height, 1);
        }
    }
}

TEST(PrintImageSize, RefusesWhatItCannotSize) {
    struct Case {
        const char* name;
        int pageW;
        int pageH;
        int clientW;
        int clientH;
        bool preview;
    };
    const Case cases[] = {
        {"zero-width client", 4800, 6600, 0, 600, false},
        {"zero-height client", 4800, 6600, 800, 0, false},
        {"negative client", 4800, 6600, -800, 600, false},
        {"zero-width client in preview", 4800, 6600, 0, 600, true},
        {"no page", 0, 6600, 800, 600, false},
        {"negative page", 4800, -1, 800, 600, false},
        {"a shape that leaves no row", 100, 100, 100000, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(PrintImageSizeFor(c.pageW, c.pageH, c.clientW, c.clientH, c.preview))
            << c.name;
    }
}

TEST(PrintImageSize, HugeDevicesNeitherOverflowNorExceedTheLimit) {
    const int shapes[][2] = {
        {800, 600}, {600, 800}, {1, INT_MAX}, {INT_MAX, 1}, {INT_MAX, INT_MAX}};
    const int pages[][2] = {{INT_MAX, INT_MAX}, {INT_MAX, 1000}, {1000, INT_MAX}};
    for (const auto& p : pages) {
        for (const auto& w : shapes) {
            for (const bool preview : {false, true}) {
                const auto s = PrintImageSizeFor(p[0], p[1], w[0], w[1], preview);
                if (!s) {
                    continue;
                }
                EXPECT_LE(static_cast<std::int64_t>(s->width) * s->height, kMaxPrintPixels);
                EXPECT_GE(s->width, 1);
                EXPECT_GE(s->height, 1);
            }
        }
    }
    // A huge page for an ordinary window keeps the window's shape.
    const auto s = PrintImageSizeFor(INT_MAX, INT_MAX, 800, 600, false);
    ASSERT_TRUE(s.has_value());
    EXPECT_NEAR(static_cast<double>(s->height) / s->width, 0.75, 1e-3);
}

TEST(PrintPlacement, CentredAndInsideThePage) {
    struct Case {
        const char* name;
        int pageW;
        int pageH;
        int imageW;
        int imageH;
        PrintRect rect;
    };
    const Case cases[] = {
        {"wide image on a portrait page", 4800, 6600, 4800, 3600, {0, 1500, 4800, 3600}},
        // Drawn 4950 wide by the height alone: kept inside the page.
        {"tall image on a relatively narrower page", 4800, 6600, 4800, 6400, {0, 100, 4800, 6400}},
        {"square image on a portrait page", 6000, 8000, 3000, 3000, {0, 1000, 6000, 6000}},
        {"halved image on a landscape page", 6600, 4800, 3200, 2400, {100, 0, 6400, 4800}},
        {"preview image stretched onto the page", 850, 1100, 800, 600, {0, 231, 850, 637}},
        {"tall image on a landscape page", 6600, 4800, 2400, 3200, {1500, 0, 3600, 4800}},
        {"same shape", 4000, 3000, 400, 300, {0, 0, 4000, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = PrintPlacement(c.pageW, c.pageH, c.imageW, c.imageH);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, c.rect);
    }
    for (int w = 1; w < 3000; w += 97) {
        for (int h = 1; h < 3000; h += 89) {
            const auto r = PrintPlacement(2480, 3508, w, h);
            if (!r) {
                continue;
            }
            EXPECT_GE(r->x, 0);
            EXPECT_GE(r->y, 0);
            EXPECT_LE(r->x + r->width, 2480);
            EXPECT_LE(r->y + r->height, 3508);
            // One side spans the page.
            EXPECT_TRUE(r->width == 2480 || r->height == 3508);
        }
    }
    EXPECT_FALSE(PrintPlacement(0, 100, 10, 10));
    EXPECT_FALSE(PrintPlacement(100, 100, 0, 10));
    EXPECT_FALSE(PrintPlacement(100, 100, 10, -1));
    const auto huge = PrintPlacement(INT_MAX, INT_MAX, 3, 4);
    ASSERT_TRUE(huge.has_value());
    EXPECT_EQ(huge->height, INT_MAX);
}

TEST(PrintBuffers, RowsArePaddedToFourBytes) {
    struct Case {
        int width;
        std::int64_t stride;
    };
    const Case cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {800, 2400}, {801, 2404}};
    for (const Case& c : cases) {
        EXPECT_EQ(PaddedRowStride(c.width), c.stride) << c.width;
    }
    EXPECT_EQ(PaddedRowStride(5, 4), 20);
    EXPECT_EQ(PaddedRowStride(0), 0);
    // Not width x height x 3: 801 x 3 pixels need 3 more bytes than that.
    EXPECT_EQ(PaddedImageBytes(801, 3), std::optional<std::size_t>(7212));
    EXPECT_EQ(PaddedImageBytes(4800, 3600), std::optional<std::size_t>(4800u * 3u * 3600u));
    EXPECT_FALSE(PaddedImageBytes(0, 10));
    EXPECT_FALSE(PaddedImageBytes(10, 0));
    if (sizeof(std::size_t) >= 8) {
        EXPECT_EQ(PaddedImageBytes(INT_MAX, 2), std::optional<std::size_t>(2u * 6442450944u));
    }
    EXPECT_FALSE(PaddedImageBytes(INT_MAX, INT_MAX)); // more than any memory size
}

} // namespace
} // namespace korvel::test
