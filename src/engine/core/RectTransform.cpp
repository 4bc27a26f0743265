/*
 * Computes UI layout from anchors, pivot, offset and size, and moves objects within the tree.
 * Sizes and local positions are worked out from the parent on each request, while the world matrix
 * is cached. Every layout change goes through MarkDirty, which invalidates the cache of the whole
 * subtree, and the next read rebuilds it from the top down. Reparenting and reordering move the
 * owning pointers between sibling lists, so an object always has one owner.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The list that owns `go`: its parent's children, or the scene's roots. The const_cast opens the
// read-only accessors for moving entries.
std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* go) {
    if (go->parent())
        return const_cast<std::vector<std::unique_ptr<GameObject>>&>(go->parent()->children());
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(go->scene()->rootObjects());
}
}  // namespace

void RectTransform::SetLayout(Vector2 amin, Vector2 amax, Vector2 pv, Vector2 pos, Vector2 sd) {
    anchorMin_ = amin;
    anchorMax_ = amax;
    pivot_ = pv;
    anchoredPosition_ = pos;
    sizeDelta_ = sd;
    MarkDirty();
}

// With margins l = 10 and r = 30 in a parent 200 wide, the width is 200 - 40 = 160 and the centre
// shifts by (10 - 30) / 2 = -10, which puts the left edge at 10.
void RectTransform::StretchToParent(float l, float b, float r, float t) {
    SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {(l - r) / 2, (b - t) / 2}, {-(l + r), -(b + t)});
}

RectTransform* RectTransform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* p = parent();
    return p ? p->size() : Vector2{};
}
Vector2 RectTransform::ParentPivot() const {
    RectTransform* p = parent();
    return p ? p->pivot_ : Vector2{};
}

// Anchors spread over the parent add their share of its size to sizeDelta. When both anchors
// coincide, or there is no parent, the size is just sizeDelta.
Vector2 RectTransform::size() const {
    Vector2 ps = ParentSize();
    return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

// Relative to the pivot, which is the local origin: 100 x 40 with a centred pivot starts at (-50,
// -20).
Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector3 RectTransform::localPosition() const {
    Vector2 ps = ParentSize(), pp = ParentPivot();
    // The anchor reference point lies between the two anchors at the fraction given by this
    // object's own pivot.
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    // Measured from the parent's pivot: parent width 200 with pivot 0.5, anchors at 1 and offset
    // -20 give -100 + 200 - 20 = 80.
    return {-pp.x * ps.x + ax * ps.x + anchoredPosition_.x,
            -pp.y * ps.y + ay * ps.y + anchoredPosition_.y, localZ_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector3 cur = localPosition();
    // The local position follows anchoredPosition_ one to one, so adding the difference is enough:
    // going from 80 to 50 turns an offset of -20 into -50.
    anchoredPosition_.x += p.x - cur.x;
    anchoredPosition_.y += p.y - cur.y;
    localZ_ = p.z;
    MarkDirty();
}

const Matrix2D& RectTransform::localToWorldMatrix() const {
    if (worldDirty_) {
        Vector3 lp = localPosition();
        Matrix2D local = Matrix2D::TRS({lp.x, lp.y}, rotationZ_, {localScale_.x, localScale_.y});
        RectTransform* p = parent();
        // The parent is brought up to date first, so a clean matrix implies clean ancestors.
        // MarkDirty relies on this when it stops early.
        world_ = p ? p->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vector3 RectTransform::position() const {
    Vector2 p = localToWorldMatrix() * Vector2{0, 0};
    // z is the object's own local z; parents do not add to it.
    return {p.x, p.y, localZ_};
}

void RectTransform::SetPosition(Vector3 p) {
    RectTransform* par = parent();
    Vector2 local = par ? par->worldToLocalMatrix() * Vector2{p.x, p.y} : Vector2{p.x, p.y};
    SetLocalPosition({local.x, local.y, p.z});
}

// A plain sum that is not wrapped to 360: 350 under a parent at 20 gives 370.
float RectTransform::worldRotationZ() const {
    float r = rotationZ_;
    for (RectTransform* p = parent(); p; p = p->parent()) r += p->rotationZ_;
    return r;
}

// Multiplies the scales per axis and leaves rotations between the levels out of account.
Vector3 RectTransform::lossyScale() const {
    Vector3 s = localScale_;
    for (RectTransform* p = parent(); p; p = p->parent())
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Vector3 RectTransform::TransformPoint(Vector3 l) const {
    Vector2 w = localToWorldMatrix() * Vector2{l.x, l.y};
    return {w.x, w.y, l.z};
}

Vector3 RectTransform::InverseTransformPoint(Vector3 w) const {
    Vector2 l = worldToLocalMatrix() * Vector2{w.x, w.y};
    return {l.x, l.y, w.z};
}

void RectTransform::MarkDirty() {
    // Counted before the early return, so a change is noticed even while the matrix is still
    // dirty.
    ++version_;
    if (worldDirty_) return;  // descendants are already dirty
    worldDirty_ = true;
    if (GameObject* go = gameObject())
        for (auto& ch : go->children()) ch->transform()->MarkDirty();
}

void RectTransform::SetParent(RectTransform* p, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* newParent = p ? p->gameObject() : nullptr;
    if (newParent == go->parent()) return;
    for (GameObject* a = newParent; a; a = a->parent())
        if (a == go) return;  // would make a cycle
    // Must be read before the links change, while the old parent chain still defines it.
    Vector3 worldPos = position();
    ++hierarchySerial_;
    auto& from = SiblingsOf(go);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& u) { return u.get() == go; });
    // Ownership is taken out before the erase; otherwise erasing the entry would destroy the
    // object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    go->parent_ = newParent;
    if (newParent) {
        SetSceneRecursive(go, newParent->scene());
        const_cast<std::vector<std::unique_ptr<GameObject>>&>(newParent->children())
            .push_back(std::move(owned));
    } else {
        Scene* s = go->scene() ? go->scene() : SceneManager::CurrentBuildTarget();
        SetSceneRecursive(go, s);
        s->roots_.push_back(std::move(owned));
    }
    // Cleared so that MarkDirty cannot return early and reaches the descendants, whose matrices
    // depend on the new parent.
    worldDirty_ = false;
    MarkDirty();
    // Keeps only the world position; local rotation and scale stay as they were, so their world
    // values may change.
    if (worldPositionStays) SetPosition(worldPos);
    // Done last, so the new parent, scene and position are in place when the active state is
    // propagated.
    bool now = go->activeSelf() && (!newParent || newParent->activeInHierarchy());
    if (now != go->activeInHierarchy()) World::PropagateActive(go, now);
}

int RectTransform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

RectTransform* RectTransform::GetChild(int i) const {
    auto& ch = gameObject()->children();
    return i >= 0 && i < static_cast<int>(ch.size()) ? ch[i]->transform() : nullptr;
}

int RectTransform::GetSiblingIndex() const {
    auto& sib = SiblingsOf(gameObject());
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == gameObject()) return static_cast<int>(i);
    return -1;
}

void RectTransform::SetSiblingIndex(int index) {
    auto& sib = SiblingsOf(gameObject());
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // Out-of-range indexes are moved to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == cur) return;
    auto owned = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    // The index is the final place, so it needs no correction after the erase: moving A to 2 in A
    // B C D leaves B C D, then B C A D.
    sib.insert(sib.begin() + index, std::move(owned));
    ++version_;
}

void RectTransform::SetAsLastSibling() {
    // Any index past the end would do, since SetSiblingIndex clamps it.
    SetSiblingIndex(1 << 30);
}
void RectTransform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Each part between slashes names a direct child of the previous match, inactive ones included;
// the first of several equal names wins. A missing part gives null. An empty path does not mean
// this object but looks for a child with an empty name.
RectTransform* RectTransform::Find(const std::string& path) const {
    const RectTransform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const RectTransform* next = nullptr;
        for (auto& ch : cur->gameObject()->children())
            if (ch->name == part) {
                next = ch->transform();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<RectTransform*>(cur);
}

void RectTransform::SetSceneRecursive(GameObject* go, Scene* s) {
    // Depth-first on the call stack: a reparented tile must not cost a heap list.
    go->scene_ = s;
    for (auto& ch : go->children_) SetSceneRecursive(ch.get(), s);
}

}  // namespace engine
