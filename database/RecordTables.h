// The record tables of the database. A record class that is stored has its
// header listed first; each class that is not stored yet stands on a line of
// its own below with a PendingTable: empty in every file and written empty.
#pragma once

#include "database/PendingTable.h"

// Stored record classes.
#include "database/records/people/BaseNonPlayingData.h"
#include "database/records/people/BasePlayingData.h"
#include "database/records/links/Ban.h"
#include "database/records/links/Confidence.h"
#include "database/records/links/FutureTransfer.h"
#include "database/records/texts/Language.h"
#include "database/records/texts/MediaSource.h"
#include "database/records/people/PersonDataRecords.h"
#include "database/records/people/PersonLanguageLink.h"
#include "database/records/people/Person.h"
#include "database/records/people/PlayerType.h"
#include "database/records/places/Region.h"
#include "database/records/places/Stadium.h"
#include "database/records/places/Weather.h"
#include "database/records/people/CommonNameLink.h"
#include "database/records/people/PersonName.h"
#include "database/records/nations/Nation.h"
#include "database/records/links/Loan.h"
#include "database/records/links/Retirement.h"
#include "database/records/links/StartingInjury.h"
#include "database/records/teams/Team.h"
#include "database/records/links/AveragePoints.h"
#include "database/records/links/AwardHistory.h"
#include "database/records/links/ClubDebt.h"
#include "database/records/links/ClubHistory.h"
#include "database/records/links/CompetitionHistory.h"
#include "database/records/links/Currency.h"
#include "database/records/links/InternationalFriendly.h"
#include "database/records/links/ManagerHOFRecord.h"
#include "database/records/links/MonthlyInstallments.h"
#include "database/records/links/StadiumChange.h"
#include "database/records/competitions/Award.h"
#include "database/records/competitions/Competition.h"
#include "database/records/people/Injury.h"
#include "database/records/places/City.h"
#include "database/records/places/Continent.h"
#include "database/records/texts/StageName.h"

// No object of a pending class exists, so none is ever a name source or the
// target of a stored reference.
#define GS_PENDING_RECORD(T, Table) \
    class T; \
    inline StringClient* AsStringClient(T*) { return nullptr; } \
    inline const DatabaseRecord* AsRecord(T*) { return nullptr; } \
    inline T* RecordAs(DatabaseRecord*, T*) { return nullptr; } \
    using Table = PendingTable<T>;

GS_PENDING_RECORD(Club, ClubTable)
GS_PENDING_RECORD(ClubRecord, ClubRecordTable)
GS_PENDING_RECORD(ClubLink, ClubLinkTable)

#undef GS_PENDING_RECORD
