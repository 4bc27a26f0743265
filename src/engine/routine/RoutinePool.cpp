#include "engine/routine/RoutinePool.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // blocks up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible on purpose: blocks freed while the thread ends (routines torn
// down by a static's destructor) must still find a valid list, and the few blocks left
// at exit are reclaimed with the process.
struct Pool {
    std::array<FreeBlock*, kClasses> free{};
};
thread_local Pool pool;

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + kStep - 1) / kStep;
}

}  // namespace

void* RoutinePool::Allocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (c == 0 || c >= kClasses) return ::operator new(bytes);
    if (FreeBlock* b = pool.free[c]) {
        pool.free[c] = b->next;
        return b;
    }
    return ::operator new(c* kStep);
}

void RoutinePool::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(bytes);
    if (c == 0 || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = pool.free[c];
    pool.free[c] = b;
}

}  // namespace engine
