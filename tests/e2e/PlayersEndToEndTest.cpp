// Two players in the world of the real server: one walks, scans, fells a tree and picks a herb, and the
// other sees it walk with its name above it and sees the tree go and come back.
#include "e2e/DriverRun.h"
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"
#include "map/data/ItemId.h"
#include "network/IncomingMessage.h"
#include "network/requests/WorldRequests.h"
#include "network/responses/ItemResponses.h"
#include "platform/json/Document.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace TuvraTests {
namespace {

using TuvraClient::Network::IncomingMessage;
namespace Requests = TuvraClient::Network::Requests;
namespace Responses = TuvraClient::Network::Responses;

const TestAccount Hero{"hero", "hero123", ""};
const TestAccount Mage{"mage", "mage123", ""};
const TestAccount Scout{"scout", "scout123", ""};

constexpr int RespawnSeconds = 10;
// How far short of the tree the walk ends, so that the scan's cone, ahead along the walk, holds the tree.
constexpr float ApproachDistance = 6.0f;
// Seen from the origin, the castle's gate spans this many degrees either side of south.
constexpr float GateHalfAngle = 40.0f;
// How far the hero steps aside from where both players come in, and rounds it on the way to the herb.
constexpr float SideStep = 4.0f;
constexpr float WaypointDistance = 8.0f;
// The watcher comes in this long after the hero starts; the hero waits at its side step for it.
constexpr int WatcherDelaySeconds = 16;
constexpr float WatcherComesAfter = 24.0f;
// Near enough to walk to in a few seconds. The hero's area may be rebuilt around it on the way, so its
// tree counts are compared from the moment it stands at the tree.
constexpr float MaxTreeDistance = 40.0f;
// A drag of one screen unit turns the orbit camera by half a degree.
constexpr float DegreesPerDragUnit = 0.5f;

std::string LogIn(const TestAccount& account) {
    return "until LoginState 20\n"
           "type LoginPanel/LoginInput " +
           account.Login + "\ntype LoginPanel/PasswordInput " + account.Password +
           "\nclick LoginPanel/LoginButton\nuntil GameplayState 40\nwait 5\n";
}

struct Point {
    float X = 0.0f;
    float Z = 0.0f;
};

float Length(Point p) {
    return std::hypot(p.X, p.Z);
}

// The heading of a ground direction, in (-180, 180].
float Heading(Point direction) {
    return std::atan2(direction.X, direction.Z) * 180.0f / 3.14159265f;
}

float Wrapped(float degrees) {
    while (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    while (degrees <= -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

// The items the server has in the 3 x 3 chunks around the world's origin, where new players stand.
std::vector<Responses::ItemRow> ItemsAroundTheOrigin(TestClient& client) {
    std::vector<Responses::ItemRow> items;
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            Requests::MapRequest request;
            request.id = 0;
            request.pos = {25.0f * static_cast<float>(dx), 0.0f, 25.0f * static_cast<float>(dz)};
            client.Send(request.ToString());
            if (const auto answer = client.AwaitAnswer("map")) {
                const auto response = IncomingMessage(*answer).Read<Responses::MapResponse>();
                for (const auto& row : response.Items()) {
                    items.push_back(row);
                }
            }
        }
    }
    return items;
}

// A tree a scan reveals (any but the common "w0"), far enough from the origin to walk towards it. The
// castle's gate lies south of the origin: a tap seen through it opens the castle's dialog, so trees that
// way are left alone.
std::optional<Responses::ItemRow> TreeToFell(const std::vector<Responses::ItemRow>& items) {
    std::optional<Responses::ItemRow> best;
    for (const auto& item : items) {
        const float distance = Length({item.x, item.y});
        const bool pastTheGate = std::abs(Wrapped(Heading({item.x, item.y}) - 180.0f)) < GateHalfAngle;
        if (item.type.starts_with('w') && item.type != "w0" && distance > ApproachDistance + 3.0f &&
            distance < MaxTreeDistance && !pastTheGate && (!best || distance < Length({best->x, best->y}))) {
            best = item;
        }
    }
    return best;
}

std::optional<Responses::ItemRow> NearestOfKind(const std::vector<Responses::ItemRow>& items, char kind,
                                                Point from) {
    std::optional<Responses::ItemRow> best;
    for (const auto& item : items) {
        const float distance = Length({item.x - from.X, item.y - from.Z});
        if (item.type.front() == kind && (!best || distance < Length({best->x - from.X, best->y - from.Z}))) {
            best = item;
        }
    }
    return best;
}

std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

float SegmentDistanceToOrigin(Point a, Point b) {
    const Point ab{b.X - a.X, b.Z - a.Z};
    const float lengthSquared = ab.X * ab.X + ab.Z * ab.Z;
    const float t =
        lengthSquared > 0.0f ? std::clamp(-(a.X * ab.X + a.Z * ab.Z) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length({a.X + ab.X * t, a.Z + ab.Z * t});
}

// The hero's script, built step by step: before each tap the camera is turned to look where the hero
// goes, from where it then stands.
class HeroPlan {
public:
    explicit HeroPlan(std::string start) : _text(std::move(start)) {}

    // Walks to `to` (a tap on the ground or on what stands there) and waits until it should be there,
    // `extra` seconds more.
    void WalkTo(Point to, float extra) {
        const float heading = Heading({to.X - _at.X, to.Z - _at.Z});
        _text += "drag " + Number(Wrapped(heading - _yaw) / DegreesPerDragUnit) + " 0\nwait 0.5\n";
        _yaw = heading;
        _text += "tapworld " + Number(to.X) + " " + Number(to.Z) + "\n";
        Wait(Length({to.X - _at.X, to.Z - _at.Z}) / WalkSpeed + extra);
        _at = to;
    }
    void Wait(float seconds) { _text += "wait " + Number(seconds) + "\n"; }
    void Then(const std::string& lines) { _text += lines; }
    const std::string& Text() const { return _text; }

private:
    // Units a second of a walking character.
    static constexpr float WalkSpeed = 2.0f;

    std::string _text;
    Point _at;
    float _yaw = 0.0f;
};

// What one state line tells about the players, the objects and the scan.
struct Seen {
    float X = 0.0f;
    float Z = 0.0f;
    bool Crafting = false;
    std::int64_t Trees = 0;
    std::int64_t Herbs = 0;
    std::vector<std::int64_t> Scanned;
    // The other player, when listed.
    bool Other = false;
    bool OtherShown = false;
    float OtherX = 0.0f;
    float OtherZ = 0.0f;
    std::string OtherLabel;
};

// The x and z of a "position" member.
Point PositionOf(const Platform::Json::Value& owner) {
    std::vector<float> xyz;
    for (const auto& component : owner.Find("position")->Elements()) {
        xyz.push_back(component.AsFloat32());
    }
    return xyz.size() == 3 ? Point{xyz[0], xyz[2]} : Point{};
}

Seen Read(const std::string& line) {
    const auto document = Platform::Json::Document::Parse(line);
    Seen seen;
    const auto root = document.Root();
    if (const auto players = root.Find("players")) {
        const auto local = players->Find("local");
        const Point at = PositionOf(*local);
        seen.X = at.X;
        seen.Z = at.Z;
        seen.Crafting = local->Find("crafting")->AsBool();
        for (const auto& player : players->Find("remote")->Elements()) {
            if (player.Find("name")->AsText() == Scout.Login) {
                continue;
            }
            seen.Other = true;
            seen.OtherShown = player.Find("shown")->AsBool();
            const Point other = PositionOf(player);
            seen.OtherX = other.X;
            seen.OtherZ = other.Z;
            seen.OtherLabel = player.Find("label")->AsText();
        }
    }
    if (const auto world = root.Find("world")) {
        const auto objects = world->Find("objects");
        if (const auto trees = objects->Find("w")) {
            seen.Trees = trees->AsInteger();
        }
        if (const auto herbs = objects->Find("h")) {
            seen.Herbs = herbs->AsInteger();
        }
        for (const auto& id : world->Find("scanned")->Elements()) {
            seen.Scanned.push_back(id.AsInteger());
        }
    }
    return seen;
}

float Distance(float x, float z, Point to) {
    return Length({x - to.X, z - to.Z});
}

TEST(PlayersEndToEndTest, OnePlayerWalksScansFellsATreeAndTakesAHerbAndTheOtherSeesIt) {
    ServerProcess::Options options;
    options.Accounts = {Hero, Mage, Scout};
    options.ExtraArguments = {"--respawn-seconds", std::to_string(RespawnSeconds)};
    ServerProcess server(options);

    std::vector<Responses::ItemRow> items;
    {
        TestClient scout(server);
        ASSERT_TRUE(scout.Connect());
        scout.LoginAs(Scout.Login, Scout.Password);
        items = ItemsAroundTheOrigin(scout);
    }
    const auto tree = TreeToFell(items);
    ASSERT_TRUE(tree) << "no tree a scan reveals stands around the origin";
    const Point treeAt{tree->x, tree->y};
    const float toTree = Length(treeAt);
    const auto herb = NearestOfKind(items, 'h', treeAt);
    ASSERT_TRUE(herb) << "no herb stands around the origin";
    const Point herbAt{herb->x, herb->y};
    const int treeId = Environment::Map::ItemId(tree->x, tree->y);

    // Both players come into the world at the origin. The hero first steps aside, so that the watcher,
    // who comes in later, stands clear of every path the hero takes; the scan's cone ahead of the last
    // walk holds the tree.
    const Point ahead{treeAt.X / toTree, treeAt.Z / toTree};
    const Point side{ahead.Z, -ahead.X};
    const Point aside{side.X * SideStep, side.Z * SideStep};
    const Point walkTo{aside.X + ahead.X * (toTree - ApproachDistance),
                       aside.Z + ahead.Z * (toTree - ApproachDistance)};
    // On the way to the herb, round the watcher on the side that keeps both legs furthest from it.
    const auto clearance = [&](Point via) {
        return std::min(SegmentDistanceToOrigin(treeAt, via), SegmentDistanceToOrigin(via, herbAt));
    };
    const Point viaLeft{side.X * WaypointDistance, side.Z * WaypointDistance};
    const Point viaRight{-side.X * WaypointDistance, -side.Z * WaypointDistance};
    const Point via = clearance(viaLeft) >= clearance(viaRight) ? viaLeft : viaRight;

    HeroPlan plan(LogIn(Hero));
    plan.WalkTo(aside, 2.0f);
    plan.Wait(WatcherComesAfter);
    plan.Then("state\n");
    plan.WalkTo(walkTo, 2.0f);
    plan.Then("state\nclick UIOverlay/ScanButton\nwait 5\nstate\n");
    plan.WalkTo(treeAt, 3.0f);
    plan.Then("state\n");
    plan.Wait(18.0f);
    plan.Then("state\n");
    plan.Wait(static_cast<float>(RespawnSeconds) + 4.0f);
    plan.Then("state\n");
    // Two shorter walks: a tap far off lands on the horizon.
    plan.WalkTo(via, 1.0f);
    plan.WalkTo(herbAt, 4.0f);
    plan.Then("state\n");
    const std::string& heroScript = plan.Text();

    // The watcher prints its state every half second while the hero plays.
    std::string watcherScript = LogIn(Mage);
    for (int poll = 0; poll < 320; ++poll) {
        watcherScript += "state\nwait 0.5\n";
    }
    bool watcherSawWalk = false;
    std::string watcherLabel;
    std::int64_t watcherTreesBefore = -1;
    bool watcherSawTreeGone = false;
    bool watcherSawTreeBack = false;
    std::int64_t watcherHerbsBefore = -1;
    bool watcherSawHerbTaken = false;
    const auto watch = [&](const std::string& line) {
        const Seen seen = Read(line);
        if (seen.Other && seen.OtherShown && Distance(seen.OtherX, seen.OtherZ, walkTo) < 1.5f) {
            watcherSawWalk = true;
            watcherLabel = seen.OtherLabel;
        }
        if (watcherTreesBefore < 0 && seen.Trees > 0) {
            watcherTreesBefore = seen.Trees;
            watcherHerbsBefore = seen.Herbs;
        }
        watcherSawTreeGone = watcherSawTreeGone || seen.Trees == watcherTreesBefore - 1;
        watcherSawTreeBack = watcherSawTreeBack || (watcherSawTreeGone && seen.Trees == watcherTreesBefore);
        watcherSawHerbTaken =
            watcherSawHerbTaken || (watcherHerbsBefore > 0 && seen.Herbs == watcherHerbsBefore - 1);
    };
    ClientRun hero;
    std::thread playing([&] { hero = RunScript(server, heroScript, {.Fast = false}); });
    // The hero has stepped aside before the watcher comes in.
    std::this_thread::sleep_for(std::chrono::seconds(WatcherDelaySeconds));
    const ClientRun watcher = RunScript(server, watcherScript, {.Fast = false, .OnState = watch});
    playing.join();

    ASSERT_EQ(hero.Status, 0) << hero.Errors;
    ASSERT_EQ(watcher.Status, 0) << watcher.Errors;
    ASSERT_EQ(hero.States.size(), 7u);
    const Seen walked = Read(hero.States[1]);
    const Seen scanned = Read(hero.States[2]);
    const Seen chopping = Read(hero.States[3]);
    const Seen felled = Read(hero.States[4]);
    const Seen back = Read(hero.States[5]);
    const Seen picked = Read(hero.States[6]);

    EXPECT_LT(Distance(walked.X, walked.Z, walkTo), 1.0f) << "the hero did not walk to the tapped ground";
    EXPECT_TRUE(watcherSawWalk) << "the watcher never saw the hero at the point it walked to";
    EXPECT_EQ(watcherLabel, Hero.Login) << "the name above the hero";

    EXPECT_NE(std::find(scanned.Scanned.begin(), scanned.Scanned.end(), treeId), scanned.Scanned.end())
        << "the scan did not find the " << tree->type << " at (" << tree->x << ", " << tree->y << ")";
    EXPECT_TRUE(chopping.Crafting) << "the hero is not chopping at the tree";
    EXPECT_EQ(felled.Trees, chopping.Trees - 1) << "the felled tree still stands for the hero";
    EXPECT_FALSE(felled.Crafting);
    EXPECT_TRUE(watcherSawTreeGone) << "the felled tree still stands for the watcher";
    EXPECT_EQ(back.Trees, chopping.Trees) << "the tree did not come back for the hero";
    EXPECT_TRUE(watcherSawTreeBack) << "the tree did not come back for the watcher";

    // The hero's own area moves with it on the way to the herb; the watcher's stays where both began.
    EXPECT_LT(Distance(picked.X, picked.Z, herbAt), 1.5f) << "the hero did not walk to the herb";
    EXPECT_TRUE(watcherSawHerbTaken) << "the herb at (" << herb->x << ", " << herb->y << ") was not taken";
}

} // namespace
} // namespace TuvraTests
