/*
 * Assembles main-file fixture bytes from a Layout: header and current language, then in the full
 * form the dates and weightings, then each table in position order with separators after three of
 * them, then the final word. The short overload fills a Layout from a table map and defaults.
 */
#include "support/MainFileBytes.h"

#include "support/ByteBuilder.h"

namespace main_file
{
Bytes MainFile(const Layout& layout)
{
    ByteBuilder b;
    b.header(layout.version).i32(layout.language);
    if (!layout.client)
    {
        for (int i = 0; i < 4; ++i)
        {
            // The reserved byte sits between the second and third dates, so it goes out at the
            // start of step 2.
            if (i == 2)
                b.u8(layout.reserved);
            b.u8(kHeaderDates[i].extra).i16(kHeaderDates[i].day).u16(kHeaderDates[i].year);
        }
        b.raw(layout.positionWeightings);
        if (layout.version >= 1018)
            b.raw(layout.jobWeightings);
        if (layout.version >= 1044)
            b.u32(layout.headerSeparator1).u32(layout.headerSeparator2);
    }
    for (int table = 1; table <= kMainTableCount; ++table)
    {
        // The client form skips the teams and every table after the player types (position 20),
        // and so also the separators after the retirements and the club records.
        if (layout.client && (table == kMainTeams || table > kMainLastClientTable))
            continue;
        const auto found = layout.tables.find(table);
        if (found != layout.tables.end())
            b.raw(found->second);
        else
            b.u32(0);
        if (table == kMainRegions)
            b.u32(layout.afterRegions);
        else if (table == kMainRetirements)
            b.u32(layout.afterRetirements);
        else if (table == kMainClubRecords)
            b.u32(layout.afterClubRecords);
    }
    return b.u32(layout.finalWord).bytes();
}

Bytes MainFile(uint16_t version, const std::map<int, Bytes>& tables, bool client, int32_t currentLanguage)
{
    Layout layout;
    layout.version = version;
    layout.client = client;
    layout.language = currentLanguage;
    layout.tables = tables;
    return MainFile(layout);
}

Bytes TableOf(const std::vector<Bytes>& records, uint8_t subtype)
{
    ByteBuilder b;
    // Each record gets the same subtype byte before it: two records of 3 bytes give 4 + 2 * (1 +
    // 3) = 12 bytes.
    b.u32(static_cast<uint32_t>(records.size()));
    for (const Bytes& record : records)
        b.u8(subtype).raw(record);
    return b.bytes();
}
}
