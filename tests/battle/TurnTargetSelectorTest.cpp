/*
 * Checks which hit and block boxes stay checked when a player picks more than a turn allows. A
 * test names boxes by short strings, Box turns a name into a toggle, and switching the toggle on
 * makes the selector apply its limits and switch others off. Checked then reads the toggles back
 * as a set. The outcome depends on the order of the checks, since a newer choice wins over older
 * ones. The tables cover normal and lifted limits, and the remaining tests cover unchecking, real
 * presses and Clear.
 */
#include "battle/TurnTargetSelector.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using Platform::UI::Toggle;
using TuvraClient::Battle::TurnData;
using TuvraClient::Battle::TurnTargetSelector;

// A box by a short name: "H1" .. "H5" left-hand hits, "h1" .. right-hand hits, "B1" .. left-hand
// blocks, "b1" .. right-hand blocks.
class SelectorFixture : public ::testing::Test, public UiTests::UiFixture {
protected:
    // Shown at once because the selector starts hidden and one of the tests clicks on its boxes.
    SelectorFixture() { Selector.Show(true); }

    // The name must be a letter and a digit from 1 to 5, as nothing is range-checked: "h5" gives
    // RightHandTargets[4]. Any letter other than H, h or B falls through to the right-hand blocks.
    Toggle& Box(const std::string& name) {
        const auto part = static_cast<std::size_t>(name[1] - '1');
        switch (name[0]) {
        case 'H':
            return *Selector.LeftHandTargets[part];
        case 'h':
            return *Selector.RightHandTargets[part];
        case 'B':
            return *Selector.LeftHandBlock[part];
        default:
            return *Selector.RightHandBlock[part];
        }
    }

    // Asks the toggles themselves and not the selector's lists, so a box dropped from a list but
    // left switched on would be noticed.
    std::set<std::string> Checked() {
        std::set<std::string> checked;
        for (const char* column : {"H", "h", "B", "b"}) {
            for (int part = 1; part <= 5; ++part) {
                const std::string name = column + std::to_string(part);
                if (Box(name).IsOn()) {
                    checked.insert(name);
                }
            }
        }
        return checked;
    }

    TurnTargetSelector& Selector = TurnTargetSelector::Create(canvas.gameObject(), {0.0f, 0.0f});
};

// Checks is a vector because the order of checking matters; Expected is a set because only the
// final choice counts. Name becomes part of the test's name, so it must be unique within its suite
// and hold only letters, digits and underscores.
struct LimitCase {
    const char* Name;
    bool DisableHitLimit;
    bool DisableBlockLimit;
    std::vector<std::string> Checks;
    std::set<std::string> Expected;
};

class SelectionLimitTest : public SelectorFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SelectionLimitTest, CheckingBoxesInOrderLeavesTheAllowedChoice) {
    // The limits have to be set before the first box, since each check is judged by the limits in
    // force at that moment.
    Selector.SetLimits(GetParam().DisableHitLimit, GetParam().DisableBlockLimit);
    for (const std::string& box : GetParam().Checks) {
        Box(box).SetIsOn(true);
    }
    EXPECT_EQ(Checked(), GetParam().Expected);
}

