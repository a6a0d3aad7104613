// Base classes of every record: stored, named and answering properties.
#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "database/DataStream.h"
#include "database/PropertyValue.h"
#include "database/RecordRef.h"
#include "database/RecordSections.h"
#include "database/Streamable.h"

class Database;
class Language;
class DBSectionArray;
class Relationship;

// Record kind codes.
enum RecordKind : int32_t
{
    kKindNone = 0,
    kKindSearchRecord = 1,
    kKindEditorRecord = 2,
    kKindPerson = 3,
    kKindClub = 4,
    kKindTeam = 5,
    kKindNation = 6,
    kKindNationalTeam = 7,
    kKindContinent = 8,
    kKindCity = 9,
    kKindCompetition = 10,
    kKindStadium = 11,
    kKindWeather = 12,
    kKindInjury = 13,
    kKindMediaSource = 14,
    kKindLanguage = 15,
    kKindAward = 16,
    kKindStageName = 17,
    kKindRegion = 18,
};

// Delete modes of GetDeleteMode.
enum RecordDeleteMode : int32_t
{
    kDeleteNever = 0,
    kDeleteAlways = 1,
    kDeleteWithAllLanguages = 2,
};

// The process-wide unique-id counter.
int32_t GetUniqueIdCounter();
// Raises the counter past a unique id read from a file.
void NoteLoadedUniqueId(int32_t uniqueId);
// Takes the next unique id; false (and nothing taken) when the counter is
// exhausted.
bool TakeNextUniqueId(int32_t& uniqueId);
// For tests only: sets the counter (which may then lie past INT32_MAX) and
// answers its previous value, so that a test can put it back.
int64_t ResetUniqueIdCounterForTests(int64_t value);

// The base of every record: one interface for names, properties, sections
// and the stored layout, with the ids beside one virtual-table pointer.
class DatabaseRecord : public Propertied
{
public:
    DatabaseRecord() = default;
    ~DatabaseRecord() override = default;
    // Starts fetching the parts the record owns, a few records before it is
    // deleted.
    virtual void PrefetchParts() const {}

    // Prepares a record created by the user; false when no unique id is left.
    virtual bool InitNew();
    // Prepares a record created in a database: InitNew, and for a kind that
    // comes with records of other tables (a club's first team, a person's
    // rating records), those made and entered in that database's tables.
    virtual bool InitNewIn(Database& database);
    virtual void ResolvePointers(Database& database);
    virtual uint8_t GetSubtype() const { return 0; }
    virtual int32_t GetType() const { return kKindNone; }
    virtual bool MatchesName(const wxString& text);
    virtual bool IsSearchable() const { return true; }
    virtual bool IsBookmarkRemovable() const { return true; }
    virtual int32_t GetDeleteMode() const { return kDeleteNever; }
    virtual bool GetSortValue(uint32_t tag, PropertyValue& value);
    virtual bool GetSections(DBSectionArray& sections);
    virtual int32_t GetDefaultSectionId() const { return -1; }
    virtual int32_t GetImageIndex() const { return -1; }
    virtual bool IsBookmarkable() const { return true; }

    // The relationships of persons, clubs and nations; other records have
    // none.
    virtual uint8_t GetRelationshipCount() { return 0; }
    // Null when the index is out of range.
    virtual Relationship* GetRelationship(uint8_t /*index*/) { return nullptr; }
    // Appends and takes ownership; false (the caller keeps it) when full or
    // when the record keeps no relationships.
    virtual bool AddRelationship(Relationship* /*relationship*/) { return false; }
    // Removes and deletes it.
    virtual void RemoveRelationship(Relationship* /*relationship*/) {}
    // Removes and deletes the entry at the index; nothing when out of range.
    virtual void RemoveRelationshipAt(uint8_t /*index*/) {}

    bool GetProperty(uint32_t tag, PropertyValue& value) override;

    virtual bool Read(BufferedDataInputStream& in);
    virtual bool Write(BufferedDataOutputStream& out);
    // The stored layout in both directions; records override it, transfer
    // their own fields and end with DatabaseRecord::Serialize.
    virtual bool Serialize(DataArchive& archive);

