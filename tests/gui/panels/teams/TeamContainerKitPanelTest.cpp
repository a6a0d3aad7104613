// The kit page of clubs and nations on the sample database: kits added,
// changed and removed through the page's own controls, kept by a save; a
// kit dialog confirmed with what it showed writes nothing; in the main
// frame, a kit button that hides itself when pressed hands the focus on.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>

#include "application/controls/DBRecordListBox.h"
#include "application/MainFrame.h"
#include "application/controls/ColourEditPanel.h"
#include "application/controls/KitEditPanel.h"
#include "application/controls/SectionControls.h"
#include "application/panels/nations/NationPanels.h"
#include "application/panels/teams/TeamContainerKitPanel.h"
#include "database/records/clubs/Club.h"
#include "database/records/nations/Nation.h"
#include "gui/panels/people/PersonPageTest.h"
#include "gui/support/ColourChoice.h"
#include "gui/support/DatabaseDialogKeys.h"
#include "gui/support/FocusSteps.h"
#include "gui/support/MainFrameFixture.h"
#include "support/StreamFixtures.h"

namespace
{

const char* const kEditors[] = {"HomeKit", "AwayKit", "ThirdKit"};
const char* const kAdds[] = {"HomeKitAdd", "AwayKitAdd", "ThirdKitAdd"};

// What a slot of the page shows.
enum class Slot
{
    Editor, // the kit editor
    Add, // the enabled add button
    Disabled // the disabled add button
};

class TeamContainerKitPanelTest : public PersonPageTest
{
protected:
    // The kit page of clubs or of nations, filling the frame.
    DatabaseRecordPanel* KitPage(bool forClubs)
    {
        if (!forClubs)
            return Page(kKindNation, kSectionKits);
        // The clubs' row of the page table is the club pages' to give.
        m_clubPage = TeamContainerKitPanel::Create<true>(frame);
        return FillFrame(m_clubPage);
    }

    static std::vector<Slot> Slots(wxWindow* page)
    {
        std::vector<Slot> slots;
        for (size_t i = 0; i < 3; ++i)
        {
            auto* editor = FindControl<KitEditPanel>(page, kEditors[i]);
            auto* add = FindControl<wxButton>(page, kAdds[i]);
            if (!editor || !add)
                return {};
            EXPECT_NE(editor->IsShown(), add->IsShown()) << i;
            slots.push_back(editor->IsShown() ? Slot::Editor : add->IsEnabled() ? Slot::Add : Slot::Disabled);
        }
        return slots;
    }

    static std::vector<int> Designs(const TeamContainer& container)
    {
        std::vector<int> designs;
        for (uint8_t i = 0; i < container.GetKitCount(); ++i)
            designs.push_back(container.GetKit(i)->GetDesign());
        return designs;
    }

    static int ShownDesign(wxWindow* page, const char* editor)
    {
        auto* panel = FindControl<KitEditPanel>(page, editor);
        return panel ? panel->GetKit().GetDesign() : -1;
    }

    // The design chosen in the kit dialog of the editor.
    void ChooseDesign(wxWindow* page, const char* editor, int design)
    {
        Dialogs().Add([design](wxDialog& dialog) {
            if (auto* list = FindControl<wxListCtrl>(&dialog, "KitList"))
                list->SetItemState(design - 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            return int(wxID_OK);
        });
        if (auto* panel = FindControl<KitEditPanel>(page, editor))
            SendToControl(panel, "ChangeKit", wxEVT_BUTTON);
    }

    void ChooseColour(wxWindow* page, const char* editor, const char* colourPanel, const wxColour& colour)
    {
        ColourChoice choice(colour);
        if (auto* panel = FindControl<KitEditPanel>(page, editor))
            if (auto* colours = FindControl<ColourEditPanel>(panel, colourPanel))
                SendToControl(colours, "ChangeColour", wxEVT_BUTTON);
    }

    void TearDown() override
    {
        delete m_clubPage;
        PersonPageTest::TearDown();
    }

    // Saves, loads again and gives the club or nation of the unique id.
    TeamContainer* SaveAndReloadContainer(int kind, int32_t uniqueId)
    {
        if (m_clubPage)
            m_clubPage->ForgetRecord();
        return dynamic_cast<TeamContainer*>(SaveAndReloadRecord(kind, uniqueId));
    }

private:
    wxWeakRef<DatabaseRecordPanel> m_clubPage;
};

class KitPageOfEachKind : public TeamContainerKitPanelTest, public ::testing::WithParamInterface<bool>
{};

TEST_P(KitPageOfEachKind, AddsChangesAndRemovesKitsInOrder)
{
    const bool forClubs = GetParam();
    Database& db = *GetDatabase();
    // The sample's first club has three kits and its first nation two; the
    // last of each has none.
    TeamContainer* full = forClubs ? static_cast<TeamContainer*>(db.clubTable->GetAt(0)) : db.GetNation(0);
    TeamContainer* bare =
        forClubs ? static_cast<TeamContainer*>(db.clubTable->GetAt(db.clubTable->GetCount() - 1)) : db.GetNation(3);
    DatabaseRecordPanel* page = KitPage(forClubs);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRecordType(), forClubs ? kKindClub : kKindNation);

