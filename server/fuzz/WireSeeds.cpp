/*
 * Builds the fuzzer's starting texts from two sources. Default-constructed request records write
 * their own JSON, which gives the shape of each request named here, while texts put together by
 * hand carry values that fit the harness's accounts and map. The helpers append to one vector in a
 * fixed order, and WriteSeedCorpus numbers its files by that order, so a seed added in the middle
 * renumbers those behind it.
 */
#include "server/fuzz/WireSeeds.h"

#include "network/requests/AccountRequests.h"
#include "network/requests/BagRequests.h"
#include "network/requests/BattleRequests.h"
#include "network/requests/MagicRequests.h"
#include "network/requests/UserMessages.h"
#include "network/requests/WorldRequests.h"

#include <string>
#include <utility>
#include <vector>

namespace TuvraServer::Fuzzing {

namespace {

namespace Requests = TuvraClient::Network::Requests;
namespace UserMessages = TuvraClient::Network::Requests::UserMessages;

// The fold over the comma operator runs left to right, so the texts come in the order of the
// template arguments. Each type needs a default constructor and a ToString.
template <class... Request> void AddTexts(std::vector<std::string>& seeds) {
    (seeds.push_back(Request().ToString()), ...);
}

std::string Login(const char* login, const char* password, const char* digits) {
    Requests::AuthRequest auth;
    auth.login = login;
    auth.pwd = password;
    auth.digpwd = digits;
    auth.client = "android";
    // HandleAuth compares the version before it looks at the account. If the server's minimum
    // rises above this value, both login seeds end at that refusal and no longer log in.
    auth.version = "0.1057";
    return auth.ToString();
}

std::string At(float x, float z) {
    // The coordinates are bare JSON numbers with the six decimals of std::to_string and a middle
    // value of 0: At(2.5f, -2.5f) gives [2.500000,0,-2.500000].
    return "[" + std::to_string(x) + ",0," + std::to_string(z) + "]";
}

// The commands of the world around the origin, with values that reach past their first checks: a move
// there, work on what stands near it, a scan, ships and attacks.
void AddWorldActions(std::vector<std::string>& seeds) {
    // The places lie at growing distances from the origin: 0, about 3.5, and 10 for (-6, 8), as 36
    // + 64 = 100.
    for (const auto& [x, z] : {std::pair{0.0f, 0.0f}, std::pair{2.5f, -2.5f}, std::pair{-6.0f, 8.0f}}) {
        // A move sends its coordinates as quoted strings, unlike the pos arrays below. The raw
        // strings end and begin with the quotes that enclose each number.
        seeds.push_back(R"({"cmd":"msg","ch":"1","msg":{"act":"upd","coords":["0","0","0"],"target":[")" +
                        std::to_string(x) + R"(","0",")" + std::to_string(z) + R"("],"action":3,"map":0}})");
        seeds.push_back(R"({"cmd":"start_craft","pos":)" + At(x, z) + R"(,"id":0,"ch":"1"})");
        seeds.push_back(R"({"cmd":"get","pos":)" + At(x, z) + R"(,"id":0,"ch":"1"})");
    }
    // The heading is pasted without quotes and so arrives as a JSON number; the list includes a
    // negative fraction and a value above 360.
    for (const char* heading : {"0", "90", "-135.5", "720"}) {
        seeds.push_back(R"({"cmd":"scan","pos":[0,0,0],"dir":)" + std::string(heading) +
                        R"(,"ch":"1","id":0})");
    }
    // Ship 1 is the one the harness places at the origin, so this id names a ship that exists.
    seeds.push_back(R"({"cmd":"ship_in","shid":1,"ch":"1"})");
    seeds.push_back(R"({"cmd":"ship_out","shid":1,"pos":[0,0,0],"ch":"1"})");
    seeds.push_back(R"({"cmd":"heal","ch":"1"})");
    seeds.push_back(R"({"cmd":"start_robbery","ch":"1"})");
    seeds.push_back(R"({"cmd":"attack","tid":"100","ch":"1"})");
    seeds.push_back(R"({"cmd":"attack","tid":"101","ch":"1"})");
}

// A battle's requests with the id the first battle gets and slots that pass or just miss the limits.
void AddBattleActions(std::vector<std::string>& seeds) {
    for (const char* slots : {R"("at00":"1","bl10":"2","bl11":"3")", R"("at00":"5","at10":"4")",
                              R"("bl00":"1","bl01":"2","bl10":"3","bl11":"4")",
                              R"("at00":"1","at01":"2","bl00":"3")", R"("at00":"0")", R"("at11":"12")"}) {
        // The slots land between two fixed members, and the commas around them are written here. A
        // fragment must therefore be bare pairs without a comma at either end.
        seeds.push_back(R"({"cmd":"turn","bid":"b1","enemy":"robber",)" + std::string(slots) +
                        R"(,"ch":"1"})");
    }
    // The last two cells test the reading of the numbers: one has a negative x, the other a letter
    // and an empty string.
    for (const char* cell :
         {R"("x":"3","y":"2")", R"("x":"2","y":"1")", R"("x":"-1","y":"9")", R"("x":"a","y":"")"}) {
        seeds.push_back(R"({"cmd":"move","bid":"b1",)" + std::string(cell) + R"(,"ch":"1"})");
    }
    seeds.push_back(R"({"cmd":"capitulate","bid":"b1","ch":"1"})");
    seeds.push_back(R"({"cmd":"status_battle","bid":"b1","ch":"1"})");
    seeds.push_back(R"({"cmd":"status_battle","bid":"b2","ch":"1"})");
}

} // namespace

std::vector<std::string> WireSeeds() {
    // The record types are listed by hand, so a new request gets a seed only once it is named in
    // one of these lists.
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
    // CheckSecrets accepts empty digits only from an account without a digit code, and bob's
    // account has one; hence the different third arguments.
    seeds.push_back(Login("alice", "alice-pw", ""));
    seeds.push_back(Login("bob", "bob-pw", "4321"));
    AddWorldActions(seeds);
    AddBattleActions(seeds);
    return seeds;
}

} // namespace TuvraServer::Fuzzing
