// What a team needs of its owner (a club or a nation) and of its members.
// The owner and person classes define these in their own source files.
#pragma once

#include <cstdint>

class Club;
class DatabaseRecord;
class Person;
class Team;

namespace TeamLinks
{
// The owner's step when a person joining one of its teams or a member
// changing his job is listed exactly under the job by that team.
void OwnerListPerson(DatabaseRecord* owner, Person* person, uint8_t job, Team& team);
// The owner's step when a person leaves one of its teams (the owner does
// not go back to its teams).
void OwnerRemovePerson(DatabaseRecord* owner, Person* person);
// A club's first team; null for none.
Team* GetFirstTeam(Club* club);
// A manager being replaced leaves the team when it is his (his club team,
// or his national team).
void ReleaseManager(Person* manager, const Team& team);
}
