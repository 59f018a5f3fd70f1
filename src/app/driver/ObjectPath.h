#pragma once

#include <string>
#include <string_view>

namespace Platform::Scene {
class GameObject;
class Scene;
} // namespace Platform::Scene

namespace TuvraClient::Launcher {

// Finds the object a driver path names: the first segment is an object's name ("LoginPanel", "Dialog"),
// each further one the nearest descendant of that name below the one before ("Keys/7", "Close"), so
// "LauncherMenu/PlayButton" reaches the button inside the menu's panel. When several live objects carry the
// first name, the newest active one wins, so "Dialog/Close" reaches the dialog shown last. Returns nullptr
// with a one-line reason in `error`.
Platform::Scene::GameObject* ResolveObjectPath(const Platform::Scene::Scene& scene, std::string_view path,
                                               std::string& error);

} // namespace TuvraClient::Launcher
