#pragma once

#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::Services {

// The strip that shows a server error or notice for a few seconds: the text, then each extra line.
class IPopupMessageService {
public:
    virtual ~IPopupMessageService() = default;
    virtual void ShowMessage(const std::string& err,
                             const std::optional<std::vector<std::string>>& errors) = 0;
};

} // namespace TuvraClient::Services
