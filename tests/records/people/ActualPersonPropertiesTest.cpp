/*
 * Tests the behaviour of a person record created from scratch in the shared database: name storage
 * and display forms, name search, page sections, tag-keyed properties and sort values, and changes
 * of person type. Each test starts from NewPerson, which clears the shared database first. As a
 * result, table counts seen afterwards belong to that one person alone. The tests that change
 * shared database settings put them back before DeleteDatabase, so later tests see the defaults.
 */
#include "database/Database.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/people/PersonDataRecords.h"
#include "database/records/people/PersonName.h"
#include "database/search/FilterRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A new person of the type in a cleared shared database.
std::unique_ptr<ActualPerson> NewPerson(uint8_t type)
{
    // Clearing first means every helper call starts from empty name and data tables, which the
    // count checks in later tests rely on.
    GetDatabase()->Clear();
    std::unique_ptr<ActualPerson> person(new ActualPerson(type));
    // InitNewIn gives the person its records in the database tables, so a failure is reported here
    // rather than as confusing count mismatches later.
    EXPECT_TRUE(person->InitNewIn(*GetDatabase()));
    return person;
}

// Lists the ids of the person's page sections in order, so a whole layout can be compared with one
// vector.
std::vector<int32_t> SectionIds(ActualPerson& person)
{
    DBSectionArray sections;
    EXPECT_TRUE(person.GetSections(sections));
    std::vector<int32_t> ids;
    for (DatabaseRecordSection* section : sections)
        ids.push_back(section->GetSectionId());
    return ids;
}

// One row of the display-name table: the three stored names, whether GetName should succeed, and
// the expected display and joined first-and-second forms.
struct NameCase
{
    const char* first;
    const char* second;
    const char* common;
    bool named;
    const char* display;
    const char* firstAndSecond;
};

TEST(ActualPersonNames, DisplayNameWithAndWithoutEachName)
{
    // Both first and second names give "Second, First", a common name wins over both, and a lone
    // name is shown as it is. The joined form ignores the common name, so the common-name-only row
    // gives an empty join.
    const NameCase cases[] = {
        {"John", "Smith", "", true, "Smith, John", "John Smith"},
        {"John", "Smith", "Johnny", true, "Johnny", "John Smith"},
        {"", "Smith", "", true, "Smith", "Smith"},
        {"John", "", "", true, "John", "John"},
        {"", "", "Pele", true, "Pele", ""},
        {"", "", "", false, "", ""},
    };
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(wxString(c.first) + "/" + c.second + "/" + c.common);
        // A fresh person per row, so names set by an earlier row cannot leak into this one.
        std::unique_ptr<ActualPerson> person = NewPerson(2);
        ASSERT_TRUE(person->SetFirstName(c.first));
        ASSERT_TRUE(person->SetSecondName(c.second));
        ASSERT_TRUE(person->SetCommonName(c.common));
        // Preset so the test can show that GetName leaves its argument untouched when it has no
        // name to give.
        wxString name = "unchanged";
        EXPECT_EQ(person->GetName(name), c.named);
        EXPECT_EQ(name, c.named ? wxString(c.display) : wxString("unchanged"));
        wxString both;
        // The joined form reports success exactly when the expected text is not empty.
        EXPECT_EQ(person->GetFirstAndSecondName(both), *c.firstAndSecond != 0);
        EXPECT_EQ(both, c.firstAndSecond);
    }
    DeleteDatabase();
}

TEST(ActualPersonNames, NameSetterReleasesTheOldEntry)
{
    std::unique_ptr<ActualPerson> person = NewPerson(1);
    // The first-name table holds one shared entry per distinct name, so its count shows whether
    // the setter released the entry it replaced.
    PersonNameTable& table = *GetDatabase()->firstNameTable;
    ASSERT_TRUE(person->SetFirstName("John"));
    EXPECT_EQ(table.GetCount(), 1);
    // Setting the same name again must reuse the entry rather than add a second one.
    ASSERT_TRUE(person->SetFirstName("John"));
    EXPECT_EQ(table.GetCount(), 1);
    // Replacing John with Jack keeps the count at 1, so the old entry was released when the new
    // one was taken.
    ASSERT_TRUE(person->SetFirstName("Jack"));
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(person->GetFirstName(), "Jack");
    // An empty name releases the entry and leaves no entry at all, rather than an entry for an
    // empty name.
    ASSERT_TRUE(person->SetFirstName(""));
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(person->GetFirstNameEntry(), nullptr);
    DeleteDatabase();
}

