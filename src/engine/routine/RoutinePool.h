#pragma once
#include <cstddef>

namespace engine {

// Blocks for routines' frames and states, kept for reuse once freed: starting a routine
// every drop (a piece waiting for its animation) must not cost the heap. Blocks come in
// 64-byte steps up to a few kilobytes; bigger ones go straight to the heap. One pool per
// thread, so no locking; a block freed on another thread simply joins that thread's pool.
namespace RoutinePool {
void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;

// An allocator over the pool, for the routines' shared states.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};
}  // namespace RoutinePool

}  // namespace engine
