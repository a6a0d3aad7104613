// What the club pages' rows share: the rules and value forms of fields
// that live in the club's first team.
#pragma once

#include <cstdint>
#include <functional>

#include "database/records/clubs/Club.h"

// The fields of the first team are shown and taken only while there is one.
inline bool HasFirstTeam(const Club& club)
{
    return club.GetFirstTeam() != nullptr;
}
