/*
 * Passes the wanted state on to SDL, which keeps it; nothing is stored here.
 */
#include "platform/render/SdlScreenSaver.h"

#include <SDL.h>

namespace Platform::Render {

void SdlScreenSaver::SetEnabled(bool enabled) {
    if (enabled) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

} // namespace Platform::Render
