#include "core/dxfimport/element_chunks.h"

#include <algorithm>

namespace vexo {

void ElementChunks::Grow() {
    const std::size_t capacity = chunks_.empty()
                                     ? FirstChunkElements
                                     : std::min(chunks_.back().Capacity * 2, MaxChunkElements);
    chunks_.push_back({std::make_unique<GeoElement[]>(capacity), capacity, 0});
}

GeometryList ElementChunks::Take() {
    GeometryList list;
    list.reserve(count_);
    for (Chunk& chunk : chunks_) {
        list.insert(list.end(), chunk.Elements.get(), chunk.Elements.get() + chunk.Used);
        chunk.Elements.reset();
    }
    chunks_.clear();
    count_ = 0;
    return list;
}

} // namespace vexo
