#include "ui/TextShadow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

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
    if (selfLabel_ && selfLabel_->text() != source->text()) selfLabel_->set_text(source->text());
    RectTransform* from = source->rectTransform();
    RectTransform* to = self->rectTransform();
    if (to->anchoredPosition() != from->anchoredPosition() + offset)
        to->set_anchoredPosition(from->anchoredPosition() + offset);
    if (to->localScale() != from->localScale()) to->set_localScale(from->localScale());
    Color c = self->color();
    float a = source->color().a * alpha;
    if (c.a != a) {
        c.a = a;
        self->set_color(c);
    }
}
