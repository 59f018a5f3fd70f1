/*
 * Turns clip keys and Animator parameters into local poses for a model's parts. Awake resolves
 * clip names and part paths to indices once; each frame then advances the shared phase and the
 * layer clocks, sums the locomotion clips into the bindings, mixes the layers over them and hands
 * the changed parts to the Transform. The index lists run parallel to Clips, Locomotion and
 * Layers, so those must keep their size and order after Awake.
 */
#include "platform/scene/PartAnimator.h"

#include "platform/common/Log.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace Platform::Scene {
namespace {

// How much farther than at rest a posed part may reach, with the part's own size: the sphere a camera
// is asked about holds the whole posed model.
constexpr float PoseRoom = 2.5f;

float MaxComponent(const Vector3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Angles are mixed as plain numbers without wrapping: halfway from 350 to 10 is 180, so keys have
// to be written to turn the intended way.
PartKey Mix(const PartKey& from, const PartKey& to, float t) {
    return {0.0f, from.Rotation + (to.Rotation - from.Rotation) * t,
            from.Offset + (to.Offset - from.Offset) * t};
}

void AddWeighted(PartKey& pose, const PartKey& sample, float weight) {
    pose.Rotation += sample.Rotation * weight;
    pose.Offset += sample.Offset * weight;
}

// A clip's own time for a time that may run past its end.
float ClipTime(const PartClip& clip, float time) {
    if (clip.Length <= 0.0f) {
        return 0.0f;
    }
    return clip.Loop ? std::fmod(time, clip.Length) : std::min(time, clip.Length);
}

PartClip ReadClip(const TemplateFields& fields) {
    PartClip clip;
    clip.Name = fields.String("name");
    clip.Length = fields.Float("length", clip.Length);
    clip.Loop = fields.Bool("loop", clip.Loop);
    if (clip.Length <= 0.0f) {
        fields.Fail("length", "expected a length above 0");
    }
    for (const TemplateFields& trackFields : fields.ObjectList("tracks")) {
        PartTrack track;
        track.Part = trackFields.String("part");
        for (const TemplateFields& keyFields : trackFields.ObjectList("keys")) {
            track.Keys.push_back(
                {keyFields.Float("t"), keyFields.Vector3("rotation"), keyFields.Vector3("offset")});
        }
        // Sample searches by time, so the keys must be in order. Stable sorting keeps keys of
        // equal time as listed; after the start of the track the last of them wins, which allows a
        // sudden jump.
        std::stable_sort(track.Keys.begin(), track.Keys.end(),
                         [](const PartKey& a, const PartKey& b) { return a.Time < b.Time; });
        clip.Tracks.push_back(std::move(track));
    }
    return clip;
}

} // namespace

PartKey PartTrack::Sample(float time) const {
    if (Keys.empty()) {
        return {};
    }
    if (time <= Keys.front().Time) {
        return Keys.front();
    }
    const auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                       [](float t, const PartKey& key) { return t < key.Time; });
    if (next == Keys.end()) {
        return Keys.back();
    }
    const PartKey& before = *(next - 1);
    const float span = next->Time - before.Time;
    // For keys at 0.2 and 0.6, a time of 0.3 gives a weight of 0.1 / 0.4 = 0.25.
    return Mix(before, *next, span > 0.0f ? (time - before.Time) / span : 0.0f);
}

void PartAnimator::RegisterTemplateType(ComponentRegistry& registry) {
    registry.Register("PartAnimator", [](GameObject& object, const TemplateFields& fields) {
        // The lists below have to be filled before Awake runs, because Bind resolves their names
        // just once.
        auto& animator = object.AddComponent<PartAnimator>();
        animator.BlendParameter = fields.String("blendParameter", animator.BlendParameter);
        animator.FadeTime = fields.Float("fade", animator.FadeTime);
        for (const TemplateFields& point : fields.ObjectList("locomotion")) {
            animator.Locomotion.push_back({point.Float("at"), point.String("clip")});
        }
        for (const TemplateFields& layer : fields.ObjectList("layers")) {
            const bool isBool = layer.Has("bool");
            animator.Layers.push_back({isBool ? Layer::Kind::Bool : Layer::Kind::Trigger,
                                       layer.String(isBool ? "bool" : "trigger"), layer.String("clip")});
        }
        for (const TemplateFields& clip : fields.ObjectList("clips")) {
            animator.Clips.push_back(ReadClip(clip));
        }
    });
}

