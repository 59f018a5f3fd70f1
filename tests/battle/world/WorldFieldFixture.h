/*
 * Sets up the whole battle field for tests: packaged templates, characters and effects, a physics
 * world, a battle controller and the visualizer that shows its battles. State sends a battle
 * message through the scripted session, the controller takes it in and the view places fighters
 * and obstacles. Frames then advances the scene, which also moves the camera, and TapAt turns a
 * world point into a pixel and raises a tap there. SentSteps reads what the client sent in answer.
 * A test therefore sends a state, runs a frame and then taps.
 */
#pragma once

#include "battle/BattleTestSupport.h"
#include "battle/world/HexCell.h"
#include "battle/world/WorldBattleCamera.h"
#include "battle/world/WorldBattleTemplateTypes.h"
#include "battle/world/WorldSpaceBattleVisualizer.h"
#include "characters/CharacterFactory.h"
#include "characters/CharacterTemplateTypes.h"
#include "characters/effects/VisualEffectFactory.h"
#include "core/input/IInputSource.h"
#include "network/requests/BattleRequests.h"
#include "platform/json/Record.h"
#include "platform/physics/ColliderTemplates.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ColorPalette.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/Transform.h"
#include "platform/storage/ResourceLocator.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace TuvraClient::WorldSpaceBattle {

using Gameplay::CharController;
using Network::IntPoint;
using Network::Requests::MoveRequest;
using Platform::Scene::Vector2;
using Platform::Scene::Vector3;

// Shared by the camera's ScreenSize and by the projection in TapAt. Both must use the same size,
// or a tap would come back through the camera as a ray to another point.
inline constexpr Vector2 ScreenPixels{1280.0f, 720.0f};
// The logged-in player.
inline constexpr const char* LocalPlayer = "7";

// Taps raised by hand, at a screen position.
class TapSource final : public Base::IInputSource {};

// The packaged field, characters and effects in a scene with physics, fed by a real battle controller
// through a scripted session.
class WorldFieldFixture : public BattleTests::BattleFixture {
protected:
    // Runs after all the members below are built. The view gets its collaborators before it is
    // shown, and its camera gets the test's own pointer state and screen size.
    WorldFieldFixture() {
        view.Construct({.BattleController = controller,
                        .Input = taps,
                        .CharacterFactory = factory,
                        .VfxFactory = effects,
                        .Templates = templates,
                        .PlayerUid = [] { return std::string(LocalPlayer); }});
        view.BattleCamera().Construct({.Input = input, .ScreenSize = [] { return ScreenPixels; }});
        view.Show(true);
    }

    std::string Text(const std::string& name) const { return resources.LoadText(name).value(); }

    // Registers the template types and hands the registry back, so that it can run inside the
    // initialiser of the templates member. The library does not exist yet at that moment, so the
    // character types receive a reference to a pointer that is filled in afterwards.
    static Platform::Scene::ComponentRegistry& WithTypes(Platform::Scene::ComponentRegistry& registry,
                                                         Platform::Scene::TemplateLibrary*& library) {
        Platform::Physics::RegisterTemplateTypes(registry);
        Gameplay::RegisterCharacterTemplateTypes(registry, library);
        RegisterWorldBattleTemplateTypes(registry);
        return registry;
    }

    // A battle state on a field of 5 x 4 cells: `fighters` and `obstacles` are JSON array items.
    void State(const std::string& fighters, const std::optional<std::string>& obstacles = "") {
        std::string text = R"({"cmd":"battle_update","bid":"b1","fldx":5,"fldy":4,"unbs":[)" + fighters + "]";
        if (obstacles) {
            text += R"(,"obsts":[)" + *obstacles + "]";
        }
        Net.Receive(text + "}");
    }
    // Fighter("9", {3, 1}, 1) gives
    // {"id":"9","nk":"N9","x":3,"y":1,"sd":1,"rc":1,"acclvl":1,"freeze":0}. The id is pasted in
    // unescaped, so it must not hold quotes or backslashes.
    static std::string Fighter(const std::string& id, IntPoint cell, int side, int race = 1, int freeze = 0) {
        return R"({"id":")" + id + R"(","nk":"N)" + id + R"(","x":)" + std::to_string(cell.x) + R"(,"y":)" +
               std::to_string(cell.y) + R"(,"sd":)" + std::to_string(side) + R"(,"rc":)" +
               std::to_string(race) + R"(,"acclvl":1,"freeze":)" + std::to_string(freeze) + "}";
    }

    // Each frame lasts 0.05 seconds, so 20 frames make one second of walking or animation.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            input.BeginFrame();
            scene.RunFrame(0.05f);
        }
    }

    // A tap where the world point shows through the field's camera.
    void TapAt(const Vector3& world) {
        const std::optional<Vector2> pixel =
            view.BattleCamera().View().WorldToScreenPoint(world, ScreenPixels);
        ASSERT_TRUE(pixel.has_value());
        taps.ActionTap.Raise(Vector3(pixel->x, pixel->y, 0.0f));
    }
    void TapCell(IntPoint point) { TapAt(view.Cell(point)->transform().Position()); }

    // The steps sent since the last call.
    std::vector<MoveRequest> SentSteps() {
        std::vector<MoveRequest> steps;
        // Taking the requests empties the queue for this type, so move requests with another cmd
        // are dropped here too. Tests also call this just to discard what was sent before the part
        // they check.
        for (const MoveRequest& request : TakeSent<MoveRequest>()) {
            if (request.cmd == "move") {
                steps.push_back(request);
            }
        }
        return steps;
    }

    CharController& FighterOf(const std::string& id) {
        CharController* character = view.FighterOf(id);
        EXPECT_NE(character, nullptr) << id;
        return *character;
    }
    // In the grid's space, which is also that of the fighters' and obstacles' local positions, so
    // they compare directly.
    Vector3 CellLocal(IntPoint point) const { return view.Cell(point)->transform().LocalPosition(); }

    // The members from here on depend on their order of declaration: the resources feed the
    // templates, the templates feed the factories and the view, and the registry has to exist
    // before the library that is built on it.
    Platform::Storage::ResourceLocator resources{TUVRA_SOURCE_DIR "/assets", TUVRA_BIN_DIR "/generated"};
    Platform::Physics::PhysicsWorld physics{scene};
    Platform::Scene::ComponentRegistry registry;
    Platform::Scene::TemplateLibrary* templatesPointer = nullptr;
    Platform::Scene::TemplateLibrary templates{
        scene, WithTypes(registry, templatesPointer),
        [this](const std::string& name) { return resources.LoadText("templates/" + name); }};
    // The templates read colours by name and make tools and labels with themselves.
    bool templatesReady = [this] {
        templatesPointer = &templates;
        templates.SetPalette(Platform::Scene::ColorPalette::FromJson("art/palette", Text("art/palette")));
        return true;
    }();
    Gameplay::CharacterFactory factory{
        templates, Platform::Json::FromJson<Gameplay::SpawnerSettings>(Text("characters"))};
    Gameplay::VisualEffectFactory effects{templates, Gameplay::VisualEffectFactory::Settings::Packaged()};
    Battle::BattleController controller{
        {.Session = *Net.Session, .MagicPanel = Magic, .ApplicationFsm = Fsm, .BattleState = Battle}};
    TapSource taps;
    WorldSpaceBattleVisualizer& view = WorldSpaceBattleVisualizer::Create(templates);
};

} // namespace TuvraClient::WorldSpaceBattle
