// Clauses a club holds about players. Each element of a club's clause list
// is stored behind its one-byte type code.
#pragma once

#include <cstdint>

#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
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

// A buy-back right. Stored: person uid, cash, club id.
class PlayerBuyBackInfo : public PersonClubClause
{
    GS_POOLED(PlayerBuyBackInfo)

public:
    static constexpr uint8_t kType = 7;

    uint8_t GetType() const override { return kType; }
    bool Serialize(DataArchive& archive) override;

    uint32_t cash = 0;
};
GS_DECLARE_POOL(PlayerBuyBackInfo, kPlayerBuyBackInfoPoolBlocks)
