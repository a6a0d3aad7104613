/*
 * Checks SearchData and the global SearchDataList: the defaults of a new search, sorting results
 * by each property kind with ties and missing values, running a search over a table through the
 * fixed and user filters, keeping the selection, the name rule, copies that register themselves,
 * removal on destruction, and forgetting a record across every live search. The helpers build
 * records with settable properties and turn results into strings of labels. The list is shared by
 * all tests, so counts are checked against a snapshot taken first.
 */
#include "database/search/FilterRules.h"
#include "database/search/SearchData.h"
#include "database/search/SearchDataList.h"
#include "support/RecordingProgress.h"
#include "support/TestFilterRules.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The four tags SortRecord answers; any other tag goes to DatabaseRecord::GetProperty.
constexpr uint32_t kNumber = PropertyTag("numb");
constexpr uint32_t kText = PropertyTag("text");
constexpr uint32_t kLink = PropertyTag("link");
constexpr uint32_t kFlag = PropertyTag("flag");

// A record answering one property of each kind; a property is missing while
// its "has" flag is clear.
class SortRecord : public DatabaseRecord
{
public:
    explicit SortRecord(const wxString& label) : label(label) {}

    bool GetName(wxString& name) override
    {
        name = label;
        return true;
    }
    // The value is always filled, even when the matching flag is clear, so only the return value
    // tells a missing property from a real zero, empty string or null link.
    bool GetProperty(uint32_t tag, PropertyValue& value) override
    {
        switch (tag)
        {
        case kNumber:
            value.SetInt(number);
            return hasNumber;
        case kText:
            value.SetString(text);
            return hasText;
        case kLink:
            value.SetRecord(link);
            return hasLink;
        case kFlag:
            value.SetBool(flag);
            return hasFlag;
        default:
            return DatabaseRecord::GetProperty(tag, value);
        }
    }

    wxString label;
    int32_t number = 0;
    bool hasNumber = false;
    wxString text;
    bool hasText = false;
    DatabaseRecord* link = nullptr;
    bool hasLink = false;
    bool flag = false;
    bool hasFlag = false;
};

// Spells the results in order, one name per entry and "-" for a null entry or a record whose
// GetName fails; results b, a, null give "ba-".
std::string Labels(const SearchData& data)
{
    std::string labels;
    for (size_t i = 0; i < data.GetResults().GetCount(); ++i)
    {
        wxString name;
        DatabaseRecord* record = data.GetResults().GetAt(i);
        labels += record && record->GetName(name) ? name.ToStdString() : std::string("-");
    }
    return labels;
}

// Builds a string from code points, so the test sources hold only ASCII.
wxString Chars(std::initializer_list<unsigned> codes)
{
    wxString text;
    for (unsigned c : codes)
        text += wxUniChar(c);
    return text;
}

// A record rule of its own class, as the kind filters derive them.
class ChosenRecordRule : public DBRecordFilterRule
{
public:
    using DBRecordFilterRule::DBRecordFilterRule;
    // Matches only the very record set on the rule; Clone returns a new object so that copied
    // filters can be told apart from the original by address.
    bool Matches(const DatabaseRecord* record) override { return record == GetRecord(); }
    FilterRule* Clone() const override { return new ChosenRecordRule(*this); }
};

// Looks for the search by address in the global list, which copies and destroyed searches change.
bool Listed(const SearchData* data)
{
    const SearchDataList& list = *GetSearchDataList();
    for (size_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i) == data)
            return true;
    return false;
}
}

// A new search has no kind or rules in either filter, no results, no selection and no table, and
// sorts ascending by name.
TEST(SearchData, StartsEmptyAndSortedByName)
{
    SearchData data;
    EXPECT_EQ(data.GetFixedFilter().GetRecordKind(), 0u);
    EXPECT_EQ(data.GetFixedFilter().GetRuleCount(), 0u);
    EXPECT_EQ(data.GetFilter().GetRuleCount(), 0u);
    EXPECT_EQ(data.GetResults().GetCount(), 0u);
    EXPECT_EQ(data.GetSelectedRecord(), nullptr);
    EXPECT_EQ(data.GetSortProperty(), PropertyTag("name"));
    EXPECT_FALSE(data.IsSortDescending());
    EXPECT_EQ(data.GetTable(), nullptr);
}

