/*
 * Checks that the installer registers panels without building them, makes each one once on first
 * request, and places panels, popups and dialogs on separate canvases. Bindings are installed
 * before each test on a fresh scene and installer, so nothing bound or made in one test reaches
 * another. The later tests add bindings of their own and check that wiring mistakes raise
 * PanelBindingError.
 */
#include "panels/UIInstaller.h"

#include "PanelTestSupport.h"
#include "panels/popup/PopupMessageService.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Platform::Scene::GameObject;
using TuvraClient::UI::LoginPanel;
using TuvraClient::UI::PanelBindingError;
using TuvraClient::UI::UIInstaller;

namespace {

// A panel of another subsystem, bound by the composition.
class SamplePanel : public Platform::Scene::Component {};
// Bound with a maker that asks the installer for this same type, which forms a cycle.
class SelfNeedingPanel : public Platform::Scene::Component {};

class UIInstallerTest : public PanelTests::InstallerParts, public ::testing::Test {
protected:
    // The base bundle leaves the installer without bindings, so they are added here, once its
    // members exist.
    void SetUp() override { installer.InstallBindings(); }
    bool Under(const GameObject& object, const Platform::UI::Canvas& canvas) {
        return object.transform().IsChildOf(canvas.transform());
    }
};

} // namespace

TEST_F(UIInstallerTest, RegistersThePanelsThenTheDialogFactoryWithoutMakingThem) {
    EXPECT_EQ(installer.Bindings(),
              (std::vector<std::string>{"LoginPanel", "PopupMessageService", "MessagePanel.Factory"}));
    // Both the installer's record and the scene are checked, so a panel object created early would
    // be noticed even if it were not marked as made.
    EXPECT_FALSE(installer.IsMade<LoginPanel>());
    EXPECT_FALSE(installer.IsMade<TuvraClient::Services::PopupMessageService>());
    EXPECT_EQ(scene.Find("LoginPanel"), nullptr);
    EXPECT_EQ(scene.Find("PopupMessage"), nullptr);
}

TEST_F(UIInstallerTest, EachPanelIsMadeOnceWhenFirstAskedFor) {
    LoginPanel& login = installer.Login();
    EXPECT_EQ(&installer.Login(), &login);
    // The named accessor and the generic Resolve must share one instance, hence the comparison of
    // addresses.
    EXPECT_EQ(&installer.Resolve<LoginPanel>(), &login);
    EXPECT_TRUE(installer.IsMade<LoginPanel>());
    EXPECT_FALSE(login.IsShown());
    EXPECT_TRUE(Under(login.gameObject(), installer.PanelCanvas()));

    auto& popup = installer.Popup();
    EXPECT_EQ(&installer.Popup(), &popup);
    EXPECT_TRUE(Under(popup.gameObject(), installer.PopupCanvas()));
    EXPECT_EQ(&installer.MessageFactory(), &installer.MessageFactory());
}

TEST_F(UIInstallerTest, DialogsGoOnTheTopCanvasAndAreListed) {
    // The buttons are given no action, yet their captions must still be listed, in the order
    // passed.
    auto dialog = installer.MessageFactory().Create("Выйти из игры?", {{"Да", nullptr}, {"Нет", nullptr}});
    GameObject* object = scene.Find("Dialog");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(Under(*object, installer.DialogCanvas()));
    // Dialogs must sort above popups, and popups above panels, so that a dialog is not covered by
    // either.
    EXPECT_GT(installer.DialogCanvas().SortOrder(), installer.PopupCanvas().SortOrder());
    EXPECT_GT(installer.PopupCanvas().SortOrder(), installer.PanelCanvas().SortOrder());
    const auto live = installer.LiveDialogs();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].Text, "Выйти из игры?");
    EXPECT_EQ(live[0].Buttons, (std::vector<std::string>{"Да", "Нет"}));
}

TEST_F(UIInstallerTest, OtherPanelsAreBoundAndMadeLazily) {
    int made = 0;
    // Counts how often the maker runs, and checks that it is handed the panel canvas's object as
    // the parent.
    installer.Bind<SamplePanel>("SamplePanel", [&made, this](GameObject& layer) -> SamplePanel& {
        ++made;
        EXPECT_EQ(&layer, &installer.PanelCanvas().gameObject());
        return scene.CreateObject("Sample", &layer).AddComponent<SamplePanel>();
    });
    EXPECT_EQ(installer.Bindings().back(), "SamplePanel");
    EXPECT_EQ(made, 0);
    SamplePanel& panel = installer.Resolve<SamplePanel>();
    EXPECT_EQ(&installer.Resolve<SamplePanel>(), &panel);
    EXPECT_EQ(made, 1);
}

TEST_F(UIInstallerTest, WiringMistakesAreReportedAsErrors) {
    // SamplePanel is not bound in this test, so there is no maker to call.
    EXPECT_THROW(installer.Resolve<SamplePanel>(), PanelBindingError);
    installer.Bind<SelfNeedingPanel>("SelfNeedingPanel", [this](GameObject&) -> SelfNeedingPanel& {
        // Asking for a panel while it is still being made must end in an error instead of endless
        // recursion.
        return installer.Resolve<SelfNeedingPanel>();
    });
    EXPECT_THROW(installer.Resolve<SelfNeedingPanel>(), PanelBindingError);
    // SetUp has already bound LoginPanel, so the second Bind must be refused. The maker's throw
    // also spares it from returning a panel; if it ran, an int would be thrown and the check would
    // fail.
    EXPECT_THROW(installer.Bind<LoginPanel>("LoginPanel", [](GameObject&) -> LoginPanel& { throw 0; }),
                 PanelBindingError);
}
