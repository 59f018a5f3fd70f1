/*
 * Tests the login panel against in-memory settings and credential stores, with a scripted source
 * of numbers for the keypad shuffle. The first time the panel is shown it loads remembered values,
 * moves plain secrets into the credential store and shuffles the keys. Digits from the keypad then
 * build up a code, and logging in stores what the toggles allow and raises one event with login,
 * password and code. The fixture records these events, so most tests act on the panel and compare
 * the recorded values. Stored values have to be put in place before the first showing, because
 * later showings do not load them again.
 */
#include "panels/login/LoginPanel.h"

#include "PanelTestSupport.h"
#include "panels/components/GridLayout.h"
#include "platform/scene/SceneTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

using Platform::Scene::GameObject;
using Platform::UI::ContentType;
using TuvraClient::UI::LoginPanel;

namespace {

using Credentials = std::tuple<std::string, std::string, std::string>;

// The stores and the draw members are declared before the panel because creating it takes
// references to the stores and a function that uses the draws. Moving the panel above them would
// hand it objects that do not exist yet.
class LoginPanelTest : public PanelTests::PanelFixture, public ::testing::Test {
protected:
    PanelTests::MemorySettingsStore settings;
    PanelTests::MemoryCredentialStore credentials;
    // Draws for the keypad shuffle, used in order; 0 once they run out.
    std::deque<int> draws;
    // One shuffle takes one draw per key, so this count shows whether a second shuffle has
    // happened.
    int drawCount = 0;
    std::vector<Credentials> sent;

    // Stands in for randomness: the panel passes the number of possible positions, and the answer
    // is the position a key moves to. Each call must ask for the full range of keys, not for a
    // shrinking remainder.
    LoginPanel& panel = LoginPanel::Create(canvas.gameObject(), settings, credentials, [this](int count) {
        EXPECT_EQ(count, LoginPanel::KeyCount);
        ++drawCount;
        if (draws.empty()) {
            return 0;
        }
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    });

    // Creating the panel does not show it, so a test can still fill the stores before it calls
    // Open.
    void SetUp() override {
        panel.LoginInit.Subscribe(
            [this](const std::string& login, const std::string& password, const std::string& code) {
                sent.emplace_back(login, password, code);
            });
    }

    void Open() { panel.Show(true); }
    // The path is relative to the panel and must name an existing control, since the result is
    // used without a check.
    GameObject& Control(const std::string& path) { return panel.transform().Find(path)->gameObject(); }
    // Key objects are named after their digits, so this hits the right key wherever the shuffle
    // has put it. It goes through a simulated click, so the panel has to be open.
    void PressDigitKey(int digit) { ClickOn(Control("Keys/" + std::to_string(digit))); }
    // Reads the names in sibling order, which is the order the shuffle changes and the grid
    // follows.
    std::vector<std::string> KeypadOrder() {
        std::vector<std::string> names;
        for (GameObject* key : Control("Keys").Children()) {
            names.push_back(key->Name());
        }
        return names;
    }
};

} // namespace

TEST_F(LoginPanelTest, SetsUpOnceWhenFirstShown) {
    settings.Values["login"] = "hero";
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(panel.IsSetUp());
    // The stored login is not loaded when the panel is created, only when it is first shown.
    EXPECT_EQ(panel.LoginInput->Text(), "");

    Open();
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.LoginInput->Text(), "hero");
    EXPECT_EQ(drawCount, LoginPanel::KeyCount);

    // Showing it again neither reshuffles nor wires the buttons a second time.
    panel.Show(false);
    // Replaces the loaded login, so a second load would be noticed: the field would go back to
    // "hero".
    panel.LoginInput->SetText("other");
    Open();
    EXPECT_EQ(drawCount, LoginPanel::KeyCount);
    EXPECT_EQ(panel.LoginInput->Text(), "other");
    // If the buttons were wired twice, one press would give the code "33" and one click on the
    // login button would send two events.
    PressDigitKey(3);
    ClickOn(Control("LoginButton"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<2>(sent[0]), "3");
}

