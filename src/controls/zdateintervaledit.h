#pragma once
// The from-to date range control of the search windows: a from-date and a to-date
// editor with short labels between them and a "..." button that drops down preset
// buttons (this day ... next 365 days), an open-bound bar with two toggles, a Close
// button and twelve month boxes. Callers read FromDate and ToDate; ToDate covers the
// whole last day. Whatever happens while the drop-down is open produces at most one
// OnChange, when it closes. "Today" is the clock of zdateutils.h.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "controls/zdateutils.h"
#include "controls/zform.h"

class TZButton;
class TZCheckBox;
class TZCtrlCaption;
class TZDateEdit;
class TZDateIntervalEdit;
class TZLabel;
class TZPanel;
class TZSpeedButton;

enum TIntervalType
{
    itNoChange,
    itNull,
    itThisDay,
    itThisWeek,
    itThisMonth,
    itThisYear,
    itPrevDay,
    itPrevWeek,
    itPrevMonth,
    itPrev30Day,
    itPrevYear,
    itPrev365Day,
    itNextDay,
    itNext7Day,
    itNext30Day,
    itNext365Day
};

// The preset buttons, numbered as IntervalType - 2.
enum TValidIntervalType
{
    vtThisDay,
    vtThisWeek,
    vtThisMonth,
    vtThisYear,
    vtPrevDay,
    vtPrevWeek,
    vtPrevMonth,
    vtPrev30Day,
    vtPrevYear,
    vtPrev365Day,
    vtNextDay,
    vtNext7Day,
    vtNext30Day,
    vtNext365Day
};
// A set of TValidIntervalType as bits (1 << ordinal).
using TValidIntervals = unsigned;
inline constexpr TValidIntervals kDefaultAutoCloseButtons = 16119;

enum TWindowPosition
{
    wpAbove,
    wpBelow
};

// The texts of the control: labels, the fourteen presets, Close, then the months.
enum TDateIntervalText
{
    ditBeforeFromLabel,
    ditAfterFromLabel,
    ditBeforeToLabel,
    ditAfterToLabel,
    ditThisDay,
    ditThisWeek,
    ditThisMonth,
    ditThisYear,
    ditPrevDay,
    ditPrevWeek,
    ditPrevMonth,
    ditPrevYear,
    ditPrev30Day,
    ditPrev365Day,
    ditNextDay,
    ditNext7Day,
    ditNext30Day,
    ditNext365Day,
    ditClose,
    ditMonth01,
    ditTextCount = ditMonth01 + 12
};

// The language ids shared by date-interval edits; the first one created is the
// process-wide default, which new edits take.
class TZDateIntervalEditLangIDs : public QObject
{
    Q_OBJECT
public:
    explicit TZDateIntervalEditLangIDs(QObject *parent = nullptr);
    ~TZDateIntervalEditLangIDs() override;

    int ID(TDateIntervalText text) const { return m_ids[text]; }
    // A changed id is applied to every registered edit.
    void SetID(TDateIntervalText text, int value);
    void AddEdit(TZDateIntervalEdit *edit);
    void RemoveEdit(TZDateIntervalEdit *edit);
    void ApplyTo(TZDateIntervalEdit *edit) const;
    const QList<TZDateIntervalEdit *> &Edits() const { return m_edits; }

    static TZDateIntervalEditLangIDs *Default();

private:
    int m_ids[ditTextCount];
    QList<TZDateIntervalEdit *> m_edits;
};

// The drop-down window.
class TDateForm : public TZForm
{
    Q_OBJECT
public:
    explicit TDateForm(TZDateIntervalEdit *edit);
    TZPanel *ControlPanel;

signals:
    void Deactivated();

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

class TZDateIntervalEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TZDateIntervalEdit(QWidget *parent = nullptr);
    ~TZDateIntervalEdit() override;

    // Room for both whole dates, the labels beside them and the button: a layout never
    // squeezes the dates below it.
    QSize minimumSizeHint() const override;

