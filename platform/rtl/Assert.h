// VCL_ASSERT(condition) checks an invariant the code relies on. In a build that defines
// VCL_ENABLE_ASSERTS (the dev and ci presets) a false condition reports the file, the line and
// the condition on stderr and aborts, so that a broken invariant shows where it breaks rather
// than far from its cause. Elsewhere the condition is not evaluated and costs nothing.
//
// For invariants only: input, files and callers' mistakes get exceptions as before.
#pragma once

namespace vcl {
// Reports a failed assertion and aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);
}  // namespace vcl

#ifdef VCL_ENABLE_ASSERTS
#define VCL_ASSERT(condition) ((condition) ? static_cast<void>(0) : ::vcl::AssertionFailed(#condition, __FILE__, __LINE__))
#else
// sizeof keeps the names in the condition used without evaluating it.
#define VCL_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif
