#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Every object on screen is UI, so every GameObject carries a RectTransform, and the
// object hierarchy lives here. Engine space is y-up; the root canvas maps it to screen
// pixels with the origin at the bottom-left.
class Scene;

class RectTransform : public Component {
  public:
    // Layout.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector3 localScale() const { return localScale_; }
    float localRotationZ() const { return rotationZ_; }
    Quaternion localRotation() const { return {rotationZ_}; }
    void SetAnchorMin(Vector2 v) {
        anchorMin_ = v;
        MarkDirty();
    }
    void SetAnchorMax(Vector2 v) {
        anchorMax_ = v;
        MarkDirty();
    }
    void SetPivot(Vector2 v) {
        pivot_ = v;
        MarkDirty();
    }
    void SetAnchoredPosition(Vector2 v) {
        anchoredPosition_ = v;
        MarkDirty();
    }
    void SetSizeDelta(Vector2 v) {
        sizeDelta_ = v;
        MarkDirty();
    }
    void SetLocalScale(Vector3 v) {
        localScale_ = v;
        MarkDirty();
    }
    void SetLocalRotationZ(float deg) {
        rotationZ_ = deg;
        MarkDirty();
    }
    void SetLocalRotation(Quaternion q) { SetLocalRotationZ(q.zDeg); }
    // Anchors and pivot in one go; size and position as given.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPos,
                   Vector2 sizeDelta);
    // Convenience: stretch to fill the parent with the given insets (left, bottom, right, top).
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The local rectangle, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;

    // Pivot position in the parent's space (relative to the parent's pivot).
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    // Pivot position in world space.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    // The rotation in world space (sum of z rotations up the tree).
    float worldRotationZ() const;
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    const Matrix2D& localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    // Hierarchy.
    RectTransform* parent() const;
    void SetParent(RectTransform* p, bool worldPositionStays = false);
    int childCount() const;
    RectTransform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    RectTransform* Find(const std::string& path) const;  // "a/b/c" below this
    // Bumped on any change to this transform or one above it; renderers cache on it.
    uint64_t version() const { return version_; }
    // Bumped whenever any object moves to another parent.
    static uint64_t hierarchySerial() { return hierarchySerial_; }

    void MarkDirty();

  private:
    friend class GameObject;
    static void SetSceneRecursive(GameObject* go, Scene* s);
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{}, sizeDelta_{100, 100};
    Vector3 localScale_{1, 1, 1};
    float rotationZ_ = 0;
    float localZ_ = 0;
    mutable Matrix2D world_{};
    mutable bool worldDirty_ = true;
    uint64_t version_ = 1;
    static inline uint64_t hierarchySerial_ = 1;
};

}  // namespace engine
