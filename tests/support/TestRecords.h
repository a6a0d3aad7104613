// A small record class with a per-language text class, for testing tables,
// arrays and the database without the real record classes.
#pragma once

#include "database/DatabaseRecord.h"
#include "database/DatabaseTable.h"
#include "database/PoolAllocator.h"
#include "database/RecordArrays.h"

class TestRecord;

// Per-language name of a test record.
class TestRecordLang : public LangDBRecord
{
public:
    GS_POOLED(TestRecordLang)
    explicit TestRecordLang(Language* language) : LangDBRecord(language) {}
    static TestRecordLang* Create(Language* language) { return new TestRecordLang(language); }

    bool Serialize(DataArchive& archive) override { return archive(name); }

    wxString name;
};
GS_DECLARE_POOL(TestRecordLang, 16)

// Stored as: i32 value, text label, i32 friend (database id), i32 partner
// (unique id), then the two ids.
class TestRecord : public DatabaseRecord
{
public:
    GS_POOLED(TestRecord)
    using LangType = TestRecordLang;

    TestRecord() = default;
    explicit TestRecord(uint8_t subtype) : subtype(subtype) {}

    bool GetName(wxString& name) override;
    uint8_t GetSubtype() const override { return subtype; }
    int32_t GetType() const override { return kind; }
    bool IsSearchable() const override { return searchable; }
    bool Serialize(DataArchive& archive) override;
    void ResolvePointers(Database& database) override;

    TestRecordLang* AddLanguage(Language* language);
    TestRecordLang* GetLanguage(Language* language) const { return texts.Find(language); }

    int32_t value = 0;
    wxString label;
    uint8_t subtype = 0;
    int32_t kind = 0;
    bool searchable = true;
    // Fails the next read when set (to test failing elements).
    static int32_t failOnValue;
    RecordRef<TestRecord> friendRef;
    RecordRef<TestRecord> partnerRef;
    // Table the references resolve in (set by the test).
    static BaseDatabaseTable* resolveTable;
    DatabaseLanguageArray<TestRecordLang> texts;
};
GS_DECLARE_POOL(TestRecord, 8)

// A table whose subtype byte chooses: 1 and 2 make records, anything else
// fails.
class TestRecordTable : public DatabaseTable<TestRecord>
{
public:
    explicit TestRecordTable(int32_t kind = 0, bool checkSubtype = false)
        : DatabaseTable<TestRecord>(kind), m_checkSubtype(checkSubtype)
    {
    }

protected:
    TestRecord* CreateRecord(uint8_t subtype) override
    {
        if (m_checkSubtype && subtype != 1 && subtype != 2)
            return nullptr;
        return new TestRecord(subtype);
    }

private:
    bool m_checkSubtype;
};
