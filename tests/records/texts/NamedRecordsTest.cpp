// Answers shared by the records whose names come from the language file.
#include "database/Database.h"
#include "database/records/competitions/Award.h"
#include "database/records/competitions/Competition.h"
#include "database/records/people/Injury.h"
#include "database/records/places/City.h"
#include "database/records/places/Continent.h"
#include "database/records/places/Stadium.h"
#include "database/records/places/Weather.h"
#include "database/records/texts/EditorRecord.h"
#include "database/records/texts/Language.h"
#include "database/records/texts/MediaSource.h"
#include "database/records/texts/StageName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Expected title, section id and picture index of one section.
struct SectionAnswer
{
    const char* title;
    int32_t id;
    int32_t picture;
};

// Fixed answers of one record kind; make builds a default record, which the test owns and deletes.
struct SlotCase
{
    const char* name;
    std::function<DatabaseRecord*()> make;
    int32_t kind;
    int32_t deleteMode;
    int32_t defaultSection;
    int32_t image;
    std::vector<SectionAnswer> sections;
};

TEST(NamedRecords, SlotAnswers)
{
    // In every case the first section has the default section id and a picture index one above the
    // image index, e.g. City 39 and 45, then 46; editor records and competitions list more
    // sections.
    const SlotCase cases[] = {
        {"City", [] { return new City(); }, kKindCity, 2, 39, 45, {{"Details", 39, 46}}},
        {"Continent", [] { return new Continent(); }, kKindContinent, 0, 38, 43, {{"Details", 38, 44}}},
        {"StageName", [] { return new StageName(); }, kKindStageName, 0, 42, 51, {{"Details", 42, 52}}},
        {"Injury", [] { return new Injury(); }, kKindInjury, 2, 48, 61, {{"Details", 48, 62}}},
        {"Stadium", [] { return new Stadium(); }, kKindStadium, 2, 46, 57, {{"Details", 46, 58}}},
        {"MediaSource", [] { return new MediaSource(); }, kKindMediaSource, 2, 40, 47, {{"Details", 40, 48}}},
        {"Weather", [] { return new Weather(); }, kKindWeather, 1, 47, 59, {{"Details", 47, 60}}},
        {"EditorRecord",
         [] { return new EditorRecord(); },
         kKindEditorRecord,
         0,
         13,
         14,
         {{"About", 13, 15}, {"Disclaimer", 14, 16}, {"Legal Notices", 15, 17}, {"Help", 16, 18}}},
        {"Award", [] { return new Award(); }, kKindAward, 2, 49, 63, {{"Details", 49, 64}}},
        {"Competition",
         [] { return new Competition(); },
         kKindCompetition,
         0,
         43,
         53,
         {{"Details", 43, 54}, {"Teams", 44, 55}, {"History", 45, 56}}},
    };
    for (const SlotCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DatabaseRecord> record(c.make());
        EXPECT_EQ(record->GetType(), c.kind);
        EXPECT_EQ(record->GetDeleteMode(), c.deleteMode);
        EXPECT_EQ(record->GetDefaultSectionId(), c.defaultSection);
        EXPECT_EQ(record->GetImageIndex(), c.image);
        DBSectionArray sections;
        ASSERT_TRUE(record->GetSections(sections));
        ASSERT_EQ(sections.GetCount(), c.sections.size());
        for (size_t i = 0; i < c.sections.size(); ++i)
        {
            EXPECT_EQ(sections.GetAt(i)->GetTitle(), c.sections[i].title);
            EXPECT_EQ(sections.GetAt(i)->GetSectionId(), c.sections[i].id);
            EXPECT_EQ(sections.GetAt(i)->GetPictureIndex(), c.sections[i].picture);
        }
    }
}

// Sets the process database's current language for one test.
class CurrentLanguage
{
public:
    // Assigning a Language makes it current; the destructor clears it so that no later test sees
    // it.
    explicit CurrentLanguage(Language* language) { GetDatabase()->currentLanguage = language; }
    ~CurrentLanguage() { GetDatabase()->currentLanguage.Clear(); }
};

