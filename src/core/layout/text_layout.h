// Lays text objects out into geometry. One TextLayout owns the layout state that the program keeps
// between runs (the working geometry list, the busy flag, the parsed glyphs) and uses the one font
// in memory, loading another when an object names a different font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/messages.h"
#include "core/common/progress.h"
#include "core/fonts/char_geometry.h"
#include "core/fonts/stroke_font.h"
#include "core/geometry/geometry_types.h"
#include "core/geometry/text_object.h"

namespace vexo {

// The inputs of one line of text: the object's own values or per-line values of a multi-line text.
struct LineLayout {
    double Height = 1;
    double X = 0; // insertion point (straight text) or arc centre (arc text)
    double Y = 0;
    bool OnArc = false;
    bool ArcCCW = false;
    double Radius = 1;
    double Angle = 0; // degrees
    std::int32_t Align = 3;
    std::int32_t Spacing = 50;
    std::int32_t Scaling = 50;
    TextMirror Mirror = TextMirror::None;
};

// Where one character of a straight line starts and ends along it, from the line's start.
struct CharExtent {
    double Start = 0;
    double End = 0;
};

class TextLayout {
public:
    TextLayout(StrokeFont& font, MessageSink& messages);

    // Lays obj out into WorkGeometry() and returns true. While another layout is running
    // (LayoutBusy) it returns false at once, leaving WorkGeometry unchanged. Loads obj.Font when
    // it differs from the font's Path. A text of several lines reports to progress after each
    // line (characters done of the text's length); when the answer is no, the lines laid out so
    // far are aligned as the whole block and kept. obj's values are copied first, so whoever
    // answers the progress may change or move the object meanwhile.
    bool BuildTextGeometry(const TextObject& obj, Progress& progress);
    bool BuildTextGeometry(const TextObject& obj);

    // Lays one line out into WorkGeometry(), replacing its contents. Errors are reported and end
    // the call with the elements placed so far.
    void StringToGeometry(std::string_view text, const LineLayout& line);

    // The extents of each character of one straight line of obj's text, as it would be laid out
    // (its font, height, character spacing and width scaling); the line's width is the last
    // End less the first Start. Loads obj.Font like a layout; reports nothing.
    std::vector<CharExtent> LineExtents(const TextObject& obj, std::string_view line);

    GeometryList& WorkGeometry() { return work_; }
    // Outlines of boxes where the characters the font lacks stand in the last layout, placed as
    // the strokes are; for the canvas only, never part of any output.
    const GeometryList& MissingGlyphMarks() const { return marks_; }
    const GeometryList& WorkGeometry() const { return work_; }
    bool LayoutBusy() const { return busy_; }

    StrokeFont& Font() { return font_; }
    MessageSink& Messages() { return messages_; }

private:
    void LoadObjectFont(const std::string& path);
    void LayOutBlock(std::string_view text, const LineLayout& whole, std::int32_t vSpacing,
                     Progress& progress);
    void StraightText(std::string_view text, const LineLayout& line, double m, double f);
    void ArcText(std::string_view text, const LineLayout& line, double m, double f);
    void LoadChar(std::string_view text, std::size_t index, double height);

    StrokeFont& font_;
    MessageSink& messages_;
    GlyphCache glyphs_;
    CharShape char_; // CharGeometry and CharAdvance of the character last read
    GeometryList work_;
    GeometryList lines_; // the lines of a multi-line text, gathered before they become work_
    GeometryList marks_;
    bool busy_ = false;
};

// Lays obj out and stores the result as its Elements and MissingGlyphMarks; false (Elements
// untouched) while another layout is running.
bool RebuildElements(TextLayout& layout, TextObject& obj, Progress& progress);
bool RebuildElements(TextLayout& layout, TextObject& obj);

} // namespace vexo
