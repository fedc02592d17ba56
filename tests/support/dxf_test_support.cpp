#include "support/dxf_test_support.h"

namespace vexo::test {

std::string DxfLines(const Pairs& pairs) {
    std::string text;
    for (const auto& [code, value] : pairs) {
        std::string codeText = std::to_string(code);
        text += std::string(codeText.size() < 3 ? 3 - codeText.size() : 0, ' ') + codeText;
        text += "\r\n" + value + "\r\n";
    }
    return text;
}

std::string EntitiesFile(const Pairs& entities) {
    Pairs all{{0, "SECTION"}, {2, "ENTITIES"}};
    all.insert(all.end(), entities.begin(), entities.end());
    all.push_back({0, "ENDSEC"});
    all.push_back({0, "EOF"});
    return DxfLines(all);
}

void ReadDxfText(const std::string& fileText, DxfRead& read) {
    TempDir dir;
    ReadDxfFile(dir.Write("drawing.dxf", fileText), read);
}

void ReadDxfFile(const std::string& path, DxfRead& read) {
    DxfImportContext context{read.Messages, "/opt/vexograph",
                             [](TextObject& text) {
                                 text.Elements = {GeoElement{ElementKind::Line, {}, {1, 0, 0}, {}}};
                             },
                             &read.Progress};
    read.Outcome = LoadDXFBackGroundFile(path, read.Result, context);
    read.Loaded = read.Outcome.Ok();
}

} // namespace vexo::test
