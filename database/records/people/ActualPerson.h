// The person record of the database: a player, a member of staff, both, or
// a referee, with names, birth, nation, club and national-team positions,
// role parts, contracts, preferences and the link records that attach
// themselves to it while they resolve.
#pragma once

#include <cstdint>
#include <memory>
#include <wx/string.h>

#include "database/Database.h"
#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/RecordArrays.h"
#include "database/records/people/Contract.h"
#include "database/records/people/HistoryEntries.h"
#include "database/records/people/NonPlayer.h"
#include "database/records/people/Official.h"
#include "database/records/people/Person.h"
#include "database/records/people/PersonLanguageLink.h"
#include "database/records/people/PersonPreferences.h"
#include "database/records/people/Player.h"

class Ban;
class City;
class Club;
class Confidence;
class FutureTransfer;
class Loan;
class Nation;
class PersonData;
class PersonLanguageLink;
class PersonName;
class PersonNameTable;
class Retirement;
class StartingInjury;
class Team;

// Person types; bit 0x1 is the staff role, bit 0x2 the playing role.
constexpr uint8_t kPersonNonPlayer = 1;
constexpr uint8_t kPersonPlayer = 2;
constexpr uint8_t kPersonPlayerAndNonPlayer = 3;
constexpr uint8_t kPersonOfficial = 4;

// First file version with the u16 after the job preferences.
constexpr uint16_t kPersonPaddedPreferencesVersion = 1070;
// First file version with the -1 after the reserved date; 1021 has two.
constexpr uint16_t kPersonMarkerVersion = 1021;
// First file version with the second reserved date.
constexpr uint16_t kPersonSecondDateVersion = 1033;

// The link records a person lists; never stored with it, at most 255 each.
class BanArray : public DatabaseRecordArray<Ban, CountWidth::U8>
{
    GS_POOLED(BanArray)
};
GS_DECLARE_POOL(BanArray, kBanArrayPoolBlocks)

class StartingInjuryArray : public DatabaseRecordArray<StartingInjury, CountWidth::U8>
{
    GS_POOLED(StartingInjuryArray)
};
GS_DECLARE_POOL(StartingInjuryArray, kStartingInjuryArrayPoolBlocks)

class PersonLanguageArray : public DatabaseObjectArray<PersonLanguageLink, CountWidth::U8>
{
    GS_POOLED(PersonLanguageArray)

public:
    // The links belong to the database's person-language table.
    PersonLanguageArray() : DatabaseObjectArray<PersonLanguageLink, CountWidth::U8>(false) {}
};
GS_DECLARE_POOL(PersonLanguageArray, kPersonLanguageArrayPoolBlocks)

// A person's career histories, owning their entries; stored in the history
// files.
class PlayingHistory : public DatabaseObjectArray<PlayingHistoryEntry, CountWidth::U8>
{
    GS_POOLED(PlayingHistory)
};
GS_DECLARE_POOL(PlayingHistory, kPlayingHistoryPoolBlocks)

class NonPlayingHistory : public DatabaseObjectArray<NonPlayingHistoryEntry, CountWidth::U8>
{
    GS_POOLED(NonPlayingHistory)
};
GS_DECLARE_POOL(NonPlayingHistory, kNonPlayingHistoryPoolBlocks)

class ActualPerson : public Person, public RelationshipContainer
{
public:
    GS_POOLED(ActualPerson)

    static constexpr int32_t kDetailsSection = 17;
    static constexpr int32_t kImageIndex = 19;

    // A person of the type (1-4) with every field at its default.
    explicit ActualPerson(uint8_t personType);
    ~ActualPerson() override;
    ActualPerson(const ActualPerson&) = delete;
    ActualPerson& operator=(const ActualPerson&) = delete;

    // For a person made in the editor: the role parts of the type with their
    // rating records, the first club job, and (but for an official) a new
    // person-data record; then a new unique id.
    bool InitNew() override;
    void ResolvePointers(Database& database) override;
    uint8_t GetSubtype() const override { return m_personType; }
    int32_t GetDeleteMode() const override { return kDeleteAlways; }
    int32_t GetDefaultSectionId() const override { return kDetailsSection; }
    int32_t GetImageIndex() const override { return kImageIndex; }
    bool HasRelationships() const override { return true; }
    ActualPerson* GetActualPerson() override { return this; }
    const ActualPerson* GetActualPerson() const override { return this; }
    bool Serialize(DataArchive& archive) override;

    // The relationships of the person's preferences.
    uint8_t GetRelationshipCount() override;
    Relationship* GetRelationship(uint8_t index) override;
    bool AddRelationship(Relationship* relationship) override;
    void RemoveRelationship(Relationship* relationship) override;
    void RemoveRelationshipAt(uint8_t index) override;

