// The in-memory database: every table, the folders, the loading options and
// the header values of the main file.
#pragma once

#include "database/PoolArena.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include <wx/filename.h>

#include "database/DatabaseProgress.h"
#include "database/DatabaseTable.h"
#include "database/HeldFolder.h"
#include "database/HeldSource.h"
#include "database/Dates.h"
#include "database/FileHelpers.h"
#include "database/LanguageIndex.h"
#include "database/RecordRef.h"

class ActualPerson;
class Award;
class City;
class Club;
class Competition;
class Continent;
class GSDataOutputFile;
template <class T>
class HistoryLinkedList;
class Injury;
class Language;
class MediaSource;
class Nation;
class NonPlayingData;
class Person;
class PersonData;
class PersonName;
class PlayingData;
class Region;
class Stadium;
class StagedFiles;
class Team;
class Weather;

// The tables, declared by the record headers (the list of tables,
// "database/RecordTables.h", includes them all).
class AveragePointsTable;
class AwardHistoryTable;
class AwardTable;
class BanTable;
class CityTable;
class ClubDebtTable;
class ClubHistoryTable;
class ClubLinkTable;
class ClubRecordTable;
class ClubTable;
class CommonNameLinkTable;
class CompetitionHistoryTable;
class CompetitionTable;
class ConfidenceTable;
class ContinentTable;
class CurrencyTable;
class FutureTransferTable;
class InjuryTable;
class InternationalFriendlyTable;
class JobWeightings;
class LanguageTable;
class LoanTable;
class ManagerHOFTable;
class MediaSourceTable;
class MonthlyInstallmentsTable;
class NationTable;
class NonPlayingDataTable;
class PersonDataTable;
class PersonLanguageTable;
class PersonNameTable;
class PersonTable;
class PlayerTypeTable;
class PlayingDataTable;
class PositionWeightings;
class RegionTable;
class RetirementTable;
class StadiumChangeTable;
class StadiumTable;
class StageNameTable;
class StartingInjuryTable;
class TeamTable;
class WeatherTable;

// What a save would replace in a folder: the path relative to the folder
// and what stands there.
struct ReplacedEntry
{
    wxString name;
    FileSystemEntry entry;
};

// How a load and a save share their work with threads of their own. Each
// is a count of records; 0 shares nothing of that work.
struct ThreadTunings
{
    // The people file is written in blocks of this many persons, every
    // other block on a thread of its own.
    int32_t peopleWriteBlock = 4096;
    // A history file is written in blocks of this many persons likewise.
    int32_t historyWriteBlock = 4096;
    // From this many persons, the second half of the person table is
    // resolved on a thread of its own.
    int32_t personResolveSplit = 4096;
};

class Database
{
public:
    Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    virtual ~Database();

    // Empties every table and array in order; keeps the options.
    void Clear();

    // Loads a database folder: main file, people file, the histories whose
    // options are set, pointer resolution, language file. A failed load
    // leaves the database empty.
    virtual bool Load(const wxFileName& folder, DatabaseProgress* progress);
    // Stages a load reports: 75, plus one per history option set.
    int GetLoadStageCount() const;
    // Turns every stored reference into a pointer, one stage per table.
    void ResolveAllPointers();
    // Raises each name entry's stored use count to the number of persons
    // that use it (a higher stored count stays).
    void RaiseNameCounts();

