// Clauses a club holds about players. Each element of a club's clause list
// is stored behind its one-byte type code.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"

class Club;
class DataArchive;
class Database;
class Person;

class TransferInfo : public Streamable
{
public:
    ~TransferInfo() override = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    // The element's own layout (after its type code).
    virtual bool Serialize(DataArchive& archive);
    virtual void ResolvePointers(Database& database);
    virtual uint8_t GetType() const { return 0; }
    virtual Person* GetPerson() const { return nullptr; }
    // True asks the list to remove this element.
    virtual bool ForgetPerson(const Person* person);
    virtual bool ForgetClub(const Club* club);
};

// The parts every person-and-club clause has: a person kept by unique id
// and a club kept by database id.
class PersonClubClause : public TransferInfo
{
public:
    void ResolvePointers(Database& database) override;
    Person* GetPerson() const override { return person.Get(); }
    bool ForgetPerson(const Person* deleted) override;
    bool ForgetClub(const Club* deleted) override;

    RecordRef<Person> person;
    RecordRef<Club> club;
};

// A share of a player's next sale. Stored: person uid, club id, percentage,
// then the check value 79.
class NextSalePercentageInfo : public PersonClubClause
{
    GS_POOLED(NextSalePercentageInfo)

public:
    static constexpr uint8_t kType = 5;

    uint8_t GetType() const override { return kType; }
    bool Serialize(DataArchive& archive) override;

    uint8_t percentage = 0;
};
GS_DECLARE_POOL(NextSalePercentageInfo, kNextSalePercentageInfoPoolBlocks)

// Money owed after a number of appearances. Stored: person uid, club id,
// cash, appearances, appearances so far, payment type.
class AppearanceMoneyInfo : public PersonClubClause
{
    GS_POOLED(AppearanceMoneyInfo)

public:
    static constexpr uint8_t kType = 6;

    uint8_t GetType() const override { return kType; }
    bool Serialize(DataArchive& archive) override;

    uint32_t cash = 0;
    uint8_t appearances = 0;
    uint8_t appearancesSoFar = 0;
    // 0 after league appearances, 1 after international appearances, 2 per
    // league appearance, 3 after league goals.
    uint8_t paymentType = 0;
};
GS_DECLARE_POOL(AppearanceMoneyInfo, kAppearanceMoneyInfoPoolBlocks)

// A person-and-club clause with an amount. Stored: person uid, cash, club
// id.
class CashClause : public PersonClubClause
{
public:
    bool Serialize(DataArchive& archive) override;

    uint32_t cash = 0;
};

// A buy-back right.
class PlayerBuyBackInfo : public CashClause
{
    GS_POOLED(PlayerBuyBackInfo)

public:
    static constexpr uint8_t kType = 7;

    uint8_t GetType() const override { return kType; }
};
GS_DECLARE_POOL(PlayerBuyBackInfo, kPlayerBuyBackInfoPoolBlocks)

// Cash on promotion.
class PromotionCashInfo : public CashClause
{
    GS_POOLED(PromotionCashInfo)

public:
    static constexpr uint8_t kType = 12;

    uint8_t GetType() const override { return kType; }
};
GS_DECLARE_POOL(PromotionCashInfo, kPromotionCashInfoPoolBlocks)

// The club's most-appearances and most-goals record holders. Stored: apps
// person uid, u16 appearances, goals person uid, u16 goals, then the four
// names (apps first and second, goals first and second).
class StartingPlayerRecordInfo : public TransferInfo
{
    GS_POOLED(StartingPlayerRecordInfo)

public:
    static constexpr uint8_t kType = 9;

    uint8_t GetType() const override { return kType; }
    bool Serialize(DataArchive& archive) override;
    void ResolvePointers(Database& database) override;
    // A deleted record holder leaves his names behind; the entry stays.
    bool ForgetPerson(const Person* person) override;

    // Set the holder and copy his names (empty for one without names).
    void SetMostAppsPerson(Person* person);
    void SetMostGoalsPerson(Person* person);
    Person* GetMostAppsPerson() const { return mostAppsPerson.Get(); }
    Person* GetMostGoalsPerson() const { return mostGoalsPerson.Get(); }
    // No holders, no names and both counts 0.
    bool IsEmpty() const;

    RecordRef<Person> mostAppsPerson;
    wxString mostAppsFirstName;
    wxString mostAppsSecondName;
    uint16_t appearances = 0;
    RecordRef<Person> mostGoalsPerson;
    wxString mostGoalsFirstName;
    wxString mostGoalsSecondName;
    uint16_t goals = 0;
};
GS_DECLARE_POOL(StartingPlayerRecordInfo, kStartingPlayerRecordInfoPoolBlocks)

// Two u16 values the editor only carries.
class CupYearPoints : public Streamable
{
    GS_POOLED(CupYearPoints)

public:
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);

    uint16_t first = 0;
    uint16_t second = 0;
};
GS_DECLARE_POOL(CupYearPoints, kCupYearPointsPoolBlocks)

// Cup points by year: an i8-counted list (at most 127).
class ClubCupPoints : public TransferInfo
{
    GS_POOLED(ClubCupPoints)

public:
    static constexpr uint8_t kType = 16;

    uint8_t GetType() const override { return kType; }
    bool Serialize(DataArchive& archive) override;

    DatabaseObjectArray<CupYearPoints, CountWidth::I8> points;
};
GS_DECLARE_POOL(ClubCupPoints, kClubCupPointsPoolBlocks)

// A new default clause of a stored type code; null for a code without a
// class.
TransferInfo* CreateTransferInfo(uint8_t code);

// The names of a person's first and second name entries; false (both
// empty) for a person without names.
bool GetPersonNameTexts(const Person* person, wxString& firstName, wxString& secondName);

// The clauses of a club or nation: a u16 count, then each element behind
// its type code.
class TransferInfoList : public DatabaseObjectArray<TransferInfo, CountWidth::U16>
{
    GS_POOLED(TransferInfoList)

public:
    bool ReadWithProgress(BufferedDataInputStream& in, DatabaseProgress* progress) override;
    bool WriteWithProgress(BufferedDataOutputStream& out, DatabaseProgress* progress) override;
    void ResolvePointers(Database& database) { ResolveElements(*this, database, nullptr); }

    uint16_t CountOfType(uint8_t code) const;
    // The n-th element (from 0) of that code; null when there are fewer.
    TransferInfo* GetOfType(uint8_t code, uint16_t n) const;
    uint16_t GetPlayerBuyBackInfoCount() const { return CountOfType(PlayerBuyBackInfo::kType); }
    PlayerBuyBackInfo* GetPlayerBuyBackInfo(uint16_t n) const;
    uint16_t GetNextSalePercentageInfoCount() const { return CountOfType(NextSalePercentageInfo::kType); }
    NextSalePercentageInfo* GetNextSalePercentageInfo(uint16_t n) const;
    uint16_t GetAppearanceMoneyInfoCount() const { return CountOfType(AppearanceMoneyInfo::kType); }
    AppearanceMoneyInfo* GetAppearanceMoneyInfo(uint16_t n) const;
    StartingPlayerRecordInfo* GetStartingPlayerRecordInfo() const;

    // Takes the element out and deletes it; false when not held.
    bool Remove(TransferInfo* element) { return Delete(element); }
    // Elements that answer true to their forget operation, and those of a
    // person, are taken out and deleted.
    void ForgetPerson(const Person* person);
    void ForgetClub(const Club* club);
    void RemovePersonEntries(const Person* person);
};
GS_DECLARE_POOL(TransferInfoList, kTransferInfoListPoolBlocks)
