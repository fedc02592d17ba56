#include "gui/window_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/common/number_format.h"
#include "core/settings/stored_number.h"

namespace vexo::gui {

namespace {

constexpr std::string_view Section = "Startup";

// A stored twips value as whole pixels; nothing when absent or unusable.
std::optional<int> ReadPixels(const SettingsStore& store, std::string_view prefix,
                              std::string_view key) {
    const std::optional<double> twips =
        ReadStoredNumber(store, Section, std::string(prefix) + " " + std::string(key));
    if (!twips) {
        return std::nullopt;
    }
    const double pixels = *twips / TwipsPerPixel;
    if (!std::isfinite(pixels) || std::abs(pixels) > 1e6) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(pixels));
}

} // namespace

QRect StoredPlacement(const SettingsStore& store, const QRect& available, std::string_view prefix,
                      QSize designTwips) {
    const int width =
        ReadPixels(store, prefix, "Width").value_or(designTwips.width() / TwipsPerPixel);
    const int height =
        ReadPixels(store, prefix, "Height").value_or(designTwips.height() / TwipsPerPixel);
    const int left = ReadPixels(store, prefix, "Left")
                         .value_or(available.left() + (available.width() - width) / 2);
    const int top = ReadPixels(store, prefix, "Top")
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

void StorePlacement(SettingsStore& store, const QRect& placement, std::string_view prefix) {
    const std::string key(prefix);
    store.Write(Section, key + " Top", FormatInteger(placement.top() * TwipsPerPixel));
    store.Write(Section, key + " Left", FormatInteger(placement.left() * TwipsPerPixel));
    store.Write(Section, key + " Width", FormatInteger(placement.width() * TwipsPerPixel));
    store.Write(Section, key + " Height", FormatInteger(placement.height() * TwipsPerPixel));
}

} // namespace vexo::gui
