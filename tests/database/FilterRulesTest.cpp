/*
 * Tests the search filter rules: when each kind of rule passes a record, when it counts as active,
 * and how Reset, Clone and GetName behave. The last test covers a Filter holding a list of rules.
 * Most cases use PropertiedRecord, which answers only the properties in its map, filled by With
 * from a PropertyValue built by Int, Text, Bool or Ref. PassesRule from the test support is the
 * check used throughout, and the name search also runs end to end through SearchData on the shared
 * database.
 */
#include "database/search/FilterRules.h"
#include "database/Database.h"
#include "database/DatabaseTable.h"
#include "database/RecordTables.h"
#include "database/records/people/ActualPerson.h"
#include "database/records/places/Weather.h"
#include "database/search/SearchData.h"
#include "support/TestFilterRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A record answering the properties it was given.
class PropertiedRecord : public DatabaseRecord
{
public:
    // Copies the stored value and returns true when the tag is in the map; otherwise it leaves
    // value untouched and returns false, which the rules see as a missing property.
    bool GetProperty(uint32_t tag, PropertyValue& value) override
    {
        auto found = values.find(tag);
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }
    // Answers the subtype field, so the type rules can be tried on a plain record as well as on a
    // real person.
    uint8_t GetSubtype() const override { return subtype; }

    std::map<uint32_t, PropertyValue> values;
    uint8_t subtype = 0;
};

// The one property tag the test records store and the property rules read.
constexpr uint32_t kTag = PropertyTag("valu");

// Each helper sets one kind of value; a default PropertyValue, of kind kNone, stands for a missing
// property.
PropertyValue Int(int32_t v)
{
    PropertyValue value;
    value.SetInt(v);
    return value;
}
PropertyValue Text(const char* v)
{
    PropertyValue value;
    value.SetString(v);
    return value;
}
PropertyValue Bool(bool v)
{
    PropertyValue value;
    value.SetBool(v);
    return value;
}
PropertyValue Ref(DatabaseRecord* record)
{
    PropertyValue value;
    value.SetRecord(record);
    return value;
}

// Null value kind stands for a record that lacks the property.
std::unique_ptr<PropertiedRecord> With(const PropertyValue& value)
{
    auto record = std::make_unique<PropertiedRecord>();
    // A kNone value is left out of the map, so the record lacks the property rather than holding
    // an empty value.
    if (value.GetKind() != PropertyValue::kNone)
        record->values[kTag] = value;
    return record;
}

}

// The range is inclusive at both ends and is active once either end moves off the limits. Text
// that parses as a number is read as that number, so "12" lies in 10 to 20; "abc" passes -1 to -1
// and fails 0 to 99, so unparsed text reads as -1. A Bool reads as 1 or 0.
TEST(PropertyFilterRule, RangeCases)
{
    struct Case
    {
        int32_t minimum, maximum;
        PropertyValue value;
        bool passes;
    };
    // The rule's limits are -100 to 100.
    const Case cases[] = {
        {5, 5, Int(5), true},
        {5, 5, Int(4), false},
        {5, 5, Int(6), false},
        {-100, 100, Int(500), true}, // at its limits: inactive
        {-100, 100, PropertyValue(), true}, // inactive passes a record lacking the property
        {-100, 99, PropertyValue(), false}, // active fails it
        {-99, 100, Int(-100), false},
        {-100, -99, Int(-100), true},
        {10, 20, Text("12"), true},
        {-1, -1, Text("abc"), true},
        {-100, 100, Text("abc"), true},
        {0, 99, Text("abc"), false},
        {1, 1, Bool(true), true},
        {1, 1, Bool(false), false},
        {-5, -1, Ref(nullptr), true}, // a record value reads as -1
        {10, 5, Int(7), false}, // minimum above maximum passes nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " kind " << c.value.GetKind());
        // A fresh rule for each case, so no setting carries over from one case to the next.
        PropertyFilterRule rule(kTag, "Value", -100, 100);
        rule.SetMinimum(c.minimum);
        rule.SetMaximum(c.maximum);
        auto record = With(c.value);
        EXPECT_EQ(PassesRule(rule, record.get()), c.passes);
    }
}

