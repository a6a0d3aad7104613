// A person's contracts with clubs and nations, with their money and
// percentage clauses.
#pragma once

#include <cstdint>
#include <memory>

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/RecordRef.h"
#include "database/Streamable.h"

class Club;
class DataArchive;
class Database;
class Nation;
class Person;

// First file version with the 255 byte after the expiry date.
constexpr uint16_t kContractMarkerVersion = 1040;

// Clause types.
enum ClauseType : uint8_t
{
    kClauseMinimumFee = 0,
    kClauseRelegationReleaseFee = 1,
    kClauseNonPromotionReleaseFee = 2,
    kClauseYearlyWageIncrease = 3,
    kClausePromotionWageIncrease = 4,
    kClauseRelegationWageDecrease = 5,
};

// Whether a clause type's value is a percentage given as a signed byte.
constexpr bool IsPercentageClause(uint8_t type)
{
    return type >= kClauseYearlyWageIncrease && type <= kClauseRelegationWageDecrease;
}

class Clause : public Streamable
{
    GS_POOLED(Clause)

public:
    explicit Clause(uint8_t type = 0, int32_t value = 0) : m_type(type), m_value(value) {}

    // u8 type, i32 value.
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;

    uint8_t GetType() const { return m_type; }
    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t value) { m_value = value; }

private:
    uint8_t m_type;
    int32_t m_value;
};
GS_DECLARE_POOL(Clause, kClausePoolBlocks)

class ClauseArray : public DatabaseObjectArray<Clause, CountWidth::U8>
{
    GS_POOLED(ClauseArray)

public:
    // The value of the first clause of the type; -1 when none.
    int32_t GetClause(uint8_t type) const;
    // A value of 0 or more replaces the last clause of the type (or appends
    // one); a negative value removes that clause. False, nothing changed,
    // when a clause would be appended to a full array.
    bool SetClause(uint8_t type, int32_t value);
};
GS_DECLARE_POOL(ClauseArray, kClauseArrayPoolBlocks)

// Contract kinds.
constexpr uint8_t kContractClub = 0;
constexpr uint8_t kContractNation = 1;
constexpr uint8_t kContractNone = 255;

class Contract : public Streamable
{
    GS_POOLED(Contract)

public:
    Contract();
    ~Contract() override;
    Contract(const Contract&) = delete;
    Contract& operator=(const Contract&) = delete;

    // A new contract of the person: type 4, no container, the given flags.
    void Init(Person* person, uint8_t flags);

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);
    // The person, then the club or (kind 1) the nation, by database id.
    void ResolvePointers(Database& database);

    Person* GetPerson() const { return m_person.Get(); }
    uint8_t GetKind() const { return m_kind; }
    // The container sets the kind: 0 for a club, 1 for a nation, 255 for
    // none.
    void SetContainer(Club* club);
    void SetContainer(Nation* nation);
    // The club of a club contract; null otherwise.
    Club* GetClub() const;
    // The nation of a nation contract; null otherwise.
    Nation* GetNation() const;

    bool IsFullTime() const { return m_contractType == 1; }
    void SetFullTime(bool fullTime) { m_contractType = fullTime ? 1 : 0; }
    uint8_t GetContractType() const { return m_contractType; }
    uint32_t GetAppearanceBonus() const { return m_appearanceBonus; }
    void SetAppearanceBonus(uint32_t value) { m_appearanceBonus = value; }
    uint32_t GetGoalBonus() const { return m_goalBonus; }
    void SetGoalBonus(uint32_t value) { m_goalBonus = value; }
    uint32_t GetWage() const { return m_wage; }
    void SetWage(uint32_t value) { m_wage = value; }
    uint8_t GetSquadNumber() const { return m_squadNumber; }
    void SetSquadNumber(uint8_t value) { m_squadNumber = value; }
    const ShortDate& GetDateExpires() const { return m_dateExpires; }
    void SetDateExpires(const ShortDate& date) { m_dateExpires.Set(date); }
    const ShortDate& GetDateStarted() const { return m_dateStarted; }
    void SetDateStarted(const ShortDate& date) { m_dateStarted.Set(date); }
    uint8_t GetFlags() const { return m_flags; }
    bool IsCoowned() const { return (m_flags & 1) != 0; }
    // Sets or clears flag bit 0; the other bits stay.
    void SetCoownedFlag(bool on) { m_flags = on ? m_flags | 1 : m_flags & ~1; }

    ClauseArray* GetClauses() const { return m_clauses.get(); }
    // The value of the first clause of the type: 0 without any clause, -1
    // when none of that type.
    int32_t GetClause(uint8_t type) const;
    // Makes the clause array on first use. A percentage type keeps only the
    // low byte of the value, widened with its sign. False when the clause
    // could not be added.
    bool SetClause(uint8_t type, int32_t value);

private:
    uint8_t m_contractType = 0;
    uint32_t m_appearanceBonus = 0;
    uint32_t m_goalBonus = 0;
    uint8_t m_flags = 0;
    PartPtr<ClauseArray> m_clauses;
    RecordRef<Person> m_person;
    uint8_t m_kind = kContractNone;
    // One stored container id: a nation's for kind 1, else a club's.
    RecordRef<Club> m_club;
    RecordRef<Nation> m_nation;
    uint32_t m_wage = 0;
    ShortDate m_dateExpires;
    ShortDate m_dateStarted;
    uint8_t m_squadNumber = 255;
};
GS_DECLARE_POOL(Contract, kContractPoolBlocks)

// A person's contracts: a u8 count, then per contract a checked 0 byte and
// the contract.
class ContractList : public DatabaseObjectArray<Contract, CountWidth::U8>
{
    GS_POOLED(ContractList)

public:
    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;

    // The first club contract with that club; null when none.
    Contract* FindClubContract(const Club* club) const;
    // The first nation contract; null when none.
    Contract* FindNationContract() const;
    // The first club contract with another club; null when none.
    Contract* FindOtherClubContract(const Club* club) const;
    // Delete the first club contract with that club / the first nation
    // contract.
    void RemoveClubContract(const Club* club);
    void RemoveNationContract();
    // Keeps the club's contracts (co-owned flag cleared) and the nation
    // contracts; deletes every other club contract.
    void KeepOnlyClubContract(const Club* club);
};
GS_DECLARE_POOL(ContractList, kContractListPoolBlocks)
