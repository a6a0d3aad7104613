// Sets a test hook of the code under test while the object lives and
// clears it however the test ends, a failed assertion's early return
// included.
#pragma once

#include <utility>

template <auto Setter, class Hook>
class ScopedHook
{
public:
    explicit ScopedHook(Hook hook) { Setter(std::move(hook)); }
    ~ScopedHook() { Setter(Hook()); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;
};
