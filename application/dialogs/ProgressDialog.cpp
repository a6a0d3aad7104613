#include "application/dialogs/ProgressDialog.h"

#include <wx/app.h>
#include <wx/xrc/xmlres.h>

#include "application/EditorLayout.h"

ProgressDialog::ProgressDialog(wxWindow* parent)
{
    LoadLayout(this, parent, "ProgressDialog");
    m_message = FindLayoutControl<wxStaticText>(this, "ProgressMessage");
    m_partProgress = FindLayoutControl<wxGauge>(this, "PartProgress");
    m_fullProgress = FindLayoutControl<wxGauge>(this, "FullProgress");
    // An operation shorter than the gap ends before anything is repainted.
    m_lastYield = std::chrono::steady_clock::now();
    Bind(wxEVT_CLOSE_WINDOW, &ProgressDialog::OnClose, this);
}

bool ProgressDialog::Show(bool show)
{
    // From its start to its end no click, key or close reaches another
    // window in the middle of the operation. A grab, rather than disabling
    // them, spares the toolkit a restyle of the whole frame. A hidden dialog
    // takes no input: the others have theirs back, without what came for
    // them meanwhile.
    if (!show)
        m_grab.reset();
    const bool changed = wxDialog::Show(show);
    if (show && !m_grab)
        m_grab = std::make_unique<InputGrab>(this);
    return changed;
}

void ProgressDialog::OnClose(wxCloseEvent& event)
{
    // The operation goes on whatever is asked: the dialog stays until it
    // ends.
    if (IsShown() && event.CanVeto())
        event.Veto();
    else if (!IsShown())
        event.Skip();
}

void ProgressDialog::ShowStageGauge(bool show)
{
    if (m_fullProgress)
        m_fullProgress->Show(show);
}

void ProgressDialog::SetMessage(const wxString& text)
{
    if (m_message)
        m_message->SetLabel(text);
}

void ProgressDialog::SetStageCount(int n)
{
    m_stageCount = static_cast<uint32_t>(n);
    m_stage = 0;
    if (m_fullProgress)
    {
        m_fullProgress->SetRange(static_cast<int>(m_stageCount));
        m_fullProgress->SetValue(0);
    }
}

void ProgressDialog::SetStage(int i)
{
    m_stage = static_cast<uint32_t>(i);
    if (m_fullProgress)
        m_fullProgress->SetValue(static_cast<int>(m_stage));
}

void ProgressDialog::StageDone()
{
    ++m_stage;
    if (m_fullProgress)
        m_fullProgress->SetValue(static_cast<int>(m_stage));
}

void ProgressDialog::SetQuietItems()
{
    // Percent p is shown from item ceil(p * count / 100) on.
    const auto firstAt = [this](uint64_t percent) { return (percent * m_itemCount + 99) / 100; };
    m_quietFrom = firstAt(m_shownPercent);
    m_quietTo = m_shownPercent >= 100 ? UINT64_MAX : firstAt(m_shownPercent / 10 * 10 + 10);
}

void ProgressDialog::SetItemCount(int n)
{
    m_itemCount = static_cast<uint32_t>(n);
    m_item = 0;
    m_shownPercent = 0;
    SetQuietItems();
    if (m_partProgress)
    {
        m_partProgress->SetRange(100);
        m_partProgress->SetValue(0);
    }
}

void ProgressDialog::SetItem(int i)
{
    m_item = static_cast<uint32_t>(i);
    if (IsQuiet(m_item))
        return;
    // Exact truncation of item / count * 100; past the count it stays full.
    uint64_t percent = static_cast<uint64_t>(m_item) * 100 / m_itemCount;
    if (percent > 100)
        percent = 100;
    if (percent == m_shownPercent || percent % 10 != 0)
        return;
    m_shownPercent = static_cast<uint32_t>(percent);
    SetQuietItems();
    if (m_partProgress)
        m_partProgress->SetValue(static_cast<int>(m_shownPercent));
    if (std::chrono::steady_clock::now() - m_lastYield < m_repaintGap)
        return;
    wxTheApp->Yield(true);
    ++m_yields;
    m_lastYield = std::chrono::steady_clock::now();
}

void ProgressDialog::NextItem()
{
    // A load reports millions of items; most change nothing shown.
    const uint32_t next = m_item + 1;
    if (IsQuiet(next))
        m_item = next;
    else
        SetItem(static_cast<int>(next));
}