    uint8_t GetPersonType() const { return m_personType; }
    Player* GetPlayer() const { return m_player.get(); }
    // Role tests: the type's bit (or, unless allowBoth, the exact type) and
    // the part.
    bool IsPlayer(bool allowBoth) const;
    bool IsNonPlayer(bool allowBoth) const;
    bool IsPlayerAndNonPlayer() const;
    bool IsOfficial() const;
    // Changes the type (1-4): the parts and records the new type lacks are
    // deleted, the missing ones made, and jobs and links fitted to the new
    // kind. An invalid or unchanged type changes nothing; false (and nothing
    // changed) when a record could not be made.
    bool SetPersonType(uint8_t type);
    // The playing part's value, else the staff part's, else 0.
    uint8_t GetDetermination() const;
    void SetDetermination(uint8_t value);

    // Display name: the common name, else "Second, First", else either.
    bool GetName(wxString& name) override;
    // "First Second", else either; false without both.
    bool GetFirstAndSecondName(wxString& name) const;
    bool MatchesName(const wxString& text) override;
    bool GetSections(DBSectionArray& sections) override;
    bool GetProperty(uint32_t tag, PropertyValue& value) override;
    bool GetSortValue(uint32_t tag, PropertyValue& value) override;

    // Name texts; the empty text without an entry. A setter releases the old
    // entry and finds or adds the new text under the person's nation.
    wxString GetFirstName() const;
    wxString GetSecondName() const;
    wxString GetCommonName() const;
    bool SetFirstName(const wxString& text);
    bool SetSecondName(const wxString& text);
    bool SetCommonName(const wxString& text);
    void SetFullName(const wxString& text) { m_fullName = text; }
    void SetDateOfBirth(const ShortDate& date) { m_dateOfBirth = date; }
    void SetInternationalApps(uint8_t value) { m_internationalApps = value; }
    void SetInternationalGoals(uint8_t value) { m_internationalGoals = value; }
    void SetU21Apps(uint8_t value) { m_u21Apps = value; }
    void SetU21Goals(uint8_t value) { m_u21Goals = value; }
    NonPlayer* GetNonPlayer() const { return m_nonPlayer.get(); }
    Official* GetOfficial() const { return m_official.get(); }
    // The ranking score: the playing role's, else the staff role's, else 0.
    int16_t GetRankingValue() const;

    PersonName* GetFirstNameEntry() const { return m_firstName.Get(); }
    PersonName* GetSecondNameEntry() const { return m_secondName.Get(); }
    PersonName* GetCommonNameEntry() const { return m_commonName.Get(); }
    const wxString& GetFullName() const { return m_fullName; }
    const ShortDate& GetDateOfBirth() const { return m_dateOfBirth; }
    bool IsFemale() const { return m_female; }
    Nation* GetNation() const { return m_nation.Get(); }
    const RecordRef<Nation>& GetNationRef() const { return m_nation; }
    Club* GetLinkedClub() const { return m_linkedClub.Get(); }
    Team* GetNationalTeam() const { return m_nationalTeam.Get(); }
    uint8_t GetNationJob() const { return m_nationJob; }
    Team* GetClubTeam() const { return m_clubTeam.Get(); }
    uint8_t GetClubJob() const { return m_clubJob; }
    const ShortDate& GetClubDateJoined() const { return m_clubDateJoined; }
    const ShortDate& GetNationDateJoined() const { return m_nationDateJoined; }
    PersonData* GetPersonData() const { return m_personData.Get(); }
    City* GetCityOfBirth() const { return m_cityOfBirth.Get(); }
    // Also clears the city flag.
    void SetCityOfBirth(City* city);
    ContractList* GetContracts() const { return m_contracts.get(); }
    PersonPreferences* GetPreferences() const { return m_preferences.get(); }
    JobPreferences* GetJobPreferences() const { return m_jobPreferences.get(); }
    uint8_t GetClubStaffJob() const { return m_clubStaffJob; }
    uint8_t GetNationStaffJob() const { return m_nationStaffJob; }

