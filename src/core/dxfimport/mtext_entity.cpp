#include "core/dxfimport/mtext_entity.h"

#include <algorithm>
#include <cmath>

#include "core/common/number_format.h"
#include "core/dxfimport/dxf_numbers.h"
#include "core/dxfimport/dxf_text_codes.h"
#include "core/geometry/geometry_ops.h"

namespace vexo {

namespace {
// Text longer than this in one entity is cut: no engraving needs it, and memory stays bounded.
constexpr std::size_t MaxMTextBytes = std::size_t{1} << 20;
} // namespace

std::int32_t AlignOfAttachment(int attachment) {
    if (attachment < 1 || attachment > 9) {
        return 1;
    }
    const int row = (attachment - 1) / 3;
    const int column = (attachment - 1) % 3;
    return column * 3 + row + 1;
}

void MTextEntity::Collect(int code, std::string_view value) {
    switch (code) {
    case 1:
        last_ = std::string(value.substr(0, MaxMTextBytes));
        break;
    case 3:
        if (chunks_.size() < MaxMTextBytes) {
            chunks_ += value;
        }
        break;
    case 10:
        x_ = DxfNumber(value);
        break;
    case 20:
        y_ = DxfNumber(value);
        break;
    case 40:
        height_ = DxfNumber(value);
        break;
    case 50:
        angle_ = DxfNumber(value);
        angleFromDirection_ = false;
        break;
    case 11: // the direction of the text's X axis: the last of 50 and 11/21 read wins
        directionX_ = DxfNumber(value);
        angle_ = VectorAngle(directionX_, directionY_) / DegToRad;
        angleFromDirection_ = true;
        break;
    case 21:
        directionY_ = DxfNumber(value);
        angle_ = VectorAngle(directionX_, directionY_) / DegToRad;
        angleFromDirection_ = true;
        break;
    case 41:
        width_ = DxfNumber(value);
        break;
    case 44:
        lineSpacing_ = DxfNumber(value);
        break;
    case 71:
        attachment_ = DxfInteger(value);
        break;
    case 210:
        extrusionX_ = DxfInteger(value);
        break;
    case 220:
        extrusionY_ = DxfInteger(value);
        break;
    case 230:
        extrusionZ_ = DxfInteger(value);
        break;
    default:
        break;
    }
}

std::int32_t VSpacingOfFactor(double factor) {
    // The slider's default, 50, sets lines 1.5 heights apart; each step is 1/50 of a height.
    const double slider = RoundHalfEven(75 * factor - 25);
    if (std::isnan(slider)) {
        return 50;
    }
    return static_cast<std::int32_t>(std::clamp(slider, 0.0, 100.0));
}

TextObject MTextEntity::Finish() {
    TextObject text;
    text.Text = PlainMText(chunks_ + last_);
    text.XLocation = x_;
    text.YLocation = y_;
    text.Height = height_;
    text.Angle = angle_;
    text.Align = AlignOfAttachment(attachment_);
    text.vSpacing = VSpacingOfFactor(lineSpacing_);
    text.Radius = 0;
    if (extrusionX_ == 0 && extrusionY_ == 0 && extrusionZ_ < 0) {
        // Seen from below. The insertion point and a direction vector are drawing coordinates, but
        // a rotation is measured in the entity's own plane, whose X axis points to -X. The text
        // appears reflected across its baseline: that is the same as mirrored left to right,
        // turned half round, and aligned to the other side.
        const double direction = angleFromDirection_ ? angle_ : 180 - angle_;
        text.Angle = std::fmod(direction + 180, 360);
        if (text.Angle < 0) {
            text.Angle += 360;
        }
        text.Mirror = TextMirror::X;
        const std::int32_t column = (text.Align - 1) / 3;
        text.Align += (2 - 2 * column) * 3;
    }
    *this = MTextEntity();
    return text;
}

} // namespace vexo
