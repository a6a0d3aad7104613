// Virtual report lists whose rows answer named properties and whose columns
// each show one property: the results of a search, or a plain array of
// parts. Cells are computed when the toolkit draws them, never copied.
#pragma once

#include <cstdint>

#include <wx/intl.h>
#include <wx/listctrl.h>

#include "application/EditorClientData.h"
#include "application/EditorXmlHandlers.h"
#include "application/controls/HeldRow.h"
#include "application/controls/PropertyColumns.h"
#include "database/PropertyValue.h"

class DatabaseRecord;
class SearchData;

class BasePropertiedListCtrl : public wxListCtrl
{
public:
    // The toolkit's part of the list reports a focus change while it goes,
    // after this part is gone: the handlers go first.
    ~BasePropertiedListCtrl() override;

    // Report, virtual and single selection are always added to the style.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxValidator& validator, const wxString& name);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxListCtrlNameStr)
    {
        return Create(parent, id, pos, size, style, wxDefaultValidator, name);
    }

    // Copies the columns and rebuilds them; no columns make one column
    // without a header that shows each row's name and fills the width.
    void SetColumns(const PropertyColumnList& columns);
    const PropertyColumnList& GetColumns() const { return m_columns; }
    // The record that the rows' properties are read against.
    void SetContext(DatabaseRecord* context) { m_context = context; }

    // Empties the list and the current item and takes the row count anew,
    // with the toolkit's cursor on the first row.
    void RefreshItems();
    using wxListCtrl::RefreshItems;
    // Lets go of the rows, the current item and the context without any
    // work on the window, which a dying parent may already have taken out
    // of the window tree: for the destructor of the rows' owner. The window
    // keeps its row count; those rows read as empty.
    void ForgetRows();
    // Makes the item's row current, selected and visible; nothing when it
    // is not a row. Posts nothing.
    void SelectItem(Propertied* item);
    // The row drawn selected: the toolkit's selections make it current, and
    // so do Space, Enter and an arrow that moves the toolkit's cursor
    // nowhere, on the row under the cursor. A sort by a column keeps it.
    Propertied* GetCurrentItem() const { return m_current; }

    // The rows. The count is named apart from the toolkit's own item count,
    // which the toolkit keeps itself.
    virtual int GetRowCount() const = 0;
    // Null past the end or for an empty row.
    virtual Propertied* GetItemAt(long index) const = 0;
    virtual void PostSelected() = 0;
    virtual void PostActivated() = 0;
    virtual void PostDelete() = 0;
    virtual uint32_t GetSortProperty() const = 0;
    virtual void SetSortProperty(uint32_t tag) = 0;
    virtual bool GetSortDescending() const = 0;
    virtual void SetSortDescending(bool descending) = 0;
    virtual void Sort() = 0;

    // How many cell texts were computed so far.
    size_t GetTextRequestCount() const { return m_textRequests; }

protected:
    wxString OnGetItemText(long item, long column) const override;
    // Drops what the rows are read from and what was last reported.
    virtual void DropRows() = 0;

    Propertied* m_current = nullptr;

private:
    void RebuildColumns();
    // The index of the item's row; wxNOT_FOUND for null or a row not listed.
    long IndexOf(Propertied* item) const;
    void SelectIndex(long index);
    // Selects the row and reports it, unless it is the current row.
    void ChooseRow(long index);
    // The row under the cursor for Space and for an arrow that cannot move
    // the cursor, else wxNOT_FOUND: the toolkit selects where its cursor
    // lands.
    long RowChosenByKey(const wxKeyEvent& event) const;
    void OnSelected(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnSize(wxSizeEvent& event);

    PropertyColumnList m_columns;
    DatabaseRecord* m_context = nullptr;
    // Draws the current row selected, again after a deselection.
    HeldRow m_held{this, [this] { return IndexOf(m_current); }};
    mutable size_t m_textRequests = 0;
};

// The results of a search data (not owned). Reports the DBRecordListCtrl
// events with the current record in a DBRecordClientData.
class DBRecordListCtrl : public BasePropertiedListCtrl
{
public:
    // Stores the search data and refreshes; null empties the list. An owner
    // that holds the search data lets go of it through ForgetRows before
    // the data goes.
    void SetSearchData(SearchData* data);
    SearchData* GetSearchData() const { return m_searchData; }
    DatabaseRecord* GetSelectedRecord() const;
    void SelectRecord(DatabaseRecord* record);