// Each row sorts the records A to F (in that order in the results) by one
// property kind; equal values keep their order in both directions and
// records without a value go last ascending, first descending.
TEST(SearchData, SortsByEveryPropertyKindBothWaysWithTies)
{
    // Link targets for the link case: "x" sorts before "Y" when case is ignored.
    SortRecord x("x"), y("Y");
    std::vector<std::unique_ptr<SortRecord>> records;
    for (const char* label : {"A", "B", "C", "D", "E", "F"})
        records.push_back(std::make_unique<SortRecord>(label));
    auto numbers = [&](std::initializer_list<int32_t> values) {
        size_t i = 0;
        for (int32_t v : values)
        {
            // -7 marks a missing number, so a record can hold a plain value or nothing.
            records[i]->hasNumber = v != -7;
            records[i++]->number = v;
        }
    };
    auto texts = [&](const std::vector<wxString>& values) {
        size_t i = 0;
        for (const wxString& v : values)
        {
            records[i]->hasText = v != "-";
            records[i++]->text = v;
        }
    };
    // The record at index missing has no link; any other index holds its pointer, even null.
    auto links = [&](std::initializer_list<DatabaseRecord*> values, int missing) {
        size_t i = 0;
        for (DatabaseRecord* v : values)
        {
            records[i]->hasLink = static_cast<int>(i) != missing;
            records[i++]->link = v;
        }
    };
    // -1 means no value, 0 false and 1 true.
    auto flags = [&](std::initializer_list<int> values) {
        size_t i = 0;
        for (int v : values)
        {
            records[i]->hasFlag = v >= 0;
            records[i++]->flag = v == 1;
        }
    };
    auto names = [&](const std::vector<wxString>& values) {
        size_t i = 0;
        for (const wxString& v : values)
            records[i++]->label = v;
    };
    struct Case
    {
        const char* name;
        uint32_t tag;
        std::function<void()> setUp;
        const char* ascending;
        const char* descending;
    };
    const Case cases[] = {
        // -7 stands for no value; the extremes would overflow a difference.
        {"integers", kNumber,
         [&] {
             // A=3, B=INT_MAX, C none, D=3, E=INT_MIN, F=-2 gives E F A D B ascending with C last;
             // descending C comes first and the tie A, D keeps its order.
             numbers({3, INT_MAX, -7, 3, INT_MIN, -2});
         },
         "EFADBC", "CBADFE"},
        {"strings folded and caseless", kText,
         [&] {
             // Expected orders show B and D comparing equal: B stays before D both ways, while the
             // empty E is lowest and the missing C is last ascending.
             texts({"b", Chars({0xC9, 'c', 'o', 'l', 'e'}), "-", "ecole", "", "A"});
         },
         "EFABDC", "CBDAFE"},
        {"strings alike in their first sixteen letters", kText,
         [&] {
             // F is a prefix of D and sorts first; B and E differ only in case and tie, so the
             // comparison must reach beyond the sixteenth letter to place A after them.
             texts({"abcdefghijklmnopz", "ABCDEFGHIJKLMNOPa", "-", "abcdefghijklmnop", "abcdefghijklmnopa",
                    "abcdefghijklm"});
         },
         "FDBEAC", "CABEDF"},
        {"records by name, null first", kLink,
         [&] {
             // C's null link comes first ascending; B, D link to x and A, E to Y, so ties keep
             // their order; F has no link and goes last.
             links({&y, &x, nullptr, &x, &y, nullptr}, 5);
         },
         "CBDAEF", "FAEBDC"},
        {"booleans", kFlag,
         [&] {
             // False B, E before true A, D, with missing C, F last; descending the missing come
             // first and each pair keeps its order.
             flags({1, 0, -1, 1, 0, -1});
         },
         "BEADCF", "CFADBE"},
        {"names folded, ties stable", PropertyTag("name"),
         [&] {
             // C "A" ties with E "a", and B ties with D, each pair keeping its order in both
             // directions.
             names({"b", Chars({0xE9, 'v', 'e'}), "A", "Eve", "a", "z"});
         },
         "CEABDF", "FBDACE"},
        {"a tag nobody answers", PropertyTag("none"), [] {}, "ABCDEF", "ABCDEF"},
    };
    // Sorts A to F (results in that order) one way: the letters in the
    // order found.
    auto sorted = [&](uint32_t tag, bool descending) {
        // A fresh search for each direction, so the descending sort starts from order A to F
        // rather than from the ascending result, and ties must come out in that order.
        SearchData data;
        for (auto& record : records)
            EXPECT_TRUE(data.AddResult(record.get()));
        data.SetSortProperty(tag);
        data.SetSortDescending(descending);
        data.SortResults();
        std::string letters;
        // Letters come from each record's position, not its name, because the names case renames
        // the records.
        for (size_t i = 0; i < data.GetResults().GetCount(); ++i)
            for (size_t r = 0; r < records.size(); ++r)
                if (records[r].get() == data.GetResults().GetAt(i))
                    letters += static_cast<char>('A' + r);
        return letters;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Restores the names before each case, since the names case changes them; other properties
        // left by earlier cases are not read by a different tag.
        names({"A", "B", "C", "D", "E", "F"});
        c.setUp();
        EXPECT_EQ(sorted(c.tag, false), c.ascending);
        EXPECT_EQ(sorted(c.tag, true), c.descending);
    }
}

