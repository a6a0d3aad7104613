/*
 * Tests TeamContainer by reading byte images from the ContainerBytes helpers and checking what the
 * container reports, what it writes back and how it reacts to edits. Each read test builds a
 * ContainerFields, turns it into bytes, reads them through Input at a given file version and
 * compares the write against a freshly built image. Reference tests add Team records to a Database
 * first, because ResolvePointers maps stored indexes onto that table. The edit tests cover kits,
 * kits of past years, relationships, alternative stadiums and tactics, including the count limits
 * that keep them inside their stored widths.
 */
#include "database/Database.h"
#include "database/records/teams/Team.h"
#include "database/records/teams/TeamContainer.h"
#include "records/RecordStreams.h"
#include "records/teams/ContainerBytes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace container_tests;
using record_tests::Input;
using record_tests::Prefix;
using record_tests::Written;

namespace
{
// Serialises the container into bytes; the client flag is set on the stream before Write, so the
// same container can be written in either form.
Bytes WrittenContainer(TeamContainer& container, bool client = false)
{
    return Written([&](BufferedDataOutputStream& out) {
        out.SetClientVariant(client);
        return container.Write(out);
    });
}

// A container with every list filled. The version is passed on to each alternative stadium, so its
// stored form matches the file version being read.
ContainerFields Full(uint16_t version = kCurrentFileVersion)
{
    ContainerFields f;
    f.kind = 0;
    f.kits = {Kit(0x7FFF, 0, 0x1234, 1), Kit(1, 2, 3, 9)};
    f.teams = {3, 0, -1};
    f.relationships = {StoredRelationship(5, 23, 100, 2), StoredRelationship(1, 3, 40, 7)};
    f.alternativeStadiums = {StoredAlternativeStadium(1, 2, 30, 0xBEEF, version),
                             StoredAlternativeStadium(-1, -1, -1, 0, version)};
    f.firstTactic = 200;
    f.kitsForYears = {KitForYear(1999), KitForYear(2003)};
    return f;
}

TEST(TeamContainer, FullLayoutAtTheNewestVersionAndBeforeTheAlternativeStadiumValue)
{
    // 1064 is the first version with the alternative stadium value; 1063 and 1049 are read without
    // it.
    for (uint16_t version : {kCurrentFileVersion, uint16_t(1064), uint16_t(1063), uint16_t(1049)})
    {
        SCOPED_TRACE(version);
        const Bytes stored = ContainerBytes(Full(version));
        Input input(stored, version);
        TeamContainer container(0);
        ASSERT_TRUE(container.Read(input.in));
        // Every byte must be consumed, so a misplaced version-dependent field shows up here even
        // when the values look right.
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(container.GetKind(), 0);
        EXPECT_EQ(container.GetFirstText(), "First");
        wxString name;
        EXPECT_TRUE(container.GetName(name));
        EXPECT_EQ(name, "Second");
        EXPECT_EQ(container.GetKitCount(), 2);
        EXPECT_EQ(container.GetKit(1)->GetDesign(), 9);
        EXPECT_EQ(container.GetTeamCount(), 3);
        EXPECT_EQ(container.GetRelationshipCount(), 2);
        EXPECT_EQ(container.GetAlternativeStadiumCount(), 2);
        // At 1063 and older the value is not stored, so it reads as 0 rather than 0xBEEF.
        EXPECT_EQ(container.GetAlternativeStadium(0)->GetValue(), version >= 1064 ? 0xBEEF : 0);
        EXPECT_EQ(container.GetAttacking(), 200);
        EXPECT_EQ(container.GetAttackingFormation(), static_cast<uint8_t>(216));
        ASSERT_NE(container.GetKitsForYears(), nullptr);
        EXPECT_EQ(container.GetKitsForYears()->GetCount(), 2u);
        EXPECT_EQ(container.GetDatabaseId(), 4);
        EXPECT_EQ(container.GetUniqueId(), 1234);
        // Writing always uses the newest layout. For old versions the expected bytes carry value 0
        // in both stadiums, because that is what the read produced.
        Bytes newest = ContainerBytes(Full());
        if (version < 1064)
            newest = ContainerBytes([] {
                ContainerFields f = Full();
                f.alternativeStadiums = {StoredAlternativeStadium(1, 2, 30, 0, 1064),
                                         StoredAlternativeStadium(-1, -1, -1, 0, 1064)};
                return f;
            }());
        EXPECT_EQ(WrittenContainer(container), newest);
        // Every proper prefix, including the empty one, must make Read fail rather than yield a
        // partial container.
        for (size_t size = 0; size < stored.size(); ++size)
        {
            Input cut(Prefix(stored, size), version);
            TeamContainer shortRead(0);
            EXPECT_FALSE(shortRead.Read(cut.in)) << size;
        }
    }
}

// With default fields every list is empty. Each lookup then returns null, and even the
// kits-for-years list is absent rather than empty.
TEST(TeamContainer, EmptyListsReadBackAsMissingAndClientFormEndsAfterTheKits)
{
    ContainerFields f;
    const Bytes stored = ContainerBytes(f);
    Input input(stored);
    TeamContainer container(1);
    ASSERT_TRUE(container.Read(input.in));
    EXPECT_EQ(container.GetKitCount(), 0);
    EXPECT_EQ(container.GetKit(0), nullptr);
    EXPECT_EQ(container.GetFirstTeam(), nullptr);
    EXPECT_EQ(container.GetRelationship(0), nullptr);
    EXPECT_EQ(container.GetAlternativeStadium(0), nullptr);
    EXPECT_EQ(container.GetKitsForYears(), nullptr);
    EXPECT_EQ(WrittenContainer(container), stored);

    Input full(ContainerBytes(Full()));
    TeamContainer club(0);
    ASSERT_TRUE(club.Read(full.in));
    // A full club container written with the client flag must match the client image, which holds
    // less than the full form.
    EXPECT_EQ(WrittenContainer(club, true), ContainerBytes(Full(), true));
}

TEST(TeamContainer, ResolvesTeamsAndRelationships)
{
    Database db;
    for (int i = 0; i < 4; ++i)
    {
        Team* team = new Team();
        team->SetDatabaseId(i);
        ASSERT_TRUE(db.teamTable->AddRecord(team));
    }
    ContainerFields f;
    // Index 9 lies past the four teams and -1 means none, so both resolve to null entries that
    // still count as list members.
    f.teams = {3, 0, 9, -1};
    f.relationships = {StoredRelationship(4, 0, 1, 2), StoredRelationship(5, 23, 100, 0)};
    Input input(ContainerBytes(f));
    TeamContainer container(1);
    ASSERT_TRUE(container.Read(input.in));
    container.ResolvePointers(db);
    EXPECT_EQ(container.GetFirstTeam(), db.teamTable->GetAt(3));
    EXPECT_EQ(container.GetTeam(1), db.teamTable->GetAt(0));
    EXPECT_EQ(container.GetTeam(2), nullptr);
    // Index 4 is past the end of the four-entry list, so the lookup returns null.
    EXPECT_EQ(container.GetTeam(4), nullptr);
    // The relationship's stored target index 2 resolves to the team at table position 2.
    EXPECT_EQ(container.GetRelationship(0)->GetTarget(), db.teamTable->GetAt(2));

    // A deleted team leaves the list and the relationships.
    container.ForgetTeam(db.teamTable->GetAt(2));
    // Team 2 was the target of one of the two relationships, so only one remains.
    EXPECT_EQ(container.GetRelationshipCount(), 1);
    container.ForgetTeam(db.teamTable->GetAt(3));
    // Team 3 was the first of four entries; removing it leaves three and moves team 0 to the
    // front.
    EXPECT_EQ(container.GetTeamCount(), 3);
    EXPECT_EQ(container.GetFirstTeam(), db.teamTable->GetAt(0));
}

TEST(TeamContainer, KitsAreSetAppendedAndRemovedAndEveryChangeDropsThePastYears)
{
    ContainerFields f;
    f.kits = {Kit(1, 1, 1, 1), Kit(2, 2, 2, 2)};
    f.kitsForYears = {KitForYear(2000)};
    Input input(ContainerBytes(f));
    TeamContainer container(1);
    ASSERT_TRUE(container.Read(input.in));

    Input pairInput(Kit(7, 8, 9, 10));
    ColourPair colours;
    ASSERT_TRUE(colours.Read(pairInput.in));
    // Slot 3 is past the two kits, so no kit changes. The kits-for-years list is still emptied
    // (count 0, not null), showing the clearing happens on any kit call.
    container.SetKit(3, colours);
    EXPECT_EQ(container.GetKitCount(), 2);
    ASSERT_NE(container.GetKitsForYears(), nullptr);
    EXPECT_EQ(container.GetKitsForYears()->GetCount(), 0u);

    // SetThirdKit appends a third kit, and SetHomeKit replaces kit 0. This leaves colours,
    // Kit(2,2,2,2), colours.
    container.SetThirdKit(colours);
    container.SetHomeKit(colours);
    EXPECT_EQ(container.GetKitCount(), 3);
    EXPECT_TRUE(container.HasKit(2));
    EXPECT_FALSE(container.HasKit(3));
    // Three kits is the limit here: AddKit adds nothing.
    container.AddKit();
    EXPECT_EQ(container.GetKitCount(), 3);
    // Removing slot 0 drops the replaced home kit, and slot 5 is out of range and ignored. This
    // leaves Kit(2,2,2,2) and the third kit, as expected below.
    container.RemoveKit(0);
    container.RemoveKit(5);
    ContainerFields expected = f;
    expected.kits = {Kit(2, 2, 2, 2), Kit(7, 8, 9, 10)};
    expected.kitsForYears.clear();
    EXPECT_EQ(WrittenContainer(container), ContainerBytes(expected));
    container.AddKit();
    // With room again, AddKit appends a default-constructed ColourPair.
    EXPECT_EQ(container.GetKit(2)->GetDesign(), ColourPair().GetDesign());
}

TEST(TeamContainer, KitsOfPastYearsAreAppendedWhileTheListHasRoom)
{
    ContainerFields f;
    Input input(ContainerBytes(f));
    TeamContainer container(1);
    ASSERT_TRUE(container.Read(input.in));
    ASSERT_EQ(container.GetKitsForYears(), nullptr);
    ContainerFields expected = f;
    for (int i = 0; i < 256; ++i)
    {
        Input entryInput(KitForYear(static_cast<uint16_t>(1900 + i)));
        auto entry = std::make_unique<TeamKitForYear>();
        ASSERT_TRUE(entry->Read(entryInput.in));
        if (i < 255)
        {
            // Accepted entries are released to the container, which owns them from then on.
            ASSERT_TRUE(container.AddKitForYear(entry.release())) << i;
            expected.kitsForYears.push_back(KitForYear(static_cast<uint16_t>(1900 + i)));
        }
        else
            EXPECT_FALSE(container.AddKitForYear(entry.get()));
    }
    EXPECT_EQ(WrittenContainer(container), ContainerBytes(expected));
}

TEST(TeamContainer, ReserveStadiumIsTheFirstType23Relationship)
{
    TeamContainer container(0);
    // With no relationships, setting no reserve stadium must not create one.
    container.SetReserveStadium(nullptr);
    EXPECT_EQ(container.GetRelationshipCount(), 0);
    EXPECT_EQ(container.GetReserveStadium(), nullptr);

    ContainerFields f;
    // The second and third entries have type 23; only the first of them, at index 1, is the
    // reserve stadium.
    f.relationships = {StoredRelationship(1, 3, 5, 1), StoredRelationship(5, 23, 100, 4),
                       StoredRelationship(5, 23, 100, 6)};
    Input input(ContainerBytes(f));
    ASSERT_TRUE(container.Read(input.in));
    // Its stadium is none (not resolved), as asked: nothing changes.
    container.SetReserveStadium(nullptr);
    // The written bytes equal the stored ones, proving no relationship was added, removed or
    // altered.
    EXPECT_EQ(WrittenContainer(container), ContainerBytes(f));
}

TEST(TeamContainer, RelationshipSlotsIgnoreIndexesOutOfRange)
{
    TeamContainer container(1);
    // Removing from an empty list is a no-op, not an error.
    container.RemoveRelationshipAt(0);
    auto* first = new Relationship();
    first->SetType(1);
    ASSERT_TRUE(container.AddRelationship(first));
    // 254 more plus the first makes 255, the most the list accepts.
    for (int i = 0; i < 254; ++i)
        ASSERT_TRUE(container.AddRelationship(new Relationship()));
    std::unique_ptr<Relationship> extra(new Relationship());
    // Refused at 256; the unique_ptr still owns the extra relationship and frees it.
    EXPECT_FALSE(container.AddRelationship(extra.get()));
    EXPECT_EQ(container.GetRelationshipCount(), 255);
    // Index 255 is one past the last valid index, so nothing is removed.
    container.RemoveRelationshipAt(255);
    EXPECT_EQ(container.GetRelationshipCount(), 255);
    container.RemoveRelationship(first);
    EXPECT_EQ(container.GetRelationshipCount(), 254);
    // Removal by pointer shifts the rest down, so index 0 now holds a default relationship of type
    // 0.
    EXPECT_EQ(container.GetRelationship(0)->GetType(), 0);
}

TEST(TeamContainer, AlternativeStadiumsOfANationStayEmptyAndTheCountIsKeptWhole)
{
    TeamContainer nation(1);
    // A container of kind 1 takes no alternative stadium at all.
    nation.AddAlternativeStadium();
    EXPECT_EQ(nation.GetAlternativeStadiumCount(), 0);

    TeamContainer club(0);
    for (int i = 0; i < 300; ++i)
        club.AddAlternativeStadium();
    // 300 entries are reported in full; a count cut to 8 bits would read 44.
    EXPECT_EQ(club.GetAlternativeStadiumCount(), 300);
    EXPECT_EQ(club.GetAlternativeStadium(299)->GetClub(), nullptr);
    club.RemoveAlternativeStadium(club.GetAlternativeStadium(0));
    EXPECT_EQ(club.GetAlternativeStadiumCount(), 299);
}

TEST(TeamContainer, TacticalPropertiesAreSignedBytes)
{
    TeamContainer container(1);
    // 200 does not fit a signed byte, so it reads back below as 200 - 256 = -56.
    container.SetAttacking(200);
    container.SetWidth(5);
    container.SetPreferredFormation(9);
    struct Case
    {
        const char* tag;
        int32_t value;
    };
    // The depth property was never set, so "tdep" reads as 0.
    for (const Case& c : {Case{"tatt", -56}, Case{"twid", 5}, Case{"tdep", 0}})
    {
        PropertyValue value;
        ASSERT_TRUE(container.GetProperty(StringToPropertyTag(c.tag), value)) << c.tag;
        EXPECT_EQ(value.GetInt(), c.value) << c.tag;
    }
    EXPECT_EQ(container.GetTactic(TeamContainer::kPreferredFormation), 9);
}

TEST(TeamContainer, MatchesEitherTextLowerCased)
{
    ContainerFields f;
    f.firstText = "Manchester United";
    f.secondText = "Man Utd";
    Input input(ContainerBytes(f));
    TeamContainer container(0);
    ASSERT_TRUE(container.Read(input.in));
    // "utd" is found in the second text, "Man Utd", after lower-casing; "chester" is found inside
    // the first, "Manchester United".
    EXPECT_TRUE(container.MatchesName("utd"));
    EXPECT_TRUE(container.MatchesName("chester"));
    EXPECT_FALSE(container.MatchesName("city"));
}
}
