/*
 * Builds the sample database in memory from a seeded generator and writes it to a folder.
 * SampleBuilder::Build runs one Add step after another in a fixed order. Each step finds the
 * records of earlier steps by position, so the order of the steps and of their random draws
 * decides every value, and the first failing step ends the build. The base steps draw from
 * m_random, while the rich and dense steps draw from m_richRandom and run after every base step.
 * Turning on rich therefore leaves the base values as they were for the same seed.
 * BuildSampleDatabase needs the process-wide database and can overwrite values with
 * FillExtremeValues. WriteSampleDatabase clears that database before and after a build and save.
 */
#include "sample/SampleDatabase.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "database/Database.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/JobCodes.h"
#include "database/records/teams/TransferInfo.h"
#include "database/records/people/NonPlayer.h"
#include "database/records/people/Official.h"
#include "database/records/people/Player.h"
#include "database/records/people/PlayerSubRecords.h"

namespace
{
// Holds the database being filled, a copy of the options and two Mersenne Twister generators.
// Build is its only public member, and every private step reads the tables the steps before it
// filled.
class SampleBuilder
{
public:
    // Both generators start from options.seed, the second one XORed with a fixed constant. A build
    // is thus repeatable for a given seed, while the rich draws come from a stream of their own.
    SampleBuilder(Database& db, const SampleOptions& options)
        : m_db(db), m_options(options), m_random(options.seed), m_richRandom(options.seed ^ 0x9E3779B9u)
    {
    }

    // The steps run left to right, and && stops at the first that returns false, leaving in the
    // database whatever the earlier steps added. Later steps rely on earlier ones:
    // AddPersonPositions uses the name entries of AddNations, AddRichPersons skips the persons
    // AddPersonPositions gave a nation, and AddAlternativeStadiums and AddKits run before
    // AddClubWithoutTeam, so their last club is an ordinary one. The rich persons are added only
    // in rich or dense samples, the dense parts only in dense ones, and Renumber always runs last.
    bool Build()
    {
        return AddLanguages() && AddWeightings() && AddCurrencies() && AddRegions() && AddWeather() &&
               AddPlayerTypes() && AddContinents() && AddCities() && AddStadiums() && AddMediaSources() &&
               AddStageNames() && AddInjuries() && AddNames() && AddCompetitions() && AddAwards() && AddTeams() &&
               AddNations() && AddClubs() && AddPersons() && AddClubRecords() && AddRelationships() &&
               AddPersonPositions() && AddKits() && AddPlaceDetails() && AddHistoryCases() && AddPlayerDataCases() &&
               AddClubFinances() && AddAlternativeStadiums() && AddClubWithoutTeam() && AddTextPageCases() &&
               AddLongCompetitionHistory() && AddPersonDataCases() && (!Rich() || AddRichPersons()) &&
               (!m_options.dense || AddDenseParts()) && Renumber();
    }

private:
    // A dense sample is always rich as well, so it also gets the rich persons.
    bool Rich() const { return m_options.rich || m_options.dense; }
    // A count that grows with the persons in a dense sample, else the
    // fixed one.
    int32_t DenseCount(int32_t fixed, int32_t personsEach) const
    {
        // Example: with dense on and 1000 persons, DenseCount(20, 20) is 50 and DenseCount(4,
        // 4000) stays 4. Without dense, the fixed count comes back whatever the number of persons.
        return m_options.dense ? std::max(fixed, m_options.persons / personsEach) : fixed;
    }

    // Both bounds are inclusive, and low must not exceed high. Each call advances m_random, so
    // adding, removing or reordering a call changes every base value drawn after it.
    int Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // A new record from its pool, prepared by InitNewIn, set up by fill and
    // added to the table; null when any step fails.
    template <class R, class Table, class Fill>
    R* AddNew(Table& table, Fill fill)
    {
        // The record is deleted here if InitNewIn or AddRecord fails. After a successful AddRecord
        // the builder keeps only the returned pointer and never deletes it. fill runs between the
        // two calls, so the setters act on an initialised record and the table receives it fully
        // set up.
        R* record = new R();
        if (!record->InitNewIn(m_db))
        {
            delete record;
            return nullptr;
        }
        fill(*record);
        if (!table.AddRecord(record))
        {
            delete record;
            return nullptr;
        }
        return record;
    }

    bool AddLanguages()
    {
        const char* names[] = {"English", "Deutsch", "Español", "Français"};
        // Adds three languages, or four in a dense sample. Each one gets a LanguageIndex entry, so
        // the index array follows the table's order. The names array must hold at least as many
        // entries as the loop runs.
        for (int k = 0; k < (m_options.dense ? 4 : 3); ++k)
        {
            Language* language = AddNew<Language>(*m_db.languageTable, [&](Language& l) {
                l.SetName(wxString::FromUTF8(names[k]));
                l.SetInfluence(static_cast<int8_t>(Random(-5, 5)));
                l.SetDifficulty(static_cast<int8_t>(Random(0, 10)));
            });
            if (!language)
                return false;
            // An index entry the array refuses is deleted, and the build fails.
            auto* index = new LanguageIndex();
            index->SetLanguage(language);
            if (!m_db.languageIndexArray->Add(index))
            {
                delete index;
                return false;
            }
        }
        // The first language added becomes the current one.
        m_db.currentLanguage = m_db.languageTable->GetAt(0);
        return true;
    }

    bool AddWeightings()
    {
        // Adds four position weightings and four job weightings, each with twenty ratings at
        // positions 0 to 19, every rating from 0 to 20.
        for (int i = 0; i < 4; ++i)
        {
            auto* position = new BasePlayingData();
            auto* job = new BaseNonPlayingData();
            for (int r = 0; r < 20; ++r)
            {
                position->SetRatingAt(r, static_cast<uint8_t>(Random(0, 20)));
                job->SetRatingAt(r, static_cast<uint8_t>(Random(0, 20)));
            }
            // Both adds are tried before the function returns, so a refused entry of either kind
            // is deleted before the step fails.
            const bool positionAdded = m_db.positionWeightings->Add(position);
            if (!positionAdded)
                delete position;
            const bool jobAdded = m_db.jobWeightings->Add(job);
            if (!jobAdded)
                delete job;
            if (!positionAdded || !jobAdded)
                return false;
        }
        return true;
    }

    bool AddCurrencies()
    {
        // Adds five currencies; for i = 3, texts[0] is "Currency 3" and texts[1] is "C3".
        for (int i = 0; i < 5; ++i)
            if (!AddNew<Currency>(*m_db.currencyTable, [&](Currency& c) {
                    c.texts[0] = wxString::Format("Currency %d", i);
                    c.texts[1] = wxString::Format("C%d", i);
                    // floats[0] is written as raw bits: a fixed base plus an offset of 0 to 1000.
                    c.floats[0] = 0x3F800000u + static_cast<uint32_t>(Random(0, 1000));
                }))
                return false;
        return true;
    }

    bool AddRegions()
    {
        // Adds six regions that have text entries in every language and nothing else set.
        for (int i = 0; i < 6; ++i)
            if (!AddNew<Region>(*m_db.regionTable, [&](Region& r) { m_db.AddAllLanguages(r); }))
                return false;
        return true;
    }

    bool AddWeather()
    {
        // Adds four weathers. Season s starts on day s * 91, so season 2 starts on day 182.
        // AddPlaceDetails later draws the season bytes.
        for (int i = 0; i < 4; ++i)
            if (!AddNew<Weather>(*m_db.weatherTable, [&](Weather& w) {
                    w.SetName(wxString::Format("Weather %d", i));
                    w.SetWind(static_cast<uint8_t>(Random(0, 4)));
                    w.SetTemperature(static_cast<uint8_t>(Random(0, 6)));
                    for (int s = 0; s < Weather::kSeasonCount; ++s)
                        w.GetSeason(s)->SetStartDay(static_cast<uint16_t>(s * 91));
                }))
                return false;
        return true;
    }

    bool AddPlayerTypes()
    {
        // Adds five player types valued 0 to 4 by position.
        for (int i = 0; i < 5; ++i)
            if (!AddNew<PlayerType>(*m_db.playerTypeTable, [&](PlayerType& t) {
                    t.SetValue(static_cast<uint8_t>(i));
                    m_db.AddAllLanguages(t);
                }))
                return false;
        return true;
    }

    // Names every text entry of a record: "<stem> <i>" and the language.
    template <class R, class Set>
    void NameTexts(R& record, int i, Set set)
    {
        // set receives each language's entry together with "<i> <k>", so city 3's entry in
        // language 1 becomes "City 3 1". Records of one kind thus get texts that differ in every
        // language.
        for (size_t k = 0; k < record.GetLanguageCount(); ++k)
            set(*record.GetLanguageAt(k), wxString::Format("%d %d", i, static_cast<int>(k)));
    }

    bool AddContinents()
    {
        // Adds six continents, each language entry with a name, a three-letter name, a federation
        // name and one other name.
        for (int i = 0; i < 6; ++i)
            if (!AddNew<Continent>(*m_db.continentTable, [&](Continent& c) {
                    m_db.AddAllLanguages(c);
                    NameTexts(c, i, [](ContinentLang& t, const wxString& n) {
                        t.name = "Continent " + n;
                        t.threeLetterName = "C" + n;
                        t.federationName = "Federation " + n;
                        t.otherNames.Add("Other " + n);
                    });
                }))
                return false;
        return true;
    }

    bool AddCities()
    {
        // Adds twenty cities, or more in a dense sample. Weather and language repeat in turn, so
        // with four weathers city 5 gets weather 1.
        for (int i = 0; i < DenseCount(20, 20); ++i)
            if (!AddNew<City>(*m_db.cityTable, [&](City& c) {
                    c.SetAttraction(static_cast<uint8_t>(Random(0, 20)));
                    c.SetAltitude(static_cast<int16_t>(Random(-50, 3000)));
                    c.SetInhabitantsRange(static_cast<uint8_t>(Random(0, 8)));
                    c.SetWeather(m_db.weatherTable->GetAt(i % m_db.weatherTable->GetCount()));
                    c.SetLanguage(m_db.languageTable->GetAt(i % m_db.languageTable->GetCount()));
                    m_db.AddAllLanguages(c);
                    NameTexts(c, i, [](CityLang& t, const wxString& n) {
                        t.SetName("City " + n);
                        t.SetCitizenDescription("Citizen " + n);
                    });
                }))
                return false;
        return true;
    }