TEST(ActualPersonNames, SearchLooksInEveryNameFormWhateverTheCase)
{
    // Search texts arrive lowered and accent folded, as the name rule makes them.
    std::unique_ptr<ActualPerson> person = NewPerson(2);
    ASSERT_TRUE(person->SetFirstName("John"));
    ASSERT_TRUE(person->SetSecondName(L"Sm\u00EFth"));
    ASSERT_TRUE(person->SetCommonName("Johnny"));
    person->SetFullName("John Albert Smith");
    // Matching is by substring: "n smith" spans the end of the first name, the joining space and
    // the folded second name.
    EXPECT_TRUE(person->MatchesName("johnny"));
    EXPECT_TRUE(person->MatchesName("n smith")); // first and second, accent folded
    EXPECT_TRUE(person->MatchesName("albert")); // full name
    // While a common name is set, the display name is "Johnny", so the comma form is not yet
    // searchable.
    EXPECT_FALSE(person->MatchesName("smith, john"));
    ASSERT_TRUE(person->SetCommonName(""));
    // With the common name cleared, the display name becomes "Smith, John" and matches.
    EXPECT_TRUE(person->MatchesName("smith, john")); // display name
    person->SetFullName("");
    EXPECT_TRUE(person->MatchesName("ohn")); // first name alone
    EXPECT_TRUE(person->MatchesName("smith")); // second name alone, accent folded
    // The first and second names are only searched joined by a space, so "nsm" finds nothing.
    EXPECT_FALSE(person->MatchesName("nsm")); // no join without its space
    EXPECT_FALSE(person->MatchesName("albert"));

    // Through the search's own rule, typed as a user types it.
    for (const char* typed : {"Smith", "SMITH", "smith", "Sm\xC3\xAFth", "John Smith", "Smith, John"})
    {
        // NameRule lowers and folds the typed text itself, so each capitalisation and the accented
        // UTF-8 spelling reach the same lowered match.
        NameRule rule(wxString::FromUTF8(typed));
        EXPECT_TRUE(rule.Matches(person.get())) << typed;
    }
    EXPECT_FALSE(NameRule("Smyth").Matches(person.get()));
    DeleteDatabase();
}

TEST(ActualPersonPages, SectionsOfEachTypeAndHistoryOption)
{
    struct Case
    {
        uint8_t type;
        bool histories;
        std::vector<int32_t> ids;
    };
    // Each type has its own middle sections between the shared first (17) and 23. Only type 4 is
    // checked with the history options on, which append 24 and 25.
    const Case cases[] = {
        {1, false, {17, 18, 19, 21, 23}}, {2, false, {17, 18, 19, 20, 23}}, {3, false, {17, 18, 19, 20, 21, 23}},
        {4, false, {17, 22, 23}},         {4, true, {17, 22, 23, 24, 25}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        std::unique_ptr<ActualPerson> person = NewPerson(c.type);
        // The history options live on the shared database and are read when the sections are
        // built, so they must be set before GetSections.
        GetDatabase()->loadPlayingHistories = c.histories;
        GetDatabase()->loadNonPlayingHistories = c.histories;
        EXPECT_EQ(SectionIds(*person), c.ids);
        DBSectionArray sections;
        ASSERT_TRUE(person->GetSections(sections));
        EXPECT_EQ(sections.GetAt(0)->GetTitle(), "Details");
        EXPECT_EQ(sections.GetAt(0)->GetPictureIndex(), 20);
        // Picture indexes run three above section ids: the first section, 17, uses 20, and the
        // last uses its id plus 3.
        EXPECT_EQ(sections.GetAt(sections.GetCount() - 1)->GetPictureIndex(), c.ids.back() + 3);
    }
    // Reset because the database object outlives this test.
    GetDatabase()->loadPlayingHistories = false;
    GetDatabase()->loadNonPlayingHistories = false;
    DeleteDatabase();
}

// Integer answer of a tag; INT32_MIN when the person gives none.
int32_t IntProperty(ActualPerson& person, uint32_t tag)
{
    PropertyValue value;
    // A tag the person cannot answer leaves the value unset, and INT32_MIN marks that case for the
    // table below.
    if (!person.GetProperty(tag, value))
        return INT32_MIN;
    return value.GetInt();
}

TEST(ActualPersonProperties, TagsOfEachPersonType)
{
    constexpr int32_t kNone = INT32_MIN;
    struct Case
    {
        uint32_t tag;
        // Indexed by type minus 1; kNone marks a tag that type does not answer.
        int32_t answer[4]; // types 1 to 4
    };
    // Set up below: birth day 200 of 1980, apps 12, adaptability 0xFE,
    // ambition 0xFE, pace 15, tactics 9, determination 7, potential -1.
    const Case cases[] = {
        {PropertyTag("inap"), {12, 12, 12, 12}},
        {PropertyTag("age "), {25, 25, 25, 25}},
        {PropertyTag("adap"), {-2, -2, -2, 0}},
        {PropertyTag("ambi"), {254, 254, 254, 0}},
        {PropertyTag("pace"), {kNone, 15, 15, kNone}},
        {PropertyTag("tact"), {9, kNone, 9, kNone}},
        {PropertyTag("dete"), {7, 7, 7, 0}},
        {PropertyTag("ppta"), {kNone, -1, -1, kNone}},
        {PropertyTag("sqnm"), {kNone, kNone, kNone, kNone}},
    };
    // Type 4 has no person data and types 1 and 4 have no player part, so the guarded setters
    // below are skipped for them. Their answers fall back to 0 or to no answer.
    for (uint8_t type = 1; type <= 4; ++type)
    {
        std::unique_ptr<ActualPerson> person = NewPerson(type);
        // Day 200 of 1980 falls after the age cut checked in AgeAroundTheStartDate, so the
        // expected age is 25.
        person->SetDateOfBirth(ShortDate(200, 1980));
        person->SetInternationalApps(12);
        if (PersonData* data = person->GetPersonData())
        {
            // 0xFE reads back as -2 through the adaptability tag but as 254 through the ambition
            // tag. The table shows one value treated as signed and the other as unsigned.
            data->SetAdaptability(0xFE);
            data->SetAmbition(0xFE);
        }
        if (Player* player = person->GetPlayer())
        {
            player->SetPace(15);
            player->SetPotentialAbility(-1);
        }
        if (NonPlayer* staff = person->GetNonPlayer())
            staff->SetTactics(9);
        // Set through the person for every type, yet type 4 answers 0, because it has no person
        // data to keep the value.
        person->SetDetermination(7);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << "type " << int(type) << " tag " << std::hex << c.tag);
            EXPECT_EQ(IntProperty(*person, c.tag), c.answer[type - 1]);
        }
    }
    DeleteDatabase();
}