void PartAnimator::Awake() {
    _animator = gameObject().GetComponent<Animator>();
    _blendId = Animator::StringToHash(BlendParameter);
    // Must come before Bind, whose _locomotionClips follow the sorted order; AdvanceLocomotion
    // also walks the points upwards.
    std::stable_sort(Locomotion.begin(), Locomotion.end(),
                     [](const BlendPoint& a, const BlendPoint& b) { return a.At < b.At; });
    Bind();
}

// The first clip of that name wins. Bind stores the -1 as well, so that indices stay aligned, and
// later steps skip it.
int PartAnimator::FindClip(const std::string& name) const {
    const auto found =
        std::find_if(Clips.begin(), Clips.end(), [&name](const PartClip& clip) { return clip.Name == name; });
    if (found == Clips.end()) {
        Log::Warning("PartAnimator on \"" + gameObject().Name() + "\": no clip \"" + name + "\"");
        return -1;
    }
    return static_cast<int>(found - Clips.begin());
}

int PartAnimator::BindingOf(const std::string& part) {
    Transform* found = part.empty() ? &transform() : transform().Find(part);
    if (found == nullptr) {
        Log::Warning("PartAnimator on \"" + gameObject().Name() + "\": no part \"" + part + "\"");
        return -1;
    }
    // Tracks that move the same part share one binding, so their poses blend in one place and its
    // rest pose is recorded once.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindings[i].Part == found) {
            return static_cast<int>(i);
        }
    }
    // The part's current local pose becomes its rest pose, so binding has to happen before the
    // part is first posed.
    _bindings.push_back({found, found->LocalPosition(), found->LocalRotation(), {}});
    // Measured in the model's own space, without its scale; InView multiplies the scale back in.
    _reach = std::max(_reach, glm::length(transform().InverseTransformPoint(found->Position())) + PoseRoom);
    return static_cast<int>(_bindings.size() - 1);
}

void PartAnimator::Bind() {
    _trackBindings.clear();
    for (const PartClip& clip : Clips) {
        std::vector<int>& tracks = _trackBindings.emplace_back();
        for (const PartTrack& track : clip.Tracks) {
            tracks.push_back(BindingOf(track.Part));
        }
    }
    _locomotionClips.clear();
    for (const BlendPoint& point : Locomotion) {
        _locomotionClips.push_back(FindClip(point.Clip));
    }
    _layers.clear();
    for (const Layer& layer : Layers) {
        _layers.push_back({Animator::StringToHash(layer.Parameter), FindClip(layer.Clip)});
    }
}

float PartAnimator::LayerWeight(std::size_t layer) const {
    return layer < _layers.size() ? _layers[layer].Weight : 0.0f;
}

void PartAnimator::LateUpdate() {
    Advance(gameObject().GetScene().GetClock().DeltaTime());
    if (InView()) {
        Pose();
    }
}

void PartAnimator::Step(float dt) {
    Advance(dt);
    Pose();
}

bool PartAnimator::InView() const {
    const Vector3 pivot = transform().Position();
    const float radius = _reach * MaxComponent(transform().LossyScale());
    for (const Camera* camera : gameObject().GetScene().RoleList<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->MaySee(pivot, radius)) {
            return true;
        }
    }
    return false;
}

void PartAnimator::Advance(float dt) {
    AdvanceLocomotion(dt);
    AdvanceLayers(dt);
}

void PartAnimator::AdvanceLocomotion(float dt) {
    if (Locomotion.empty()) {
        return;
    }
    const float value = _animator == nullptr ? 0.0f : _animator->GetFloat(_blendId);
    std::size_t upper = 0;
    // Stops at the first point at or above the value, or at the last point. With points at 0, 0.5
    // and 1, a value of 0.6 gives upper 2, lower 1 and weight 0.1 / 0.5 = 0.2. At or below the
    // first point both indices are 0.
    while (upper + 1 < Locomotion.size() && Locomotion[upper].At < value) {
        ++upper;
    }
    const std::size_t lower = upper == 0 ? 0 : upper - 1;
    const float span = Locomotion[upper].At - Locomotion[lower].At;
    const float weight = span > 0.0f ? std::clamp((value - Locomotion[lower].At) / span, 0.0f, 1.0f) : 1.0f;

    // Rates are blended, not lengths: clips of 1 s and 0.5 s at weight 0.2 run at 0.8 * 1 + 0.2 *
    // 2 = 1.2 cycles a second. A missing clip counts as rate 0.
    const auto rateOf = [this](int clip) { return clip < 0 ? 0.0f : 1.0f / Clips[clip].Length; };
    const float rate = Lerp(rateOf(_locomotionClips[lower]), rateOf(_locomotionClips[upper]), weight);
    _phase = std::fmod(_phase + dt * rate, 1.0f);
    _lower = lower;
    _upper = upper;
    _upperWeight = weight;
}

