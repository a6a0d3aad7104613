/*
 * Tests the stadium details page against the sample database. They show two stadiums in turn, edit
 * the flag boxes and the lists, and show a record that lacks the current language. They also check
 * that edits, including capacities above 2^31, are kept through a save and a reload. The fixture
 * reads each control by name. Capacity returns a long long, so an unsigned 32-bit value above 2^31
 * compares as the positive number it is.
 */
#include "application/panels/places/StadiumPanel.h"
#include "database/records/clubs/Club.h"
#include "gui/panels/places/PlacePageTest.h"

namespace
{

class StadiumPanelTest : public PlacePageTest
{
protected:
    DatabaseRecordPanel* Page() { return PageOf(kKindStadium, kSectionStadiumDetails); }
    static Stadium* StadiumAt(int32_t i) { return GetDatabase()->stadiumTable->GetAt(i); }
    // The number a capacity's spin shows, unsigned as stored; -1 without
    // the spin.
    static long long Capacity(wxWindow* page, const char* name)
    {
        auto* spin = FindControl<EditorSpinCtrl>(page, name);
        return spin ? spin->GetValue() : -1;
    }
};

// Showing the last stadium after the first checks that the second SetRecord replaces every value
// shown, the lists' selections and texts included.
TEST_F(StadiumPanelTest, ShowsEachStadiumWithItsOwnValues)
{
    Database& db = *GetDatabase();
    Stadium* first = StadiumAt(0);
    Stadium* last = StadiumAt(11);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && first && last);

    page->SetRecord(first);
    EXPECT_EQ(Text(page, "Name"), "Stadium 0 0");
    // Each capacity is compared with the record's own getter, so the check holds for whatever the
    // sample stores.
    EXPECT_EQ(Capacity(page, "StadiumCapacity"), first->GetCapacity());
    EXPECT_EQ(Capacity(page, "StadiumSeatingCapacity"), first->GetSeatingCapacity());
    EXPECT_EQ(Capacity(page, "StadiumUsedCapacity"), first->GetUsedCapacity());
    EXPECT_EQ(Number(page, "PitchLength"), first->GetPitchLength());
    EXPECT_EQ(Number(page, "StadiumDecay"), 5);
    EXPECT_TRUE(IsTicked(page, "IsCovered"));
    EXPECT_TRUE(IsTicked(page, "HasUndersoilHeating"));
    EXPECT_FALSE(IsTicked(page, "IsStadiumExtinct"));
    // A date before 1900 counts as none.
    const ShortDate built = first->GetBuildDate().IsEmpty() ? ShortDate() : first->GetBuildDate();
    EXPECT_TRUE(ShownDate(page, "StadiumBuildDate").Equals(built));
    // The first stadium's city is table entry 0, and it has neither an owner nor a nearby stadium,
    // so both pickers hold nullptr.
    EXPECT_EQ(Picked(page, "City"), db.cityTable->GetAt(0));
    EXPECT_EQ(Picked(page, "StadiumOwner"), nullptr);
    EXPECT_EQ(Picked(page, "NearByStadium"), nullptr);
    EXPECT_EQ(SelectedLabel(page, "PitchType"), "Grass");
    EXPECT_EQ(SelectedLabel(page, "StadiumState"), "Very Good");
    EXPECT_EQ(SelectedLabel(page, "UsedByNationalTeam"), "No Matches");

    page->SetRecord(last);
    EXPECT_EQ(Text(page, "Name"), "Stadium 11 0");
    EXPECT_EQ(Number(page, "PitchWidth"), last->GetPitchWidth());
    EXPECT_FALSE(IsTicked(page, "IsCovered"));
    EXPECT_FALSE(IsTicked(page, "HasUndersoilHeating"));
    EXPECT_EQ(Picked(page, "City"), db.cityTable->GetAt(11));
    EXPECT_EQ(Picked(page, "StadiumOwner"), db.clubTable->GetAt(0));
    // The last stadium, index 11, names the one before it, index 10, as its nearby stadium.
    EXPECT_EQ(Picked(page, "NearByStadium"), StadiumAt(10));
    // Pitch type and state 0 have no entry.
    EXPECT_EQ(Selected(page, "PitchType"), wxNOT_FOUND);
    EXPECT_EQ(Selected(page, "StadiumState"), wxNOT_FOUND);
    // Nor does the list still show the entry of the stadium before.
    EXPECT_EQ(FindControl<wxComboBox>(page, "PitchType")->GetValue(), "");
    EXPECT_EQ(FindControl<wxComboBox>(page, "StadiumState")->GetValue(), "");
    EXPECT_EQ(SelectedLabel(page, "UsedByNationalTeam"), "Major Matches");
    EXPECT_EQ(SelectedLabel(page, "UsedByNationalU21Team"), "Minor Matches");
    // The screenshot is taken while the last stadium is shown.
    Screenshot("StadiumPanel");
}

