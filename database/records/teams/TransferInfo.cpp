/*
 * Defines the memory pools and stored layouts of the clause types a club keeps, and the list that
 * reads and writes them. On disk each element is a one-byte type code followed by its type's
 * Serialize layout, and CreateTransferInfo turns a code read back into a new default object. After
 * loading, ResolvePointers turns the stored ids into live references. When a person or club is
 * deleted, each element decides whether the deletion removes it: person-and-club clauses answer
 * true and the list deletes them, while the record-holder entry keeps the holder's names and stays
 * in the list.
 */
#include "database/records/teams/TransferInfo.h"

#include "database/DataStream.h"
#include "database/Database.h"
#include "database/records/clubs/Club.h"
#include "database/records/people/ActualPerson.h"

GS_DEFINE_POOL(NextSalePercentageInfo, kNextSalePercentageInfoPoolBlocks)
GS_DEFINE_POOL(AppearanceMoneyInfo, kAppearanceMoneyInfoPoolBlocks)
GS_DEFINE_POOL(PlayerBuyBackInfo, kPlayerBuyBackInfoPoolBlocks)
GS_DEFINE_POOL(PromotionCashInfo, kPromotionCashInfoPoolBlocks)
GS_DEFINE_POOL(StartingPlayerRecordInfo, kStartingPlayerRecordInfoPoolBlocks)
GS_DEFINE_POOL(CupYearPoints, kCupYearPointsPoolBlocks)
GS_ARCHIVED_STREAMABLE(CupYearPoints)
GS_DEFINE_POOL(ClubCupPoints, kClubCupPointsPoolBlocks)
GS_DEFINE_POOL(TransferInfoList, kTransferInfoListPoolBlocks)

namespace
{
// Check value stored after a next-sale percentage.
constexpr uint8_t kNextSaleCheck = 79;
}

GS_ARCHIVED_STREAMABLE(TransferInfo)

bool TransferInfo::Serialize(DataArchive&)
{
    // An element type without a layout of its own stores nothing after its type code.
    return true;
}

void TransferInfo::ResolvePointers(Database&) {}

bool TransferInfo::ForgetPerson(const Person*)
{
    // Answering false keeps the element in the list.
    return false;
}

bool TransferInfo::ForgetClub(const Club*)
{
    return false;
}

void PersonClubClause::ResolvePointers(Database& database)
{
    database.ResolvePersonByUniqueId(person);
    database.ResolveClub(club);
}

bool PersonClubClause::ForgetPerson(const Person* deleted)
{
    // A null pointer never matches, so forgetting null removes nothing; a match asks the list to
    // delete the whole clause.
    return deleted && person.Get() == deleted;
}

bool PersonClubClause::ForgetClub(const Club* deleted)
{
    return deleted && club.Get() == deleted;
}

bool NextSalePercentageInfo::Serialize(DataArchive& archive)
{
    // The field order is the stored order, and the && chain stops at the first failure, leaving
    // later fields untouched; the trailing constant must stay last.
    return TransferReference(archive, person, true) && TransferReference(archive, club) && archive(percentage) &&
           archive.Constant(kNextSaleCheck);
}

bool AppearanceMoneyInfo::Serialize(DataArchive& archive)
{
    return TransferReference(archive, person, true) && TransferReference(archive, club) && archive(cash) &&
           archive(appearances) && archive(appearancesSoFar) && archive(paymentType);
}

bool CashClause::Serialize(DataArchive& archive)
{
    // Unlike the other clauses, cash comes before the club here; swapping them would misread
    // existing data.
    return TransferReference(archive, person, true) && archive(cash) && TransferReference(archive, club);
}

bool StartingPlayerRecordInfo::Serialize(DataArchive& archive)
{
    // Both names are stored after both counts, not next to their holder.
    return TransferReference(archive, mostAppsPerson, true) && archive(appearances) &&
           TransferReference(archive, mostGoalsPerson, true) && archive(goals) && archive(mostAppsFirstName) &&
           archive(mostAppsSecondName) && archive(mostGoalsFirstName) && archive(mostGoalsSecondName);
}

void StartingPlayerRecordInfo::ResolvePointers(Database& database)
{
    database.ResolvePersonByUniqueId(mostAppsPerson);
    database.ResolvePersonByUniqueId(mostGoalsPerson);
}

namespace
{
// Sets a record holder with his names (empty for one without names).
void SetHolder(RecordRef<Person>& holder, wxString& firstName, wxString& secondName, Person* person)
{
    holder = person;
    // A null person, or one that is not an ActualPerson, leaves both names empty while the holder
    // is still set.
    if (!GetPersonNameTexts(person, firstName, secondName))
    {
        firstName.clear();
        secondName.clear();
    }
}

// A deleted holder: his names stay, the person goes.
void ForgetHolder(RecordRef<Person>& holder, wxString& firstName, wxString& secondName, const Person* person)
{
    // Null and any other person are ignored, so ForgetPerson can call this for both holders
    // without checking first.
    if (!person || holder.Get() != person)
        return;
    // Temporaries are used because GetPersonNameTexts clears its outputs; reading straight into
    // the fields would wipe stored names for a person without names.
    wxString first, second;
    if (GetPersonNameTexts(person, first, second))
    {
        firstName = first;
        secondName = second;
    }
    holder.Clear();
}
}

bool GetPersonNameTexts(const Person* person, wxString& firstName, wxString& secondName)
{
    // Clearing first means a false result always leaves both empty; a missing single entry leaves
    // only that half empty and still returns true.
    firstName.clear();
    secondName.clear();
    const auto* actual = dynamic_cast<const ActualPerson*>(person);
    if (!actual)
        return false;
    if (const PersonName* name = actual->GetFirstNameEntry())
        firstName = name->GetText();
    if (const PersonName* name = actual->GetSecondNameEntry())
        secondName = name->GetText();
    return true;
}

