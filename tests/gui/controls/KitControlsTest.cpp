// The kit editors: template recolouring, kit pictures, the colour chooser
// panel, the kit editor's events and the design dialog.
#include <set>
#include <vector>

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include "application/EditorEvents.h"
#include "application/controls/ColourEditPanel.h"
#include "application/controls/KitEditPanel.h"
#include "application/controls/KitImage.h"
#include "application/controls/RecolourImage.h"
#include "application/dialogs/SelectKitDialog.h"
#include "gui/support/ColourChoice.h"
#include "gui/support/WindowTest.h"
#include "support/TempFolder.h"
#include "support/SourcePaths.h"

namespace
{

// Gives a pixel's three channels as ints so gtest can compare expected and actual pixels as one
// value and print them through PrintTo below.
struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};

// gtest finds this overload by argument-dependent lookup in this namespace and prints a pixel as
// "(246,0,0)" in failure messages.
void PrintTo(const Rgb& c, std::ostream* out)
{
    *out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// y defaults to 0 because the recolouring template below is one row high.
Rgb PixelOf(const wxImage& image, int x, int y = 0)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The pixels of a picture, for comparing two of them.
std::vector<unsigned char> Pixels(const wxBitmap& bitmap)
{
    // The bitmap is converted to an image so its raw bytes can be read: width × height × 3 RGB
    // bytes, then one alpha byte per pixel when there is alpha. For example, a 2×2 picture gives
    // 12 bytes, or 16 with alpha. Two pictures that differ only in transparency therefore compare
    // unequal.
    const wxImage image = bitmap.ConvertToImage();
    std::vector<unsigned char> pixels(image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3);
    if (image.HasAlpha())
        pixels.insert(pixels.end(), image.GetAlpha(), image.GetAlpha() + image.GetWidth() * image.GetHeight());
    return pixels;
}

// An alpha channel takes precedence, and only alpha 0 counts as transparent. Otherwise the mask
// decides. An image with neither is opaque everywhere.
bool IsTransparent(const wxImage& image, int x, int y)
{
    if (image.HasAlpha())
        return image.GetAlpha(x, y) == 0;
    return image.HasMask() && image.IsTransparent(x, y);
}

// The design of the row the list draws selected; 0 when none is.
long DesignDrawnSelected(const wxListCtrl* list)
{
    // Searching from -1 finds the first selected row. Its item data is the design number, so row 6
    // gives 7. No selection gives 0, the same value as design 0, which means none.
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 ? 0 : long(list->GetItemData(row));
}

class KitControlsTest : public WindowTest
{
protected:
    // The base setup runs first, and the directory is changed before LoadResources, so the
    // resources load from the source folder. The shown frame is the parent of every control the
    // tests make.
    void SetUp() override
    {
        WindowTest::SetUp();
        ChangeDirectory(SourceDir());
        ASSERT_TRUE(App().LoadResources());
        frame = new wxFrame(nullptr, wxID_ANY, "Kits", wxDefaultPosition, wxSize(500, 200));
        frame->Show();
    }

    // Counts the events of the type that reach the frame.
    int* Count(wxEventType type)
    {
        // Each counter is owned by a unique_ptr in counts, so its address survives the vector
        // growing. The handler captures that raw address.
        counts.push_back(std::make_unique<int>(0));
        int* count = counts.back().get();
        // wxEventTypeTag wraps the runtime event type so that Bind accepts a handler taking
        // wxCommandEvent&.
        frame->Bind(wxEventTypeTag<wxCommandEvent>(type), [count, this](wxCommandEvent& event) {
            ++*count;
            // The cast is null when the event carries no client object or one of another kind. In
            // that case reportedKit and reportedColour keep the value from the last event that
            // carried one.
            if (const auto* kit = dynamic_cast<const KitClientData*>(event.GetClientObject()))
                reportedKit = kit->GetKit();
            if (const auto* colour = dynamic_cast<const ColourClientData*>(event.GetClientObject()))
                reportedColour = colour->GetColour();
        });
        return count;
    }

    // Creation is two-step. EXPECT is used rather than ASSERT because the helper returns a value.
    // Layout gives the new editor its size inside the frame.
    KitEditPanel* NewKitEditor()
    {
        auto* editor = new KitEditPanel;
        EXPECT_TRUE(editor->Create(frame, wxID_ANY));
        frame->Layout();
        return editor;
    }

    wxFrame* frame = nullptr;
    std::vector<std::unique_ptr<int>> counts;
    // These hold the kit and colour carried by the most recent counted event.
    ColourPair reportedKit;
    wxColour reportedColour;
};

// The arguments to Recolour are background, foreground, trim. Green 0 gives the first colour,
// green 255 the second, and blue 255 the third. Half green, 128, gives (122,123,0): roughly half
// of each 248 channel.
TEST_F(KitControlsTest, RecolouringBlendsForegroundOverBackgroundThenTrim)
{
    // Red and alpha of the template do not count; green brings the
    // foreground, blue the trim, each a channel up to 2 below its colour.
    struct Case
    {
        Rgb pixel;
        Rgb expected;
    };
    const Case cases[] = {
        {{200, 0, 0}, {246, 0, 0}},   {{0, 0, 0}, {246, 0, 0}},      {{0, 255, 0}, {0, 246, 0}},
        {{0, 128, 0}, {122, 123, 0}}, {{77, 128, 255}, {0, 0, 247}}, {{255, 0, 255}, {0, 0, 247}},
    };
    TempFolder folder;
    ASSERT_TRUE(folder.IsOk());
    // The template is one row of six pixels, one per case, saved as PNG because RecolourImage
    // reads from a path.
    wxImage made(int(std::size(cases)), 1);
    made.InitAlpha();
    for (int x = 0; x < int(std::size(cases)); ++x)
    {
        made.SetRGB(x, 0, static_cast<unsigned char>(cases[x].pixel.r), static_cast<unsigned char>(cases[x].pixel.g),
                    static_cast<unsigned char>(cases[x].pixel.b));
        // Alpha rises by 40 per pixel (0, 40, … 200) so the check below can show each pixel's
        // alpha surviving recolouring unchanged.
        made.SetAlpha(x, 0, static_cast<unsigned char>(x * 40));
    }
    const wxString path = folder.GetFilePath("template.png");
    ASSERT_TRUE(made.SaveFile(path, wxBITMAP_TYPE_PNG));

    RecolourImage image(path);
    ASSERT_TRUE(image.IsOk());
    image.Recolour(wxColour(248, 0, 0), wxColour(0, 248, 0), wxColour(0, 0, 248));
    for (int x = 0; x < int(std::size(cases)); ++x)
    {
        SCOPED_TRACE(x);
        EXPECT_EQ(PixelOf(image, x), cases[x].expected);
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(x, 0), x * 40);
    }

    // Blue 255 is the trim whatever the other colours are.
    for (int green : {0, 128, 255})
    {
        // This image is made in memory with no file and no alpha.
        RecolourImage trimmed;
        trimmed.Create(1, 1);
        trimmed.SetRGB(0, 0, 10, static_cast<unsigned char>(green), 255);
        trimmed.Recolour(wxColour(96, 200, 8), wxColour(248, 16, 120), wxColour(248, 248, 248));
        EXPECT_EQ(PixelOf(trimmed, 0), (Rgb{247, 247, 247})) << green;
    }

    // A file that is no picture gives no picture, quietly.
    ASSERT_TRUE(folder.WriteFile("damaged.png", {0x89, 'P', 'N', 'G', 1, 2, 3}));
    RecolourImage damaged(folder.GetFilePath("damaged.png"));
    EXPECT_FALSE(damaged.IsOk());
    damaged.Recolour(*wxRED, *wxGREEN, *wxBLUE);
}

