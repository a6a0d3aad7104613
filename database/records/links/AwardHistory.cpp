#include "database/records/links/AwardHistory.h"

GS_DEFINE_POOL(AwardHistory, kAwardHistoryPoolBlocks)
GS_DEFINE_POOL(AwardHistoryArray, kAwardHistoryArrayPoolBlocks)

bool AwardHistory::InitNew()
{
    if (!DatabaseRecord::InitNew())
        return false;
    award.Clear();
    value = 0;
    person1.Clear();
    person2.Clear();
    person3.Clear();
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
    if (award)
        OwnerLinks::AttachAwardHistory(award, this);
}

bool AwardHistory::Serialize(DataArchive& archive)
{
    if (!(TransferReference(archive, award) && archive(value) &&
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

void AwardHistoryTable::RemovePersonReferences(Person* person)
{
    ClearReferencesTo(person, &AwardHistory::person1, &AwardHistory::person2, &AwardHistory::person3);
}

void AwardHistoryTable::RemoveAwardReferences(Award* award)
{
    if (!award)
        return;
    DeleteRecordsWhere([award](AwardHistory& history) { return history.award.Get() == award; },
                       [award](AwardHistory& history) { OwnerLinks::DetachFromAward(award, &history); });
}
