/*
 * Builds the record tables and containers in a fixed order and keeps them through Own, then
 * answers each lookup by forwarding it to the table of that kind, by index, by id or by unique id.
 * Clearing and destruction both ask the arena first whether it can release whole, so that records
 * of releasable classes go with the arena's memory rather than being taken apart one by one. Data
 * files are written either into a staging set already open in m_staged or into a fresh StagedFiles
 * that is committed once the body succeeds. One process-wide instance is made on the first request
 * and deleted on demand or at exit.
 */
#include "database/Database.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "database/FileHelpers.h"
#include "database/RecordTables.h"
#include "database/StagedFiles.h"

namespace
{
// The instance GetDatabase returns; null until it is first asked for, and null again after
// DeleteDatabase.
Database* g_database = nullptr;

// Stages of a save into the source folder with no option set; a save into
// another folder copies the missing files as one more.
constexpr int kSaveStages = 71;

// The folder part of a file name, with its volume, as a std::filesystem path for the checks in
// IsSameFolder.
std::filesystem::path FolderPath(const wxFileName& folder)
{
    return ToFsPath(folder.GetPath(wxPATH_GET_VOLUME));
}
}

// Every table goes through Own, which keeps it for Clear and the destructor; only the three link
// and language tables below pass false as its second argument.
Database::Database()
{
    positionWeightings = Own(new PositionWeightings());
    jobWeightings = Own(new JobWeightings());
    awardTable = Own(new AwardTable(kKindAward));
    cityTable = Own(new CityTable(kKindCity));
    clubTable = Own(new ClubTable(kKindClub));
    competitionTable = Own(new CompetitionTable(kKindCompetition));
    continentTable = Own(new ContinentTable(kKindContinent));
    currencyTable = Own(new CurrencyTable());
    injuryTable = Own(new InjuryTable(kKindInjury));
    mediaSourceTable = Own(new MediaSourceTable(kKindMediaSource));
    languageTable = Own(new LanguageTable());
    nationTable = Own(new NationTable(kKindNation));
    firstNameTable = Own(new PersonNameTable());
    secondNameTable = Own(new PersonNameTable());
    commonNameTable = Own(new PersonNameTable());
    regionTable = Own(new RegionTable(kKindRegion));
    stadiumTable = Own(new StadiumTable(kKindStadium));
    stadiumChangeTable = Own(new StadiumChangeTable());
    stageNameTable = Own(new StageNameTable(kKindStageName));
    teamTable = Own(new TeamTable(kKindTeam));
    weatherTable = Own(new WeatherTable(kKindWeather));
    playerTypeTable = Own(new PlayerTypeTable());
    awardHistoryTable = Own(new AwardHistoryTable());
    competitionHistoryTable = Own(new CompetitionHistoryTable());
    loanTable = Own(new LoanTable());
    startingInjuryTable = Own(new StartingInjuryTable());
    confidenceTable = Own(new ConfidenceTable());
    futureTransferTable = Own(new FutureTransferTable());
    clubDebtTable = Own(new ClubDebtTable());
    managerHOFTable = Own(new ManagerHOFTable());
    clubHistoryTable = Own(new ClubHistoryTable());
    banTable = Own(new BanTable());
    averagePointsTable = Own(new AveragePointsTable());
    internationalFriendlyTable = Own(new InternationalFriendlyTable());
    retirementTable = Own(new RetirementTable());
    monthlyInstallmentsTable = Own(new MonthlyInstallmentsTable());
    clubRecordTable = Own(new ClubRecordTable());
    personLanguageTable = Own(new PersonLanguageTable(), false);
    commonNameLinkTable = Own(new CommonNameLinkTable(), false);
    // The three name tables share the one common-name link table, so this loop must stay after the
    // line that creates it.
    for (PersonNameTable* names : {firstNameTable, secondNameTable, commonNameTable})
        names->SetCommonNameLinks(commonNameLinkTable);
    clubLinkTable = Own(new ClubLinkTable(), false);
    personTable = Own(new PersonTable(kKindPerson));
    personDataTable = Own(new PersonDataTable());
    playingDataTable = Own(new PlayingDataTable());
    nonPlayingDataTable = Own(new NonPlayingDataTable());
    languageIndexArray = Own(new LanguageIndexArray());
}

Database::~Database()
{
    // BeginRelease is asked before any container is deleted, because its answer tells LetGoOfArena
    // whether the arena may destroy what it holds. m_tables is only emptied, with nothing deleted
    // through it.
    const bool whole = m_arena && m_arena->BeginRelease();
    for (StoredContainer* object : m_objects)
        delete object;
    m_objects.clear();
    m_tables.clear();
    LetGoOfArena(whole);
}

Club* Database::GetClub(int index) const
{
    return clubTable->GetAt(index);
}

Nation* Database::GetNation(int index) const
{
    return nationTable->GetAt(index);
}