TEST_F(KitControlsTest, EachDesignHasItsOwnTemplatePicture)
{
    // The set is keyed by each design's whole pixel vector. A failed insert means an earlier
    // design drew the same picture.
    std::set<std::vector<unsigned char>> seen;
    for (int design = 1; design <= SelectKitDialog::kDesignCount; ++design)
    {
        SCOPED_TRACE(design);
        RecolourImage image(App().GetDataPath() + wxString::Format("kits/%d.png", design));
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(kKitPictureSize, kKitPictureSize));
        EXPECT_TRUE(image.HasAlpha());
        // Green says foreground, blue trim; nothing else is drawn.
        std::set<int> greens, blues;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (!IsTransparent(image, x, y))
                {
                    greens.insert(image.GetGreen(x, y));
                    blues.insert(image.GetBlue(x, y));
                }
        EXPECT_TRUE(blues.count(255)) << "no trim";
        EXPECT_TRUE(greens.count(0)) << "no background";
        wxBitmap picture;
        KitImage::LoadKitBitmap(picture, design, *wxBLACK, *wxWHITE, *wxRED);
        EXPECT_TRUE(seen.insert(Pixels(picture)).second) << "drawn like another design";
    }
}

// Design 0 is none set: it is drawn as no design, not as design 1.
TEST_F(KitControlsTest, DesignZeroAndAMissingPictureDrawNothing)
{
    // Each colour lights a different channel, so a mix-up between them shows in the pixels.
    const wxColour background(248, 0, 0), foreground(0, 0, 248), trim(248, 248, 0);
    wxBitmap zero, one, two;
    KitImage::LoadKitBitmap(zero, 0, background, foreground, trim);
    KitImage::LoadKitBitmap(one, 1, background, foreground, trim);
    KitImage::LoadKitBitmap(two, 2, background, foreground, trim);
    // Design 0 must differ from design 1, so it is not drawn as design 1.
    EXPECT_NE(Pixels(zero), Pixels(one));
    EXPECT_NE(Pixels(one), Pixels(two));

    // For each of these designs, the bitmap is still valid and of full kit size, with every pixel
    // transparent.
    for (int design : {0, 34, 200, 255})
    {
        SCOPED_TRACE(design);
        wxBitmap missing;
        KitImage::LoadKitBitmap(missing, design, background, foreground, trim);
        ASSERT_TRUE(missing.IsOk());
        EXPECT_EQ(missing.GetSize(), wxSize(kKitPictureSize, kKitPictureSize));
        const wxImage image = missing.ConvertToImage();
        int shown = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                shown += !IsTransparent(image, x, y);
        EXPECT_EQ(shown, 0);
    }

    // The picture window draws the same.
    auto* image = new KitImage;
    ASSERT_TRUE(image->Create(frame, wxID_ANY));
    image->SetDesign(0);
    image->SetBackgroundColour(background);
    image->SetForegroundColour(foreground);
    image->SetTrimColour(trim);
    EXPECT_EQ(Pixels(image->GetBitmap()), Pixels(zero));
    image->SetDesign(1);
    EXPECT_EQ(Pixels(image->GetBitmap()), Pixels(one));
    image->SetDesign(2);
    EXPECT_EQ(Pixels(image->GetBitmap()), Pixels(two));
}