// With normal limits the rows allow two hits alone, one hit with two blocks, or four blocks alone.
// Going over within one kind drops the oldest, whichever hand it belongs to: H1, h2, H3 leaves h2
// and H3. A clash between kinds clears the whole other kind: H1, h1, B1 leaves only B1, not one
// hit and the block.
INSTANTIATE_TEST_SUITE_P(
    Normal, SelectionLimitTest,
    ::testing::Values(
        LimitCase{"SecondHitDropsTheBlock", false, false, {"B3", "H1", "H2"}, {"H1", "H2"}},
        LimitCase{"ThirdHitDropsTheFirst", false, false, {"H1", "h2", "H3"}, {"h2", "H3"}},
        LimitCase{"OneHitWithTwoBlocks", false, false, {"H1", "B1", "b2"}, {"H1", "B1", "b2"}},
        LimitCase{"SecondBlockBesideTwoHitsDropsThem", false, false, {"H1", "h1", "B1"}, {"B1"}},
        LimitCase{"ThirdBlockDropsTheHit", false, false, {"H1", "B1", "B2", "b3"}, {"B1", "B2", "b3"}},
        LimitCase{"HitAfterThreeBlocksDropsThem", false, false, {"B1", "B2", "b3", "H4"}, {"H4"}},
        LimitCase{"FifthBlockDropsTheFirst",
                  false,
                  false,
                  {"B1", "B2", "b3", "b4", "B5"},
                  {"B2", "b3", "b4", "B5"}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.Name; });

// Lifting a limit gives room for two more: four hits fit beside one block, and three blocks beside
// two hits. It does not remove the cap, as a fifth hit still drops H1. Order matters here too:
// with only the block limit lifted, blocks added after two hits stay, but a second hit added after
// a block drops it.
INSTANTIATE_TEST_SUITE_P(
    Lifted, SelectionLimitTest,
    ::testing::Values(
        LimitCase{"FourHitsAndOneBlock",
                  true,
                  false,
                  {"B1", "H1", "H2", "h3", "h4"},
                  {"B1", "H1", "H2", "h3", "h4"}},
        LimitCase{"FourthHitDropsTwoBlocks",
                  true,
                  false,
                  {"B1", "b2", "H1", "H2", "h3", "h4"},
                  {"H1", "H2", "h3", "h4"}},
        LimitCase{
            "FifthHitDropsTheFirst", true, false, {"H1", "H2", "H3", "H4", "H5"}, {"H2", "H3", "H4", "H5"}},
        LimitCase{"ThreeBlocksBesideTwoHits",
                  false,
                  true,
                  {"H1", "H2", "B1", "B2", "b3"},
                  {"H1", "H2", "B1", "B2", "b3"}},
        LimitCase{"FourthBlockDropsTwoHits",
                  false,
                  true,
                  {"H1", "H2", "B1", "B2", "b3", "b4"},
                  {"B1", "B2", "b3", "b4"}},
        // The block limit still holds for a hit checked beside blocks.
        LimitCase{"SecondHitStillDropsBlocks", false, true, {"B1", "H1", "H2"}, {"H1", "H2"}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.Name; });

TEST_F(SelectorFixture, UncheckedBoxesLeaveTheListsSoTheOldestIsStillRight) {
    Box("H1").SetIsOn(true);
    Box("H2").SetIsOn(true);
    // Leaves H2 as the oldest hit. H3 then fits beside it, and H4, as a third hit, pushes H2 out,
    // leaving H3 and H4.
    Box("H1").SetIsOn(false);
    Box("H3").SetIsOn(true);
    Box("H4").SetIsOn(true);
    EXPECT_EQ(Checked(), (std::set<std::string>{"H3", "H4"}));
}

TEST_F(SelectorFixture, PressesOnTheBoxesGoThroughTheSameRules) {
    for (const char* box : {"b2", "H1", "h5"}) {
        Click(Platform::UI::RectTransform::Of(Box(box).gameObject())->Rect().Center());
    }
    // The presses check b2, then H1, which may stand beside it, then h5, which as a second hit
    // drops the block.
    EXPECT_EQ(Checked(), (std::set<std::string>{"H1", "h5"}));
    const TurnData data = Selector.GetTurnData();
    // Turn data is split by hand and indexed from zero: H1 sets the first entry of LeftHit and h5
    // the last of RightHit. RightBlock is all false because b2 was dropped.
    EXPECT_EQ(data.LeftHit, (TurnData::Parts{true, false, false, false, false}));
    EXPECT_EQ(data.RightHit, (TurnData::Parts{false, false, false, false, true}));
    EXPECT_EQ(data.RightBlock, TurnData::Parts{});
}

TEST_F(SelectorFixture, ClearUnchecksEverythingAndRestoresTheLimits) {
    // With both limits lifted, three hits and a block can be checked, so Clear has boxes of both
    // kinds to remove.
    Selector.SetLimits(true, true);
    for (const char* box : {"H1", "H2", "h3", "B4"}) {
        Box(box).SetIsOn(true);
    }
    Selector.Clear();
    EXPECT_TRUE(Checked().empty());
    EXPECT_FALSE(Selector.HitLimitLifted());
    EXPECT_FALSE(Selector.BlockLimitLifted());
    // The emptied lists leave nothing behind for the rules to switch off.
    for (const char* box : {"B1", "H2"}) {
        Box(box).SetIsOn(true);
    }
    // One hit beside one block is within the normal limits, so both stay.
    EXPECT_EQ(Checked(), (std::set<std::string>{"B1", "H2"}));
}

} // namespace
