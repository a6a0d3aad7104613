// Record classes whose tables the editor does not store yet. Each table is
// a PendingTable: empty in every file and written empty.
#pragma once

#include "database/PendingTable.h"

// The list of every pending record class. Each name is handed to the macro passed as X, so this
// one list drives the declarations below and any other expansion over the same set. A name added
// here gets its forward declaration and its two helper overloads, but its table alias below must
// still be added by hand.
#define GS_PENDING_RECORDS(X) \
    X(Award) X(City) X(Club) X(Competition) X(Continent) X(Currency) X(Injury) X(MediaSource) X(Nation) \
    X(PersonName) X(Region) X(Stadium) X(StadiumChange) X(StageName) X(Team) X(Weather) X(PlayerType) \
    X(AwardHistory) X(CompetitionHistory) X(Loan) X(StartingInjury) X(Confidence) X(FutureTransfer) \
    X(ClubDebt) X(ManagerHOFRecord) X(ClubHistory) X(Ban) X(AveragePoints) X(InternationalFriendly) \
    X(Retirement) X(MonthlyInstallments) X(ClubRecord) X(PersonLanguageLink) X(CommonNameLink) X(ClubLink) \
    X(Person) X(PersonData) X(PlayingData) X(NonPlayingData)

// No object of a pending class exists, so none is ever a name source.
#define GS_DECLARE_PENDING_RECORD(T) \
    class T; \
    inline StringClient* AsStringClient(T*) { return nullptr; } \
    inline const DatabaseRecord* AsRecord(T*) { return nullptr; }
// For each listed class, this declares the class and defines AsStringClient and AsRecord overloads
// that return null whatever pointer they get. Pointers of these types can therefore go through the
// same conversions as stored classes. They are null anyway, since PendingTable's GetAt and
// FindByUniqueId return null. The classes stay incomplete, so only pointers to them can be used.
// The macro is undefined right after, which frees the name.
GS_PENDING_RECORDS(GS_DECLARE_PENDING_RECORD)
#undef GS_DECLARE_PENDING_RECORD

using AwardTable = PendingTable<Award>;
using CityTable = PendingTable<City>;
using ClubTable = PendingTable<Club>;
using CompetitionTable = PendingTable<Competition>;
using ContinentTable = PendingTable<Continent>;
using CurrencyTable = PendingTable<Currency>;
using InjuryTable = PendingTable<Injury>;
using MediaSourceTable = PendingTable<MediaSource>;
using NationTable = PendingTable<Nation>;
using PersonNameTable = PendingTable<PersonName>;
using RegionTable = PendingTable<Region>;
using StadiumTable = PendingTable<Stadium>;
using StadiumChangeTable = PendingTable<StadiumChange>;
using StageNameTable = PendingTable<StageName>;
using TeamTable = PendingTable<Team>;
using WeatherTable = PendingTable<Weather>;
using PlayerTypeTable = PendingTable<PlayerType>;
using AwardHistoryTable = PendingTable<AwardHistory>;
using CompetitionHistoryTable = PendingTable<CompetitionHistory>;
using LoanTable = PendingTable<Loan>;
using StartingInjuryTable = PendingTable<StartingInjury>;
using ConfidenceTable = PendingTable<Confidence>;
using FutureTransferTable = PendingTable<FutureTransfer>;
using ClubDebtTable = PendingTable<ClubDebt>;
using ManagerHOFTable = PendingTable<ManagerHOFRecord>;
using ClubHistoryTable = PendingTable<ClubHistory>;
using BanTable = PendingTable<Ban>;
using AveragePointsTable = PendingTable<AveragePoints>;
using InternationalFriendlyTable = PendingTable<InternationalFriendly>;
using RetirementTable = PendingTable<Retirement>;
using MonthlyInstallmentsTable = PendingTable<MonthlyInstallments>;
using ClubRecordTable = PendingTable<ClubRecord>;
// The three link tables are u32-counted arrays; empty, they store the same
// single count as an empty table.
using PersonLanguageTable = PendingTable<PersonLanguageLink>;
using CommonNameLinkTable = PendingTable<CommonNameLink>;
using ClubLinkTable = PendingTable<ClubLink>;
using PersonTable = PendingTable<Person>;
using PersonDataTable = PendingTable<PersonData>;
using PlayingDataTable = PendingTable<PlayingData>;
using NonPlayingDataTable = PendingTable<NonPlayingData>;
