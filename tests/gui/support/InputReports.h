// What the value controls below a window report while it lives.
#pragma once

#include <vector>

#include <wx/event.h>
#include <wx/window.h>

#include "application/EditorClientData.h"
#include "application/EditorEvents.h"

class InputReports
{
public:
    using Types = std::vector<wxEventTypeTag<wxCommandEvent>>;

    // The event types are made when the program starts: asked for, not
    // copied then.
    static Types NumbersAndChoices()
    {
        return {EditorSpinCtrlChangedEvent, SpinCtrlPanelChangedEvent, DatePanelChangedEvent,
                EditorDateCtrlChangedEvent, wxEVT_COMBOBOX};
    }
    // The same, texts and tick boxes too.
    static Types EveryKind()
    {
        Types types = NumbersAndChoices();
        types.insert(types.end(), {EditorTextCtrlChangedEvent, wxEVT_CHECKBOX});
        return types;
    }

    explicit InputReports(wxWindow* window, Types types = NumbersAndChoices())
        : m_window(window), m_types(std::move(types))
    {
        for (const auto& type : m_types)
            window->Bind(type, &InputReports::OnReport, this);
    }
    ~InputReports()
    {
        for (const auto& type : m_types)
            m_window->Unbind(type, &InputReports::OnReport, this);
    }
    InputReports(const InputReports&) = delete;
    InputReports& operator=(const InputReports&) = delete;

    struct Reported
    {
        wxString from;
        long long number;
    };
    std::vector<Reported> reports;

private:
    void OnReport(wxCommandEvent& event)
    {
        auto* from = dynamic_cast<wxWindow*>(event.GetEventObject());
        reports.push_back({from ? from->GetName() : wxString("?"), GetEventNumber(event)});
        event.Skip();
    }

    wxWindow* m_window;
    Types m_types;
};
