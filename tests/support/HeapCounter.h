#pragma once

// Counts the heap allocations and frees one thread makes between Start and Stop, through
// replacements of the global allocator. A program gets the replacements only when it
// calls these functions, so other programs keep the sanitizers' own allocator checks.
struct HeapCounts {
    long allocations = 0;
    long frees = 0;
};

namespace HeapCounter {
void Start();       // resets and starts counting on the calling thread
HeapCounts Stop();  // stops counting on the calling thread and returns what it saw
}  // namespace HeapCounter