    // Each in a city, the later ones near the one before.
    bool AddStadiums()
    {
        // Adds twelve stadiums, or more in a dense sample. Stadium i lies in city i modulo the
        // number of cities.
        for (int i = 0; i < DenseCount(12, 40); ++i)
        {
            // The previous stadium is fetched before this one is added. Stadium 0 therefore has no
            // neighbour, and every later stadium points back exactly one place.
            Stadium* nearBy = i > 0 ? m_db.stadiumTable->GetAt(i - 1) : nullptr;
            if (!AddNew<Stadium>(*m_db.stadiumTable, [&](Stadium& s) {
                    s.SetCapacity(static_cast<uint32_t>(Random(5000, 90000)));
                    // Seating capacity is half the full capacity and used capacity is 100 below
                    // it. The drawn minimum of 5000 keeps that subtraction well above zero.
                    s.SetSeatingCapacity(s.GetCapacity() / 2);
                    s.SetUsedCapacity(s.GetCapacity() - 100);
                    s.SetPitchLength(static_cast<uint16_t>(Random(100, 110)));
                    s.SetPitchWidth(static_cast<uint16_t>(Random(64, 75)));
                    s.SetIsCovered(i % 2 == 0);
                    s.SetHasUndersoilHeating(i % 3 == 0);
                    s.SetBuildDate(
                        ShortDate(static_cast<int16_t>(Random(0, 364)), static_cast<uint16_t>(Random(1880, 2005))));
                    s.SetCity(m_db.cityTable->GetAt(i % m_db.cityTable->GetCount()));
                    s.SetNearByStadium(nearBy);
                    m_db.AddAllLanguages(s);
                    NameTexts(s, i, [](StadiumLang& t, const wxString& n) { t.name = "Stadium " + n; });
                }))
                return false;
        }
        return true;
    }

    // Local, regional, continental and worldwide ones.
    bool AddMediaSources()
    {
        // Adds eight sources. i % 4 picks the scope, so there are two of each; source 6, for
        // example, is continental with continent 0.
        for (int i = 0; i < 8; ++i)
            if (!AddNew<MediaSource>(*m_db.mediaSourceTable, [&](MediaSource& m) {
                    m.SetType(static_cast<uint8_t>(Random(0, 9)));
                    m.SetPeriod(static_cast<uint8_t>(Random(1, 15)));
                    m.SetUrl(wxString::Format("http://media%d.example", i));
                    switch (i % 4)
                    {
                    case 0:
                        m.SetScope(kMediaScopeLocal);
                        // A local source's area is city i itself, which needs at least eight
                        // cities; AddCities has made twenty or more.
                        m.SetArea(m_db.cityTable->GetAt(i));
                        break;
                    case 1:
                        m.SetScope(kMediaScopeRegional);
                        m.SetArea(m_db.regionTable->GetAt(i % m_db.regionTable->GetCount()));
                        break;
                    case 2:
                        m.SetScope(kMediaScopeContinental);
                        m.SetArea(m_db.continentTable->GetAt(i % m_db.continentTable->GetCount()));
                        break;
                    default:
                        // A worldwide source gets no area at all.
                        m.SetScope(kMediaScopeWorldwide);
                        break;
                    }
                    m_db.AddAllLanguages(m);
                    NameTexts(m, i, [](MediaSourceLang& t, const wxString& n) {
                        t.SetShortName("M" + n);
                        t.SetLongName("Media " + n);
                    });
                }))
                return false;
        return true;
    }

    bool AddStageNames()
    {
        // Adds eight stage names with full, short and plural texts in every language.
        for (int i = 0; i < 8; ++i)
            if (!AddNew<StageName>(*m_db.stageNameTable, [&](StageName& s) {
                    m_db.AddAllLanguages(s);
                    NameTexts(s, i, [](StageNameLang& t, const wxString& n) {
                        t.name = "Round " + n;
                        t.shortName = "R" + n;
                        t.pluralName = "Rounds " + n;
                    });
                }))
                return false;
        return true;
    }

    bool AddInjuries()
    {
        // Adds ten injuries. The category is drawn from -1 to 12, so some injuries can already
        // hold -1.
        for (int i = 0; i < 10; ++i)
            if (!AddNew<Injury>(*m_db.injuryTable, [&](Injury& injury) {
                    injury.SetCategory(static_cast<int8_t>(Random(-1, 12)));
                    injury.SetMinimumDays(static_cast<uint16_t>(Random(1, 60)));
                    injury.SetExtraDays(static_cast<uint16_t>(Random(0, 30)));
                    injury.SetCause(static_cast<uint8_t>(Random(0, 9)));
                    injury.SetSeriousness(static_cast<uint8_t>(Random(0, 5)));
                    injury.SetIsTreatedByPhysio(Random(0, 1) == 1);
                    m_db.AddAllLanguages(injury);
                    NameTexts(injury, i, [](InjuryLang& t, const wxString& n) {
                        t.SetName("Injury " + n);
                        t.SetSentenceName("an injury " + n);
                    });
                }))
                return false;
        return true;
    }

    // Name entries of the three tables, about one per fifty persons, and
    // common-name links between some of them. Persons raise the counts of the
    // names they use.
    bool AddNames()
    {
        // Example: 1000 persons give 20 first names, 20 second names and max(4, 2) = 4 common
        // names. Fewer than 400 persons keep the minimum of 8 first and second names.
        const int32_t names = std::max(8, m_options.persons / 50);
        PersonNameTable* tables[] = {m_db.firstNameTable, m_db.secondNameTable, m_db.commonNameTable};
        const char* stems[] = {"First", "Second", "Common"};
        for (int t = 0; t < 3; ++t)
        {
            const int32_t count = t == 2 ? std::max(4, names / 10) : names;
            for (int32_t i = 0; i < count; ++i)
            {
                // These entries are added without a nation. A null result fails the build.
                PersonName* name = tables[t]->FindOrAdd(wxString::Format("%s%d", stems[t], i), nullptr);
                if (!name)
                    return false;
                // Entries nobody uses yet.
                name->SetCount(0);
            }
        }
        // Adds one link per common name. Even indexes link the first name at the same index, and
        // odd ones the second name; the bool tells SetName which table the name came from. The
        // common count never exceeds the first and second counts, so GetAt(i) finds an entry.
        for (int32_t i = 0; i < m_db.commonNameTable->GetCount(); ++i)
        {
            auto* link = new CommonNameLink();
            const bool first = i % 2 == 0;
            link->SetName((first ? m_db.firstNameTable : m_db.secondNameTable)->GetAt(i), first);
            link->SetCommonName(m_db.commonNameTable->GetAt(i));
            if (!m_db.commonNameLinkTable->Add(link))
            {
                delete link;
                return false;
            }
        }
        return true;
    }

    // Each competition with two seasons of history.
    bool AddCompetitions()
    {
        // Adds six competitions, each with continent i modulo the number of continents.
        for (int i = 0; i < 6; ++i)
        {
            Competition* competition = AddNew<Competition>(*m_db.competitionTable, [&](Competition& c) {
                c.SetReputation(static_cast<uint16_t>(Random(0, 10000)));
                c.SetCompetitionLevel(static_cast<uint8_t>(Random(0, 5)));
                c.SetContinent(m_db.continentTable->GetAt(i % m_db.continentTable->GetCount()));
                c.SetUsesSquadNumbers(i % 2 == 0);
                m_db.AddAllLanguages(c);
                NameTexts(c, i, [](CompetitionLang& t, const wxString& n) {
                    t.name = "League " + n;
                    t.shortName = "L" + n;
                    t.threeLetterName = "L" + n.Left(2);
                });
            });
            if (!competition)
                return false;
            // Gives each competition two history seasons. AddLongCompetitionHistory later extends
            // competition 4 from these two to 300.
            for (uint16_t year : {2004, 2005})
            {
                CompetitionHistory* history = competition->AddHistory(m_db);
                if (!history)
                    return false;
                history->year = year;
            }
        }
        return true;
    }

    // Each award with one past winner entry.
    bool AddAwards()
    {
        // Adds six awards, each paired by position with a continent and a competition.
        for (int i = 0; i < 6; ++i)
        {
            Award* award = AddNew<Award>(*m_db.awardTable, [&](Award& a) {
                a.SetAwardType(static_cast<int8_t>(Random(-1, 37)));
                a.SetDateRule(static_cast<uint8_t>(Random(0, 8)));
                a.SetVoting(static_cast<uint8_t>(Random(0, 8)));
                a.SetReputation(static_cast<uint16_t>(Random(0, 10000)));
                a.SetContinent(m_db.continentTable->GetAt(i % m_db.continentTable->GetCount()));
                a.SetCompetition(m_db.competitionTable->GetAt(i % m_db.competitionTable->GetCount()));
                m_db.AddAllLanguages(a);
                NameTexts(a, i, [](AwardLang& t, const wxString& n) {
                    t.SetName("Award " + n);
                    t.SetShortName("A" + n);
                });
            });
            // Each award gets one history entry pointing back at it, with word1 holding a value
            // from 1990 to 2006. A failed award or history entry fails the build.
            if (!award || !AddNew<AwardHistory>(*m_db.awardHistoryTable, [&](AwardHistory& h) {
                    h.award = award;
                    h.word1 = static_cast<uint16_t>(Random(1990, 2006));
                }))
                return false;
        }
        return true;
    }

    // One team per twenty persons, each with a debt and a season of history.
    bool AddTeams()
    {
        // Example: 1000 persons give 50 teams, and the minimum is 4.
        const int32_t teams = std::max(4, m_options.persons / 20);
        for (int32_t i = 0; i < teams; ++i)
        {
            Team* team = AddNew<Team>(*m_db.teamTable, [&](Team& t) {
                t.SetOwnName(wxString::Format("Team %d", i));
                t.SetSecondName(wxString::Format("T%d", i));
                t.SetReputation(static_cast<uint16_t>(Random(0, 10000)));
            });
            if (!team)
                return false;
            // Each team gets one ClubDebt record and one ClubHistory record that point at it.
            // Either one failing fails the build.
            if (!AddNew<ClubDebt>(*m_db.clubDebtTable, [&](ClubDebt& d) {
                    d.team = team;
                    d.amount = static_cast<uint32_t>(Random(1000, 5000000));
                    d.monthsLeft = static_cast<uint16_t>(Random(1, 120));
                }))
                return false;
            if (!AddNew<ClubHistory>(*m_db.clubHistoryTable, [&](ClubHistory& h) {
                    h.team = team;
                    h.seasonYear = static_cast<uint16_t>(Random(1990, 2006));
                    h.bytes[0] = static_cast<uint8_t>(Random(1, 20));
                }))
                return false;
        }
        return true;
    }

    // Persons of every kind, most of them players, with their role records,
    // histories at the teams, languages and the link records about them.
    bool AddPersons()
    {
        // Subtypes repeat every 20 persons: 14 of subtype 2, three of subtype 1 and one each of
        // subtypes 3, 4 and 5. For example, persons 14 to 16 get subtype 1 and person 19 gets
        // subtype 5.
        static const uint8_t kTypes[20] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 3, 4, 5};
        for (int32_t i = 0; i < m_options.persons; ++i)
        {
            // A null from CreatePersonForSubtype, a failed InitNewIn or a refused AddRecord all
            // fail the build. Deleting the null pointer does nothing.
            Person* person = CreatePersonForSubtype(static_cast<int8_t>(kTypes[i % 20]));
            if (!person || !person->InitNewIn(m_db) || !m_db.personTable->AddRecord(person))
            {
                delete person;
                return false;
            }
            ActualPerson* actual = person->GetActualPerson();
            // Only persons with an ActualPerson get histories and links. AddPersonLinks runs only
            // if AddHistories succeeded.
            if (actual && !(AddHistories(*actual) && AddPersonLinks(*actual)))
                return false;
        }
        return true;
    }

    // Picks among all teams in the table at the time of the call, national teams included. The
    // table must not be empty.
    Team* RandomTeam() { return m_db.teamTable->GetAt(Random(0, m_db.teamTable->GetCount() - 1)); }
    // Gives a day from 0 to 364 in a year from the inclusive range.
    ShortDate RandomDate(int fromYear, int toYear)
    {
        return ShortDate(static_cast<int16_t>(Random(0, 364)), static_cast<uint16_t>(Random(fromYear, toYear)));
    }

