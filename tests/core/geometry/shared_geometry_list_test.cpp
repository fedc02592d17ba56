#include "core/geometry/shared_geometry_list.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

TEST(SharedGeometryListTest, CopiesShareOneListThatOutlivesItsReplacement) {
    const GeoElement line{ElementKind::Line, {0, 0, 0}, {4, 0, 0}, {}};
    SharedGeometryList drawing{line, line};
    const SharedGeometryList copy = drawing;
    EXPECT_EQ(copy.data(), drawing.data()); // no elements were copied

    // A render thread keeps drawing the old list after the document replaced it.
    const std::shared_ptr<const GeometryList> held = drawing.Share();
    drawing = {};
    EXPECT_TRUE(drawing.empty());
    EXPECT_NE(drawing.Share(), nullptr);
    ASSERT_EQ(held->size(), 2u);
    EXPECT_EQ((*held)[1], line);
}

} // namespace
} // namespace vexo