    // A file that a save writes beside the data files: its name in the
    // folder and its bytes.
    struct ExtraFile
    {
        wxString name;
        std::string bytes;
    };
    // Saves the whole database into an existing folder: sorts and renumbers
    // the tables, writes every file and, into another folder, copies the
    // files it did not write; the extra files come last. All files are
    // staged and renamed into place together; a failed save leaves the
    // folder as it was. Afterwards the folder is the source folder.
    bool Save(const wxFileName& folder, DatabaseProgress* progress, const std::vector<ExtraFile>& extraFiles = {});
    // The same into a folder held since it was checked: every step goes
    // relative to it. refuse, when given, is asked of the folder and of
    // every sub-folder the save writes into; a refused one fails the save.
    // Into the source folder (by identity) nothing is copied; into another
    // folder the copies are read through what the source holds, and the
    // files of a database there that the save does not write go with the
    // commit, so that the folder holds one database, whole. After a
    // successful save the folder is the source held, with the copies it
    // took as its kept files; a failed save changes nothing of what is
    // held.
    // leftOut names files of GetUncopiedFiles (by their paths) that the
    // save leaves out; any other that cannot be copied fails it.
    bool Save(const HeldFolder& folder, DatabaseProgress* progress, const std::vector<ExtraFile>& extraFiles = {},
              const FolderRefusal& refuse = {}, const std::vector<wxString>& leftOut = {});
    // A kit or competition file a save into another folder cannot copy, or
    // a folder of them it cannot read: its path in the folder it comes
    // from, and why, naming it and the system's reason
    // ("/home/me/db/Mine/edt/kit.edt: the file to be copied could not be
    // read: No such file or directory").
    struct UncopiedFile
    {
        wxString path;
        wxString why;
    };
    // The kit and competition files a save into folder cannot copy: those
    // not kept open whose folder has been removed, the folders that cannot
    // be read, and each file that another copied to the same name in its
    // sub-folder takes the place of (the one nearest the sub-folder, then
    // the first in path order, is copied). None into the source folder.
    std::vector<UncopiedFile> GetUncopiedFiles(const HeldFolder& folder) const;
    // The files a save into folder writes, by their paths relative to it
    // ("server_db.dat", "edt/kit.edt"): the data files it writes and, into
    // another folder, every file it copies. Extra files are not among them.
    std::vector<wxString> GetSavedFileNames(const HeldFolder& folder) const;
    // What a save into folder would replace there (FindReplacedEntries):
    // the files it writes and copies, the sub-folders it makes and the
    // extra files of those names; into another folder also the files of a
    // database there that it does not write, which it removes.
    std::vector<ReplacedEntry> GetReplacedEntries(const HeldFolder& folder,
                                                  const std::vector<wxString>& extraNames = {}) const;
    // False, with the read-only error set and the reason naming the file
    // ("/home/me/db/Mine/edt/kit1.edt: the file is read only"), when a
    // regular file that the save would replace in the folder (the source
    // folder when intoSource) has no owner write permission. A link is
    // replaced, never written, so it refuses nothing.
    bool CheckReadOnlyFiles(const HeldFolder& folder, bool intoSource, const std::vector<ExtraFile>& extraFiles = {});
    // Unique-id order, database ids renumbered to positions.
    void SortPeople();
    // The sort and renumber pass over all tables.
    void SortTables();
    // Copies into the target folder, through what the source holds, the
    // files the save does not write (the language file, a history triple
    // when any file of it was there at the load) and the files of the "edt"
    // and "lnc" sub-folders; false, naming the file and the system's
    // reason, when one cannot be read or copied, or is among those that
    // GetUncopiedFiles names and the save was not told to leave out.
    bool CopyMissingFiles();
    // Stages a save reports: 71 into the source folder, 72 elsewhere, plus
    // one per option set.
    int GetSaveStageCount(bool intoSource) const;
    // Whether the held folder is the source folder, by identity.
    bool IsSourceFolder(const HeldFolder& folder) const;
    // Holds the folder at path as the source the loaders read from (a link
    // at its own name followed), dropping what was held; sourceFolder
    // becomes folder. Load starts with it. False, with the reason kept, when
    // the folder cannot be opened.
    bool HoldSource(const wxFileName& folder);
    // The folder the database was loaded from, or last saved into, held
    // from then to the next load: not open when nothing is loaded or the
    // folder could not be opened.
    const HeldFolder& GetSourceFolder() const { return sourceHeld.GetFolder(); }
    // Whether the held source folder still stands at sourceFolder's path,
    // a link at its own name followed as the load followed it.
    bool IsSourceAtItsPath() const;
    bool HasReadOnlyError() const { return readOnlyError; }
    // Why the last load or save failed, naming the file: "people_db.dat: the
    // file ends before its last record". Empty when nothing said why.
    const wxString& GetFailureReason() const { return failureReason; }
    // Keeps the first reason of the running operation; always false.
    bool Fail(const wxString& reason);
    // Frees the unique-id map of every record table (end of a load).
    void ReleaseUniqueIdMaps();
    // Frees the maps of the tables the language file does not look in
    // (before it: its texts need not add to them in memory).
    void ReleaseUniqueIdMapsBesideTexts();