    bool AddHistories(ActualPerson& person)
    {
        // Players get 0 to 8 consecutive seasons from 1998, so three seasons cover 1998 to 2000.
        // AddRichHistories carries on after the last of them.
        const int seasons = person.GetPlayer() ? Random(0, 8) : 0;
        for (int k = 0; k < seasons; ++k)
        {
            auto* entry = new PlayingHistoryEntry();
            entry->SetYear(static_cast<uint16_t>(1998 + k));
            entry->SetTeam(RandomTeam());
            entry->SetApps(static_cast<uint8_t>(Random(0, 40)));
            entry->SetGoals(static_cast<uint8_t>(Random(0, 20)));
            entry->SetValue(Random(0, 5000000));
            entry->SetOnLoan(Random(0, 9) == 0);
            if (!person.AddPlayingHistoryEntry(entry))
            {
                delete entry;
                return false;
            }
        }
        // Staff get one to four jobs. Joining years end at 1997 and leaving years start at 1998,
        // so every job's leaving year is later than its joining year.
        const int jobs = person.GetNonPlayer() ? Random(1, 4) : 0;
        for (int k = 0; k < jobs; ++k)
        {
            auto* entry = new NonPlayingHistoryEntry();
            entry->SetTeam(RandomTeam());
            entry->SetDateJoined(RandomDate(1990, 1997));
            entry->SetDateLeft(RandomDate(1998, 2005));
            entry->SetJob(static_cast<uint8_t>(Random(2, 20)));
            if (!person.AddNonPlayingHistoryEntry(entry))
            {
                delete entry;
                return false;
            }
        }
        return true;
    }

    bool AddPersonLinks(ActualPerson& person)
    {
        // Adds one or two language links with languages drawn independently, so both links can
        // name the same language.
        for (int k = Random(1, 2); k > 0; --k)
        {
            auto* link = new PersonLanguageLink(&person);
            link->SetLanguage(m_db.languageTable->GetAt(Random(0, m_db.languageTable->GetCount() - 1)));
            link->SetProficiency(static_cast<uint8_t>(Random(1, 20)));
            if (!m_db.personLanguageTable->Add(link))
            {
                delete link;
                return false;
            }
        }
        // One roll chooses at most one extra record, tried in order: a loan below 5 for players, a
        // confidence below 15 for staff, then a future transfer below 17, a ban below 19, a
        // starting injury below 21 and a retirement below 22. A roll that misses its role falls
        // through to the next band. For example, a player with no staff role who rolls 10 gets a
        // future transfer. Rolls of 22 or more add nothing.
        const int roll = Random(0, 99);
        bool ok = true;
        if (roll < 5 && person.GetPlayer())
            ok = AddNew<Loan>(*m_db.loanTable, [&](Loan& l) {
                l.person = &person;
                l.loanTeam = RandomTeam();
                l.startDate = RandomDate(2005, 2006);
                l.endDate = RandomDate(2007, 2008);
                l.squadNumber = static_cast<uint8_t>(Random(1, 40));
            });
        else if (roll < 15 && person.GetNonPlayer())
            ok = AddNew<Confidence>(*m_db.confidenceTable, [&](Confidence& c) {
                c.person = &person;
                c.boardConfidence = static_cast<uint16_t>(Random(0, 100));
                c.fanConfidence = static_cast<uint16_t>(Random(0, 100));
            });
        else if (roll < 17)
            ok = AddNew<FutureTransfer>(*m_db.futureTransferTable, [&](FutureTransfer& t) {
                t.person = &person;
                t.newTeam = RandomTeam();
                t.transferDate = RandomDate(2006, 2007);
                t.fee = static_cast<uint32_t>(Random(0, 10000000));
            });
        else if (roll < 19)
            ok = AddNew<Ban>(*m_db.banTable, [&](Ban& b) {
                b.person = &person;
                b.endDate = RandomDate(2006, 2007);
                b.numberOfMatches = static_cast<uint8_t>(Random(1, 6));
            });
        else if (roll < 21)
            ok = AddNew<StartingInjury>(*m_db.startingInjuryTable, [&](StartingInjury& injury) {
                injury.person = &person;
                injury.injury = m_db.injuryTable->GetAt(Random(0, m_db.injuryTable->GetCount() - 1));
                injury.startDate = RandomDate(2006, 2006);
                injury.endDate = RandomDate(2006, 2007);
            });
        else if (roll < 22)
            ok = AddNew<Retirement>(*m_db.retirementTable, [&](Retirement& r) {
                r.person = &person;
                r.retirementDate = RandomDate(2007, 2010);
            });
        return ok;
    }

    // Nations with their texts, a national team each, names of their own
    // and a friendly between neighbours.
    bool AddNations()
    {
        // There are four nations unless the sample is dense. A dense one with 20000 persons gets
        // 20000 / 4000 = 5.
        const int32_t count = DenseCount(4, 4000);
        for (int32_t i = 0; i < count; ++i)
        {
            Nation* nation = AddNew<Nation>(*m_db.nationTable, [&](Nation& n) {
                n.SetReputation(static_cast<uint16_t>(Random(0, 10000)));
                n.SetLeagueStandard(static_cast<uint8_t>(Random(0, 20)));
                n.SetEconomicFactor(static_cast<int8_t>(Random(-10, 10)));
                n.SetGroupMembership(i % 2 == 0);
                n.SetContinent(m_db.continentTable->GetAt(i % m_db.continentTable->GetCount()));
                n.SetRegion(m_db.regionTable->GetAt(i % m_db.regionTable->GetCount()));
                n.SetCapitalCity(m_db.cityTable->GetAt(i % m_db.cityTable->GetCount()));
                n.SetSecondText(wxString::Format("Nation %d", i));
                n.SetAttacking(static_cast<uint8_t>(Random(0, 20)));
                // A kit is added here. AddKits later sets the kits of nation 0 and removes those
                // of nation 3.
                n.AddKit();
                m_db.AddAllLanguages(n);
                NameTexts(n, i, [](NationLang& t, const wxString& name) {
                    t.SetName("Nation " + name);
                    t.SetShortName("N" + name);
                    t.SetThreeLetterName("N" + name.Left(2));
                    t.SetNationalityName("Nationality " + name);
                });
            });
            if (!nation)
                return false;
            // The national team is a team record bound to its nation that takes the nation's
            // reputation. It has to be in the team table before nation->AddTeam links it.
            Team* team = AddNew<NationalTeam>(*m_db.teamTable, [&](Team& t) {
                t.BindToContainer(nation);
                t.SetReputation(nation->GetReputation());
            });
            if (!team || !nation->AddTeam(team))
                return false;
            // Adds three first-name and three second-name entries and one common-name entry per
            // nation, all tied to it. AddPersonPositions picks persons' names from these, such as
            // "First 2 1" for nation 2.
            for (int k = 0; k < 3; ++k)
                if (!m_db.firstNameTable->FindOrAdd(wxString::Format("First %d %d", i, k), nation) ||
                    !m_db.secondNameTable->FindOrAdd(wxString::Format("Second %d %d", i, k), nation))
                    return false;
            if (!m_db.commonNameTable->FindOrAdd(wxString::Format("Common %d", i), nation))
                return false;
        }
        // Neighbours by position play a friendly, so n nations give n - 1 friendlies.
        for (int32_t i = 0; i + 1 < count; ++i)
            if (!AddNew<InternationalFriendly>(*m_db.internationalFriendlyTable, [&](InternationalFriendly& f) {
                    f.nation1 = m_db.nationTable->GetAt(i);
                    f.nation2 = m_db.nationTable->GetAt(i + 1);
                }))
                return false;
        // The sort and the nation-name update run once, after every name entry of this step
        // exists.
        for (PersonNameTable* names : {m_db.firstNameTable, m_db.secondNameTable, m_db.commonNameTable})
            names->SortNames(nullptr);
        m_db.nationTable->UpdateNationNames(m_db, nullptr);
        return true;
    }

    // Clubs of the nations, each with its first team, names, a kit, a
    // finance block and a stadium; an affiliation and installments between
    // neighbours.
    bool AddClubs()
    {
        // Example: 1000 persons give 10 clubs, or 25 in a dense sample. There are at least four,
        // the number AddRelationships and AddKits need.
        const int32_t count = m_options.dense ? DenseCount(4, 40) : std::max(4, m_options.persons / 100);
        for (int32_t i = 0; i < count; ++i)
        {
            Club* club = AddNew<Club>(*m_db.clubTable, [&](Club& c) {
                // Nation, stadium and division repeat in turn by club position.
                c.SetNation(m_db.nationTable->GetAt(i % m_db.nationTable->GetCount()));
                c.SetYearFounded(static_cast<uint16_t>(Random(1850, 2000)));
                c.SetProfessionalStatus(static_cast<uint8_t>(Random(0, 3)));
                c.SetAttendance(static_cast<uint32_t>(Random(1000, 60000)));
                // Minimum and maximum attendance are half and double the drawn attendance.
                c.SetMinimumAttendance(c.GetAttendance() / 2);
                c.SetMaximumAttendance(c.GetAttendance() * 2);
                c.SetTraining(static_cast<uint8_t>(Random(0, 20)));
                c.SetMorale(static_cast<uint8_t>(Random(0, 20)));
                c.SetYouthAcademy(i % 2 == 0);
                c.SetPLC(i % 3 == 0);
                c.SetBalance(Random(-1000000, 5000000));
                c.SetSugarDaddy(i % 5 == 0);
                c.SetSecondText(wxString::Format("Club %d", i));
                c.SetReputation(static_cast<uint16_t>(Random(0, 10000)));
                c.SetStadium(m_db.stadiumTable->GetAt(i % m_db.stadiumTable->GetCount()));
                c.SetDivision(m_db.competitionTable->GetAt(i % m_db.competitionTable->GetCount()));
                c.SetMostGoals(static_cast<uint16_t>(Random(1, 300)));
                c.AddKit();
                m_db.AddAllLanguages(c);
                NameTexts(c, i, [](ClubLang& t, const wxString& n) {
                    t.SetName("Club " + n);
                    t.SetShortName("Cl " + n);
                    t.SetSixLetterName("CLUB" + n.Left(2));
                    t.SetNickname("The " + n);
                });
            });
            if (!club)
                return false;
        }
        // Each club is affiliated with the next one and shares a MonthlyInstallments record with
        // it. With 10 clubs there are nine of each, and both clubs get the same pointer.
        for (int32_t i = 0; i + 1 < count; ++i)
        {
            Club* club = m_db.clubTable->GetAt(i);
            Club* next = m_db.clubTable->GetAt(i + 1);
            // AddAffiliation returns a link to fill in; SetAffiliatedClub is given both ends. A
            // null link fails the build.
            ClubLink* link = club->AddAffiliation(m_db);
            if (!link)
                return false;
            link->SetAffiliatedClub(club, next);
            link->SetStartDate(RandomDate(1990, 2005));
            link->SetGoOnLoan(true);
            MonthlyInstallments* installments =
                AddNew<MonthlyInstallments>(*m_db.monthlyInstallmentsTable, [&](MonthlyInstallments& m) {
                    m.club1 = club;
                    m.club2 = next;
                    m.int1 = static_cast<uint32_t>(Random(1000, 100000));
                    m.int2 = static_cast<uint32_t>(Random(1, 24));
                });
            if (!installments)
                return false;
            club->AddInstallments(installments);
            next->AddInstallments(installments);
        }
        return true;
    }