TEST_F(StadiumPanelTest, FlagsAndCodesChangeOnlyWhatTheyEdit)
{
    Stadium* stadium = StadiumAt(11);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && stadium);
    page->SetRecord(stadium);
    const uint8_t flags = stadium->GetFlags();
    // The flags start with bit 0x80 set, so each expected value below, built from these flags with
    // | and &~, also checks that a tick leaves every other bit as it was.
    ASSERT_EQ(flags & 0x80, 0x80);

    Tick(page, "IsCovered", true);
    EXPECT_EQ(stadium->GetFlags(), flags | Stadium::kCovered);
    Tick(page, "HasUndersoilHeating", true);
    Tick(page, "IsCovered", false);
    // Unticking IsCovered clears only that bit; the undersoil heating bit ticked just before stays
    // set.
    EXPECT_EQ(stadium->GetFlags(), (flags | Stadium::kUndersoilHeating) & ~Stadium::kCovered);
    Tick(page, "IsStadiumExtinct", true);
    EXPECT_TRUE(stadium->IsExtinct());

    Choose(page, "PitchType", "Synthetic");
    // The labels map to stored numbers that are not their list positions: "Synthetic" stores 2 and
    // "Poor" stores 4.
    EXPECT_EQ(stadium->GetPitchType(), 2);
    Choose(page, "StadiumState", "Poor");
    EXPECT_EQ(stadium->GetState(), 4);
    Choose(page, "UsedByNationalU21Team", "All Matches");
    EXPECT_EQ(stadium->GetUsedByNationalU21Team(), 1);
    // Choosing for the under-21 team leaves the national team's value, 2, as it was.
    EXPECT_EQ(stadium->GetUsedByNationalTeam(), 2);
}

TEST_F(StadiumPanelTest, AStadiumWithoutTheCurrentLanguageShowsItsOwnValues)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* page = Page();
    ASSERT_NE(page, nullptr);
    // A full stadium is shown first, so the checks below prove that its values are replaced and
    // not left over.
    page->SetRecord(StadiumAt(2));
    // Only a language file that leaves a record out gives one like it.
    Stadium lacking;
    // The only language added is table entry 2, so the page finds no name for the current language
    // and shows an empty, disabled Name.
    lacking.AddLanguage(db.languageTable->GetAt(2))->name = "Estadio";
    lacking.SetCapacity(1234);
    lacking.SetCity(db.cityTable->GetAt(7));
    page->SetRecord(&lacking);
    EXPECT_EQ(Text(page, "Name"), "");
    EXPECT_FALSE(IsEnabled(page, "Name"));
    EXPECT_EQ(Number(page, "StadiumCapacity"), 1234);
    EXPECT_EQ(Picked(page, "City"), db.cityTable->GetAt(7));
    EXPECT_EQ(Picked(page, "NearByStadium"), nullptr);
    EXPECT_TRUE(ShownDate(page, "StadiumBuildDate").IsEmpty());
    // The page lets go of the local record before that record is destroyed when the test returns.
    page->ForgetRecord();
}