    int32_t GetDatabaseId() const { return m_databaseId; }
    void SetDatabaseId(int32_t id) { m_databaseId = id; }
    int32_t GetUniqueId() const { return m_uniqueId; }
    void SetUniqueId(int32_t id) { m_uniqueId = id; }

    bool GetSectionTitle(int32_t sectionId, wxString& title);

private:
    int32_t m_databaseId = -1;
    int32_t m_uniqueId = -1;
};
// Growth of the base costs every record: it must be a conscious choice.
static_assert(sizeof(void*) != 8 || sizeof(DatabaseRecord) <= 16, "the record base grew");

// A record as the name source of a property value.
template <class T>
StringClient* AsStringClient(T* record)
{
    return record;
}

// A record as the target of a stored reference.
template <class T>
const DatabaseRecord* AsRecord(T* record)
{
    return record;
}

// A record as a T (run-time checked); null when it is not one.
template <class T>
T* RecordAs(DatabaseRecord* record, T* /*type*/)
{
    return dynamic_cast<T*>(record);
}

// A record as the general target of a reference (e.g. a relationship).
template <class T>
DatabaseRecord* AsTarget(T* record)
{
    return const_cast<DatabaseRecord*>(AsRecord(record));
}

// The database id a reference orders by: its stored id while unresolved,
// else its record's; false for no record (or a negative stored id).
template <class T>
bool ReferenceOrderId(const RecordRef<T>& ref, int32_t& id)
{
    if (!ref.IsResolved())
    {
        id = ref.GetRawId();
        return id >= 0;
    }
    const DatabaseRecord* record = AsRecord(ref.Get());
    if (!record)
        return false;
    id = record->GetDatabaseId();
    return true;
}

// Orders two references by database id, no record first or (noneFirst
// false) last. Negative before, 0 equal, positive after.
template <class T>
int CompareReferencedIds(const RecordRef<T>& a, const RecordRef<T>& b, bool noneFirst)
{
    int32_t idA = 0, idB = 0;
    const bool hasA = ReferenceOrderId(a, idA);
    const bool hasB = ReferenceOrderId(b, idB);
    if (hasA != hasB)
        return hasA == noneFirst ? 1 : -1;
    if (!hasA || idA == idB)
        return 0;
    return idA < idB ? -1 : 1;
}

// Reference writers: database id or unique id, -1 for none.
bool WriteRecordReference(BufferedDataOutputStream& out, const DatabaseRecord* record);
bool WriteRecordUniqueId(BufferedDataOutputStream& out, const DatabaseRecord* record);

// Transfers a reference stored as a database id (or, with unique set, as a
// unique id). Reading leaves the raw id for ResolvePointers; writing an
// unresolved reference writes its raw id back.
template <class T>
bool TransferReference(DataArchive& archive, RecordRef<T>& ref, bool unique = false)
{
    if (archive.IsReading())
    {
        int32_t id = -1;
        if (!archive(id))
            return false;
        ref.SetRawId(id);
        return true;
    }
    if (!ref.IsResolved())
        return archive.GetOutput()->WriteInt32(ref.GetRawId());
    const DatabaseRecord* record = AsRecord(ref.Get());
    return unique ? WriteRecordUniqueId(*archive.GetOutput(), record)
                  : WriteRecordReference(*archive.GetOutput(), record);
}

// Base of every per-language text record.
class LangDBRecord : public Streamable
{
public:
    explicit LangDBRecord(Language* language) : m_language(language) {}
    ~LangDBRecord() override = default;

    Language* GetLanguage() const { return m_language; }

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    virtual bool Serialize(DataArchive& archive) = 0;

private:
    Language* m_language;
};

// One editing page of a record.
class DatabaseRecordSection : public Streamable
{
public:
    DatabaseRecordSection() = default;
    DatabaseRecordSection(const wxString& title, int32_t sectionId, int32_t pictureIndex)
        : m_title(title), m_sectionId(sectionId), m_pictureIndex(pictureIndex)
    {
    }

    const wxString& GetTitle() const { return m_title; }
    int32_t GetSectionId() const { return m_sectionId; }
    int32_t GetPictureIndex() const { return m_pictureIndex; }

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;

private:
    wxString m_title;
    int32_t m_sectionId = -1;
    int32_t m_pictureIndex = 0;
};
