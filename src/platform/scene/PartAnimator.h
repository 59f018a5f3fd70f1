#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Transform.h"

#include <string>
#include <vector>

namespace Platform::Scene {

class Animator;
class ComponentRegistry;
class TemplateFields;
class Transform;

// A pose of one part at one time: Euler angles added to its rest rotation, an offset added to its rest
// position.
struct PartKey {
    float Time = 0.0f;
    Vector3 Rotation{0.0f};
    Vector3 Offset{0.0f};
};

// The keys of one part, by time.
struct PartTrack {
    std::string Part;
    std::vector<PartKey> Keys;

    // The pose at `time`, interpolated linearly between the keys around it (held before the first and
    // after the last).
    PartKey Sample(float time) const;
};

struct PartClip {
    std::string Name;
    float Length = 1.0f;
    bool Loop = true;
    std::vector<PartTrack> Tracks;
};

// Moves the parts of a model (ordinary child objects whose pivots sit at the joints) by clips of part
// rotations and offsets, as the Animator's parameters ask:
//   - a locomotion blend: a float parameter picks between clips placed along it (idle at 0, walk at
//     0.5, run at 1), the two around the value mixed by their distance, in one shared cycle;
//   - layers over it: a bool parameter plays its clip in a loop while it is true, a trigger parameter
//     plays its clip once when set (and consumes it). A layer fades in and out over `FadeTime` and
//     replaces the locomotion pose of the parts its clip moves.
// Poses are applied in LateUpdate, after the behaviours set the parameters in Update. A model no camera
// of the scene may see keeps its clocks, fades and triggers running but is not posed: the pose is a
// function of those alone, so the first frame a camera may see it again poses it exactly as if it had
// been posed all along.
class PartAnimator : public Component {
public:
    struct BlendPoint {
        float At = 0.0f;
        std::string Clip;
    };
    struct Layer {
        enum class Kind { Bool, Trigger };
        Kind ParameterKind = Kind::Bool;
        std::string Parameter;
        std::string Clip;
    };

    std::string BlendParameter = "Speed";
    std::vector<BlendPoint> Locomotion;
    std::vector<Layer> Layers;
    std::vector<PartClip> Clips;
    float FadeTime = 0.15f;

    // How much of a layer shows now, 0 to 1; 0 for an unknown index.
    float LayerWeight(std::size_t layer) const;
    // Runs one step of `dt` seconds and poses the model (what LateUpdate does with the frame time for a
    // model a camera may see).
    void Step(float dt);
    // Whether a camera of the scene may see the model now.
    bool InView() const;

    std::string TypeName() const override { return "PartAnimator"; }

    // Registers "PartAnimator":
    //   {"blendParameter": "Speed", "fade": 0.15,
    //    "locomotion": [{"at": 0, "clip": "idle"}, ...],
    //    "layers": [{"bool": "Chop", "clip": "chop"}, {"trigger": "Collect", "clip": "pickup"}],
    //    "clips": [{"name": "walk", "length": 1, "loop": true,
    //               "tracks": [{"part": "Hips/LegL", "keys": [{"t": 0, "rotation": [30, 0, 0],
    //                                                          "offset": [0, 0, 0]}]}]}]}
    static void RegisterTemplateType(ComponentRegistry& registry);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Binding {
        Transform* Part = nullptr;
        Vector3 RestPosition{0.0f};
        Quaternion RestRotation{1.0f, 0.0f, 0.0f, 0.0f};
        PartKey Pose;
    };
    struct LayerState {
        int ParameterId = 0;
        int Clip = -1;
        float Time = 0.0f;
        float Weight = 0.0f;
        bool Playing = false;
    };

    int FindClip(const std::string& name) const;
    int BindingOf(const std::string& part);
    void Bind();
    void Advance(float dt);
    void AdvanceLocomotion(float dt);
    void AdvanceLayers(float dt);
    void Pose();
    void PoseLocomotion();
    void PoseLayers();
    void Apply();

    Animator* _animator = nullptr;
    std::vector<Binding> _bindings;
    // For each clip, for each of its tracks, the binding it moves (-1: the part is missing).
    std::vector<std::vector<int>> _trackBindings;
    std::vector<int> _locomotionClips;
    std::vector<LayerState> _layers;
    // This frame's changed parts, kept to avoid allocating every frame.
    std::vector<Transform::LocalPose> _poses;
    int _blendId = 0;
    // The shared cycle of the locomotion clips, 0 to 1.
    float _phase = 0.0f;
    // The locomotion clips around the blend value and the upper one's weight, from the last step.
    std::size_t _lower = 0;
    std::size_t _upper = 0;
    float _upperWeight = 0.0f;
    // How far from the model's pivot its parts reach at rest, with room for the poses.
    float _reach = 0.0f;
};

} // namespace Platform::Scene
