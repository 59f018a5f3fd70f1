/*
 * Looks up role lists by type with a linear search, offers components to them, and cleans a list
 * only when its epoch differs from the current one.
 */
#include "platform/scene/RoleLists.h"

namespace Platform::Scene {

RoleListBase* RoleLists::Find(const std::type_info& type) const {
    for (const Entry& entry : _lists) {
        if (*entry.Type == type) {
            return entry.List.get();
        }
    }
    return nullptr;
}

RoleListBase& RoleLists::Add(const std::type_info& type, std::unique_ptr<RoleListBase> list) {
    list->CleanAt = _destroyEpoch;
    _lists.push_back({&type, std::move(list)});
    // The list lives on the heap, so this reference survives growth of _lists.
    return *_lists.back().List;
}

void RoleLists::Offer(Component& component) {
    for (Entry& entry : _lists) {
        entry.List->Offer(component);
    }
}

void RoleLists::Clean(RoleListBase& list) const {
    if (list.CleanAt != _destroyEpoch) {
        list.DropDestroyed();
        list.CleanAt = _destroyEpoch;
    }
}

void RoleLists::CleanAll() const {
    for (const Entry& entry : _lists) {
        Clean(*entry.List);
    }
}

} // namespace Platform::Scene
