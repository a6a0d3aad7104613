// A kit drawn from the template picture of its design in its colours.
#pragma once

#include <cstdint>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "application/EditorXmlHandlers.h"

// The side of a kit picture.
constexpr int kKitPictureSize = 80;

class KitImage : public wxPanel
{
public:
    KitImage() = default;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                const wxString& name = wxPanelNameStr);

    // Each change draws the picture anew at the next paint. The two window
    // colours are the kit's: the panel itself keeps its own ground.
    void SetDesign(uint8_t design);
    bool SetForegroundColour(const wxColour& colour) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    void SetTrimColour(const wxColour& colour);

    uint8_t GetDesign() const { return m_design; }
    const wxColour& GetKitForeground() const { return m_foreground; }
    const wxColour& GetKitBackground() const { return m_background; }
    const wxColour& GetTrimColour() const { return m_trim; }
    // The picture as painted last (rebuilt first when it is out of date).
    const wxBitmap& GetBitmap();

    // The picture of the design in the colours, from the "kits" folder of
    // the editor data; a transparent 80 by 80 picture for design 0 (none
    // set) and when the file is missing or cannot be read.
    static void LoadKitBitmap(wxBitmap& bitmap, int design, const wxColour& background, const wxColour& foreground,
                              const wxColour& trim);

private:
    void Invalidate();
    void OnPaint(wxPaintEvent& event);

    wxBitmap m_bitmap;
    bool m_valid = false;
    uint8_t m_design = 0;
    wxColour m_foreground{*wxWHITE};
    wxColour m_background{*wxBLACK};
    wxColour m_trim{*wxWHITE};

    wxDECLARE_DYNAMIC_CLASS(KitImage);
};

class KitImageXmlHandler : public EditorXmlHandlerFor<KitImage>
{
public:
    KitImageXmlHandler() : EditorXmlHandlerFor("KitImage", Kind::Panel) {}
    wxDECLARE_DYNAMIC_CLASS(KitImageXmlHandler);
};