TEST(ActualPersonProperties, AgeAroundTheStartDate)
{
    std::unique_ptr<ActualPerson> person = NewPerson(2);
    // No date of birth, no age.
    EXPECT_EQ(IntProperty(*person, PropertyTag("age ")), INT32_MIN);
    person->SetDateOfBirth(ShortDate(100, 1980));
    // Days 100 and 181 of 1980 both give 26 and day 182 gives 25. A birthday on day 181 therefore
    // counts as reached, and one on day 182 does not yet.
    EXPECT_EQ(IntProperty(*person, PropertyTag("age ")), 26);
    person->SetDateOfBirth(ShortDate(181, 1980));
    EXPECT_EQ(IntProperty(*person, PropertyTag("age ")), 26);
    person->SetDateOfBirth(ShortDate(182, 1980));
    EXPECT_EQ(IntProperty(*person, PropertyTag("age ")), 25);
    DeleteDatabase();
}

TEST(ActualPersonProperties, JobNameNationPositionsAndBaseTags)
{
    std::unique_ptr<ActualPerson> person = NewPerson(2);
    PropertyValue value;
    ASSERT_TRUE(person->GetProperty(PropertyTag("cljb"), value));
    EXPECT_EQ(value.GetString(), "Player");
    ASSERT_TRUE(person->GetProperty(PropertyTag("nati"), value));
    EXPECT_EQ(value.GetKind(), PropertyValue::kRecord);
    // Nation and club answer as record values even when unset, with a null record rather than no
    // answer.
    EXPECT_EQ(value.GetRecord(), nullptr);
    ASSERT_TRUE(person->GetProperty(PropertyTag("club"), value));
    EXPECT_EQ(value.GetRecord(), nullptr);
    ASSERT_TRUE(person->GetProperty(PropertyTag("plpo"), value));
    EXPECT_EQ(value.GetKind(), PropertyValue::kString);
    ASSERT_TRUE(person->GetProperty(PropertyTag("unid"), value));
    EXPECT_EQ(value.GetInt(), person->GetUniqueId());

    std::unique_ptr<ActualPerson> official = NewPerson(4);
    // A new official has club job 0, which has no name, so the job tag gives no answer.
    EXPECT_FALSE(official->GetProperty(PropertyTag("cljb"), value)); // job 0 has no name
    EXPECT_FALSE(official->GetProperty(PropertyTag("plpo"), value));
    // An unanswered property also has no sort value.
    EXPECT_FALSE(official->GetSortValue(PropertyTag("plpo"), value));
    DeleteDatabase();
}

