/*
 * Holds a person's contracts with clubs and nations, each with bonuses, wage, dates, squad number
 * and an optional array of typed clauses. Serialize does both reading and writing through one
 * archive and places fixed constants and zero bytes around the fields. The kind is transferred
 * before the single container id, and it decides whether that id is a nation's or a club's;
 * ResolvePointers makes the same choice. The list puts a zero byte before each contract and offers
 * finders by kind and club.
 */
#include "database/records/people/Contract.h"

#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"
#include "database/records/people/Person.h"

GS_DEFINE_RELEASABLE_POOL(Clause, kClausePoolBlocks)
GS_DEFINE_RELEASABLE_POOL(ClauseArray, kClauseArrayPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(Contract, kContractPoolBlocks)
GS_DEFINE_RELEASABLE_POOL(ContractList, kContractListPoolBlocks)

namespace
{
using u8 = uint8_t;
}

bool Clause::Read(BufferedDataInputStream& in)
{
    return in.ReadUInt8(m_type) && in.ReadInt32(m_value);
}

bool Clause::Write(BufferedDataOutputStream& out)
{
    return out.WriteUInt8(m_type) && out.WriteInt32(m_value);
}

// Scans in stored order, so when a type appears twice the first clause wins; null entries are
// skipped.
int32_t ClauseArray::GetClause(uint8_t type) const
{
    for (const Clause* clause : Elements())
        if (clause && clause->GetType() == type)
            return clause->GetValue();
    return -1;
}

bool ClauseArray::SetClause(uint8_t type, int32_t value)
{
    // Also returns true at once for -1 when no clause of the type exists, because GetClause
    // reports -1 for none.
    if (GetClause(type) == value)
        return true;
    const auto& clauses = Elements();
    // Walks from the end, so the last clause of the type is changed while GetClause reads the
    // first; the i-- > 0 test stops after index 0 without the unsigned index wrapping.
    for (size_t i = clauses.size(); i-- > 0;)
    {
        Clause* clause = clauses[i];
        if (!clause || clause->GetType() != type)
            continue;
        if (value >= 0)
            clause->SetValue(value);
        else
            Delete(clause);
        return true;
    }
    // Removing a type that is absent changes nothing.
    if (value < 0)
        return true;
    // The unique_ptr frees the new clause if Add refuses it, and lets go of it only after Add
    // succeeds.
    std::unique_ptr<Clause> clause(new Clause(type, value));
    if (!Add(clause.get()))
        return false;
    clause.release();
    return true;
}

Contract::Contract() = default;

Contract::~Contract() = default;

void Contract::Init(Person* person, uint8_t flags)
{
    // The clause array is dropped and the kind is set to none, so GetClub and GetNation return
    // null until SetContainer is called.
    m_contractType = 4;
    m_appearanceBonus = 0;
    m_goalBonus = 0;
    m_flags = flags;
    m_clauses.reset();
    m_person = person;
    m_kind = kContractNone;
    m_club.Clear();
    m_nation.Clear();
    m_wage = 0;
    m_dateExpires = ShortDate();
    m_dateStarted = ShortDate();
    m_squadNumber = 255;
}

GS_ARCHIVED_STREAMABLE(Contract)

bool Contract::Serialize(DataArchive& archive)
{
    // Each step runs only when all earlier ones succeeded; the constants and zero bytes sit at
    // fixed places in the stored layout, so their order must match the file exactly.
    if (!(archive(m_contractType) && archive.ZeroBytes(1) && archive.Constant(uint16_t(0)) &&
          archive(m_appearanceBonus) && archive(m_goalBonus) && archive.Constant(uint32_t(0)) &&
          archive.Constant(uint32_t(0)) && archive.Constant(uint32_t(0)) && archive.Ignored8(0) &&
          archive.ZeroBytes(1) && archive(m_flags) && TransferOptionalList(archive, m_clauses)))
        return false;
    if (!(archive.ZeroBytes(2) && archive.Constant(u8(100)) && TransferReference(archive, m_person) && archive(m_kind)))
        return false;
    // One container id, a nation's or a club's by the kind just transferred.
    const bool nation = m_kind == kContractNation;
    // Both references are cleared before one is filled, so the other cannot keep an earlier id.
    if (archive.IsReading())
    {
        m_club.Clear();
        m_nation.Clear();
    }
    // Kind none (255) also goes through the club reference, like a club contract.
    if (!(nation ? TransferReference(archive, m_nation) : TransferReference(archive, m_club)))
        return false;
    // The constant bytes here and before the squad number depend on whether the contract is a
    // nation's: 255 or 2 here, 0 or 25 later.
    if (!(archive(m_wage) && archive(m_dateExpires) && archive.Constant(u8(nation ? 255 : 2))))
        return false;
    // Only files of version 1040 or later hold this extra 255 byte.
    if (archive.Since(kContractMarkerVersion) && !archive.Constant(u8(255)))
        return false;
    return archive.ZeroBytes(1) && archive.Constant(uint64_t(0)) && archive(m_dateStarted) && archive.ZeroBytes(1) &&
           archive.Constant(u8(nation ? 0 : 25)) && archive(m_squadNumber) && archive.ZeroBytes(4);
}

void Contract::ResolvePointers(Database& database)
{
    database.ResolvePerson(m_person);
    // Chooses the reference by kind as Serialize does; kind none resolves the club reference.
    if (m_kind == kContractNation)
        database.ResolveNation(m_nation);
    else
        database.ResolveClub(m_club);
}

void Contract::SetContainer(Club* club)
{
    // Clearing the other reference leaves at most one container set; a null club gives kind none.
    m_nation.Clear();
    m_club = club;
    m_kind = club ? kContractClub : kContractNone;
}

void Contract::SetContainer(Nation* nation)
{
    m_club.Clear();
    m_nation = nation;
    m_kind = nation ? kContractNation : kContractNone;
}

Club* Contract::GetClub() const
{
    // The kind decides: a contract of kind nation or none yields null here whatever the club
    // reference holds.
    return m_kind == kContractClub ? m_club.Get() : nullptr;
}

Nation* Contract::GetNation() const
{
    return m_kind == kContractNation ? m_nation.Get() : nullptr;
}

int32_t Contract::GetClause(uint8_t type) const
{
    return m_clauses ? m_clauses->GetClause(type) : 0;
}

bool Contract::SetClause(uint8_t type, int32_t value)
{
    // Example: 300 keeps its low byte and becomes 44, and 200 becomes -56; a negative result then
    // removes the clause in ClauseArray::SetClause.
    if (IsPercentageClause(type))
        value = static_cast<int8_t>(value);
    // The array is created even when the value only removes a clause, so a contract can end up
    // with an empty array.
    if (!m_clauses)
        m_clauses.reset(new ClauseArray());
    return m_clauses->SetClause(type, value);
}

bool ContractList::Read(BufferedDataInputStream& in)
{
    size_t count = 0;
    if (!ReadCount(in, CountWidth::U8, 2, count, GetCount()))
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        // The zero byte checked here is the one Write puts before each contract.
        if (!in.ExpectUInt8(0, true))
            return false;
        // The unique_ptr frees a contract that fails to read or cannot be added; on failure,
        // contracts added earlier stay in the list.
        std::unique_ptr<Contract> contract(new Contract());
        if (!contract->Read(in) || !Add(contract.get()))
            return false;
        contract.release();
    }
    return true;
}

