#include "progress/CurveFlyer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

CurveFlyer* CurveFlyer::On(GameObject* go) {
    if (CurveFlyer* f = go->GetComponent<CurveFlyer>()) return f;
    return go->AddComponent<CurveFlyer>();
}

void CurveFlyer::Fly(const BezierPath& path, float seconds, Ease ease) {
    flight_.Kill();
    path_ = path;
    prev_ = path.p0;
    heading_ = transform()->worldRotationZ();
    // Linked to this object: a destroyed flyer ends its flight silently, so the raw
    // `this` in the callbacks is never stale.
    flight_ = Tweens::Float(0, 1, seconds, [this](float v) { Step(v); })
                  .SetEase(ease)
                  .SetLink(this)
                  .OnComplete([this] {
                      if (onLanded) onLanded();
                  });
}

void CurveFlyer::Step(float v) {
    RectTransform* rt = transform();
    const Vector3 at = path_.At(v);
    rt->SetLocalPosition(at);
    heading_ = BezierFlight::Heading(prev_, at, heading_);
    RectTransform* p = rt->parent();
    rt->SetLocalRotationZ(heading_ - (p ? p->worldRotationZ() : 0.0f));
    prev_ = at;
}
