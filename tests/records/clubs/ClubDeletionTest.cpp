/*
 * Builds a database with two clubs, each holding one team, and ties the club to be deleted to the
 * other through every kind of reference the test knows: an affiliation, installments, club
 * records, a transfer clause, an alternative stadium, a relationship, a media source, a stadium
 * owner, and a player's linked club and contracts. It then calls Database::DeleteRecord once.
 * Afterwards it checks that records belonging only to the deleted club are gone and that records
 * shared with the other club remain, with their pointers to the deleted club cleared or those
 * entries dropped.
 */
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/clubs/ClubLink.h"
#include "database/records/clubs/ClubRecord.h"
#include "database/records/links/MonthlyInstallments.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/Person.h"
#include "database/records/places/Stadium.h"
#include "database/records/teams/Team.h"
#include "database/records/teams/TransferInfo.h"
#include "database/records/texts/MediaSource.h"
#include "records/RecordStreams.h"
#include "records/people/PersonFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using record_tests::Input;

namespace
{
// Adds the club and its team to their tables, then binds the team to the club. EXPECT is used
// rather than ASSERT so that the helper can still return the club.
Club* AddClub(Database& db, int32_t uniqueId)
{
    auto* club = new Club();
    club->SetUniqueId(uniqueId);
    EXPECT_TRUE(db.clubTable->AddRecord(club));
    auto* team = new Team();
    team->BindToContainer(club);
    EXPECT_TRUE(db.teamTable->AddRecord(team));
    EXPECT_TRUE(club->AddTeam(team));
    return club;
}

TEST(ClubDeletion, NothingPointsAtADeletedClub)
{
    Database db;
    Club* gone = AddClub(db, 100);
    Club* kept = AddClub(db, 101);
    // Taken before the deletion so that the test can check afterwards that this team is the one
    // left in the team table.
    Team* keptTeam = kept->GetFirstTeam();

    // An affiliation and installments between the two.
    ClubLink* link = gone->AddAffiliation(db);
    ASSERT_NE(link, nullptr);
    // The link was created by the deleted club, which makes it the main club, so this sets kept as
    // the second club.
    link->SetAffiliatedClub(gone, kept);
    // The other club's own affiliation has no second club and must survive the deletion.
    ClubLink* keptLink = kept->AddAffiliation(db);
    ASSERT_NE(keptLink, nullptr);
    auto* installments = new MonthlyInstallments();
    // The installments name both clubs and are registered with both, so the whole record is
    // expected to go, not just one end.
    installments->club1 = kept;
    installments->club2 = gone;
    ASSERT_TRUE(db.monthlyInstallmentsTable->AddRecord(installments));
    kept->AddInstallments(installments);
    gone->AddInstallments(installments);

    // Club records: the deleted club's own, and one of the other naming it.
    auto* own = new ClubRecord();
    own->club = gone;
    ASSERT_TRUE(db.clubRecordTable->AddRecord(own));
    gone->AddClubRecord(own);
    auto* naming = new ClubRecord();
    naming->club = kept;
    naming->club2 = gone;
    ASSERT_TRUE(db.clubRecordTable->AddRecord(naming));
    kept->AddClubRecord(naming);

    // A clause, an alternative stadium and a relationship of the other club.
    auto* clause = new NextSalePercentageInfo();
    clause->club = gone;
    ASSERT_TRUE(kept->AddTransferInfo(clause));
    kept->AddAlternativeStadium();
    kept->GetAlternativeStadium(0)->SetClub(gone);
    auto* relationship = new Relationship();
    relationship->SetTarget(gone);
    ASSERT_TRUE(kept->AddRelationship(relationship));

    // A media source about the club and listing it, a stadium it owns.
    auto* source = new MediaSource();
    source->SetScope(kMediaScopeClub);
    ASSERT_TRUE(source->SetArea(gone));
    ASSERT_TRUE(source->GetClubs().Add(gone));
    ASSERT_TRUE(source->GetClubs().Add(kept));
    ASSERT_TRUE(db.mediaSourceTable->AddRecord(source));
    auto* stadium = new Stadium();
    stadium->SetOwner(gone);
    ASSERT_TRUE(db.stadiumTable->AddRecord(stadium));

    // A player at the other club's team, linked to the deleted club and
    // co-owned by it.
    people_tests::PersonValues values;
    values.nation = values.nationalTeam = values.personData = values.city = -1;
    // Positions: the deleted club and its team first, then the other's.
    values.linkedClub = 0;
    values.clubTeam = 1;
    // Two contracts are read here and pointed at their clubs below.
    values.contracts = {0, 0};
    Input input(people_tests::ActualPersonBytes(kCurrentFileVersion, kPersonPlayer, values).bytes());
    std::unique_ptr<ActualPerson> read(new ActualPerson(kPersonPlayer));
    ASSERT_TRUE(read->Read(input.in));
    // The raw pointer is kept because release() hands the object to the table.
    ActualPerson* person = read.get();
    ASSERT_TRUE(db.personTable->AddRecord(read.release()));
    // Turns the positions read from the bytes into records, which is what the assertion on
    // keptTeam checks.
    person->ResolvePointers(db);
    ASSERT_EQ(person->GetClubTeam(), keptTeam);
    ContractList* contracts = person->GetContracts();
    ASSERT_NE(contracts, nullptr);
    ASSERT_EQ(contracts->GetCount(), 2u);
    contracts->GetAt(size_t(0))->SetContainer(kept);
    // The contract at kept is marked co-owned, and the second contract sits at the deleted club.
    contracts->GetAt(size_t(0))->SetCoownedFlag(true);
    contracts->GetAt(size_t(1))->SetContainer(gone);
    ASSERT_EQ(person->GetLinkedClub(), gone);

    db.DeleteRecord(gone);

    EXPECT_EQ(db.clubTable->GetCount(), 1);
    // The deleted club's team goes with it, leaving only kept's team.
    EXPECT_EQ(db.teamTable->GetCount(), 1);
    EXPECT_EQ(db.teamTable->GetAt(0), keptTeam);
    ASSERT_EQ(db.clubLinkTable->GetCount(), 1u);
    EXPECT_EQ(db.clubLinkTable->GetAt(size_t(0)), keptLink);
    // The deleted club's affiliation has left both the table and kept's list.
    ASSERT_EQ(kept->GetClubLinkCount(), 1u);
    EXPECT_EQ(kept->GetClubLinkAt(0), keptLink);
    EXPECT_EQ(db.monthlyInstallmentsTable->GetCount(), 0);
    EXPECT_EQ(kept->GetInstallmentsCount(), 0u);
    ASSERT_EQ(db.clubRecordTable->GetCount(), 1);
    EXPECT_EQ(db.clubRecordTable->GetAt(0), naming);
    // The other club's record stays, but its pointer to the deleted club is cleared.
    EXPECT_EQ(naming->club2.Get(), nullptr);
    EXPECT_EQ(kept->GetNextSalePercentageInfoCount(), 0);
    EXPECT_EQ(kept->GetAlternativeStadium(0)->GetClub(), nullptr);
    EXPECT_EQ(kept->GetRelationshipCount(), 0);
    EXPECT_EQ(source->GetArea(), nullptr);
    ASSERT_EQ(source->GetClubs().GetCount(), 1u);
    EXPECT_EQ(source->GetClubs().GetAt(size_t(0)), kept);
    EXPECT_EQ(stadium->GetOwner(), nullptr);
    EXPECT_EQ(person->GetLinkedClub(), nullptr);
    // The co-ownership is gone with the club, and the own club's contract
    // is no longer marked co-owned.
    ASSERT_EQ(contracts->GetCount(), 1u);
    EXPECT_EQ(contracts->GetAt(size_t(0))->GetClub(), kept);
    EXPECT_FALSE(contracts->GetAt(size_t(0))->IsCoowned());
}
}