bool StartingPlayerRecordInfo::ForgetPerson(const Person* person)
{
    ForgetHolder(mostAppsPerson, mostAppsFirstName, mostAppsSecondName, person);
    ForgetHolder(mostGoalsPerson, mostGoalsFirstName, mostGoalsSecondName, person);
    // Always false, so the entry survives even when both holders were deleted.
    return false;
}

void StartingPlayerRecordInfo::SetMostAppsPerson(Person* person)
{
    SetHolder(mostAppsPerson, mostAppsFirstName, mostAppsSecondName, person);
}

void StartingPlayerRecordInfo::SetMostGoalsPerson(Person* person)
{
    SetHolder(mostGoalsPerson, mostGoalsFirstName, mostGoalsSecondName, person);
}

bool StartingPlayerRecordInfo::IsEmpty() const
{
    return !mostAppsPerson.Get() && !mostGoalsPerson.Get() && mostAppsFirstName.empty() && mostAppsSecondName.empty() &&
           mostGoalsFirstName.empty() && mostGoalsSecondName.empty() && appearances == 0 && goals == 0;
}

bool CupYearPoints::Serialize(DataArchive& archive)
{
    return archive(first) && archive(second);
}

bool ClubCupPoints::Serialize(DataArchive& archive)
{
    return archive(points);
}

TransferInfo* CreateTransferInfo(uint8_t code)
{
    // Codes 5, 6, 7, 9, 12 and 16 map to classes; CashClause has no code and is never created
    // here. Any other code gives null, which makes the list read fail.
    switch (code)
    {
    case NextSalePercentageInfo::kType:
        return new NextSalePercentageInfo();
    case AppearanceMoneyInfo::kType:
        return new AppearanceMoneyInfo();
    case PlayerBuyBackInfo::kType:
        return new PlayerBuyBackInfo();
    case StartingPlayerRecordInfo::kType:
        return new StartingPlayerRecordInfo();
    case PromotionCashInfo::kType:
        return new PromotionCashInfo();
    case ClubCupPoints::kType:
        return new ClubCupPoints();
    default:
        return nullptr;
    }
}

bool TransferInfoList::ReadWithProgress(BufferedDataInputStream& in, DatabaseProgress*)
{
    size_t count = 0;
    if (!ReadCount(in, CountWidth::U16, 2, count, GetCount()))
        return false;
    // Elements are appended after any already held; nothing is cleared first.
    Elements().reserve(GetCount() + RoomFor(in, count));
    for (size_t i = 0; i < count; ++i)
    {
        uint8_t code = 0;
        if (!in.ReadUInt8(code))
            return false;
        // The unique_ptr deletes the element if its Read fails; elements pushed earlier stay in
        // the list.
        std::unique_ptr<TransferInfo> element(CreateTransferInfo(code));
        if (!element || !element->Read(in))
            return false;
        Elements().push_back(element.release());
    }
    return true;
}

bool TransferInfoList::WriteWithProgress(BufferedDataOutputStream& out, DatabaseProgress*)
{
    // A null element stops the write after the count has already gone out.
    if (!WriteCount(out, CountWidth::U16, GetCount()))
        return false;
    for (TransferInfo* element : *this)
        if (!element || !out.WriteUInt8(element->GetType()) || !element->Write(out))
            return false;
    return true;
}

uint16_t TransferInfoList::CountOfType(uint8_t code) const
{
    uint16_t count = 0;
    // Null elements are skipped; only exact code matches count.
    for (const TransferInfo* element : *this)
        if (element && element->GetType() == code)
            ++count;
    return count;
}

TransferInfo* TransferInfoList::GetOfType(uint8_t code, uint16_t n) const
{
    for (TransferInfo* element : *this)
        if (element && element->GetType() == code && n-- == 0)
            return element;
    return nullptr;
}

PlayerBuyBackInfo* TransferInfoList::GetPlayerBuyBackInfo(uint16_t n) const
{
    return static_cast<PlayerBuyBackInfo*>(GetOfType(PlayerBuyBackInfo::kType, n));
}

NextSalePercentageInfo* TransferInfoList::GetNextSalePercentageInfo(uint16_t n) const
{
    return static_cast<NextSalePercentageInfo*>(GetOfType(NextSalePercentageInfo::kType, n));
}

AppearanceMoneyInfo* TransferInfoList::GetAppearanceMoneyInfo(uint16_t n) const
{
    return static_cast<AppearanceMoneyInfo*>(GetOfType(AppearanceMoneyInfo::kType, n));
}

StartingPlayerRecordInfo* TransferInfoList::GetStartingPlayerRecordInfo() const
{
    // Only the first record entry is returned; any later ones are never reached this way.
    return static_cast<StartingPlayerRecordInfo*>(GetOfType(StartingPlayerRecordInfo::kType, 0));
}

void TransferInfoList::ForgetPerson(const Person* person)
{
    // DeleteWhere both takes out and deletes each element for which the lambda answers true.
    DeleteWhere([person](TransferInfo* element) { return element && element->ForgetPerson(person); });
}

void TransferInfoList::ForgetClub(const Club* club)
{
    DeleteWhere([club](TransferInfo* element) { return element && element->ForgetClub(club); });
}

void TransferInfoList::RemovePersonEntries(const Person* person)
{
    // Only elements whose GetPerson matches are removed; the record entry answers null, so it is
    // never removed here.
    DeleteWhere([person](TransferInfo* element) { return person && element && element->GetPerson() == person; });
}
