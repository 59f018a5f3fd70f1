#pragma once

#include "platform/common/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace SceneTests {

// A shared list of "object.Hook" lines that recording components append to.
using Journal = std::vector<std::string>;

// Appends each lifecycle call to a journal; optional actions run inside Update.
class Recorder : public Platform::Scene::Component {
public:
    explicit Recorder(Journal& journal) : _journal(journal) {}

    std::function<void()> OnUpdate;
    std::function<void()> OnDestroyed;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (OnUpdate) {
            OnUpdate();
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (OnDestroyed) {
            OnDestroyed();
        }
    }

private:
    void Note(const char* hook) { _journal.push_back(gameObject().Name() + "." + hook); }

    Journal& _journal;
};

// The entries of `journal` that end with ".hook", as object names.
inline std::vector<std::string> Calls(const Journal& journal, const std::string& hook) {
    std::vector<std::string> names;
    const std::string suffix = "." + hook;
    for (const std::string& line : journal) {
        if (line.size() > suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.push_back(line.substr(0, line.size() - suffix.size()));
        }
    }
    return names;
}

// Sends the engine log to a private file while alive (and keeps the console quiet), so a test can read
// what was logged.
class LogCapture {
public:
    LogCapture() {
        static int counter = 0;
        _path = std::filesystem::temp_directory_path() /
                ("scene_tests_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".log");
        Platform::Log::SetConsoleEnabled(false);
        Platform::Log::OpenFile(_path.string());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
        Platform::Log::CloseFile();
        Platform::Log::SetConsoleEnabled(true);
        std::filesystem::remove(_path);
    }

    std::vector<std::string> Lines() const {
        std::ifstream file(_path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Lines containing `text`.
    std::size_t Count(const std::string& text) const {
        std::size_t count = 0;
        for (const std::string& line : Lines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    std::filesystem::path _path;
};

} // namespace SceneTests