void PartAnimator::AdvanceLayers(float dt) {
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        LayerState& state = _layers[i];
        if (state.Clip < 0) {
            continue;
        }
        const PartClip& clip = Clips[state.Clip];
        bool wanted = false;
        if (Layers[i].ParameterKind == Layer::Kind::Bool) {
            wanted = _animator != nullptr && _animator->GetBool(state.ParameterId);
            // The time keeps running while the layer fades out, and returns to 0 once nothing of
            // it shows.
            state.Time = wanted || state.Weight > 0.0f ? state.Time + dt : 0.0f;
        } else {
            // A trigger set during playback restarts the clip from 0, while the weight carries on
            // from where it is.
            if (_animator != nullptr && _animator->GetTrigger(state.ParameterId)) {
                _animator->ConsumeTrigger(state.ParameterId);
                state.Playing = true;
                state.Time = 0.0f;
            } else if (state.Playing) {
                state.Time += dt;
            }
            // Time stops once the clip has ended, so a clip that does not loop fades out on its
            // last pose.
            state.Playing = state.Playing && state.Time < clip.Length;
            wanted = state.Playing;
        }
        // With FadeTime 0.15 and dt 0.03 the weight changes by 0.2, a full fade in five steps;
        // with no fade time it switches in one.
        const float step = FadeTime > 0.0f ? dt / FadeTime : 1.0f;
        state.Weight = std::clamp(state.Weight + (wanted ? step : -step), 0.0f, 1.0f);
    }
}

void PartAnimator::Pose() {
    // PoseLocomotion adds to these poses, so the last frame's sums must go first.
    for (Binding& binding : _bindings) {
        binding.Pose = {};
    }
    PoseLocomotion();
    PoseLayers();
    Apply();
}

void PartAnimator::PoseLocomotion() {
    if (Locomotion.empty()) {
        return;
    }
    const auto pose = [this](int clip, float clipWeight) {
        if (clip < 0 || clipWeight <= 0.0f) {
            return;
        }
        const PartClip& source = Clips[clip];
        for (std::size_t track = 0; track < source.Tracks.size(); ++track) {
            if (const int binding = _trackBindings[clip][track]; binding >= 0) {
                AddWeighted(_bindings[binding].Pose, source.Tracks[track].Sample(_phase * source.Length),
                            clipWeight);
            }
        }
    };
    // When both indices match, one clip carries the full weight; the step has set _upperWeight to
    // 1 there, so 1 - _upperWeight would drop it.
    pose(_locomotionClips[_lower], _lower == _upper ? 1.0f : 1.0f - _upperWeight);
    if (_lower != _upper) {
        pose(_locomotionClips[_upper], _upperWeight);
    }
}

void PartAnimator::PoseLayers() {
    for (const LayerState& state : _layers) {
        if (state.Clip < 0 || state.Weight <= 0.0f) {
            continue;
        }
        const PartClip& clip = Clips[state.Clip];
        const float time = ClipTime(clip, state.Time);
        for (std::size_t track = 0; track < clip.Tracks.size(); ++track) {
            if (const int binding = _trackBindings[state.Clip][track]; binding >= 0) {
                PartKey& pose = _bindings[binding].Pose;
                // Layers apply in list order, each over the result so far. At weight 1 the clip
                // replaces the earlier pose; parts it has no track for keep theirs.
                pose = Mix(pose, clip.Tracks[track].Sample(time), state.Weight);
            }
        }
    }
}

void PartAnimator::Apply() {
    _poses.clear();
    for (const Binding& binding : _bindings) {
        // The offset is along the parent's axes, while the clip's turn, multiplied on the right of
        // the rest rotation, is about the part's own rest axes.
        const Vector3 position = binding.RestPosition + binding.Pose.Offset;
        const Quaternion rotation = binding.RestRotation * Euler(binding.Pose.Rotation);
        // A part at rest (a standing character's legs) is left as it is.
        if (position != binding.Part->LocalPosition() || rotation != binding.Part->LocalRotation()) {
            _poses.push_back({binding.Part, position, rotation});
        }
    }
    transform().SetLocalPoses(_poses);
}

} // namespace Platform::Scene
