// Collects the elements of a long read in chunks and hands them over as one list at the end. A
// growing vector copies everything at each growth and briefly holds three times the data; chunks
// are never copied while reading, and each is freed as soon as it has been moved into the final
// list. Chunks start small (most drawings are small) and grow to a fixed size.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/geometry/geometry_types.h"

namespace vexo {

class ElementChunks {
public:
    static constexpr std::size_t FirstChunkElements = 512;
    static constexpr std::size_t MaxChunkElements = 1 << 16;

    void Add(const GeoElement& element) {
        if (chunks_.empty() || chunks_.back().Used == chunks_.back().Capacity) {
            Grow();
        }
        Chunk& chunk = chunks_.back();
        chunk.Elements[chunk.Used++] = element;
        ++count_;
    }
    std::size_t Count() const { return count_; }

    // The elements in the order added, trimmed to their number; leaves the collector empty.
    GeometryList Take();

private:
    struct Chunk {
        std::unique_ptr<GeoElement[]> Elements;
        std::size_t Capacity = 0;
        std::size_t Used = 0;
    };
    void Grow();

    std::vector<Chunk> chunks_;
    std::size_t count_ = 0;
};

} // namespace vexo
