/*
 * Replaces the global new and delete with malloc and free wrappers that count while the calling
 * thread has counting on. Every replaced form goes through Allocate or Free, so blocks pair up
 * whichever form made them. Both flag and counts are thread-local, so other threads do not disturb
 * a measurement.
 */
#include "HeapCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool counting = false;
thread_local HeapCounts counts;

void* Allocate(std::size_t n) {
    if (counting) ++counts.allocations;
    // malloc(0) may return null, which operator new would take for running out of memory.
    return std::malloc(n ? n : 1);
}
void Free(void* p) {
    // Deleting null is not counted. A block made before Start but freed after it is, so frees can
    // exceed allocations.
    if (counting && p) ++counts.frees;
    std::free(p);
}
}  // namespace

void HeapCounter::Start() {
    counts = {};
    counting = true;
}

HeapCounts HeapCounter::Stop() {
    counting = false;
    return counts;
}

// gcc cannot see that these replacements pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Free(p);
}
