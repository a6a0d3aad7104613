/*
 * Tests the team colour types: a 15-bit colour packing five bits per channel, a kit of foreground,
 * background and trim colours plus a design byte, a per-year kit entry whose stored layout changed
 * at version 1049, counted arrays of both, and the table of kit design names. Each type is read
 * from built bytes through Input, whose version picks the layout, and written back through Written
 * for byte comparison, and truncated input is checked to fail at every size. A year entry's
 * competition stays a raw id until ResolvePointers runs against a database.
 */
#include "database/Database.h"
#include "database/records/teams/Colours.h"
#include "records/RecordStreams.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace record_tests;

namespace
{
Bytes NewKit()
{
    // Foreground 0x7FFF, background 0, trim 0x7FFF, each little-endian, then design 1.
    return {0xFF, 0x7F, 0x00, 0x00, 0xFF, 0x7F, 0x01};
}

TEST(Colour, PacksTheTopFiveBitsOfEachChannel)
{
    struct Case
    {
        uint8_t r, g, b;
        uint16_t value;
        uint8_t shownR, shownG, shownB;
    };
    // Red fills bits 10 to 14, green 5 to 9 and blue 0 to 4, each from its channel's top five
    // bits: 255, 128, 7 gives 31 << 10 | 16 << 5 | 0 = 0x7E00 and shows as 248, 128, 0.
    const Case cases[] = {
        {255, 128, 7, 0x7E00, 248, 128, 0}, {255, 255, 255, 0x7FFF, 248, 248, 248},
        {0, 0, 0, 0x0000, 0, 0, 0},         {8, 16, 24, 1 << 10 | 2 << 5 | 3, 8, 16, 24},
        {7, 255, 0, 0x03E0, 0, 248, 0},     {0, 0, 255, 0x001F, 0, 0, 248},
    };
    for (const Case& c : cases)
    {
        const Colour colour = Colour::FromRGB(c.r, c.g, c.b);
        EXPECT_EQ(colour.GetValue(), c.value);
        // Seeded with 1 so the test sees GetRGB set every channel.
        uint8_t r = 1, g = 1, b = 1;
        colour.GetRGB(r, g, b);
        EXPECT_EQ(r, c.shownR);
        EXPECT_EQ(g, c.shownG);
        EXPECT_EQ(b, c.shownB);
    }
}

TEST(Colour, EveryValueComesBackThroughItsChannels)
{
    // All 32768 values of the low fifteen bits are tried.
    for (uint32_t value = 0; value <= 0x7FFF; ++value)
    {
        uint8_t r, g, b;
        Colour(static_cast<uint16_t>(value)).GetRGB(r, g, b);
        // Shown channels have their low three bits clear, so packing them again gives back the
        // same value.
        ASSERT_EQ(Colour::FromRGB(r, g, b).GetValue(), value);
        // Bit 15 is not shown.
        uint8_t r15, g15, b15;
        Colour(static_cast<uint16_t>(value | 0x8000)).GetRGB(r15, g15, b15);
        ASSERT_EQ(r15, r);
        ASSERT_EQ(g15, g);
        ASSERT_EQ(b15, b);
    }
}

TEST(Colour, StoresItsValueAsItIs)
{
    Input input(ByteBuilder().u16(0xABCD).bytes());
    Colour colour;
    ASSERT_TRUE(colour.Read(input.in));
    EXPECT_EQ(colour.GetValue(), 0xABCD);
    // All sixteen bits, bit 15 too, are kept and written little-endian.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return colour.Write(out); }), Bytes({0xCD, 0xAB}));

    Input shortInput(Bytes{0xCD});
    // One byte is too few for a colour.
    EXPECT_FALSE(colour.Read(shortInput.in));
}

TEST(ColourPair, NewKitIsWhiteBlackWhitePlain)
{
    ColourPair kit;
    EXPECT_EQ(kit.GetForegroundColour().GetValue(), 0x7FFF);
    EXPECT_EQ(kit.GetBackgroundColour().GetValue(), 0x0000);
    EXPECT_EQ(kit.GetTrimColour().GetValue(), 0x7FFF);
    EXPECT_EQ(kit.GetDesign(), 1);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return kit.Write(out); }), NewKit());
}

