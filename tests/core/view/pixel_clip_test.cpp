// Lines cut to the device rectangle: kept, dropped, cut at the edges, far and broken coordinates.
#include "core/view/pixel_clip.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace vexo {
namespace {

constexpr PixelRect Rect{0, 0, 100, 50};
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct ClipCase {
    std::string Name;
    PixelLine Line;
    std::optional<PixelLine> Expected;
};

TEST(PixelClipTest, KeepsCutsOrDropsEachLine) {
    const ClipCase cases[] = {
        {"inside", {{10, 10}, {90, 40}}, PixelLine{{10, 10}, {90, 40}}},
        {"on the edges", {{0, 0}, {100, 50}}, PixelLine{{0, 0}, {100, 50}}},
        {"a point inside", {{5, 5}, {5, 5}}, PixelLine{{5, 5}, {5, 5}}},
        {"wholly left", {{-20, 10}, {-5, 40}}, std::nullopt},
        {"wholly below", {{10, 51}, {90, 80}}, std::nullopt},
        {"past the corner", {{-10, 5}, {5, -10}}, std::nullopt},
        {"across", {{-50, 25}, {150, 25}}, PixelLine{{0, 25}, {100, 25}}},
        {"from inside down", {{50, 25}, {50, 500}}, PixelLine{{50, 25}, {50, 50}}},
        {"into a corner",
         {{-10, -10}, {110, 60}},
         PixelLine{{10 * 12.0 / 7 - 10, 0}, {60 * 12.0 / 7 - 10, 50}}},
        {"far both ways", {{-1e15, 5}, {1e15, 30}}, PixelLine{{0, 17.5}, {100, 17.5}}},
        {"as far as a double goes", {{-1e300, 20}, {1e300, 30}}, PixelLine{{0, 25}, {100, 25}}},
        {"one end far", {{-1e300, 40}, {60, 40}}, PixelLine{{0, 40}, {60, 40}}},
        {"not a number", {{Nan, 10}, {20, 10}}, std::nullopt},
        {"infinite inside the span", {{20, 10}, {20, Inf}}, std::nullopt},
        {"infinite across", {{-Inf, 10}, {Inf, 10}}, std::nullopt},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<PixelLine> clipped = ClipLine(c.Line, Rect);
        ASSERT_EQ(clipped.has_value(), c.Expected.has_value());
        if (clipped) {
            EXPECT_NEAR(clipped->A.X, c.Expected->A.X, 1e-9);
            EXPECT_NEAR(clipped->A.Y, c.Expected->A.Y, 1e-9);
            EXPECT_NEAR(clipped->B.X, c.Expected->B.X, 1e-9);
            EXPECT_NEAR(clipped->B.Y, c.Expected->B.Y, 1e-9);
        }
    }
}

// Slopes that overflow may lose a line, but never let a coordinate outside the rectangle through.
TEST(PixelClipTest, HugeCoordinatesNeverLeaveTheRectangle) {
    const double huge[] = {1e20, 1e154, 1e300, std::numeric_limits<double>::max()};
    for (const double h : huge) {
        const PixelLine lines[] = {{{-h, -h}, {h, h}},
                                   {{-h, 25}, {h, 26}}, // these two cross it
                                   {{50, -h}, {h, h}},
                                   {{h, h}, {-h, 1}}};
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            const std::optional<PixelLine> clipped = ClipLine(lines[i], Rect);
            if (i < 2 && h <= 1e154) { // slopes still exact enough to find the crossing
                EXPECT_TRUE(clipped.has_value()) << h << " line " << i;
            }
            if (clipped) {
                EXPECT_TRUE(Rect.Contains(clipped->A)) << h;
                EXPECT_TRUE(Rect.Contains(clipped->B)) << h;
            }
        }
    }
}

} // namespace
} // namespace vexo
