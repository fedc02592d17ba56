#include "core/output/cut_plan.h"

#include <utility>

namespace vexo {

CutPlan ListOrderPlan(const std::vector<TextObject>& objects) {
    CutPlan plan;
    plan.Runs.reserve(objects.size());
    for (std::size_t o = 0; o < objects.size(); ++o) {
        if (!objects[o].Elements.empty()) {
            plan.Runs.push_back({static_cast<std::uint32_t>(o), 0,
                                 static_cast<std::uint32_t>(objects[o].Elements.size()), false});
        }
    }
    return plan;
}

GeoElement ReversedElement(const GeoElement& e) {
    GeoElement r = e;
    std::swap(r.StartPt, r.EndPt);
    r.Kind = Reversed(e.Kind);
    return r;
}

} // namespace vexo
