/*
 * Holds one table entry per section id, pairing it with a tree picture number and an untranslated
 * title, and turns lists of ids into translated DatabaseRecordSection objects appended to a
 * section array. AddSections looks up each id through FindSectionInfo, so both rely only on that
 * static table.
 */
#include "database/RecordSections.h"

#include <wx/translation.h>

#include "database/RecordArrays.h"

namespace
{
// Picture numbers do not follow the ids and skip some values, so kSectionAbout (13) uses picture
// 15. Titles such as "Details" repeat across record kinds.
const SectionInfo kSections[] = {
    {kSectionSearchPeople, 1, "People"},
    {kSectionSearchClubs, 2, "Clubs"},
    {kSectionSearchNations, 3, "Nations"},
    {kSectionSearchContinents, 4, "Continents"},
    {kSectionSearchCities, 5, "Cities"},
    {kSectionSearchCompetitions, 6, "Competitions"},
    {kSectionSearchStadiums, 7, "Stadiums"},
    {kSectionSearchWeather, 8, "Weather"},
    {kSectionSearchInjuries, 9, "Injuries"},
    {kSectionSearchMediaSources, 10, "Media Sources"},
    {kSectionSearchLanguages, 11, "Languages"},
    {kSectionSearchAwards, 12, "Awards"},
    {kSectionSearchStageNames, 13, "Stage Names"},
    {kSectionAbout, 15, "About"},
    {kSectionDisclaimer, 16, "Disclaimer"},
    {kSectionLegalNotices, 17, "Legal Notices"},
    {kSectionHelp, 18, "Help"},
    {kSectionPersonDetails, 20, "Details"},
    {kSectionPersonContract, 21, "Contract"},
    {kSectionPersonData, 22, "Person Data"},
    {kSectionPlayerData, 23, "Player Data"},
    {kSectionNonPlayerData, 24, "Non Player Data"},
    {kSectionOfficialData, 25, "Official Data"},
    {kSectionPersonRelationships, 26, "Relationships"},
    {kSectionPlayingHistory, 27, "Playing History"},
    {kSectionNonPlayingHistory, 28, "Non Playing History"},
    {kSectionClubDetails, 30, "Details"},
    {kSectionClubStadium, 31, "Stadium"},
    {kSectionClubFinances, 32, "Finances"},
    {kSectionClubCompetitions, 33, "Competitions"},
    {kSectionClubStaff, 34, "Staff & Players"},
    {kSectionClubRelationships, 35, "Relationships"},
    {kSectionClubAffiliations, 36, "Affiliated Clubs"},
    {kSectionKits, 37, "Kits & Colours"},
    {kSectionNationDetails, 39, "Details"},
    {kSectionNationInformation, 40, "Information"},
    {kSectionNationTactics, 41, "Tactical Attributes"},
    {kSectionNationRelationships, 42, "Relationships"},
    {kSectionContinentDetails, 44, "Details"},
    {kSectionCityDetails, 46, "Details"},
    {kSectionMediaSourceDetails, 48, "Details"},
    {kSectionLanguageDetails, 50, "Details"},
    {kSectionStageNameDetails, 52, "Details"},
    {kSectionCompetitionDetails, 54, "Details"},
    {kSectionCompetitionTeams, 55, "Teams"},
    {kSectionCompetitionHistory, 56, "History"},
    {kSectionStadiumDetails, 58, "Details"},
    {kSectionWeatherDetails, 60, "Details"},
    {kSectionInjuryDetails, 62, "Details"},
    {kSectionAwardDetails, 64, "Details"},
};
}

const SectionInfo* FindSectionInfo(int32_t id)
{
    // A linear scan whose result points into the static array. An id with no entry, such as
    // kAnySection (-1), falls through to null.
    for (const SectionInfo& section : kSections)
        if (section.id == id)
            return &section;
    return nullptr;
}

bool AddSections(DBSectionArray& sections, std::initializer_list<SectionId> ids)
{
    for (SectionId id : ids)
    {
        // For example, kSectionKits gives the title "Kits & Colours" and picture 37.
        const SectionInfo* info = FindSectionInfo(id);
        // The first failing id stops the loop, and sections already appended for earlier ids stay
        // in the array.
        if (!info)
            return false;
        auto* section = new DatabaseRecordSection(wxGetTranslation(info->title), info->id, info->picture);
        if (!sections.Add(section))
        {
            // The array keeps the section only when Add succeeds, so on refusal it is still owned
            // here.
            delete section;
            return false;
        }
    }
    return true;
}
