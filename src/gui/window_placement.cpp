#include "gui/window_placement.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "core/common/number_format.h"

namespace vexo::gui {

namespace {

constexpr std::string_view Section = "Startup";

// A stored twips value as whole pixels; nothing when absent or unusable.
std::optional<int> ReadPixels(const SettingsStore& store, std::string_view key) {
    const std::string text = store.Read(Section, key, "");
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        const double pixels = ParseNumber(text) / TwipsPerPixel;
        if (!std::isfinite(pixels) || std::abs(pixels) > 1e6) {
            return std::nullopt;
        }
        return static_cast<int>(std::lround(pixels));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

QRect StoredPlacement(const SettingsStore& store, const QRect& available) {
    const int width = ReadPixels(store, "Window Width").value_or(DesignWidthTwips / TwipsPerPixel);
    const int height =
        ReadPixels(store, "Window Height").value_or(DesignHeightTwips / TwipsPerPixel);
    const int left = ReadPixels(store, "Window Left")
                         .value_or(available.left() + (available.width() - width) / 2);
    const int top = ReadPixels(store, "Window Top")
                        .value_or(available.top() + (available.height() - height) / 2);
    return {left, top, width, height};
}

QRect ClampOntoScreen(const QRect& rect, const QRect& available, const QSize& minimum) {
    const int width = std::min(std::max(rect.width(), minimum.width()), available.width());
    const int height = std::min(std::max(rect.height(), minimum.height()), available.height());
    const int left = std::clamp(rect.left(), available.left(), available.right() + 1 - width);
    const int top = std::clamp(rect.top(), available.top(), available.bottom() + 1 - height);
    return {left, top, width, height};
}

void StorePlacement(SettingsStore& store, const QRect& placement) {
    store.Write(Section, "Window Top", FormatInteger(placement.top() * TwipsPerPixel));
    store.Write(Section, "Window Left", FormatInteger(placement.left() * TwipsPerPixel));
    store.Write(Section, "Window Width", FormatInteger(placement.width() * TwipsPerPixel));
    store.Write(Section, "Window Height", FormatInteger(placement.height() * TwipsPerPixel));
}

} // namespace vexo::gui