    // A record of each club, some held by a person of the sample.
    bool AddClubRecords()
    {
        // Adds one club record per club. Each record goes into the table first and is then handed
        // to its club.
        for (int32_t i = 0; i < m_db.clubTable->GetCount(); ++i)
        {
            ClubRecord* record = AddNew<ClubRecord>(*m_db.clubRecordTable, [&](ClubRecord& r) {
                r.club = m_db.clubTable->GetAt(i);
                r.recordType = static_cast<uint8_t>(Random(0, 10));
                // The holder is any person in the table, so the table must not be empty at this
                // point.
                r.person = m_db.personTable->GetAt(Random(0, m_db.personTable->GetCount() - 1));
                r.name = wxString::Format("Holder %d", i);
                r.club2 = m_db.clubTable->GetAt((i + 1) % m_db.clubTable->GetCount());
                // Records of odd-numbered clubs carry no cash.
                r.cash = i % 2 == 0 ? static_cast<uint32_t>(Random(1, 10000000)) : 0;
                r.goals = static_cast<uint32_t>(Random(0, 50));
                r.attendance = static_cast<uint32_t>(Random(0, 90000));
                r.startDate = Date(1, static_cast<int16_t>(Random(0, 364)), 2001);
            });
            if (!record)
                return false;
            m_db.clubTable->GetAt(i)->AddClubRecord(record);
        }
        return true;
    }

    // Relationships of the first two clubs and of the last two persons
    // that keep them, each list with targets of more than one kind; the
    // first club's list has club, nation and club ties in that order.
    bool AddRelationships()
    {
        // A relationship to add: its type code, its target record and its level.
        struct Tie
        {
            uint8_t type;
            DatabaseRecord* target;
            uint8_t level;
        };
        // Adds the ties in list order. A refused tie is deleted and ends that list, leaving the
        // ties before it in place.
        auto add = [](DatabaseRecord& owner, std::initializer_list<Tie> ties) {
            for (const Tie& tie : ties)
            {
                auto* relationship = new Relationship();
                relationship->SetType(tie.type);
                relationship->SetTarget(tie.target);
                relationship->SetLevel(tie.level);
                if (!owner.AddRelationship(relationship))
                {
                    delete relationship;
                    return false;
                }
            }
            return true;
        };
        std::vector<ActualPerson*> persons;
        // The scan runs from the end, so persons[0] is the last actual person in the table and
        // persons[1] is the one before it.
        for (int32_t i = m_db.personTable->GetCount() - 1; i >= 0 && persons.size() < 2; --i)
            if (ActualPerson* person = m_db.personTable->GetAt(i)->GetActualPerson())
                persons.push_back(person);
        // Too few persons, clubs or nations fail the whole build instead of skipping the step.
        if (persons.size() < 2 || m_db.clubTable->GetCount() < 4 || m_db.nationTable->GetCount() < 3)
            return false;
        Club* clubs[] = {m_db.clubTable->GetAt(0), m_db.clubTable->GetAt(1), m_db.clubTable->GetAt(2),
                         m_db.clubTable->GetAt(3)};
        // The type codes are used as they stand. Each list mixes target kinds, and each person's
        // list names the other person.
        return add(*clubs[0], {{3, clubs[1], 80},
                               {6, m_db.nationTable->GetAt(1), 50},
                               {3, clubs[2], 30},
                               {5, clubs[3], 90},
                               {1, persons[0], 60}}) &&
               add(*clubs[1], {{5, clubs[0], 70}, {2, persons[1], 20}}) &&
               add(*persons[0], {{1, persons[1], 75}, {3, clubs[1], 65}, {4, clubs[2], 10}}) &&
               add(*persons[1], {{2, persons[0], 40}, {3, clubs[0], 55}, {70, m_db.nationTable->GetAt(2), 15}});
    }

    // Kits of their own: the first club has home, away and third kits, the
    // first nation home and away; the second club's kit has a design that
    // the design list does not offer, the third club's design 0, none set;
    // the last club and the last nation have none. The first club's away
    // kit holds its colours with bit 15 set, as does the first nation's
    // home background. Kits of past years: four of the first club, two of
    // the second, three of the third, one of the first nation.
    bool AddKits()
    {
        // With fewer than four clubs or nations, the step leaves every kit as it is and succeeds.
        if (m_db.clubTable->GetCount() < 4 || m_db.nationTable->GetCount() < 4)
            return true;
        // Returns a ColourPair by value to hand to the kit setters.
        const auto kit = [](uint8_t design, Colour foreground, Colour background, Colour trim) {
            ColourPair colours;
            colours.SetDesign(design);
            colours.SetForegroundColour(foreground);
            colours.SetBackgroundColour(background);
            colours.SetTrimColour(trim);
            return colours;
        };
        const Colour red = Colour::FromRGB(200, 16, 16), white = Colour::FromRGB(248, 248, 248),
                     blue = Colour::FromRGB(16, 40, 160), yellow = Colour::FromRGB(240, 208, 0),
                     black = Colour::FromRGB(0, 0, 0), green = Colour::FromRGB(0, 128, 56);
        // Keeps the colour's value and sets bit 15, so a value of 0x1234 becomes 0x9234.
        const auto bit15 = [](const Colour& colour) { return Colour(colour.GetValue() | 0x8000); };
        Club* club = m_db.clubTable->GetAt(0);
        club->SetHomeKit(kit(3, white, red, black));
        club->SetAwayKit(kit(4, bit15(blue), bit15(yellow), bit15(blue)));
        club->SetThirdKit(kit(29, green, black, white));
        Nation* nation = m_db.nationTable->GetAt(0);
        nation->SetHomeKit(kit(1, white, bit15(blue), white));
        nation->SetAwayKit(kit(6, red, white, black));
        m_db.clubTable->GetAt(1)->SetHomeKit(kit(253, yellow, green, white));
        m_db.clubTable->GetAt(2)->SetHomeKit(kit(0, black, white, red));
        // Kits are removed from the front until there is none at position 0. The last club here is
        // the last one AddClubs made, since the teamless club comes later, and the nation is the
        // fourth.
        for (TeamContainer* bare : std::initializer_list<TeamContainer*>{
                 m_db.clubTable->GetAt(m_db.clubTable->GetCount() - 1), m_db.nationTable->GetAt(3)})
            while (bare->HasKit(0))
                bare->RemoveKit(0);
        // Set after the kits, whose every change empties the list.
        const auto pastYears = [&](TeamContainer& container, int count, uint16_t firstYear) {
            // Adds count past kits whose designs start at 2 and whose years start at firstYear;
            // the first club's four, for example, cover 1990 to 1993. A refused entry is deleted,
            // and the step fails.
            for (int i = 0; i < count; ++i)
            {
                auto* past = new TeamKitForYear();
                past->kit = kit(static_cast<uint8_t>(2 + i), Colour::FromRGB(static_cast<uint8_t>(40 * i), 0, 80),
                                white, black);
                past->byte1 = static_cast<uint8_t>(i);
                past->flag = i % 2 == 0;
                past->year = static_cast<uint16_t>(firstYear + i);
                past->byte2 = static_cast<uint8_t>(10 + i);
                past->competition = m_db.competitionTable->GetAt(i % m_db.competitionTable->GetCount());
                if (!container.AddKitForYear(past))
                {
                    delete past;
                    return false;
                }
            }
            return true;
        };
        // Past kits are added only if the setters left three kits on the club and two on the
        // nation; otherwise the step fails.
        return club->GetKitCount() == 3 && nation->GetKitCount() == 2 && pastYears(*club, 4, 1990) &&
               pastYears(*m_db.clubTable->GetAt(1), 2, 1998) && pastYears(*m_db.clubTable->GetAt(2), 3, 1995) &&
               pastYears(*nation, 1, 2002);
    }

    // For the text pages: a national media source, and a media source and
    // an injury with codes that no list offers (scope 0, period 0, age rule
    // 0) or that lists easily miss (category -1).
    bool AddTextPageCases()
    {
        // Needs a second nation. The national source is named with index 8 and the odd one with 9,
        // after media sources 0 to 7, and the injury with 10, after injuries 0 to 9.
        Nation* nation = m_db.nationTable->GetAt(1);
        return nation &&
               AddNew<MediaSource>(*m_db.mediaSourceTable,
                                   [&](MediaSource& m) {
                                       m.SetType(1);
                                       m.SetPeriod(4);
                                       m.SetUrl("http://national.example");
                                       m.SetScope(kMediaScopeNational);
                                       m.SetArea(nation);
                                       m_db.AddAllLanguages(m);
                                       NameTexts(m, 8, [](MediaSourceLang& t, const wxString& n) {
                                           t.SetShortName("National " + n);
                                           t.SetLongName("National Media " + n);
                                       });
                                   }) &&
               AddNew<MediaSource>(*m_db.mediaSourceTable,
                                   [&](MediaSource& m) {
                                       m.SetType(9);
                                       m.SetPeriod(0);
                                       m.SetScope(0);
                                       m.SetUrl("http://elsewhere.example");
                                       m_db.AddAllLanguages(m);
                                       NameTexts(m, 9, [](MediaSourceLang& t, const wxString& n) {
                                           t.SetShortName("Elsewhere " + n);
                                           t.SetLongName("Elsewhere Media " + n);
                                       });
                                   }) &&
               AddNew<Injury>(*m_db.injuryTable, [&](Injury& injury) {
                   injury.SetCategory(-1);
                   injury.SetAgeRule(0);
                   injury.SetMinimumDays(40000);
                   // The cast of -20 stores 236.
                   injury.SetInactiveRatio(static_cast<uint8_t>(-20));
                   injury.SetIsTreatedBySpecialist(true);
                   injury.SetIsTreatedWithIsolation(true);
                   m_db.AddAllLanguages(injury);
                   NameTexts(injury, 10, [](InjuryLang& t, const wxString& n) {
                       t.SetName("Odd injury " + n);
                       t.SetSentenceName("an odd injury " + n);
                   });
               });
    }

    // One competition with 300 seasons, past any 8-bit count, each with
    // its first placed team.
    bool AddLongCompetitionHistory()
    {
        // Competition 4 starts with the two seasons from AddCompetitions, so the loop adds entries
        // 2 to 299. Years run as 1800 + i % 200, so entry 2 is 1802 and entry 200 wraps to 1800.
        // Teams repeat in turn.
        Competition* competition = m_db.competitionTable->GetAt(4);
        if (!competition || m_db.teamTable->GetCount() == 0)
            return false;
        for (int i = static_cast<int>(competition->GetHistoryCount()); i < 300; ++i)
        {
            CompetitionHistory* history = competition->AddHistory(m_db);
            if (!history)
                return false;
            history->year = static_cast<uint16_t>(1800 + i % 200);
            history->team1 = m_db.teamTable->GetAt(i % m_db.teamTable->GetCount());
        }
        return true;
    }