    page->SetRecord(full);
    const std::vector<int> fullDesigns = Designs(*full);
    ASSERT_EQ(fullDesigns.size(), forClubs ? 3u : 2u);
    EXPECT_EQ(Slots(page), forClubs ? (std::vector<Slot>{Slot::Editor, Slot::Editor, Slot::Editor})
                                    : (std::vector<Slot>{Slot::Editor, Slot::Editor, Slot::Add}));
    for (size_t i = 0; i < fullDesigns.size(); ++i)
        EXPECT_EQ(ShownDesign(page, kEditors[i]), fullDesigns[i]) << i;
    Screenshot(forClubs ? "TeamContainerKitPanelClub" : "TeamContainerKitPanelNation");

    // Another record shows its own: no kits, only the home add button.
    page->SetRecord(bare);
    ASSERT_EQ(bare->GetKitCount(), 0);
    EXPECT_EQ(Slots(page), (std::vector<Slot>{Slot::Add, Slot::Disabled, Slot::Disabled}));

    // Adding fills the slots in order.
    SendToControl(page, "HomeKitAdd", wxEVT_BUTTON);
    EXPECT_EQ(bare->GetKitCount(), 1);
    EXPECT_EQ(Slots(page), (std::vector<Slot>{Slot::Editor, Slot::Add, Slot::Disabled}));
    ChooseDesign(page, "HomeKit", 12);
    SendToControl(page, "AwayKitAdd", wxEVT_BUTTON);
    ChooseDesign(page, "AwayKit", 20);
    SendToControl(page, "ThirdKitAdd", wxEVT_BUTTON);
    EXPECT_EQ(Slots(page), (std::vector<Slot>{Slot::Editor, Slot::Editor, Slot::Editor}));
    EXPECT_EQ(Designs(*bare), (std::vector<int>{12, 20, 1}));

    // Removing the home kit moves the others up.
    if (auto* home = FindControl<KitEditPanel>(page, "HomeKit"))
        SendToControl(home, "RemoveKit", wxEVT_BUTTON);
    EXPECT_EQ(Designs(*bare), (std::vector<int>{20, 1}));
    EXPECT_EQ(Slots(page), (std::vector<Slot>{Slot::Editor, Slot::Editor, Slot::Add}));
    EXPECT_EQ(ShownDesign(page, "HomeKit"), 20);

