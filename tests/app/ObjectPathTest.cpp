/*
 * Checks how a path with slashes finds an object in a scene. The first part picks an object by
 * name and the rest is looked for below it; a failed lookup returns null and puts the reason in
 * error.
 */
#include "app/driver/ObjectPath.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace TuvraClient::Launcher {
namespace {

using Platform::Scene::GameObject;

TEST(ObjectPath, NamesObjectsByPanelAndFieldAndPrefersTheNewestActiveOne) {
    Platform::Scene::Scene scene;
    GameObject& panel = scene.CreateObject("LoginPanel");
    GameObject& keys = scene.CreateObject("Keys", &panel);
    scene.CreateObject("0", &keys);
    GameObject& seven = scene.CreateObject("7", &keys);
    GameObject& older = scene.CreateObject("Dialog");
    GameObject& olderClose = scene.CreateObject("Close", &older);
    GameObject& newer = scene.CreateObject("Dialog");
    GameObject& newerClose = scene.CreateObject("Close", &newer);
    // The newest Dialog of the three, but inactive, so the lookup must pass it over and settle on
    // the one created before it.
    GameObject& hidden = scene.CreateObject("Dialog");
    hidden.SetActive(false);

    std::string error;
    EXPECT_EQ(ResolveObjectPath(scene, "LoginPanel/Keys/7", error), &seven);
    EXPECT_EQ(ResolveObjectPath(scene, "LoginPanel", error), &panel);
    EXPECT_EQ(ResolveObjectPath(scene, "LoginPanel/7", error), &seven) << "a field deeper in the panel";
    EXPECT_EQ(ResolveObjectPath(scene, "Dialog/Close", error), &newerClose);
    // No frame runs between Destroy and the lookup, so falling back to the older dialog does not
    // depend on cleanup at the end of a frame.
    scene.Destroy(newer);
    EXPECT_EQ(ResolveObjectPath(scene, "Dialog/Close", error), &olderClose)
        << "a destroyed dialog is gone at once";
}

TEST(ObjectPath, AMissingObjectOrFieldSaysWhichPartIsMissing) {
    Platform::Scene::Scene scene;
    GameObject& panel = scene.CreateObject("LoginPanel");
    scene.CreateObject("LoginButton", &panel);
    struct Case {
        const char* Path;
        const char* Error;
    };
    // When the first part is found, the message quotes the whole remainder: LoginPanel exists here
    // but has no Keys, and the error names 'Keys/3'.
    for (const Case c : {Case{"", "empty path"}, Case{"ChatPanel/Send", "no object named 'ChatPanel'"},
                         Case{"LoginPanel/Keys/3", "'LoginPanel' has no 'Keys/3'"}}) {
        std::string error;
        EXPECT_EQ(ResolveObjectPath(scene, c.Path, error), nullptr) << c.Path;
        EXPECT_EQ(error, c.Error) << c.Path;
    }
}

} // namespace
} // namespace TuvraClient::Launcher