    int GetRowCount() const override;
    Propertied* GetItemAt(long index) const override;
    void PostSelected() override;
    void PostActivated() override;
    void PostDelete() override;
    uint32_t GetSortProperty() const override;
    void SetSortProperty(uint32_t tag) override;
    bool GetSortDescending() const override;
    void SetSortDescending(bool descending) override;
    void Sort() override;

protected:
    void DropRows() override;

private:
    void Post(wxEventType type);

    SearchData* m_searchData = nullptr;
    DBRecordClientData m_reported;

    wxDECLARE_DYNAMIC_CLASS(DBRecordListCtrl);
};

// A plain array of parts (the array is copied, the parts are not owned).
// Reports the PropertiedListCtrl events with a PropertiedClientData. Its
// rows keep their order: column clicks only refresh them.
class PropertiedListCtrl : public BasePropertiedListCtrl
{
public:
    // Shows the rows with the chosen one current and drawn selected; none
    // for null or a row not listed. The same rows with the same row chosen
    // keep the toolkit's state, so that the click that chose a row can be
    // the first of a double click; only their cells are drawn anew.
    void SetItems(const PropertiedArray& items, Propertied* chosen = nullptr);
    const PropertiedArray& GetItems() const { return m_items; }

    int GetRowCount() const override { return m_items.GetCount(); }
    Propertied* GetItemAt(long index) const override;
    void PostSelected() override;
    void PostActivated() override;
    void PostDelete() override;
    uint32_t GetSortProperty() const override { return PropertyTag("NULL"); }
    void SetSortProperty(uint32_t) override {}
    bool GetSortDescending() const override { return false; }
    void SetSortDescending(bool) override {}
    void Sort() override {}

protected:
    void DropRows() override;

private:
    void Post(wxEventType type);

    PropertiedArray m_items;
    PropertiedClientData m_reported;

    wxDECLARE_DYNAMIC_CLASS(PropertiedListCtrl);
};

// The handler of a control that takes columns from its layout node's
// "Headers", "Properties" and "ColumnWidths", set after creation.
template <class Control>
class ColumnsXmlHandler : public EditorXmlHandlerFor<Control>
{
public:
    ColumnsXmlHandler(const wxString& className, EditorXmlHandler::Kind kind)
        : EditorXmlHandlerFor<Control>(className, kind, wxTAB_TRAVERSAL)
    {
    }

protected:
    void ReadAttributes(Control& control) override
    {
        control.SetColumns(PropertyColumnList::FromAttributes(Translated("Headers"), Translated("Properties"),
                                                              Translated("ColumnWidths")));
    }

private:
    wxString Translated(const char* param)
    {
        const wxString text = this->GetParamValue(param);
        return text.empty() ? text : wxString(wxGetTranslation(text));
    }
};

class DBRecordListCtrlXmlHandler : public ColumnsXmlHandler<DBRecordListCtrl>
{
public:
    DBRecordListCtrlXmlHandler() : ColumnsXmlHandler("DBRecordListCtrl", Kind::List) {}
    wxDECLARE_DYNAMIC_CLASS(DBRecordListCtrlXmlHandler);
};

class PropertiedListCtrlXmlHandler : public ColumnsXmlHandler<PropertiedListCtrl>
{
public:
    PropertiedListCtrlXmlHandler() : ColumnsXmlHandler("PropertiedListCtrl", Kind::List) {}
    wxDECLARE_DYNAMIC_CLASS(PropertiedListCtrlXmlHandler);
};