    // A colour and a design of the first record, kept through a save.
    page->SetRecord(full);
    ChooseColour(page, "AwayKit", "TrimColour", wxColour(255, 255, 0));
    ChooseDesign(page, "HomeKit", 33);
    const int32_t fullId = full->GetUniqueId();
    const int32_t bareId = bare->GetUniqueId();
    full = SaveAndReloadContainer(forClubs ? kKindClub : kKindNation, fullId);
    ASSERT_NE(full, nullptr);
    ASSERT_GE(full->GetKitCount(), 2);
    EXPECT_EQ(full->GetKit(0)->GetDesign(), 33);
    EXPECT_EQ(full->GetKit(1)->GetTrimColour().GetValue(), Colour::FromRGB(248, 248, 0).GetValue());
    EXPECT_EQ(full->GetKit(1)->GetDesign(), fullDesigns[1]);
    page->SetRecord(full);
    EXPECT_EQ(ShownDesign(page, "HomeKit"), 33);
    bare = SaveAndReloadContainer(forClubs ? kKindClub : kKindNation, bareId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(Designs(*bare), (std::vector<int>{20, 1}));
}

INSTANTIATE_TEST_SUITE_P(ClubsAndNations, KitPageOfEachKind, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Club" : "Nation"; });

TEST_F(TeamContainerKitPanelTest, EachPageTakesOnlyItsOwnKind)
{
    Database& db = *GetDatabase();
    DatabaseRecordPanel* nations = KitPage(false);
    ASSERT_NE(nations, nullptr);
    nations->SetRecord(db.clubTable->GetAt(0));
    EXPECT_EQ(nations->GetRecord(), nullptr);
    nations->SetRecord(db.GetNation(0));
    EXPECT_EQ(nations->GetRecord(), db.GetNation(0));
    nations->SetRecord(db.clubTable->GetAt(0));
    EXPECT_EQ(nations->GetRecord(), db.GetNation(0));

    DatabaseRecordPanel* clubs = KitPage(true);
    ASSERT_NE(clubs, nullptr);
    clubs->SetRecord(db.GetNation(0));
    EXPECT_EQ(clubs->GetRecord(), nullptr);
    // No record: the buttons do nothing.
    SendToControl(clubs, "HomeKitAdd", wxEVT_BUTTON);
    clubs->SetRecord(db.clubTable->GetAt(0));
    EXPECT_EQ(clubs->GetRecord(), db.clubTable->GetAt(0));
    EXPECT_NE(dynamic_cast<TeamContainerKitPanel*>(CreateNationPanel(kSectionKits, frame)), nullptr);

    // With three kits there is nothing to add, and adding adds nothing.
    Club* club = db.clubTable->GetAt(0);
    ASSERT_EQ(club->GetKitCount(), 3);
    SendToControl(clubs, "ThirdKitAdd", wxEVT_BUTTON);
    EXPECT_EQ(club->GetKitCount(), 3);
}

// A design or a colour chosen while the page went on to another club, as
// nothing the user does can while the dialog is open, is written to neither
// club, and the editor shows the club shown.
TEST_F(TeamContainerKitPanelTest, AChoiceAfterThePageShowsAnotherClubWritesNothing)
{
    Database& db = *GetDatabase();
    Club* first = db.clubTable->GetAt(0);
    Club* second = db.clubTable->GetAt(1);
    ASSERT_GE(first->GetKitCount(), 1);
    ASSERT_GE(second->GetKitCount(), 1);
    // Every kit's design and colours.
    const auto kits = [](const TeamContainer& container) {
        std::vector<uint32_t> values;
        for (uint8_t i = 0; i < container.GetKitCount(); ++i)
        {
            const ColourPair& kit = *container.GetKit(i);
            values.insert(values.end(), {kit.GetDesign(), kit.GetForegroundColour().GetValue(),
                                         kit.GetBackgroundColour().GetValue(), kit.GetTrimColour().GetValue()});
        }
        return values;
    };
    const std::vector<uint32_t> firstBefore = kits(*first);
    const std::vector<uint32_t> secondBefore = kits(*second);
    DatabaseRecordPanel* page = KitPage(true);
    ASSERT_NE(page, nullptr);
    auto* home = FindControl<KitEditPanel>(page, "HomeKit");
    auto* trim = home ? FindControl<ColourEditPanel>(home, "TrimColour") : nullptr;
    ASSERT_TRUE(home && trim);
    const int design = first->GetKit(0)->GetDesign() == 33 ? 34 : 33;

    page->SetRecord(first);
    Dialogs().Add([page, second, design](wxDialog& dialog) {
        if (auto* list = FindControl<wxListCtrl>(&dialog, "KitList"))
            list->SetItemState(design - 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        page->SetRecord(second);
        return int(wxID_OK);
    });
    SendToControl(home, "ChangeKit", wxEVT_BUTTON);
    EXPECT_EQ(ShownDesign(page, "HomeKit"), second->GetKit(0)->GetDesign());

    page->SetRecord(first);
    const ColourChooser old = SetColourChooser([page, second](wxWindow*, wxColour& colour) {
        colour = wxColour(255, 255, 0);
        page->SetRecord(second);
        return true;
    });
    SendToControl(trim, "ChangeColour", wxEVT_BUTTON);
    SetColourChooser(old);
    EXPECT_EQ(trim->GetColour().GetRGB(), ToColour(second->GetKit(0)->GetTrimColour()).GetRGB());

    EXPECT_EQ(kits(*first), firstBefore);
    EXPECT_EQ(kits(*second), secondBefore);
}

// One of the dialogs of a kit editor.
enum class KitDialog
{
    Foreground,
    Background,
    Trim,
    Design
};

// How the dialog is confirmed.
enum class Answer
{
    AsShown, // Select or OK with nothing else chosen
    StoredAlike, // a colour the kit stores as the one shown; the kit's design chosen again
    Other // another colour or design
};

struct ConfirmCase
{
    const char* name;
    bool club; // the sample's first club, else its first nation
    const char* editor;
    KitDialog dialog;
    Answer answer;
};

void PrintTo(const ConfirmCase& c, std::ostream* out)
{
    *out << c.name;
}

// The first club's away kit and the first nation's home background hold
// bit 15, which no colour shown has.
const ConfirmCase kConfirmCases[] = {
    {"ClubForegroundSelect", true, "AwayKit", KitDialog::Foreground, Answer::AsShown},
    {"ClubBackgroundSelect", true, "AwayKit", KitDialog::Background, Answer::AsShown},
    {"ClubTrimSelect", true, "AwayKit", KitDialog::Trim, Answer::AsShown},
    {"ClubTrimStoredAlike", true, "AwayKit", KitDialog::Trim, Answer::StoredAlike},
    {"ClubHomeForegroundStoredAlike", true, "HomeKit", KitDialog::Foreground, Answer::StoredAlike},
    {"ClubDesignOk", true, "HomeKit", KitDialog::Design, Answer::AsShown},
    {"ClubDesignChosenAgain", true, "AwayKit", KitDialog::Design, Answer::StoredAlike},
    {"ClubForegroundOther", true, "HomeKit", KitDialog::Foreground, Answer::Other},
    {"ClubBackgroundOther", true, "AwayKit", KitDialog::Background, Answer::Other},
    {"ClubTrimOther", true, "ThirdKit", KitDialog::Trim, Answer::Other},
    {"ClubDesignOther", true, "ThirdKit", KitDialog::Design, Answer::Other},
    {"NationBackgroundSelect", false, "HomeKit", KitDialog::Background, Answer::AsShown},
    {"NationDesignChosenAgain", false, "HomeKit", KitDialog::Design, Answer::StoredAlike},
    {"NationForegroundOther", false, "AwayKit", KitDialog::Foreground, Answer::Other},
    {"NationDesignOther", false, "HomeKit", KitDialog::Design, Answer::Other},
};

// The bytes the record writes.
std::vector<uint8_t> RecordBytes(DatabaseRecord& record)
{
    bool written = false;
    const std::vector<uint8_t> bytes =
        WrittenBytes([&record](BufferedDataOutputStream& out) { return record.Write(out); }, &written);
    EXPECT_TRUE(written);
    return bytes;
}

// How many kits of past years the club or nation holds.
size_t PastYears(const TeamContainer& container)
{
    return container.GetKitsForYears() ? container.GetKitsForYears()->GetCount() : 0;
}

class KitDialogConfirmTest : public TeamContainerKitPanelTest, public ::testing::WithParamInterface<ConfirmCase>
{
protected:
    // The stored value of the colour, or the design, that the dialog edits.
    static uint16_t Edited(const ColourPair& kit, KitDialog dialog)
    {
        switch (dialog)
        {
        case KitDialog::Foreground:
            return kit.GetForegroundColour().GetValue();
        case KitDialog::Background:
            return kit.GetBackgroundColour().GetValue();
        case KitDialog::Trim:
            return kit.GetTrimColour().GetValue();
        case KitDialog::Design:
            break;
        }
        return kit.GetDesign();
    }

    // Opens the dialog and confirms it as the case says; gives the value
    // the kit takes for another one.
    uint16_t Confirm(wxWindow* page, const ConfirmCase& c, const ColourPair& kit)
    {
        auto* editor = FindControl<KitEditPanel>(page, c.editor);
        if (!editor)
            return 0;
        if (c.dialog == KitDialog::Design)
        {
            const int design = kit.GetDesign();
            const int other = design == 33 ? 32 : design + 1;
            Dialogs().Add([&c, design, other](wxDialog& dialog) {
                auto* list = FindControl<wxListCtrl>(&dialog, "KitList");
                if (list && c.answer != Answer::AsShown)
                {
                    // The design drawn is chosen again through another.
                    list->SetItemState(other - 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                    if (c.answer == Answer::StoredAlike)
                        list->SetItemState(design - 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                }
                return int(wxID_OK);
            });
            SendToControl(editor, "ChangeKit", wxEVT_BUTTON);
            return static_cast<uint16_t>(other);
        }
        const char* const panels[] = {"ForegroundColour", "BackgroundColour", "TrimColour"};
        auto* panel = FindControl<ColourEditPanel>(editor, panels[static_cast<int>(c.dialog)]);
        if (!panel)
            return 0;
        const wxColour shown = panel->GetColour();
        EXPECT_EQ(shown, ToColour(Colour(Edited(kit, c.dialog))));
        if (c.answer == Answer::AsShown)
        {
            // The toolkit's chooser, confirmed without a colour chosen.
            Dialogs().Add(wxID_OK);
            SendToControl(panel, "ChangeColour", wxEVT_BUTTON);
            EXPECT_EQ(Dialogs().GetShown().back().title, "Select Colour");
            return 0;
        }
        // The bits below the five of each channel are not stored.
        const wxColour chosen = c.answer == Answer::StoredAlike
                                    ? wxColour(shown.Red() | 7, shown.Green() | 7, shown.Blue() | 7)
                                    : wxColour(shown.Red() ^ 0x80, shown.Green(), shown.Blue() | 7);
        ColourChoice choice(chosen);
        SendToControl(panel, "ChangeColour", wxEVT_BUTTON);
        EXPECT_EQ(choice.asked, 1);
        return FromColour(chosen).GetValue();
    }
};

// A dialog confirmed with the value it showed writes nothing: the record
// stays byte for byte, bit 15 of its colours and its kits of past years
// included. Another value changes the kit and empties that list.
TEST_P(KitDialogConfirmTest, OnlyAnotherValueChangesTheKit)
{
    const ConfirmCase& c = GetParam();
    Database& db = *GetDatabase();
    TeamContainer* container = c.club ? static_cast<TeamContainer*>(db.clubTable->GetAt(0)) : db.GetNation(0);
    ASSERT_NE(container, nullptr);
    const size_t index = std::find_if(std::begin(kEditors), std::end(kEditors),
                                      [&c](const char* editor) { return std::string(editor) == c.editor; }) -
                         std::begin(kEditors);
    ColourPair* kit = container->GetKit(static_cast<uint8_t>(index));
    ASSERT_NE(kit, nullptr);
    const ColourPair before = *kit;
    const size_t pastYears = PastYears(*container);
    ASSERT_GT(pastYears, 0u);
    const std::vector<uint8_t> bytes = RecordBytes(*container);
    DatabaseRecordPanel* page = KitPage(c.club);
    ASSERT_NE(page, nullptr);
    page->SetRecord(container);

    const uint16_t other = Confirm(page, c, before);
    ASSERT_EQ(Dialogs().GetPendingCount(), 0u);
    ASSERT_EQ(container->GetKit(static_cast<uint8_t>(index)), kit);
    if (c.answer != Answer::Other)
    {
        const std::vector<uint8_t> after = RecordBytes(*container);
        EXPECT_TRUE(after == bytes) << "the record writes other bytes from byte "
                                    << std::mismatch(after.begin(), after.end(), bytes.begin(), bytes.end()).first -
                                           after.begin();
        EXPECT_EQ(PastYears(*container), pastYears);
        EXPECT_EQ(Edited(*kit, c.dialog), Edited(before, c.dialog));
        return;
    }
    EXPECT_EQ(Edited(*kit, c.dialog), other);
    EXPECT_NE(Edited(before, c.dialog), other);
    EXPECT_EQ(PastYears(*container), 0u);
    const int32_t id = container->GetUniqueId();
    container = SaveAndReloadContainer(c.club ? kKindClub : kKindNation, id);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(PastYears(*container), 0u);
    ASSERT_TRUE(container->HasKit(static_cast<uint8_t>(index)));
    EXPECT_EQ(Edited(*container->GetKit(static_cast<uint8_t>(index)), c.dialog), other);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KitDialogConfirmTest, ::testing::ValuesIn(kConfirmCases),
                         [](const ::testing::TestParamInfo<ConfirmCase>& info) { return info.param.name; });

// A button of the kit page: an add button, or a button of a kit editor.
struct KitButton
{
    const char* editor; // null for an add button
    const char* name;
};

struct HidingButtonCase
{
    const char* name;
    std::function<TeamContainer*()> record;
    KitButton pressed;
    bool byKey; // Space with the focus on the button, else a click
    // The stop that takes the focus, and the one before it (null for the
    // sections tree).
    KitButton next;
    const KitButton* previous;
};

class KitPageFocusTest : public SampleOnScreenFixture
{
protected:
    wxButton* Button(const KitButton& button)
    {
        wxWindow* page = Pages()->GetPage();
        wxWindow* editor = button.editor ? FindControl<KitEditPanel>(page, button.editor) : page;
        return editor ? FindControl<wxButton>(editor, button.name) : nullptr;
    }
};

// "Add Home Kit" and "Remove" hide themselves when pressed, by a click or
// by Space: the focus goes on to the next stop of the page (back to the
// previous one when nothing follows), not nowhere or to the tree, and Tab
// and Shift+Tab go on from there.
TEST_F(KitPageFocusTest, AKitButtonThatHidesItselfHandsTheFocusOn)
{
    Database& db = *GetDatabase();
    const KitButton homeRemove{"HomeKit", "RemoveKit"};
    const KitButton awayRemove{"AwayKit", "RemoveKit"};
    const KitButton thirdDesign{"ThirdKit", "ChangeKit"};
    // The sample's last club has no kit, its second one, its first three
    // and the first nation home and away.
    const HidingButtonCase cases[] = {
        {"Add Home Kit clicked on a club without kits",
         [&db] { return db.clubTable->GetAt(db.clubTable->GetCount() - 1); },
         {nullptr, "HomeKitAdd"},
         false,
         {nullptr, "AwayKitAdd"},
         &homeRemove},
        {"Remove of a club's only kit, by Space",
         [&db] { return db.clubTable->GetAt(1); },
         homeRemove,
         true,
         {nullptr, "HomeKitAdd"},
         nullptr},
        {"Remove of a club's third kit, clicked",
         [&db] { return db.clubTable->GetAt(0); },
         {"ThirdKit", "RemoveKit"},
         false,
         {nullptr, "ThirdKitAdd"},
         &awayRemove},
        {"Add Third Kit by Space, the page's last stop",
         [&db] { return db.GetNation(0); },
         {nullptr, "ThirdKitAdd"},
         true,
         {"ThirdKit", "RemoveKit"},
         &thirdDesign},
    };
    for (const HidingButtonCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TeamContainer* record = c.record();
        ASSERT_NE(record, nullptr);
        const int kits = record->GetKitCount();
        frame->ShowRecord(record, kSectionKits);
        wxButton* pressed = Button(c.pressed);
        ASSERT_NE(pressed, nullptr);
        ASSERT_TRUE(WaitFor([pressed] { return pressed->IsShownOnScreen() && pressed->IsEnabled(); }));
        ASSERT_TRUE(PressByHand(*pressed, c.byKey));
        ASSERT_TRUE(WaitFor([record, kits] { return record->GetKitCount() != kits; }));
        EXPECT_FALSE(pressed->IsShownOnScreen());
        wxButton* next = Button(c.next);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(FocusArrivesOn(next));
        ExpectTabStepsBackAndOn(next, c.previous ? static_cast<wxWindow*>(Button(*c.previous)) : Tree());
        // The page's last stop: Tab goes on to the recent records.
        PressKey(WXK_TAB);
        EXPECT_TRUE(FocusArrivesOn(Recent())) << "Tab";
    }
}

// The design dialog of a kit on the page, opened by a click or by Space and
// confirmed by Enter in its list: on the design it opened on, or on that
// design again after the keys went to another, the club stays byte for byte
// with its kits of past years; on another design the kit takes it. A kit
// whose design is 0 (none set) opens with the focus in the list and no
// design drawn: Enter keeps it, and design 1 taken by the keys is a change.
class KitDesignByHandTest : public DatabaseDialogKeysTest
{};

TEST_F(KitDesignByHandTest, OnlyAnotherDesignChangesTheKit)
{
    struct Case
    {
        const char* name;
        int32_t club; // the sample's first, with design 3, or third, with 0
        bool byKey;
        std::vector<int> keys; // pressed in the list before Enter
        bool changes;
    };
    // The last case of each club changes it.
    const Case cases[] = {
        {"Enter on the design shown, opened by a click", 0, false, {}, false},
        {"Down and Up, then Enter, opened by Space", 0, true, {WXK_DOWN, WXK_UP}, false},
        {"Down, then Enter", 0, true, {WXK_DOWN}, true},
        {"Enter on design 0, none drawn, opened by Space", 2, true, {}, false},
        {"Down and Up to design 1, then Enter, on design 0", 2, false, {WXK_DOWN, WXK_UP}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TeamContainer* club = GetDatabase()->clubTable->GetAt(c.club);
        ASSERT_NE(club, nullptr);
        const std::vector<uint8_t> bytes = RecordBytes(*club);
        const size_t pastYears = PastYears(*club);
        ASSERT_GT(pastYears, 0u);
        const int design = club->GetKit(0)->GetDesign();
        frame->ShowRecord(club, kSectionKits);
        auto* editor = FindControl<KitEditPanel>(Pages()->GetPage(), "HomeKit");
        auto* button = editor ? FindControl<wxButton>(editor, "ChangeKit") : nullptr;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(WaitFor([button] { return button->IsShownOnScreen() && button->IsEnabled(); }));

        auto run = std::make_shared<Run>();
        auto chosen = std::make_shared<long>(-1);
        const std::vector<int> keys = c.keys;
        Dialogs().Add(KeysOnFocus([](wxDialog& dialog) { return dialog.FindWindow("KitList"); },
                                  [keys, chosen](wxDialog& dialog) {
                                      auto* list = FindControl<wxListCtrl>(&dialog, "KitList");
                                      if (!list)
                                          return;
                                      const auto selected = [list] {
                                          return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
                                      };
                                      // Each key must move the row drawn.
                                      for (int key : keys)
                                      {
                                          const long before = selected();
                                          PressKey(key);
                                          EXPECT_TRUE(WaitFor([&] { return selected() != before; })) << key;
                                      }
                                      const long row = selected();
                                      *chosen = row >= 0 ? static_cast<long>(list->GetItemData(row)) : 0;
                                      PressKey(WXK_RETURN);
                                  },
                                  run));
        ASSERT_TRUE(PressByHand(*button, c.byKey));
        ASSERT_TRUE(WaitFor([run] { return run->ran; })) << "no design dialog";
        ASSERT_TRUE(WaitFor([this] { return Dialogs().GetPendingCount() == 0; }));
        EXPECT_TRUE(run->focusThere) << "the focus was on " << run->focus;
        EXPECT_TRUE(run->closedByKeys);
        // Back where the dialog was opened from.
        EXPECT_TRUE(FocusArrivesOn(button));
        ASSERT_GE(*chosen, 0);
        if (!c.changes)
        {
            EXPECT_EQ(*chosen, design);
            EXPECT_TRUE(RecordBytes(*club) == bytes);
            EXPECT_EQ(PastYears(*club), pastYears);
            continue;
        }
        EXPECT_NE(*chosen, design);
        EXPECT_EQ(club->GetKit(0)->GetDesign(), *chosen);
        EXPECT_EQ(PastYears(*club), 0u);
    }
}

} // namespace
