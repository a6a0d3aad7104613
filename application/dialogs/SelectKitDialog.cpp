#include "application/dialogs/SelectKitDialog.h"

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include "application/EditorLayout.h"
#include "application/controls/HeldRow.h"
#include "application/controls/KitImage.h"
#include "database/records/teams/Colours.h"

SelectKitDialog::SelectKitDialog(wxWindow* parent, uint8_t design, const wxColour& background,
                                 const wxColour& foreground, const wxColour& trim)
    : m_design(design), m_background(background), m_foreground(foreground), m_trim(trim)
{
    LoadLayout(this, parent, "SelectKitDialog");
    SetSize(wxSize(700, 550));
    Centre();
    m_list = FindLayoutControl<wxListCtrl>(this, "KitList");
    if (!m_list)
        return;
    // The list owns the pictures.
    auto* images = new wxImageList(kKitPictureSize, kKitPictureSize, true);
    m_list->AssignImageList(images, wxIMAGE_LIST_NORMAL);
    for (int d = 1; d <= kDesignCount; ++d)
    {
        wxBitmap picture;
        KitImage::LoadKitBitmap(picture, d, m_background, m_foreground, m_trim);
        const int image = images->Add(picture);
        wxString name;
        GetKitDesignName(static_cast<int8_t>(d), name);
        wxListItem row;
        row.SetId(m_list->GetItemCount());
        row.SetText(name);
        row.SetImage(image);
        row.SetData(static_cast<long>(d));
        row.SetAlign(wxLIST_FORMAT_CENTRE);
        row.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE | wxLIST_MASK_DATA | wxLIST_MASK_FORMAT);
        m_list->InsertItem(row);
    }
    // Ctrl+Space and a click beside the designs unselect the design and
    // choose none: it is drawn selected again. Selected once every row is
    // in.
    m_held =
        std::make_unique<HeldRow>(m_list, [this] { return m_list->FindItem(-1, static_cast<wxUIntPtr>(m_design)); });
    m_held->Draw();
    // With no design drawn the keys start on the first, which only takes
    // the focus: nothing is chosen until the user picks a row.
    if (m_list->GetSelectedItemCount() == 0 && m_list->GetItemCount() > 0)
        m_list->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &SelectKitDialog::OnSelected, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &SelectKitDialog::OnActivated, this);
    // The keys start in the designs, on the one drawn.
    m_list->SetFocus();
}

SelectKitDialog::~SelectKitDialog() = default;

void SelectKitDialog::Choose(long row)
{
    m_design = static_cast<uint8_t>(m_list->GetItemData(row));
    m_chosen = true;
}

void SelectKitDialog::OnSelected(wxListEvent& event)
{
    if (!m_held->IsDrawing())
        Choose(event.GetIndex());
}

void SelectKitDialog::OnActivated(wxListEvent& event)
{
    // Enter on the design drawn selected chooses it without selecting it.
    if (event.GetIndex() >= 0)
        Choose(event.GetIndex());
    if (Validate() && TransferDataFromWindow())
        EndModal(wxID_OK);
}
