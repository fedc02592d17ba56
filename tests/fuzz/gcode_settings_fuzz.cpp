// Fuzz target: loading a G-code settings file from arbitrary bytes must end without a crash, and
// whatever loads must validate and, when valid, generate a short program without failing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/common/atomic_file_writer.h"
#include "core/common/paths.h"
#include "core/output/gcode_program.h"
#include "core/output/gcode_settings_file.h"
#include "core/settings/app_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = vexo::NewTempFilePath("stgfuzz");
    if (!vexo::WriteFileAtomically(path, std::string(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    vexo::AppSettings settings;
    if (!vexo::LoadGCodeSettings(path, settings.GCode).Ok()) {
        return 0;
    }
    if (!vexo::ValidateGCodeSettings(settings.GCode).Ok() || settings.GCode.DecimalPlaces > 20) {
        return 0;
    }
    vexo::TextObject object;
    vexo::GeoElement line;
    line.EndPt = {1, 1, 0};
    object.Elements = {line};
    (void)vexo::GeometryToGCodeText({object}, settings.GCode);
    return 0;
}