    // Main file. teamsRead, when given, is called once the teams (and the
    // competitions before them) are read, while the rest of the file loads.
    bool LoadMainFile(const std::function<void()>& teamsRead = nullptr);
    bool ReadMainHeader(BufferedDataInputStream& in);
    bool WriteMainHeader(BufferedDataOutputStream& out);
    bool LoadMainTables(BufferedDataInputStream& in, const std::function<void()>& teamsRead = nullptr);
    bool SaveTables(BufferedDataOutputStream& out);
    // "client_db.dat" with client set, else "server_db.dat", in the target
    // folder.
    bool SaveMainFile(bool client);
    // One table as one progress stage.
    bool LoadTableStep(BufferedDataInputStream& in, StoredContainer& table, const wxString& text);
    bool SaveTableStep(BufferedDataOutputStream& out, StoredContainer& table, const wxString& text);

    // People file.
    bool LoadPeopleFile();
    bool LoadPeople(BufferedDataInputStream& in);
    bool SavePeopleFile();
    bool SavePeople(BufferedDataOutputStream& out);

    // The people file, then the history files of the options set, one stage
    // each: the histories are read on threads of their own while the people
    // file loads, and handed to the persons after it.
    bool LoadPeopleAndHistories();
    // History files of the options set, one stage each (the people file
    // loaded before).
    bool LoadHistories();
    bool SaveHistories();
    // Writes several data files side by side into a folder, through the
    // running save's staged files or on their own.
    bool WriteDataFiles(const wxFileName& folder, const std::vector<std::pair<wxString, uint16_t>>& files,
                        const std::function<bool(std::vector<GSDataOutputFile*>&)>& body);

    // Language file.
    bool LoadLanguageFile();
    bool LoadLanguages(BufferedDataInputStream& in);
    bool SaveLanguageFile();
    bool SaveLanguages(BufferedDataOutputStream& out);

    // Creators: a new record (InitNew run, and for the language-bearing
    // kinds one text entry per language) appended to its table, with
    // database id -1 until the next save. Null, with nothing appended, when
    // a language-bearing kind is asked for without every language loaded or
    // the record cannot be made.
    ActualPerson* CreatePerson();
    Weather* CreateWeather();
    // A club comes with its first team.
    Club* CreateClub();
    City* CreateCity();
    Stadium* CreateStadium();
    Injury* CreateInjury();
    MediaSource* CreateMediaSource();
    Award* CreateAward();

    // Deletes a record of a deletable kind (person, club, city, stadium,
    // weather, injury, media source, award) after clearing or deleting
    // everything that refers to it; nothing for null and for other kinds.
    void DeleteRecord(DatabaseRecord* record);
    void DeletePerson(ActualPerson* person);
    // Also deletes the club's teams (last first) and its club records.
    void DeleteClub(Club* club);
    void DeleteCity(City* city);
    void DeleteStadium(Stadium* stadium);
    void DeleteWeather(Weather* weather);
    void DeleteInjury(Injury* injury);
    void DeleteMediaSource(MediaSource* source);
    void DeleteAward(Award* award);
    // A team of a deleted club, with its dated records.
    void DeleteTeam(Team* team);

    // Records by position; null outside the table.
    Club* GetClub(int index) const;
    Nation* GetNation(int index) const;
    Person* GetPerson(int index) const;
    int GetNationCount() const;

