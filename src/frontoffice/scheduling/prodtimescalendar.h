#pragma once
// The productive-times calendar ("Produktív idők naptára"): the productive times of a worker
// group's workers on the planning grid, planned and recorded there (new, modify, show,
// delete), and the calendar settings dialog ("Naptár beállítások") its context menu offers
// for the open window.

#include "controls/zform.h"
#include "frontoffice/scheduling/workergridcalendar.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTime>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTimeEdit;
class TZButton;

struct TProductiveTimesCalendarArgs
{
    QWidget *owner = nullptr;
    // Preset for new entries.
    int jobId = 0;
    int flag = 0;
    QString workOrderText, jobDescription, text;
};

class Tschedule_productive_times_frm : public TWorkerGridCalendarFrm
{
    Q_OBJECT
public:
    explicit Tschedule_productive_times_frm(const TProductiveTimesCalendarArgs &args,
                                            QWidget *owner = nullptr);

    int DescriptionMode() const { return m_descriptionMode; }
    // "Naptár beállítások": the settings dialog, applied to this window's grid on OK.
    void EditSettings();

protected:
    QList<TGridEntry> ReadEntries(const QVariant &group) override;
    QString ItemLine(const TData *item) const override;
    void NewClick() override;
    QString EditRight() const override;
    void OpenEntry(const TData *item, int mode) override;
    void DeleteEntry(const TData *item) override;

private:
    TProductiveTimesCalendarArgs m_args;
    int m_descriptionMode = 0;
};

// Opens the calendar modally with the job's values preset for new entries; true when it
// closed with OK (it closes with "Kilép").
bool ShowProductiveTimesCalendar(const TProductiveTimesCalendarArgs &args);

// The settings of a planning grid that the settings dialog edits.
struct TCalendarSettings
{
    // Qt::DayOfWeek values of the days off.
    QList<int> weekends{Qt::Saturday, Qt::Sunday};
    // 0 Sunday, 1 Monday ... 5 Friday.
    int firstDayOfWeek = 1;
    int timeScale = 15;
    QTime workBegin{8, 0}, workEnd{17, 0};
    QColor workTimeColor, weekendColor;
};

class Tcalsetup_frm : public TZForm
{
    Q_OBJECT
public:
    Tcalsetup_frm(const TCalendarSettings &settings, QWidget *owner = nullptr);

    QComboBox *cb_first_day = nullptr;
    QSpinBox *se_time_scale = nullptr;
    QTimeEdit *te_begin = nullptr, *te_end = nullptr;
    TZButton *b_work_color = nullptr, *b_weekend_color = nullptr;
    // Monday to Sunday: checked for working days.
    QList<QCheckBox *> chk_days;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    TCalendarSettings Settings() const;

private:
    void chooseColor(TZButton *button, QColor &color);
    void showColor(TZButton *button, const QColor &color);

    QColor m_workColor, m_weekendColor;
};

// True on OK with the settings changed.
bool EditCalendarSettings(TCalendarSettings &settings, QWidget *owner = nullptr);