TEST_F(StadiumPanelTest, EditsSurviveASaveAndAReload)
{
    Database& db = *GetDatabase();
    Stadium* stadium = StadiumAt(4);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && stadium);
    page->SetRecord(stadium);

    // The name checked after the reload is that of language 1, "Grand Stadium 4 1".
    EditTexts(page, "EditName", "Edit Name", "Grand");
    // Large values are typed so that a field cut short on save would show in the reloaded record.
    TypeNumber(page, "StadiumExpansionCapacity", 2000000000);
    TypeNumber(page, "PitchLength", 65535);
    TypeNumber(page, "StadiumDecay", 255);
    Tick(page, "IsCovered", true);
    PickDate(page, "StadiumBuildDate", ShortDate(31, 1923));
    Club* owner = db.clubTable->GetAt(2);
    // After the reload the owner is compared by unique id, not by the pointer taken here.
    const int32_t ownerId = owner->GetUniqueId();
    PickRecord(page, "StadiumOwner", owner);
    Choose(page, "StadiumState", "Average");

    // From here on, stadium points to the record read back from the saved file.
    stadium = Reloaded(&Database::stadiumTable, stadium->GetUniqueId());
    ASSERT_NE(stadium, nullptr);
    EXPECT_EQ(stadium->GetLanguageAt(1)->name, "Grand Stadium 4 1");
    EXPECT_EQ(stadium->GetExpansionCapacity(), 2000000000u);
    EXPECT_EQ(stadium->GetPitchLength(), 65535);
    EXPECT_EQ(stadium->GetDecay(), 255);
    EXPECT_TRUE(stadium->IsCovered());
    EXPECT_TRUE(stadium->GetBuildDate().Equals(ShortDate(31, 1923)));
    ASSERT_NE(stadium->GetOwner(), nullptr);
    EXPECT_EQ(stadium->GetOwner()->GetUniqueId(), ownerId);
    EXPECT_EQ(stadium->GetState(), 3);
}

// Capacities are unsigned 32-bit: above 2^31 they show as stored and a typed
// one is kept whole.
TEST_F(StadiumPanelTest, CapacitiesAbove2To31ShowUnsignedAndSurviveASaveAndAReload)
{
    Stadium* stadium = StadiumAt(5);
    DatabaseRecordPanel* page = Page();
    ASSERT_TRUE(page && stadium);
    const int32_t uniqueId = stadium->GetUniqueId();
    // 4294967295 is the largest unsigned 32-bit value, and 2147483648 is 2^31, the first value a
    // signed 32-bit read would turn negative.
    stadium->SetCapacity(4294967295u);
    stadium->SetSeatingCapacity(2147483648u);
    page->SetRecord(stadium);
    struct Shown
    {
        const char* name;
        long long value;
        const char* text;
    };
    const Shown shown[] = {
        {"StadiumCapacity", 4294967295LL, "4294967295"},
        {"StadiumSeatingCapacity", 2147483648LL, "2147483648"},
    };
    for (const Shown& row : shown)
    {
        SCOPED_TRACE(row.name);
        auto* spin = FindControl<EditorSpinCtrl>(page, row.name);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetValue(), row.value);
        // The text is checked as well as the value, so a spin that shows a negative number fails
        // even if its value is right.
        EXPECT_EQ(spin->GetTextValue().utf8_string(), row.text);
    }

    // Typed into the spin as a user types it, then left.
    auto* spin = FindControl<EditorSpinCtrl>(page, "StadiumCapacity");
    ASSERT_NE(spin, nullptr);
    spin->SetValue(wxString("3000000000"));
    // SetValue only fills in the text; ReportValue passes it to the record, as leaving the control
    // does.
    spin->ReportValue();
    EXPECT_EQ(stadium->GetCapacity(), 3000000000u);
    // Only the capacity typed changes; the seating capacity keeps its 2^31.
    EXPECT_EQ(stadium->GetSeatingCapacity(), 2147483648u);

    stadium = Reloaded(&Database::stadiumTable, uniqueId);
    ASSERT_NE(stadium, nullptr);
    EXPECT_EQ(stadium->GetCapacity(), 3000000000u);
    EXPECT_EQ(stadium->GetSeatingCapacity(), 2147483648u);
    // The page is asked for again after the reload before it shows the reloaded stadium.
    page = Page();
    ASSERT_NE(page, nullptr);
    page->SetRecord(stadium);
    EXPECT_EQ(Capacity(page, "StadiumCapacity"), 3000000000LL);
}

} // namespace