// A rule set to its full limits is inactive; moving either end makes it active, and a null record
// never matches. Built with true as its last argument, the rule's clone reports IsHidden and keeps
// its range and limits. Reset restores only the original to 0 to 200, leaving the clone at 1 to 7.
TEST(PropertyFilterRule, ActivityResetCloneAndName)
{
    PropertyFilterRule rule(PropertyTag("pcra"), "Ability", 0, 200, true);
    EXPECT_EQ(rule.EditorKind(), kFilterEditorRange);
    EXPECT_FALSE(rule.IsActive());
    EXPECT_FALSE(rule.Matches(nullptr));
    rule.SetMaximum(199);
    EXPECT_TRUE(rule.IsActive());
    rule.SetMaximum(200);
    rule.SetMinimum(1);
    EXPECT_TRUE(rule.IsActive());
    rule.SetMaximum(7);

    std::unique_ptr<FilterRule> clone(rule.Clone());
    auto* copy = dynamic_cast<PropertyFilterRule*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsHidden());
    EXPECT_EQ(copy->GetMinimum(), 1);
    EXPECT_EQ(copy->GetMaximum(), 7);
    EXPECT_EQ(copy->GetLowerLimit(), 0);
    EXPECT_EQ(copy->GetUpperLimit(), 200);
    wxString name;
    EXPECT_TRUE(copy->GetName(name));
    EXPECT_EQ(name, "Ability");

    rule.Reset();
    EXPECT_FALSE(rule.IsActive());
    EXPECT_EQ(rule.GetMinimum(), 0);
    EXPECT_EQ(rule.GetMaximum(), 200);
    EXPECT_EQ(copy->GetMaximum(), 7);
}

