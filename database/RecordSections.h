// Every editing page of every record kind: its section id, named once here,
// with its title and the picture of its entry in the sections tree.
#pragma once

#include <cstdint>
#include <initializer_list>

class DBSectionArray;

enum SectionId : int32_t
{
    // Any section of a kind whose one page shows them all.
    kAnySection = -1,
    // The search record's pages, one per searchable kind.
    kSectionSearchPeople = 0,
    kSectionSearchClubs,
    kSectionSearchNations,
    kSectionSearchContinents,
    kSectionSearchCities,
    kSectionSearchCompetitions,
    kSectionSearchStadiums,
    kSectionSearchWeather,
    kSectionSearchInjuries,
    kSectionSearchMediaSources,
    kSectionSearchLanguages,
    kSectionSearchAwards,
    kSectionSearchStageNames,
    // The editor record's home pages.
    kSectionAbout = 13,
    kSectionDisclaimer,
    kSectionLegalNotices,
    kSectionHelp,
    kSectionPersonDetails = 17,
    kSectionPersonContract,
    kSectionPersonData,
    kSectionPlayerData,
    kSectionNonPlayerData,
    kSectionOfficialData,
    kSectionPersonRelationships,
    kSectionPlayingHistory,
    kSectionNonPlayingHistory,
    kSectionClubDetails = 26,
    kSectionClubStadium,
    kSectionClubFinances,
    kSectionClubCompetitions,
    kSectionClubStaff,
    kSectionClubRelationships,
    kSectionClubAffiliations,
    // Shared by clubs and nations.
    kSectionKits = 33,
    kSectionNationDetails = 34,
    kSectionNationInformation,
    kSectionNationTactics,
    kSectionNationRelationships,
    kSectionContinentDetails = 38,
    kSectionCityDetails,
    kSectionMediaSourceDetails,
    kSectionLanguageDetails,
    kSectionStageNameDetails,
    kSectionCompetitionDetails = 43,
    kSectionCompetitionTeams,
    kSectionCompetitionHistory,
    kSectionStadiumDetails = 46,
    kSectionWeatherDetails,
    kSectionInjuryDetails,
    kSectionAwardDetails,
};

struct SectionInfo
{
    SectionId id;
    int32_t picture;
    // Untranslated.
    const char* title;
};

// The section's entry, or null for an id that names no section.
const SectionInfo* FindSectionInfo(int32_t id);

// Appends the sections in order with their titles translated; false when
// the list is full or an id names no section.
bool AddSections(DBSectionArray& sections, std::initializer_list<SectionId> ids);
