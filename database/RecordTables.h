// The record tables of the database. A record class that is stored has its
// header listed first; each class that is not stored yet stands on a line of
// its own below with a PendingTable: empty in every file and written empty.
#pragma once

#include "database/PendingTable.h"

// Stored record classes.
#include "database/records/BaseNonPlayingData.h"
#include "database/records/BasePlayingData.h"
#include "database/records/Language.h"

// No object of a pending class exists, so none is ever a name source or the
// target of a stored reference.
#define GS_PENDING_RECORD(T, Table) \
    class T; \
    inline StringClient* AsStringClient(T*) { return nullptr; } \
    inline const DatabaseRecord* AsRecord(T*) { return nullptr; } \
    using Table = PendingTable<T>;

GS_PENDING_RECORD(Award, AwardTable)
GS_PENDING_RECORD(City, CityTable)
GS_PENDING_RECORD(Club, ClubTable)
GS_PENDING_RECORD(Competition, CompetitionTable)
GS_PENDING_RECORD(Continent, ContinentTable)
GS_PENDING_RECORD(Currency, CurrencyTable)
GS_PENDING_RECORD(Injury, InjuryTable)
GS_PENDING_RECORD(MediaSource, MediaSourceTable)
GS_PENDING_RECORD(Nation, NationTable)
GS_PENDING_RECORD(PersonName, PersonNameTable)
GS_PENDING_RECORD(Region, RegionTable)
GS_PENDING_RECORD(Stadium, StadiumTable)
GS_PENDING_RECORD(StadiumChange, StadiumChangeTable)
GS_PENDING_RECORD(StageName, StageNameTable)
GS_PENDING_RECORD(Team, TeamTable)
GS_PENDING_RECORD(Weather, WeatherTable)
GS_PENDING_RECORD(PlayerType, PlayerTypeTable)
GS_PENDING_RECORD(AwardHistory, AwardHistoryTable)
GS_PENDING_RECORD(CompetitionHistory, CompetitionHistoryTable)
GS_PENDING_RECORD(Loan, LoanTable)
GS_PENDING_RECORD(StartingInjury, StartingInjuryTable)
GS_PENDING_RECORD(Confidence, ConfidenceTable)
GS_PENDING_RECORD(FutureTransfer, FutureTransferTable)
GS_PENDING_RECORD(ClubDebt, ClubDebtTable)
GS_PENDING_RECORD(ManagerHOFRecord, ManagerHOFTable)
GS_PENDING_RECORD(ClubHistory, ClubHistoryTable)
GS_PENDING_RECORD(Ban, BanTable)
GS_PENDING_RECORD(AveragePoints, AveragePointsTable)
GS_PENDING_RECORD(InternationalFriendly, InternationalFriendlyTable)
GS_PENDING_RECORD(Retirement, RetirementTable)
GS_PENDING_RECORD(MonthlyInstallments, MonthlyInstallmentsTable)
GS_PENDING_RECORD(ClubRecord, ClubRecordTable)
GS_PENDING_RECORD(PersonLanguageLink, PersonLanguageTable)
GS_PENDING_RECORD(CommonNameLink, CommonNameLinkTable)
GS_PENDING_RECORD(ClubLink, ClubLinkTable)
GS_PENDING_RECORD(Person, PersonTable)
GS_PENDING_RECORD(PersonData, PersonDataTable)
GS_PENDING_RECORD(PlayingData, PlayingDataTable)
GS_PENDING_RECORD(NonPlayingData, NonPlayingDataTable)

#undef GS_PENDING_RECORD
