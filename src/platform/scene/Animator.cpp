/*
 * Keeps an animator's parameters in two parallel arrays, slots and names, and finds them by a
 * linear search for the id. The getters and setters go through Lookup, which hands out a slot only
 * when id and type both match; on null a setter does nothing and a getter gives 0 or false.
 * Templates fill the arrays through AddParameter after reading each entry's fields.
 */
#include "platform/scene/Animator.h"

#include "platform/common/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Platform::Scene {

namespace {

const char* TypeLabel(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "unknown";
}

} // namespace

// A bool takes any default other than 0 as true; a trigger ignores the default and starts unset.
void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    const int id = StringToHash(name);
    Slot slot{id, type, 0.0f, false};
    if (type == AnimatorParameterType::Float) {
        slot.FloatValue = defaultValue;
    } else if (type == AnimatorParameterType::Bool) {
        slot.BoolValue = defaultValue != 0.0f;
    }
    // The match is on the hash, not the text. A repeated declaration keeps its place in the order
    // but loses its current value, as the whole slot is overwritten.
    auto existing = std::find_if(_slots.begin(), _slots.end(), [id](const Slot& s) { return s.Id == id; });
    if (existing != _slots.end()) {
        *existing = slot;
        // The same index is used in both arrays; Parameters and the warnings in Lookup rely on
        // them staying aligned.
        _names[static_cast<std::size_t>(existing - _slots.begin())] = std::move(name);
    } else {
        _slots.push_back(slot);
        _names.push_back(std::move(name));
    }
}

bool Animator::HasParameter(int id) const {
    return std::any_of(_slots.begin(), _slots.end(), [id](const Slot& s) { return s.Id == id; });
}

// Returns copies, so a list taken earlier doesn't follow later sets.
std::vector<AnimatorParameter> Animator::Parameters() const {
    std::vector<AnimatorParameter> parameters;
    parameters.reserve(_slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const Slot& slot = _slots[i];
        parameters.push_back({_names[i], slot.Id, slot.Type, slot.FloatValue, slot.BoolValue});
    }
    return parameters;
}

const Animator::Slot* Animator::Lookup(int id, AnimatorParameterType type, std::string_view operation) const {
    auto found = std::find_if(_slots.begin(), _slots.end(), [id](const Slot& s) { return s.Id == id; });
    if (found != _slots.end() && found->Type == type) {
        return &*found;
    }
    // The insert succeeds only the first time an id fails, so a faulty call made every frame logs
    // one line. The id alone is remembered: after a warning that it is undeclared, a later type
    // mismatch on it stays silent.
    if (_warned.insert(id).second) {
        const std::string owner = HasGameObject() ? " on '" + gameObject().Name() + "'" : std::string();
        // An undeclared id has no name to show, since the hash can't be turned back into text;
        // only the number is logged.
        const std::string problem =
            found == _slots.end()
                ? "is not declared"
                : std::string("'") + _names[static_cast<std::size_t>(found - _slots.begin())] + "' is a " +
                      TypeLabel(found->Type) + " parameter, not a " + TypeLabel(type);
        Log::Warning("Animator" + owner + ": " + std::string(operation) + " of parameter " +
                     std::to_string(id) + " ignored: it " + problem);
    }
    return nullptr;
}

Animator::Slot* Animator::Lookup(int id, AnimatorParameterType type, std::string_view operation) {
    // Reuses the const search. Casting const away is allowed because this overload runs only on a
    // non-const animator, whose slots are not const.
    return const_cast<Slot*>(std::as_const(*this).Lookup(id, type, operation));
}

void Animator::SetFloat(int id, float value) {
    if (Slot* parameter = Lookup(id, AnimatorParameterType::Float, "SetFloat")) {
        parameter->FloatValue = value;
    }
}

float Animator::GetFloat(int id) const {
    const Slot* parameter = Lookup(id, AnimatorParameterType::Float, "GetFloat");
    return parameter == nullptr ? 0.0f : parameter->FloatValue;
}

void Animator::SetBool(int id, bool value) {
    if (Slot* parameter = Lookup(id, AnimatorParameterType::Bool, "SetBool")) {
        parameter->BoolValue = value;
    }
}

bool Animator::GetBool(int id) const {
    const Slot* parameter = Lookup(id, AnimatorParameterType::Bool, "GetBool");
    return parameter != nullptr && parameter->BoolValue;
}

void Animator::SetTrigger(int id) {
    if (Slot* parameter = Lookup(id, AnimatorParameterType::Trigger, "SetTrigger")) {
        parameter->BoolValue = true;
    }
}

void Animator::ResetTrigger(int id) {
    if (Slot* parameter = Lookup(id, AnimatorParameterType::Trigger, "ResetTrigger")) {
        parameter->BoolValue = false;
    }
}

bool Animator::GetTrigger(int id) const {
    const Slot* parameter = Lookup(id, AnimatorParameterType::Trigger, "GetTrigger");
    return parameter != nullptr && parameter->BoolValue;
}

bool Animator::ConsumeTrigger(int id) {
    Slot* parameter = Lookup(id, AnimatorParameterType::Trigger, "ConsumeTrigger");
    // The exchange returns the old flag and stores false: after SetTrigger the first call gives
    // true and the next false. Setting a trigger twice before it is consumed counts once.
    return parameter != nullptr && std::exchange(parameter->BoolValue, false);
}

void Animator::RegisterTemplateType(ComponentRegistry& registry) {
    registry.Register("Animator", [](GameObject& object, const TemplateFields& fields) {
        auto& animator = object.AddComponent<Animator>();
        for (const TemplateFields& entry : fields.ObjectList("parameters")) {
            std::string name = entry.String("name");
            if (name.empty()) {
                entry.Fail("name", "expected the parameter's name");
            }
            // The index is cast straight to AnimatorParameterType, so these words must stay in the
            // enum's order: "trigger" is 2, as is Trigger.
            const int type = entry.Choice("type", {"float", "bool", "trigger"}, -1);
            if (type < 0) {
                entry.Fail("type", "expected one of float, bool, trigger");
            }
            const auto parameterType = static_cast<AnimatorParameterType>(type);
            float initial = 0.0f;
            if (parameterType == AnimatorParameterType::Float) {
                initial = entry.Float("default", 0.0f);
            } else if (parameterType == AnimatorParameterType::Bool) {
                // AddParameter takes the default as a float and turns it back into a bool by
                // comparing with 0.
                initial = entry.Bool("default", false) ? 1.0f : 0.0f;
            }
            // Comes after the reads above, since it goes by which fields have been read; a
            // trigger's "default" never is.
            entry.RefuseUnread();
            animator.AddParameter(std::move(name), parameterType, initial);
        }
    });
}

} // namespace Platform::Scene