    // Ids become positions, as a save would leave them.
    // Richer persons, as in the databases users open, from a generator of
    // their own so that the rest of the sample stays the same: a nation,
    // names from pools of generated names, a birth date, more languages,
    // relationships, longer playing and staff histories, retirements.
    // Persons the earlier steps placed keep what they were given.
    bool AddRichPersons()
    {
        // Without nations or clubs there is nothing to pick from, so the step succeeds and changes
        // nothing.
        if (m_db.nationTable->GetCount() == 0 || m_db.clubTable->GetCount() == 0)
            return true;
        // The pools are filled first, so their 3300 names take the first rich draws of every
        // build.
        std::vector<wxString> firsts(1000), seconds(2000), commons(300);
        for (std::vector<wxString>* pool : {&firsts, &seconds, &commons})
            for (wxString& name : *pool)
                name = RichName();
        // Persons that already have a Retirement record are remembered, so they get no retirement
        // date here.
        std::unordered_set<const Person*> retiring;
        for (int32_t i = 0; i < m_db.retirementTable->GetCount(); ++i)
            retiring.insert(m_db.retirementTable->GetAt(i)->person.Get());
        for (int32_t i = 0; i < m_db.personTable->GetCount(); ++i)
        {
            ActualPerson* person = m_db.personTable->GetAt(i)->GetActualPerson();
            // A person that already has a nation, as AddPersonPositions gives, is skipped
            // entirely.
            if (!person || person->GetNation())
                continue;
            const bool player = person->GetPlayer() != nullptr;
            // Picks one pool entry. Picks are independent, so persons can share names.
            const auto pick = [this](const std::vector<wxString>& pool) {
                return pool[RichRandom(0, static_cast<int>(pool.size()) - 1)];
            };
            // Any failing setter fails the build. The common-name roll is drawn for every person,
            // but a name is picked only for rolls below 8.
            if (!person->SetNation(m_db.nationTable->GetAt(RichRandom(0, m_db.nationTable->GetCount() - 1))) ||
                !person->SetFirstName(pick(firsts)) || !person->SetSecondName(pick(seconds)) ||
                (RichRandom(0, 99) < 8 && !person->SetCommonName(pick(commons))))
                return false;
            if (RichRandom(0, 9) == 0)
                person->SetFullName(pick(firsts) + " " + pick(firsts) + " " + pick(seconds));
            // The birth year also decides when staff careers start and which players can retire.
            const int born = RichRandom(1950, 1990);
            person->SetDateOfBirth(ShortDate(static_cast<int16_t>(RichRandom(0, 364)), static_cast<uint16_t>(born)));
            if (player && RichRandom(0, 99) < 15)
            {
                person->SetInternationalApps(static_cast<uint8_t>(RichRandom(1, 120)));
                person->SetInternationalGoals(static_cast<uint8_t>(RichRandom(0, 40)));
            }
            if (!AddRichLanguages(*person) || !AddRichRelationships(*person, player) ||
                !AddRichHistories(*person, player, born))
                return false;
            // Only players born before 1972 who have no Retirement record and roll below 20 get a
            // retirement date from 2007 to 2009. Because of short-circuiting, the roll is drawn
            // only when the first three conditions hold.
            if (player && born < 1972 && !retiring.count(person) && RichRandom(0, 99) < 20 &&
                !person->SetRetirementDate(
                    ShortDate(static_cast<int16_t>(RichRandom(0, 364)), static_cast<uint16_t>(RichRandom(2007, 2009)))))
                return false;
        }
        return true;
    }

