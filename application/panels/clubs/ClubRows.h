// What the club pages' rows share: the rules and value forms of fields
// that live in the club's first team or in signed bytes.
#pragma once

#include <cstdint>
#include <functional>

#include "database/records/clubs/Club.h"

// The fields of the first team are shown and taken only while there is one.
inline bool HasFirstTeam(const Club& club)
{
    return club.GetFirstTeam() != nullptr;
}

// A byte shown signed: the stored byte sign-extended. The setters take the
// low bits of the control's number.
template <class Get>
auto SignedByte(Get get)
{
    return [get](auto& record) { return int(static_cast<int8_t>(std::invoke(get, record))); };
}
