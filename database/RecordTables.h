// The record tables of the database. A record class that is stored has its
// header listed first; each class that is not stored yet stands on a line of
// its own below with a PendingTable: empty in every file and written empty.
#pragma once

#include "database/PendingTable.h"

// Stored record classes.
#include "database/records/BaseNonPlayingData.h"
#include "database/records/BasePlayingData.h"
#include "database/records/Ban.h"
#include "database/records/Confidence.h"
#include "database/records/FutureTransfer.h"
#include "database/records/Language.h"
#include "database/records/PersonDataRecords.h"
#include "database/records/PersonLanguageLink.h"
#include "database/records/Loan.h"
#include "database/records/Retirement.h"
#include "database/records/StartingInjury.h"
#include "database/records/Team.h"
#include "database/records/AveragePoints.h"
#include "database/records/AwardHistory.h"
#include "database/records/ClubDebt.h"
#include "database/records/ClubHistory.h"
#include "database/records/CompetitionHistory.h"
#include "database/records/Currency.h"
#include "database/records/InternationalFriendly.h"
#include "database/records/ManagerHOFRecord.h"
#include "database/records/MonthlyInstallments.h"
#include "database/records/StadiumChange.h"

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
GS_PENDING_RECORD(Injury, InjuryTable)
GS_PENDING_RECORD(MediaSource, MediaSourceTable)
GS_PENDING_RECORD(Nation, NationTable)
GS_PENDING_RECORD(PersonName, PersonNameTable)
GS_PENDING_RECORD(Region, RegionTable)
GS_PENDING_RECORD(Stadium, StadiumTable)
GS_PENDING_RECORD(StageName, StageNameTable)
GS_PENDING_RECORD(Weather, WeatherTable)
GS_PENDING_RECORD(PlayerType, PlayerTypeTable)
GS_PENDING_RECORD(ClubRecord, ClubRecordTable)
GS_PENDING_RECORD(CommonNameLink, CommonNameLinkTable)
GS_PENDING_RECORD(ClubLink, ClubLinkTable)
GS_PENDING_RECORD(Person, PersonTable)

#undef GS_PENDING_RECORD