    // Works like Random but draws from the rich generator, which every rich and dense step uses,
    // AddClauses' shuffle included.
    int RichRandom(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_richRandom); }
    // Works like RandomTeam but draws from the rich generator.
    Team* RichTeam() { return m_db.teamTable->GetAt(RichRandom(0, m_db.teamTable->GetCount() - 1)); }

    // Two or three syllables, some accented.
    wxString RichName()
    {
        // The entries are UTF-8 byte strings that FromUTF8 turns into wxString. kCount comes from
        // the array, so entries can be added without touching the draws' bounds.
        static const char* const kSyllables[] = {
            "an", "bel", "car", "dro", "el", "fi", "gu", "h\xC3\xA9", "ja", "ko", "lu",        "mi", "n\xC3\xB6",
            "or", "pa",  "qui", "ro",  "sa", "ta", "ul", "vi",        "wo", "xa", "y\xC3\xA9", "za", "\xC3\xA7o"};
        constexpr int kCount = sizeof(kSyllables) / sizeof(kSyllables[0]);
        wxString name;
        // Example: the syllables "car" and "el" give "carel", which becomes "Carel".
        for (int i = RichRandom(2, 3); i > 0; --i)
            name += wxString::FromUTF8(kSyllables[RichRandom(0, kCount - 1)]);
        // Only a-z become capitals: a name that begins with the c-cedilla
        // syllable keeps its small letter.
        if (name[0] >= 'a' && name[0] <= 'z')
            name[0] = wxUniChar(name[0].GetValue() - 'a' + 'A');
        return name;
    }

    // A second language for about a third, a third one for some.
    bool AddRichLanguages(ActualPerson& person)
    {
        // Rolls 0 to 9 add two links, rolls 10 to 34 add one and the rest add none.
        const int roll = RichRandom(0, 99);
        for (int k = roll < 10 ? 2 : roll < 35 ? 1 : 0; k > 0; --k)
        {
            auto* link = new PersonLanguageLink(&person);
            link->SetLanguage(m_db.languageTable->GetAt(RichRandom(0, m_db.languageTable->GetCount() - 1)));
            link->SetProficiency(static_cast<uint8_t>(RichRandom(1, 20)));
            if (!m_db.personLanguageTable->Add(link))
            {
                delete link;
                return false;
            }
        }
        return true;
    }

    // Ties to persons, clubs and nations for about a third; second nations
    // and international retirements for some players.
    bool AddRichRelationships(ActualPerson& person, bool player)
    {
        // A dense sample gives every person one to three.
        if (m_options.dense || RichRandom(0, 99) < 30)
        {
            // Seven type codes; the RichRandom(0, 6) below must match the array's length.
            static const uint8_t kTypes[] = {1, 2, 3, 4, 5, 6, 70};
            for (int k = RichRandom(1, 3); k > 0; --k)
            {
                const uint8_t type = kTypes[RichRandom(0, 6)];
                DatabaseRecord* target = nullptr;
                // TargetKindOf places the type in a target table. Any kind other than person or
                // club takes a nation.
                switch (Relationship::TargetKindOf(type))
                {
                case kTargetPerson:
                    target = m_db.personTable->GetAt(RichRandom(0, m_db.personTable->GetCount() - 1));
                    break;
                case kTargetClub:
                    target = m_db.clubTable->GetAt(RichRandom(0, m_db.clubTable->GetCount() - 1));
                    break;
                default:
                    target = m_db.nationTable->GetAt(RichRandom(0, m_db.nationTable->GetCount() - 1));
                    break;
                }
                auto* relationship = new Relationship();
                relationship->SetType(type);
                relationship->SetTarget(target);
                relationship->SetLevel(static_cast<uint8_t>(RichRandom(1, 100)));
                if (!person.AddRelationship(relationship))
                {
                    delete relationship;
                    return false;
                }
            }
        }
        // About 8 in 100 players get a second nation and about 3 in 100 an international
        // retirement. These rolls are drawn only for players, so a call with player false draws
        // nothing past the ties.
        if (player && RichRandom(0, 99) < 8 &&
            !person.AddSecondNation(m_db.nationTable->GetAt(RichRandom(0, m_db.nationTable->GetCount() - 1))))
            return false;
        // Returns true when no retirement is due; otherwise it returns the setter's result.
        return !(player && RichRandom(0, 99) < 3) || person.SetInternationalRetirement(true);
    }

    // Players' careers run on to this season; most staff played before
    // and held several jobs; some players coach beside playing.
    bool AddRichHistories(ActualPerson& person, bool player, int born)
    {
        // Example: a player with three seasons from AddHistories starts at 2001, and staff born in
        // 1960 start at 1978.
        const int from = player ? 1998 + person.GetPlayingHistoryCount() : born + 18;
        // Players end between 2000 and 2006; staff end within 12 years of their start and never
        // after 2006. When to falls before from, no season is added.
        const int to = player ? std::min(2006, 1998 + RichRandom(2, 16)) : std::min(2006, from + RichRandom(0, 12));
        // Every player gets the playing seasons, and about 60 in 100 others do. The roll is drawn
        // only for persons who are not players.
        if (player || RichRandom(0, 99) < 60)
            for (int year = from; year <= to; ++year)
            {
                auto* entry = new PlayingHistoryEntry();
                entry->SetYear(static_cast<uint16_t>(year));
                entry->SetTeam(RichTeam());
                entry->SetApps(static_cast<uint8_t>(RichRandom(0, 46)));
                entry->SetGoals(static_cast<uint8_t>(RichRandom(0, 25)));
                entry->SetValue(RichRandom(0, 20000000));
                entry->SetOnLoan(RichRandom(0, 9) == 0);
                if (!person.AddPlayingHistoryEntry(entry))
                {
                    delete entry;
                    return false;
                }
            }
        // Staff get one to five jobs; other persons get one job about 5 times in 100.
        const int jobs = person.GetNonPlayer() ? RichRandom(1, 5) : (RichRandom(0, 99) < 5 ? 1 : 0);
        for (int k = 0; k < jobs; ++k)
        {
            auto* entry = new NonPlayingHistoryEntry();
            entry->SetTeam(RichTeam());
            const int joined = RichRandom(1985, 2004);
            entry->SetDateJoined(ShortDate(static_cast<int16_t>(RichRandom(0, 364)), static_cast<uint16_t>(joined)));
            // The leaving year is drawn from the joining year to 2006, so it is never the earlier
            // one.
            entry->SetDateLeft(
                ShortDate(static_cast<int16_t>(RichRandom(0, 364)), static_cast<uint16_t>(RichRandom(joined, 2006))));
            entry->SetJob(static_cast<uint8_t>(RichRandom(2, 20)));
            if (!person.AddNonPlayingHistoryEntry(entry))
            {
                delete entry;
                return false;
            }
        }
        return true;
    }

    // The parts a real database fills everywhere: full-length texts in
    // every language, kits of past years, contracts with clauses, career
    // counters and days in foreign nations.
    bool AddDenseParts() { return AddDenseTexts() && AddDenseKits() && AddDenseContracts() && AddDensePlayers(); }

    // Replaces the texts of every club, city and stadium in every language with generated names.
    // The index NameTexts passes is ignored, so languages differ only by their draws.
    bool AddDenseTexts()
    {
        static const char* const kClubWords[] = {"Athletic",      "United",    "City", "Rovers",    "Sporting Club",
                                                 "Football Club", "Wanderers", "Real", "Olympique", "Dynamo"};
        static const char* const kGroundWords[] = {"Stadium", "Park", "Arena", "Ground", "Road", "Stadion"};
        // count must equal the length of the array passed: 10 club words and 6 ground words.
        const auto word = [this](const char* const* words, int count) {
            return wxString::FromUTF8(words[RichRandom(0, count - 1)]);
        };
        for (int32_t i = 0; i < m_db.clubTable->GetCount(); ++i)
            NameTexts(*m_db.clubTable->GetAt(i), i, [&](ClubLang& t, const wxString&) {
                const wxString place = RichName();
                t.SetName(place + " " + word(kClubWords, 10) + " " + RichName());
                t.SetShortName(place + " " + RichName());
                // The six-letter name is the place's first six characters in capitals, or fewer
                // when the place is shorter.
                t.SetSixLetterName(place.Left(6).Upper());
                t.SetNickname("The " + RichName() + "s");
                t.SetNickname2(RichName() + " " + RichName());
            });
        for (int32_t i = 0; i < m_db.cityTable->GetCount(); ++i)
            NameTexts(*m_db.cityTable->GetAt(i), i, [&](CityLang& t, const wxString&) {
                // About one city in three gets a two-word name.
                const wxString name = RichName() + (RichRandom(0, 2) == 0 ? " " + RichName() : wxString());
                t.SetName(name);
                t.SetCitizenDescription(name + "ers");
            });
        for (int32_t i = 0; i < m_db.stadiumTable->GetCount(); ++i)
            NameTexts(*m_db.stadiumTable->GetAt(i), i, [&](StadiumLang& t, const wxString&) {
                t.name = RichName() + " " + RichName() + " " + word(kGroundWords, 6);
            });
        return true;
    }

    // Three to eight past kits of every club and nation that has none.
    bool AddDenseKits()
    {
        // Containers that already have past kits keep them, as the clubs and the nation AddKits
        // gave them do.
        const auto add = [this](TeamContainer& container) {
            if (container.GetKitsForYears())
                return true;
            const int count = RichRandom(3, 8);
            // The first year is at most 2005 - count, so the last kit's year is at most 2004.
            // Eight kits starting in 1997, for example, end in 2004.
            const int first = RichRandom(1960, 2005 - count);
            for (int k = 0; k < count; ++k)
            {
                auto* past = new TeamKitForYear();
                past->kit.SetDesign(static_cast<uint8_t>(RichRandom(1, 40)));
                past->kit.SetForegroundColour(Colour::FromRGB(static_cast<uint8_t>(RichRandom(0, 255)),
                                                              static_cast<uint8_t>(RichRandom(0, 255)),
                                                              static_cast<uint8_t>(RichRandom(0, 255))));
                past->kit.SetBackgroundColour(Colour::FromRGB(static_cast<uint8_t>(RichRandom(0, 255)), 255, 0));
                past->kit.SetTrimColour(Colour::FromRGB(0, 0, static_cast<uint8_t>(RichRandom(0, 255))));
                past->byte1 = static_cast<uint8_t>(k);
                past->flag = RichRandom(0, 1) == 1;
                past->year = static_cast<uint16_t>(first + k);
                past->competition = m_db.competitionTable->GetAt(RichRandom(0, m_db.competitionTable->GetCount() - 1));
                if (!container.AddKitForYear(past))
                {
                    delete past;
                    return false;
                }
            }
            return true;
        };
        for (int32_t i = 0; i < m_db.clubTable->GetCount(); ++i)
            if (!add(*m_db.clubTable->GetAt(i)))
                return false;
        for (int32_t i = 0; i < m_db.nationTable->GetCount(); ++i)
            if (!add(*m_db.nationTable->GetAt(i)))
                return false;
        return true;
    }

    // Every player and member of staff without a club joins the first
    // team of a club; every club contract with fewer than two clauses gets
    // two to four, every person without a tie one to three.
    bool AddDenseContracts()
    {
        // Seven staff jobs; RichRandom(0, 6) picks among them.
        static const uint8_t kStaffJobs[] = {
            kJobCoach,        kJobPhysio,           kJobScout,         kJobAssistantManager,
            kJobFitnessCoach, kJobGoalkeepingCoach, kJobYouthTeamCoach};
        for (int32_t i = 0; i < m_db.personTable->GetCount(); ++i)
        {
            ActualPerson* person = m_db.personTable->GetAt(i)->GetActualPerson();
            if (!person)
                continue;
            // In a dense sample AddRichRelationships always adds one to three ties. Passing false
            // for player keeps it from adding second nations or retirements.
            if (person->GetRelationshipCount() == 0 && !AddRichRelationships(*person, false))
                return false;
            // Persons who already have a club team, and officials, get no new contract. A held
            // club contract with no clauses or fewer than two gets two to four more.
            if (person->GetClubTeam() || person->GetPersonType() == kPersonOfficial)
            {
                Contract* held = person->GetClubContract();
                if (held && (!held->GetClauses() || held->GetClauses()->GetCount() < 2) && !AddClauses(*held))
                    return false;
                continue;
            }
            const uint8_t type = person->GetPersonType();
            // kPersonPlayer persons get kJobPlayer and kPersonPlayerAndNonPlayer persons get
            // kJobPlayerCoach. Every other type gets a random staff job.
            const uint8_t job = type == kPersonPlayer               ? kJobPlayer
                                : type == kPersonPlayerAndNonPlayer ? kJobPlayerCoach
                                                                    : kStaffJobs[RichRandom(0, 6)];
            // The club made without a team takes nobody.
            Team* team = m_db.clubTable->GetAt(RichRandom(0, m_db.clubTable->GetCount() - 1))->GetFirstTeam();
            // The club is drawn before the team check, so a skipped person still uses up that
            // draw.
            if (!team)
                continue;
            if (!person->SetClubContracted(team) || !person->SetClubJob(job))
                return false;
            Contract* contract = person->GetClubContract();
            // If no contract exists after a successful team and job, the person is left without
            // dates and clauses.
            if (!contract)
                continue;
            // The person joins in 1995 to 2006; the contract starts that year or later and expires
            // in 2007 to 2011.
            const int joined = RichRandom(1995, 2006);
            person->SetClubDateJoined(RandomRichDate(joined, joined));
            contract->SetDateStarted(RandomRichDate(joined, 2006));
            contract->SetDateExpires(RandomRichDate(2007, 2011));
            contract->SetWage(static_cast<uint32_t>(RichRandom(100, 60000)));
            contract->SetFullTime(RichRandom(0, 3) != 0);
            // Only persons given kJobPlayer get bonuses and a squad number.
            if (job == kJobPlayer)
            {
                contract->SetAppearanceBonus(static_cast<uint32_t>(RichRandom(0, 5000)));
                contract->SetGoalBonus(static_cast<uint32_t>(RichRandom(0, 10000)));
                contract->SetSquadNumber(static_cast<uint8_t>(RichRandom(1, 40)));
            }
            if (!AddClauses(*contract))
                return false;
        }
        return true;
    }

    // Two to four clauses of different types, in a random order.
    bool AddClauses(Contract& contract)
    {
        static const uint8_t kClauses[] = {
            kClauseMinimumFee,         kClauseRelegationReleaseFee,  kClauseNonPromotionReleaseFee,
            kClauseYearlyWageIncrease, kClausePromotionWageIncrease, kClauseRelegationWageDecrease};
        // types is a shuffled copy of all six clauses, so the first two to four entries are
        // distinct types.
        uint8_t types[6];
        std::copy(std::begin(kClauses), std::end(kClauses), types);
        std::shuffle(std::begin(types), std::end(types), m_richRandom);
        // k counts down, so the chosen clauses are set from the last chosen to the first. A clause
        // the contract refuses fails the step.
        for (int k = RichRandom(2, 4) - 1; k >= 0; --k)
        {
            const uint8_t clause = types[k];
            // Percentage clauses take 5 to 50 and the others 100000 to 40000000.
            const int32_t value = IsPercentageClause(clause) ? RichRandom(5, 50) : RichRandom(100000, 40000000);
            if (!contract.SetClause(clause, value))
                return false;
        }
        return true;
    }

    // Works like RandomDate but draws from the rich generator.
    ShortDate RandomRichDate(int fromYear, int toYear)
    {
        return ShortDate(static_cast<int16_t>(RichRandom(0, 364)), static_cast<uint16_t>(RichRandom(fromYear, toYear)));
    }

    // Career counters for every player, days in one to three foreign
    // nations for most.
    bool AddDensePlayers()
    {
        // The nation count is read once, since this loop adds no nations.
        const int32_t nations = m_db.nationTable->GetCount();
        for (int32_t i = 0; i < m_db.personTable->GetCount(); ++i)
        {
            ActualPerson* person = m_db.personTable->GetAt(i)->GetActualPerson();
            Player* player = person ? person->GetPlayer() : nullptr;
            if (!player)
                continue;
            // Every player gets career stats, with each counter from 0 to 600.
            PlayerCareerStats& stats = player->MakeCareerStats();
            for (uint16_t& counter : stats.counters)
                counter = static_cast<uint16_t>(RichRandom(0, 600));
            // Rolls of 70 or more end here, so about seven in ten players also get foreign days.
            if (RichRandom(0, 99) >= 70)
                continue;
            DaysInForeignNationArray& days = player->MakeExtraPlayingData().GetDaysInForeignNations();
            for (int k = RichRandom(1, 3); k > 0; --k)
            {
                auto* entry = new DaysInForeignNation();
                // Nations are drawn independently, so one player's list can name a nation twice.
                entry->nation = m_db.nationTable->GetAt(RichRandom(0, nations - 1));
                entry->days = static_cast<uint32_t>(RichRandom(30, 3000));
                if (!days.Add(entry))
                {
                    delete entry;
                    return false;
                }
            }
        }
        return true;
    }

    // Runs last in Build, once every record exists, over every table GetRecordTables returns. It
    // always succeeds.
    bool Renumber()
    {
        for (BaseDatabaseTable* table : m_db.GetRecordTables())
            table->RenumberRecords(nullptr);
        return true;
    }

    // The first persons of each kind get names, nations and positions: a
    // player with a club contract, clauses, a co-owner, second nations and a
    // future transfer with a new job; a player on loan; a chairman; a coach
    // of a club and a national team; a female physio; a player and coach of
    // a club and a national team; a player and manager of a club; an
    // official with a nation. The fourth club's chairman post names the
    // second club's chairman.
    bool AddPersonPositions()
    {
        // With fewer than four clubs or nations, nobody is placed and the step succeeds.
        if (m_db.clubTable->GetCount() < 4 || m_db.nationTable->GetCount() < 4)
            return true;
        // Groups actual persons by type in table order.
        std::vector<ActualPerson*> byType[5];
        for (int32_t i = 0; i < m_db.personTable->GetCount(); ++i)
            if (ActualPerson* person = m_db.personTable->GetAt(i)->GetActualPerson())
                if (person->GetPersonType() <= kPersonOfficial)
                    byType[person->GetPersonType()].push_back(person);
        // nth(type, 0) is the earliest person of that type, or null when the group has too few.
        const auto nth = [&](uint8_t type, size_t n) { return n < byType[type].size() ? byType[type][n] : nullptr; };
        Club* clubs[4];
        Nation* nations[4];
        for (int32_t i = 0; i < 4; ++i)
        {
            clubs[i] = m_db.clubTable->GetAt(i);
            nations[i] = m_db.nationTable->GetAt(i);
        }
        // Names of the nation's own entries.
        const auto identity = [&](ActualPerson& person, int nation, int name) {
            // Uses the entries AddNations made for that nation: name n takes first name n % 3 and
            // second name (n + 1) % 3. identity(p, 2, 1), for example, gives "First 2 1" and
            // "Second 2 2".
            return person.SetNation(nations[nation]) &&
                   person.SetFirstName(wxString::Format("First %d %d", nation, name % 3)) &&
                   person.SetSecondName(wxString::Format("Second %d %d", nation, (name + 1) % 3));
        };
        // Contracts the person to the club's first team and sets the job. It then reads the job
        // back, so a job the setter did not keep fails the step.
        const auto place = [&](ActualPerson& person, uint8_t job, int club) {
            return person.SetClubContracted(clubs[club]->GetFirstTeam()) && person.SetClubJob(job) &&
                   person.GetClubJob() == job;
        };
        // Sets a future transfer to the club with a new job and a fixed start and end date, fee
        // and wage.
        const auto transfer = [&](ActualPerson& person, int club, uint8_t newJob) {
            if (!person.SetFutureTransferClub(clubs[club]) || !person.SetFutureTransferNewJob(newJob))
                return false;
            person.SetFutureTransferDate(ShortDate(180, 2007));
            person.SetFutureTransferEndDate(ShortDate(180, 2010));
            person.SetFutureTransferFee(2500000);
            person.SetFutureTransferWage(12000);
            return true;
        };

        if (ActualPerson* player = nth(kPersonPlayer, 0))
        {
            ActualPerson& p = *player;
            // Any failed setter while placing a person fails the whole build.
            if (!identity(p, 0, 0) || !place(p, kJobPlayer, 0) || !p.SetCoownedBy(clubs[1]) ||
                !p.AddSecondNation(nations[1]) || !p.AddSecondNation(nations[2]) || !transfer(p, 2, kJobPlayer))
                return false;
            p.SetCityOfBirth(m_db.cityTable->GetAt(0));
            p.SetDateOfBirth(ShortDate(40, 1980));
            p.SetFullName("First Middle Second");
            p.SetDeclaredForNation(true);
            p.SetInternationalApps(31);
            p.SetInternationalGoals(7);
            p.SetU21Apps(12);
            p.SetU21Goals(4);
            p.SetClubDateJoined(ShortDate(200, 2003));
            p.SetClubContractStarted(ShortDate(200, 2004));
            p.SetClubContractExpires(ShortDate(180, 2009));
            p.SetClubFullTime(true);
            p.SetClubWage(8500);
            p.SetAppearanceBonus(750);
            p.SetGoalBonus(1500);
            p.SetSquadNumber(9);
            p.SetCoownWage(1200);
            if (!p.SetMinimumFee(4000000) || !p.SetYearlyWageIncrease(10) || !p.SetRelegationWageDecrease(20))
                return false;
        }
        if (ActualPerson* player = nth(kPersonPlayer, 1))
        {
            ActualPerson& p = *player;
            if (!identity(p, 1, 1) || !place(p, kJobPlayer, 1) || !p.SetLoanClub(clubs[3]))
                return false;
            p.SetSquadNumber(14);
            p.SetLoanStartDate(ShortDate(200, 2005));
            p.SetLoanEndDate(ShortDate(150, 2007));
            p.SetLoanCanBeRecalled(true);
            p.SetLoanSquadNumber(21);
            p.SetLoanFutureCash(50000);
            p.SetLoanWagesPercentage(60);
        }
        // The first non-player is placed at the second club with job code 4 before the fourth
        // club's stored post names him.
        if (ActualPerson* chairman = nth(kPersonNonPlayer, 0))
        {
            if (!identity(*chairman, 2, 0) || !place(*chairman, 4, 1))
                return false;
            // The fourth club's post still names him, as files that modders
            // share hold a post whose person has moved on.
            clubs[3]->SetStoredChairman(chairman);
        }
        if (ActualPerson* coach = nth(kPersonNonPlayer, 1))
        {
            ActualPerson& p = *coach;
            if (!identity(p, 3, 1) || !place(p, kJobManager, 2) || !p.SetNationContracted(nations[0]) ||
                !transfer(p, 3, kJobCoach))
                return false;
            p.SetNationDateJoined(ShortDate(10, 2004));
            p.SetNationContractExpires(ShortDate(10, 2008));
            p.SetNationWage(20000);
        }
        if (ActualPerson* physio = nth(kPersonNonPlayer, 2))
        {
            if (!identity(*physio, 1, 2) || !place(*physio, kJobPhysio, 3))
                return false;
            physio->SetFemale(true);
        }
        if (ActualPerson* both = nth(kPersonPlayerAndNonPlayer, 0))
        {
            ActualPerson& p = *both;
            // Gives job code 3 at the third club and a national contract with the third nation.
            if (!identity(p, 2, 1) || !place(p, 3, 2) || !p.SetNationContracted(nations[2]))
                return false;
            p.SetSquadNumber(5);
            // His nation's dates before the game's start.
            p.SetNationContractExpires(ShortDate(0, 2005));
            p.SetNationContractStarted(ShortDate(0, 2004));
        }
        if (ActualPerson* both = nth(kPersonPlayerAndNonPlayer, 1))
        {
            // His club's dates after the game's start.
            ActualPerson& p = *both;
            if (!identity(p, 3, 0) || !place(p, kJobPlayerManager, 3))
                return false;
            p.SetClubDateJoined(ShortDate(100, 2008));
            p.SetClubContractExpires(ShortDate(100, 2011));
        }
        // The first official gets only a nation and names.
        if (ActualPerson* official = nth(kPersonOfficial, 0))
            if (!identity(*official, 3, 2))
                return false;
        return true;
    }

    // Values at the edges of the place pages: season percentages (one byte
    // above 127), a stadium with no pitch type or state and a flag bit of its
    // own, cities with the bands 7, 13 and one past the last, an award of a
    // team with an age limit and a date, an award to ignore, a language of a
    // nation.
    bool AddPlaceDetails()
    {
        // Fills every season of every weather: temperature bytes 1 to 7 from 0 to 25, and
        // precipitation and wind bytes 1 to 5 from 0 to 30. These base draws come after those of
        // the earlier steps, so moving this step changes them.
        for (int32_t i = 0; i < m_db.weatherTable->GetCount(); ++i)
            for (int s = 0; s < Weather::kSeasonCount; ++s)
            {
                WeatherSeason& season = *m_db.weatherTable->GetAt(i)->GetSeason(s);
                for (int p = 1; p <= 7; ++p)
                    season.GetTemperature().SetRatingAt(p, static_cast<uint8_t>(Random(0, 25)));
                for (int p = 1; p <= 5; ++p)
                {
                    season.GetPrecipitation().SetRatingAt(p, static_cast<uint8_t>(Random(0, 30)));
                    season.GetWind().SetRatingAt(p, static_cast<uint8_t>(Random(0, 30)));
                }
            }
        // This gale value of 200 lies beyond the 0 to 30 drawn just above.
        if (Weather* weather = m_db.weatherTable->GetAt(3))
            weather->GetSeason(3)->GetWind().SetGale(200);
        // Stadium 11 is the last of the twelve in a sample that is not dense.
        if (Stadium* stadium = m_db.stadiumTable->GetAt(11))
        {
            stadium->SetPitchType(0);
            stadium->SetState(0);
            // Sets bit 7 and keeps the other flag bits.
            stadium->SetFlags(static_cast<uint8_t>(stadium->GetFlags() | 0x80));
            stadium->SetUsedByNationalTeam(2);
            stadium->SetUsedByNationalU21Team(4);
            stadium->SetOwner(m_db.clubTable->GetAt(0));
        }
        // Each pair holds a city index and a band: cities 17, 18 and 19 get bands 7, 13 and 16.
        const int bands[][2] = {{17, 7}, {18, 13}, {19, 16}};
        for (const auto& band : bands)
            if (City* city = m_db.cityTable->GetAt(band[0]))
                city->SetInhabitantsRange(static_cast<uint8_t>(band[1]));
        // City 19 is also given a nation.
        if (City* city = m_db.cityTable->GetAt(19))
            city->SetNation(m_db.nationTable->GetAt(2));
        // Award 0 becomes a team award with fixed rules, age limit, date and nation.
        if (Award* award = m_db.awardTable->GetAt(0))
        {
            award->SetAwardType(Award::kTypeTeam);
            award->SetFormation(3);
            award->SetMaximumAge(23);
            award->SetDateRule(Award::kRuleOnSpecifiedDate);
            award->SetAwardDate(ShortDate(120, 2006));
            award->SetNation(m_db.nationTable->GetAt(1));
            award->SetRunBy(2);
            award->SetBased(4);
            award->SetWinnerHomeReputation(12);
        }
        // Award 1 is given the ignore type.
        if (Award* award = m_db.awardTable->GetAt(1))
            award->SetAwardType(Award::kTypeIgnore);
        if (Language* language = m_db.languageTable->GetAt(1))
            language->SetNation(m_db.nationTable->GetAt(1));
        return true;
    }

    // Histories the pages' tests rely on: the first player's playing
    // history is five seasons, 2001 to 2005, at the clubs' first teams in
    // turn; the first non-player's first job is "Player / Manager".
    bool AddHistoryCases()
    {
        // Finds the first kPersonPlayer and the first kPersonNonPlayer in table order, and stops
        // once both are found.
        ActualPerson* player = nullptr;
        ActualPerson* staff = nullptr;
        for (int32_t i = 0; i < m_db.personTable->GetCount() && !(player && staff); ++i)
            if (ActualPerson* person = m_db.personTable->GetAt(i)->GetActualPerson())
            {
                if (!player && person->GetPersonType() == kPersonPlayer)
                    player = person;
                if (!staff && person->GetPersonType() == kPersonNonPlayer)
                    staff = person;
            }
        if (player && m_db.clubTable->GetCount() > 0)
        {
            // Removes entries from the front until none is left. The five new seasons carry values
            // from 0 to 400000.
            while (PlayingHistoryEntry* entry = player->GetPlayingHistoryEntry(0))
                player->RemovePlayingHistoryEntry(entry);
            for (int k = 0; k < 5; ++k)
            {
                // The unique_ptr frees the entry if the add fails; release hands it over only
                // after success.
                auto entry = std::make_unique<PlayingHistoryEntry>();
                entry->SetYear(static_cast<uint16_t>(2001 + k));
                // Team k is the first team of club k modulo the number of clubs.
                entry->SetTeam(m_db.clubTable->GetAt(k % m_db.clubTable->GetCount())->GetFirstTeam());
                entry->SetApps(static_cast<uint8_t>(10 + k));
                entry->SetGoals(static_cast<uint8_t>(k));
                entry->SetValue(100000 * k);
                if (!player->AddPlayingHistoryEntry(entry.get()))
                    return false;
                entry.release();
            }
        }
        // Only the first job changes. A staff member without jobs is left as is.
        if (staff)
            if (NonPlayingHistoryEntry* job = staff->GetNonPlayingHistoryEntry(0))
                job->SetJob(kJobPlayerManager);
        return true;
    }

    // The first player prefers the first, sixth and last named moves and
    // has bit 50 of the mask set beyond them; the last player has no
    // ratings record.
    bool AddPlayerDataCases()
    {
        // Collects, in table order, actual persons of type kPersonPlayer that have a Player
        // record. With fewer than two, the step changes nothing.
        std::vector<ActualPerson*> players;
        for (int32_t i = 0; i < m_db.personTable->GetCount(); ++i)
            if (ActualPerson* person = m_db.personTable->GetAt(i)->GetActualPerson())
                if (person->GetPersonType() == kPersonPlayer && person->GetPlayer())
                    players.push_back(person);
        if (players.size() < 2)
            return true;
        Player& first = *players.front()->GetPlayer();
        // All 64 bits are written, so every move other than 0, 5, 47 and 50 is cleared.
        for (unsigned move = 0; move < 64; ++move)
            first.SetPreferredMove(move, move == 0 || move == 5 || move == 47 || move == 50);
        // The last player in table order loses its playing data.
        players.back()->GetPlayer()->DeletePlayingData(m_db);
        return true;
    }

    // The first club's money: debts from the bank, the chairman and an
    // unknown source, the first team's budgets, future income, and clauses
    // of every kind about its first player.
    bool AddClubFinances()
    {
        // Needs at least three clubs, because the clauses name clubs 1 and 2.
        Club* club = m_db.clubTable->GetCount() > 2 ? m_db.clubTable->GetAt(0) : nullptr;
        if (!club)
            return true;
        ActualPerson* player = nullptr;
        // Looks for the first actual person that IsPlayer(false) reports at club 0. Without one,
        // the step succeeds and changes nothing.
        for (int32_t i = 0; i < m_db.personTable->GetCount() && !player; ++i)
            if (ActualPerson* person = m_db.personTable->GetAt(i)->GetActualPerson();
                person && person->IsPlayer(false) && person->GetClub() == club)
                player = person;
        if (!player)
            return true;
        // The three debts come from the bank, from the chairman and from the raw source 7.
        const struct
        {
            uint8_t source;
            uint32_t amount;
            uint16_t monthsLeft;
        } debts[] = {{ClubDebt::kBank, 2500000, 36}, {ClubDebt::kChairman, 400000, 12}, {7, 90000, 3}};
        for (const auto& d : debts)
        {
            ClubDebt* debt = club->AddDebt(m_db);
            if (!debt)
                return false;
            debt->source = d.source;
            debt->amount = d.amount;
            debt->monthsLeft = d.monthsLeft;
        }
        // A failed budget setter fails the step. The results of the three setters after it are not
        // checked.
        if (!club->SetTransferBudget(m_db, 1500000) || !club->SetWageBudget(m_db, 60000))
            return false;
        club->SetFutureIncome(250000);
        club->SetFutureIncomeEndDate(ShortDate(100, 2008));
        club->SetStadiumRental(12000);

        Club* others[] = {m_db.clubTable->GetAt(1), m_db.clubTable->GetAt(2)};
        // A clause the club refuses is deleted here and fails the step.
        const auto add = [club](TransferInfo* clause) {
            if (club->AddTransferInfo(clause))
                return true;
            delete clause;
            return false;
        };
        // The buy-backs alternate clubs 1, 2, 1 with 100000, 200000 and 300000.
        for (int i = 0; i < 3; ++i)
        {
            auto* buyBack = new PlayerBuyBackInfo();
            buyBack->person = player;
            buyBack->club = others[i % 2];
            buyBack->cash = 100000u * static_cast<uint32_t>(i + 1);
            if (!add(buyBack))
                return false;
        }
        // Each pass adds a next-sale clause with club i and appearance money with the other club.
        // The pair gets 10 and 25 percent, then 50000 and 75000 for 20 and 21 appearances, with 0
        // and 5 made so far and payment types 0 and 3.
        for (int i = 0; i < 2; ++i)
        {
            auto* nextSale = new NextSalePercentageInfo();
            nextSale->person = player;
            nextSale->club = others[i];
            nextSale->percentage = static_cast<uint8_t>(10 + 15 * i);
            if (!add(nextSale))
                return false;
            auto* money = new AppearanceMoneyInfo();
            money->person = player;
            money->club = others[1 - i];
            money->cash = 50000u + 25000u * static_cast<uint32_t>(i);
            money->appearances = static_cast<uint8_t>(20 + i);
            money->appearancesSoFar = static_cast<uint8_t>(5 * i);
            money->paymentType = static_cast<uint8_t>(i * 3);
            if (!add(money))
                return false;
        }
        return true;
    }

    // The last club plays in 300 other stadiums, more than a byte counts.
    bool AddAlternativeStadiums()
    {
        // Needs two clubs. The last club at this point is the last one AddClubs made, since the
        // teamless club comes later.
        const int32_t clubs = m_db.clubTable->GetCount();
        if (clubs < 2)
            return true;
        Club* club = m_db.clubTable->GetAt(clubs - 1);
        for (int i = 0; i < 300; ++i)
        {
            // The new entry is read at the count from before the add. A null entry fails the step.
            const uint16_t count = club->GetAlternativeStadiumCount();
            club->AddAlternativeStadium();
            AlternativeStadium* entry = club->GetAlternativeStadium(count);
            if (!entry)
                return false;
            // Stadiums and competitions repeat in turn over the 300 entries.
            entry->SetStadium(m_db.stadiumTable->GetAt(i % m_db.stadiumTable->GetCount()));
            entry->SetCompetition(m_db.competitionTable->GetAt(i % m_db.competitionTable->GetCount()));
        }
        return true;
    }

    // A club whose team is not made yet: names, a nation and a reserve
    // stadium, but no first team.
    bool AddClubWithoutTeam()
    {
        // The club is made by hand with InitNew instead of through AddNew, which calls InitNewIn
        // with the database. A failed init deletes the club.
        auto* club = new Club();
        if (!club->InitNew())
        {
            delete club;
            return false;
        }
        // The count before adding is the club's index and goes into its names, so the eleventh
        // club added is "New Club 10 0" in language 0.
        const int32_t i = m_db.clubTable->GetCount();
        club->SetNation(m_db.nationTable->GetAt(0));
        club->SetSecondText(wxString::Format("Club %d", i));
        club->SetReserveStadium(m_db.stadiumTable->GetAt(0));
        club->SetYearFounded(2006);
        m_db.AddAllLanguages(*club);
        NameTexts(*club, i, [](ClubLang& t, const wxString& n) {
            t.SetName("New Club " + n);
            t.SetShortName("New " + n);
        });
        // A refused club is deleted and fails the build. As the last club, it is one
        // AddDenseContracts and the rich relationships can draw.
        if (!m_db.clubTable->AddRecord(club))
        {
            delete club;
            return false;
        }
        return true;
    }

    // What the personality, staff, official and tactics pages' tests rely
    // on: the first player has job preferences; the fourth non-player is a
    // manager without a club; the first non-player prefers formations 4, 7,
    // 15 and 9; the first official lives in the second city, referees in
    // the first competition and assists in the second; the first nation
    // plays formations 3, 2, 1 and 5, the second stores formation 40,
    // which has no name.
    bool AddPersonDataCases()
    {
        // Groups persons as in AddPersonPositions. The first player, the fourth and first
        // non-players, the first official and the first two nations get the cases.
        std::vector<ActualPerson*> byType[5];
        for (int32_t i = 0; i < m_db.personTable->GetCount(); ++i)
            if (ActualPerson* person = m_db.personTable->GetAt(i)->GetActualPerson())
                if (person->GetPersonType() <= kPersonOfficial)
                    byType[person->GetPersonType()].push_back(person);
        if (!byType[kPersonPlayer].empty())
        {
            ActualPerson& player = *byType[kPersonPlayer].front();
            if (!player.SetJobPreferenceCoach(12) || !player.SetJobPreferenceScout(5))
                return false;
        }
        if (byType[kPersonNonPlayer].size() > 3)
        {
            ActualPerson& manager = *byType[kPersonNonPlayer][3];
            // The fourth non-player, whom AddPersonPositions leaves alone, first drops any club
            // contract, so the manager job is set with no club.
            if ((manager.GetClubTeam() && !manager.SetClubContracted(nullptr)) || !manager.SetClubJob(kJobManager))
                return false;
        }
        if (!byType[kPersonNonPlayer].empty())
            if (NonPlayer* staff = byType[kPersonNonPlayer].front()->GetNonPlayer())
            {
                staff->SetPreferredFormation(4);
                staff->SetSecondPreferredFormation(7);
                staff->SetDefensiveFormation(15);
                staff->SetAttackingFormation(9);
            }
        // Needs an official, two cities and two competitions. A failed competition add fails the
        // build.
        if (!byType[kPersonOfficial].empty() && m_db.cityTable->GetCount() > 1 && m_db.competitionTable->GetCount() > 1)
            if (Official* official = byType[kPersonOfficial].front()->GetOfficial())
            {
                official->SetCity(m_db.cityTable->GetAt(1));
                official->SetRefereeing(15);
                official->SetReputation(-300);
                official->SetFIFAOfficial(true);
                if (!official->AddRefereeCompetition(m_db.competitionTable->GetAt(0)) ||
                    !official->AddAssistantCompetition(m_db.competitionTable->GetAt(1)))
                    return false;
            }
        if (m_db.nationTable->GetCount() > 1)
        {
            Nation& first = *m_db.nationTable->GetAt(0);
            first.SetPreferredFormation(3);
            first.SetSecondPreferredFormation(2);
            first.SetDefensiveFormation(1);
            first.SetAttackingFormation(5);
            first.SetTempo(14);
            // The cast of -3 stores 253.
            first.SetWidth(static_cast<uint8_t>(-3));
            // Only the second nation's preferred formation changes.
            m_db.nationTable->GetAt(1)->SetPreferredFormation(40);
        }
        return true;
    }

    // The database every step fills. The builder holds a reference to it and does not own it.
    Database& m_db;
    // A copy, taken at construction, of the options the steps read.
    SampleOptions m_options;
    // Generator for the base steps, seeded with options.seed.
    std::mt19937 m_random;
    // Generator for the rich and dense steps, so their draws leave the base stream untouched.
    std::mt19937 m_richRandom;
};
}

