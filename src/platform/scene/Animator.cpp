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

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    const int id = StringToHash(name);
    AnimatorParameter parameter{std::move(name), id, type, 0.0f, false};
    if (type == AnimatorParameterType::Float) {
        parameter.FloatValue = defaultValue;
    } else if (type == AnimatorParameterType::Bool) {
        parameter.BoolValue = defaultValue != 0.0f;
    }
    auto existing =
        std::find_if(_parameters.begin(), _parameters.end(), [id](const auto& p) { return p.Id == id; });
    if (existing != _parameters.end()) {
        *existing = std::move(parameter);
    } else {
        _parameters.push_back(std::move(parameter));
    }
}

bool Animator::HasParameter(int id) const {
    return std::any_of(_parameters.begin(), _parameters.end(), [id](const auto& p) { return p.Id == id; });
}

const AnimatorParameter* Animator::Lookup(int id, AnimatorParameterType type,
                                          std::string_view operation) const {
    auto found =
        std::find_if(_parameters.begin(), _parameters.end(), [id](const auto& p) { return p.Id == id; });
    if (found != _parameters.end() && found->Type == type) {
        return &*found;
    }
    if (_warned.insert(id).second) {
        const std::string owner = HasGameObject() ? " on '" + gameObject().Name() + "'" : std::string();
        const std::string problem = found == _parameters.end()
                                        ? "is not declared"
                                        : std::string("'") + found->Name + "' is a " +
                                              TypeLabel(found->Type) + " parameter, not a " + TypeLabel(type);
        Log::Warning("Animator" + owner + ": " + std::string(operation) + " of parameter " +
                     std::to_string(id) + " ignored: it " + problem);
    }
    return nullptr;
}

AnimatorParameter* Animator::Lookup(int id, AnimatorParameterType type, std::string_view operation) {
    return const_cast<AnimatorParameter*>(std::as_const(*this).Lookup(id, type, operation));
}

void Animator::SetFloat(int id, float value) {
    if (AnimatorParameter* parameter = Lookup(id, AnimatorParameterType::Float, "SetFloat")) {
        parameter->FloatValue = value;
    }
}

float Animator::GetFloat(int id) const {
    const AnimatorParameter* parameter = Lookup(id, AnimatorParameterType::Float, "GetFloat");
    return parameter == nullptr ? 0.0f : parameter->FloatValue;
}

void Animator::SetBool(int id, bool value) {
    if (AnimatorParameter* parameter = Lookup(id, AnimatorParameterType::Bool, "SetBool")) {
        parameter->BoolValue = value;
    }
}

bool Animator::GetBool(int id) const {
    const AnimatorParameter* parameter = Lookup(id, AnimatorParameterType::Bool, "GetBool");
    return parameter != nullptr && parameter->BoolValue;
}

void Animator::SetTrigger(int id) {
    if (AnimatorParameter* parameter = Lookup(id, AnimatorParameterType::Trigger, "SetTrigger")) {
        parameter->BoolValue = true;
    }
}

void Animator::ResetTrigger(int id) {
    if (AnimatorParameter* parameter = Lookup(id, AnimatorParameterType::Trigger, "ResetTrigger")) {
        parameter->BoolValue = false;
    }
}

bool Animator::GetTrigger(int id) const {
    const AnimatorParameter* parameter = Lookup(id, AnimatorParameterType::Trigger, "GetTrigger");
    return parameter != nullptr && parameter->BoolValue;
}

bool Animator::ConsumeTrigger(int id) {
    AnimatorParameter* parameter = Lookup(id, AnimatorParameterType::Trigger, "ConsumeTrigger");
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
            const int type = entry.Choice("type", {"float", "bool", "trigger"}, -1);
            if (type < 0) {
                entry.Fail("type", "expected one of float, bool, trigger");
            }
            const auto parameterType = static_cast<AnimatorParameterType>(type);
            float initial = 0.0f;
            if (parameterType == AnimatorParameterType::Float) {
                initial = entry.Float("default", 0.0f);
            } else if (parameterType == AnimatorParameterType::Bool) {
                initial = entry.Bool("default", false) ? 1.0f : 0.0f;
            }
            entry.RefuseUnread();
            animator.AddParameter(std::move(name), parameterType, initial);
        }
    });
}

} // namespace Platform::Scene
