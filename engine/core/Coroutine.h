#pragma once

#ifndef SPOKES_SYMMETRIC_TRANSFER
#ifdef __EMSCRIPTEN__
#define SPOKES_SYMMETRIC_TRANSFER 0
#else
#define SPOKES_SYMMETRIC_TRANSFER 1
#endif
#endif

// The browser build's standard library has coroutines only under their
// pre-standard names; its compiler accepts either, so the standard names are
// lent to them there and the routines are written once.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