TEST(SearchData, SortIsStableOverManyTies)
{
    std::vector<std::unique_ptr<SortRecord>> records;
    SearchData data;
    for (int i = 0; i < 300; ++i)
    {
        // Zero-padded labels make string order equal insertion order, so comparing labels checks
        // that ties kept their order.
        records.push_back(std::make_unique<SortRecord>(wxString::Format("%03d", i)));
        // Values 0, 1, 2 repeat, and every seventh record has none, giving long runs of ties among
        // 300 records.
        records.back()->number = i % 3;
        records.back()->hasNumber = i % 7 != 0;
        data.AddResult(records.back().get());
    }
    data.SetSortProperty(kNumber);
    for (bool descending : {false, true})
    {
        SCOPED_TRACE(descending);
        data.SetSortDescending(descending);
        data.SortResults();
        const DBRecordArray& results = data.GetResults();
        ASSERT_EQ(results.GetCount(), 300u);
        for (size_t i = 1; i < results.GetCount(); ++i)
        {
            auto* before = static_cast<SortRecord*>(results.GetAt(i - 1));
            auto* after = static_cast<SortRecord*>(results.GetAt(i));
            // Without a value counts as above every value: last, or first
            // descending.
            const int a = before->hasNumber ? before->number : 3;
            const int b = after->hasNumber ? after->number : 3;
            if (a == b)
            {
                EXPECT_LT(before->label, after->label) << i;
            }
            else
            {
                // Different keys must rise ascending and fall descending.
                EXPECT_EQ(a < b, !descending) << i;
            }
        }
        // Sorting the sorted list again changes nothing among ties.
        std::vector<DatabaseRecord*> once;
        for (size_t i = 0; i < results.GetCount(); ++i)
            once.push_back(results.GetAt(i));
        // Sorting an already sorted list must leave every tie where it is.
        data.SortResults();
        for (size_t i = 0; i < results.GetCount(); ++i)
            EXPECT_EQ(results.GetAt(i), once[i]);
    }
}

