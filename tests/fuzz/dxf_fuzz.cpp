// libFuzzer target for the DXF reader: any bytes must give a finished read, and no non-finite
// coordinate may reach the background drawing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "core/common/messages.h"
#include "core/document/project.h"
#include "core/dxfimport/dxf_reader.h"

namespace {
bool Finite(const vexo::Point3& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader streams from a file, so each input is written to this process's own file.
    const std::string path = "/tmp/vexo-dxf-fuzz-" + std::to_string(::getpid()) + ".dxf";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    vexo::NullMessageSink messages;
    vexo::Project project;
    vexo::DxfImportContext context{messages, "/nonexistent", [](vexo::TextObject&) {}};
    vexo::IsBinaryDXF(path);
    if (!vexo::LoadDXFBackGroundFile(path, project, context).Ok()) {
        std::abort(); // the file exists: the read must finish
    }
    for (const vexo::GeoElement& e : project.BackgroundDrawing) {
        if (!Finite(e.StartPt) || !Finite(e.EndPt) || !Finite(e.CenterPt)) {
            std::abort();
        }
    }
    std::remove(path.c_str());
    return 0;
}
