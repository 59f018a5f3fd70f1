#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Scene {

class ComponentRegistry;

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    int Id = 0;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float FloatValue = 0.0f;
    // The value of a bool, or whether a trigger is set.
    bool BoolValue = false;
};

// Named animation parameters that behaviours set and the renderer reads. Parameters are declared by the
// template (or AddParameter) and addressed by the id StringToHash(name). Setting or reading an undeclared
// id, or one of another type, logs a warning once per id and is otherwise ignored (reads give 0/false).
class Animator : public Component {
public:
    // FNV-1a, 32 bits, of the name's bytes: stable across runs and builds.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    // Declares a parameter; a second declaration of the same name replaces the first.
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    bool HasParameter(int id) const;
    // The declared parameters with their values now, in the order of declaration.
    std::vector<AnimatorParameter> Parameters() const;

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    // A trigger stays set until the animation consumes it or ResetTrigger clears it.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetTrigger(int id) const;
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    // Reads and clears a trigger: what the animation does when it reacts to it.
    bool ConsumeTrigger(int id);

    std::string TypeName() const override { return "Animator"; }

    // Registers "Animator" with its template fields:
    //   "parameters": [{"name": "Speed", "type": "float" | "bool" | "trigger", "default": 0}]
    static void RegisterTemplateType(ComponentRegistry& registry);

private:
    // What every set and get reads, kept apart from the names so that a lookup by id scans one short,
    // dense array (a character's parameters fit in one cache line).
    struct Slot {
        int Id = 0;
        AnimatorParameterType Type = AnimatorParameterType::Float;
        float FloatValue = 0.0f;
        // The value of a bool, or whether a trigger is set.
        bool BoolValue = false;
    };

    Slot* Lookup(int id, AnimatorParameterType type, std::string_view operation);
    const Slot* Lookup(int id, AnimatorParameterType type, std::string_view operation) const;

    std::vector<Slot> _slots;
    // The names of _slots, index for index.
    std::vector<std::string> _names;
    mutable std::set<int> _warned;
};

} // namespace Platform::Scene
