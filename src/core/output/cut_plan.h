// The order in which the G-code writer cuts the objects' elements: runs of one object's elements,
// each cut forwards or backwards. A reordered program is written straight from the objects, so the
// geometry is never copied to reorder it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/text_object.h"

namespace vexo {

// Elements First .. First + Count - 1 of one object. Backwards runs are cut from the last element
// to the first, each element reversed (ends swapped, an arc's direction turned).
struct ElementRun {
    std::uint32_t Object = 0;
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
    bool Backwards = false;
    friend bool operator==(const ElementRun&, const ElementRun&) = default;
};

struct CutPlan {
    std::vector<ElementRun> Runs;
};

// Every element once, in list order.
CutPlan ListOrderPlan(const std::vector<TextObject>& objects);

// The element cut the other way round: the same path from its end back to its start.
GeoElement ReversedElement(const GeoElement& e);

// Hands each element of the plan to `cut` in cutting order, reversed where its run is backwards.
template <typename Cut>
void ForEachPlannedElement(const std::vector<TextObject>& objects, const CutPlan& plan, Cut&& cut) {
    for (const ElementRun& run : plan.Runs) {
        const GeoElement* first = objects[run.Object].Elements.data() + run.First;
        if (run.Backwards) {
            for (const GeoElement* e = first + run.Count; e != first;) {
                cut(ReversedElement(*--e));
            }
        } else {
            for (const GeoElement* e = first; e != first + run.Count; ++e) {
                cut(*e);
            }
        }
    }
}

} // namespace vexo