// Refuses any database except the one GetDatabase returns. Extreme values are written only after
// Build has succeeded, renumbering included, and only when options.extremes is set.
bool BuildSampleDatabase(Database& db, const SampleOptions& options)
{
    // New persons put their role records into the process-wide database.
    if (&db != GetDatabase())
        return false;
    return SampleBuilder(db, options).Build() && (!options.extremes || FillExtremeValues(db));
}

// Points the database at the folder, then writes histories, languages, the main file with true and
// with false, and people, in that order. The first failure skips the rest.
bool SaveDatabaseFiles(Database& db, const wxFileName& folder)
{
    db.targetFolder = folder;
    return db.SaveHistories() && db.SaveLanguageFile() && db.SaveMainFile(true) && db.SaveMainFile(false) &&
           db.SavePeopleFile();
}

// Turns on all three load flags before saving.
bool SaveSampleDatabase(Database& db, const wxFileName& folder)
{
    db.loadAllLanguages = true;
    db.loadPlayingHistories = true;
    db.loadNonPlayingHistories = true;
    return SaveDatabaseFiles(db, folder);
}

// Clears the process-wide database before building and again after saving, whether or not the
// build and save succeeded.
bool WriteSampleDatabase(const wxFileName& folder, const SampleOptions& options)
{
    Database& db = *GetDatabase();
    db.Clear();
    const bool ok = BuildSampleDatabase(db, options) && SaveSampleDatabase(db, folder);
    db.Clear();
    return ok;
}
