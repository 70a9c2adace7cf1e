// The tests' settings read from the environment (the KADREL_* variables that the
// README lists), and the builds in which long tests start from smaller defaults.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace kadrel::test {

// Sanitized and debug builds run many times slower: long tests do less there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(NDEBUG)
inline constexpr bool SlowBuild = true;
#else
inline constexpr bool SlowBuild = false;
#endif

// The whole number that the variable `name` holds, or the fallback when it is
// unset or holds something else.
inline std::uint64_t NumberSetting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text < '0' || *text > '9')
        return fallback;
    char* end = nullptr;
    const std::uint64_t value = std::strtoull(text, &end, 10);
    return *end == '\0' ? value : fallback;
}

} // namespace kadrel::test
