// A geometry list that never changes once built. Copies share the one list, so a drawing of
// millions of elements passes from the thread that read it to the document, the canvas's render
// thread and a print snapshot for the cost of a pointer; a change builds a new list and replaces
// the whole value. The box around the elements is measured once where the list is built (for an
// imported drawing, the reader's worker thread), so zooming to the extents need not walk it again.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>

#include "core/geometry/geometry_types.h"

namespace vexo {

class SharedGeometryList {
public:
    SharedGeometryList() = default;
    // Implicit: wherever a drawing is expected, a list of elements is one.
    SharedGeometryList(GeometryList elements); // NOLINT(google-explicit-constructor)
    SharedGeometryList(std::initializer_list<GeoElement> elements);

    const GeometryList& Elements() const;
    operator const GeometryList&() const { return Elements(); } // NOLINT
    // The list for a holder that may outlive this value (another thread); never null.
    std::shared_ptr<const GeometryList> Share() const;

    // The box (X and Y) around every element as IncludeElement measures it; meaningful only when
    // the list is not empty.
    const Point3& ExtentsMin() const;
    const Point3& ExtentsMax() const;

    // Read access as to the list itself.
    bool empty() const { return Elements().empty(); }
    std::size_t size() const { return Elements().size(); }
    const GeoElement* data() const { return Elements().data(); }
    const GeoElement& operator[](std::size_t at) const { return Elements()[at]; }
    const GeoElement& front() const { return Elements().front(); }
    GeometryList::const_iterator begin() const { return Elements().begin(); }
    GeometryList::const_iterator end() const { return Elements().end(); }

    friend bool operator==(const SharedGeometryList& a, const SharedGeometryList& b) {
        return a.data_ == b.data_ || a.Elements() == b.Elements();
    }
    friend bool operator==(const SharedGeometryList& a, const GeometryList& b) {
        return a.Elements() == b;
    }

private:
    struct Data;
    std::shared_ptr<const Data> data_; // null for an empty drawing
};

} // namespace vexo
