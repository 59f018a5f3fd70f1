/*
 * A press becomes a tap in the same frame, with no timer involved.
 */
#include "core/input/StandaloneInputManager.h"

namespace TuvraClient::Base {

void StandaloneInputManager::HandlePointer() {
    if (PointerOverElement() || !Input().PointerWentDown()) {
        return;
    }
    RaiseTap();
}

} // namespace TuvraClient::Base