    // Stored database ids to records.
    void ResolveAward(RecordRef<Award>& ref) const;
    void ResolveCity(RecordRef<City>& ref) const;
    void ResolveClub(RecordRef<Club>& ref) const;
    void ResolveCompetition(RecordRef<Competition>& ref) const;
    void ResolveContinent(RecordRef<Continent>& ref) const;
    void ResolveInjury(RecordRef<Injury>& ref) const;
    void ResolveLanguage(RecordRef<Language>& ref) const;
    void ResolveNation(RecordRef<Nation>& ref) const;
    void ResolveFirstName(RecordRef<PersonName>& ref) const;
    void ResolveSecondName(RecordRef<PersonName>& ref) const;
    void ResolveCommonName(RecordRef<PersonName>& ref) const;
    void ResolveRegion(RecordRef<Region>& ref) const;
    void ResolveStadium(RecordRef<Stadium>& ref) const;
    void ResolveTeam(RecordRef<Team>& ref) const;
    void ResolveWeather(RecordRef<Weather>& ref) const;
    void ResolvePerson(RecordRef<Person>& ref) const;
    void ResolvePersonData(RecordRef<PersonData>& ref) const;
    void ResolvePlayingData(RecordRef<PlayingData>& ref) const;
    void ResolveNonPlayingData(RecordRef<NonPlayingData>& ref) const;

    // Stored unique ids to records, while a load runs.
    Person* FindPersonByUniqueId(uint32_t uniqueId) const;
    void ResolveCityByUniqueId(RecordRef<City>& ref) const;
    void ResolveClubByUniqueId(RecordRef<Club>& ref) const;
    void ResolveCompetitionByUniqueId(RecordRef<Competition>& ref) const;
    void ResolveContinentByUniqueId(RecordRef<Continent>& ref) const;
    void ResolveLanguageByUniqueId(RecordRef<Language>& ref) const;
    void ResolveNationByUniqueId(RecordRef<Nation>& ref) const;
    void ResolveRegionByUniqueId(RecordRef<Region>& ref) const;
    void ResolveTeamByUniqueId(RecordRef<Team>& ref) const;
    void ResolvePersonByUniqueId(RecordRef<Person>& ref) const;

    // Gives a new record one text entry per language of the language file.
    template <class R>
    void AddAllLanguages(R& record) const
    {
        for (LanguageIndex* index : *languageIndexArray)
            if (index && index->GetLanguage())
                record.AddLanguage(index->GetLanguage());
    }

    // Replaces a stored database id by the record at that position (null
    // when out of range).
    template <class T, class Table>
    static void ResolveById(RecordRef<T>& ref, const Table& table)
    {
        if (ref.IsResolved())
            return;
        ref = table.GetAt(ref.GetRawId());
    }
    // Replaces a stored unique id by the record of that unique id while the
    // table's map exists (null otherwise).
    template <class T, class Table>
    static void ResolveByUniqueId(RecordRef<T>& ref, const Table& table)
    {
        if (ref.IsResolved())
            return;
        const int32_t id = ref.GetRawId();
        ref = id == -1 ? nullptr : table.FindByUniqueId(static_cast<uint32_t>(id));
    }

    // Owned objects in declared order (construction, clearing, destruction).
    size_t GetObjectCount() const { return m_objects.size(); }
    StoredContainer* GetObject(size_t index) const { return index < m_objects.size() ? m_objects[index] : nullptr; }
    const std::vector<BaseDatabaseTable*>& GetRecordTables() const { return m_tables; }

    bool loaded = false;
    // The path the source folder was loaded or last saved by: for messages
    // and for the user, never for a step.
    wxFileName sourceFolder;
    // The source folder itself, the files the load did not read and its
    // sub-folders, held from the load to the next.
    HeldSource sourceHeld;
    wxFileName targetFolder;
    bool loadAllLanguages = false;
    bool loadPlayingHistories = false;
    bool loadNonPlayingHistories = false;
    ThreadTunings threadTunings;
    bool readOnlyError = false;
    wxString failureReason;
    DatabaseProgress* progress = nullptr;
    uint16_t fileVersion = 0;
    RecordRef<Language> currentLanguage;
    Date headerDates[4];

