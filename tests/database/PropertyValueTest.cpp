/*
 * Checks property values, which hold one kind at a time: none, integer (signed or unsigned
 * 32-bit), string, record or bool. Each value converts to an int, a bool and a text, and values of
 * any kinds compare with one total order. The small helpers build a value through exactly one
 * setter, so each case reads as one value. NamedRecord stands for a record that may or may not
 * have a name. Further tests check four-byte property tags, PropertySortKey against Compare, the
 * context record and PropertiedArray.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "database/PropertyValue.h"
#include "support/Sign.h"

namespace
{

// A record whose GetName hands back the given text and reports whether it is named; an unnamed one
// still fills in its text.
class NamedRecord : public StringClient
{
public:
    explicit NamedRecord(const wxString& name, bool named = true) : m_name(name), m_named(named) {}
    bool GetName(wxString& name) override
    {
        name = m_name;
        return m_named;
    }

private:
    wxString m_name;
    bool m_named;
};

// A propertied row with no properties, used only as a distinct pointer in arrays.
class Row : public Propertied
{
public:
    bool GetProperty(uint32_t, PropertyValue&) override { return false; }
};

// Builds text from code points, so that accented and non-BMP characters are written without
// relying on the source file's encoding.
wxString Chars(std::initializer_list<unsigned> codes)
{
    wxString text;
    for (unsigned c : codes)
        text += wxUniChar(c);
    return text;
}

PropertyValue Int(int32_t v)
{
    PropertyValue p;
    p.SetInt(v);
    return p;
}
PropertyValue Unsigned(uint32_t v)
{
    PropertyValue p;
    p.SetUnsigned(v);
    return p;
}
PropertyValue Str(const wxString& v)
{
    PropertyValue p;
    p.SetString(v);
    return p;
}
PropertyValue Rec(StringClient* r)
{
    PropertyValue p;
    p.SetRecord(r);
    return p;
}
PropertyValue Bool(bool v)
{
    PropertyValue p;
    p.SetBool(v);
    return p;
}


} // namespace

TEST(PropertyValue, Tags)
{
    // PropertyTag is usable at compile time.
    static_assert(PropertyTag("name") == 0x6E616D65, "name");
    static_assert(PropertyTag("unid") == 0x756E6964, "unid");
    static_assert(PropertyTag("ab") == 0x61622020, "padded");

    const struct
    {
        wxString text;
        uint32_t tag;
    } cases[] = {
        {"", 0},
        {"n", 0x6E202020},
        {"ab", 0x61622020},
        {"abc", 0x61626320},
        {"name", 0x6E616D65},
        {"names", 0x6E616D65},
        {Chars({0x141, 'x'}), 0x41782020}, // low byte of each character
    };
    // Tags take at most the first four characters, so "names" tags as "name". Shorter texts are
    // padded with one filler byte and the empty text gives 0. Only the low byte of each character
    // counts, so code point 0x141 contributes 0x41.
    for (const auto& c : cases)
        EXPECT_EQ(StringToPropertyTag(c.text), c.tag) << c.text;
}

TEST(PropertyValue, NewValue)
{
    PropertyValue value;
    // A new value is of kind none, and its int is -1 rather than 0.
    EXPECT_EQ(value.GetKind(), PropertyValue::kNone);
    EXPECT_EQ(value.GetInt(), -1);
    EXPECT_FALSE(value.GetBool());
    EXPECT_EQ(value.GetText(), "");
    EXPECT_EQ(value.GetRecord(), nullptr);
    EXPECT_EQ(value.GetString(), "");
}

TEST(PropertyValue, SettersKeepOtherFields)
{
    NamedRecord record("Club");
    PropertyValue value;
    value.SetInt(7);
    // Setters return the value itself, so calls can be chained.
    EXPECT_EQ(&value.SetString("text"), &value);
    EXPECT_EQ(value.GetKind(), PropertyValue::kString);
    EXPECT_EQ(value.GetString(), "text");
    value.SetRecord(&record);
    EXPECT_EQ(value.GetKind(), PropertyValue::kRecord);
    EXPECT_EQ(value.GetRecord(), &record);
    // Getters answer by the current kind, not by what an earlier setter stored.
    EXPECT_EQ(value.GetString(), ""); // not a string value any more
    value.SetBool(true);
    EXPECT_EQ(value.GetRecord(), nullptr);
    value.SetInt(5);
    EXPECT_EQ(value.GetInt(), 5);
}

TEST(PropertyValue, GetInt)
{
    NamedRecord record("x");
    const struct
    {
        PropertyValue value;
        int32_t result;
    } cases[] = {
        {Int(42), 42},
        {Int(INT_MIN), INT_MIN},
        {Str("42"), 42},
        {Str("-17"), -17},
        {Str("4x"), -1},
        {Str(""), -1},
        {Str("2147483647"), INT_MAX},
        {Str("2147483648"), -1},
        {Str("99999999999"), -1},
        {Bool(true), 1},
        {Bool(false), 0},
        {Rec(&record), -1},
        {PropertyValue(), -1},
    };
    for (const auto& c : cases)
    {
        PropertyValue value = c.value;
        EXPECT_EQ(value.GetInt(), c.result) << value.GetText();
    }
}

TEST(PropertyValue, GetBool)
{
    NamedRecord record("x");
    const struct
    {
        PropertyValue value;
        bool result;
    } cases[] = {
        {Bool(true), true},   {Bool(false), false},  {Int(3), true},    {Int(0), false},          {Int(-1), true},
        {Rec(&record), true}, {Rec(nullptr), false}, {Str("1"), false}, {PropertyValue(), false},
    };
    for (const auto& c : cases)
    {
        PropertyValue value = c.value;
        EXPECT_EQ(value.GetBool(), c.result) << value.GetText();
    }
}

TEST(PropertyValue, GetText)
{
    NamedRecord record(Chars({0xC9, 'v', 'r', 'a', 'r', 'd'}));
    NamedRecord nameless("left over", false);
    const struct
    {
        PropertyValue value;
        wxString text;
    } cases[] = {
        {Str("Abc"), "Abc"},           {Int(-12), "-12"},
        {Int(INT_MIN), "-2147483648"}, {Rec(&record), Chars({0xC9, 'v', 'r', 'a', 'r', 'd'})},
        {Rec(&nameless), ""},          {Rec(nullptr), "<None>"},
        {Bool(true), "Yes"},           {Bool(false), "No"},
        {PropertyValue(), ""},         {Unsigned(2268481301u), "2268481301"},
        {Unsigned(UINT32_MAX), "4294967295"}, {Unsigned(7), "7"},
    };
    for (const auto& c : cases)
    {
        PropertyValue value = c.value;
        EXPECT_EQ(value.GetText(), c.text);
    }
}

TEST(PropertyValue, Compare)
{
    NamedRecord arsenal("arsenal");
    NamedRecord accented(Chars({0xC1, 'R', 'S', 'E', 'N', 'A', 'L'}));
    NamedRecord zulu("Zulu");
    const PropertyValue none;
    const struct
    {
        PropertyValue a;
        PropertyValue b;
        int result;
    } cases[] = {
        {Str(Chars({0xC9, 'c', 'o', 'l', 'e'})), Str("ecole"), 0},
        {Str("b"), Str("Abc"), 1},
        {Str("abc"), Str("ABCD"), -1},
        {Str(""), Str(""), 0},
        {Str("abc"), Int(5), 1}, // the integer counts as the empty text
        {Str("abc"), none, 1},
        {Int(3), Int(10), -1},
        {Int(10), Int(3), 1},
        {Int(4), Int(4), 0},
        {Int(INT_MIN), Int(INT_MAX), -1},
        {Int(INT_MAX), Int(INT_MIN), 1},
        {Unsigned(uint32_t(INT32_MAX) + 1), Int(INT_MAX), 1}, // unsigned values sort unsigned
        {Unsigned(UINT32_MAX), Unsigned(uint32_t(INT32_MAX) + 1), 1},
        {Unsigned(5), Int(5), 0},
        {Unsigned(0), Int(-1), 1},
        {Int(1), none, -1},
        {none, none, 0},
        {Rec(&arsenal), Rec(&accented), 0},
        {Rec(&arsenal), Rec(&zulu), -1},
        {Rec(nullptr), Rec(&arsenal), -1},
        {Bool(false), Bool(true), -1},
        {Int(5), Rec(&arsenal), -1}, // different kinds order by kind
        {Rec(&arsenal), Bool(false), -1},
        {Bool(true), none, -1},
    };
    // Each case is checked both ways, and swapping the operands must negate the result.
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.a.Compare(c.b), c.result);
        EXPECT_EQ(c.b.Compare(c.a), -c.result);
    }
}

// An unsigned 32-bit field above the signed range: its own text, a place
// above every signed value in a sort, and the signed maximum to callers of
// GetInt (so it passes no lower limit it should not).
TEST(PropertyValue, UnsignedValuesAboveTheSignedRange)
{
    // Values from 2^31 up to the unsigned maximum; for the first, raw - 1 is INT32_MAX held as
    // unsigned, which its sort key must still place below.
    const uint32_t values[] = {uint32_t(INT32_MAX) + 1, 2268481301u, UINT32_MAX};
    for (uint32_t raw : values)
    {
        SCOPED_TRACE(raw);
        PropertyValue value = Unsigned(raw);
        EXPECT_EQ(value.GetKind(), PropertyValue::kInteger);
        EXPECT_EQ(value.GetText(), wxString::Format("%u", raw));
        EXPECT_EQ(value.GetWideInt(), int64_t(raw));
        // GetInt clamps at INT32_MAX instead of wrapping into a negative number.
        EXPECT_EQ(value.GetInt(), INT32_MAX);
        EXPECT_TRUE(value.GetBool());
        EXPECT_EQ(value.Compare(Int(INT32_MAX)), 1);
        EXPECT_EQ(Int(INT32_MAX).Compare(value), -1);
        EXPECT_EQ(value.Compare(Int(INT32_MIN)), 1);
        EXPECT_EQ(PropertySortKey(value).Compare(PropertySortKey(Unsigned(raw - 1))), 1);
    }
    // A signed setter after an unsigned one gives the signed value back.
    PropertyValue value = Unsigned(UINT32_MAX);
    // SetInt replaces the unsigned marking, so the wide value and the text are signed again.
    value.SetInt(-3);
    EXPECT_EQ(value.GetWideInt(), -3);
    EXPECT_EQ(value.GetText(), "-3");
}

TEST(PropertyValue, CompareIgnoresTheTextCacheOfOtherKinds)
{
    PropertyValue number = Int(7);
    // GetText on the integer leaves its text "7" behind inside the value. If Compare read that
    // text, "5" against "7" would give -1 instead of 1.
    EXPECT_EQ(number.GetText(), "7");
    const PropertyValue text = Str("5");
    // "5" against the empty text both ways, whatever GetText left behind.
    EXPECT_EQ(text.Compare(number), 1);
    EXPECT_EQ(number.Compare(text), -1);
}

TEST(PropertyValue, CompareIsAStrictWeakOrdering)
{
    NamedRecord alpha("Alpha");
    NamedRecord beta(Chars({0xDF, 'e', 't', 'a'}));
    // Twenty values with duplicates, every kind, INT_MIN and INT_MAX, the unsigned maximum and
    // accented names, checked over all 8000 triples.
    std::vector<PropertyValue> values = {
        Int(3),  Str("b"),     Rec(&beta),      PropertyValue(),    Bool(true),   Int(INT_MIN),
        Str(""), Rec(nullptr), Str("A"),        Bool(false),        Int(INT_MAX), Rec(&alpha),
        Str(""), Int(3),       PropertyValue(), Str(Chars({0xC0})), Rec(&alpha),  Bool(true),
        Unsigned(UINT32_MAX), Unsigned(3),
    };
    for (const PropertyValue& a : values)
    {
        EXPECT_EQ(a.Compare(a), 0);
        for (const PropertyValue& b : values)
        {
            // Antisymmetry, then transitivity of both "less" and "equal", the rules std::sort
            // needs from its comparison.
            EXPECT_EQ(Sign(a.Compare(b)), -Sign(b.Compare(a)));
            for (const PropertyValue& c : values)
            {
                if (a.Compare(b) < 0 && b.Compare(c) < 0)
                {
                    EXPECT_LT(a.Compare(c), 0);
                }
                if (a.Compare(b) == 0 && b.Compare(c) == 0)
                {
                    EXPECT_EQ(a.Compare(c), 0);
                }
            }
        }
    }

    for (int round = 0; round < 20; ++round)
    {
        // Rotating 20 values by 7, which shares no factor with 20, gives every one of the 20
        // starting orders over the rounds. Each sort must come out non-decreasing and end with a
        // string.
        std::rotate(values.begin(), values.begin() + 7, values.end());
        std::vector<PropertyValue> sorted = values;
        std::sort(sorted.begin(), sorted.end(),
                  [](const PropertyValue& a, const PropertyValue& b) { return a.Compare(b) < 0; });
        for (size_t i = 1; i < sorted.size(); ++i)
            EXPECT_LE(sorted[i - 1].Compare(sorted[i]), 0);
        EXPECT_EQ(sorted.back().GetKind(), PropertyValue::kString);
    }
}

TEST(PropertySortKey, HeadsThatDifferOrderAsTheValues)
{
    NamedRecord alpha("Alpha");
    // Strings with long shared prefixes, the empty text, an embedded zero, a non-BMP character and
    // the replacement character, plus one value of each other kind.
    const std::vector<PropertyValue> values = {Str("abcdefghijklmnopz"),
                                               Str("ABCDEFGHIJKLMNOPa"),
                                               Str("abcdefghijklm"),
                                               Str(Chars({0xC6, 'b'})),
                                               Str("aeb"),
                                               Str(""),
                                               Str(Chars({'a', 0}) + "x"),
                                               Str("a"),
                                               Str(Chars({0x1F600})),
                                               Str(Chars({0xFFFD})),
                                               Int(INT_MIN),
                                               Int(INT_MAX),
                                               Rec(&alpha),
                                               Bool(true),
                                               PropertyValue()};
    int decided = 0;
    for (const PropertyValue& a : values)
        for (const PropertyValue& b : values)
        {
            const PropertySortKey keyA(a), keyB(b);
            // Keys must always agree with the values; when their heads differ, the heads alone
            // must give the same order.
            EXPECT_EQ(keyA.Compare(keyB), a.Compare(b));
            if (keyA.GetHead() == keyB.GetHead())
                continue;
            ++decided;
            EXPECT_EQ(keyA.GetHead() < keyB.GetHead() ? -1 : 1, a.Compare(b))
                << a.GetString() << " / " << b.GetString();
        }
    // At least one pair must be decided by heads alone, so the head check above is not empty.
    EXPECT_GT(decided, 0);
}

TEST(PropertyValue, ContextRecord)
{
    EXPECT_EQ(GetPropertyContextRecord(), nullptr);
    // The pointer is only stored and compared, never used; resetting it to null leaves no context
    // for later tests.
    DatabaseRecord* owner = reinterpret_cast<DatabaseRecord*>(0x1000);
    SetPropertyContextRecord(owner);
    EXPECT_EQ(GetPropertyContextRecord(), owner);
    SetPropertyContextRecord(nullptr);
    EXPECT_EQ(GetPropertyContextRecord(), nullptr);
}

TEST(PropertiedArray, Operations)
{
    Row a, b, c;
    PropertiedArray rows;
    EXPECT_EQ(rows.GetCount(), 0);
    // An empty array answers null for index 0 rather than failing.
    EXPECT_EQ(rows.GetAt(0), nullptr);
    rows.Add(&a);
    rows.Append(&b);

    const struct
    {
        int32_t index;
        Propertied* item;
    } cases[] = {
        {0, &a}, {1, &b}, {2, nullptr}, {-1, nullptr}, {INT_MIN, nullptr},
    };
    // Out-of-range indexes, the count itself, -1 and INT_MIN all give null.
    for (const auto& c2 : cases)
        EXPECT_EQ(rows.GetAt(c2.index), c2.item) << c2.index;

    PropertiedArray other;
    other.Add(&c);
    // Appending an array copies its elements in order behind the existing ones: c, a, b.
    other.Append(rows);
    ASSERT_EQ(other.GetCount(), 3);
    EXPECT_EQ(other.GetAt(0), &c);
    EXPECT_EQ(other.GetAt(2), &b);

    rows.Assign(other);
    EXPECT_EQ(rows.GetCount(), 3);
    EXPECT_EQ(rows.GetAt(0), &c);

    // Assigning an array to itself keeps its elements; appending it to itself doubles it to c, a,
    // b, c, a, b.
    rows.Assign(rows);
    EXPECT_EQ(rows.GetCount(), 3);
    rows.Append(rows);
    ASSERT_EQ(rows.GetCount(), 6);
    EXPECT_EQ(rows.GetAt(3), &c);
    EXPECT_EQ(rows.GetAt(5), &b);

    // The arrays hold separate lists, so clearing one leaves the other's three elements.
    rows.Clear();
    EXPECT_EQ(rows.GetCount(), 0);
    EXPECT_EQ(other.GetCount(), 3);
}
