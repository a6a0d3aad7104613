/*
 * Tests ClubLink serialization at file versions, its flag setters, its properties relative to a
 * context club, and how changing an end moves the link's registration between clubs. It also tests
 * how the link table resolves and forgets clubs. LinkBytes builds the stored bytes, adding a row
 * at each version gate: 1017, 1030 and 1068. Every read is written back in the current layout. The
 * table test reads five links, resolves them against three clubs, forgets one club, and then adds
 * and removes an affiliation.
 */
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/clubs/ClubLink.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace record_tests;

namespace
{
// A link at a version: the rows up to 7, then those of the version.
Bytes LinkBytes(int32_t mainClub, int32_t secondClub, uint16_t version = kCurrentFileVersion, uint8_t fifty2 = 50)
{
    ByteBuilder b;
    // The flags carry 0x1000 plus the go-on-loan and same-board bits, and the read must report
    // move-freely as false.
    b.i32(mainClub).u8(2).u32(0x1000 | ClubLink::kGoOnLoan | ClubLink::kSameBoard).i32(secondClub);
    b.i16(200).u16(1998).i16(10).u16(2010).u32(1);
    if (version >= 1017)
        b.i32(0);
    if (version >= 1030)
        b.u8(50).u8(fifty2);
    if (version >= 1068)
        b.i16(0).u16(1900);
    return b.bytes();
}

Bytes WrittenLink(ClubLink& link)
{
    return Written([&](BufferedDataOutputStream& out) { return link.Write(out); });
}

TEST(ClubLink, LayoutAtEachGate)
{
    for (uint16_t version : {uint16_t(1016), uint16_t(1017), uint16_t(1029), uint16_t(1030), uint16_t(1067),
                             uint16_t(1068), kCurrentFileVersion})
    {
        SCOPED_TRACE(version);
        const Bytes stored = LinkBytes(3, -1, version);
        Input input(stored, version);
        ClubLink link;
        ASSERT_TRUE(link.Read(input.in));
        EXPECT_EQ(input.Left(), 0u);
        EXPECT_EQ(link.GetLinkType(), 2);
        EXPECT_TRUE(link.GetGoOnLoan());
        EXPECT_TRUE(link.GetSameBoard());
        EXPECT_FALSE(link.GetMoveFreely());
        ExpectDate(link.GetStartDate(), 200, 1998);
        // Written back with every row.
        EXPECT_EQ(WrittenLink(link), LinkBytes(3, -1));
        // Every strict prefix of the stored bytes must fail the read, including zero bytes.
        for (size_t size = 0; size < stored.size(); ++size)
        {
            Input cut(Prefix(stored, size), version);
            ClubLink shortRead;
            EXPECT_FALSE(shortRead.Read(cut.in)) << size;
        }
    }
    // 25 bytes before 1017. Then 4 for the 1017 int, 2 for the 1030 bytes and 4 for the 1068 date
    // give 35 at the current version.
    EXPECT_EQ(LinkBytes(3, -1, 1016).size(), 25u);
    EXPECT_EQ(LinkBytes(3, -1).size(), 35u);
}

TEST(ClubLink, SpoiledChecksFailTheRead)
{
    const Bytes stored = LinkBytes(3, 4);
    // Each offset is the first byte of a fixed-value row in the 35-byte layout: 21 is the u32 1,
    // 25 the i32 0, 29 and 30 the two 50s, 31 the trailing 0 and 33 its 1900. Flipping bit 0 of
    // any of these bytes must fail the read.
    for (size_t offset : {size_t(21), size_t(25), size_t(29), size_t(30), size_t(31), size_t(33)})
    {
        SCOPED_TRACE(offset);
        Bytes damaged = stored;
        damaged[offset] ^= 0x01;
        Input input(damaged);
        ClubLink link;
        EXPECT_FALSE(link.Read(input.in));
    }
    // Writing 49 instead of 50 in the second byte of the pair also fails.
    Input input(LinkBytes(3, 4, kCurrentFileVersion, 49));
    ClubLink link;
    EXPECT_FALSE(link.Read(input.in));
}

TEST(ClubLink, NewLinkAndItsFlags)
{
    ClubLink link;
    EXPECT_EQ(link.GetLinkType(), 3);
    EXPECT_EQ(link.GetLinkFlags(), 0u);
    EXPECT_TRUE(link.GetStartDate().IsEmpty());
    // A new link writes -1 for both clubs, type 3, zero flags, and each empty date as day 0 of
    // 1900.
    EXPECT_EQ(WrittenLink(link), ByteBuilder()
                                     .i32(-1)
                                     .u8(3)
                                     .u32(0)
                                     .i32(-1)
                                     .i16(0)
                                     .u16(1900)
                                     .i16(0)
                                     .u16(1900)
                                     .u32(1)
                                     .i32(0)
                                     .u8(50)
                                     .u8(50)
                                     .i16(0)
                                     .u16(1900)
                                     .bytes());
    link.SetFinancialHelp(true);
    link.SetMoveFreely(true);
    // Financial help is 0x100 and move freely is 0x1, as the clear below leaves only 0x100.
    EXPECT_EQ(link.GetLinkFlags(), 0x101u);
    link.SetMoveFreely(false);
    EXPECT_EQ(link.GetLinkFlags(), 0x100u);
    link.SetStartDate(ShortDate(5, 2001));
    ExpectDate(link.GetStartDate(), 5, 2001);
}

TEST(ClubLink, PropertiesAreRelativeToTheContextClub)
{
    Club main, second;
    ClubLink link;
    link.SetMainClub(&main);
    link.SetSecondClub(&second);
    link.SetPlayFriendlies(true);
    PropertyValue value;
    // The context is set by a free function, not on the link. With second as the context, "afcl"
    // gives the other end and "mncl" is false.
    SetPropertyContextRecord(&second);
    ASSERT_TRUE(link.GetProperty(PropertyTag("afcl"), value));
    EXPECT_EQ(value.GetRecord(), &main);
    ASSERT_TRUE(link.GetProperty(PropertyTag("mncl"), value));
    EXPECT_FALSE(value.GetBool());
    SetPropertyContextRecord(&main);
    ASSERT_TRUE(link.GetProperty(PropertyTag("afcl"), value));
    EXPECT_EQ(value.GetRecord(), &second);
    ASSERT_TRUE(link.GetProperty(PropertyTag("mncl"), value));
    EXPECT_TRUE(value.GetBool());
    // Clears the context so that main doesn't stay the context after this test. Without a context,
    // "lkcb" gives the second club.
    SetPropertyContextRecord(nullptr);
    ASSERT_TRUE(link.GetProperty(PropertyTag("lkcb"), value));
    EXPECT_EQ(value.GetRecord(), &second);
    ASSERT_TRUE(link.GetProperty(PropertyTag("plfr"), value));
    EXPECT_TRUE(value.GetBool());
    ASSERT_TRUE(link.GetProperty(PropertyTag("fnhp"), value));
    EXPECT_FALSE(value.GetBool());
    // An unknown tag returns false.
    EXPECT_FALSE(link.GetProperty(PropertyTag("name"), value));
}

TEST(ClubLink, EndsSwapAndMoveTheirRegistration)
{
    Club main, second, third;
    ClubLink link;
    link.SetMainClub(&main);
    link.SetSecondClub(&second);
    EXPECT_EQ(link.GetAffiliatedClub(&main), &second);
    EXPECT_EQ(link.GetAffiliatedClub(&second), &main);
    // Making second the main club swaps the two ends, and passing false swaps them back.
    link.SetIsMainClub(&second, true);
    EXPECT_EQ(link.GetMainClub(), &second);
    EXPECT_EQ(link.GetSecondClub(), &main);
    link.SetIsMainClub(&second, false);
    EXPECT_EQ(link.GetMainClub(), &main);

    // Registering the link with both clubs lets the SetAffiliatedClub calls below move that
    // registration.
    main.AddClubLink(&link);
    second.AddClubLink(&link);
    // From the main club the second club is replaced, from any other the
    // main club.
    link.SetAffiliatedClub(&main, &third);
    EXPECT_EQ(link.GetSecondClub(), &third);
    EXPECT_EQ(second.GetClubLinkCount(), 0u);
    ASSERT_EQ(third.GetClubLinkCount(), 1u);
    // Called from third, which is now the second club, this replaces the main club with nothing,
    // so main loses the link.
    link.SetAffiliatedClub(&third, nullptr);
    EXPECT_EQ(link.GetMainClub(), nullptr);
    EXPECT_EQ(main.GetClubLinkCount(), 0u);
    PropertiedArray affiliations;
    affiliations.Add(&link);
    // After the call the array holds the link exactly once.
    third.GetAffiliations(affiliations);
    ASSERT_EQ(affiliations.GetCount(), 1);
    EXPECT_EQ(affiliations.GetAt(0), &link);
}

TEST(ClubLinkTable, LinksRegisterWhenResolvedAndLeaveWithADeletedClub)
{
    Database db;
    for (int i = 0; i < 3; ++i)
    {
        auto* club = new Club();
        // Database ids 0 to 2 are the values that the links' club fields name.
        club->SetDatabaseId(i);
        ASSERT_TRUE(db.clubTable->AddRecord(club));
    }
    Club* a = db.GetClub(0);
    Club* b = db.GetClub(1);
    Club* c = db.GetClub(2);
    // a-b, c-a, b-c, a-(none), b-(past the end)
    ByteBuilder table;
    table.u32(5)
        .raw(LinkBytes(0, 1))
        .raw(LinkBytes(2, 0))
        .raw(LinkBytes(1, 2))
        .raw(LinkBytes(0, -1))
        .raw(LinkBytes(1, 3));
    Input input(table.bytes());
    ASSERT_TRUE(db.clubLinkTable->Read(input.in));
    db.clubLinkTable->ResolvePointers(db, nullptr);
    EXPECT_EQ(a->GetClubLinkCount(), 3u);
    EXPECT_EQ(b->GetClubLinkCount(), 3u);
    EXPECT_EQ(c->GetClubLinkCount(), 2u);
    // Id 3 is past the last club, so it resolves to nothing and is written back as -1.
    EXPECT_EQ(db.clubLinkTable->GetAt(size_t(4))->GetSecondClub(), nullptr);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return db.clubLinkTable->Write(out); }),
              ByteBuilder()
                  .u32(5)
                  .raw(LinkBytes(0, 1))
                  .raw(LinkBytes(2, 0))
                  .raw(LinkBytes(1, 2))
                  .raw(LinkBytes(0, -1))
                  .raw(LinkBytes(1, -1))
                  .bytes());

    ClubLink* kept = db.clubLinkTable->GetAt(size_t(2));
    // Forgetting null removes nothing, even though link 3 has no second club.
    db.clubLinkTable->ForgetClub(nullptr);
    EXPECT_EQ(db.clubLinkTable->GetCount(), 5u);
    // Removes links 0, 1 and 3, which name a. That leaves b-c at index 0 and b-(none) after it, so
    // b keeps 2 links and c keeps 1.
    db.clubLinkTable->ForgetClub(a);
    ASSERT_EQ(db.clubLinkTable->GetCount(), 2u);
    EXPECT_EQ(db.clubLinkTable->GetAt(size_t(0)), kept);
    EXPECT_EQ(a->GetClubLinkCount(), 0u);
    ASSERT_EQ(b->GetClubLinkCount(), 2u);
    EXPECT_EQ(b->GetClubLinkAt(0), kept);
    ASSERT_EQ(c->GetClubLinkCount(), 1u);
    EXPECT_EQ(c->GetClubLinkAt(0), kept);

    // A new affiliation is listed by its club and the table.
    ClubLink* added = c->AddAffiliation(db);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetMainClub(), c);
    EXPECT_EQ(c->GetClubLinkCount(), 2u);
    EXPECT_EQ(db.clubLinkTable->GetCount(), 3u);
    // RemoveLink drops the link from the table and from c's list.
    db.clubLinkTable->RemoveLink(added);
    EXPECT_EQ(c->GetClubLinkCount(), 1u);
    EXPECT_EQ(db.clubLinkTable->GetCount(), 2u);
}
}
