/*
 * Builds the response that shows a battle to one viewer. It looks the viewer up among the fighters
 * to learn its side, then copies the round, the time left, the log, the fighters and the
 * obstacles. The battle is only read and nothing is kept between calls, so each response stands on
 * its own.
 */
#include "server/battle/BattleStateView.h"

#include <vector>

namespace TuvraServer {

namespace {

using TuvraClient::Network::Responses::BattleStateResponse;
using TuvraClient::Network::Responses::Obstacle;
using TuvraClient::Network::Responses::Player;

Player PlayerOf(const BattleFighter& fighter, int viewerSide) {
    Player player;
    player.pic = fighter.Picture;
    player.nk = fighter.Nick;
    player.id = fighter.Id;
    player.x = fighter.At.X;
    player.y = fighter.At.Y;
    player.inj = std::vector<int>(fighter.Wounds.begin(), fighter.Wounds.end());
    player.mhp = fighter.MaxHealth;
    player.hp = fighter.Health;
    player.mmp = fighter.MaxMana;
    player.mp = fighter.Mana;
    // For a viewer on side 1, fighters of side 1 are sent as 0 and those of side 0 as 1.
    player.sd = fighter.Side == viewerSide ? 0 : 1;
    player.lpc = fighter.Hands[0].Picture;
    player.rpc = fighter.Hands[1].Picture;
    player.lvl = fighter.Level;
    player.rc = fighter.Race;
    player.acclvl = fighter.AccountLevel;
    // Only a flag is sent: three frozen rounds and one both become 1.
    player.freeze = fighter.FrozenRounds > 0 ? 1 : 0;
    return player;
}

} // namespace

BattleStateResponse BattleStateView::For(const Battle& battle, std::string_view viewer,
                                         std::chrono::system_clock::time_point now) {
    const BattleFighter* self = battle.Find(viewer);
    // A viewer who is not among the fighters sees the battle as side 0 does.
    const int viewerSide = self != nullptr ? self->Side : 0;
    BattleStateResponse state;
    state.r = "1";
    state.bid = battle.Id();
    state.type = battle.Type();
    state.fldx = battle.Field().Width();
    state.fldy = battle.Field().Height();
    state.round = battle.Round();
    state.timer = battle.SecondsLeft(now);
    // The lists are optional members, so each is created before it is filled. An empty one is then
    // still present in the response.
    state.log.emplace();
    for (const BattleLogLine& line : battle.Log()) {
        state.log->push_back({line.Stamp, line.Text});
    }
    state.unbs.emplace();
    state.deads.emplace();
    // Each fighter lands in exactly one list. Out decides, not health, so one who surrendered is
    // listed with the dead.
    for (const BattleFighter& fighter : battle.Fighters()) {
        (fighter.Out ? *state.deads : *state.unbs).push_back(PlayerOf(fighter, viewerSide));
    }
    state.obsts.emplace();
    for (const BattleObstacle& obstacle : battle.Field().Obstacles()) {
        state.obsts->push_back(Obstacle{obstacle.Picture, obstacle.At.X, obstacle.At.Y});
    }
    return state;
}

} // namespace TuvraServer
