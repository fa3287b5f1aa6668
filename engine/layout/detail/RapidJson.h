// engine/layout/detail/RapidJson.h: RapidJSON's document and error texts, for the layout parser.
#pragma once

// RapidJSON 1.1.0 adds an offset to its parse stack's null pointer before the stack's first allocation
// (internal/stack.h, Stack::Reserve). That is harmless on every platform we build for, but the
// undefined-behaviour sanitizer stops there on every input; the library's own functions are therefore
// compiled without that one check, and every other check stays on. The standard headers it uses come
// first, so that the exemption covers RapidJSON alone.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iosfwd>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
