#include "engine/render/Renderer.h"

namespace {
Renderer* currentRenderer = nullptr;
}

Renderer* Renderer::current() {
    return currentRenderer;
}
void Renderer::SetCurrent(Renderer* r) {
    currentRenderer = r;
}
