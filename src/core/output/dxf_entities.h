// The ENTITIES part of a DXF drawing: one LINE, ARC or CIRCLE per geometry element, on layer
// "DEFAULT", with handles counted from 1 in element order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/geometry_types.h"
#include "core/geometry/text_object.h"
#include "core/output/byte_sink.h"

namespace vexo {

// Owns the handle counter and the exact group layout of the entities. Arc and circle centres use
// the program-wide coordinate pattern; everything else the DXF pattern of up to 12 decimals.
class DXFEntityWriter {
public:
    DXFEntityWriter(std::string centerPattern, ByteSink sink);

    // Writes one entity per element of every object, in list order. Throws std::exception on a
    // non-finite number; what the sink received must then be discarded.
    void WriteEntities(const std::vector<TextObject>& objects);

private:
    void WriteElement(const GeoElement& e);
    void Group(std::string_view code, std::string_view value);
    void Flush();

    std::string centerPattern_;
    ByteSink sink_;
    std::uint32_t handle_ = 1;
    std::string buffer_;
};

// The entity text of all objects' geometry: group codes and values, one per line, CR LF ended.
// Throws std::exception on a non-finite number.
std::string BuildDXFEntities(const std::vector<TextObject>& objects,
                             const std::string& numberPattern);

} // namespace vexo
