/*
 * Holds an immutable element list together with its bounding box, which is computed once at
 * construction. The data sits behind a shared pointer, so copies share one Data. An empty list
 * allocates nothing: data_ stays null, and the accessors return a static empty list and the
 * origin.
 */
#include "core/geometry/shared_geometry_list.h"

#include <utility>

#include "core/geometry/geometry_ops.h"

namespace vexo {

struct SharedGeometryList::Data {
    GeometryList Elements;
    Point3 ExtentsMin;
    Point3 ExtentsMax;
};

namespace {

const GeometryList& NoElements() {
    static const GeometryList none;
    return none;
}

} // namespace

SharedGeometryList::SharedGeometryList(GeometryList elements) {
    if (elements.empty()) {
        return;
    }
    auto data = std::make_shared<Data>();
    data->Elements = std::move(elements);
    // The box is seeded and widened exactly as GeometryExtents does it, so it matches that
    // function for the same elements.
    data->ExtentsMin = data->ExtentsMax = ExtentsSeed(data->Elements.front());
    for (const GeoElement& e : data->Elements) {
        IncludeElement(e, data->ExtentsMin, data->ExtentsMax);
    }
    data_ = std::move(data);
}

SharedGeometryList::SharedGeometryList(std::initializer_list<GeoElement> elements)
    : SharedGeometryList(GeometryList(elements)) {}

const GeometryList& SharedGeometryList::Elements() const {
    return data_ != nullptr ? data_->Elements : NoElements();
}

std::shared_ptr<const GeometryList> SharedGeometryList::Share() const {
    if (data_ == nullptr) {
        // The returned pointer owns nothing and points at the static empty list, which lives as
        // long as the program.
        return {std::shared_ptr<void>(), &NoElements()};
    }
    // This is an aliasing pointer: it keeps the whole Data alive while pointing only at its
    // Elements, so the list stays valid after this object is gone.
    return {data_, &data_->Elements};
}

const Point3& SharedGeometryList::ExtentsMin() const {
    static const Point3 origin;
    return data_ != nullptr ? data_->ExtentsMin : origin;
}

const Point3& SharedGeometryList::ExtentsMax() const {
    static const Point3 origin;
    return data_ != nullptr ? data_->ExtentsMax : origin;
}

} // namespace vexo
