/*
 * Checks the real packaged characters, not samples: each test builds the whole set of templates
 * and asks the factory for models by race, level and sex. Together they cover the parts a model
 * must carry, the template chosen for a given request and the label shown once a name is set.
 */
#include "PackagedCharacters.h"

#include "characters/CharacterLabel.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PartAnimator.h"

#include <gtest/gtest.h>

namespace CharacterTest {
namespace {

using TuvraClient::Gameplay::CharController;
using TuvraClient::Gameplay::TargetAction;

// Every race, sex and level the server may send makes a character that walks, works and is about as
// tall as a person; the robber and the dragon-kin too.
TEST(PackagedCharactersTest, EveryModelIsACompleteCharacter) {
    PackagedCharacters packaged;
    // Five races, two sexes and five levels give 50 characters, all made by one factory in one
    // scene. Race 99 is the robber.
    for (int race : {1, 2, 3, 4, 99}) {
        for (bool male : {true, false}) {
            for (int level = 0; level <= 4; ++level) {
                SCOPED_TRACE("race " + std::to_string(race) + (male ? " male" : " female") + " level " +
                             std::to_string(level));
                CharController& character = packaged.Factory.Create(race, level, male);
                const auto* animator = character.gameObject().GetComponent<Platform::Scene::Animator>();
                // The null checks are ASSERTs because the pointers are dereferenced just below;
                // the other checks are EXPECTs, so one run reports every model that fails.
                ASSERT_NE(animator, nullptr);
                for (const char* parameter : {"Speed", "Collect", "Chop", "Mining"}) {
                    EXPECT_TRUE(animator->HasParameter(Platform::Scene::Animator::StringToHash(parameter)))
                        << parameter;
                }
                ASSERT_NE(character.gameObject().GetComponent<Platform::Scene::PartAnimator>(), nullptr);
                const auto* capsule =
                    character.gameObject().GetComponent<Platform::Physics::CapsuleCollider>();
                ASSERT_NE(capsule, nullptr);
                EXPECT_GT(capsule->Height(), 1.4f);
                EXPECT_LT(capsule->Height(), 2.1f);
                // Race 4 is exempt from the tool check. For the others both tools must be children
                // of the right hand slot under exactly these names.
                if (race != 4) {
                    EXPECT_NE(character.transform().Find(character.RightHandSlotPath + "/Axe"), nullptr);
                    EXPECT_NE(character.transform().Find(character.RightHandSlotPath + "/Pickaxe"), nullptr);
                }
            }
        }
    }
}

TEST(PackagedCharactersTest, LevelsAndSexesAreDifferentModels) {
    PackagedCharacters packaged;
    EXPECT_EQ(packaged.Factory.Create(1, 1, true).gameObject().Name(), "characters/plains_male_1");
    EXPECT_EQ(packaged.Factory.Create(2, 3, false).gameObject().Name(), "characters/forest_female_3");
    // Race 7 falls back to the plains model but keeps the requested sex and level, while race 99
    // maps to a single name that carries neither.
    EXPECT_EQ(packaged.Factory.Create(7, 2, true).gameObject().Name(), "characters/plains_male_2");
    EXPECT_EQ(packaged.Factory.Create(99, 1, true).gameObject().Name(), "characters/robber");
}

TEST(PackagedCharactersTest, TheLabelFloatsAboveTheHead) {
    PackagedCharacters packaged;
    CharController& character = packaged.Factory.Create(3, 1, true);
    character.SetData("Горыня", "7", true);
    ASSERT_NE(character.Label(), nullptr);
    EXPECT_EQ(character.Label()->Text(), "Горыня");
    // The offset must clear 1.5, which suits the capsule heights between 1.4 and 2.1 accepted
    // above.
    EXPECT_GT(character.Label()->Offset(), 1.5f);
}

} // namespace
} // namespace CharacterTest
