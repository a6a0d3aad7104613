/*
 * Builds a page's panel from the XRC layout named by the class name.
 */
#include "application/panels/DatabaseRecordPanel.h"

#include <wx/xrc/xmlres.h>

bool DatabaseRecordPanel::LoadPageLayout(wxWindow* parent, const wxString& className)
{
    if (wxXmlResource::Get()->LoadPanel(this, parent, className))
        return true;
    // When no layout loads, the page still becomes an empty child window of parent.
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, className);
    return false;
}