// Returns the name property as a string, which is "No Name" for an unnamed record.
wxString NameProperty(DatabaseRecord& record)
{
    PropertyValue value;
    EXPECT_TRUE(record.GetProperty(PropertyTag("name"), value));
    return value.GetString();
}

// Sets one text of an entry.
template <class L>
using TextSetter = std::function<void(L&, const wxString&)>;

// A setter of a plain text field.
template <class L>
TextSetter<L> Field(wxString L::*field)
{
    // Wraps a member pointer so that public text fields and setter methods can be passed the same
    // way.
    return [field](L& entry, const wxString& text) { entry.*field = text; };
}

// The name and the name search use the current language's entry only:
// each of the matched texts finds the record, the others do not. The first
// matched text is the name.
template <class R>
void ExpectCurrentLanguageTexts(const std::vector<TextSetter<typename R::LangType>>& matched,
                                const std::vector<TextSetter<typename R::LangType>>& unmatched)
{
    using L = typename R::LangType;
    Language current;
    Language other;
    // The scope object keeps current active until the function returns, after every use of the
    // record.
    CurrentLanguage scope(&current);
    std::unique_ptr<R> record(new R());
    wxString name = "unchanged";
    // Without any entries GetName fails, the property falls back to "No Name" and even the empty
    // search misses.
    EXPECT_FALSE(record->GetName(name));
    EXPECT_EQ(NameProperty(*record), "No Name");
    EXPECT_FALSE(record->MatchesName(""));
    EXPECT_EQ(record->GetLanguageAt(0), nullptr);

    // Texts in an entry for another language must neither name the record nor be found.
    L* foreign = record->AddLanguage(&other);
    ASSERT_NE(foreign, nullptr);
    for (const auto& set : matched)
        set(*foreign, wxString::FromUTF8("Zürich"));
    EXPECT_FALSE(record->GetName(name));
    EXPECT_FALSE(record->MatchesName("zurich"));

    L* own = record->AddLanguage(&current);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(record->GetLanguage(&current), own);
    EXPECT_EQ(record->GetCurrentLanguage(), own);
    // Once a current entry exists, GetName succeeds with an empty name, the property still shows
    // "No Name" and the empty search matches.
    EXPECT_TRUE(record->GetName(name));
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(NameProperty(*record), "No Name");
    EXPECT_TRUE(record->MatchesName(""));
    for (size_t i = 0; i < matched.size(); ++i)
    {
        SCOPED_TRACE("matched field " + std::to_string(i));
        matched[i](*own, wxString::FromUTF8("Zürich"));
        // Each matched field alone lets the folded lower-case query find the record, while the
        // capitalised query does not.
        EXPECT_TRUE(record->MatchesName("zurich"));
        EXPECT_FALSE(record->MatchesName("Zurich"));
        // Cleared again so that the next field is tested alone.
        matched[i](*own, "");
    }
    for (size_t i = 0; i < unmatched.size(); ++i)
    {
        SCOPED_TRACE("unmatched field " + std::to_string(i));
        // An unmatched field holds the exact query, yet the search must not look at it.
        unmatched[i](*own, "zurich");
        EXPECT_FALSE(record->MatchesName("zurich"));
        unmatched[i](*own, "");
    }
    // The first setter is the text that GetName and the name property read.
    matched[0](*own, "Bern");
    EXPECT_TRUE(record->GetName(name));
    EXPECT_EQ(name, "Bern");
    EXPECT_EQ(NameProperty(*record), "Bern");

    // Adding again appends a second entry; the first one still answers.
    L* again = record->AddLanguage(&current);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, own);
    // Three entries: the foreign one, the first current one and the new one; GetLanguage keeps
    // returning the first entry for the language.
    EXPECT_EQ(record->GetLanguageCount(), 3u);
    EXPECT_EQ(record->GetLanguageAt(2), again);
    EXPECT_EQ(record->GetLanguageAt(3), nullptr);
    EXPECT_EQ(record->GetLanguage(&current), own);
}