    // The owned objects, in declared order.
    PositionWeightings* positionWeightings;
    JobWeightings* jobWeightings;
    AwardTable* awardTable;
    CityTable* cityTable;
    ClubTable* clubTable;
    CompetitionTable* competitionTable;
    ContinentTable* continentTable;
    CurrencyTable* currencyTable;
    InjuryTable* injuryTable;
    MediaSourceTable* mediaSourceTable;
    LanguageTable* languageTable;
    NationTable* nationTable;
    PersonNameTable* firstNameTable;
    PersonNameTable* secondNameTable;
    PersonNameTable* commonNameTable;
    RegionTable* regionTable;
    StadiumTable* stadiumTable;
    StadiumChangeTable* stadiumChangeTable;
    StageNameTable* stageNameTable;
    TeamTable* teamTable;
    WeatherTable* weatherTable;
    PlayerTypeTable* playerTypeTable;
    AwardHistoryTable* awardHistoryTable;
    CompetitionHistoryTable* competitionHistoryTable;
    LoanTable* loanTable;
    StartingInjuryTable* startingInjuryTable;
    ConfidenceTable* confidenceTable;
    FutureTransferTable* futureTransferTable;
    ClubDebtTable* clubDebtTable;
    ManagerHOFTable* managerHOFTable;
    ClubHistoryTable* clubHistoryTable;
    BanTable* banTable;
    AveragePointsTable* averagePointsTable;
    InternationalFriendlyTable* internationalFriendlyTable;
    RetirementTable* retirementTable;
    MonthlyInstallmentsTable* monthlyInstallmentsTable;
    ClubRecordTable* clubRecordTable;
    PersonLanguageTable* personLanguageTable;
    CommonNameLinkTable* commonNameLinkTable;
    ClubLinkTable* clubLinkTable;
    PersonTable* personTable;
    PersonDataTable* personDataTable;
    PlayingDataTable* playingDataTable;
    NonPlayingDataTable* nonPlayingDataTable;
    LanguageIndexArray* languageIndexArray;

protected:
    // Takes ownership of the next object in declared order; record tables
    // also join the list whose unique-id maps a load releases.
    template <class C>
    C* Own(C* object, bool recordTable = std::is_base_of_v<BaseDatabaseTable, C>)
    {
        m_objects.push_back(object);
        if constexpr (std::is_base_of_v<BaseDatabaseTable, C>)
            if (recordTable)
                m_tables.push_back(object);
        return object;
    }

    // Writes one data file through the running save's staged files, or on
    // its own (staged and committed at once) when no save runs.
    bool WriteDataFile(const wxString& name, const std::function<bool(GSDataOutputFile&)>& body);
    // The staged files of the running save; null outside a save.
    StagedFiles* m_staged = nullptr;
    // What the folder of the running save into another folder will hold as
    // the source: null outside such a save.
    HeldSource* m_savedSource = nullptr;
    // The files the running save leaves out; null outside a save.
    const std::vector<wxString>* m_leftOut = nullptr;

private:
    bool LoadSteps();
    // Keeps what a load threw as its failure, naming the folder: "there
    // was not enough memory". Throws nothing.
    void FailOnException(const std::exception_ptr& error) noexcept;
    // The data files in the load's order: the main file (with withMainFile),
    // the people file (with withPeopleFile), then the history files of the
    // options set, one stage each. With the people file the histories are
    // read on threads of their own while it loads, from the moment the
    // main file's teams are read when it is loaded too.
    bool LoadDataFiles(bool withMainFile, bool withPeopleFile);
    // One file a save into another folder copies.
    struct CopiedFile
    {
        // Relative to the target folder.
        wxString name;
        // The file kept since the load, read through when given; else the
        // file below the held sub-folder folder.
        const HeldFile* kept = nullptr;
        const HeldFolder* folder = nullptr;
        std::filesystem::path below;
        // The sub-folder it comes from; null for a data file.
        const char* subFolder = nullptr;
        // The path failures name.
        wxString shown;
    };
    // What a save into another folder copies, read through what the source
    // holds, and the kit and competition files it cannot copy.
    struct CopyPlan
    {
        std::vector<CopiedFile> copied;
        std::vector<UncopiedFile> uncopied;
    };
    // With readThrough, each kit and competition file is read through
    // first, and one that cannot be is among those it cannot copy.
    CopyPlan PlanCopies(bool readThrough = false) const;
    // Every data file's name as a path.
    static std::vector<std::filesystem::path> DataFilePaths();
    // Removes at the commit of staged, from the folder of a save into
    // another folder, the files of a database there that the save does not
    // write (FindUnwrittenFiles), and the folders that they leave empty.
    bool RemoveUnwrittenFiles(const HeldFolder& folder, StagedFiles& staged);
    // The files a save writes (into the source folder, or elsewhere).
    std::vector<wxString> SavedFileNames(bool intoSource) const;
    std::vector<ReplacedEntry> ReplacedEntries(const HeldFolder& folder, bool intoSource,
                                               const std::vector<wxString>& extraNames) const;
    // Keeps open the data files this load does not read (each history
    // triple not loaded, when any file of it is there) and holds the
    // sub-folders whose files a save elsewhere copies.
    void KeepUnreadFiles();
    template <class Table>
    void ResolveStep(Table& table, const char* text);
    // One history kind as a stage of a load or of a save, when wanted.
    template <class T>
    bool EndHistoryLoad(bool wanted, HistoryLinkedList<T>& list, const char* text);
    template <class T>
    bool SaveHistoryStep(bool wanted, const wxString& stem, const char* text);