TEST_F(LoginPanelTest, NinthKeyPressChangesNothing) {
    Open();
    for (int press = 0; press < 9; ++press) {
        // Presses 1 to 8 and then 0, so a ninth digit that slipped through would show as a 0 at
        // the end of the code.
        PressDigitKey(press + 1 == 9 ? 0 : press + 1);
    }
    EXPECT_EQ(panel.CodeLength(), 8u);
    // The indicator shows eight mask characters; the digits themselves are checked through the
    // login event.
    EXPECT_EQ(panel.DigPwdIndication->DisplayText(), "********");
    ClickOn(Control("LoginButton"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<2>(sent[0]), "12345678");
}

TEST_F(LoginPanelTest, ShuffleMovesEachKeyOnceInArrayOrder) {
    struct Case {
        std::vector<int> Draws;
        std::vector<std::string> Order;
    };
    // Each case shuffles the order the one before left (the panel starts with keys 0 to 9 in order).
    const std::vector<Case> cases = {
        // Each key in turn goes to the front: the last one moved ends first.
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}},
        // Each key in turn goes to the back: the order is back where it started.
        {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        // From 0..9: key 0 to position 2 (1 2 0 3 ...), key 1 to position 5 (2 0 3 4 5 1 6 ...), then each
        // other key is drawn the position it already has.
        {{2, 5, 0, 2, 3, 4, 6, 7, 8, 9}, {"2", "0", "3", "4", "5", "1", "6", "7", "8", "9"}},
    };
    // The panel is not opened here, so no shuffle during setup uses up the draws or changes the
    // starting order.
    for (const Case& c : cases) {
        draws.assign(c.Draws.begin(), c.Draws.end());
        panel.ShuffleKeys();
        EXPECT_EQ(KeypadOrder(), c.Order);
    }
}

TEST_F(LoginPanelTest, KeypadGridPlacesKeysInSiblingOrder) {
    draws.assign(10, 0); // keypad order 9 8 7 ... 0
    Open();
    // Compares centres in a space where y grows upwards, so the higher row has the greater y.
    auto centre = [this](const std::string& key) {
        return UiTests::RectTransform::Of(Control("Keys/" + key))->Rect().Center();
    };
    // Three to a row from the top left: 9 8 7 / 6 5 4 / 3 2 1 / 0.
    EXPECT_FLOAT_EQ(centre("9").y, centre("7").y);
    EXPECT_LT(centre("9").x, centre("8").x);
    EXPECT_LT(centre("8").x, centre("7").x);
    EXPECT_FLOAT_EQ(centre("6").x, centre("9").x);
    EXPECT_GT(centre("9").y, centre("6").y);
    // Nine keys fill three rows, and the tenth starts a fourth one in the first column.
    EXPECT_FLOAT_EQ(centre("0").x, centre("9").x);
    EXPECT_GT(centre("1").y, centre("0").y);
}

TEST_F(LoginPanelTest, KeySendsItsArrayDigitWhereverTheShuffleMovedIt) {
    draws.assign(10, 0);
    Open();
    // With every draw 0 the order is 9 8 7 and so on, so key 7 stands at index 2. A digit taken
    // from the position on screen would be wrong, and this check makes sure the test can tell the
    // difference.
    ASSERT_NE(Control("Keys/7").transform().SiblingIndex(), 7u);
    PressDigitKey(7);
    EXPECT_EQ(panel.DigPwdIndication->Text(), "7");
    ClickOn(Control("LoginButton"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<2>(sent[0]), "7");
}

TEST_F(LoginPanelTest, ResetEmptiesTheCodeAndTheIndicator) {
    Open();
    PressDigitKey(4);
    PressDigitKey(2);
    ClickOn(Control("ResetButton"));
    EXPECT_EQ(panel.CodeLength(), 0u);
    EXPECT_EQ(panel.DigPwdIndication->Text(), "");
    // A digit pressed after the reset must stand alone: "425" would mean that the reset had
    // cleared the indicator but not the code behind it.
    PressDigitKey(5);
    panel.Login();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<2>(sent[0]), "5");
}

TEST_F(LoginPanelTest, VisibilityTogglePressedTwiceMasksThePasswordAgain) {
    Open();
    ASSERT_EQ(panel.PasswordInput->ContentType(), ContentType::Password);
    // Taken before the text is set and the button is clicked twice; together these steps may add
    // exactly two redraws, as checked at the end.
    const auto redraws = panel.PasswordInput->RedrawCount();
    panel.PasswordInput->SetText("secret");
    ClickOn(Control("TogglePwdButton"));
    EXPECT_EQ(panel.PasswordInput->ContentType(), ContentType::Standard);
    EXPECT_EQ(panel.PasswordInput->DisplayText(), "secret");
    ClickOn(Control("TogglePwdButton"));
    EXPECT_EQ(panel.PasswordInput->ContentType(), ContentType::Password);
    EXPECT_EQ(panel.PasswordInput->DisplayText(), "******");
    EXPECT_EQ(panel.PasswordInput->RedrawCount(), redraws + 2);
}

