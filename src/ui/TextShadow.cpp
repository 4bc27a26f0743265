/*
 * Keeps a shadow graphic in step with its source label by running Sync on every LateUpdate. Text,
 * position, scale and colour are written only when they differ, so an unchanged label causes no
 * writes.
 */
#include "ui/TextShadow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace engine;

void TextShadow::LateUpdate() {
    Sync();
}

void TextShadow::Sync() {
    Graphic* self = self_.get();
    if (!self) {
        self = GetComponent<Graphic>();
        self_ = self;
        selfLabel_ = dynamic_cast<Text*>(self);
    }
    if (!self || !source) return;
    if (selfLabel_ && selfLabel_->text() != source->text()) selfLabel_->SetText(source->text());
    RectTransform* from = source->rectTransform();
    RectTransform* to = self->rectTransform();
    if (to->anchoredPosition() != from->anchoredPosition() + offset)
        to->SetAnchoredPosition(from->anchoredPosition() + offset);
    if (to->localScale() != from->localScale()) to->SetLocalScale(from->localScale());
    Color c = self->color();
    // The fade is multiplied: a source at 0.5 with the default 0.45 gives 0.225.
    float a = source->color().a * alpha;
    if (c.a != a) {
        c.a = a;
        self->SetColor(c);
    }
}
