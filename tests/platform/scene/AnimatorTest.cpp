/*
 * Checks how an animator stores typed parameters and finds them by name or by a hash of that name.
 * The fixture declares a float, a bool and a trigger, so a test can write through one kind of key
 * and read through the other. Misuse is checked through captured log text as well as through the
 * values left behind.
 */
#include "platform/scene/Animator.h"

#include "SceneTestSupport.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace Platform::Scene;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    Platform::Scene::Scene scene;
    GameObject& character = scene.CreateObject("character");
    Animator& animator = character.AddComponent<Animator>();

    void SetUp() override {
        animator.AddParameter("Speed", AnimatorParameterType::Float, 1.5f);
        animator.AddParameter("Collect", AnimatorParameterType::Bool);
        animator.AddParameter("Chop", AnimatorParameterType::Trigger);
    }
};

} // namespace

TEST(AnimatorHash, IsThirtyTwoBitFnv1aOfTheName) {
    const std::vector<std::pair<const char*, std::uint32_t>> cases = {
        {"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
    for (const auto& [name, hash] : cases) {
        // The tests keep ids as int, and a hash such as 0xe40c292c has its top bit set, so the
        // comparison is made on unsigned values.
        EXPECT_EQ(static_cast<std::uint32_t>(Animator::StringToHash(name)), hash) << name;
    }
    // The hash has to stay usable in constant expressions, and a literal and a string_view of the
    // same text must agree.
    static_assert(Animator::StringToHash("Speed") == Animator::StringToHash(std::string_view("Speed")));
    EXPECT_NE(Animator::StringToHash("Chop"), Animator::StringToHash("chop"));
}

TEST_F(AnimatorTest, ParametersAreReachedByIdOrName) {
    const int speed = Animator::StringToHash("Speed");
    EXPECT_FLOAT_EQ(animator.GetFloat(speed), 1.5f); // the declared default
    animator.SetFloat(speed, 3.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 3.0f);

    animator.SetBool("Collect", true);
    EXPECT_TRUE(animator.GetBool(Animator::StringToHash("Collect")));

    const int chop = Animator::StringToHash("Chop");
    EXPECT_FALSE(animator.GetTrigger(chop));
    animator.SetTrigger("Chop");
    EXPECT_TRUE(animator.GetTrigger(chop));
    animator.ResetTrigger(chop);
    EXPECT_FALSE(animator.GetTrigger("Chop"));
    animator.SetTrigger(chop);
    // ConsumeTrigger reads and clears in one call, whereas GetTrigger leaves the trigger set.
    EXPECT_TRUE(animator.ConsumeTrigger(chop)); // the animation reacts once
    EXPECT_FALSE(animator.ConsumeTrigger(chop));

    ASSERT_EQ(animator.Parameters().size(), 3u);
    EXPECT_EQ(animator.Parameters()[0].Name, "Speed");
    EXPECT_EQ(animator.Parameters()[0].Id, speed);
}

TEST_F(AnimatorTest, UndeclaredOrMistypedParametersWarnOnceAndAreIgnored) {
    SceneTests::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        animator.SetFloat("Mining", 2.0f);
        animator.SetTrigger("Mining");
    }
    EXPECT_FLOAT_EQ(animator.GetFloat("Mining"), 0.0f);
    EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("Mining")));
    // Six writes through two different setters and one read share a single warning, so it is
    // limited by parameter name and not by call or method.
    EXPECT_EQ(log.Count("is not declared"), 1u);

    animator.SetFloat("Collect", 1.0f); // a bool, not a float
    animator.SetFloat("Collect", 1.0f);
    EXPECT_FALSE(animator.GetBool("Collect"));
    EXPECT_EQ(log.Count("'Collect' is a bool parameter, not a float"), 1u);
    // One message for 'Mining' and one for 'Collect' make the two.
    EXPECT_EQ(log.Count("Animator on 'character'"), 2u);
}
