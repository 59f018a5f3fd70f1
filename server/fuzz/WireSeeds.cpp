#include "server/fuzz/WireSeeds.h"

#include "network/requests/AccountRequests.h"
#include "network/requests/BagRequests.h"
#include "network/requests/BattleRequests.h"
#include "network/requests/MagicRequests.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"

namespace TuvraServer::Fuzzing {

namespace {

namespace Requests = TuvraClient::Network::Requests;
namespace UserMessages = TuvraClient::Network::Requests::UserMessages;

template <class... Request> void AddTexts(std::vector<std::string>& seeds) {
    (seeds.push_back(Request().ToString()), ...);
}

std::string Login(const char* login, const char* password, const char* digits) {
    Requests::AuthRequest auth;
    auth.login = login;
    auth.pwd = password;
    auth.digpwd = digits;
    auth.client = "android";
    auth.version = "0.1057";
    return auth.ToString();
}

} // namespace

std::vector<std::string> WireSeeds() {
    std::vector<std::string> seeds;
    AddTexts<Requests::AuthRequest, Requests::SetRoomRequest, Requests::ListRequest, Requests::PingRequest,
             Requests::LogoutRequest, Requests::ExitRequest, Requests::ChatMessageRequest>(seeds);
    AddTexts<Requests::BagRequest, Requests::BagTypeRequest, Requests::BagWearRequest,
             Requests::BagWearLeftRequest, Requests::BagTakeOffRequest, Requests::UseItemRequest>(seeds);
    AddTexts<Requests::BattleStatusRequest, Requests::MoveRequest, Requests::TurnRequest,
             Requests::CapitulateRequest>(seeds);
    AddTexts<Requests::MagicRequest, Requests::CastRequest, Requests::CastRequestPettarget,
             Requests::CastRequestTactic, Requests::CastRequestTeleport, Requests::CastToCellRequest,
             Requests::CastToEnemyRequest>(seeds);
    AddTexts<UserMessages::PlayerAction, UserMessages::ChangeMap, UserMessages::MoveMode,
             UserMessages::CraftState, UserMessages::ItemColleted, UserMessages::ShouldRequestList>(seeds);
    AddTexts<Requests::MapRequest, Requests::ScanRequest, Requests::GetItemRequest,
             Requests::StartCraftRequest, Requests::StartRobberyRequest, Requests::HealRequest,
             Requests::AttackRequest, Requests::AtEnterRequest, Requests::AtReplyRequest,
             Requests::AtExitRequest, Requests::ShipEnterRequest, Requests::ShipExitRequest>(seeds);
    seeds.push_back(Login("alice", "alice-pw", ""));
    seeds.push_back(Login("bob", "bob-pw", "4321"));
    return seeds;
}

} // namespace TuvraServer::Fuzzing
