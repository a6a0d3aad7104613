// Stored forms of teams with their checked constants noted, and teams read
// from them as a file holds them.
#pragma once

#include <cstdint>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "database/Database.h"
#include "database/records/teams/Team.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"
#include "support/ConstantFixture.h"

namespace team_tests
{
// A stored team with its checked constants noted.
struct TeamBytes : ConstantFixture
{
    // Where the f64, the player count and the empty date of the team are.
    size_t doubleAt = 0;
    size_t playerCountAt = 0;
    size_t dateAt = 0;
};

struct TeamValues
{
    std::vector<int32_t> physios{20, 21};
    std::vector<int32_t> players{30, 31, 32};
    std::vector<int32_t> coaches{40};
    int32_t manager = 9;
    uint8_t kind = 0;
    int32_t owner = 12;
    std::string secondName = "Second";
    std::string name = "Rovers";
    // Competitions and stadium name none (-1); else 5, 6, 7, 8, 10 and 11.
    bool noCompetitions = false;
};

inline void AddTeamBytes(TeamBytes& f, bool obsoleteBlocks, const TeamValues& v = {})
{
    const auto ref = [&v](int32_t id) { return v.noCompetitions ? -1 : id; };
    ByteBuilder& b = f.b;
    b.u8(0x11).u8(3).u16(9000);
    f.c16(0);
    b.i32(ref(5)).i32(ref(6)).i32(ref(7)).i32(ref(8)).i32(v.manager);
    f.c32(-1).c8(0);
    b.u8(0x22).i32(ref(10)).u8(4);
    f.c16(10000).c16(0).c16(0).c16(0).c8(0);
    b.i32(ref(11));
    f.doubleAt = b.size();
    f.constants.push_back(b.size());
    b.f64(1.0);
    f.c8(0).c8(0).c8(0);
    b.u8(static_cast<uint8_t>(v.physios.size()));
    for (int32_t id : v.physios)
        b.i32(id);
    f.playerCountAt = b.size();
    b.u16(static_cast<uint16_t>(v.players.size()));
    for (int32_t id : v.players)
        b.i32(id);
    b.u8(static_cast<uint8_t>(v.coaches.size()));
    for (int32_t id : v.coaches)
        b.i32(id);
    f.c8(0).c16(0);
    if (obsoleteBlocks)
        for (int block = 0; block < 2; ++block)
            f.emptyDate().c32(-1).c8(0).c8(0).c32(-1).c8(255).c8(255);
    f.c32(0);
    f.dateAt = b.size();
    f.emptyDate();
    b.u8(0x33).u8(v.kind);
    f.c8(0);
    b.i32(v.owner).text(v.secondName).u8(0x44).text(v.name).u8(0x55).i32(2).i32(777);
}

inline TeamBytes StoredTeam(bool obsoleteBlocks, const TeamValues& v = {})
{
    TeamBytes f;
    AddTeamBytes(f, obsoleteBlocks, v);
    return f;
}

inline TeamBytes StoredNationalTeam(bool obsoleteBlocks)
{
    TeamBytes f;
    f.emptyDate().emptyDate().c8(26).c8(0).c8(0).c8(0).c8(0).c8(0);
    TeamValues v;
    v.kind = 1;
    AddTeamBytes(f, obsoleteBlocks, v);
    return f;
}

// A team of the database's team table as a file may hold it: its lists
// and its manager name persons of the person table by index, repeats and
// all; no owner, no competition, no stadium. Null (a test failure) when it
// cannot be read.
inline Team* AddListingTeam(Database& db, std::vector<int32_t> physios, std::vector<int32_t> players,
                            std::vector<int32_t> coaches, int32_t manager = -1)
{
    TeamValues v;
    v.physios = std::move(physios);
    v.players = std::move(players);
    v.coaches = std::move(coaches);
    v.manager = manager;
    v.kind = kTeamOwnerNone;
    v.owner = -1;
    v.noCompetitions = true;
    record_tests::Input input(StoredTeam(false, v).bytes());
    auto team = std::make_unique<Team>();
    if (!team->Read(input.in) || !db.teamTable->AddRecord(team.get()))
    {
        ADD_FAILURE() << "no team read";
        return nullptr;
    }
    team->ResolvePointers(db);
    return team.release();
}
} // namespace team_tests
