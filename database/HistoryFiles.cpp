#include "database/HistoryFiles.h"

#include <wx/intl.h>

#include "database/Database.h"
#include "database/SourceFile.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/HistoryEntries.h"
#include "database/records/people/Person.h"

namespace
{
// The person side of one history kind.
template <class T>
struct PersonHistory;

template <>
struct PersonHistory<PlayingHistoryEntry>
{
    static int Count(const ActualPerson& p) { return p.GetPlayingHistoryCount(); }
    static PlayingHistoryEntry* At(const ActualPerson& p, int i)
    {
        return p.GetPlayingHistoryEntry(static_cast<uint8_t>(i));
    }
    static bool Add(ActualPerson& p, PlayingHistoryEntry* e) { return p.AddPlayingHistoryEntry(e); }
};

template <>
struct PersonHistory<NonPlayingHistoryEntry>
{
    static int Count(const ActualPerson& p) { return p.GetNonPlayingHistoryCount(); }
    static NonPlayingHistoryEntry* At(const ActualPerson& p, int i)
    {
        return p.GetNonPlayingHistoryEntry(static_cast<uint8_t>(i));
    }
    static bool Add(ActualPerson& p, NonPlayingHistoryEntry* e) { return p.AddNonPlayingHistoryEntry(e); }
};

// The person at a position or of a unique id when it keeps histories.
ActualPerson* HistoryOwner(Person* person)
{
    return person && person->HasRelationships() ? person->GetActualPerson() : nullptr;
}

// The persons of a database as owners of one history kind.
template <class T>
class PersonHistoryAccess
{
public:
    explicit PersonHistoryAccess(Database& database) : m_database(database) {}

    int32_t GetCount() const { return m_database.personTable->GetCount(); }
    int GetEntryCount(int32_t position, uint32_t& uniqueId) const
    {
        const ActualPerson* person = HistoryOwner(m_database.GetPerson(position));
        const int count = person ? PersonHistory<T>::Count(*person) : 0;
        if (count > 0)
            uniqueId = static_cast<uint32_t>(person->GetUniqueId());
        return count;
    }
    T* GetEntry(int32_t position, int index) const
    {
        const ActualPerson* person = HistoryOwner(m_database.GetPerson(position));
        return person ? PersonHistory<T>::At(*person, index) : nullptr;
    }
    ActualPerson* Find(uint32_t uniqueId) const { return HistoryOwner(m_database.FindPersonByUniqueId(uniqueId)); }
    bool Add(ActualPerson* person, T* entry) const { return PersonHistory<T>::Add(*person, entry); }

private:
    Database& m_database;
};
}

template <class T>
bool HistoryLinkedList<T>::Save(const wxFileName& folder, DatabaseProgress* progress)
{
    if (!m_database)
        return false;
    PersonHistoryAccess<T> access(*m_database);
    return m_database->WriteDataFiles(folder,
                                      {{GetIndexName(), kCurrentFileVersion},
                                       {GetIdName(), kHistoryIdDataVersion},
                                       {GetDataName(), kHistoryIdDataVersion}},
                                      [&](std::vector<GSDataOutputFile*>& out) {
                                          return WriteHistoryTriple<T>(*out[0], *out[1], *out[2], access, progress);
                                      });
}

template <class T>
bool HistoryLinkedList<T>::Load(const HeldFolder& folder, DatabaseProgress* progress)
{
    if (!m_database)
        return false;
    SourceDataFile index, ids, data;
    if (!index.Open(folder, GetIndexName(), kOldestFileVersion, kCurrentFileVersion))
        return m_database->Fail(index.DescribeFailure());
    if (!ids.Open(folder, GetIdName(), kHistoryIdDataVersion, kHistoryIdDataVersion))
        return m_database->Fail(ids.DescribeFailure());
    if (!data.Open(folder, GetDataName(), kHistoryIdDataVersion, kHistoryIdDataVersion))
        return m_database->Fail(data.DescribeFailure());
    PersonHistoryAccess<T> access(*m_database);
    if (ReadHistoryTriple<T>(index.Input(), ids.Input(), data.Input(), access, progress))
        return true;
    // The file that ran short, else the index that led the read astray.
    for (SourceDataFile* file : {&ids, &data})
        if (file->Input().HasRunShort())
            return m_database->Fail(file->DescribeFailure());
    return m_database->Fail(index.DescribeFailure());
}

template class HistoryLinkedList<PlayingHistoryEntry>;
template class HistoryLinkedList<NonPlayingHistoryEntry>;

bool Database::LoadHistories()
{
    return HistoryStep<PlayingHistoryEntry>(loadPlayingHistories, DataFileNames::kPlayingHistoryStem,
                                            "Loading Playing Histories", false) &&
           HistoryStep<NonPlayingHistoryEntry>(loadNonPlayingHistories, DataFileNames::kNonPlayingHistoryStem,
                                               "Loading Non Playing Histories", false);
}

bool Database::SaveHistories()
{
    return HistoryStep<PlayingHistoryEntry>(loadPlayingHistories, DataFileNames::kPlayingHistoryStem,
                                            "Saving Playing Histories", true) &&
           HistoryStep<NonPlayingHistoryEntry>(loadNonPlayingHistories, DataFileNames::kNonPlayingHistoryStem,
                                               "Saving Non Playing Histories", true);
}

template <class T>
bool Database::HistoryStep(bool wanted, const wxString& stem, const char* text, bool save)
{
    if (!wanted)
        return true;
    if (progress)
        progress->SetMessage(wxGetTranslation(text));
    HistoryLinkedList<T> list(stem, DataFileNames::kExtension, this);
    if (!(save ? list.Save(targetFolder, progress) : list.Load(sourceHeld.GetFolder(), progress)))
        return false;
    if (progress)
        progress->StageDone();
    return true;
}
