#include "core/controller/standins/StandInWorld.h"

#include "platform/common/Log.h"

#include <cmath>

namespace TuvraClient::Base::StandIns {

Network::IntPoint StandInWorldMap::WorldToChunkPos(const Platform::Scene::Vector3& position) const {
    constexpr float ChunkSize = 50.0f;
    return {static_cast<int>(std::floor(position.x / ChunkSize)),
            static_cast<int>(std::floor(position.z / ChunkSize))};
}

void StandInApplicationQuit::Quit() {
    ++Quits;
    Platform::Log::Info("the application quits");
    if (OnQuit) {
        OnQuit();
    }
}

} // namespace TuvraClient::Base::StandIns
