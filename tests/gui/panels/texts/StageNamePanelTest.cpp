/*
 * Tests the stage name page: one cached page serves every section a stage name lists, and three
 * name texts are each shown and edited through a language dialog. kStageNameTexts pairs each
 * text's control, edit button and dialog title with a pointer to the matching member of
 * StageNameLang, so each test loops over the three. The tests check that texts from an earlier
 * record are not left behind, and that without a current language the text controls are emptied
 * and disabled. The last test edits each text for two languages, cancels once, and checks both
 * values after a reload.
 */
#include <wx/button.h>
#include <wx/textctrl.h>

#include "database/records/texts/StageName.h"
#include "gui/panels/texts/TextPageTest.h"

namespace
{

class StageNamePanelTest : public TextPageTest
{
protected:
    DatabaseRecordPanel* Page() { return PageOf(kKindStageName, kSectionStageNameDetails); }
    // Indexes the stage name table; the result may be null and is asserted by callers.
    static StageName* Nth(int32_t n) { return GetDatabase()->stageNameTable->GetAt(n); }
};

// The three texts: control, button, the dialog's title and the entry's field.
struct TextCase
{
    const char* control;
    const char* button;
    const char* title;
    // A pointer to member, read as entry->*field, so one loop checks the same text on any language
    // entry.
    wxString StageNameLang::*field;
};
const TextCase kStageNameTexts[] = {
    {"Name", "EditName", "Edit Name", &StageNameLang::name},
    {"ShortName", "EditShortName", "Edit Short Name", &StageNameLang::shortName},
    {"PluralName", "EditPluralName", "Edit Plural Name", &StageNameLang::pluralName},
};

TEST_F(StageNamePanelTest, OnePageServesEverySectionTheRecordLists)
{
    StageName* stage = Nth(0);
    ASSERT_NE(stage, nullptr);
    DBSectionArray sections;
    ASSERT_TRUE(stage->GetSections(sections));
    ASSERT_GT(sections.GetCount(), 0u);
    DatabaseRecordPanel* first = nullptr;
    for (const DatabaseRecordSection* section : sections)
    {
        // PageOf is asked for the page of each section the record lists, and every one must be the
        // first page found.
        DatabaseRecordPanel* page = PageOf(kKindStageName, section->GetSectionId());
        ASSERT_NE(page, nullptr) << section->GetSectionId();
        first = first ? first : page;
        EXPECT_EQ(page, first);
        // The shared page reports section id -1 whichever section it was requested for.
        EXPECT_EQ(page->GetSectionId(), -1);
        page->SetRecord(stage);
        EXPECT_EQ(page->GetRecord(), stage);
        EXPECT_EQ(Text(page, "Name"), stage->GetCurrentLanguage()->name);
    }
    // The default section leads to the same page too.
    EXPECT_EQ(PageOf(kKindStageName, stage->GetDefaultSectionId()), first);
}

TEST_F(StageNamePanelTest, ShowsEachRecordsTextsAndClearsThemWithoutTheCurrentLanguage)
{
    DatabaseRecordPanel* page = Page();
    StageName* first = Nth(0);
    StageName* second = Nth(1);
    ASSERT_TRUE(page && first && second);
    page->SetRecord(first);
    // The first record is shown before the second so that any text the page failed to replace
    // would remain.
    page->SetRecord(second);
    for (const TextCase& c : kStageNameTexts)
    {
        EXPECT_EQ(Text(page, c.control), second->GetCurrentLanguage()->*c.field) << c.control;
        // With a current language, each text's edit button is enabled.
        EXPECT_TRUE(FindControl<wxButton>(page, c.button)->IsEnabled()) << c.button;
    }
    Screenshot("StageNamePanel");

    // A database without a current language: no texts to show, none left
    // from before, and the page is thawed.
    GetDatabase()->currentLanguage = nullptr;
    // The record is still set on the page even though there is no language to show.
    page->SetRecord(first);
    EXPECT_EQ(page->GetRecord(), first);
    for (const TextCase& c : kStageNameTexts)
    {
        EXPECT_EQ(Text(page, c.control), "") << c.control;
        // Each text control is disabled as well as emptied.
        EXPECT_FALSE(FindControl<wxTextCtrl>(page, c.control)->IsEnabled()) << c.control;
    }
    // SetRecord must leave the page thawed on this path too.
    EXPECT_FALSE(page->IsFrozen());
}

TEST_F(StageNamePanelTest, EachTextIsEditedInEveryLanguageAndSurvivesASaveAndAReload)
{
    DatabaseRecordPanel* page = Page();
    StageName* stage = Nth(2);
    // The sample's third stage name has three language entries; the checks below rely on that
    // count.
    ASSERT_TRUE(page && stage && stage->GetLanguageCount() == 3u);
    page->SetRecord(stage);
    Language* current = stage->GetCurrentLanguage()->GetLanguage();
    // The other language is whichever of the first two entries is not the current one.
    Language* other = stage->GetLanguageAt(0)->GetLanguage() == current ? stage->GetLanguageAt(1)->GetLanguage()
                                                                        : stage->GetLanguageAt(0)->GetLanguage();
    for (const TextCase& c : kStageNameTexts)
    {
        SCOPED_TRACE(c.control);
        const wxString before = stage->GetLanguage(current)->*c.field;
        // Cancel keeps every text.
        AnswerLanguageDialog(other, "cancelled", wxID_CANCEL);
        SendToControl(page, c.button, wxEVT_BUTTON);
        EXPECT_EQ(offeredTitle, c.title);
        // The dialog offers one row per language entry, three here, and the current row starts
        // with the stored text.
        EXPECT_EQ(offered.size(), 3u);
        EXPECT_EQ(offered[current], before);
        EXPECT_NE(stage->GetLanguage(other)->*c.field, "cancelled");

        // OK stores the text of each language; the page shows the current one.
        AnswerLanguageDialog(current, wxString(c.control) + " here");
        SendToControl(page, c.button, wxEVT_BUTTON);
        EXPECT_EQ(stage->GetLanguage(current)->*c.field, wxString(c.control) + " here");
        EXPECT_EQ(Text(page, c.control), wxString(c.control) + " here");
        // A second edit for the other language must leave the current language's text as the first
        // edit set it.
        AnswerLanguageDialog(other, wxString(c.control) + " there");
        SendToControl(page, c.button, wxEVT_BUTTON);
        EXPECT_EQ(stage->GetLanguage(other)->*c.field, wxString(c.control) + " there");
        EXPECT_EQ(stage->GetLanguage(current)->*c.field, wxString(c.control) + " here");
    }

    // After the reload the record is found again by its unique id.
    stage = Reloaded(&Database::stageNameTable, stage->GetUniqueId());
    ASSERT_NE(stage, nullptr);
    for (const TextCase& c : kStageNameTexts)
    {
        EXPECT_EQ(stage->GetCurrentLanguage()->*c.field, wxString(c.control) + " here");
        bool there = false;
        // The other language's entry is searched by value, since the check does not use its
        // position.
        for (size_t i = 0; i < stage->GetLanguageCount(); ++i)
            there = there || stage->GetLanguageAt(i)->*c.field == wxString(c.control) + " there";
        EXPECT_TRUE(there) << c.control;
    }
}

} // namespace
