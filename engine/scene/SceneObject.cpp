/*
 * Implements the object tree: ownership, activation, lookup and destruction. A parent owns its
 * children and a scene owns its roots, so moving or deleting an object starts by taking it out of
 * its owner's list. Activation changes first settle the flags of the subtree and then let
 * components react. Since those reactions can delete objects, callback loops work on snapshots of
 * weak pointers. Destroy marks and queues, while DestroyImmediate runs the callbacks and deletes.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "engine/core/WeakPtr.h"
#include "engine/scene/ComponentScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Engine {

SceneObject::~SceneObject() {
    // Children first, then own components, each without callbacks: teardown callbacks ran in
    // DestroyImmediate.
    _children.clear();
    // Clearing in the destructor body means component destructors run while the other members of
    // this object still exist.
    _components.clear();
}

// The returned pointer does not own the object; the parent or the current scene does.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    KC_VERIFY_MAIN_THREAD("SceneObject::Create");
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    if (parent != nullptr) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        SceneManager::Current().AdoptRoot(std::move(object));
    }
    // Needs the parent link set above, because an object under an inactive parent starts inactive
    // in the hierarchy.
    raw->RecomputeActiveInHierarchy();
    RectTransform::MarkLayoutChanged();
    if (parent != nullptr && parent->_destroying) {
        // A child added to a dying parent shares its fate: Destroy ignores it as already marked,
        // and it is deleted along with the parent.
        raw->_destroying = true;
    }
    return raw;
}

void SceneObject::SetActive(bool active) {
    KC_VERIFY_MAIN_THREAD("SceneObject::SetActive");
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RecomputeActiveInHierarchy();
    RectTransform::MarkLayoutChanged();
    // Comes after the flags are updated for the whole subtree, so a callback that looks at other
    // objects in it sees their new state.
    RefreshComponentsInSubtree();
}

bool SceneObject::SetParent(SceneObject* parent) {
    KC_VERIFY_MAIN_THREAD("SceneObject::SetParent");
    if (parent == _parent) {
        return true;
    }
    // Climbs from the new parent to its root. Meeting this object on the way means a cycle, and
    // the walk starts at the parent itself, so an object cannot be its own parent either.
    for (SceneObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == this) {
            Log::Error("SceneObject '{}' cannot become a child of its own subtree", _name);
            return false;
        }
    }
    // Read before detaching: afterwards this object is a root without a scene, and the scene it
    // came from could not be found.
    Scene* scene = GetScene();
    std::unique_ptr<SceneObject> owned = DetachFromOwner();
    if (parent != nullptr) {
        _parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        (scene != nullptr ? *scene : SceneManager::Current()).AdoptRoot(std::move(owned));
    }
    RectTransform::MarkLayoutChanged();
    RecomputeActiveInHierarchy();
    RefreshComponentsInSubtree();
    return true;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

// Searches the owner's list, so the cost grows with the number of siblings. An object without an
// owner also reports 0.
std::size_t SceneObject::SiblingIndex() const {
    if (_parent != nullptr) {
        for (std::size_t i = 0; i < _parent->_children.size(); ++i) {
            if (_parent->_children[i].get() == this) {
                return i;
            }
        }
    } else if (_scene != nullptr) {
        for (std::size_t i = 0; i < _scene->RootCount(); ++i) {
            if (_scene->Root(i) == this) {
                return i;
            }
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    KC_VERIFY_MAIN_THREAD("SceneObject::SetSiblingIndex");
    // Roots keep the order in which their scene adopted them.
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    // Clamped after the erase, so the index is the final position. Moving A to 2 in [A, B, C]
    // leaves [B, C], and inserting at 2 gives [B, C, A]. A huge index means last.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    RectTransform::MarkLayoutChanged();
}

// Matches the path from this object's children downwards, so its own name is not part of it. The
// search takes the first child with a matching name and does not back up: if two children are
// named A and only the second holds B, "A/B" returns null.
SceneObject* SceneObject::Find(std::string_view slashPath) const {
    if (slashPath.empty()) {
        return nullptr;
    }
    const SceneObject* current = this;
    while (true) {
        const std::size_t slash = slashPath.find('/');
        const std::string_view segment = slashPath.substr(0, slash);
        // Catches doubled and trailing slashes, since both leave an empty segment.
        if (segment.empty()) {
            return nullptr;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == segment) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        if (slash == std::string_view::npos) {
            return const_cast<SceneObject*>(current);
        }
        slashPath.remove_prefix(slash + 1);
    }
}

// Puts ancestor names in front one by one: an object C under B under A gives "A/B/C". Names need
// not be unique, so the path may fit more than one object.
std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* p = _parent; p != nullptr; p = p->_parent) {
        path.insert(0, p->_name + "/");
    }
    return path;
}

SceneObject* SceneObject::Root() {
    SceneObject* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return root;
}

Scene* SceneObject::GetScene() {
    // Scene pointers are kept on roots, so a child has to ask its root.
    return Root()->_scene;
}

void SceneObject::Destroy(SceneObject* object) {
    KC_VERIFY_MAIN_THREAD("SceneObject::Destroy");
    if (object == nullptr || object->_destroying) {
        return;
    }
    // Marks descendants right away, so the scheduler skips their Start and Update for the rest of
    // the frame. The mark also keeps a second Destroy from queueing the object twice.
    object->MarkDestroying();
    ComponentScheduler::Instance().QueueDestroy(*object);
}

void SceneObject::Destroy(Component* component) {
    KC_VERIFY_MAIN_THREAD("SceneObject::Destroy");
    if (component == nullptr || component->_destroying) {
        return;
    }
    component->_destroying = true;
    ComponentScheduler::Instance().QueueDestroy(*component);
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    KC_VERIFY_MAIN_THREAD("SceneObject::DestroyImmediate");
    if (object == nullptr || object->_tearingDown) {
        return;
    }
    // Callbacks below may delete this object, so the final step asks the weak pointer and not the
    // raw one.
    WeakPtr<SceneObject> self(object);
    std::vector<SceneObject*> subtree;
    object->CollectSubtree(subtree);
    std::vector<WeakPtr<Component>> components;
    for (SceneObject* node : subtree) {
        // Set on every node before the first callback, so a nested DestroyImmediate on an object
        // in this subtree returns at once.
        node->_tearingDown = true;
        node->_destroying = true;
        for (const auto& component : node->_components) {
            components.emplace_back(component.get());
        }
    }
    // Components react to the teardown in a first pass over the whole snapshot, before the first
    // OnDestroy runs.
    for (const auto& component : components) {
        if (Component* c = component.Get()) {
            c->RefreshActiveState();
        }
    }
    // Children before parents, so a parent's OnDestroy still finds its own state intact.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Component* c = it->Get();
        if (c != nullptr && !c->_onDestroyCalled) {
            c->_onDestroyCalled = true;
            c->OnDestroy();
        }
    }
    if (SceneObject* alive = self.Get()) {
        // Leaves the owner's list before deletion, so code run by destructors does not find a
        // half-destroyed object there.
        std::unique_ptr<SceneObject> owned = alive->DetachFromOwner();
        owned.reset();
    }
}

void SceneObject::DestroyImmediate(Component* component) {
    KC_VERIFY_MAIN_THREAD("SceneObject::DestroyImmediate");
    if (component == nullptr || component->_tearingDown) {
        return;
    }
    WeakPtr<Component> self(component);
    component->_tearingDown = true;
    component->_destroying = true;
    component->RefreshActiveState();
    // The refresh may have deleted the component, so the weak pointer is tested before the
    // component is touched again.
    if (self && !component->_onDestroyCalled) {
        component->_onDestroyCalled = true;
        component->OnDestroy();
    }
    if (!self) {
        return;
    }
    SceneObject* owner = component->_sceneObject;
    // Looked up after the callbacks, because they may have added or removed components and moved
    // positions in the list.
    auto it = std::find_if(owner->_components.begin(), owner->_components.end(),
                           [&](const auto& c) { return c.get() == component; });
    if (it != owner->_components.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        owner->_components.erase(it);
        owned.reset();
    }
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    KC_VERIFY_MAIN_THREAD("SceneObject::DontDestroyOnLoad");
    if (object == nullptr) {
        return;
    }
    // The whole tree above the object moves, because scenes own roots and not single children.
    SceneObject* root = object->Root();
    Scene& persistent = SceneManager::Persistent();
    if (root->_scene == &persistent || root->_scene == nullptr) {
        return;
    }
    persistent.AdoptRoot(root->_scene->ReleaseRoot(root));
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component, bool wantsUpdate, bool awake) {
    KC_VERIFY_MAIN_THREAD("SceneObject::AttachComponent");
    Component* raw = component.get();
    raw->_sceneObject = this;
    raw->_wantsUpdate = wantsUpdate;
    _components.push_back(std::move(component));
    // Marks Awake as pending. A caller that passes awake as false must call CompleteAwake later,
    // which also triggers the first active-state refresh.
    raw->_awaitingAwake = true;
    if (awake) {
        CompleteAwake(*raw);
    }
    return raw;
}

void SceneObject::CompleteAwake(Component& component) {
    Component* raw = &component;
    WeakPtr<Component> alive(raw);
    if (!raw->_awaitingAwake) {
        return;
    }
    // Cleared before the call, so a nested CompleteAwake cannot run Awake twice.
    raw->_awaitingAwake = false;
    raw->Awake();
    // Awake may destroy its own component, in which case there is nothing left to refresh.
    if (alive) {
        raw->RefreshActiveState();
    }
}

// Passes ownership to the caller, who must store the object elsewhere or let it be deleted.
// Returns null when neither a parent nor a scene owns it. Active flags are left as they were, so
// SetParent recomputes them after attaching.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    RectTransform::MarkLayoutChanged();
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        std::unique_ptr<SceneObject> owned = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        return owned;
    }
    if (_scene != nullptr) {
        return _scene->ReleaseRoot(this);
    }
    return nullptr;
}

// Updates this object before its children, because they read the parent's new flag. An object that
// is active itself still gets false under an inactive parent.
void SceneObject::RecomputeActiveInHierarchy() {
    _activeInHierarchy = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    for (const auto& child : _children) {
        child->RecomputeActiveInHierarchy();
    }
}

void SceneObject::RefreshComponentsInSubtree() {
    // Snapshot first: callbacks may add, move or destroy objects and components.
    std::vector<SceneObject*> subtree;
    CollectSubtree(subtree);
    std::vector<WeakPtr<Component>> components;
    for (SceneObject* node : subtree) {
        for (const auto& component : node->_components) {
            components.emplace_back(component.get());
        }
    }
    // Components deleted by an earlier callback come back as null and are skipped; those added
    // meanwhile are not in the snapshot.
    for (const auto& component : components) {
        if (Component* c = component.Get()) {
            c->RefreshActiveState();
        }
    }
}

void SceneObject::MarkDestroying() {
    _destroying = true;
    for (const auto& child : _children) {
        child->MarkDestroying();
    }
}

// Appends this object before its descendants. The reversed walk in DestroyImmediate relies on this
// order.
void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (const auto& child : _children) {
        child->CollectSubtree(out);
    }
}

} // namespace Engine