TEST(SearchData, SortWithoutResultsOrWithNullEntries)
{
    SearchData data;
    data.SortResults();
    EXPECT_EQ(data.GetResults().GetCount(), 0u);

    SortRecord a("a"), b("b");
    // A null entry pushed straight into the array, bypassing AddResult; it goes last ascending and
    // first descending, like a missing value.
    data.GetResults().Refs().emplace_back(nullptr);
    data.AddResult(&b);
    data.AddResult(&a);
    data.SortResults();
    EXPECT_EQ(Labels(data), "ab-");
    data.SetSortDescending(true);
    data.SortResults();
    EXPECT_EQ(Labels(data), "-ba");
}

// Only rows passing both filters and marked searchable are found: the fixed range 2 to 6 and the
// user range 1 to 5 keep values 2 to 5, and c is not searchable, leaving b, d, E sorted by name.
TEST(SearchData, RunSearchAppliesBothFiltersThenSorts)
{
    TestRecordTable table;
    const struct
    {
        const char* label;
        int32_t value;
        bool searchable;
    } rows[] = {{"d", 4, true}, {"a", 1, true}, {"c", 3, false}, {"E", 5, true}, {"b", 2, true}, {"f", 6, true}};
    for (const auto& row : rows)
    {
        auto* record = new TestRecord();
        record->label = row.label;
        record->value = row.value;
        record->searchable = row.searchable;
        ASSERT_TRUE(table.AddRecord(record));
    }

    SearchData data;
    SortRecord stale("stale");
    data.AddResult(&stale);
    data.RunSearch(nullptr);
    EXPECT_EQ(Labels(data), "stale"); // no table: untouched

    // Setting a table empties the results.
    data.SetTable(&table);
    EXPECT_EQ(data.GetResults().GetCount(), 0u);
    data.SetFixedFilter(Filter::FilterWithRule(new ValueRangeRule(2, 6)));
    Filter user(kKindClub);
    user.AddRule(new ValueRangeRule(1, 5));
    data.SetFilter(user);
    RecordingProgress progress;
    data.RunSearch(&progress);
    EXPECT_EQ(Labels(data), "bdE");
    // Five steps, one for each searchable row, whether or not it passes the filters.
    EXPECT_EQ(progress.CallsStartingWith("NextItem").size(), 5u);

    data.SetSortDescending(true);
    data.RunSearch(nullptr);
    // Reversing the direction and searching again reverses the result.
    EXPECT_EQ(Labels(data), "Edb");

    // Every searchable record fails: empty, still one step per record.
    data.SetFilter(Filter::FilterWithRule(new ValueRangeRule(100, 200)));
    progress.Reset();
    data.RunSearch(&progress);
    EXPECT_EQ(data.GetResults().GetCount(), 0u);
    EXPECT_EQ(progress.CallsStartingWith("NextItem").size(), 5u);
    // SetTable keeps the filters.
    data.SetTable(nullptr);
    EXPECT_EQ(data.GetFilter().GetRuleCount(), 1u);
    EXPECT_EQ(data.GetFixedFilter().GetRuleCount(), 1u);
}

