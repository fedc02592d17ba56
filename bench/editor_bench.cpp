// The editor model's costs per user action on the shipped default font: recording an undo step
// and the focus-loss comparison on 1,000 objects, undoing a step that changed 1,000 objects
// (restore and layout), the history's size after 1,000 single-object edits, a slider step with
// 1,000 selected 100-character objects, and a keystroke or backspace in a long multi-line text.
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/editor/editor.h"
#include "core/fonts/font_library.h"
#include "core/layout/text_layout.h"
#include "silent_ui.h"

namespace vexo {
namespace {

const std::string ProgramFolder = VEXO_BUILD_PROGRAM_DIR;

std::string SampleText(std::size_t lines, std::size_t lineLength, std::size_t seed) {
    static const std::string alphabet =
        "The quick brown fox jumps over the lazy dog 0123456789 PACK MY BOX WITH FIVE DOZEN JUGS";
    std::string text;
    for (std::size_t line = 0; line < lines; ++line) {
        if (line > 0) {
            text += "\r\n";
        }
        for (std::size_t i = 0; i < lineLength; ++i) {
            text += alphabet[(i * 7 + (seed + line) * 13) % alphabet.size()];
        }
    }
    return text;
}

// An editor over count laid-out objects, started as after opening them.
struct EditorRig {
    EditorRig(std::size_t count, std::size_t lines, std::size_t lineLength)
        : editor(EditorEnvironment{settings, font, layout, store, ui, canvas, messages},
                 MakeProject(count, lines, lineLength)) {
        editor.Start();
    }

    Project MakeProject(std::size_t count, std::size_t lines, std::size_t lineLength) {
        settings.ProgramFolder = ProgramFolder;
        settings.FontFiles = {DefaultFontPath(ProgramFolder)};
        font.Path = settings.FontFiles.front();
        if (!LoadFont(font, font.Path)) {
            throw std::runtime_error("the shipped default font cannot be read");
        }
        Project project;
        for (std::size_t i = 0; i < count; ++i) {
            TextObject o;
            o.Font = font.Path;
            o.Text = SampleText(lines, lineLength, i);
            o.XLocation = static_cast<double>(i % 10) * 40;
            o.YLocation = static_cast<double>(i / 10) * 30;
            RebuildElements(layout, o);
            project.TextObjects.push_back(std::move(o));
        }
        return project;
    }

    AppSettings settings;
    StrokeFont font;
    MessageQueue messages;
    TextLayout layout{font, messages};
    MemorySettingsStore store;
    bench::SilentUi ui;
    bench::NoCanvas canvas;
    Editor editor;
};

std::vector<TextObject> PlainObjects(std::size_t count) {
    std::vector<TextObject> objects(count);
    for (std::size_t i = 0; i < count; ++i) {
        objects[i].Font = DefaultFontPath(ProgramFolder);
        objects[i].Text = SampleText(1, 100, i);
        objects[i].XLocation = static_cast<double>(i);
    }
    return objects;
}

void BM_RecordUndoStep1000Objects(benchmark::State& state) {
    std::vector<TextObject> objects = PlainObjects(1000);
    UndoHistory history;
    history.Reset(objects);
    std::size_t edit = 0;
    for (auto _ : state) {
        objects[(edit * 37) % objects.size()].Height += 1;
        ++edit;
        history.Push(objects);
    }
}
BENCHMARK(BM_RecordUndoStep1000Objects)->Unit(benchmark::kMicrosecond);

void BM_FocusLossCheck1000Objects(benchmark::State& state) {
    const std::vector<TextObject> objects = PlainObjects(1000);
    UndoHistory history;
    history.Reset(objects);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.DiffersFrom(objects)); // equal: every field compared
    }
}
BENCHMARK(BM_FocusLossCheck1000Objects)->Unit(benchmark::kMicrosecond);

void BM_Undo1000ObjectStep(benchmark::State& state) {
    EditorRig rig(1000, 1, 100);
    rig.editor.SelectAllText();
    rig.editor.SliderMoved(Slider::Scaling, 70);
    rig.editor.RecordPendingChange();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.editor.Undo();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        rig.editor.Redo();
    }
}
BENCHMARK(BM_Undo1000ObjectStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HistoryAfter1000SingleObjectEdits(benchmark::State& state) {
    for (auto _ : state) {
        EditorRig rig(1000, 1, 100);
        const double snapshot = static_cast<double>(rig.editor.History().SnapshotBytes());
        for (std::size_t i = 0; i < 1000; ++i) {
            rig.editor.SelectText(1 + (i * 37) % 1000, false);
            rig.editor.NumberEdited(NumberField::Height, i % 2 == 0 ? "2" : "3");
            rig.editor.RecordPendingChange();
        }
        state.counters["steps"] = static_cast<double>(rig.editor.History().StepCount());
        state.counters["history/snapshot"] =
            static_cast<double>(rig.editor.History().MemoryBytes()) / snapshot;
    }
}
BENCHMARK(BM_HistoryAfter1000SingleObjectEdits)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SliderStep1000Selected(benchmark::State& state) {
    EditorRig rig(1000, 1, 100);
    rig.editor.SelectAllText();
    int value = 50;
    for (auto _ : state) {
        value = value == 50 ? 51 : 50;
        rig.editor.SliderMoved(Slider::Scaling, value);
    }
}
BENCHMARK(BM_SliderStep1000Selected)->Unit(benchmark::kMillisecond);

// A keystroke (a letter added, then taken away again) in one long text: the handler and the
// relayout of that object.
void Keystroke(benchmark::State& state, std::size_t lines, std::size_t lineLength) {
    EditorRig rig(1, lines, lineLength);
    rig.editor.SelectText(1, false);
    const std::string text = rig.editor.Document().TextObjects[0].Text;
    const std::string longer = text + "a";
    bool add = true;
    for (auto _ : state) {
        rig.editor.TextEdited(add ? longer : text);
        add = !add;
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

void BM_Keystroke1024Characters50Lines(benchmark::State& state) {
    Keystroke(state, 50, 19); // 50 x 19 characters and 49 line breaks: 1,048 bytes
}
BENCHMARK(BM_Keystroke1024Characters50Lines)->Unit(benchmark::kMillisecond);

void BM_Backspace10000Characters100Lines(benchmark::State& state) {
    Keystroke(state, 100, 99);
}
BENCHMARK(BM_Backspace10000Characters100Lines)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vexo
