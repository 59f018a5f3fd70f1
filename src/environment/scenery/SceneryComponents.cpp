/*
 * Teaches the component registry how to build scenery components from template data. A builder
 * adds its component first and then overwrites the defaults with what the template gives.
 * References to other objects are not looked up on the spot: their paths go to TemplateLinks with
 * a callback that fills the field once the object is found. Values of the wrong count or range are
 * reported through Fail with the key they came from.
 */
#include "environment/scenery/SceneryComponents.h"

#include "environment/scenery/BillboardScript.h"
#include "environment/scenery/ForestSeasons.h"
#include "environment/scenery/PostProcessVolume.h"
#include "environment/scenery/SnowyCliffMaterialSwitch.h"
#include "environment/scenery/Spawn.h"
#include "environment/scenery/TemplateLinks.h"
#include "environment/scenery/TriggerBranchSnowdrift.h"
#include "environment/scenery/Windy.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/TemplateFields.h"
#include "platform/scene/TemplateParser.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

namespace Environment::Weather {
namespace {

using Platform::Scene::GameObject;
using Platform::Scene::ObjectHandle;
using Platform::Scene::TemplateFields;
using Platform::Scene::Transform;
using Platform::Scene::WeakRef;

// The callback keeps a reference to the field, not a copy, so the component that owns the field
// must still exist, at the same address, when the link is resolved.
void LinkObject(GameObject& object, std::string path, ObjectHandle& field) {
    TemplateLinks::Of(object).Add(std::move(path),
                                  [&field](Transform& found) { field = found.gameObject().Handle(); });
}

// A component of type T on the object the path leads to.
template <class T> void LinkComponent(GameObject& object, std::string path, WeakRef<T>& field) {
    // The component is looked up when the callback runs, so it need not exist yet when the link is
    // added.
    TemplateLinks::Of(object).Add(std::move(path), [&field](Transform& found) {
        field = Platform::Scene::MakeWeak(found.gameObject().GetComponent<T>());
    });
}

void LinkPair(GameObject& object, const TemplateFields& fields, std::string_view key,
              ForestSeasons::ObjectPair& pair) {
    // A missing key leaves both handles empty, and the forest then skips the pair.
    if (!fields.Has(key)) {
        return;
    }
    const std::vector<std::string> paths = fields.StringList(key);
    // The loop below indexes the paths by the size of the pair, so it relies on Fail not
    // returning.
    if (paths.size() != pair.size()) {
        fields.Fail(key, "expected two paths: the green version, then the snowy one");
    }
    for (std::size_t index = 0; index < pair.size(); ++index) {
        LinkObject(object, paths[index], pair[index]);
    }
}

float Fraction(const TemplateFields& fields, std::string_view key, float fallback) {
    const float value = fields.Float(key, fallback);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0 and
    // 1 themselves are accepted.
    if (!(value >= 0.0f && value <= 1.0f)) {
        fields.Fail(key, "expected a chance from 0 to 1");
    }
    return value;
}

void AddSpawn(GameObject& object, const TemplateFields& fields, IRandomSource& random) {
    auto& spawn = object.AddComponent<Spawn>(random);
    // The component's own value is passed as the fallback, so defaults are kept in the component
    // class and not repeated here.
    spawn.RandomPosition = fields.Bool("randomPosition", spawn.RandomPosition);
    spawn.ProbabilityPercentage = Fraction(fields, "probabilityPercentage", spawn.ProbabilityPercentage);
    spawn.OffsetPosition = fields.Float("offsetPosition", spawn.OffsetPosition);
}

void AddWindy(GameObject& object, const TemplateFields& fields) {
    auto& wind = object.AddComponent<Windy>();
    wind.WindSpeed = fields.Float("windSpeed", wind.WindSpeed);
    wind.Turbulence = fields.Float("turbulence", wind.Turbulence);
    wind.NoiseTexture = fields.String("noiseTexture");
    wind.FlexNoiseWorldSize = fields.Float("flexNoiseWorldSize", wind.FlexNoiseWorldSize);
    wind.ShiverNoiseWorldSize = fields.Float("shiverNoiseWorldSize", wind.ShiverNoiseWorldSize);
    wind.GustMaskTexture = fields.String("gustMaskTexture");
    wind.GustWorldSize = fields.Float("gustWorldSize", wind.GustWorldSize);
    wind.GustSpeed = fields.Float("gustSpeed", wind.GustSpeed);
    wind.GustScale = fields.Float("gustScale", wind.GustScale);
}

void AddBillboard(GameObject& object, const TemplateFields& fields) {
    auto& billboard = object.AddComponent<BillboardScript>();
    billboard.LockUpAxis = fields.Bool("lockUpAxis", billboard.LockUpAxis);
}

void AddBranch(GameObject& object, const TemplateFields& fields) {
    auto& branch = object.AddComponent<TriggerBranchSnowdrift>();
    LinkObject(object, fields.String("goParticleSnow"), branch.GoParticleSnow);
}

void AddPostProcessVolume(GameObject& object, const TemplateFields& fields) {
    object.AddComponent<PostProcessVolume>().Profile = fields.String("profile");
}

void AddCliffSwitch(GameObject& object, const TemplateFields& fields) {
    auto& cliff = object.AddComponent<SnowyCliffMaterialSwitch>();
    // The three arrays run in step: index 1 joins material2, plane2Renderer and PlaneRenderers[1].
    // The first plane's key carries no number, so the keys cannot be built from the index.
    Platform::Scene::Material* materials[] = {&cliff.Material1, &cliff.Material2, &cliff.Material3};
    const char* const materialKeys[] = {"material1", "material2", "material3"};
    const char* const planeKeys[] = {"planeRenderer", "plane2Renderer", "plane3Renderer"};
    for (std::size_t index = 0; index < 3; ++index) {
        // A material left out keeps the component's default, while the plane's path is read and
        // linked either way.
        if (fields.Has(materialKeys[index])) {
            *materials[index] = Platform::Scene::ReadMaterial(fields.Object(materialKeys[index]));
        }
        LinkComponent(object, fields.String(planeKeys[index]), cliff.PlaneRenderers[index]);
    }
}

ForestSeasons::Look ReadLook(const TemplateFields& fields) {
    // Starts from the defaults of Look, so a template entry needs to name only the values it
    // changes.
    ForestSeasons::Look look;
    look.SunIntensity = fields.Float("sunIntensity", look.SunIntensity);
    look.AmbientSky = fields.Color("ambientSky", look.AmbientSky);
    look.AmbientEquator = fields.Color("ambientEquator", look.AmbientEquator);
    look.AmbientGround = fields.Color("ambientGround", look.AmbientGround);
    look.FogColor = fields.Color("fogColor", look.FogColor);
    look.FogDensity = fields.Float("fogDensity", look.FogDensity);
    if (look.SunIntensity < 0.0f || look.FogDensity < 0.0f) {
        // Only one key is reported: when both values are negative it is sunIntensity.
        fields.Fail(look.SunIntensity < 0.0f ? "sunIntensity" : "fogDensity",
                    "expected a value of 0 or more");
    }
    // Has to follow the last read, since a key read after this point would still count as unread.
    // A new field of Look must be read above it.
    fields.RefuseUnread();
    return look;
}

// The list is all or nothing: without the key all three looks keep their defaults, and with it
// exactly three entries are needed, matched to the looks by position.
void ReadLooks(const TemplateFields& fields, ForestSeasons& forest) {
    if (!fields.Has("looks")) {
        return;
    }
    const std::vector<TemplateFields> looks = fields.ObjectList("looks");
    if (looks.size() != forest.Looks.size()) {
        fields.Fail("looks", "expected three looks: summer, autumn, winter");
    }
    for (std::size_t index = 0; index < looks.size(); ++index) {
        forest.Looks[index] = ReadLook(looks[index]);
    }
}

void ReadPostProcessing(GameObject& object, const TemplateFields& fields, ForestSeasons& forest) {
    forest.UsingPostProcessing = fields.Bool("usingPostProcessing");
    LinkComponent(object, fields.String("postfxScript"), forest.PostfxScript);
    if (fields.Has("postfxProfiles")) {
        const std::vector<std::string> profiles = fields.StringList("postfxProfiles");
        // Checked before the copy, which writes as many names as the list holds into an array of
        // three.
        if (profiles.size() != forest.PostfxProfiles.size()) {
            fields.Fail("postfxProfiles", "expected three profile names");
        }
        std::copy(profiles.begin(), profiles.end(), forest.PostfxProfiles.begin());
    }
}

void AddForest(GameObject& object, const TemplateFields& fields,
               const Platform::Input::InputState* keyboard) {
    // Added before any link is made, because the links below refer to fields inside this
    // component.
    auto& forest = object.AddComponent<ForestSeasons>(keyboard);
    // Ties template keys to the handles they fill; a further single object needs only a new row
    // here.
    const std::pair<const char*, ObjectHandle*> singles[] = {
        {"terrainSummer", &forest.TerrainSummer}, {"terrainAutumn", &forest.TerrainAutumn},
        {"terrainWinter", &forest.TerrainWinter}, {"leaves", &forest.Leaves},
        {"particles", &forest.Particles},         {"ivys", &forest.Ivys}};
    for (const auto& [key, field] : singles) {
        LinkObject(object, fields.String(key), *field);
    }
    LinkPair(object, fields, "mossyRocks", forest.MossyRocks);
    LinkPair(object, fields, "fallenTrunks", forest.FallenTrunks);
    LinkPair(object, fields, "fallenBranches", forest.FallenBranches);
    LinkPair(object, fields, "mushrooms", forest.Mushrooms);
    LinkComponent(object, fields.String("sun"), forest.Sun);
    ReadLooks(fields, forest);
    ReadPostProcessing(object, fields, forest);
}

} // namespace

void RegisterSceneryComponents(Platform::Scene::ComponentRegistry& registry,
                               const SceneryServices& services) {
    // Checked at registration, so a missing source shows at once and not when the first Spawn is
    // built. The keyboard gets no such check because the forest accepts null.
    if (services.Random == nullptr) {
        throw std::invalid_argument("RegisterSceneryComponents needs a random source");
    }
    IRandomSource& random = *services.Random;
    // The source is held by reference for as long as the builder is registered, so it must outlive
    // the registry's use of it. All Spawn components built this way draw from that one source.
    registry.Register("Spawn", [&random](GameObject& object, const TemplateFields& fields) {
        AddSpawn(object, fields, random);
    });
    registry.Register("Windy", AddWindy);
    registry.Register("BillboardScript", AddBillboard);
    // This name differs from the class name, TriggerBranchSnowdrift; templates must use the one
    // registered here.
    registry.Register("trigger_Branch_snowdrift", AddBranch);
    registry.Register("PostProcessVolume", AddPostProcessVolume);
    registry.Register("SnowyCliffMaterialSwitch", AddCliffSwitch);
    // Copied out so that the builder holds the pointer itself and not a reference to services,
    // which may be gone by the time a forest is built.
    const Platform::Input::InputState* keyboard = services.Keyboard;
    registry.Register("ForestSeasons", [keyboard](GameObject& object, const TemplateFields& fields) {
        AddForest(object, fields, keyboard);
    });
}

} // namespace Environment::Weather
