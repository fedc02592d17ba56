/*
 * Copies the fifteen undo-tracked fields between a text object and its properties, compares them,
 * and sizes a copy. Each function names the same fields, so a field added to one must be added to
 * all of them.
 */
#include "core/editor/text_properties.h"

namespace vexo {

TextProperties PropertiesOf(const TextObject& o) {
    // Braced in the declaration order of TextProperties; reordering either side would put values
    // into the wrong fields wherever the types agree.
    return {o.Align,   o.Angle,    o.ArcCCW, o.Font,      o.MissingFont,
            o.Height,  o.Mirror,   o.OnArc,  o.Radius,    o.Spacing,
            o.Scaling, o.vSpacing, o.Text,   o.XLocation, o.YLocation};
}

void ApplyProperties(const TextProperties& p, TextObject& o) {
    o.Align = p.Align;
    o.Angle = p.Angle;
    o.ArcCCW = p.ArcCCW;
    o.Font = p.Font;
    o.MissingFont = p.MissingFont;
    o.Height = p.Height;
    o.Mirror = p.Mirror;
    o.OnArc = p.OnArc;
    o.Radius = p.Radius;
    o.Spacing = p.Spacing;
    o.Scaling = p.Scaling;
    o.vSpacing = p.vSpacing;
    o.Text = p.Text;
    o.XLocation = p.XLocation;
    o.YLocation = p.YLocation;
}

bool SameProperties(const TextProperties& p, const TextObject& o) {
    return p.Align == o.Align && p.Angle == o.Angle && p.ArcCCW == o.ArcCCW && p.Font == o.Font &&
           p.MissingFont == o.MissingFont && p.Height == o.Height && p.Mirror == o.Mirror &&
           p.OnArc == o.OnArc && p.Radius == o.Radius && p.Text == o.Text &&
           p.Spacing == o.Spacing && p.Scaling == o.Scaling && p.vSpacing == o.vSpacing &&
           p.XLocation == o.XLocation && p.YLocation == o.YLocation;
}

std::size_t MemoryBytes(const TextProperties& p) {
    // Short strings live inside the object; longer ones own a heap block of their capacity.
    auto heap = [](const std::string& s) {
        // The empty string's capacity is the inline buffer. A larger capacity is a heap block plus
        // one byte for the terminator, so capacity 40 counts as 41.
        return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
    };
    return sizeof(TextProperties) + heap(p.Font) + heap(p.MissingFont) + heap(p.Text);
}

} // namespace vexo
