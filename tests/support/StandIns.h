// Stand-ins for records that a test only lists and compares: distinct
// addresses, never followed.
#pragma once

#include <cstddef>

template <class R>
R* StandIn(int n)
{
    alignas(std::max_align_t) static unsigned char storage[8][64];
    return reinterpret_cast<R*>(storage[n & 7]);
}