    // One entry of the main file's table list.
    struct MainTableEntry
    {
        StoredContainer* table;
        const char* loadingText;
        const char* savingText;
        bool separatorAfter;
        bool inClientFile;
    };
    std::vector<MainTableEntry> MainTableList() const;
    // Reads the twelve language sections of one block for a language.
    bool ReadLanguageBlock(BufferedDataInputStream& in, Language* language, bool reportSections);
    bool WriteLanguageBlock(BufferedDataOutputStream& out, Language* language);

    // After a teardown: lets the arena go, or keeps its memory where blocks
    // of it may still be held (whole: its records were let go with it).
    void LetGoOfArena(bool whole);

    // Where a load makes the records' parts.
    std::unique_ptr<PoolArena> m_arena;
    std::vector<StoredContainer*> m_objects;
    std::vector<BaseDatabaseTable*> m_tables;
};

// Whether the name is an existing folder (no file name, not empty).
bool IsUsableFolder(const wxFileName& folder);
// Every data file of a database folder.
std::vector<wxString> GetDatabaseFileNames();
// The three files of a history triple: "pl_hist_index.dat", "pl_hist_id.dat"
// and "pl_hist_dt.dat" for the stem "pl_hist".
std::vector<wxString> GetHistoryFileNames(const wxString& stem);
// The sub-folders a save into another folder makes and fills with copies.
std::vector<wxString> GetDatabaseFolderNames();
// What writing the files and making the folders (paths relative to folder)
// would replace: for a file, what stands at its name or, on its way, the
// first entry that is not a real folder (LookAtEntryInside); for a folder,
// what stands at its name unless it is a real folder. Each entry once, in
// the order met, folders first; nothing when nothing stands in the way.
std::vector<ReplacedEntry> FindReplacedEntries(const HeldFolder& folder, const std::vector<wxString>& files,
                                               const std::vector<wxString>& folders);
// Whether two folder paths name the same folder.
bool IsSameFolder(const wxFileName& a, const wxFileName& b);

// The process-wide database, created on first use.
Database* GetDatabase();
// Deletes the process-wide database.
void DeleteDatabase();
// Whether the end of the process deletes the database record by record:
// only with plain pools (the sanitizer builds), so that every record's
// teardown and every leak are still seen there. With pools the system takes
// the memory back with the process at once.
constexpr bool kDeleteDatabaseAtExit =
#ifdef GS_PLAIN_POOLS
    true;
#else
    false;
#endif
// At application exit: DeleteDatabase when kDeleteDatabaseAtExit, else
// nothing (the database stays reachable, its files held open until the
// process ends).
void ReleaseDatabaseAtExit();
