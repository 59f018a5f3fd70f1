#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace TuvraServer {

// The XOR key of the packaged client configuration (assets/app_config.json next to the program), so the
// server and the client built with it agree without anyone copying the key around.
class PackagedKey {
public:
    // Nothing when there is no packaged configuration or it has no non-empty Key; `why` says which.
    static std::optional<std::string> Find(std::string* why = nullptr);
    static std::optional<std::string> FromAssets(const std::filesystem::path& assetsFolder,
                                                 std::string* why = nullptr);
};

} // namespace TuvraServer
