/*
 * Turns the player's touch into a fall and a timed removal. OnTriggerEnter gives the branch a
 * body, which from then on marks it as fallen, and starts DestroyAfter on the branch's own
 * AsyncProvider.
 */
#include "environment/scenery/TriggerBranchSnowdrift.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"

namespace Environment::Weather {
namespace {

// Takes its arguments by value, because the coroutine lives on after OnTriggerEnter has returned.
Platform::Scene::Routine DestroyAfter(Platform::Scene::Scene* scene, Platform::Scene::ObjectHandle branch,
                                      double seconds) {
    co_await Platform::Scene::WaitSeconds(seconds);
    // Something else may have destroyed the branch during the wait.
    if (branch) {
        scene->Destroy(branch);
    }
}

} // namespace

void TriggerBranchSnowdrift::OnTriggerEnter(Platform::Physics::Collider& other) {
    if (!other.gameObject().CompareTag(PlayerTag)) {
        return;
    }
    Platform::Scene::GameObject& branch = gameObject();
    // A branch falls once: a second touch finds its body already there.
    if (branch.GetComponent<Platform::Physics::Rigidbody>() != nullptr) {
        // A branch that had a Rigidbody from the start also ends here and never drops.
        return;
    }
    auto& body = branch.AddComponent<Platform::Physics::Rigidbody>();
    body.AddForce({0.0f, -PushDown, 0.0f});
    body.SetMass(FallenMass);
    // A provider already on the branch is reused.
    auto* routines = branch.GetComponent<Platform::Scene::AsyncProvider>();
    if (routines == nullptr) {
        routines = &branch.AddComponent<Platform::Scene::AsyncProvider>();
    }
    routines->StartAsync(DestroyAfter(&branch.GetScene(), branch.Handle(), LifetimeAfterHit));
}

} // namespace Environment::Weather
