#pragma once
// The name days window: one month, the picked date and the forenames whose name day
// falls on it in the installation's default country.

#include "controls/zform.h"

#include <QDate>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class TZButton;
class TZDateEdit;
class TZMemTable;
class TZMonthCalendar2;
class TZRpcClientDBQuery;

class Tnameday_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnameday_frm(QWidget *owner = nullptr);
    ~Tnameday_frm() override;

    QLabel *lb_date;
    QLabel *lb_name;
    TZMonthCalendar2 *Calendar;
    TZButton *bPrevious;
    TZButton *bNext;
    TZButton *bGoToToday;
    TZButton *bGoToDate;
    QLabel *lb_year;
    QSpinBox *spe_year;
    TZButton *btn_exit;
    QMenu *popup_calendar;
    TZMemTable *mt_nameday() const { return m_names.get(); }

    // Reads the name days of the default country.
    void nameday_init();
    // The names of the date's day, joined by the separator.
    QString CollectNamedays(const QString &separator, const QDate &date);
    void CalendarChange();
    void bGoToDateClick();

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TZMemTable> m_names;
    QDate m_date;
};

void ShowNamedayWindow();
// The names of the date joined by the separator (the rows are read once, by the first call).
QString NamedaysOfDate(const QString &separator, const QDate &date);
// "Dátumhoz ugrás": one date asked for.
class TGoToDate_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TGoToDate_frm(QWidget *owner = nullptr);

    QLabel *lbDate;
    TZDateEdit *deDate;
    QPushButton *bOk;
    QPushButton *bCancel;
};

// Asks for a date, starting from `date` (an invalid date: an empty edit); true with the
// date when the user confirmed one, false on cancel or an empty date, `date` unchanged.
bool AskGoToDate(QWidget *owner, QDate &date);
// The same under the caller's caption, shown as given in every language (empty: the
// dialog's own).
bool AskGoToDate(QWidget *owner, QDate &date, const QString &caption);