    TDateTime FromDate() const;
    void SetFromDate(TDateTime value);
    // 0 when empty; with ToDateOffset the end of the day (date + 0.99999).
    TDateTime ToDate() const;
    void SetToDate(TDateTime value);
    bool FromIgnore() const;
    void SetFromIgnore(bool value);
    bool ToIgnore() const;
    void SetToIgnore(bool value);
    TIntervalType IntervalType() const { return m_intervalType; }
    void SetIntervalType(TIntervalType value);
    bool ToDateOffset() const { return m_toDateOffset; }
    void SetToDateOffset(bool value) { m_toDateOffset = value; }
    bool AllowFutureControls() const { return m_allowFuture; }
    void SetAllowFutureControls(bool value);
    bool SingleMonthMode() const { return m_singleMonth; }
    void SetSingleMonthMode(bool value);
    TValidIntervals AutoCloseButtons() const { return m_autoClose; }
    void SetAutoCloseButtons(TValidIntervals value) { m_autoClose = value; }
    bool ControlPanelAutoPosition() const { return m_autoPosition; }
    void SetControlPanelAutoPosition(bool value) { m_autoPosition = value; }
    TWindowPosition ControlPanelPosition() const { return m_position; }
    void SetControlPanelPosition(TWindowPosition value) { m_position = value; }
    Qt::Alignment ControlPanelAlignment() const { return m_alignment; }
    void SetControlPanelAlignment(Qt::Alignment value) { m_alignment = value; }
    TZDateIntervalEditLangIDs *LangIDs() const { return m_langIDs; }
    void SetLangIDs(TZDateIntervalEditLangIDs *value);
    // The caption link of a text of the control.
    TZCtrlCaption *Caption(TDateIntervalText text) const;

    void BeginUpdate();
    void EndUpdate();
    void SetMonth(int year, int month);
    void SetDropDownVisible(bool value);
    bool DroppedDown() const { return m_droppedDown; }
    void UncheckMonths();
    void LayoutControlPanel();
    void PositionControlPanel();
    virtual void UpdateControls();

    // The parts, for windows and tests.
    TZDateEdit *FromEdit() const { return m_fromEdit; }
    TZDateEdit *ToEdit() const { return m_toEdit; }
    TZButton *DropDownButton() const { return m_dropButton; }
    TDateForm *DropDown() const { return m_form; }
    TZButton *PresetButton(TValidIntervalType type) const { return m_presets[type]; }
    TZButton *CloseButton() const { return m_close; }
    TZCheckBox *MonthBox(int month) const { return m_months.value(month - 1); }
    TZSpeedButton *FromToggle() const { return m_fromToggle; }
    TZSpeedButton *ToToggle() const { return m_toToggle; }

signals:
    void OnChange();

protected:
    virtual void Change();
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TZDateIntervalEditLangIDs;
    void DateChanged();
    void PresetClick(TValidIntervalType type);
    void MonthClick(int month);
    void ToggleClick();
    void applyToggle(bool from, bool down);
    void applyIntervalDates(TIntervalType value);
    QList<TZLabel *> labels() const;

    TZDateEdit *m_fromEdit;
    TZDateEdit *m_toEdit;
    TZLabel *m_beforeFrom;
    TZLabel *m_afterFrom;
    TZLabel *m_beforeTo;
    TZLabel *m_afterTo;
    TZButton *m_dropButton;
    TDateForm *m_form;
    TZButton *m_close;
    TZButton *m_presets[14];
    TZPanel *m_bar;
    TZSpeedButton *m_fromToggle;
    TZSpeedButton *m_toToggle;
    TZPanel *m_monthPanel;
    QList<TZCheckBox *> m_months;
    QPointer<TZDateIntervalEditLangIDs> m_langIDs;

    TIntervalType m_intervalType = itNoChange;
    bool m_toDateOffset = true;
    bool m_allowFuture = true;
    bool m_singleMonth = false;
    TValidIntervals m_autoClose = kDefaultAutoCloseButtons;
    bool m_autoPosition = true;
    TWindowPosition m_position = wpBelow;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_updateCount = 0;
    bool m_changePending = false;
    bool m_inLayout = false;
    bool m_suppressMonthClick = false;
    bool m_droppedDown = false;
    bool m_inDateChanged = false;
    TDateTime m_lastPresetClick = 0;
    int m_selectedMonth = 0;
    QString m_blankText;
};