TEST_F(KitControlsTest, ColourPanelReportsOnlyAChosenColour)
{
    // The counter is bound before the panel exists, so no report can be missed.
    int* changed = Count(ColourEditPanelChangedEvent);
    auto* panel = new ColourEditPanel;
    ASSERT_TRUE(panel->Create(frame, wxID_ANY));
    wxWindow* swatch = FindControl<wxWindow>(panel, "ColourPanel");
    ASSERT_NE(swatch, nullptr);
    // Setting the colour from code shows it in the swatch but reports nothing.
    panel->SetColour(wxColour(16, 32, 64));
    EXPECT_EQ(swatch->GetBackgroundColour(), wxColour(16, 32, 64));
    EXPECT_EQ(*changed, 0);

    // The toolkit's chooser, cancelled.
    Dialogs().Add(wxID_CANCEL);
    SendToControl(panel, "ChangeColour", wxEVT_BUTTON);
    ASSERT_EQ(Dialogs().GetShown().size(), 1u);
    EXPECT_EQ(Dialogs().GetShown()[0].title, "Select Colour");
    EXPECT_EQ(*changed, 0);
    EXPECT_EQ(panel->GetColour(), wxColour(16, 32, 64));

    // Confirmed without another colour chosen, or with one that a kit
    // stores alike: nothing to report.
    Dialogs().Add(wxID_OK);
    SendToControl(panel, "ChangeColour", wxEVT_BUTTON);
    {
        // A kit keeps five bits per channel. So (23,39,71) and (16,32,64) both store as (2,4,8)
        // after a shift by 3, and nothing changes. ColourChoice answers the chooser and counts it
        // in asked, not among the shown dialogs.
        ColourChoice alike(wxColour(23, 39, 71));
        SendToControl(panel, "ChangeColour", wxEVT_BUTTON);
        EXPECT_EQ(alike.asked, 1);
    }
    EXPECT_EQ(Dialogs().GetShown().size(), 2u);
    EXPECT_EQ(*changed, 0);
    EXPECT_EQ(panel->GetColour(), wxColour(16, 32, 64));

    // (200,100,50) differs in its five-bit form, so exactly one report is sent, carrying the new
    // colour.
    ColourChoice choice(wxColour(200, 100, 50));
    SendToControl(panel, "ChangeColour", wxEVT_BUTTON);
    EXPECT_EQ(choice.asked, 1);
    EXPECT_EQ(*changed, 1);
    EXPECT_EQ(reportedColour, wxColour(200, 100, 50));
    EXPECT_EQ(panel->GetColour(), wxColour(200, 100, 50));
    EXPECT_EQ(swatch->GetBackgroundColour(), wxColour(200, 100, 50));
}

