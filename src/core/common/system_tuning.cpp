#include "core/common/system_tuning.h"

namespace vexo {

const SystemTuning& NoSystemTuning() {
    static const SystemTuning none;
    return none;
}

} // namespace vexo