// Records a, b, c hold values 1, 2, 3.
TEST(SearchData, RunSearchKeepsTheSelectionOnlyWhenFoundAgain)
{
    TestRecordTable table;
    std::vector<TestRecord*> records;
    for (int32_t value : {1, 2, 3})
    {
        records.push_back(new TestRecord());
        records.back()->label = std::string(1, char('a' + value - 1));
        records.back()->value = value;
        ASSERT_TRUE(table.AddRecord(records.back()));
    }
    SearchData data;
    data.SetTable(&table);
    data.SetFilter(Filter::FilterWithRule(new ValueRangeRule(1, 2)));
    data.RunSearch(nullptr);
    data.SetSelectedRecord(records[1]);

    // Found again, in a new order: still chosen.
    data.SetSortDescending(true);
    // b passes the range 1 to 2 again, so the selection survives even though its position changes.
    data.RunSearch(nullptr);
    EXPECT_EQ(Labels(data), "ba");
    EXPECT_EQ(data.GetSelectedRecord(), records[1]);
    // Not found: nothing is chosen, and a later search finds nothing again.
    data.SetFilter(Filter::FilterWithRule(new ValueRangeRule(3, 3)));
    data.RunSearch(nullptr);
    EXPECT_EQ(data.GetSelectedRecord(), nullptr);
    data.SetFilter(Filter::FilterWithRule(new ValueRangeRule(1, 3)));
    // The range 1 to 3 finds b again, but the cleared selection is not restored.
    data.RunSearch(nullptr);
    EXPECT_EQ(data.GetSelectedRecord(), nullptr);
    // Without a table nothing is searched, and the choice stays.
    data.SetSelectedRecord(records[2]);
    data.SetTable(nullptr);
    data.RunSearch(nullptr);
    EXPECT_EQ(data.GetSelectedRecord(), records[2]);
}

TEST(SearchData, ResultsAndSelection)
{
    SortRecord a("a"), b("b");
    SearchData data;
    EXPECT_TRUE(data.AddResult(&a));
    EXPECT_TRUE(data.AddResult(&b));
    // A record already in the results is refused and not added twice.
    EXPECT_FALSE(data.AddResult(&a));
    EXPECT_EQ(Labels(data), "ab");

    data.SetSelectedRecord(&b);
    // Removing a record other than the selected one keeps the selection; removing an absent record
    // changes nothing.
    data.RemoveResult(&a);
    EXPECT_EQ(data.GetSelectedRecord(), &b);
    EXPECT_EQ(Labels(data), "b");
    data.RemoveResult(&a);
    EXPECT_EQ(Labels(data), "b");
    // Removing the selected record also clears the selection.
    data.RemoveResult(&b);
    EXPECT_EQ(data.GetSelectedRecord(), nullptr);
    EXPECT_EQ(Labels(data), "");
}

TEST(SearchData, NameRuleIsAddedOnceAndReplacedWithTheFilter)
{
    SearchData data;
    data.SetFilter(Filter::FilterWithRule(new ValueRangeRule(1, 2)));
    EXPECT_EQ(data.GetNameText(), "");
    // The name rule is appended after the filter's own rule, at index 1, inactive while the text
    // is empty.
    ASSERT_EQ(data.GetFilter().GetRuleCount(), 2u);
    NameRule* rule = dynamic_cast<NameRule*>(data.GetFilter().GetRule(1));
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(rule->IsHidden());
    EXPECT_FALSE(rule->IsActive());

    data.SetNameText("Sm");
    // A second text reuses the same rule instead of adding another.
    data.SetNameText(Chars({0xC9, 'm'}));
    EXPECT_EQ(data.GetFilter().GetRuleCount(), 2u);
    EXPECT_EQ(&data.GetNameRule(), rule);
    EXPECT_EQ(data.GetNameText(), Chars({0xC9, 'm'}));
    EXPECT_TRUE(rule->IsActive());

    // A filter with no rules gets no name rule here; SetNameText then adds it, keeping the
    // filter's record kind.
    data.SetFilter(Filter(kKindCity));
    EXPECT_EQ(data.GetFilter().GetRuleCount(), 0u);
    data.SetNameText("x");
    EXPECT_EQ(data.GetFilter().GetRuleCount(), 1u);
    EXPECT_EQ(data.GetFilter().GetRecordKind(), static_cast<uint32_t>(kKindCity));
}

