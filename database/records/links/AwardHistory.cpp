/*
 * Holds one entry of an award's history: the award, a word, three persons, three bytes and three
 * texts. After loading, each entry resolves its references and joins its award's list. Deleting an
 * award deletes its entries, while deleting a person only blanks the slots that named that person.
 */
#include "database/records/links/AwardHistory.h"

#include "database/Database.h"
#include "database/records/competitions/Award.h"
#include "database/records/people/Person.h"

GS_DEFINE_POOL(AwardHistory, kAwardHistoryPoolBlocks)
GS_DEFINE_POOL(AwardHistoryArray, kAwardHistoryArrayPoolBlocks)

bool AwardHistory::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    award.Clear();
    word1 = 0;
    person1.Clear();
    person2.Clear();
    person3.Clear();
    // Only the bytes are zeroed here; the texts are left as they are.
    for (uint8_t& byte : bytes)
        byte = 0;
    return true;
}

void AwardHistory::ResolvePointers(Database& database)
{
    database.ResolveAward(award);
    database.ResolvePerson(person1);
    database.ResolvePerson(person2);
    database.ResolvePerson(person3);
    // An entry whose award does not resolve joins no list.
    if (award)
        OwnerLinks::AttachAwardHistory(award, this);
}

bool AwardHistory::Serialize(DataArchive& archive)
{
    // The layout is award, word1, the three persons, the three bytes, the three texts, then the
    // base record.
    if (!(TransferReference(archive, award) && archive(word1) &&
          TransferReferences(archive, false, person1, person2, person3)))
        return false;
    for (uint8_t& byte : bytes)
        if (!archive(byte))
            return false;
    for (wxString& text : texts)
        if (!archive(text))
            return false;
    return DatabaseRecord::Serialize(archive);
}

void AwardHistoryTable::ForgetPerson(Person* person)
{
    // Each of the three slots that holds the person is cleared, and the entry itself stays.
    ClearReferencesTo(person, &AwardHistory::person1, &AwardHistory::person2, &AwardHistory::person3);
}

void AwardHistoryTable::ForgetAward(Award* award)
{
    if (!award)
        return;
    // Each matching entry leaves the award's list before it is deleted.
    DeleteRecordsWhere([award](AwardHistory& history) { return history.award.Get() == award; },
                       [award](AwardHistory& history) { OwnerLinks::DetachFromAward(award, &history); });
}
