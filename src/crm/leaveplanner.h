#pragma once
// The leave planner ("Szabadság tervező"): week by week the attendance kind of every
// person of the chosen business lines, each kind in its colour. A kind chosen in the
// legend is painted onto a day with the mouse (on the common row for every person of
// the lines); a day can be split into timed parts in the attendance item editor.

#include "controls/zform.h"

#include <QColor>
#include <QDate>
#include <QList>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class TDataSource;
class TZButton;
class TZDBCheckComboBox;
class TZDateEdit;
class TZMemTable;
class TZcxDateNavigator;
class TZcxGrid;
class TZcxGridDBTableView;
class TZcxScheduler;

// One attendance kind of a legend.
struct THolidayKind
{
    int id = 0;
    QString name;
    QColor color;
};

class Tholidays_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tholidays_frm(QWidget *owner = nullptr);
    ~Tholidays_frm() override;

    TZDBCheckComboBox *dbc_agazat = nullptr;
    QLabel *l_today = nullptr;
    TZcxDateNavigator *cxScheduler2 = nullptr;
    QListWidget *g_colors = nullptr;
    TZButton *b_modify = nullptr;
    QCheckBox *work_in_saturday = nullptr;
    QCheckBox *work_in_sunday = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *ZButton1 = nullptr;
    TZButton *cus_print = nullptr;
    TZButton *cus_export = nullptr;
    TZButton *b_close = nullptr;
    TZMemTable *m_cus() const { return m_week.get(); }
    const QList<THolidayKind> &Legend() const { return m_legend; }

    QDate Monday() const { return m_monday; }
    int ChosenKind() const { return m_kind; }
    void SelectDay(const QDate &day);
    void re_fresh();
    void g_colorsCellClick(int row);
    // The click on a day cell (day 1 to 7) of a grid row; false: a right click.
    void gridCellClick(int row, int day, bool left);
    void b_modifyClick();
    void ZButton1Click();
    void work_in_saturdayClick(QCheckBox *box);
    // The business line condition sent with the week (empty: none chosen).
    QString SectorCondition() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadLegend();
    QColor kindColor(const QVariant &kind) const;
    QVariant cell(int row, const QString &field) const;
    std::unique_ptr<TZMemTable> m_week;
    std::unique_ptr<TDataSource> m_source;
    QList<THolidayKind> m_legend;
    QDate m_monday;
    int m_kind = -1;
    int m_day = 0;
    int m_x = -1;
    bool m_busy = false;
};

// The attendance item editor of one person's day.
class Tholiday_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tholiday_item_frm(const QList<THolidayKind> &legend, const QString &name, int personId, const QDate &date,
                      int rowKind, QWidget *owner = nullptr);
    QLabel *l_name = nullptr;
    TZcxScheduler *cal = nullptr;
    QListWidget *g_colors = nullptr;
    TZDateEdit *de_date = nullptr;
    TZButton *b_save = nullptr;

    void insert_event(const QDateTime &start, const QDateTime &end, int kind, const QString &guid);
    void g_colorsCellClick(int row);
    void b_saveClick();
    int SavedKind() const { return m_savedKind; }
    QString DayText() const { return m_dayText; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<THolidayKind> m_legend;
    int m_personId;
    QDate m_date;
    int m_rowKind;
    int m_savedKind = 0;
    QString m_dayText;
};

// The editor for a person's day: kind and day text are updated when it was saved.
bool EditHolidayItem(const QList<THolidayKind> &legend, const QString &name, int personId, int &kind,
                     QString &dayText, const QDate &date, int rowKind);
void ShowLeavePlanner();