TEST(SearchData, CopiesRegisterAndCopyEverything)
{
    const size_t before = GetSearchDataList()->GetCount();
    SortRecord a("a"), b("b"), chosen("c");
    TestRecordTable table;
    auto original = std::make_unique<SearchData>();
    EXPECT_TRUE(Listed(original.get()));
    original->SetTable(&table);
    original->AddResult(&b);
    original->AddResult(&a);
    original->SetSelectedRecord(&a);
    original->SetSortProperty(kNumber);
    original->SetSortDescending(true);
    auto* rule = new ChosenRecordRule(&table);
    rule->SetRecord(&chosen);
    original->SetFixedFilter(Filter::FilterWithRule(rule));
    original->SetNameText("na");
    // Kept to prove that copies hold their own rule objects.
    const FilterRule* ownRule = original->GetFixedFilter().GetRule(0);

    SearchData copy(*original);
    SectionSearchData section(7);
    section = *original;
    SectionSearchData sectionCopy(section);
    // Original, copy, section and sectionCopy give four; assigning into section adds nothing.
    EXPECT_EQ(GetSearchDataList()->GetCount(), before + 4);
    EXPECT_TRUE(Listed(&copy));
    EXPECT_TRUE(Listed(&section));
    EXPECT_TRUE(Listed(&sectionCopy));
    EXPECT_EQ(section.GetSectionId(), 7);
    EXPECT_EQ(sectionCopy.GetSectionId(), 7);
    SectionSearchData other(3);
    // Assignment copies the search data but not the section id: section keeps 7 from its
    // constructor and other keeps 3, while copy construction keeps 7.
    other = section;
    EXPECT_EQ(other.GetSectionId(), 3);

    for (const SearchData* data : {static_cast<const SearchData*>(&copy), static_cast<const SearchData*>(&section),
                                   static_cast<const SearchData*>(&other)})
    {
        EXPECT_EQ(data->GetTable(), &table);
        EXPECT_EQ(Labels(*data), "ba");
        EXPECT_EQ(data->GetSelectedRecord(), &a);
        EXPECT_EQ(data->GetSortProperty(), kNumber);
        EXPECT_TRUE(data->IsSortDescending());
        // Deep copies of the filters.
        ASSERT_EQ(data->GetFixedFilter().GetRuleCount(), 1u);
        auto* copied = dynamic_cast<DBRecordFilterRule*>(data->GetFixedFilter().GetRule(0));
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, ownRule);
        EXPECT_EQ(copied->GetRecord(), &chosen);
        EXPECT_EQ(const_cast<SearchData*>(data)->GetNameText(), "na");
    }
    SearchData& alias = copy;
    // Self-assignment must leave the results intact.
    copy = alias;
    EXPECT_EQ(Labels(copy), "ba");

    original.reset();
    // Adding other and destroying original cancel out, so the count stays four above the snapshot.
    EXPECT_EQ(GetSearchDataList()->GetCount(), before + 4);
}

TEST(SearchData, UnregistersWhenDestroyed)
{
    const size_t before = GetSearchDataList()->GetCount();
    SearchData* first = nullptr;
    {
        SearchData a;
        SectionSearchData b(1);
        first = &a;
        // Searches join the list in construction order and leave it when destroyed.
        EXPECT_EQ(GetSearchDataList()->GetCount(), before + 2);
        EXPECT_EQ(GetSearchDataList()->GetAt(before), &a);
        EXPECT_EQ(GetSearchDataList()->GetAt(before + 1), &b);
    }
    EXPECT_EQ(GetSearchDataList()->GetCount(), before);
    EXPECT_FALSE(Listed(first));
    // Reading past the end gives null, and removing null changes nothing.
    EXPECT_EQ(GetSearchDataList()->GetAt(before), nullptr);
    GetSearchDataList()->Remove(nullptr);
    EXPECT_EQ(GetSearchDataList()->GetCount(), before);
}

