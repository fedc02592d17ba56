#include "support/dxf_test_support.h"

#include <gtest/gtest.h>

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

namespace {

DxfImportContext ContextFor(DxfRead& read) {
    DxfImportContext context{read.Messages, "/opt/vexograph",
                             [](TextObject& text) {
                                 text.Elements = {GeoElement{ElementKind::Line, {}, {1, 0, 0}, {}}};
                             },
                             &read.Progress};
    // Stands in for the font: every character as wide as the text is high.
    context.MeasureLine = [](const TextObject& text, std::string_view line) {
        std::vector<CharExtent> extents;
        for (std::size_t i = 0; i < line.size(); ++i) {
            extents.push_back(
                {static_cast<double>(i) * text.Height, static_cast<double>(i + 1) * text.Height});
        }
        return extents;
    };
    return context;
}

void Keep(const Result<DxfReadSummary>& result, DxfRead& read) {
    read.Outcome = result.ToStatus();
    read.Loaded = result.Ok();
    if (result) {
        read.Summary = result.Value();
    }
}

} // namespace

void ReadDxfText(const std::string& fileText, DxfRead& read) {
    DxfRead inMemory;
    inMemory.Result = read.Result;
    TempDir dir;
    ReadDxfFile(dir.Write("drawing.dxf", fileText), read);

    inMemory.Progress.StopAt = read.Progress.StopAt;
    Keep(ReadDXFBytes(fileText, inMemory.Result, ContextFor(inMemory)), inMemory);
    EXPECT_EQ(inMemory.Loaded, read.Loaded);
    EXPECT_EQ(inMemory.Result.BackgroundDrawing, read.Result.BackgroundDrawing);
    EXPECT_EQ(inMemory.Result.TextObjects.size(), read.Result.TextObjects.size());
    EXPECT_EQ(inMemory.Messages.Messages.size(), read.Messages.Messages.size());
    EXPECT_EQ(inMemory.Summary.Warnings, read.Summary.Warnings);
    EXPECT_EQ(inMemory.Summary.FoundDxfStructure, read.Summary.FoundDxfStructure);
    EXPECT_EQ(inMemory.Summary.EndedEarlyAt, read.Summary.EndedEarlyAt);
    EXPECT_EQ(inMemory.Progress.Reports, read.Progress.Reports);
}

void ReadDxfFile(const std::string& path, DxfRead& read) {
    Keep(ReadDXFFile(path, read.Result, ContextFor(read)), read);
}

} // namespace vexo::test
