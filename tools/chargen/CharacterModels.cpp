/*
 * Builds the JSON text of the character templates and of the settings that point at them.
 * Templates describes each person as a Look, Person and Dragon turn a description into a tree of
 * parts, PartJson writes that tree recursively, and CharacterJson joins it to the component texts.
 * Animation clips are likewise built as plain data first and written by ClipJson. Clips, the hand
 * slot and the jaw setting name parts by slash-separated paths from the character's root, so
 * renaming or moving a part means changing those strings too. Nothing is kept between calls, so
 * Templates and Settings can run in either order.
 */
#include "tools/chargen/CharacterModels.h"

#include "tools/chargen/JsonText.h"

#include <array>
#include <utility>

namespace Tools::CharGen {
namespace {

namespace J = JsonText;

struct Vec {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};

std::string Json(const Vec& v) {
    return J::Vector(v.X, v.Y, v.Z);
}

// A pivot at a joint, with an optional shape hanging from it and parts further down the chain.
struct Part {
    std::string Name;
    // Relative to the parent's pivot, not to the ground; the shape hangs from this point by
    // ShapeOffset.
    Vec Position;
    // Empty for a pivot that draws nothing itself; PartJson then writes no mesh for it.
    std::string Primitive;
    Vec Size;
    Vec ShapeOffset;
    std::string Colour;
    std::vector<Part> Children;
    // Turns the pivot and with it everything below, while ShapeRotation turns this part's own
    // shape and leaves the children alone. Parts are filled in by position in braces, so the order
    // of these fields must not change.
    Vec Rotation;
    Vec ShapeRotation;
};

std::string MeshJson(const Part& part) {
    return J::Object({{"primitive", J::String(part.Primitive)}, {"size", Json(part.Size)}});
}

std::string MaterialJson(const Part& part) {
    // The colour is written with "@" in front, so "cloth.red" becomes "@cloth.red"; callers pass
    // the bare palette name.
    return J::Object({{"color", J::String("@" + part.Colour)}});
}

bool IsZero(const Vec& v) {
    // An exact comparison is enough here: an offset or rotation left at its default is exactly
    // zero, and one that was set, however small, must count as set.
    return v.X == 0.0f && v.Y == 0.0f && v.Z == 0.0f;
}

// A part with nothing below it and its shape on its pivot is one object; any other part hangs its shape
// from the pivot as a child of its own.
std::string PartJson(const Part& part) {
    // Merging is possible only when pivot and shape centre are the same point. With an offset the
    // two differ, and a single object would turn about the middle of its shape instead of about
    // the joint. A pivot rotation also prevents merging, since the merged object has room for one
    // rotation and takes the shape's.
    if (part.Children.empty() && !part.Primitive.empty() && IsZero(part.ShapeOffset) &&
        IsZero(part.Rotation)) {
        return J::Object({{"name", J::String(part.Name)},
                          {"position", Json(part.Position)},
                          {"rotation", Json(part.ShapeRotation)},
                          {"mesh", MeshJson(part)},
                          {"material", MaterialJson(part)}});
    }
    std::vector<std::string> children;
    // The shape goes in as a sibling of the real children under a "_shape" name, so the part's own
    // name stays on the pivot. Paths such as "Body/Torso" therefore reach the joint and move the
    // shape together with the parts below it.
    if (!part.Primitive.empty()) {
        children.push_back(J::Object({{"name", J::String(part.Name + "_shape")},
                                      {"position", Json(part.ShapeOffset)},
                                      {"rotation", Json(part.ShapeRotation)},
                                      {"mesh", MeshJson(part)},
                                      {"material", MaterialJson(part)}}));
    }
    for (const Part& child : part.Children) {
        // Recursion writes the chain depth first; child positions need no conversion because they
        // are already relative to this pivot.
        children.push_back(PartJson(child));
    }
    return J::Object({{"name", J::String(part.Name)},
                      {"position", Json(part.Position)},
                      {"rotation", Json(part.Rotation)},
                      {"children", children.empty() ? "" : J::Array(children)}});
}

Part Shape(std::string name, Vec position, std::string primitive, Vec size, std::string colour,
           Vec rotation = {}) {
    // The optional rotation goes into ShapeRotation, the last field, and not into Rotation. With
    // the offset left at zero as well, a part made here is written as one object even when it is
    // turned, as the beard is.
    return {std::move(name), position, std::move(primitive), size, {}, std::move(colour), {}, {}, rotation};
}

// ---- Clips --------------------------------------------------------------------------------------

struct Key {
    // Runs from 0 to the clip's Length. In the clips below the keys are in rising order and the
    // last one sits exactly on Length.
    float T;
    Vec Rotation;
    Vec Offset;
};

struct Track {
    // A path of part names from the character's root, such as "Body/Torso/ArmL", not the bare name
    // of a part.
    std::string Part;
    std::vector<Key> Keys;
};

struct Clip {
    std::string Name;
    float Length;
    bool Loop;
    std::vector<Track> Tracks;
};

std::string ClipJson(const Clip& clip) {
    std::vector<std::string> tracks;
    for (const Track& track : clip.Tracks) {
        std::vector<std::string> keys;
        for (const Key& key : track.Keys) {
            keys.push_back(J::Object(
                {{"t", J::Number(key.T)}, {"rotation", Json(key.Rotation)}, {"offset", Json(key.Offset)}}));
        }
        tracks.push_back(J::Object({{"part", J::String(track.Part)}, {"keys", J::Array(keys)}}));
    }
    return J::Object({{"name", J::String(clip.Name)},
                      {"length", J::Number(clip.Length)},
                      {"loop", J::Bool(clip.Loop)},
                      {"tracks", J::Array(tracks)}});
}

// A swing about x from -a to +a and back over one cycle; `phase` 0.5 starts it on the other side.
Track SwingX(const std::string& part, float amplitude, float length, float phase = 0.0f) {
    // Any phase other than 0 just flips the sign; it does not shift the keys in time, so 0.25
    // gives the same track as 0.5. For the walk's legs, amplitude 28 and length 1, the left leg
    // goes -28, 28, -28 at times 0, 0.5 and 1 and the right leg 28, -28, 28. First and last key
    // are equal, so the loop closes without a jump.
    const float a = phase == 0.0f ? amplitude : -amplitude;
    return {part, {{0.0f, {-a, 0, 0}, {}}, {length / 2, {a, 0, 0}, {}}, {length, {-a, 0, 0}, {}}}};
}

// An up-and-down bob of `height`, twice per cycle (once per step).
Track Bob(const std::string& part, float height, float length, Vec lean = {}) {
    // The low points at 0 and half the length fall on the moments when SwingX has the legs
    // furthest apart, and the high points lie midway between. The lean is the same in all five
    // keys, so a call with height 0 simply holds a part tilted for the whole clip.
    return {part,
            {{0.0f, lean, {}},
             {length / 4, lean, {0, height, 0}},
             {length / 2, lean, {}},
             {length * 3 / 4, lean, {0, height, 0}},
             {length, lean, {}}}};
}

// These paths must match the names and nesting that Person builds: legs hang from Body, arms from
// Torso. Index 0 is the left side and 1 the right.
const char* const Legs[] = {"Body/LegL", "Body/LegR"};
const char* const Arms[] = {"Body/Torso/ArmL", "Body/Torso/ArmR"};

std::vector<Clip> HumanClips() {
    // Each arm swings in step with the opposite leg: the left leg and right arm start on one side,
    // the right leg and left arm on the other. Bob is used twice, once to lift the whole body and
    // once with height 0 to keep the torso leaning forward, by 3 for the walk and 12 for the run.
    const auto locomotion = [](const char* name, float length, float legs, float arms, float bob,
                               float lean) {
        return Clip{name,
                    length,
                    true,
                    {SwingX(Legs[0], legs, length), SwingX(Legs[1], legs, length, 0.5f),
                     SwingX(Arms[0], arms, length, 0.5f), SwingX(Arms[1], arms, length),
                     Bob("Body", bob, length), Bob("Body/Torso", 0.0f, length, {lean, 0, 0})}};
    };
    // A slow breath: the torso tips and rises slightly at 1.2, half the length, while the arms
    // spread from 4 to 7 with opposite signs, so both move away from the body.
    Clip idle{"idle",
              2.4f,
              true,
              {{"Body/Torso", {{0, {}, {}}, {1.2f, {2, 0, 0}, {0, 0.01f, 0}}, {2.4f, {}, {}}}},
               {Arms[0], {{0, {0, 0, -4}, {}}, {1.2f, {0, 0, -7}, {}}, {2.4f, {0, 0, -4}, {}}}},
               {Arms[1], {{0, {0, 0, 4}, {}}, {1.2f, {0, 0, 7}, {}}, {2.4f, {0, 0, 4}, {}}}}}};
    // Both hands on the handle: raised over the head, brought down to the trunk in front.
    const auto swing = [](const char* name, float length, float high, float low, float bend) {
        return Clip{name,
                    length,
                    true,
                    {{Arms[1],
                      {{0, {high, 0, 0}, {}}, {length * 0.55f, {low, 0, 0}, {}}, {length, {high, 0, 0}, {}}}},
                     {Arms[0],
                      {{0, {high + 10, 0, 20}, {}},
                       {length * 0.55f, {low, 0, 25}, {}},
                       {length, {high + 10, 0, 20}, {}}}},
                     {"Body/Torso",
                      {{0, {-5, 0, 0}, {}}, {length * 0.55f, {bend, 0, 0}, {}}, {length, {-5, 0, 0}, {}}}}}};
    };
    // The pose is held from 0.4 to 0.6 before the body rises again. The right arm runs 0.05 behind
    // the rest, so the reach follows the bend. The final keys return to zero because this clip
    // plays once and does not loop.
    Clip pickup{
        "pickup",
        1.0f,
        false,
        {{"Body/Torso", {{0, {}, {}}, {0.4f, {45, 0, 0}, {}}, {0.6f, {45, 0, 0}, {}}, {1.0f, {}, {}}}},
         {"Body", {{0, {}, {}}, {0.4f, {}, {0, -0.18f, 0}}, {0.6f, {}, {0, -0.18f, 0}}, {1.0f, {}, {}}}},
         {Legs[0], {{0, {}, {}}, {0.4f, {-35, 0, 0}, {}}, {0.6f, {-35, 0, 0}, {}}, {1.0f, {}, {}}}},
         {Legs[1], {{0, {}, {}}, {0.4f, {-35, 0, 0}, {}}, {0.6f, {-35, 0, 0}, {}}, {1.0f, {}, {}}}},
         {Arms[1], {{0, {}, {}}, {0.45f, {-55, 0, 0}, {}}, {0.65f, {-55, 0, 0}, {}}, {1.0f, {}, {}}}}}};
    // AnimationComponents refers to these six clip names as fixed strings, so both HumanClips and
    // DragonClips have to supply all of them.
    return {idle,
            locomotion("walk", 1.0f, 28.0f, 22.0f, 0.035f, 3.0f),
            locomotion("run", 0.62f, 48.0f, 45.0f, 0.07f, 12.0f),
            swing("chop", 0.9f, -165.0f, -35.0f, 18.0f),
            swing("mine", 0.8f, -130.0f, -15.0f, 28.0f),
            pickup};
}

std::vector<Clip> DragonClips() {
    const char* const wings[] = {"Body/WingL", "Body/WingR"};
    // The wings extend to opposite sides, so opposite signs about z send both tips up or down
    // together; equal signs would make the pair tilt like a seesaw.
    const auto flap = [&](float amplitude, float length) {
        return std::vector<Track>{{wings[0],
                                   {{0, {0, 0, amplitude}, {}},
                                    {length / 2, {0, 0, -amplitude}, {}},
                                    {length, {0, 0, amplitude}, {}}}},
                                  {wings[1],
                                   {{0, {0, 0, -amplitude}, {}},
                                    {length / 2, {0, 0, amplitude}, {}},
                                    {length, {0, 0, -amplitude}, {}}}}};
    };
    const auto gait = [&](const char* name, float length, float legs, float wingFlap, float tail) {
        std::vector<Track> tracks = flap(wingFlap, length);
        // Diagonal legs move as a pair: front left with back right, then front right with back
        // left half a cycle apart.
        tracks.push_back(SwingX("Body/LegFL", legs, length));
        tracks.push_back(SwingX("Body/LegBR", legs, length));
        tracks.push_back(SwingX("Body/LegFR", legs, length, 0.5f));
        tracks.push_back(SwingX("Body/LegBL", legs, length, 0.5f));
        tracks.push_back(
            {"Body/Tail",
             {{0, {0, tail, 0}, {}}, {length / 2, {0, -tail, 0}, {}}, {length, {0, tail, 0}, {}}}});
        return Clip{name, length, true, tracks};
    };
    Clip run = gait("run", 0.5f, 0.0f, 45.0f, 8.0f);
    for (const char* leg : {"Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR"}) {
        // Both keys are equal, so these tracks hold the legs at -50 instead of swinging them. The
        // 0.5 repeats the length passed to gait above; the two must be changed together.
        run.Tracks.push_back({leg, {{0, {-50, 0, 0}, {}}, {0.5f, {-50, 0, 0}, {}}}});
    }
    // The dragon has no hands, so its work clips move the neck alone: from -10 down to the dip at
    // half time and back.
    const auto peck = [](const char* name, float length, float dip) {
        return Clip{name,
                    length,
                    true,
                    {{"Body/Neck",
                      {{0, {-10, 0, 0}, {}}, {length / 2, {dip, 0, 0}, {}}, {length, {-10, 0, 0}, {}}}}}};
    };
    Clip pickup = peck("pickup", 1.0f, 50.0f);
    // peck makes looping clips, while picking something up happens once, so the flag is cleared on
    // this copy.
    pickup.Loop = false;
    return {gait("idle", 2.0f, 0.0f, 6.0f, 10.0f),
            gait("walk", 1.1f, 22.0f, 10.0f, 14.0f),
            run,
            peck("chop", 0.7f, 45.0f),
            peck("mine", 0.7f, 55.0f),
            pickup};
}

std::string AnimationComponents(const std::vector<Clip>& clips) {
    std::vector<std::string> clipTexts;
    for (const Clip& clip : clips) {
        clipTexts.push_back(ClipJson(clip));
    }
    // A point ties a clip to a position on the 0 to 1 locomotion scale: idle at 0, walk at 0.5,
    // run at 1.
    const auto point = [](float at, const char* clip) {
        return J::Object({{"at", J::Number(at)}, {"clip", J::String(clip)}});
    };
    // The kind serves as the key and the parameter as its value, giving for example "bool": "Chop"
    // next to "clip": "chop". Chop, Mining and Collect are declared with these same kinds in
    // AnimatorParameters, and the two lists have to stay in agreement.
    const auto layer = [](const char* kind, const char* parameter, const char* clip) {
        return J::Object({{kind, J::String(parameter)}, {"clip", J::String(clip)}});
    };
    return J::Object({{"type", J::String("PartAnimator")},
                      {"locomotion", J::Array({point(0, "idle"), point(0.5f, "walk"), point(1, "run")})},
                      {"layers", J::Array({layer("bool", "Chop", "chop"), layer("bool", "Mining", "mine"),
                                           layer("trigger", "Collect", "pickup")})},
                      {"clips", J::Array(clipTexts)}});
}

std::string AnimatorParameters() {
    const auto parameter = [](const char* name, const char* type) {
        return J::Object({{"name", J::String(name)}, {"type", J::String(type)}});
    };
    return J::Object({{"type", J::String("Animator")},
                      {"parameters", J::Array({parameter("Speed", "float"), parameter("Collect", "trigger"),
                                               parameter("Chop", "bool"), parameter("Mining", "bool")})}});
}

// The collider the others bump into and the slightly wider trigger that notices them.
std::vector<std::string> Colliders(float height, float radius) {
    // Centring the capsule at half its height puts its lower end at y = 0, the level of the feet.
    // The first is the solid one; the second adds 0.15 to the radius, so a person of breadth 1
    // gets 0.3 and 0.45.
    const auto capsule = [&](float r, bool trigger) {
        return J::Object({{"type", J::String("CapsuleCollider")},
                          {"height", J::Number(height)},
                          {"radius", J::Number(r)},
                          {"center", J::Vector(0, height / 2, 0)},
                          {"trigger", trigger ? J::Bool(true) : ""}});
    };
    return {capsule(radius, false), capsule(radius + 0.15f, true)};
}

std::string Controller(const char* handSlot, float walk, float run) {
    // A null handSlot marks a character that holds no tools: the slot and both tool fields then
    // get empty text instead of a quoted name.
    return J::Object({{"type", J::String("CharController")},
                      {"walkSpeed", J::Number(walk)},
                      {"runSpeed", J::Number(run)},
                      {"stoppingDistance", J::Number(0.4f)},
                      // Past the reach of the trigger around a tree's trunk: a character arriving to
                      // chop stops before it touches the tree, which would push it back.
                      {"actionStoppingDistance", J::Number(1.3f)},
                      {"rightHandSlot", handSlot == nullptr ? "" : J::String(handSlot)},
                      {"axe", handSlot == nullptr ? "" : J::String("characters/axe")},
                      {"pickaxe", handSlot == nullptr ? "" : J::String("characters/pickaxe")}});
}

std::string CharacterJson(const std::string& name, const Part& body, std::vector<std::string> components) {
    // The components belong to the character's root object and the body is its one child, which is
    // why part paths begin with "Body".
    return J::Object({{"name", J::String(name)},
                      {"components", J::Array(components)},
                      {"children", J::Array({PartJson(body)})}});
}

// ---- People -------------------------------------------------------------------------------------

struct Look {
    // Templates and the robber fill in the first four fields by position, so their order matters;
    // the rest keep the defaults given here unless set by name.
    std::string Skin;
    std::string Hair;
    std::string Shirt;
    std::string Trousers;
    std::string Boots = "leather";
    // Proportions: height and breadth factors.
    float Tall = 1.0f;
    // Scales widths, and for the torso also the depth; heads and hands keep their size whatever
    // the build.
    float Broad = 1.0f;
    bool Female = false;
    bool Beard = false;
    bool Hood = false;
    // From 1 to CharacterModels::Levels. Level 2 adds a leather belt, a buckle and a head band,
    // level 3 shoulder pads and a cape.
    int Level = 1;
    std::string Trim = "gold";
};

Part Arm(const char* name, float side, const Look& look, float shoulderY, bool hand) {
    // The pivot is the shoulder and the box hangs from it, its centre half a length down. At Tall
    // 1 the length is 0.56, the box centre lies at -0.28 and the hand at -0.58, just past the end
    // of the sleeve.
    const float length = 0.56f * look.Tall;
    Part arm{name,
             {side * (0.25f * look.Broad), shoulderY, 0},
             "box",
             {0.12f * look.Broad, length, 0.13f},
             {0, -length / 2, 0},
             look.Shirt,
             {}};
    arm.Children.push_back(Shape(std::string(name) + "Hand", {0, -length - 0.02f, 0}, "sphere",
                                 {0.11f, 0.11f, 0.11f}, look.Skin));
    if (hand) {
        // The controller's hand slot is the path "Body/Torso/ArmR/HandR", so the right hand needs
        // this exact name. This must come before the shoulder pad is added, since back() would
        // then be the pad.
        arm.Children.back().Name = "HandR";
    }
    if (look.Level >= 3) {
        arm.Children.push_back(Shape(std::string(name) + "Pad", {side * 0.02f, -0.02f, 0}, "sphere",
                                     {0.2f * look.Broad, 0.13f, 0.2f}, "metal"));
    }
    return arm;
}

Part Leg(const char* name, float side, const Look& look, float hipY) {
    // Body sits at hipY above the ground and the leg starts at Body's own height, so a leg of
    // length hipY just reaches the floor. With hipY 0.88 the box covers 0 to -0.78 and the boot
    // -0.76 to -0.88, overlapping by 0.02 so that no gap shows at the ankle.
    const float length = hipY;
    Part leg{name,
             {side * 0.1f * look.Broad, 0, 0},
             "box",
             {0.15f * look.Broad, length - 0.1f, 0.16f},
             {0, -(length - 0.1f) / 2, 0},
             look.Trousers,
             {}};
    leg.Children.push_back(Shape(std::string(name) + "Boot", {0, -length + 0.06f, 0.04f}, "box",
                                 {0.16f * look.Broad, 0.12f, 0.26f}, look.Boots));
    return leg;
}

Part Head(const Look& look, float neckY) {
    const float size = 0.27f;
    Part head{"Head", {0, neckY, 0}, "sphere", {size, size * 1.08f, size}, {0, 0.15f, 0}, look.Skin, {}};
    head.Children.push_back(Shape("Hair", {0, 0.24f, -0.02f}, "box", {0.29f, 0.09f, 0.29f}, look.Hair));
    for (float side : {-1.0f, 1.0f}) {
        head.Children.push_back(Shape(side < 0 ? "EyeL" : "EyeR", {side * 0.06f, 0.17f, 0.125f}, "sphere",
                                      {0.045f, 0.05f, 0.03f}, "eye"));
    }
    if (look.Female) {
        head.Children.push_back(Shape("Braid", {0, 0.06f, -0.14f}, "box", {0.22f, 0.34f, 0.07f}, look.Hair));
    }
    if (look.Beard) {
        // Turning the cone by 180 about x makes it point downwards.
        head.Children.push_back(
            Shape("Beard", {0, 0.02f, 0.11f}, "cone", {0.2f, 0.22f, 0.1f}, look.Hair, {180, 0, 0}));
    }
    if (look.Hood) {
        head.Children.push_back(Shape("Hood", {0, 0.2f, -0.03f}, "cone", {0.34f, 0.3f, 0.34f}, look.Hair));
        head.Children.push_back(
            Shape("Mask", {0, 0.1f, 0.115f}, "box", {0.24f, 0.08f, 0.05f}, "cloth.black"));
    }
    // A hood already covers the place of the band, so hooded heads go without one.
    if (look.Level >= 2 && !look.Hood) {
        head.Children.push_back(Shape("Band", {0, 0.21f, 0}, "cylinder", {0.29f, 0.035f, 0.29f}, look.Trim));
    }
    return head;
}

// A flared skirt from the belt down. Its point is hidden in the torso, so where it comes out under the belt
// it is already wider than the hips and the legs, which show below its hem above the knees.
Part Skirt(const Look& look, const Part& torso) {
    // All heights here are measured from Body's pivot, because the skirt is a child of Body and
    // not of the torso; it does not tip when the torso bends.
    const float apex = torso.Position.Y + torso.Size.Y;
    // The 0.055 is the top edge of the belt made in Person: centre 0.02 plus half its height of
    // 0.07. Moving the belt means changing this too.
    const float beltTop = torso.Position.Y + 0.055f;
    const float hem = -0.36f * look.Tall;
    // Half the width at the belt's top, just inside the torso; front to back it is as flat as the torso.
    const float waist = 0.175f * look.Broad;
    const float depth = 0.57f;
    // A cone widens evenly from its point, so the width at the belt fixes the width at the hem.
    // For a plains woman (Tall 0.96, Broad 0.92) apex is 0.54, beltTop 0.115, hem about -0.346 and
    // waist 0.161, which gives a hem radius of about 0.335.
    const float hemRadius = waist + waist / (apex - beltTop) * (beltTop - hem);
    return Shape("Skirt", {0, (apex + hem) / 2, 0}, "cone",
                 {2 * hemRadius, apex - hem, 2 * hemRadius * depth}, look.Shirt);
}

Part Person(const Look& look) {
    // Hip height and torso length both scale with Tall, so legs and trunk keep their proportion
    // and the feet stay on the ground at any height.
    const float hipY = 0.88f * look.Tall;
    const float torsoLength = 0.5f * look.Tall;
    Part torso{"Torso",
               {0, 0.06f, 0},
               "box",
               {0.4f * look.Broad, torsoLength, 0.22f * look.Broad},
               {0, torsoLength / 2, 0},
               look.Shirt,
               {}};
    if (look.Female) {
        torso.Size.X *= 0.9f;
    }
    torso.Children.push_back(Head(look, torsoLength + 0.03f));
    torso.Children.push_back(Arm("ArmL", -1.0f, look, torsoLength - 0.04f, false));
    torso.Children.push_back(Arm("ArmR", 1.0f, look, torsoLength - 0.04f, true));
    // At level 1 the belt takes the shirt's colour and so hardly shows; from level 2 it is
    // leather.
    torso.Children.push_back(Shape("Belt", {0, 0.02f, 0}, "box",
                                   {0.42f * look.Broad, 0.07f, 0.24f * look.Broad},
                                   look.Level >= 2 ? "leather" : look.Shirt));
    if (look.Level >= 2) {
        torso.Children.push_back(
            Shape("Buckle", {0, 0.02f, 0.12f * look.Broad}, "box", {0.08f, 0.06f, 0.02f}, look.Trim));
    }
    if (look.Level >= 3) {
        // Hanging from the torso, the cape follows its lean and bend; the small turn about x sets
        // it at a slant to the back.
        torso.Children.push_back(Shape("Cape", {0, torsoLength * 0.45f, -0.14f * look.Broad}, "box",
                                       {0.44f * look.Broad, torsoLength + 0.35f, 0.04f}, "cloth.red",
                                       {-6, 0, 0}));
    }
    Part body{"Body",        {0, hipY, 0},  "box", {0.34f * look.Broad, 0.16f, 0.2f * look.Broad},
              {0, 0.02f, 0}, look.Trousers, {}};
    if (look.Female) {
        body.Children.push_back(Skirt(look, torso));
    }
    // push_back stores a copy, so everything that belongs on the torso has to be added before this
    // line.
    body.Children.push_back(torso);
    body.Children.push_back(Leg("LegL", -1.0f, look, hipY));
    body.Children.push_back(Leg("LegR", 1.0f, look, hipY));
    return body;
}

struct Race {
    int Code;
    const char* Name;
    // Index 0 is the man and 1 the woman, here and in Hair.
    std::array<const char*, 2> Skins;
    std::array<const char*, 2> Hair;
    float Tall;
    float Broad;
    bool Beard;
};

// Clothes by account level: plain brown, then the race's colour, then the colour with metal and a cape.
std::array<std::pair<const char*, const char*>, CharacterModels::Levels> Outfits(int race) {
    // Each pair is shirt then trousers, with level 1 first. The array is sized by Levels: raising
    // that constant without adding pairs would leave null pointers here, which Templates would
    // turn into strings. Race 1 uses the default case.
    switch (race) {
    case 2:
        return {{{"cloth.brown", "leather"}, {"cloth.green", "cloth.brown"}, {"cloth.green", "cloth.white"}}};
    case 3:
        return {{{"cloth.brown", "leather"}, {"cloth.red", "cloth.brown"}, {"cloth.red", "metal"}}};
    default:
        return {{{"cloth.brown", "leather"}, {"cloth.blue", "cloth.brown"}, {"cloth.purple", "cloth.black"}}};
    }
}

const Race Races[] = {
    {1, "plains", {"skin.light", "skin.light"}, {"hair.dark", "hair.blond"}, 1.0f, 1.0f, false},
    {2, "forest", {"skin.tan", "skin.tan"}, {"hair.blond", "hair.red"}, 1.08f, 0.9f, false},
    {3, "mountain", {"skin.dark", "skin.dark"}, {"hair.red", "hair.dark"}, 0.86f, 1.25f, true},
};

std::string PersonJson(const std::string& name, const Look& look) {
    std::vector<std::string> components = {AnimatorParameters(),
                                           Controller("Body/Torso/ArmR/HandR", 2.0f, 3.5f)};
    // The loop runs over a temporary vector that lives until the loop ends, so its strings can be
    // moved out instead of copied. The sizes follow the build: a mountain man, 0.86 tall and 1.25
    // broad, gets height 1.548 and radius 0.375.
    for (std::string& collider : Colliders(1.8f * look.Tall, 0.3f * look.Broad)) {
        components.push_back(std::move(collider));
    }
    components.push_back(AnimationComponents(HumanClips()));
    return CharacterJson(name, Person(look), components);
}

std::string ModelName(const char* race, bool male, int level) {
    // Templates and Settings both take their names from here, which keeps the settings pointing at
    // templates that exist. Forest, female, level 2 gives "characters/forest_female_2".
    return std::string("characters/") + race + (male ? "_male_" : "_female_") + std::to_string(level);
}

// ---- The dragon-kin -----------------------------------------------------------------------------

Part Dragon() {
    Part head{"Head", {0, 0.42f, 0.18f}, "box", {0.36f, 0.3f, 0.5f}, {0, 0, 0.18f}, "dragon.scale", {}};
    head.Children.push_back(Shape("Jaw", {0, -0.14f, 0.08f}, "box", {0.3f, 0.09f, 0.42f}, "dragon.belly"));
    // Shape leaves the offset at zero; setting it turns the jaw into a pivot with its box hanging
    // forward, so it opens from near its back end instead of about its middle.
    head.Children.back().ShapeOffset = {0, 0, 0.14f};
    for (float side : {-1.0f, 1.0f}) {
        head.Children.push_back(Shape(side < 0 ? "HornL" : "HornR", {side * 0.12f, 0.2f, -0.02f}, "cone",
                                      {0.08f, 0.26f, 0.08f}, "dragon.belly", {-30, 0, 0}));
        head.Children.push_back(Shape(side < 0 ? "EyeL" : "EyeR", {side * 0.16f, 0.06f, 0.25f}, "sphere",
                                      {0.06f, 0.06f, 0.06f}, "gold"));
    }
    // The -25 is a pivot rotation, so it tilts the head, horns and jaw along with the neck.
    Part neck{"Neck",           {0, 0.18f, 0.55f}, "box", {0.24f, 0.5f, 0.24f},
              {0, 0.2f, 0.04f}, "dragon.scale",    {},    {-25, 0, 0}};
    neck.Children.push_back(head);
    Part body{"Body", {0, 0.88f, 0}, "box", {0.64f, 0.55f, 1.2f}, {}, "dragon.scale", {}};
    body.Children.push_back(Shape("Belly", {0, -0.2f, 0.05f}, "box", {0.5f, 0.2f, 1.0f}, "dragon.belly"));
    body.Children.push_back(neck);
    for (float side : {-1.0f, 1.0f}) {
        // The offset is half the wing's width of 1.3, so the inner edge lies on the pivot at 0.3
        // from the middle and the wing flaps from its root, with the tip at 1.6.
        Part wing{side < 0 ? "WingL" : "WingR",
                  {side * 0.3f, 0.22f, 0.1f},
                  "box",
                  {1.3f, 0.05f, 0.75f},
                  {side * 0.65f, 0, -0.1f},
                  "dragon.wing",
                  {}};
        wing.Children.push_back(
            Shape("Spar", {side * 0.65f, 0.03f, 0.25f}, "box", {1.3f, 0.07f, 0.07f}, "dragon.scale"));
        body.Children.push_back(wing);
        for (float end : {-1.0f, 1.0f}) {
            // Gives LegFL, LegBL, LegFR and LegBR, the names used by the tracks in DragonClips.
            // The legs start at 0.88 - 0.22 = 0.66 above the ground and are 0.66 long, so they
            // just reach it.
            const std::string leg = std::string("Leg") + (end > 0 ? "F" : "B") + (side < 0 ? "L" : "R");
            Part limb{leg,
                      {side * 0.27f, -0.22f, end * 0.42f},
                      "box",
                      {0.17f, 0.66f, 0.2f},
                      {0, -0.33f, 0},
                      "dragon.scale",
                      {}};
            limb.Children.push_back(
                Shape(leg + "Claw", {0, -0.62f, 0.06f}, "box", {0.2f, 0.08f, 0.28f}, "dragon.belly"));
            body.Children.push_back(limb);
        }
    }
    // The cone's height of 1.1 is laid along z by the shape's rotation. Centred 0.5 behind the
    // pivot, it reaches 0.05 into the body, which hides the joint. The turn is on the shape, so
    // the pivot that the clips swing about y stays unrotated.
    Part tail{"Tail", {0, 0.05f, -0.6f}, "cone", {0.34f, 1.1f, 0.3f}, {0, 0, -0.5f}, "dragon.scale", {},
              {},     {-90, 0, 0}};
    body.Children.push_back(tail);
    return body;
}

std::string DragonJson(const std::string& name) {
    // No hand slot, so the dragon-kin gets neither axe nor pickaxe.
    std::vector<std::string> components = {AnimatorParameters(), Controller(nullptr, 2.2f, 4.2f)};
    for (std::string& collider : Colliders(1.7f, 0.5f)) {
        components.push_back(std::move(collider));
    }
    components.push_back(AnimationComponents(DragonClips()));
    components.push_back(J::Object({{"type", J::String("DragonCharVisualModificator")},
                                    {"rootBone", J::String("Body")},
                                    {"jawBone", J::String("Body/Neck/Head/Jaw")},
                                    {"flyHeight", J::Number(1.2f)},
                                    {"jawClosed", J::Number(0.0f)},
                                    {"jawOpen", J::Number(25.0f)}}));
    return CharacterJson(name, Dragon(), components);
}

} // namespace

std::vector<TemplateText> CharacterModels::Templates() {
    std::vector<TemplateText> templates;
    for (const Race& race : Races) {
        const auto outfits = Outfits(race.Code);
        for (bool male : {true, false}) {
            // Levels count from 1 and the outfit array from 0, hence level - 1. Three races, two
            // sexes and three levels make 18 templates; the robber and the dragon-kin bring the
            // total to 20.
            for (int level = 1; level <= Levels; ++level) {
                Look look{race.Skins[male ? 0 : 1], race.Hair[male ? 0 : 1], outfits[level - 1].first,
                          outfits[level - 1].second};
                // Women are slightly smaller than the men of their race: a forest woman comes to
                // 1.08 * 0.96 = 1.0368 in height and 0.9 * 0.92 = 0.828 in breadth.
                look.Tall = race.Tall * (male ? 1.0f : 0.96f);
                look.Broad = race.Broad * (male ? 1.0f : 0.92f);
                look.Female = !male;
                look.Beard = race.Beard && male;
                look.Level = level;
                const std::string name = ModelName(race.Name, male, level);
                templates.push_back({name, PersonJson(name, look)});
            }
        }
    }
    // The second colour is used for the hair and also for the hood, so both are black. Level stays
    // at 1, which leaves out buckle, pads and cape.
    Look robber{"skin.tan", "cloth.black", "cloth.black", "cloth.brown"};
    robber.Hood = true;
    robber.Broad = 1.1f;
    templates.push_back({"characters/robber", PersonJson("characters/robber", robber)});
    templates.push_back({"characters/dragonkin", DragonJson("characters/dragonkin")});
    return templates;
}

std::string CharacterModels::Settings() {
    // Names are listed in order of level, so the first entry is level 1. The result is finished
    // JSON, which config inserts as it is; quoting it again would turn the list into a string.
    const auto models = [](const char* race, bool male) {
        std::vector<std::string> names;
        for (int level = 1; level <= Levels; ++level) {
            names.push_back(J::String(ModelName(race, male, level)));
        }
        return J::Array(names);
    };
    const auto config = [](int race, const std::string& male, const std::string& female) {
        return J::Object({{"Race", J::Number(static_cast<float>(race))},
                          {"MalePrefabs", male},
                          {"FemalePrefabs", female}});
    };
    std::vector<std::string> configs;
    for (const Race& race : Races) {
        configs.push_back(config(race.Code, models(race.Name, true), models(race.Name, false)));
    }
    const std::string robber = J::Array({J::String("characters/robber")});
    const std::string dragon = J::Array({J::String("characters/dragonkin")});
    // These two have a single model, so the same one-entry list serves both sexes and there is no
    // separate entry per level.
    configs.push_back(config(4, dragon, dragon));
    configs.push_back(config(99, robber, robber));
    return J::Object({{"Characters", J::Array(configs)}});
}

} // namespace Tools::CharGen
