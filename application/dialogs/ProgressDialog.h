// The window shown while a database operation runs on the user-interface
// thread: a message, a gauge of stages and a gauge of the stage's items.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include "application/controls/InputGrab.h"
#include "database/DatabaseProgress.h"

// Counts are taken as unsigned 32-bit values. The item gauge shows whole
// tens of percent only. When it moves, the event loop runs so that the
// windows repaint, but no sooner than the repaint gap after the last run or
// the dialog's creation: about 20 repaints a second at most, and none for an
// operation shorter than the gap. While the dialog is shown it holds a grab:
// the clicks, keys and wheel meant for every other window go to it, and do
// nothing; what is left of them when it is hidden or destroyed is dropped.
// The other windows are drawn meanwhile. It cannot be closed while shown.
class ProgressDialog : public wxDialog, public DatabaseProgress
{
public:
    static constexpr std::chrono::milliseconds kDefaultRepaintGap{50};

    explicit ProgressDialog(wxWindow* parent);

    bool Show(bool show = true) override;
    void ShowStageGauge(bool show);
    // The least time between two runs of the event loop.
    void SetRepaintGap(std::chrono::milliseconds gap) { m_repaintGap = gap; }
    // Runs of the event loop so far.
    int GetYieldCount() const { return m_yields; }

    void SetMessage(const wxString& text) override;
    void SetStageCount(int n) override;
    void SetStage(int i) override;
    void StageDone() override;
    void SetItemCount(int n) override;
    // Final: NextItem counts the items that change nothing shown itself.
    void SetItem(int i) final;
    void NextItem() override;

private:
    void OnClose(wxCloseEvent& event);
    // The items at which the shown percentage stays as it is.
    void SetQuietItems();
    bool IsQuiet(uint32_t item) const { return m_itemCount == 0 || (item >= m_quietFrom && item < m_quietTo); }

    wxStaticText* m_message = nullptr;
    wxGauge* m_partProgress = nullptr;
    wxGauge* m_fullProgress = nullptr;
    uint32_t m_stageCount = 0;
    uint32_t m_stage = 0;
    uint32_t m_itemCount = 0;
    uint32_t m_item = 0;
    uint32_t m_shownPercent = 0;
    // Items from m_quietFrom up to m_quietTo (not included) stand at the
    // percentage shown or one before the next whole ten: nothing to show.
    // A load reports millions of items.
    uint64_t m_quietFrom = 0;
    uint64_t m_quietTo = 0;
    std::chrono::milliseconds m_repaintGap = kDefaultRepaintGap;
    std::chrono::steady_clock::time_point m_lastYield;
    int m_yields = 0;
    std::unique_ptr<InputGrab> m_grab;
};