TEST_F(LoginPanelTest, RemembersWhatTheTogglesSay) {
    struct Case {
        bool SaveLogin;
        bool SaveCode;
        bool LoginStored;
        bool PasswordStored;
        bool CodeStored;
    };
    // The first toggle decides about the login and the password together, the second about the
    // code alone; the four rows cover every combination.
    const Case cases[] = {
        {false, true, false, false, true},
        {true, false, true, true, false},
        {true, true, true, true, true},
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "saveLogin " << c.SaveLogin << " saveCode " << c.SaveCode);
        // Both stores are emptied for each case, because a toggle that is off leaves older values
        // in place and they would pass for newly stored ones.
        settings.Values.clear();
        credentials.Secrets.clear();
        panel.LoginInput->SetText("hero");
        panel.PasswordInput->SetText("pa55");
        panel.saveLogin->SetIsOn(c.SaveLogin);
        panel.saveCode->SetIsOn(c.SaveCode);
        // The code survives a login, so without this reset the second case would start from "19"
        // and end with "1919".
        panel.ResetCode();
        panel.KeyPressed(1);
        panel.KeyPressed(9);
        panel.Login();

        EXPECT_EQ(settings.Values.contains("login"), c.LoginStored);
        EXPECT_EQ(credentials.Secrets.contains("password"), c.PasswordStored);
        EXPECT_EQ(credentials.Secrets.contains("code"), c.CodeStored);
        if (c.PasswordStored) {
            EXPECT_EQ(credentials.Secrets["password"], "pa55");
        }
        if (c.CodeStored) {
            EXPECT_EQ(credentials.Secrets["code"], "19");
        }
        // Secrets never reach the plain settings.
        for (const auto& [key, value] : settings.Values) {
            EXPECT_NE(value, "pa55") << key;
            EXPECT_NE(value, "19") << key;
        }
    }
    // All four cases send their values, including the one that remembers nothing.
    EXPECT_EQ(sent.size(), 4u);
}

TEST_F(LoginPanelTest, ToggleOffKeepsWhatWasRememberedBefore) {
    credentials.Secrets["password"] = "old";
    settings.Values["login"] = "hero";
    Open();
    // Switched off after the stored password has been loaded, so the login below has the chance to
    // overwrite or erase it.
    panel.saveLogin->SetIsOn(false);
    panel.PasswordInput->SetText("new");
    panel.Login();
    // Off means that nothing is written, not that the old value is forgotten: "old" survives
    // although "new" was sent.
    EXPECT_EQ(credentials.Secrets["password"], "old");
    EXPECT_EQ(settings.Values["login"], "hero");
}

TEST_F(LoginPanelTest, RememberedCodeIsSentWhileTheIndicatorIsStillEmpty) {
    settings.Values["login"] = "hero";
    credentials.Secrets["password"] = "pa55";
    credentials.Secrets["code"] = "4321";
    Open();
    EXPECT_EQ(panel.LoginInput->Text(), "hero");
    EXPECT_EQ(panel.PasswordInput->Text(), "pa55");
    // The remembered code is already held by the panel and will be sent, but the indicator does
    // not show it yet.
    EXPECT_EQ(panel.DigPwdIndication->Text(), "");
    panel.Login();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Credentials("hero", "pa55", "4321"));
    // The next key press shows the remembered digits with the new one.
    PressDigitKey(5);
    EXPECT_EQ(panel.DigPwdIndication->Text(), "43215");
}

TEST_F(LoginPanelTest, LoginTwiceSendsTheSameValuesTwice) {
    Open();
    panel.LoginInput->SetText("hero");
    panel.PasswordInput->SetText("pa55");
    PressDigitKey(8);
    ClickOn(Control("LoginButton"));
    // Nothing is cleared by the first login, so the code is still "8" and not empty or "88".
    ClickOn(Control("LoginButton"));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Credentials("hero", "pa55", "8"));
    EXPECT_EQ(sent[1], sent[0]);
}

TEST_F(LoginPanelTest, EmptyCredentialsAreHandedOnUnchecked) {
    Open();
    // The panel does no checking of its own: three empty strings go out as they are.
    panel.Login();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Credentials("", "", ""));
}