TEST(ActualPersonProperties, NegativeAbilitiesSortAfterEveryOther)
{
    std::unique_ptr<ActualPerson> person = NewPerson(2);
    PropertyValue low, high;
    person->GetPlayer()->SetPotentialAbility(-1);
    ASSERT_TRUE(person->GetSortValue(PropertyTag("ppta"), low));
    // For sorting, a potential of -1 becomes 201, which compares above 99. This places it after
    // the ordinary values shown here.
    EXPECT_EQ(low.GetInt(), 201);
    person->GetPlayer()->SetPotentialAbility(99);
    ASSERT_TRUE(person->GetSortValue(PropertyTag("ppta"), high));
    EXPECT_EQ(high.GetInt(), 99);
    EXPECT_GT(low.Compare(high), 0);
    // The property itself keeps the stored value.
    person->GetPlayer()->SetPotentialAbility(-1);
    EXPECT_EQ(IntProperty(*person, PropertyTag("ppta")), -1);
    DeleteDatabase();
}

// The person's role parts hold exactly the rating and person-data records
// of the tables, and each part has its record.
void ExpectPartsMatchTables(ActualPerson& person)
{
    // The database was cleared when the person was made, so each table holds only this person's
    // records, and counts of 1 or 0 are exact.
    Database& db = *GetDatabase();
    const uint8_t type = person.GetPersonType();
    // Types 2 and 3 have a player part, types 1 and 3 a non-player part, and only type 4 an
    // official part.
    EXPECT_EQ(person.GetPlayer() != nullptr, type == 2 || type == 3);
    EXPECT_EQ(person.GetNonPlayer() != nullptr, type == 1 || type == 3);
    EXPECT_EQ(person.GetOfficial() != nullptr, type == 4);
    ASSERT_EQ(db.playingDataTable->GetCount(), person.GetPlayer() ? 1 : 0);
    if (person.GetPlayer())
    {
        EXPECT_EQ(db.playingDataTable->GetRecord(0), person.GetPlayer()->GetPlayingData());
    }
    ASSERT_EQ(db.nonPlayingDataTable->GetCount(), person.GetNonPlayer() ? 1 : 0);
    if (person.GetNonPlayer())
    {
        EXPECT_EQ(db.nonPlayingDataTable->GetRecord(0), person.GetNonPlayer()->GetNonPlayingData());
    }
    // Every type but 4 keeps exactly one person-data record, and an official has none.
    ASSERT_EQ(db.personDataTable->GetCount(), type == 4 ? 0 : 1);
    if (type != 4)
    {
        EXPECT_EQ(db.personDataTable->GetRecord(0), person.GetPersonData());
    }
    else
    {
        EXPECT_EQ(person.GetPersonData(), nullptr);
    }
}

TEST(ActualPersonType, EveryChangeKeepsPartsAndTablesTogether)
{
    // Club job after the change, by old and new type.
    const uint8_t jobs[4][4] = {
        {2, 1, 3, 0}, // from a coach
        {2, 1, 3, 0}, // from a player
        {2, 1, 2, 0}, // from a player / coach (job 2 at creation)
        {2, 1, 3, 0}, // from an official
    };
    // Covers all sixteen from/to pairs, including changes to the same type, and changes back
    // afterwards so both directions are checked on one person.
    for (uint8_t from = 1; from <= 4; ++from)
        for (uint8_t to = 1; to <= 4; ++to)
        {
            SCOPED_TRACE(::testing::Message() << int(from) << " -> " << int(to));
            std::unique_ptr<ActualPerson> person = NewPerson(from);
            // Kept before the change so that identity, not just presence, can be checked after it.
            const PersonData* data = person->GetPersonData();
            const Player* player = person->GetPlayer();
            ASSERT_TRUE(person->SetPersonType(to));
            EXPECT_EQ(person->GetPersonType(), to);
            ExpectPartsMatchTables(*person);
            // Moving to type 3 sets job 3 except from type 3 itself, which keeps its creation job
            // 2. Types 1, 2 and 4 always end with jobs 2, 1 and 0.
            EXPECT_EQ(person->GetClubJob(), jobs[from - 1][to - 1]);
            // Kept parts and records stay the same objects.
            if (from != 4 && to != 4)
            {
                EXPECT_EQ(person->GetPersonData(), data);
            }
            if (player && person->GetPlayer())
            {
                EXPECT_EQ(person->GetPlayer(), player);
            }
            // Changing back must rebuild the original parts and table records.
            ASSERT_TRUE(person->SetPersonType(from));
            ExpectPartsMatchTables(*person);
        }
    DeleteDatabase();
}

TEST(ActualPersonType, TypesOutsideOneToFourChangeNothing)
{
    std::unique_ptr<ActualPerson> person = NewPerson(2);
    for (uint8_t type : {0, 5, 255})
    {
        SCOPED_TRACE(int(type));
        // Out-of-range types report success but leave the type, parts and table records as they
        // were.
        EXPECT_TRUE(person->SetPersonType(type));
        EXPECT_EQ(person->GetPersonType(), 2);
        ExpectPartsMatchTables(*person);
    }
    DeleteDatabase();
}
}