TEST_F(KitControlsTest, KitEditorReportsTheWholeKitOnceForEachChange)
{
    // colourReports must stay 0: the editor consumes its colour panels' own events and sends one
    // kit report instead.
    int* colourReports = Count(ColourEditPanelChangedEvent);
    int* changed = Count(KitEditPanelChangedEvent);
    int* removed = Count(KitEditPanelRemovedEvent);
    KitEditPanel* editor = NewKitEditor();
    // Design 7, with each colour at 248 in its own channel, so a box's colour is recognisable.
    ColourPair kit;
    kit.SetDesign(7);
    kit.SetForegroundColour(Colour::FromRGB(248, 0, 0));
    kit.SetBackgroundColour(Colour::FromRGB(0, 248, 0));
    kit.SetTrimColour(Colour::FromRGB(0, 0, 248));
    // Setting the kit from code updates the picture but reports nothing.
    editor->SetKit(kit);
    EXPECT_EQ(*changed, 0);
    auto* image = FindControl<KitImage>(editor, "KitImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetDesign(), 7);
    EXPECT_EQ(image->GetKitForeground(), wxColour(248, 0, 0));
    EXPECT_EQ(image->GetKitBackground(), wxColour(0, 248, 0));
    EXPECT_EQ(image->GetTrimColour(), wxColour(0, 0, 248));
    // Each box shows its colour of the kit. A colour chosen in a box: the
    // kit's matching colour takes it in five bits a channel and the other
    // two stay; the colour panel's own report stops at the editor.
    using KitColour = const Colour& (ColourPair::*)() const;
    using ImageColour = const wxColour& (KitImage::*)() const;
    // taken is chosen cut to five bits per channel: 7→0, 255→248, 130→128.
    const struct
    {
        const char* name;
        KitColour kitColour;
        ImageColour imageColour;
        wxColour shown;
        wxColour chosen;
        wxColour taken;
    } boxes[] = {
        {"ForegroundColour",
         &ColourPair::GetForegroundColour,
         &KitImage::GetKitForeground,
         {248, 0, 0},
         {7, 255, 130},
         {0, 248, 128}},
        {"BackgroundColour",
         &ColourPair::GetBackgroundColour,
         &KitImage::GetKitBackground,
         {0, 248, 0},
         {255, 130, 7},
         {248, 128, 0}},
        {"TrimColour", &ColourPair::GetTrimColour, &KitImage::GetTrimColour, {0, 0, 248}, {130, 7, 255}, {128, 0, 248}},
    };
    for (const auto& box : boxes)
    {
        auto* panel = FindControl<ColourEditPanel>(editor, box.name);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetColour(), box.shown) << box.name;
    }
    // reports tracks how many kit reports there should be. SetKit before each box leaves only that
    // box's colour changed.
    int reports = 0;
    for (const auto& box : boxes)
    {
        SCOPED_TRACE(box.name);
        editor->SetKit(kit);
        {
            ColourChoice choice(box.chosen);
            EXPECT_TRUE(SendToControl(FindControl<ColourEditPanel>(editor, box.name), "ChangeColour", wxEVT_BUTTON));
        }
        EXPECT_EQ(*colourReports, 0);
        EXPECT_EQ(*changed, ++reports);
        for (const auto& other : boxes)
        {
            // The address of the box picks which colour must have changed. The other two must keep
            // their shown values.
            const wxColour& expected = &other == &box ? box.taken : other.shown;
            // Both sides go through Colour::FromRGB so they are compared in the kit's stored form.
            EXPECT_EQ((reportedKit.*other.kitColour)().GetValue(),
                      Colour::FromRGB(expected.Red(), expected.Green(), expected.Blue()).GetValue())
                << other.name;
            EXPECT_EQ((image->*other.imageColour)(), expected) << other.name;
        }
        EXPECT_EQ(reportedKit.GetDesign(), 7);
    }
    SaveScreenshot(frame, "KitEditPanel");

    // The design: the dialog opens on the kit's design; OK on the fifth
    // row gives design 5, Cancel gives nothing, and so does OK with no row
    // chosen: the kit keeps its design.
    Dialogs().Add([](wxDialog& dialog) {
        auto* select = dynamic_cast<SelectKitDialog*>(&dialog);
        EXPECT_NE(select, nullptr);
        if (!select)
            return int(wxID_CANCEL);
        wxListCtrl* list = select->GetList();
        EXPECT_EQ(list->GetItemCount(), SelectKitDialog::kDesignCount);
        EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 6);
        EXPECT_EQ(DesignDrawnSelected(list), 7);
        list->SetItemState(4, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        return int(wxID_OK);
    });
    SendToControl(editor, "ChangeKit", wxEVT_BUTTON);
    EXPECT_EQ(*changed, reports + 1);
    EXPECT_EQ(reportedKit.GetDesign(), 5);
    EXPECT_EQ(editor->GetKit().GetDesign(), 5);
    EXPECT_EQ(image->GetDesign(), 5);

    // Cancel sends no report and the design stays 5.
    Dialogs().Add(wxID_CANCEL);
    SendToControl(editor, "ChangeKit", wxEVT_BUTTON);
    EXPECT_EQ(*changed, reports + 1);
    EXPECT_EQ(editor->GetKit().GetDesign(), 5);

    // The dialog now opens with row 4 selected. Clearing that row leaves none selected, so OK
    // keeps design 5.
    Dialogs().Add([](wxDialog& dialog) {
        auto* select = dynamic_cast<SelectKitDialog*>(&dialog);
        if (select)
            select->GetList()->SetItemState(4, 0, wxLIST_STATE_SELECTED);
        return int(wxID_OK);
    });
    SendToControl(editor, "ChangeKit", wxEVT_BUTTON);
    EXPECT_EQ(*changed, reports + 1);
    EXPECT_EQ(editor->GetKit().GetDesign(), 5);

    // Remove has its own event and does not count as a change.
    SendToControl(editor, "RemoveKit", wxEVT_BUTTON);
    EXPECT_EQ(*removed, 1);
    EXPECT_EQ(*changed, reports + 1);
}