TEST_F(LoginPanelTest, PlainSecretsFromAnOlderInstallationMoveToTheCredentialStorage) {
    // Opened before the panel is, so the checks at the end cover everything logged during the move
    // and the login.
    SceneTests::LogCapture log;
    settings.Values["password"] = "plainPw1";
    settings.Values["code"] = "9876";
    Open();
    EXPECT_FALSE(settings.Values.contains("password"));
    EXPECT_FALSE(settings.Values.contains("code"));
    // The removal has to be saved too, or the plain values would remain in the stored settings.
    EXPECT_GT(settings.Saves, 0);
    EXPECT_EQ(credentials.Secrets["password"], "plainPw1");
    EXPECT_EQ(credentials.Secrets["code"], "9876");
    EXPECT_EQ(panel.PasswordInput->Text(), "plainPw1");
    // The moved code is also in use at once, without a restart or a key press.
    panel.Login();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::get<2>(sent[0]), "9876");
    EXPECT_EQ(log.Count("plainPw1"), 0u);
    EXPECT_EQ(log.Count("9876"), 0u);
}

TEST_F(LoginPanelTest, PlainSecretStaysWhenTheCredentialStorageRefusesIt) {
    SceneTests::LogCapture log;
    credentials.RefuseWrites = true;
    settings.Values["password"] = "plainPw1";
    Open();
    // The plain copy may go only after the credential store has accepted the secret; deleting it
    // first would lose the password here.
    EXPECT_EQ(settings.Values["password"], "plainPw1");
    EXPECT_EQ(panel.PasswordInput->Text(), "plainPw1");
    // The message names the key that was refused, never its value.
    EXPECT_EQ(log.Count("refused 'password'"), 1u);
    EXPECT_EQ(log.Count("plainPw1"), 0u);
}

TEST_F(LoginPanelTest, PanelWithAMissingControlLogsAndStaysInert) {
    SceneTests::LogCapture log;
    PanelTests::MemorySettingsStore otherSettings;
    GameObject& object = UiTests::RectTransform::CreateObject(scene, "Broken", &canvas.gameObject());
    // Made inactive before the component is added, so that Show is what brings the panel to life.
    object.SetActive(false);
    // Added by hand instead of through Create, so none of its controls are set.
    auto& broken = object.AddComponent<LoginPanel>(otherSettings, credentials);
    broken.Show(true);
    EXPECT_EQ(log.Count("a control is missing"), 1u);
    // All three calls must cope with the missing controls, and together they log the missing
    // fields once.
    broken.KeyPressed(1);
    broken.Login();
    broken.TogglePasswordVisibility();
    EXPECT_EQ(log.Count("no login or password field"), 1u);
}

// After one click into the login field the keyboard alone logs in: Tab reaches the password field, the
// code is entered on the keypad (Tab never stops on its keys), and Enter presses "Войти".
TEST_F(LoginPanelTest, TheKeyboardMovesFromLoginToPasswordAndEnterLogsIn) {
    Open();
    // The code goes in first, so that after the click into the login field no further click is
    // needed.
    PressDigitKey(4);
    ClickOn(Control("LoginInput"));
    Type("hero");
    Key(Platform::Input::Key::Tab);
    Type("pa55");
    // Typing and Tab alone must not send anything.
    ASSERT_TRUE(sent.empty());
    Key(Platform::Input::Key::Enter);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Credentials("hero", "pa55", "4"));
}

TEST_F(LoginPanelTest, TabWalksTheFieldsAndButtonsButNeverTheKeypad) {
    Open();
    std::vector<std::string> walked;
    // Nothing is selected at the start, so the first Tab lands on the login field; five steps
    // reach the five controls once each.
    for (int step = 0; step < 5; ++step) {
        Key(Platform::Input::Key::Tab);
        walked.push_back(events.Selected()->gameObject().Name());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"LoginInput", "PasswordInput", "TogglePwdButton",
                                                "ResetButton", "LoginButton"}));
    Key(Platform::Input::Key::Tab);
    EXPECT_EQ(events.Selected()->gameObject().Name(), "LoginInput") << "wraps";
}

TEST_F(LoginPanelTest, EveryFieldSaysWhatGoesInIt) {
    // The panel has not been opened, so the hints must already be there when it is created.
    EXPECT_EQ(panel.LoginInput->Placeholder(), "Логин");
    EXPECT_EQ(panel.PasswordInput->Placeholder(), "Пароль");
    EXPECT_EQ(panel.DigPwdIndication->Placeholder(), "Код");
}
