#pragma once
// The period dialog of the search windows and the presets it shares with the
// date-interval edit. ShowDateIntervalDialog lets the user pick a period by a preset
// button, by month boxes or by typing two dates, and writes it into the caller's two
// date edits; ApplyDateIntervalPreset computes a saved preset again (a saved "this
// month" is the month current when it is applied). "Today" is the clock of
// zdateutils.h.
//
// Preset indexes: 0 today, 1 yesterday, 2 this week (Monday to Sunday), 3 last week,
// 4 this month, 5 the previous 30 days, 6 last month, 7 this year, 8 last year, 9 the
// previous 365 days (today - 364 to today), 10 to 13 the next day, 7, 30 and 365 days
// (from tomorrow); -1 keeps the dates, -2 empties them.

#include "controls/zdateutils.h"
#include "controls/zform.h"

#include <QList>

class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZLabel;

// The period of a preset index 0..13 on the given day; false for any other index.
bool DateIntervalPresetDates(int preset, TDateTime today, TDateTime &from, TDateTime &to);
// From the 1st of the start month to the last day of the end month of the year.
void MonthRangeDates(int year, int startMonth, int endMonth, TDateTime &from, TDateTime &to);
// The range of ticked month boxes (months[0] is January): the first ticked month starts
// it, every later ticked one ends it, and the months between are ticked as well. The
// end month, or 0 when nothing is ticked.
int TickedMonthRange(bool (&months)[12], int &start);

class TfrmDateInterval : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmDateInterval(QWidget *parent = nullptr);

    TZDateEdit *medFrom;
    TZDateEdit *medTo;
    TZLabel *lblFrom;
    TZLabel *lblTo;
    TZButton *btnActualDay;
    TZButton *btnthisweek;
    TZButton *btnActualMonth;
    TZButton *btnActualYear;
    TZButton *btnprevday;
    TZButton *btnprevweek;
    TZButton *btnLastMonth;
    TZButton *btnLastYear;
    TZButton *btnprev30day;
    TZButton *btnprev365day;
    TZButton *btnnextday;
    TZButton *btnnext7day;
    TZButton *btnnext30day;
    TZButton *btnnext365day;
    QList<TZCheckBox *> MonthBoxes;
    TZButton *btnOK;
    TZButton *btnCancel;

    // The button of a preset index 0..13.
    TZButton *PresetButton(int preset) const;
    int Preset() const { return m_preset; }
    TDateTime AcceptedFrom() const { return m_from; }
    TDateTime AcceptedTo() const { return m_to; }

    // Runs the preset of index 0..13 as its button does (without the double-click rule).
    void ApplyPreset(int preset);
    // Loads the dialog for ShowDateIntervalDialog (steps before it is shown).
    void Prepare(const QString &title, TZDateEdit *fromEdit, TZDateEdit *toEdit, int preset, bool monthOnly,
                 bool showNext);

    void ZCheckBox1Click();
    void btnOKClick();
    bool CheckDates();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void presetClicked(int preset);
    bool is_double_click();
    void set_honapok();
    void set_hocheck();

    TDateTime m_from = NoDate;
    TDateTime m_to = NoDate;
    int m_preset = -1;
    TDateTime m_lastPresetClick = 0;
    QString m_title;
    bool m_suppressMonthClick = false;
    bool m_months[12] = {};
    bool m_monthOnly = false;
};

// True when the dialog was closed with OK: the dates are written into the editors and
// the final preset index into preset. Cancel writes nothing.
bool ShowDateIntervalDialog(const QString &title, TZDateEdit *fromEdit, TZDateEdit *toEdit, int &preset,
                            bool monthOnly = false, bool showNext = false);
// -2 empties both editors, -1 does nothing, 0..13 computes the preset into them; any
// other value empties them.
void ApplyDateIntervalPreset(TZDateEdit *fromEdit, TZDateEdit *toEdit, int preset);
