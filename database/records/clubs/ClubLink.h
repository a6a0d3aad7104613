// An affiliation between two clubs, and the database's table of them.
#pragma once

#include <cstdint>

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/PropertyValue.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"

class Club;
class DataArchive;
class Database;
class DatabaseProgress;

// Versions that added rows to a stored link.
constexpr uint16_t kClubLinkZeroVersion = 1017;
constexpr uint16_t kClubLinkFiftiesVersion = 1030;
constexpr uint16_t kClubLinkDateVersion = 1068;

// Stored: main club id, type, flags, second club id, start date, a carried
// date, then checks (1; 0 from 1017; 50, 50 from 1030; an empty date from
// 1068).
class ClubLink : public Propertied
{
    GS_POOLED(ClubLink)

public:
    // Flag bits; the others are carried as read.
    static constexpr uint32_t kMoveFreely = 0x1;
    static constexpr uint32_t kGoOnLoan = 0x2;
    static constexpr uint32_t kFirstOption = 0x4;
    static constexpr uint32_t kPlayFriendlies = 0x8;
    static constexpr uint32_t kSameBoard = 0x40;
    static constexpr uint32_t kFinancialHelp = 0x100;

    ClubLink() = default;

    bool Read(BufferedDataInputStream& in);
    bool Write(BufferedDataOutputStream& out);
    bool Serialize(DataArchive& archive);
    // Both clubs from their ids; the link then registers with each.
    void Resolve(Database& database);
    void ResolvePointers(Database& database) { Resolve(database); }

    // The tags are relative to the property context record as a club.
    bool GetProperty(uint32_t tag, PropertyValue& value) override;

    Club* GetMainClub() const { return m_mainClub.Get(); }
    void SetMainClub(Club* club) { m_mainClub = club; }
    Club* GetSecondClub() const { return m_secondClub.Get(); }
    void SetSecondClub(Club* club) { m_secondClub = club; }
    uint8_t GetLinkType() const { return m_linkType; }
    uint32_t GetLinkFlags() const { return m_linkFlags; }
    // Whether the club is at either end (never for null).
    bool Names(const Club* club) const { return club && (GetMainClub() == club || GetSecondClub() == club); }

    // The club at the other end from the given one.
    Club* GetAffiliatedClub(const Club* club) const;
    // Replaces the other end from the given club, moving the registration.
    void SetAffiliatedClub(const Club* club, Club* newClub);
    // The given club becomes the main club (or, with false, the second).
    void SetIsMainClub(Club* club, bool isMain);

    const ShortDate& GetStartDate() const { return m_startDate; }
    void SetStartDate(const ShortDate& date) { m_startDate.Set(date); }

#define GS_CLUB_LINK_FLAG(name) \
    bool Get##name() const \
    { \
        return (m_linkFlags & k##name) != 0; \
    } \
    void Set##name(bool on) \
    { \
        m_linkFlags = on ? (m_linkFlags | k##name) : (m_linkFlags & ~k##name); \
    }
    GS_CLUB_LINK_FLAG(MoveFreely)
    GS_CLUB_LINK_FLAG(GoOnLoan)
    GS_CLUB_LINK_FLAG(FirstOption)
    GS_CLUB_LINK_FLAG(PlayFriendlies)
    GS_CLUB_LINK_FLAG(SameBoard)
    GS_CLUB_LINK_FLAG(FinancialHelp)
#undef GS_CLUB_LINK_FLAG

private:
    RecordRef<Club> m_mainClub;
    uint8_t m_linkType = 3;
    uint32_t m_linkFlags = 0;
    RecordRef<Club> m_secondClub;
    ShortDate m_startDate;
    ShortDate m_secondDate;
};
GS_DECLARE_POOL(ClubLink, kClubLinkPoolBlocks)

// The links naming a club; the table owns them. Never stored.
class ClubLinkArray : public DatabaseObjectArray<ClubLink, CountWidth::U32>
{
    GS_POOLED(ClubLinkArray)

public:
    ClubLinkArray() : DatabaseObjectArray<ClubLink, CountWidth::U32>(false) {}
};
GS_DECLARE_POOL(ClubLinkArray, kClubLinkArrayPoolBlocks)

// Every club link of the database: a u32 count, then the links.
class ClubLinkTable : public DatabaseObjectArray<ClubLink, CountWidth::U32>
{
public:
    // Lets each link resolve and register itself.
    void ResolvePointers(Database& database, DatabaseProgress* progress) { ResolveElements(*this, database, progress); }
    // The link leaves both clubs, then the table, and is deleted.
    void RemoveLink(ClubLink* link);
    // Every link naming the club at either end, last first.
    void ForgetClub(const Club* club);
};
