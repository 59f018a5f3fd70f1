/*
 * In-memory versions of the settings and credential stores, a fixture that clicks objects by their
 * rectangle, and a bundle that joins a scene, its event system and an installer to those stores.
 * The stores keep their contents in public maps, so a test can prepare values before the installer
 * reads them and look at the result afterwards.
 */
#pragma once

#include "panels/UIInstaller.h"
#include "platform/input/InputState.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/ICredentialStore.h"
#include "platform/storage/ISettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestSupport.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace PanelTests {

// Plain settings in memory; counts saves.
class MemorySettingsStore : public Platform::Storage::ISettingsStore {
public:
    bool HasKey(std::string_view key) const override { return Values.contains(std::string(key)); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        auto it = Values.find(std::string(key));
        return it == Values.end() ? std::string(fallback) : it->second;
    }
    bool SetString(std::string_view key, std::string_view value) override {
        // Adds the key or replaces its value; reads see the change at once, without waiting for
        // Save.
        Values[std::string(key)] = std::string(value);
        return true;
    }
    void DeleteKey(std::string_view key) override { Values.erase(std::string(key)); }
    bool Save() override {
        ++Saves;
        return true;
    }

    std::map<std::string, std::string> Values;
    int Saves = 0;
};

// Secrets in memory; can be told to refuse every write.
class MemoryCredentialStore : public Platform::Storage::ICredentialStore {
public:
    bool Set(std::string_view key, std::string_view secret) override {
        // Checked before the map is touched, so a refused write keeps the earlier secret. Remove
        // still works while writes are refused.
        if (RefuseWrites) {
            return false;
        }
        Secrets[std::string(key)] = std::string(secret);
        return true;
    }
    std::optional<std::string> Get(std::string_view key) override {
        auto it = Secrets.find(std::string(key));
        return it == Secrets.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Remove(std::string_view key) override {
        // Removing an absent key does nothing and still reports success.
        Secrets.erase(std::string(key));
        return true;
    }

    std::map<std::string, std::string> Secrets;
    bool RefuseWrites = false;
};

// The UI fixture with a click on the middle of an object's rectangle.
class PanelFixture : public UiTests::UiFixture {
protected:
    void ClickOn(const Platform::Scene::GameObject& object) {
        Click(Platform::UI::RectTransform::Of(object)->Rect().Center());
    }
};

// A scene with an event system and an installer over stores in memory; nothing installed yet.
struct InstallerParts {
    // Members are built in this order: the event system needs the scene and input, and the
    // installer needs the scene, async provider and both stores, so it must stay last.
    Platform::Scene::Scene scene;
    Platform::Input::InputState input;
    Platform::UI::EventSystem events{scene, input};
    MemorySettingsStore settings;
    MemoryCredentialStore credentials;
    Platform::Scene::AsyncProvider& async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    TuvraClient::UI::UIInstaller installer{{scene, async, settings, credentials}};
};

} // namespace PanelTests