    // The link records that attach themselves while they resolve. A single
    // record replaces an earlier one; a list refuses a 256th entry.
    Loan* GetLoan() const { return m_loan; }
    Confidence* GetConfidence() const { return m_confidence; }
    FutureTransfer* GetFutureTransfer() const { return m_futureTransfer; }
    Retirement* GetRetirement() const { return m_retirement; }
    void AttachLoan(Loan* loan) { m_loan = loan; }
    void AttachConfidence(Confidence* confidence) { m_confidence = confidence; }
    void AttachFutureTransfer(FutureTransfer* transfer) { m_futureTransfer = transfer; }
    void AttachRetirement(Retirement* retirement) { m_retirement = retirement; }
    bool AttachBan(Ban* ban);
    bool AttachStartingInjury(StartingInjury* injury);
    bool AttachLanguageLink(PersonLanguageLink* link);
    // Clears whichever pointer or list entry holds the record.
    void DetachLink(const DatabaseRecord* link);
    void DetachLanguageLink(const PersonLanguageLink* link);
    uint8_t GetBanCount() const;
    Ban* GetBan(uint8_t index) const;
    uint8_t GetStartingInjuryCount() const;
    StartingInjury* GetStartingInjury(uint8_t index) const;
    uint8_t GetLanguageLinkCount() const;
    PersonLanguageLink* GetLanguageLink(uint8_t index) const;

    // Career histories, filled by the history loader; an entry past the
    // 255th is refused (false, not taken).
    bool AddPlayingHistoryEntry(PlayingHistoryEntry* entry);
    bool AddNonPlayingHistoryEntry(NonPlayingHistoryEntry* entry);
    uint8_t GetPlayingHistoryCount() const;
    PlayingHistoryEntry* GetPlayingHistoryEntry(uint8_t index) const;
    uint8_t GetNonPlayingHistoryCount() const;
    NonPlayingHistoryEntry* GetNonPlayingHistoryEntry(uint8_t index) const;

    // Reference clean-ups of the person table's sweeps.
    void RemovePreferenceReferences(const DatabaseRecord* record);
    void RemoveClubReferences(const Club* club);
    void RemoveCityReferences(const City* city);
    // A deleted team: the person leaves it (as club or national team), its
    // relationships to it go, and so do the history entries at it.
    void RemoveTeamReferences(Team* team);
    // Leaving the club team: co-ownership ended, date joined emptied, the
    // team told, the club contract removed. The national team likewise.
    void LeaveClubTeam();
    void LeaveNationalTeam();

private:
    void FitKind(Database& database);
    // The job set and the team told, without the contract rules.
    void AssignClubJob(uint8_t job);
    void AssignNationJob(uint8_t job);
    void RemoveCoOwnership();
    // The playing part's position text; false without playing data.
    bool PositionText(int mode, PropertyValue& value) const;
    bool SetName(RecordRef<PersonName>& entry, PersonNameTable& table, const wxString& text);
    // The role parts the type calls for, each made when missing.
    void CreateRoleParts();

    uint8_t m_personType;
    std::unique_ptr<NonPlayer> m_nonPlayer;
    std::unique_ptr<Player> m_player;
    std::unique_ptr<Official> m_official;
    RecordRef<PersonName> m_firstName;
    RecordRef<PersonName> m_secondName;
    RecordRef<PersonName> m_commonName;
    wxString m_fullName;
    ShortDate m_dateOfBirth;
    bool m_female = false;
    RecordRef<Nation> m_nation;
    RecordRef<Club> m_linkedClub;
    uint8_t m_internationalApps = 0;
    uint8_t m_internationalGoals = 0;
    uint8_t m_u21Apps = 0;
    uint8_t m_u21Goals = 0;
    RecordRef<Team> m_nationalTeam;
    uint8_t m_nationJob = 0;
    ShortDate m_retainedDate;
    RecordRef<Team> m_clubTeam;
    uint8_t m_clubJob = 0;
    ShortDate m_clubDateJoined;
    RecordRef<PersonData> m_personData;
    RecordRef<City> m_cityOfBirth;
    std::unique_ptr<ContractList> m_contracts;
    std::unique_ptr<PersonPreferences> m_preferences;
    std::unique_ptr<JobPreferences> m_jobPreferences;
    ShortDate m_nationDateJoined;
    uint8_t m_clubStaffJob = 0;
    uint8_t m_nationStaffJob = 0;
    Loan* m_loan = nullptr;
    Confidence* m_confidence = nullptr;
    FutureTransfer* m_futureTransfer = nullptr;
    std::unique_ptr<BanArray> m_bans;
    Retirement* m_retirement = nullptr;
    std::unique_ptr<StartingInjuryArray> m_startingInjuries;
    std::unique_ptr<PersonLanguageArray> m_languages;
    std::unique_ptr<PlayingHistory> m_playingHistory;
    std::unique_ptr<NonPlayingHistory> m_nonPlayingHistory;
};
GS_DECLARE_POOL(ActualPerson, kActualPersonPoolBlocks)