TEST(ColourPair, ReadsCopiesAndWritesItsSevenBytes)
{
    const Bytes stored = ByteBuilder().u16(0x1234).u16(0x8001).u16(0x7C00).u8(33).bytes();
    Input input(stored);
    ColourPair kit;
    ASSERT_TRUE(kit.Read(input.in));
    // Exactly seven bytes are consumed.
    EXPECT_EQ(input.Left(), 0u);
    EXPECT_EQ(kit.GetForegroundColour().GetValue(), 0x1234);
    EXPECT_EQ(kit.GetBackgroundColour().GetValue(), 0x8001);
    EXPECT_EQ(kit.GetTrimColour().GetValue(), 0x7C00);
    EXPECT_EQ(kit.GetDesign(), 33);

    ColourPair copy(kit);
    ColourPair assigned;
    assigned = kit;
    for (ColourPair* pair : {&kit, &copy, &assigned})
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return pair->Write(out); }), stored);

    ColourPair edited;
    edited.SetForegroundColour(Colour(0x1234));
    edited.SetBackgroundColour(Colour(0x8001));
    edited.SetTrimColour(Colour(0x7C00));
    edited.SetDesign(33);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return edited.Write(out); }), stored);

    // Any input shorter than seven bytes fails.
    for (size_t size = 0; size < stored.size(); ++size)
    {
        Input shortInput(Prefix(stored, size));
        ColourPair pair;
        EXPECT_FALSE(pair.Read(shortInput.in)) << "size " << size;
    }
}

// Kit, u8, bool, year: the fields of every version.
Bytes KitYearStart(uint8_t byte1, uint8_t flag, uint16_t year)
{
    // Foreground, background, trim and design 12, then byte1, flag and a 16-bit year: eleven
    // bytes.
    return ByteBuilder().u16(0x0421).u16(0x7FFF).u16(0x0010).u8(12).u8(byte1).u8(flag).u16(year).bytes();
}

TEST(TeamKitForYear, NewEntryHasItsDefaults)
{
    TeamKitForYear entry;
    // Defaults: a new kit, byte1 0, flag 1, year 1900, byte2 0 and no competition.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return entry.Write(out); }),
              ByteBuilder().raw(NewKit()).u8(0).u8(1).u16(1900).u8(0).i32(-1).bytes());
}

TEST(TeamKitForYear, ReadsEachVersionAndWritesTheCurrentLayout)
{
    struct Case
    {
        uint16_t version;
        Bytes stored;
        uint8_t flag;
        uint8_t byte2;
        int32_t competitionId;
        Bytes written;
    };
    // The flag stored as 7 reads as true and is written back as 1, hence startOne.
    const Bytes start = KitYearStart(9, 7, 2005);
    const Bytes startOne = KitYearStart(9, 1, 2005);
    // 1048 stores only the eleven bytes and saves with byte2 0 and competition -1 added; from 1049
    // on both follow the year.
    const Case cases[] = {
        {1048, start, true, 0, -1, ByteBuilder().raw(startOne).u8(0).i32(-1).bytes()},
        {1049, ByteBuilder().raw(start).u8(3).i32(4711).bytes(), true, 3, 4711,
         ByteBuilder().raw(startOne).u8(3).i32(4711).bytes()},
        {1071, ByteBuilder().raw(KitYearStart(0, 0, 1900)).u8(0xFF).i32(-1).bytes(), false, 0xFF, -1,
         ByteBuilder().raw(KitYearStart(0, 0, 1900)).u8(0xFF).i32(-1).bytes()},
    };
    for (const Case& c : cases)
    {
        Input input(c.stored, c.version);
        auto entry = std::make_unique<TeamKitForYear>();
        ASSERT_TRUE(entry->Read(input.in)) << c.version;
        EXPECT_EQ(input.Left(), 0u) << c.version;
        EXPECT_EQ(entry->kit.GetDesign(), 12);
        EXPECT_EQ(entry->flag, c.flag != 0) << c.version;
        EXPECT_EQ(entry->byte2, c.byte2) << c.version;
        // Before resolving, the stored competition id is kept as is.
        EXPECT_FALSE(entry->competition.IsResolved()) << c.version;
        EXPECT_EQ(entry->competition.GetRawId(), c.competitionId) << c.version;
        EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return entry->Write(out); }), c.written) << c.version;

        // Each version's stored form must fail at every shorter size.
        for (size_t size = 0; size < c.stored.size(); ++size)
        {
            Input shortInput(Prefix(c.stored, size), c.version);
            TeamKitForYear shortEntry;
            EXPECT_FALSE(shortEntry.Read(shortInput.in)) << c.version << " size " << size;
        }
    }
}

