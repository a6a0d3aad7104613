/*
 * Defines the pools and statics of the test record classes and the record's stored form. Its field
 * order matches the header: value, label, friend, partner, then the base record's fields. Pointer
 * resolution happens only once a test sets resolveTable.
 */
#include "support/TestRecords.h"

#include "database/Database.h"

GS_DEFINE_POOL(TestRecordLang, 16)
GS_DEFINE_POOL(TestRecord, 8)

int32_t TestRecord::failOnValue = INT32_MIN;
BaseDatabaseTable* TestRecord::resolveTable = nullptr;

bool TestRecord::GetName(wxString& name)
{
    name = label;
    return !label.empty();
}

bool TestRecord::Serialize(DataArchive& archive)
{
    if (!archive(value) || !archive(label))
        return false;
    // Only reading fails, and only after value and label are consumed; writing a record with this
    // value still succeeds.
    if (archive.IsReading() && value == failOnValue)
        return false;
    return TransferReference(archive, friendRef) && TransferReference(archive, partnerRef, true) &&
           DatabaseRecord::Serialize(archive);
}

void TestRecord::ResolvePointers(Database&)
{
    if (!resolveTable)
        return;
    auto* table = static_cast<TestRecordTable*>(resolveTable);
    Database::ResolveById(friendRef, *table);
    Database::ResolveByUniqueId(partnerRef, *table);
}

TestRecordLang* TestRecord::AddLanguage(Language* language)
{
    auto* entry = TestRecordLang::Create(language);
    texts.Add(entry);
    return entry;
}
