/*
 * Keeps one renderer pointer, not owned, and a counter that every SetCurrent raises, even for an
 * unchanged pointer.
 */
#include "engine/render/Renderer.h"

namespace engine {

namespace {
Renderer* currentRenderer = nullptr;
uint64_t rendererGeneration = 1;
}  // namespace

Renderer* Renderer::current() {
    return currentRenderer;
}
void Renderer::SetCurrent(Renderer* r) {
    currentRenderer = r;
    ++rendererGeneration;
}
uint64_t Renderer::generation() {
    return rendererGeneration;
}

}  // namespace engine
