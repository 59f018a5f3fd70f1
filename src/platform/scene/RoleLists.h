#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Platform::Scene {

// The components of one type (or derived from it) that a scene keeps at hand, so that systems looking
// for cameras, colliders or canvases never walk every object.
class RoleListBase {
public:
    RoleListBase() = default;
    RoleListBase(const RoleListBase&) = delete;
    RoleListBase& operator=(const RoleListBase&) = delete;
    virtual ~RoleListBase() = default;

    // Takes `component` in when it has this role.
    virtual void Offer(Component& component) = 0;
    // Lets go of every component being destroyed.
    virtual void DropDestroyed() = 0;

    // The destroy epoch of the scene the list was last cleaned at.
    std::uint64_t CleanAt = 0;
};

template <class T> class RoleListOf final : public RoleListBase {
public:
    void Offer(Component& component) override {
        if (auto* typed = dynamic_cast<T*>(&component)) {
            Items.push_back(typed);
        }
    }
    void DropDestroyed() override {
        std::erase_if(Items,
                      [](const T* item) { return static_cast<const Component*>(item)->IsDestroyed(); });
    }

    std::vector<T*> Items;
};

// Every role list of one scene, by type. Components being destroyed leave the lists lazily: a destroy
// only moves the epoch on, and a list is cleaned when it is next read, or before memory is freed.
class RoleLists {
public:
    // The list for `type`, or nullptr while nobody has asked for it.
    RoleListBase* Find(const std::type_info& type) const;
    RoleListBase& Add(const std::type_info& type, std::unique_ptr<RoleListBase> list);

    void Offer(Component& component);
    void NoteDestroying() { ++_destroyEpoch; }
    // Cleans one list if a destroy happened since it was last cleaned.
    void Clean(RoleListBase& list) const;
    void CleanAll() const;

private:
    struct Entry {
        const std::type_info* Type;
        std::unique_ptr<RoleListBase> List;
    };

    std::vector<Entry> _lists;
    std::uint64_t _destroyEpoch = 0;
};

} // namespace Platform::Scene