TEST_F(KitControlsTest, DesignDialogListsEveryDesignInOrder)
{
    // Starting designs: 0 for none, then 1 and 33. Row r always holds design r + 1 and that
    // design's name, whatever the starting design is.
    for (uint8_t design : {0, 1, 33})
    {
        SCOPED_TRACE(int(design));
        SelectKitDialog dialog(frame, design, *wxBLUE, *wxWHITE, *wxRED);
        wxListCtrl* list = dialog.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), SelectKitDialog::kDesignCount);
        for (int row = 0; row < list->GetItemCount(); ++row)
        {
            EXPECT_EQ(list->GetItemData(row), row + 1);
            wxString name;
            ASSERT_TRUE(GetKitDesignName(static_cast<int8_t>(row + 1), name));
            EXPECT_EQ(list->GetItemText(row), name);
        }
        // Design 0, none set, is drawn as no choice.
        EXPECT_EQ(DesignDrawnSelected(list), design);
        EXPECT_EQ(dialog.GetSize(), wxSize(700, 550));
        // Only one dialog is shown and captured. Five rounds of update, event flush and a 40 ms
        // sleep, about 200 ms in all, let the pictures draw first.
        if (design == 33)
        {
            dialog.Show();
            for (int i = 0; i < 5; ++i)
            {
                dialog.Update();
                FlushEvents();
                wxMilliSleep(40);
            }
            SaveScreenshot(&dialog, "SelectKitDialog");
        }
    }
}

} // namespace
