// Stored forms of whole persons at a file version, built from the role
// fixtures, and persons read from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/teams/Team.h"
#include "records/people/RoleFixtures.h"

namespace people_tests
{
// The fields of a stored ActualPerson that the tests vary.
struct PersonValues
{
    int32_t firstName = 1;
    int32_t secondName = 2;
    int32_t commonName = -1;
    std::string fullName = "Jan Janssen";
    uint8_t female = 0;
    int32_t nation = 5;
    int32_t linkedClub = 6;
    int32_t nationalTeam = 7;
    uint8_t nationJob = 2;
    int32_t clubTeam = 8;
    uint8_t clubJob = 16;
    int32_t personData = 9;
    int32_t city = 10;
    // Kinds of the stored contracts (0 club, 1 nation).
    std::vector<uint8_t> contracts = {0, 1};
    bool preferences = true;
    bool jobPreferences = true;
    uint16_t flags = 0x4001;
    int32_t databaseId = 3;
    int32_t uniqueId = 4321;
    uint8_t clubStaffJob = 16;
    uint8_t nationStaffJob = 2;
};

inline Fixture ActualPersonBytes(uint16_t version, uint8_t type, const PersonValues& v = {})
{
    Fixture f;
    if (type == 2 || type == 3)
        f.append(PlayerBytes(version));
    if (type == 1 || type == 3)
        f.append(NonPlayerBytes(version));
    if (type == 4)
        f.append(OfficialBytes(version));
    ByteBuilder& b = f.b;
    b.i32(v.firstName).i32(v.secondName).i32(v.commonName).text(v.fullName).i16(40).u16(1980).u8(v.female);
    b.i32(v.nation).i32(v.linkedClub).u8(30).u8(4).u8(12).u8(1).i32(v.nationalTeam).u8(v.nationJob);
    b.i16(100).u16(2003).i32(v.clubTeam).u8(v.clubJob).i16(181).u16(2004);
    f.c8(0);
    b.i32(v.personData).i32(v.city);
    f.c8(0).c32(0).c32(-1);
    std::vector<Fixture> contracts;
    for (uint8_t kind : v.contracts)
        contracts.push_back(ContractBytes(version, kind));
    f.append(ContractListBytes(contracts));
    f.c8(0);
    b.u8(v.preferences ? 1 : 0);
    if (v.preferences)
    {
        // One second nation, an empty blend list, the end marker.
        b.u8(1).u8(2).u8(9).u8(100);
        f.c8(0);
        b.i32(5).u32(0);
        f.c8(255);
    }
    b.u8(v.jobPreferences ? 1 : 0);
    if (v.jobPreferences)
    {
        b.u8(1).u8(2).u8(3).u8(4).u8(5);
        if (version >= 1026)
            b.u8(0).u8(0);
    }
    f.c16(0);
    if (version >= 1070)
        f.c16(0);
    f.c8(0);
    b.i16(200).u16(2005);
    f.c8(0).emptyDate();
    if (version >= 1021)
        f.c32(-1);
    if (version == 1021)
        f.c32(-1);
    if (version >= 1033)
        f.emptyDate();
    b.u16(v.flags);
    f.c16(0);
    b.i32(v.databaseId).i32(v.uniqueId);
    if (type == 3)
        b.u8(v.clubStaffJob).u8(v.nationStaffJob);
    return f;
}

// A person as a file may hold him: the jobs given, whether his kind can
// hold them or not, no reference, no contract; read at the current version,
// added to the database's person table (with the unique id given) and
// resolved. Null (a test failure) when he cannot be read.
inline ActualPerson* AddStoredPerson(Database& db, uint8_t type, uint8_t clubJob, uint8_t nationJob,
                                     int32_t uniqueId = 4321)
{
    PersonValues v;
    v.firstName = v.secondName = v.commonName = -1;
    v.nation = v.linkedClub = v.nationalTeam = v.clubTeam = v.personData = v.city = -1;
    v.contracts.clear();
    v.preferences = v.jobPreferences = false;
    v.clubJob = clubJob;
    v.nationJob = nationJob;
    v.clubStaffJob = clubJob & 0xFE;
    v.nationStaffJob = nationJob & 0xFE;
    v.uniqueId = uniqueId;
    record_tests::Input input(ActualPersonBytes(kCurrentFileVersion, type, v).bytes());
    auto person = std::make_unique<ActualPerson>(type);
    if (!person->Read(input.in) || !db.personTable->AddRecord(person.get()))
    {
        ADD_FAILURE() << "no person of type " << int(type) << " read";
        return nullptr;
    }
    person->ResolvePointers(db);
    return person.release();
}

inline Fixture RetiredPersonBytes(int32_t databaseId = 2, int32_t uniqueId = 77)
{
    Fixture f;
    f.b.text("Old").text("Timer").u8(0xA5).u16(0x8000);
    f.c16(0);
    f.b.i32(databaseId).i32(uniqueId);
    return f;
}
// A new nation of the database with its national team.
inline Nation* AddNationWithTeam(Database& db)
{
    auto* nation = new Nation();
    EXPECT_TRUE(nation->InitNew());
    EXPECT_TRUE(db.nationTable->AddRecord(nation));
    auto* team = new NationalTeam();
    team->BindToContainer(nation);
    EXPECT_TRUE(db.teamTable->AddRecord(team));
    EXPECT_TRUE(nation->AddTeam(team));
    return nation;
}
}
