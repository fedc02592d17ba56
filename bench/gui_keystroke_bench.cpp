// Keystrokes and slider steps through the real main window on the offscreen platform: from the key
// event through the text box, the editor's handler and relayout, to the refreshed window.
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QSlider>
#include <benchmark/benchmark.h>

#include "core/settings/startup.h"
#include "gui/main_window.h"
#include "gui/text_box.h"
#include "gui_bench_runner.h"

namespace {

// A window with one text object of lines x lineLength characters, current and shown.
struct WindowRig {
    explicit WindowRig(std::size_t lines, std::size_t lineLength, int objects = 1) {
        std::string text;
        for (std::size_t line = 0; line < lines; ++line) {
            text += line == 0 ? "" : "\r\n";
            text += std::string(lineLength, static_cast<char>('A' + line % 26));
        }
        window.Run([&] {
            for (int i = 0; i < objects; ++i) {
                window.Model().InsertNewText();
                window.Model().TextEdited(text);
            }
            window.Model().SelectAllText();
        });
        box = window.findChild<vexo::gui::TextBox*>(QStringLiteral("txtString"));
        box->setFocus();
        box->moveCursor(QTextCursor::End);
    }

    void Key(int key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &release);
    }

    vexo::bench::ShownWindow shown;
    vexo::gui::MainWindow& window = shown.Window;
    vexo::gui::TextBox* box = nullptr;
};

// A letter typed and taken back again with Backspace, within the box's 1,024-character limit.
void BM_WindowKeystroke1000Characters50Lines(benchmark::State& state) {
    WindowRig rig(50, 18); // 50 x 18 characters and 49 line breaks: 998 bytes
    bool add = true;
    for (auto _ : state) {
        if (add) {
            rig.Key(Qt::Key_A, QStringLiteral("a"));
        } else {
            rig.Key(Qt::Key_Backspace, QStringLiteral("\b"));
        }
        add = !add;
    }
    state.counters["characters"] =
        static_cast<double>(rig.window.Model().Document().TextObjects[0].Text.size());
}
BENCHMARK(BM_WindowKeystroke1000Characters50Lines)->Unit(benchmark::kMillisecond);

// A text from a file may be longer than the box lets anyone type; Backspace still shortens it.
void BM_WindowBackspace10000Characters100Lines(benchmark::State& state) {
    WindowRig rig(100, 99);
    const std::string full = rig.window.Model().Document().TextObjects[0].Text;
    for (auto _ : state) {
        state.PauseTiming();
        rig.window.Run([&] { rig.window.Model().TextEdited(full); });
        rig.box->moveCursor(QTextCursor::End);
        state.ResumeTiming();
        rig.Key(Qt::Key_Backspace, QStringLiteral("\b"));
    }
    state.counters["characters"] = static_cast<double>(full.size());
}
BENCHMARK(BM_WindowBackspace10000Characters100Lines)->Unit(benchmark::kMillisecond);

void BM_WindowSliderStep1000Selected(benchmark::State& state) {
    WindowRig rig(1, 100, 1000);
    auto* slider = rig.window.findChild<QSlider*>(QStringLiteral("Slider2"));
    slider->setFocus();
    bool up = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, up ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(slider, &press);
        up = !up;
    }
}
BENCHMARK(BM_WindowSliderStep1000Selected)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return vexo::bench::RunGuiBenchmarks(argc, argv);
}