TEST(NamedRecords, NameAndSearchUseTheCurrentLanguage)
{
    {
        SCOPED_TRACE("City");
        // A city is found by its name but not by its citizen description.
        ExpectCurrentLanguageTexts<City>({&CityLang::SetName}, {&CityLang::SetCitizenDescription});
    }
    {
        SCOPED_TRACE("Injury");
        ExpectCurrentLanguageTexts<Injury>({&InjuryLang::SetName, &InjuryLang::SetSentenceName}, {});
    }
    {
        SCOPED_TRACE("Award");
        ExpectCurrentLanguageTexts<Award>({&AwardLang::SetName, &AwardLang::SetShortName}, {});
    }
    {
        SCOPED_TRACE("Competition");
        ExpectCurrentLanguageTexts<Competition>({Field(&CompetitionLang::name), Field(&CompetitionLang::shortName),
                                                 Field(&CompetitionLang::threeLetterName)},
                                                {});
    }
    {
        SCOPED_TRACE("Continent");
        ExpectCurrentLanguageTexts<Continent>({Field(&ContinentLang::name), Field(&ContinentLang::threeLetterName),
                                               Field(&ContinentLang::continentalityName),
                                               Field(&ContinentLang::federationName),
                                               Field(&ContinentLang::shortFederationName)},
                                              {});
    }
    {
        SCOPED_TRACE("Stadium");
        ExpectCurrentLanguageTexts<Stadium>({Field(&StadiumLang::name)}, {});
    }
    {
        // Named by the long name; found by either.
        SCOPED_TRACE("MediaSource");
        ExpectCurrentLanguageTexts<MediaSource>({&MediaSourceLang::SetLongName, &MediaSourceLang::SetShortName}, {});
    }
    {
        SCOPED_TRACE("StageName");
        ExpectCurrentLanguageTexts<StageName>(
            {Field(&StageNameLang::name), Field(&StageNameLang::shortName), Field(&StageNameLang::pluralName)}, {});
    }
}

TEST(NamedRecords, CurrentTextsOfCompetitionsAndAwards)
{
    Language current;
    Language other;
    CurrentLanguage scope(&current);
    Competition competition;
    Award award;
    // Without a current entry the getters return the very object GetEmptyString gives.
    EXPECT_EQ(&competition.GetCurrentName(), &GetEmptyString());
    EXPECT_EQ(&award.GetCurrentShortName(), &GetEmptyString());
    CompetitionLang* foreign = competition.AddLanguage(&other);
    ASSERT_NE(foreign, nullptr);
    foreign->name = "Liga";
    // A name in another language's entry does not count.
    EXPECT_TRUE(competition.GetCurrentName().empty());
    CompetitionLang* texts = competition.AddLanguage(&current);
    ASSERT_NE(texts, nullptr);
    texts->name = "League";
    texts->shortName = "Lge";
    texts->threeLetterName = "LGE";
    EXPECT_EQ(competition.GetCurrentName(), "League");
    EXPECT_EQ(competition.GetCurrentShortName(), "Lge");
    EXPECT_EQ(competition.GetCurrentThreeLetterName(), "LGE");
    AwardLang* awardTexts = award.AddLanguage(&current);
    ASSERT_NE(awardTexts, nullptr);
    awardTexts->SetName("Player of the Year");
    awardTexts->SetShortName("POTY");
    EXPECT_EQ(award.GetCurrentName(), "Player of the Year");
    EXPECT_EQ(award.GetCurrentShortName(), "POTY");
}

TEST(NamedRecords, AContinentIsFoundThroughItsFurtherNames)
{
    Language current;
    CurrentLanguage scope(&current);
    Continent continent;
    ContinentLang* entry = continent.AddLanguage(&current);
    ASSERT_NE(entry, nullptr);
    entry->name = "Europe";
    // A further name keeps its capitals when stored, yet the lower-case query finds it as it finds
    // the other texts.
    EXPECT_FALSE(continent.MatchesName("alte welt"));
    ASSERT_TRUE(entry->otherNames.Add("Old World"));
    ASSERT_TRUE(entry->otherNames.Add("Alte Welt"));
    EXPECT_TRUE(continent.MatchesName("alte welt"));
    EXPECT_FALSE(continent.MatchesName("new world"));
}
}
