#pragma once
// The coroutine library under one name on every toolchain: emscripten's libc++ still
// keeps it in <experimental/coroutine>, so the three names routines use are brought into
// std there.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
