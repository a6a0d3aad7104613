// The extremes of the sample: the numeric fields the pages show (ratings,
// preferences, kit colours, tactics, weather and the values of the links
// among them) hold the minimum, the maximum or a value past the pages'
// ranges of their stored types, the dates ones no date control shows, and
// some names a lone surrogate. Only values change: references, counts and codes stay.
#include "sample/SampleDatabase.h"

#include <limits>
#include <type_traits>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/NonPlayer.h"
#include "database/records/people/Official.h"
#include "database/records/people/Relationship.h"
#include "database/records/teams/TransferInfo.h"

namespace
{

// The enumerators are in the order ExtremeAt maps positions to: 0 maximum, 1 minimum, 2 past.
// Reordering them changes which records get which extreme.
enum class Extreme
{
    kMaximum,
    kMinimum,
    kPast,
};

// The extreme of a record: by its position, so each kind holds all three.
Extreme ExtremeAt(size_t index)
{
    // Example: record 5 gets 5 % 3 = 2, the past value. A table with at least three records
    // therefore holds every extreme.
    return static_cast<Extreme>(index % 3);
}

// Returns the largest, the smallest or a third value of an integer type T. For unsigned types the
// third value lies above half the range; for signed types it is negative.
template <class T>
T ExtremeOf(Extreme which)
{
    using Limits = std::numeric_limits<T>;
    switch (which)
    {
    case Extreme::kMaximum:
        return Limits::max();
    case Extreme::kMinimum:
        return Limits::min();
    // Examples of the past value: uint8_t gives 127 + 63 + 1 = 191, uint16_t gives 32767 + 16383 +
    // 1 = 49151, int8_t gives -63 and int16_t gives -16383.
    default:
        // Above the signed half of an unsigned type; a negative signed one.
        if constexpr (std::is_unsigned_v<T>)
            return static_cast<T>(Limits::max() / 2 + Limits::max() / 4 + 1);
        else
            return static_cast<T>(-(Limits::max() / 2));
    }
}

// Dates past the end of their year, before its start, and years no
// calendar control offers.
ShortDate ExtremeDate(Extreme which)
{
    // The values go to ShortDate as they stand. The maximum passes the largest int16_t day and the
    // largest uint16_t year. The minimum passes the smallest int16_t day and year 0.
    switch (which)
    {
    case Extreme::kMaximum:
        return ShortDate(INT16_MAX, UINT16_MAX);
    case Extreme::kMinimum:
        return ShortDate(INT16_MIN, 0);
    default:
        return ShortDate(-7, 61794);
    }
}

// The extreme of a stored type, dates included.
template <class V>
V ExtremeValue(Extreme which)
{
    // The choice is made at compile time by type: ShortDate goes to ExtremeDate and every other
    // stored type goes to ExtremeOf.
    if constexpr (std::is_same_v<V, ShortDate>)
        return ExtremeDate(which);
    else
        return ExtremeOf<V>(which);
}

// Calls the setter with the extreme of its parameter's type.
template <class R, class Owner, class T, class Result>
void Fill(R& record, Result (Owner::*set)(T), Extreme which)
{
    (record.*set)(ExtremeValue<std::decay_t<T>>(which));
}

// Calls Fill once per setter. The comma fold runs them in argument order.
template <class R, class... Setters>
void FillAll(R& record, Extreme which, Setters... setters)
{
    (Fill(record, setters, which), ...);
}

// The same for the fields of a part.
template <class... T>
void FillFields(Extreme which, T&... fields)
{
    ((fields = ExtremeValue<T>(which)), ...);
}

// Every byte of a block of ratings or percentages.
template <int N>
void FillBytes(RatingBytes<N>& bytes, Extreme which)
{
    // Positions run from 1 to N, and every byte gets the same uint8_t extreme, for example 191 for
    // the past one.
    for (int position = 1; position <= N; ++position)
        bytes.SetRatingAt(position, ExtremeOf<uint8_t>(which));
}

// A name with an unpaired high surrogate in its middle.
wxString WithLoneSurrogate(const wxString& name)
{
    // The surrogate goes after the first character, so a name such as Rome becomes R, U+D800, ome.
    return name.Left(1) + wxUniChar(0xD800) + name.Mid(1);
}

// Calls fill with each record of the table and its extreme.
template <class Table, class FillRecord>
void ForEachRecord(Table* table, FillRecord fill)
{
    // A null table or a null record is skipped. The extreme follows the record's position in the
    // table, not its id.
    if (table)
        for (int32_t i = 0; i < table->GetCount(); ++i)
            if (auto* record = table->GetAt(i))
                fill(*record, ExtremeAt(static_cast<size_t>(i)));
}

// Gives one extreme to a person's own fields, links, data values, contract, job preferences, role
// records and history entries. Role records and parts the person lacks are skipped.
void FillPerson(ActualPerson& p, Extreme which)
{
    using P = ActualPerson;
    FillAll(p, which, &P::SetDateOfBirth, &P::SetInternationalApps, &P::SetInternationalGoals, &P::SetU21Apps,
            &P::SetU21Goals);
    // A retirement date of its own, without making a retirement.
    if (p.GetRetirement())
        Fill(p, &P::SetRetirementDate, which);
// Each entry of a field list expands to one Fill of its Set<name> setter. The setter's parameter
// type picks the extreme's type.
#define GS_FILL_FIELD(name, ...) Fill(p, &P::Set##name, which);
    // Link fields and data values all take the extreme. The contract list below leaves out its
    // bool entries, so contract flags keep their values.
    GS_PERSON_LINK_FIELDS(GS_FILL_FIELD)
    GS_PERSON_DATA_VALUES(GS_FILL_FIELD)
#undef GS_FILL_FIELD
#define GS_FILL_CONTRACT_FIELD(name, type, ...) \
    if constexpr (!std::is_same_v<type, bool>) \
        Fill(p, &P::Set##name, which);
    GS_PERSON_CONTRACT_FIELDS(GS_FILL_CONTRACT_FIELD)
#undef GS_FILL_CONTRACT_FIELD
    // Each job its own extreme, so that the preferences never become empty.
    if (p.GetJobPreferences())
        for (int job = 0; job < JobPreferences::kJobCount; ++job)
            p.SetJobPreference(static_cast<JobPreferences::Job>(job),
                               ExtremeOf<uint8_t>(ExtremeAt(static_cast<size_t>(which) + job)));
// Rating lists pass entries of three arguments to the fill macro and entries of two to the skip
// macro, which expands to nothing. The skip macro serves both the player and the staff lists.
#define GS_FILL_RATING(position, name, tag) Fill(*player, &Player::Set##name, which);
#define GS_SKIP_RATING(position, name)
    if (Player* player = p.GetPlayer())
    {
        // Sets the reputations, abilities, height and weight of the player record.
        FillAll(*player, which, &Player::SetCurrentReputation, &Player::SetHomeReputation,
                &Player::SetWorldReputation, &Player::SetCurrentAbility, &Player::SetPotentialAbility,
                &Player::SetHeight, &Player::SetWeight);
        GS_PLAYING_RATINGS(GS_FILL_RATING, GS_SKIP_RATING)
    }
#undef GS_FILL_RATING
// The fill macro is redefined for the staff record's setters, while the skip macro stays defined
// until both lists have expanded.
#define GS_FILL_RATING(position, name, tag) Fill(*staff, &NonPlayer::Set##name, which);
    if (NonPlayer* staff = p.GetNonPlayer())
    {
        FillAll(*staff, which, &NonPlayer::SetCurrentReputation, &NonPlayer::SetHomeReputation,
                &NonPlayer::SetWorldReputation, &NonPlayer::SetCurrentAbility, &NonPlayer::SetPotentialAbility);
        GS_NON_PLAYING_RATINGS(GS_FILL_RATING, GS_SKIP_RATING)
    }
#undef GS_FILL_RATING
#undef GS_SKIP_RATING
// The officials' rating list has one argument per entry, so it needs no skip macro.
#define GS_FILL_RATING(name) Fill(*official, &Official::Set##name, which);
    if (Official* official = p.GetOfficial())
    {
        FillAll(*official, which, &Official::SetCurrentAbility, &Official::SetPotentialAbility,
                &Official::SetReputation);
        GS_OFFICIAL_RATINGS(GS_FILL_RATING)
    }
#undef GS_FILL_RATING
    // Every playing history entry takes the same extreme as its person.
    for (uint8_t i = 0; i < p.GetPlayingHistoryCount(); ++i)
        if (PlayingHistoryEntry* entry = p.GetPlayingHistoryEntry(i))
        {
            using E = PlayingHistoryEntry;
            FillAll(*entry, which, &E::SetApps, &E::SetGoals, &E::SetValue);
            // The year also picks the team's division of that year.
            Fill(*entry, &E::SetYear, which);
        }
    // Both dates take the same extreme date, so joining and leaving dates are equal on every
    // entry.
    for (uint8_t i = 0; i < p.GetNonPlayingHistoryCount(); ++i)
        if (NonPlayingHistoryEntry* entry = p.GetNonPlayingHistoryEntry(i))
            FillAll(*entry, which, &NonPlayingHistoryEntry::SetDateJoined, &NonPlayingHistoryEntry::SetDateLeft);
}

// The kits' colours (the designs are codes) and the tactical styles.
void FillTeamContainer(TeamContainer& container, Extreme which)
{
    // Goes through every kit of the club or nation. A null kit is skipped.
    for (uint8_t i = 0; i < container.GetKitCount(); ++i)
        if (ColourPair* kit = container.GetKit(i))
        {
            // One 16-bit value serves all three colours, for example 49151 for the past extreme.
            // The kit design is left unchanged.
            const Colour colour(ExtremeOf<uint16_t>(which));
            kit->SetForegroundColour(colour);
            kit->SetBackgroundColour(colour);
            kit->SetTrimColour(colour);
        }
#define GS_FILL_TACTIC(name, tag) Fill(container, &TeamContainer::Set##name, which);
#define GS_SKIP_TACTIC(name)
    // Tactics with a tag get the extreme. Tactics without one expand to nothing.
    GS_TEAM_TACTICS(GS_FILL_TACTIC, GS_SKIP_TACTIC)
#undef GS_SKIP_TACTIC
#undef GS_FILL_TACTIC
}

} // namespace

// Overwrites values table by table, each record taking its extreme from its position.
// BuildSampleDatabase calls it after the builder has renumbered every table. It always returns
// true.
bool FillExtremeValues(Database& db)
{
    ForEachRecord(db.stadiumTable, [](Stadium& s, Extreme which) {
        using S = Stadium;
        FillAll(s, which, &S::SetCapacity, &S::SetSeatingCapacity, &S::SetExpansionCapacity, &S::SetUsedCapacity,
                &S::SetPitchLength, &S::SetPitchWidth, &S::SetDecay, &S::SetBuildDate);
        // Only stadiums holding the maximum extreme get a lone surrogate in their language names,
        // so the other two thirds keep readable names.
        if (which == Extreme::kMaximum)
            for (size_t k = 0; k < s.GetLanguageCount(); ++k)
                s.GetLanguageAt(k)->name = WithLoneSurrogate(s.GetLanguageAt(k)->name);
    });
    ForEachRecord(db.cityTable, [](City& c, Extreme which) {
        FillAll(c, which, &City::SetAttraction, &City::SetAltitude);
        // Cities follow the same rule: only those holding the maximum extreme get the surrogate.
        if (which == Extreme::kMaximum)
            for (size_t k = 0; k < c.GetLanguageCount(); ++k)
                c.GetLanguageAt(k)->SetName(WithLoneSurrogate(c.GetLanguageAt(k)->GetName()));
    });
    ForEachRecord(db.languageTable, [](Language& l, Extreme which) {
        FillAll(l, which, &Language::SetInfluence, &Language::SetDifficulty);
    });
    ForEachRecord(db.injuryTable, [](Injury& i, Extreme which) {
        using I = Injury;
        FillAll(i, which, &I::SetMinimumDays, &I::SetExtraDays, &I::SetInactiveRatio, &I::SetMatchInjuryPercentage,
                &I::SetGoalkeeperPercentage, &I::SetCentralDefenderPercentage);
    });
    ForEachRecord(db.competitionTable,
                  [](Competition& c, Extreme which) { FillAll(c, which, &Competition::SetReputation); });
    ForEachRecord(db.awardTable, [](Award& a, Extreme which) {
        using A = Award;
        FillAll(a, which, &A::SetReputation, &A::SetNationalReputation, &A::SetWinnerHomeReputation,
                &A::SetWinnerWorldReputation, &A::SetAwardDate);
    });
    ForEachRecord(db.clubTable, [](Club& c, Extreme which) {
        FillAll(c, which, &Club::SetYearFounded, &Club::SetMorale, &Club::SetTraining, &Club::SetYouthSetup,
                &Club::SetHardcoreFansPercentage, &Club::SetAttendance, &Club::SetMinimumAttendance,
                &Club::SetMaximumAttendance, &Club::SetBalance, &Club::SetFutureIncome, &Club::SetFutureIncomeEndDate,
                &Club::SetStadiumRental, &Club::SetLastPosition, &Club::SetContinentalSeeding);
        FillTeamContainer(c, which);
        // Reputation and debts change only for a club with a first team. Among the first team's
        // debts, only those IsDebt accepts change, both in amount and in months left.
        if (const Team* team = c.GetFirstTeam())
        {
            Fill(c, &Club::SetReputation, which);
            for (size_t i = 0; i < team->GetDebtCount(); ++i)
                if (ClubDebt* debt = team->GetDebtAt(i); debt && debt->IsDebt())
                    FillFields(which, debt->amount, debt->monthsLeft);
        }
        // Buy-back cash, next-sale percentages and appearance-money fields take the club's
        // extreme. The number of entries stays the same.
        for (uint16_t i = 0; i < c.GetPlayerBuyBackInfoCount(); ++i)
            FillFields(which, c.GetPlayerBuyBackInfo(i)->cash);
        for (uint16_t i = 0; i < c.GetNextSalePercentageInfoCount(); ++i)
            FillFields(which, c.GetNextSalePercentageInfo(i)->percentage);
        for (uint16_t i = 0; i < c.GetAppearanceMoneyInfoCount(); ++i)
        {
            AppearanceMoneyInfo& info = *c.GetAppearanceMoneyInfo(i);
            FillFields(which, info.cash, info.appearances, info.appearancesSoFar);
        }
    });
    ForEachRecord(db.nationTable, [](Nation& n, Extreme which) {
        FillAll(n, which, &Nation::SetReputation, &Nation::SetLeagueStandard, &Nation::SetEconomicFactor,
                &Nation::SetYearsToGainNationality);
        FillTeamContainer(n, which);
    });
    ForEachRecord(db.continentTable, [](Continent& c, Extreme which) {
        for (size_t k = 0; k < c.GetLanguageCount(); ++k)
        {
            ContinentLang& texts = *c.GetLanguageAt(k);
            // Sets the three byte fields in every language entry of the continent.
            FillFields(which, texts.nameByte, texts.federationByte, texts.shortFederationByte);
        }
    });
    ForEachRecord(db.weatherTable, [](Weather& w, Extreme which) {
        FillAll(w, which, &Weather::SetWind, &Weather::SetPrecipitation, &Weather::SetTemperature);
        // Every season gets the extreme in its start day and in all of its wind, precipitation and
        // temperature bytes.
        for (int i = 0; i < Weather::kSeasonCount; ++i)
        {
            WeatherSeason& season = *w.GetSeason(i);
            Fill(season, &WeatherSeason::SetStartDay, which);
            FillBytes(season.GetWind(), which);
            FillBytes(season.GetPrecipitation(), which);
            FillBytes(season.GetTemperature(), which);
        }
    });
    // These public fields are set directly, each taking the extreme of its own type.
    ForEachRecord(db.competitionHistoryTable,
                  [](CompetitionHistory& h, Extreme which) { FillFields(which, h.year); });
    ForEachRecord(db.banTable, [](Ban& b, Extreme which) { FillFields(which, b.numberOfMatches, b.endDate); });
    ForEachRecord(db.startingInjuryTable, [](StartingInjury& i, Extreme which) {
        FillFields(which, i.severity, i.startDate, i.endDate);
    });
    // Only persons with an ActualPerson change. All of their parts are handled by FillPerson.
    ForEachRecord(db.personTable, [](Person& p, Extreme which) {
        if (ActualPerson* person = p.GetActualPerson())
            FillPerson(*person, which);
    });
    // The languages of a person share its extreme, which keeps their order.
    if (db.personLanguageTable && db.personTable)
        for (size_t i = 0; i < db.personLanguageTable->GetCount(); ++i)
        {
            PersonLanguageLink& link = *db.personLanguageTable->GetAt(i);
            // A link takes the extreme of its person's index, so all links of one person share it.
            // Links whose person IndexOf can't find are skipped.
            const int person = db.personTable->IndexOf(link.GetPerson());
            if (person >= 0)
                Fill(link, &PersonLanguageLink::SetProficiency, ExtremeAt(static_cast<size_t>(person)));
        }
    // The levels of every record's relationships.
    for (BaseDatabaseTable* table : db.GetRecordTables())
        for (size_t i = 0; i < table->Records().size(); ++i)
        {
            DatabaseRecord& record = *table->Records()[i];
            // Relationship k of record i takes the extreme of i + k. For example, record 4's first
            // three relationships get the minimum, the past value and the maximum.
            for (uint8_t k = 0; k < record.GetRelationshipCount(); ++k)
                if (Relationship* relationship = record.GetRelationship(k))
                    relationship->SetLevel(ExtremeOf<uint8_t>(ExtremeAt(i + k)));
        }
    return true;
}
