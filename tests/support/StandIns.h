// Stand-ins for records of classes that are not stored yet, or that a test
// only lists and compares: distinct addresses, never followed.
#pragma once

#include <cstddef>
#include <type_traits>

#include "database/PendingTable.h"

template <class R>
R* StandIn(int n)
{
    alignas(std::max_align_t) static unsigned char storage[8][64];
    return reinterpret_cast<R*>(storage[n & 7]);
}

// Whether the table of R still stands in with a PendingTable. Code that
// follows an R does nothing while it does, so a stand-in can pass through;
// once R is stored, its own tests use real records.
template <class Table, class R>
constexpr bool kPendingClass = std::is_base_of_v<PendingTable<R>, Table>;