Person* Database::GetPerson(int index) const
{
    return personTable->GetAt(index);
}

int Database::GetNationCount() const
{
    return nationTable->GetCount();
}

void Database::ResolveAward(RecordRef<Award>& ref) const
{
    ResolveById(ref, *awardTable);
}

void Database::ResolveCity(RecordRef<City>& ref) const
{
    ResolveById(ref, *cityTable);
}

void Database::ResolveClub(RecordRef<Club>& ref) const
{
    ResolveById(ref, *clubTable);
}

void Database::ResolveCompetition(RecordRef<Competition>& ref) const
{
    ResolveById(ref, *competitionTable);
}

void Database::ResolveContinent(RecordRef<Continent>& ref) const
{
    ResolveById(ref, *continentTable);
}

void Database::ResolveInjury(RecordRef<Injury>& ref) const
{
    ResolveById(ref, *injuryTable);
}

void Database::ResolveLanguage(RecordRef<Language>& ref) const
{
    ResolveById(ref, *languageTable);
}

void Database::ResolveNation(RecordRef<Nation>& ref) const
{
    ResolveById(ref, *nationTable);
}

void Database::ResolveFirstName(RecordRef<PersonName>& ref) const
{
    ResolveById(ref, *firstNameTable);
}

void Database::ResolveSecondName(RecordRef<PersonName>& ref) const
{
    ResolveById(ref, *secondNameTable);
}

void Database::ResolveCommonName(RecordRef<PersonName>& ref) const
{
    ResolveById(ref, *commonNameTable);
}

void Database::ResolveRegion(RecordRef<Region>& ref) const
{
    ResolveById(ref, *regionTable);
}

void Database::ResolveStadium(RecordRef<Stadium>& ref) const
{
    ResolveById(ref, *stadiumTable);
}

void Database::ResolveTeam(RecordRef<Team>& ref) const
{
    ResolveById(ref, *teamTable);
}

void Database::ResolveWeather(RecordRef<Weather>& ref) const
{
    ResolveById(ref, *weatherTable);
}

void Database::ResolvePerson(RecordRef<Person>& ref) const
{
    ResolveById(ref, *personTable);
}

void Database::ResolvePersonData(RecordRef<PersonData>& ref) const
{
    ResolveById(ref, *personDataTable);
}

void Database::ResolvePlayingData(RecordRef<PlayingData>& ref) const
{
    ResolveById(ref, *playingDataTable);
}

void Database::ResolveNonPlayingData(RecordRef<NonPlayingData>& ref) const
{
    ResolveById(ref, *nonPlayingDataTable);
}

Person* Database::FindPersonByUniqueId(uint32_t uniqueId) const
{
    return personTable->FindByUniqueId(uniqueId);
}

void Database::ResolveCityByUniqueId(RecordRef<City>& ref) const
{
    ResolveByUniqueId(ref, *cityTable);
}

void Database::ResolveClubByUniqueId(RecordRef<Club>& ref) const
{
    ResolveByUniqueId(ref, *clubTable);
}

void Database::ResolveCompetitionByUniqueId(RecordRef<Competition>& ref) const
{
    ResolveByUniqueId(ref, *competitionTable);
}

void Database::ResolveContinentByUniqueId(RecordRef<Continent>& ref) const
{
    ResolveByUniqueId(ref, *continentTable);
}

void Database::ResolveLanguageByUniqueId(RecordRef<Language>& ref) const
{
    ResolveByUniqueId(ref, *languageTable);
}

void Database::ResolveNationByUniqueId(RecordRef<Nation>& ref) const
{
    ResolveByUniqueId(ref, *nationTable);
}

void Database::ResolveRegionByUniqueId(RecordRef<Region>& ref) const
{
    ResolveByUniqueId(ref, *regionTable);
}

void Database::ResolveTeamByUniqueId(RecordRef<Team>& ref) const
{
    ResolveByUniqueId(ref, *teamTable);
}

void Database::ResolvePersonByUniqueId(RecordRef<Person>& ref) const
{
    ResolveByUniqueId(ref, *personTable);
}

void Database::Clear()
{
    loaded = false;
    currentLanguage.Clear();
    sourceFolder.Clear();
    sourceHeld.Close();
    targetFolder.Clear();
    // When no part of a releasable class lives outside the arenas, the
    // records of those classes need no taking apart: their memory goes
    // with the arena.
    const bool whole = m_arena && m_arena->BeginRelease();
    // Each container is emptied but kept, unlike in the destructor, so the same database can be
    // loaded again.
    for (StoredContainer* object : m_objects)
        object->Clear();
    LetGoOfArena(whole);
}

