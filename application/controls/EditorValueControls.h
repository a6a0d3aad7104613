// The value controls of the pages: they report a value when the user leaves
// them (a spin control also on every spin), never when a page sets them, and
// only when the user changed what the page showed in them.
#pragma once

#include <limits>
#include <optional>
#include <type_traits>

#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// A control that reports its value as it does when the focus leaves it.
// A page shows a stored value through the control's ShowStored; until the
// user changes what it then shows (types, spins, picks), leaving the
// control reports nothing, so that a visit never writes a value the
// control could not hold as stored.
class EditorValueControl
{
public:
    virtual ~EditorValueControl() = default;
    // Reports the value when the user changed it since the page last showed
    // one (or the page never did).
    virtual void ReportValue() = 0;
    bool IsChanged() const { return m_edited || !m_shown || ShownState() != *m_shown; }

protected:
    // What the control shows, to tell a change from the page's value.
    virtual wxString ShownState() const = 0;
    // What the control shows now is the page's value.
    void MarkShown()
    {
        m_shown = ShownState();
        m_edited = false;
    }
    // The user changed the value without changing what it shows.
    void MarkEdited() { m_edited = true; }

private:
    std::optional<wxString> m_shown;
    bool m_edited = false;
};

// Reports the value control that has the focus, when it lies inside window
// (anywhere when window is null), so that an edit still in it is not lost;
// true when such a control was found. The focus stays where it is.
bool CommitFocusedValueControl(wxWindow* window = nullptr);

// A spin control over numbers of up to 64 bits (the toolkit's control holds
// doubles, exact far beyond the 32-bit fields). Its range (SetRange, or the
// layout's) is what the user may type and spin; a stored value outside it
// is shown as it is, the control's shown range widened to hold it; a step
// from it goes one step toward the range (none away from it), typed text
// comes back into the range. A spin reports at once; typed text when the control is left, and only a number
// other than the one shown: text that is no number, or the shown number
// typed back, writes nothing and shows the value again.
class EditorSpinCtrl : public wxSpinCtrl, public EditorValueControl
{
public:
    EditorSpinCtrl() = default;
    EditorSpinCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxSP_ARROW_KEYS, int min = 0, int max = 100, int initial = 0,
                   const wxString& name = "wxSpinCtrl")
    {
        Create(parent, id, value, pos, size, style, min, max, initial, name);
    }

    // Shows the stored value, also outside the range. Reports nothing.
    void ShowStored(long long value);
    // Shows no number (an unset value). Reports nothing.
    void ShowNothing();
    // Shows the value brought into the range as one the user chose (a box
    // ticked to set it): leaving the control reports it, or what the user
    // types over it.
    void OfferValue(long long value);

    // The range the user may type and spin in.
    void SetRange(long long min, long long max);
    long long GetMin() const;
    long long GetMax() const;
    // The range of the stored field's type: what the user types is kept
    // inside it too. A layout cannot name a maximum beyond the largest int,
    // so a range that ends there ends at the type's maximum.
    void SetValueType(long long min, long long max);
    template <class Stored>
    void SetValueType()
    {
        if constexpr (std::is_integral_v<Stored> && !std::is_same_v<Stored, bool>)
            SetValueType(std::numeric_limits<Stored>::min(), std::numeric_limits<Stored>::max());
    }
    // What the user may give: the range within the type's.
    long long Lowest() const;
    long long Highest() const;
    // The value brought into what the user may give.
    long long Limit(long long value) const;

    // The number shown (the stored value, or what the typed text stands for).
    long long GetValue() const;
    // Puts the number or the text into the control as the user would type
    // it; leaving the control reports it.
    void SetValue(long long value);
    void SetValue(int value) { SetValue(static_cast<long long>(value)); }
    void SetValue(const wxString& text) override { wxSpinCtrl::SetValue(text); }

    // Focuses the control and selects all of its text.
    void SetFocus() override;
    // When the user typed another number: brings it into the range and
    // reports it; other text shows the value again.
    void ReportValue() override;

protected:
    wxString ShownState() const override { return GetTextValue(); }
    // The entry is as wide as the longest number of the range and of the
    // stored type, not only of a value shown.
    void GtkSetEntryWidth() override;
    // The toolkit turns the text into the value through this, when the
    // control is left, Enter is pressed or a spin starts.
    GTKInputResult GTKInput(double* value) const override;

private:
    // Reads the range the layout gave, once.
    void KnowRange() const;
    // The value the text stands for: none while it is the text shown or no
    // number, the shown value when it is typed back.
    std::optional<long long> TypedValue() const;
    // Shows the last value shown again.
    void ShowAgain();
    // The toolkit's range: what the user may give, and the value shown.
    void ShowRange(long long value);
    void Report(long long value);
    // Where a step of the toolkit's that gave value lands: inside the
    // range, or one step nearer to it from a stored value outside it.
    long long Stepped(long long value) const;
    void OnKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);

    mutable bool m_rangeKnown = false;
    mutable long long m_min = 0;
    mutable long long m_max = 0;
    // Without a stored type the control holds an int.
    long long m_typeMin = std::numeric_limits<int>::min();
    long long m_typeMax = std::numeric_limits<int>::max();
    // The value shown, none for an unset one.
    std::optional<long long> m_shownValue;
    // A value the user chose without typing it, to report on leaving.
    bool m_offered = false;

    wxDECLARE_DYNAMIC_CLASS(EditorSpinCtrl);
    wxDECLARE_EVENT_TABLE();
};

class EditorTextCtrl : public wxTextCtrl, public EditorValueControl
{
public:
    EditorTextCtrl() = default;
    EditorTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                   const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr)
    {
        Create(parent, id, value, pos, size, style, validator, name);
    }

    // Shows the stored text. Reports nothing. A text the control cannot
    // hold as it is (a lone surrogate) is written only once the user edits it.
    void ShowStored(const wxString& text);
    // Reports the whole text when the user changed it.
    void ReportValue() override;

protected:
    wxString ShownState() const override { return GetValue(); }

private:
    void OnKillFocus(wxFocusEvent& event);

    wxDECLARE_DYNAMIC_CLASS(EditorTextCtrl);
    wxDECLARE_EVENT_TABLE();
};

// A label that reports a left click; its owner gives it its look.
class ClickableLabel : public wxStaticText
{
public:
    ClickableLabel() = default;
    ClickableLabel(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxStaticTextNameStr)
    {
        Create(parent, id, label, pos, size, style, name);
    }

private:
    void OnLeftDown(wxMouseEvent& event);

    wxDECLARE_DYNAMIC_CLASS(ClickableLabel);
    wxDECLARE_EVENT_TABLE();
};