// The text must appear within the record's name, with both sides compared without case or accents,
// so "ZE" finds "Mézel" and "éZ" finds "Mezel". An empty text is inactive and passes everything,
// while any text fails a record whose name is empty.
TEST(NameRule, CaseAndAccentInsensitiveSubstring)
{
    struct Case
    {
        const char* text;
        const wxString name;
        bool passes;
    };
    const Case cases[] = {
        {"ZE", wxString::FromUTF8("M\xC3\xA9zel"), true},
        {"ZE", "Lazeo", true},
        {"ze", "LAZEO", true},
        {"\xC3\xA9Z", "Mezel", true},
        {"ZE", "Mezl", false},
        {"", "anything", true}, // inactive
        {"x", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NameRule rule(wxString::FromUTF8(c.text));
        // Active exactly when the text is non-empty.
        EXPECT_EQ(rule.IsActive(), *c.text != 0);
        Weather weather;
        weather.SetName(c.name);
        EXPECT_EQ(PassesRule(rule, &weather), c.passes);
    }
}

namespace
{
// The display names of the people a search for the text finds, sorted.
std::vector<std::string> PeopleFound(const char* text)
{
    // Searches the person table of the shared database with only the name text set, the way the
    // search page does.
    SearchData search;
    search.SetTable(GetDatabase()->personTable);
    search.SetNameText(wxString::FromUTF8(text));
    search.RunSearch(nullptr);
    std::vector<std::string> names;
    for (size_t i = 0; i < search.GetResults().GetCount(); ++i)
    {
        wxString name;
        DatabaseRecord* record = search.GetResults().GetAt(i);
        // A result that is null or has no name is listed as "(no name)", so it still shows up in a
        // failed comparison.
        names.push_back(record && record->GetName(name) ? name.utf8_string() : std::string("(no name)"));
    }
    // Sorted so that the comparison does not depend on the order the search returns.
    std::sort(names.begin(), names.end());
    return names;
}
}

// People named in capitals and small letters of Latin-1 and Latin
// Extended-A, searched as the search page searches.
TEST(NameRule, TextInAnyCaseFindsWhatItsSmallLettersFind)
{
    Database& db = *GetDatabase();
    // The shared database is emptied before and after, so only these seven people are searched and
    // later tests start with nothing.
    db.Clear();
    const char* const people[][2] = {
        {"An\u00e7e", "M\u00f8ller"},
        {"\u00c7A\u011eLAR", "\u00d6zt\u00fcrk"},
        {"\u00d1u\u00f1o", "IB\u00c1\u00d1EZ"},
        {"\u00c9lodie", "\u0141ukasik"},
        {"\u0141ucja", "Strau\u00df"},
        {"Zo\u00eb", "STRAUSS"},
        {"Ance", "Smith"},
    };
    for (const auto& [first, second] : people)
    {
        ActualPerson* person = db.CreatePerson();
        ASSERT_NE(person, nullptr);
        ASSERT_TRUE(person->SetFirstName(wxString::FromUTF8(first)));
        ASSERT_TRUE(person->SetSecondName(wxString::FromUTF8(second)));
    }

    struct Case
    {
        const char* name;
        const char* small;
        const char* capitals;
        const char* mixed;
        std::vector<std::string> found;
    };
    // Each pattern is tried in small letters, capitals and mixed case, and all three must find the
    // same people, shown as second name, comma, first name. Accents fold, so "ançe" also finds
    // "Ance", and the sharp s matches "SS", so "strauß" finds both Strauß and STRAUSS.
    const Case cases[] = {
        {"c cedilla, accents folded", "an\u00e7e", "AN\u00c7E", "An\u00c7e", {"M\u00f8ller, An\u00e7e", "Smith, Ance"}},
        {"o stroke", "m\u00f8ller", "M\u00d8LLER", "M\u00d8ller", {"M\u00f8ller, An\u00e7e"}},
        {"g breve", "\u00e7a\u011flar", "\u00c7A\u011eLAR", "\u00c7a\u011elar", {"\u00d6zt\u00fcrk, \u00c7A\u011eLAR"}},
        {"n tilde", "\u00f1u\u00f1o", "\u00d1U\u00d1O", "\u00d1u\u00d1o", {"IB\u00c1\u00d1EZ, \u00d1u\u00f1o"}},
        {"a acute", "ib\u00e1\u00f1ez", "IB\u00c1\u00d1EZ", "Ib\u00c1\u00f1ez", {"IB\u00c1\u00d1EZ, \u00d1u\u00f1o"}},
        {"e acute", "\u00e9lodie", "\u00c9LODIE", "\u00c9lodIE", {"\u0141ukasik, \u00c9lodie"}},
        {"l stroke", "\u0142u", "\u0141U", "\u0141u", {"Strau\u00df, \u0141ucja", "\u0141ukasik, \u00c9lodie"}},
        {"sharp s", "strau\u00df", "STRAUSS", "StrauSs", {"STRAUSS, Zo\u00eb", "Strau\u00df, \u0141ucja"}},
        {"diaeresis", "zt\u00fcrk", "ZT\u00dcRK", "Zt\u00dcrk", {"\u00d6zt\u00fcrk, \u00c7A\u011eLAR"}},
        {"nobody", "\u00e7ello", "\u00c7ELLO", "\u00c7ello", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PeopleFound(c.small), c.found) << c.small;
        EXPECT_EQ(PeopleFound(c.capitals), c.found) << c.capitals;
        EXPECT_EQ(PeopleFound(c.mixed), c.found) << c.mixed;
    }
    db.Clear();
}

// The text is kept as given and "UD" still matches inside "Cloudy" regardless of case. The clone
// keeps its text and stays active after the original is reset to empty; the rule's name is "Name",
// and a null record never matches.
TEST(NameRule, SetTextFoldsAndResetEmpties)
{
    NameRule rule;
    EXPECT_EQ(rule.EditorKind(), kFilterEditorText);
    EXPECT_FALSE(rule.IsActive());
    rule.SetText("UD");
    Weather weather;
    weather.SetName("Cloudy");
    EXPECT_TRUE(rule.Matches(&weather));
    std::unique_ptr<FilterRule> clone(rule.Clone());
    EXPECT_TRUE(clone->Matches(&weather));
    EXPECT_EQ(static_cast<NameRule*>(clone.get())->GetText(), "UD");
    rule.Reset();
    EXPECT_FALSE(rule.IsActive());
    EXPECT_EQ(rule.GetText(), "");
    EXPECT_TRUE(clone->IsActive());
    wxString name;
    EXPECT_TRUE(rule.GetName(name));
    EXPECT_EQ(name, "Name");
    EXPECT_FALSE(rule.Matches(nullptr));
}

// Set to true, the rule is active and passes a true Bool, a non-zero Int or a non-null record.
// Text, even "1", and a missing property fail. Set to false, it is inactive and passes everything.
TEST(BooleanPropertyFilterRule, Cases)
{
    PropertiedRecord target;
    struct Case
    {
        bool ruleValue;
        PropertyValue value;
        bool passes;
    };
    const Case cases[] = {
        {true, Bool(true), true},   {true, Bool(false), false},     {true, Int(3), true},
        {true, Int(0), false},      {true, Ref(&target), true},     {true, Ref(nullptr), false},
        {true, Text("1"), false},   {true, PropertyValue(), false}, {false, Bool(true), true}, // inactive passes all
        {false, Bool(false), true}, {false, PropertyValue(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ruleValue << " kind " << c.value.GetKind());
        BooleanPropertyFilterRule rule(kTag, "Flag");
        rule.SetValue(c.ruleValue);
        EXPECT_EQ(rule.IsActive(), c.ruleValue);
        auto record = With(c.value);
        EXPECT_EQ(PassesRule(rule, record.get()), c.passes);
    }
    // Built with true as its third argument, the clone reports hidden and keeps its true value
    // after the original is reset to false.
    BooleanPropertyFilterRule rule(kTag, "Flag", true);
    rule.SetValue(true);
    std::unique_ptr<FilterRule> clone(rule.Clone());
    EXPECT_TRUE(clone->IsActive());
    EXPECT_TRUE(clone->IsHidden());
    EXPECT_EQ(clone->EditorKind(), kFilterEditorBoolean);
    rule.Reset();
    EXPECT_FALSE(rule.GetValue());
    EXPECT_TRUE(clone->IsActive());
}

// Once given a record, the rule is active and passes only a property holding that same record
// pointer; another record, null, an Int or a missing property fails. With no record set, it passes
// everything.
TEST(DBRecordPropertyFilterRule, Cases)
{
    PropertiedRecord chosen;
    PropertiedRecord other;
    struct Case
    {
        DatabaseRecord* ruleRecord;
        PropertyValue value;
        bool passes;
    };
    const Case cases[] = {
        {&chosen, Ref(&chosen), true},    {&chosen, Ref(&other), false},     {&chosen, Ref(nullptr), false},
        {&chosen, Int(0), false},         {&chosen, PropertyValue(), false}, {nullptr, Ref(&other), true}, // inactive
        {nullptr, PropertyValue(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.ruleRecord != nullptr) << " kind " << c.value.GetKind());
        DBRecordPropertyFilterRule rule(kTag, "Area", nullptr);
        rule.SetRecord(c.ruleRecord);
        EXPECT_EQ(rule.IsActive(), c.ruleRecord != nullptr);
        auto record = With(c.value);
        EXPECT_EQ(PassesRule(rule, record.get()), c.passes);
    }
    DBRecordPropertyFilterRule rule(kTag, "Area", nullptr);
    rule.SetRecord(&chosen);
    std::unique_ptr<FilterRule> clone(rule.Clone());
    // The clone holds the same record pointer as the original, and stays active after the original
    // is reset.
    EXPECT_EQ(static_cast<DBRecordFilterRule*>(clone.get())->GetRecord(), &chosen);
    EXPECT_EQ(clone->EditorKind(), kFilterEditorRecord);
    rule.Reset();
    EXPECT_FALSE(rule.IsActive());
    EXPECT_TRUE(clone->IsActive());
    wxString name;
    EXPECT_TRUE(clone->GetName(name));
    EXPECT_EQ(name, "Area");
}

// PersonTypeRule offers five items, the first labelled "Any" with code 0. An index outside 0 to 4
// gives code -1 and an empty label. Setting value 4 makes it active, and the clone keeps that
// value and its five items after the original is reset to 0.
TEST(ListFilterRule, ItemsValueAndActivity)
{
    PersonTypeRule rule;
    EXPECT_EQ(rule.EditorKind(), kFilterEditorList);
    EXPECT_FALSE(rule.IsActive());
    ASSERT_EQ(rule.GetItemCount(), 5u);
    EXPECT_EQ(rule.GetItemCode(0), 0);
    EXPECT_EQ(rule.GetItemLabel(0), "Any");
    EXPECT_EQ(rule.GetItemCode(1), 2);
    EXPECT_EQ(rule.GetItemLabel(3), "Player/Non Player");
    EXPECT_EQ(rule.GetItemCode(5), -1);
    EXPECT_EQ(rule.GetItemCode(-1), -1);
    EXPECT_EQ(rule.GetItemLabel(5), "");
    rule.SetValue(4);
    EXPECT_TRUE(rule.IsActive());
    std::unique_ptr<FilterRule> clone(rule.Clone());
    auto* copy = static_cast<PersonTypeRule*>(clone.get());
    EXPECT_EQ(copy->GetValue(), 4);
    EXPECT_EQ(copy->GetItemCount(), 5u);
    rule.Reset();
    EXPECT_EQ(rule.GetValue(), 0);
    EXPECT_EQ(copy->GetValue(), 4);
    wxString name;
    EXPECT_TRUE(copy->GetName(name));
    EXPECT_EQ(name, "PersonType");
}

TEST(PersonTypeRule, Cases)
{
    struct Case
    {
        int32_t value;
        uint8_t personType;
        bool passes;
    };
    // Values 1 and 2 also pass person type 3. Among the types tried, 3 and 4 pass only their own
    // type, and value 0 is inactive and passes.
    const Case cases[] = {
        {2, 2, true}, {2, 3, true},  {2, 1, false}, {2, 4, false}, {1, 1, true},  {1, 3, true}, {1, 2, false},
        {3, 3, true}, {3, 2, false}, {3, 1, false}, {4, 4, true},  {4, 2, false}, {0, 2, true}, // inactive
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " on " << int(c.personType));
        PersonTypeRule rule(c.value, true);
        ActualPerson person(c.personType);
        EXPECT_EQ(PassesRule(rule, &person), c.passes);
    }
    // A record that is not an ActualPerson fails even when its subtype matches, and so does a null
    // record.
    PersonTypeRule rule(2);
    PropertiedRecord notAPerson;
    notAPerson.subtype = 2;
    EXPECT_FALSE(PassesRule(rule, &notAPerson));
    EXPECT_FALSE(PassesRule(rule, nullptr));
}

// The rule compares the record's subtype with the value given. It stays active even after Reset,
// offers no editor, and its clone is hidden; a null record fails.
TEST(TeamTypeRule, AlwaysActiveOnTheSubtype)
{
    TeamTypeRule rule(10, true);
    EXPECT_TRUE(rule.IsActive());
    rule.Reset();
    EXPECT_TRUE(rule.IsActive());
    EXPECT_EQ(rule.EditorKind(), kFilterEditorNone);
    PropertiedRecord club, national;
    club.subtype = 10;
    national.subtype = 11;
    EXPECT_TRUE(PassesRule(rule, &club));
    EXPECT_FALSE(PassesRule(rule, &national));
    EXPECT_FALSE(PassesRule(rule, nullptr));
    std::unique_ptr<FilterRule> clone(rule.Clone());
    EXPECT_TRUE(clone->IsHidden());
    EXPECT_TRUE(clone->Matches(&club));
}

// Copying a Filter clones each rule, so changing a copied rule leaves the source's rule as it was;
// the record kind is copied too, and an index past the last rule gives null.
TEST(Filter, CloneIsDeepAndSelfAssignKeepsRules)
{
    Filter source(kKindPerson);
    auto* range = new PropertyFilterRule(kTag, "Value", 0, 10);
    source.AddRule(range);
    source.AddRule(new NameRule("a"));
    Filter copy(source);
    auto* copied = dynamic_cast<PropertyFilterRule*>(copy.GetRule(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, range);
    copied->SetMinimum(5);
    EXPECT_EQ(range->GetMinimum(), 0);
    EXPECT_EQ(copy.GetRecordKind(), static_cast<uint32_t>(kKindPerson));
    EXPECT_EQ(copy.GetRule(2), nullptr);

    // Assigning a filter to itself keeps the same rule objects with their settings, rather than
    // emptying or replacing them.
    copy.Assign(copy);
    ASSERT_EQ(copy.GetRuleCount(), 2u);
    EXPECT_EQ(copy.GetRule(0), copied);
    EXPECT_EQ(copied->GetMinimum(), 5);
}