void Database::LetGoOfArena(bool whole)
{
    // After a whole release the arena destroys what it holds. Then, if blocks are still held
    // outside, or records are still in use after a partial release, the arena is ended and
    // released from the pointer so that it outlives this object.
    if (m_arena && whole)
        m_arena->DestroyHeld();
    // Blocks others still hold keep the arena's memory (and the arena,
    // which their return finds by address).
    if (m_arena && (m_arena->GetHeldOutside() > 0 || (!whole && m_arena->GetUsedCount() > 0)))
    {
        m_arena->EndRelease();
        (void)m_arena.release();
    }
    // Null after the release above, so only an arena with nothing left in use is deleted here.
    m_arena.reset();
}

int Database::GetSaveStageCount(bool intoSource) const
{
    // Worked count: a save into another folder with all languages and both histories loaded gives
    // 71 + 1 + 1 + 1 + 1 = 75 stages, while a save into the source with no option set gives 71.
    int count = kSaveStages + (intoSource ? 0 : 1);
    count += loadAllLanguages ? 1 : 0;
    count += loadPlayingHistories ? 1 : 0;
    count += loadNonPlayingHistories ? 1 : 0;
    return count;
}

void Database::ReleaseUniqueIdMaps()
{
    // Drops the unique-id map of every table registered in m_tables.
    for (BaseDatabaseTable* table : m_tables)
        table->ReleaseUniqueIdMap();
}

void Database::ReleaseUniqueIdMapsBesideTexts()
{
    // Tables whose unique-id maps survive; the lookup compares pointers, so any table not listed
    // here loses its map.
    const BaseDatabaseTable* kept[] = {cityTable,       clubTable,        continentTable, injuryTable,      nationTable,
                                       awardTable,      stadiumTable,     stageNameTable, competitionTable, regionTable,
                                       playerTypeTable, mediaSourceTable, languageTable};
    for (BaseDatabaseTable* table : m_tables)
        if (std::find(std::begin(kept), std::end(kept), table) == std::end(kept))
            table->ReleaseUniqueIdMap();
}

bool Database::WriteDataFile(const wxString& name, const std::function<bool(GSDataOutputFile&)>& body)
{
    // Without a usable target folder nothing is written and the call fails.
    if (!targetFolder.IsOk() || targetFolder.GetPath().empty())
        return false;
    const wxString path = wxFileName(targetFolder.GetPath(), name).GetFullPath();
    // Inside a staged save the file joins that set and is committed along with it later.
    if (m_staged)
        return m_staged->WriteDataFile(path, body);
    StagedFiles files;
    // Commit runs only when the write succeeded, because of the short-circuit of &&.
    return files.WriteDataFile(path, body) && files.Commit();
}

bool Database::WriteDataFiles(const wxFileName& folder, const std::vector<std::pair<wxString, uint16_t>>& files,
                              const std::function<bool(std::vector<GSDataOutputFile*>&)>& body)
{
    // Works like WriteDataFile, but names the files in the given folder rather than the target
    // folder, and one body writes all of them; each pair gives a file name and the 16-bit value
    // staged with its path.
    if (!folder.IsOk() || folder.GetPath().empty())
        return false;
    std::vector<StagedFiles::StagedDataFile> targets;
    for (const auto& file : files)
        targets.push_back({wxFileName(folder.GetPath(), file.first).GetFullPath(), file.second});
    if (m_staged)
        return m_staged->WriteDataFiles(targets, body);
    StagedFiles staged;
    return staged.WriteDataFiles(targets, body) && staged.Commit();
}

bool IsSameFolder(const wxFileName& a, const wxFileName& b)
{
    const std::filesystem::path pa = FolderPath(a);
    const std::filesystem::path pb = FolderPath(b);
    // No folder is only the same as no folder (not the working folder).
    if (pa.empty() || pb.empty())
        return pa.empty() && pb.empty();
    std::error_code error;
    // Asking the filesystem works only when both folders exist; when either does not exist, or
    // equivalent reports an error, the code falls through to comparing paths as text.
    if (std::filesystem::exists(pa, error) && std::filesystem::exists(pb, error))
    {
        const bool same = std::filesystem::equivalent(pa, pb, error);
        if (!error)
            return same;
    }
    wxFileName na(a), nb(b);
    // Dots and a leading tilde are resolved and the path is made absolute, so that "a/./b" and
    // "a/b" compare equal as text.
    na.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    nb.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return na.GetPath() == nb.GetPath();
}

Database* GetDatabase()
{
    // The instance is created on the first call and every call after that returns the same one.
    if (!g_database)
        g_database = new Database();
    return g_database;
}

void DeleteDatabase()
{
    delete g_database;
    // Resetting the pointer means a later GetDatabase builds a fresh instance, and a second call
    // deletes nothing.
    g_database = nullptr;
}

void ReleaseDatabaseAtExit()
{
    // The instance is deleted only when kDeleteDatabaseAtExit is set; otherwise it stays until the
    // process ends.
    if (kDeleteDatabaseAtExit)
        DeleteDatabase();
}
