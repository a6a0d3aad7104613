// What the person pages' rows share: the rules of their enable conditions.
#pragma once

#include "database/records/people/ActualPerson.h"

// Player fields are shown and taken only while the person plays.
inline bool HasPlayerRole(const ActualPerson& person)
{
    return person.IsPlayer(true);
}
