// Any bytes as a character definition, drawn and laid out as straight and arc text: no crash, no
// hang, no unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/common/messages.h"
#include "core/layout/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t options = data[0];
    const std::string definition(reinterpret_cast<const char*>(data + 1), size - 1);

    vexo::StrokeFont font;
    font.Definitions['A'] = definition;
    font.Definitions['B'] = definition.substr(0, definition.size() / 2);
    vexo::NullMessageSink messages;
    vexo::TextLayout layout(font, messages);
    vexo::TextObject obj;
    obj.Text = "AB\r\nBA";
    obj.Height = 1 + (options & 7);
    obj.OnArc = (options & 8) != 0 ? vexo::FlagOn : vexo::FlagOff;
    obj.ArcCCW = (options & 16) != 0 ? vexo::FlagOn : vexo::FlagOff;
    obj.Scaling = (options & 32) != 0 ? 70 : 50;
    obj.Mirror = static_cast<vexo::TextMirror>((options >> 6) % 3);
    obj.Radius = 5;
    obj.Align = 1 + options % 9;
    vexo::RebuildElements(layout, obj);
    return 0;
}
