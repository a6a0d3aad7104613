/*
 * Builds the lists and names a page gallery walks through. RecordPanelCache's page table gives the
 * kinds that have pages and tells which of a record's listed sections have a page. Records of a
 * kind come from the editor's own search and editor records plus every database table. Records are
 * ranked by richness: how many sections they list, then how many bytes they write. PersonParts
 * supplies tests that FirstHolder runs on people. KindFileName and PageFileName both build their
 * file names through FileNameWords.
 */
#include "gui/support/PageGallery.h"

#include <algorithm>

#include <wx/app.h>

#include "application/panels/RecordPanelCache.h"
#include "database/Database.h"
#include "database/DataStream.h"
#include "database/FileHelpers.h"
#include "database/RecordArrays.h"
#include "database/RecordSections.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/texts/EditorRecord.h"
#include "database/search/SearchRecord.h"
#include "support/MemoryStreams.h"

namespace
{

// Keeps the order in which the record lists its sections; gives an empty list when GetSections
// returns false.
std::vector<int> ListedSections(DatabaseRecord& record)
{
    std::vector<int> ids;
    DBSectionArray sections;
    if (record.GetSections(sections))
        for (size_t i = 0; i < sections.GetCount(); ++i)
            ids.push_back(sections.GetAt(i)->GetSectionId());
    return ids;
}

std::vector<int> SectionsWhere(DatabaseRecord& record, bool withPage)
{
    std::vector<int> ids;
    // A section is kept when having a page entry for the record's type matches withPage, so the
    // two callers split ListedSections between them with nothing lost.
    for (int id : ListedSections(record))
        if ((RecordPanelCache::FindPageEntry(record.GetType(), id) != nullptr) == withPage)
            ids.push_back(id);
    return ids;
}

} // namespace

std::vector<int> KindsWithPages()
{
    std::vector<int> kinds;
    // std::find keeps each kind only at its first row, so the order follows the table.
    for (const RecordPageEntry& entry : RecordPanelCache::GetPageTable())
        if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end())
            kinds.push_back(entry.kind);
    return kinds;
}

std::vector<DatabaseRecord*> RecordsOfKind(Database& database, int kind)
{
    std::vector<DatabaseRecord*> records;
    // The search record and the editor record come first, ahead of any table record; the editor
    // record is looked up by the app's display name.
    for (DatabaseRecord* own : {static_cast<DatabaseRecord*>(GetSearchRecord()),
                                static_cast<DatabaseRecord*>(GetEditorRecord(wxTheApp->GetAppDisplayName()))})
        if (own->GetType() == kind)
            records.push_back(own);
    for (BaseDatabaseTable* table : database.GetRecordTables())
        for (DatabaseRecord* record : table->Records())
            if (record && record->GetType() == kind)
                records.push_back(record);
    return records;
}

std::vector<int> SectionsWithPages(DatabaseRecord& record)
{
    return SectionsWhere(record, true);
}

std::vector<int> SectionsWithoutPages(DatabaseRecord& record)
{
    return SectionsWhere(record, false);
}

size_t RecordRichness(DatabaseRecord& record)
{
    // The braces end the buffered stream's life before the bytes are counted.
    MemoryOutput bytes;
    {
        BufferedDataOutputStream out(bytes);
        record.Write(out);
    }
    // Sections outweigh bytes while bytes stay under a million: 4 sections and 10 bytes give
    // 4,000,010, which beats 3 sections and 900,000 bytes at 3,900,000.
    return ListedSections(record).size() * 1000000 + bytes.bytes().size();
}

std::pair<DatabaseRecord*, DatabaseRecord*> RichestAndPoorest(const std::vector<DatabaseRecord*>& records)
{
    // With one record it is both richest and poorest; with none, both are null.
    if (records.size() < 2)
        return {records.empty() ? nullptr : records[0], records.empty() ? nullptr : records[0]};
    std::pair<DatabaseRecord*, DatabaseRecord*> found{records[0], records[0]};
    size_t most = RecordRichness(*records[0]), least = most;
    // The loop visits records[0] again, which does no harm. Because the comparisons are strict,
    // the first of equals wins: with richness 5, 5, 2, the first record is richest and the third
    // poorest.
    for (DatabaseRecord* record : records)
    {
        const size_t richness = RecordRichness(*record);
        if (richness > most)
        {
            most = richness;
            found.first = record;
        }
        if (richness < least)
        {
            least = richness;
            found.second = record;
        }
    }
    return found;
}

const std::vector<PersonPart>& PersonParts()
{
    // Built once on the first call. Each entry's section id names the page that shows the part,
    // and its test says whether a person has it.
    static const std::vector<PersonPart> parts = {
        {"bans", kSectionPlayerData, [](const ActualPerson& p) { return p.GetBanCount() > 0; }},
        {"injuries", kSectionPlayerData, [](const ActualPerson& p) { return p.GetStartingInjuryCount() > 0; }},
        {"job preferences", kSectionPersonData, [](const ActualPerson& p) { return p.GetJobPreferences() != nullptr; }},
        {"an official's ratings", kSectionOfficialData,
         [](const ActualPerson& p) { return p.GetOfficial() != nullptr; }},
    };
    return parts;
}

DatabaseRecord* FirstHolder(const std::vector<DatabaseRecord*>& records, const PersonPart& part)
{
    const auto holder = std::find_if(records.begin(), records.end(), [&part](DatabaseRecord* record) {
        // The dynamic_cast skips records that are not people.
        const auto* person = dynamic_cast<ActualPerson*>(record);
        return person && part.holds(*person);
    });
    return holder == records.end() ? nullptr : *holder;
}

wxString FileNameWords(const wxString& text)
{
    wxString name;
    // For "Staff & Players", each run of separators becomes one dash: the space after "staff"
    // gives a dash, and "&" and the next space add nothing. Separators before the first letter add
    // nothing, and non-ASCII letters count as separators.
    for (wxUniChar c : LowerCase(text))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            name += c;
        else if (!name.empty() && name.Last() != '-')
            name += '-';
    // Drops a dash left by trailing separators, so "Cities!" gives "cities".
    if (!name.empty() && name.Last() == '-')
        name.RemoveLast();
    return name;
}

wxString KindFileName(int kind)
{
    static const std::pair<int, const char*> kNames[] = {{kKindSearchRecord, "search"},
                                                         {kKindEditorRecord, "editor"},
                                                         {kKindPerson, "person"},
                                                         {kKindClub, "club"},
                                                         {kKindTeam, "team"},
                                                         {kKindNation, "nation"},
                                                         {kKindNationalTeam, "national team"},
                                                         {kKindContinent, "continent"},
                                                         {kKindCity, "city"},
                                                         {kKindCompetition, "competition"},
                                                         {kKindStadium, "stadium"},
                                                         {kKindWeather, "weather"},
                                                         {kKindInjury, "injury"},
                                                         {kKindMediaSource, "media source"},
                                                         {kKindLanguage, "language"},
                                                         {kKindAward, "award"},
                                                         {kKindStageName, "stage name"},
                                                         {kKindRegion, "region"}};
    // Names go through FileNameWords, so "media source" gives "media-source"; a kind not in the
    // table gives an empty name.
    for (const auto& [code, name] : kNames)
        if (code == kind)
            return FileNameWords(name);
    return wxString();
}

wxString PageFileName(int kind, int sectionId)
{
    const SectionInfo* section = FindSectionInfo(sectionId);
    // A section with no info is titled "section", e.g. "person-section"; an unknown kind as well
    // gives "-section".
    return KindFileName(kind) + "-" + FileNameWords(section ? section->title : "section");
}
