// Output commands of the editor that need no dialog of their own: the DXF drawing and the frame
// program.
#include "core/common/text.h"
#include "core/editor/editor.h"
#include "core/editor/gcode_dialog_model.h"
#include "core/editor/save_name.h"
#include "core/output/dxf_file.h"

namespace vexo {

bool Editor::SaveAsDXF() {
    Action action(*this);
    const auto path = ChooseFileToSaveAs(env_.Ui, "Save As DXF", DxfFileFilters(), "", "dxf");
    if (!path) {
        return false;
    }
    const Status written = WriteDXFFile(*path, project_.TextObjects, env_.Settings.NumberPattern);
    if (!written) {
        env_.Messages.Warning(env_.Settings.AppTitle,
                              "Error writing file!" + std::string(CRLF) + written.Description());
        return false;
    }
    return true;
}

bool Editor::SaveFrameProgram() {
    Action action(*this);
    return vexo::SaveFrameProgram({env_.Settings.GCode, project_.TextObjects, env_.Ui,
                                   env_.Settings.AppTitle, env_.Settings.NumberPattern,
                                   frameFolder_});
}

} // namespace vexo