// The deletion path: the record leaves every live search before it is
// deleted, so touching the searches afterwards reaches no freed memory
// (AddressSanitizer watches).
TEST(SearchData, ForgottenRecordLeavesEverySearch)
{
    TestRecordTable table;
    auto* doomed = new SortRecord("doomed");
    doomed->hasNumber = true;
    SortRecord kept("kept");
    kept.hasNumber = true;

    // selected holds the record as a result and as its selection.
    SearchData selected;
    selected.AddResult(&kept);
    selected.AddResult(doomed);
    selected.SetSelectedRecord(doomed);

    // inRules names the record in a user rule, a fixed rule and its results; its second user rule
    // names another record and must survive.
    SearchData inRules;
    Filter user;
    auto* byRecord = new ChosenRecordRule(&table);
    byRecord->SetRecord(doomed);
    user.AddRule(byRecord);
    auto* byProperty = new DBRecordPropertyFilterRule(kLink, "Link", &table);
    byProperty->SetRecord(&kept);
    user.AddRule(byProperty);
    inRules.SetFilter(user);
    auto* fixedRule = new DBRecordPropertyFilterRule(kLink, "Link", &table, true);
    fixedRule->SetRecord(doomed);
    inRules.SetFixedFilter(Filter::FilterWithRule(fixedRule));
    inRules.AddResult(doomed);

    // Copies taken before forgetting must be cleaned as well; gone is destroyed first, so it is no
    // longer listed and is not touched.
    SearchData copy(selected);
    SectionSearchData section(0);
    section = inRules;
    std::unique_ptr<SearchData> gone(new SearchData(selected));
    gone.reset();

    // The record is forgotten before it is deleted, so no search still points at it when the
    // memory is freed.
    GetSearchDataList()->ForgetRecord(doomed);
    delete doomed;

    const SearchDataList& list = *GetSearchDataList();
    for (size_t i = 0; i < list.GetCount(); ++i)
    {
        SearchData* data = list.GetAt(i);
        SCOPED_TRACE(i);
        EXPECT_NE(data->GetSelectedRecord(), doomed);
        // Sorting by number reads every remaining result, which would reach freed memory if the
        // record were still held.
        data->SetSortProperty(kNumber);
        data->SortResults();
        for (size_t r = 0; r < data->GetResults().GetCount(); ++r)
            EXPECT_NE(data->GetResults().GetAt(r), doomed);
        for (const Filter* filter : {static_cast<const Filter*>(&data->GetFilter()), &data->GetFixedFilter()})
        {
            for (size_t r = 0; r < filter->GetRuleCount(); ++r)
            {
                if (auto* rule = dynamic_cast<DBRecordFilterRule*>(filter->GetRule(static_cast<int>(r))))
                {
                    EXPECT_NE(rule->GetRecord(), doomed);
                }
            }
        }
    }
    // Rules naming the record are cleared and inactive; the others stay.
    for (SearchData* data : {&inRules, static_cast<SearchData*>(&section)})
    {
        // The rule types are known from the setup above, so the casts need no check.
        auto* first = static_cast<DBRecordFilterRule*>(data->GetFilter().GetRule(0));
        auto* second = static_cast<DBRecordFilterRule*>(data->GetFilter().GetRule(1));
        auto* fixed = static_cast<DBRecordFilterRule*>(data->GetFixedFilter().GetRule(0));
        EXPECT_FALSE(first->IsActive());
        EXPECT_EQ(second->GetRecord(), &kept);
        EXPECT_FALSE(fixed->IsActive());
        EXPECT_EQ(data->GetResults().GetCount(), 0u);
    }
    EXPECT_EQ(selected.GetSelectedRecord(), nullptr);
    EXPECT_EQ(Labels(selected), "kept");
    EXPECT_EQ(Labels(copy), "kept");
    EXPECT_EQ(copy.GetSelectedRecord(), nullptr);

    // Forgetting a record no search holds, or null, changes nothing.
    SortRecord stranger("x");
    // Neither call finds anything to clear.
    GetSearchDataList()->ForgetRecord(&stranger);
    GetSearchDataList()->ForgetRecord(nullptr);
    EXPECT_EQ(Labels(selected), "kept");
}
