#include "editor_fixture.h"

#include "core/common/app_info.h"
#include "core/fonts/font_library.h"
#include "support/temp_dir.h"

namespace vexo::test {

Answer ScriptedUi::AskYesNoCancel(std::string_view title, std::string_view text) {
    Calls.push_back({"ask", std::string(title), std::string(text)});
    if (Answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return Answer::Cancel;
    }
    const Answer answer = Answers.front();
    Answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedUi::ChooseFileToOpen(std::string_view title,
                                                        const std::vector<FileFilter>&,
                                                        std::string_view initialName) {
    return NextFile("open", title, initialName);
}

std::optional<std::string> ScriptedUi::ChooseFileToSave(std::string_view title,
                                                        const std::vector<FileFilter>&,
                                                        std::string_view initialName) {
    return NextFile("save", title, initialName);
}

std::optional<std::string> ScriptedUi::NextFile(std::string_view kind, std::string_view title,
                                                std::string_view initialName) {
    Calls.push_back({std::string(kind), std::string(title), std::string(initialName)});
    if (Files.empty()) {
        ADD_FAILURE() << "unexpected file chooser: " << title;
        return std::nullopt;
    }
    auto file = Files.front();
    Files.pop_front();
    return file;
}

std::optional<std::string> ScriptedUi::AskText(std::string_view title, std::string_view prompt,
                                               std::string_view) {
    Calls.push_back({"text", std::string(title), std::string(prompt)});
    return std::nullopt;
}

void ScriptedUi::Warn(std::string_view title, std::string_view text) {
    Calls.push_back({"warn", std::string(title), std::string(text)});
}

std::vector<ScriptedUi::Call> ScriptedUi::CallsOf(std::string_view kind) const {
    std::vector<Call> calls;
    for (const Call& call : Calls) {
        if (call.Kind == kind) {
            calls.push_back(call);
        }
    }
    return calls;
}

AppSettings ShippedFontSettings() {
    AppSettings settings;
    settings.AppTitle = AppTitle();
    settings.SettingsName = SettingsName();
    settings.ProgramFolder = BuildProgramFolder();
    settings.FontFolders = {settings.ProgramFolder, settings.ProgramFolder + "/Fonts"};
    settings.FontFiles = ScanFonts(settings.FontFolders);
    SortFontFiles(settings.FontFiles);
    return settings;
}

EditorTest::EditorTest(std::size_t undoMemoryLimit)
    : settings(ShippedFontSettings()),
      editor(EditorEnvironment{settings, font, layout, store, ui, canvas, messages}, Project{},
             undoMemoryLimit) {
    font.Path = DefaultFontPath(settings.ProgramFolder);
    EXPECT_TRUE(LoadFont(font, font.Path).Ok()) << "the shipped default font";
    editor.Start();
}

void EditorTest::InsertTexts(int n) {
    for (int i = 0; i < n; ++i) {
        editor.InsertNewText();
    }
}

void EditorTest::Select(std::initializer_list<std::size_t> positions) {
    bool first = true;
    for (std::size_t position : positions) {
        editor.SelectText(position, !first);
        first = false;
    }
}

GeometryList EditorTest::FreshLayout(const TextObject& object) {
    if (object.Text.empty()) {
        return {};
    }
    TextObject copy = object;
    RebuildElements(checkLayout_, copy);
    return copy.Elements;
}

} // namespace vexo::test