TEST(TeamKitForYear, OldLayoutLeavesTheFollowingBytesUnread)
{
    Input input(ByteBuilder().raw(KitYearStart(1, 1, 1999)).u8(5).i32(6).bytes(), 1048);
    TeamKitForYear entry;
    ASSERT_TRUE(entry.Read(input.in));
    // At 1048 only eleven bytes are read; the byte and the integer after them remain.
    EXPECT_EQ(input.Left(), 5u);
    EXPECT_EQ(entry.year, 1999);
}

TEST(TeamKitForYear, UnmatchedCompetitionResolvesToNone)
{
    Input input(ByteBuilder().raw(KitYearStart(0, 1, 2001)).u8(0).i32(1234).bytes(), 1071);
    TeamKitForYearArray kits;
    auto* entry = new TeamKitForYear();
    ASSERT_TRUE(entry->Read(input.in));
    ASSERT_TRUE(kits.Add(entry));

    Database database;
    // 1234 matches no competition in an empty database, so it resolves to none.
    kits.ResolvePointers(database);
    EXPECT_TRUE(entry->competition.IsResolved());
    EXPECT_EQ(entry->competition.Get(), nullptr);
    // Once resolved to none, the competition writes as -1.
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return entry->Write(out); }),
              ByteBuilder().raw(KitYearStart(0, 1, 2001)).u8(0).i32(-1).bytes());
}

TEST(KitArrays, RoundTripWithTheirCounts)
{
    const Bytes kit = ByteBuilder().u16(1).u16(2).u16(3).u8(4).bytes();
    // A count byte, then that many seven-byte kits.
    const Bytes colours = ByteBuilder().u8(3).raw(kit).raw(NewKit()).raw(kit).bytes();
    Input colourInput(colours);
    ColourArray colourArray;
    ASSERT_TRUE(colourArray.Read(colourInput.in));
    EXPECT_EQ(colourArray.GetCount(), 3u);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return colourArray.Write(out); }), colours);

    const Bytes entry = ByteBuilder().raw(KitYearStart(2, 1, 1990)).u8(0).i32(77).bytes();
    // Two year entries of sixteen bytes each at version 1071.
    const Bytes kits = ByteBuilder().u8(2).raw(entry).raw(entry).bytes();
    Input kitInput(kits, 1071);
    TeamKitForYearArray kitArray;
    ASSERT_TRUE(kitArray.Read(kitInput.in));
    EXPECT_EQ(kitArray.GetCount(), 2u);
    EXPECT_EQ(Written([&](BufferedDataOutputStream& out) { return kitArray.Write(out); }), kits);

    // Cases 0 and 1 are colour arrays, 2 and 3 year-entry arrays, each either cut short by one
    // byte or with a count larger than the entries present.
    const std::vector<std::pair<Bytes, uint16_t>> damaged = {
        {Prefix(colours, colours.size() - 1), 1071},
        {ByteBuilder().u8(9).raw(kit).bytes(), 1071},
        {Prefix(kits, kits.size() - 1), 1071},
        {ByteBuilder().u8(2).raw(entry).bytes(), 1071},
    };
    for (size_t i = 0; i < damaged.size(); ++i)
    {
        Input input(damaged[i].first, damaged[i].second);
        if (i < 2)
        {
            ColourArray array;
            EXPECT_FALSE(array.Read(input.in)) << "case " << i;
        }
        else
        {
            TeamKitForYearArray array;
            EXPECT_FALSE(array.Read(input.in)) << "case " << i;
        }
    }
}

TEST(KitDesignNames, KnowsCodesZeroToThirtyThree)
{
    struct Case
    {
        int8_t code;
        bool known;
        const char* text;
    };
    // Negative codes are unknown as well as codes past 33.
    const Case cases[] = {
        {-128, false, nullptr},
        {-1, false, nullptr},
        {0, true, "Not Set"},
        {1, true, "Plain"},
        {5, true, "Halves Left/Right"},
        {26, true, "Plain One Sleave Right"},
        {33, true, "Double Vertical Stripe Centre With Space"},
        {34, false, nullptr},
        {127, false, nullptr},
    };
    // Codes 0 to 33 have names.
    EXPECT_EQ(GetKitDesignCount(), 34);
    for (const Case& c : cases)
    {
        wxString text = "unchanged";
        EXPECT_EQ(GetKitDesignName(c.code, text), c.known) << int(c.code);
        // An unknown code returns false and leaves the text untouched.
        EXPECT_EQ(text, c.known ? wxString(c.text) : wxString("unchanged")) << int(c.code);
    }
}
}
