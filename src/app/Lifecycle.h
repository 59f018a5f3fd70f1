#pragma once

#include "platform/scene/ITickable.h"

#include <functional>
#include <string>
#include <vector>

namespace TuvraClient::Base {

// The three lifecycle calls the composition root drives: Initialize once after composition, Tick once
// per frame in registration order, Dispose at teardown in reverse registration order (the last object
// composed depends on the earlier ones, so it goes first).
class Lifecycle final : public Platform::Scene::ITickable {
public:
    using Step = std::function<void()>;
    // Told "initialize NAME", "tick NAME" and "dispose NAME" before each step runs.
    using Tracer = std::function<void(const std::string&)>;

    void SetTracer(Tracer tracer) { _tracer = std::move(tracer); }

    void OnInitialize(std::string name, Step step);
    void OnTick(std::string name, Step step);
    void OnDispose(std::string name, Step step);

    // Runs every Initialize step once; later calls do nothing.
    void InitializeAll();
    // Runs every Tick step; a step that throws is logged and the frame goes on.
    void TickAll();
    void Tick() override { TickAll(); }
    // Runs every Dispose step once; a step that throws is logged and the others still run.
    void DisposeAll();

    bool IsInitialized() const { return _initialized; }
    bool IsDisposed() const { return _disposed; }

private:
    void Trace(const char* what, const std::string& name) const;

    struct Entry {
        std::string Name;
        Step Run;
    };

    std::vector<Entry> _initializers;
    std::vector<Entry> _tickables;
    std::vector<Entry> _disposables;
    bool _initialized = false;
    bool _disposed = false;
    Tracer _tracer;
};

} // namespace TuvraClient::Base
