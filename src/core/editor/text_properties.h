// The properties of a text object without its geometry and its selection: what the undo history
// keeps and compares. Geometry is rebuilt from these by the layout, so it is never stored twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/geometry/text_object.h"

namespace vexo {

struct TextProperties {
    std::int32_t Align = 3;
    double Angle = 0;
    Flag16 ArcCCW = FlagOff;
    std::string Font;
    std::string MissingFont;
    double Height = 1;
    TextMirror Mirror = TextMirror::None;
    Flag16 OnArc = FlagOff;
    double Radius = 1;
    std::int32_t Spacing = 50;
    std::int32_t Scaling = 50;
    std::int32_t vSpacing = 50;
    std::string Text;
    double XLocation = 0;
    double YLocation = 0;

    friend bool operator==(const TextProperties&, const TextProperties&) = default;
};

TextProperties PropertiesOf(const TextObject& object);

// Writes every property into object; its Elements and Selected flag are left alone.
void ApplyProperties(const TextProperties& properties, TextObject& object);

// Numbers compared exactly, strings byte for byte; Elements and Selected are not compared.
bool SameProperties(const TextProperties& properties, const TextObject& object);

// Heap and inline bytes held by one copy.
std::size_t MemoryBytes(const TextProperties& properties);

} // namespace vexo
