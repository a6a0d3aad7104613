/*
 * Builds, resolves and stores entries of the managers' hall of fame, and clears their references
 * when the records they name are deleted. Nothing here deletes an entry: forgetting a person,
 * team, nation or continent only clears that reference. The name texts copied into an entry let it
 * still show a manager who has been deleted. Resolving attaches the entry to no owner.
 */
#include "database/records/links/ManagerHOFRecord.h"

#include "database/Database.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/Person.h"
#include "database/records/places/Continent.h"
#include "database/records/teams/Team.h"

GS_DEFINE_POOL(ManagerHOFRecord, kManagerHOFRecordPoolBlocks)

bool ManagerHOFRecord::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    byte1 = 0;
    person.Clear();
    nation1.Clear();
    team.Clear();
    nation2.Clear();
    continent.Clear();
    byte2 = 0;
    byte3 = 0;
    return true;
}

void ManagerHOFRecord::ResolvePointers(Database& database)
{
    database.ResolvePerson(person);
    database.ResolveNation(nation1);
    database.ResolveTeam(team);
    database.ResolveNation(nation2);
    database.ResolveContinent(continent);
}

bool ManagerHOFRecord::Serialize(DataArchive& archive)
{
    // The stored layout is mixed. Person and nation 1 go through TransferReference in its default
    // form, placed among the name texts, the date and the text. Team, nation 2 and continent
    // follow as a run of plain ids. The fields must keep this order to match stored files.
    return archive(byte1) && TransferReference(archive, person) && archive(firstName) && archive(secondName) &&
           archive(commonName) && archive(date) && TransferReference(archive, nation1) && archive(text) &&
           TransferReferences(archive, false, team, nation2, continent) && archive(byte2) && archive(byte3) &&
           DatabaseRecord::Serialize(archive);
}

void ManagerHOFTable::ForgetPerson(Person* person, const ManagerHOFRecord::Names* names)
{
    if (!person)
        return;
    // Names are copied before ClearReferencesTo runs, because once the references are cleared the
    // entries no longer name the person and cannot be picked. With null names, the entries keep
    // whatever texts they already hold.
    if (names)
        for (DatabaseRecord* base : Records())
        {
            auto* record = static_cast<ManagerHOFRecord*>(base);
            if (!record || record->person.Get() != person)
                continue;
            record->firstName = names->firstName;
            record->secondName = names->secondName;
            record->commonName = names->commonName;
        }
    ClearReferencesTo(person, &ManagerHOFRecord::person);
}

void ManagerHOFTable::ForgetTeam(Team* team)
{
    ClearReferencesTo(team, &ManagerHOFRecord::team);
}

void ManagerHOFTable::ForgetNation(Nation* nation)
{
    // Both nation fields are passed, so an entry that names the deleted nation as nation 1 and as
    // nation 2 loses both references.
    ClearReferencesTo(nation, &ManagerHOFRecord::nation1, &ManagerHOFRecord::nation2);
}

void ManagerHOFTable::ForgetContinent(Continent* continent)
{
    ClearReferencesTo(continent, &ManagerHOFRecord::continent);
}