bool ContractList::Write(BufferedDataOutputStream& out)
{
    if (!WriteCount(out, CountWidth::U8, GetCount()))
        return false;
    for (Contract* contract : Elements())
        if (!out.WriteUInt8(0) || !out.WriteStreamable(contract))
            return false;
    return true;
}

Contract* ContractList::FindClubContract(const Club* club) const
{
    for (Contract* contract : Elements())
        if (contract && contract->GetKind() == kContractClub && contract->GetClub() == club)
            return contract;
    return nullptr;
}

Contract* ContractList::FindNationContract() const
{
    for (Contract* contract : Elements())
        if (contract && contract->GetKind() == kContractNation)
            return contract;
    return nullptr;
}

// Returns the first club contract, in stored order, whose club differs from the given one.
Contract* ContractList::FindOtherClubContract(const Club* club) const
{
    for (Contract* contract : Elements())
        if (contract && contract->GetKind() == kContractClub && contract->GetClub() != club)
            return contract;
    return nullptr;
}

void ContractList::RemoveClubContract(const Club* club)
{
    // Only the first match is removed; other contracts with the same club stay.
    if (Contract* contract = FindClubContract(club))
        Delete(contract);
}

void ContractList::RemoveNationContract()
{
    if (Contract* contract = FindNationContract())
        Delete(contract);
}

void ContractList::KeepOnlyClubContract(const Club* club)
{
    auto& contracts = Elements();
    // Walks backwards so that removing an element does not shift the ones still to be visited.
    for (size_t i = contracts.size(); i-- > 0;)
    {
        Contract* contract = contracts[i];
        // Nation contracts and null entries are passed over and kept.
        if (!contract || contract->GetKind() != kContractClub)
            continue;
        if (contract->GetClub() == club)
            contract->SetCoownedFlag(false);
        else
            Delete(contract);
    }
}
