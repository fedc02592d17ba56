// Collecting an MTEXT entity into a text object: its insertion point, height, rotation,
// attachment point, line spacing and its text made plain (line breaks kept, formatting removed).
// An entity seen from below (extrusion (0, 0, negative)) is mirrored as it appears from above.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/geometry/text_object.h"

namespace vexo {

class MTextEntity {
public:
    // One group of the entity. Throws what DxfNumber throws for a number that does not fit.
    void Collect(int code, std::string_view value);
    // The reference width (group 41) the lines are to be broken to; 0 when none is given.
    double ReferenceWidth() const { return width_; }
    // The text object the groups describe (without font or geometry), with the TEXT defaults for
    // spacing and scaling; the entity starts anew.
    TextObject Finish();

private:
    std::string chunks_; // groups 3, in order, before the final group 1
    std::string last_;
    double x_ = 0;
    double y_ = 0;
    double height_ = 0;
    double angle_ = 0; // degrees
    double directionX_ = 1;
    double directionY_ = 0;
    bool angleFromDirection_ = false; // 11/21 came after 50: an angle in drawing coordinates
    int attachment_ = 1;
    double width_ = 0;
    double lineSpacing_ = 1; // group 44, the factor of the usual distance between lines
    std::int32_t extrusionX_ = 0;
    std::int32_t extrusionY_ = 0;
    std::int32_t extrusionZ_ = 1;
};

// The line spacing slider value (0..100) for an MTEXT line spacing factor: factor 1 is the usual
// distance, the slider's default; a factor that is not a number gives the default too.
std::int32_t VSpacingOfFactor(double factor);

// The alignment (codes 1-9, columns left/centre/right of rows top/middle/bottom) of an MTEXT
// attachment point (1-9, rows top/middle/bottom of columns left/centre/right); top left for
// values outside 1-9.
std::int32_t AlignOfAttachment(int attachment);

} // namespace vexo
