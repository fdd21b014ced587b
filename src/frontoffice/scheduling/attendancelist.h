#pragma once
// The attendance list ("Jelenlét lista"): the workshop workers' attendance over a period, as
// the server's monthly summary per worker and day, as the entries themselves (new, modify,
// delete), and as a calendar of workers by days in which each day's entry is a coloured mark.

#include "controls/zform.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZDBLookupComboBox;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// What the list's filters say, for the two server calls.
struct TAttendanceFilter
{
    QDate from, to;
    int worker = 0, group = 0;
    QTime start, half, end;
    int lunchMinutes = 0;
    bool allTypes = false, allWorkers = false;
    // Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked (no filter).
    int subcontractors = Qt::PartiallyChecked;
};

// The document of the monthly summary: dates "yyyy.mm.dd" (empty when not given), the worker
// or else the group, the three times as hours of the day and the lunch break as hours
// (both rounded to two decimals), and the flags.
QJsonObject AttendanceRegisterRequest(const TAttendanceFilter &filter);
// The document of the entries of one worker (0: all) over the period.
QJsonObject AttendanceItemsRequest(int worker, const QDate &from, const QDate &to, bool allTypes);
// The caption of a day column of the calendar: "d.m." without leading zeros.
QString AttendanceDayCaption(const QDate &day);

class Tattandance_register_list_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tattandance_register_list_frm(QWidget *owner = nullptr);
    ~Tattandance_register_list_frm() override;

    TZDBLookupComboBox *cb_worktype = nullptr, *cb_worker = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *b_period = nullptr;
    QTimeEdit *dtp_wt_start = nullptr, *dtp_wt_half = nullptr, *dtp_wt_end = nullptr;
    QSpinBox *dtp_lunch = nullptr;
    QCheckBox *chk_all_types = nullptr, *chk_all_workers = nullptr, *chk_subcontractors = nullptr;
    TZButton *b_search = nullptr;
    QTabWidget *pc_main = nullptr;
    TZcxGrid *grid_monthly = nullptr, *grid_items = nullptr;
    TZcxGridDBTableView *tv_monthly = nullptr, *tv_items = nullptr;
    QTableWidget *tv_calendar = nullptr;
    TZButton *b_details = nullptr, *b_mod = nullptr, *b_del = nullptr;
    TZButton *b_expand = nullptr, *b_collapse = nullptr, *b_print = nullptr, *b_xls = nullptr,
             *b_types = nullptr;
    TZButton *b_close = nullptr;

    enum Page
    {
        pgMonthly = 0,
        pgItems = 1,
        pgCalendar = 2
    };
    // The day cell's record in the calendar matrix.
    enum CellRole
    {
        crEntry = Qt::UserRole + 1,
        crType,
        crHours,
        crTotal,
        crColor,
        crStart,
        crEnd,
        crDescription,
        crDay,
        crWorker
    };

    TAttendanceFilter Filter() const;
    QString ReportTitle() const { return m_title; }
    int CurrentWorker() const { return m_currentWorker; }
    TZRpcClientDBQuery *MonthlyData() const { return q_monthly.get(); }
    TZRpcClientDBQuery *ItemsData() const { return q_items.get(); }

    void b_searchClick();
    void b_detailsClick();
    void b_modClick();
    void b_delClick();
    // The calendar matrix built again for the period (nothing when it runs backwards).
    void BuildCalendar();
    void CalendarDoubleClick(int row, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ZFormShow();
    void closeSearch();
    void reloadWorkers();
    void workerChanged();
    void pageChanged(int page);
    void loadItems();
    void updateItemButtons();
    void searchMonthly();
    void rebuildTypeColumns();
    void buildCalendarRow(int row);
    QList<QVariantMap> calendarWorkers() const;
    void exportPage(bool print);
    // The matrix table and its grid filled from the calendar as it is shown.
    void fillMatrix();
    bool editItem(int mode, const QVariantMap &row, const QDateTime &start, const QDateTime &end, int type,
                  bool allTypes);

    std::unique_ptr<TZRpcClientDBQuery> q_monthly, q_items;
    std::unique_ptr<TDataSource> ds_monthly, ds_items;
    // The calendar as a table of workers with a text field per day ("MATRIX_" and the
    // day's number), for printing and export.
    std::unique_ptr<TZMemTable> m_matrix;
    std::unique_ptr<TDataSource> ds_matrix;
    TZcxGrid *grid_matrix = nullptr;
    QString m_title;
    int m_currentWorker = 0;
    int m_lastType = 1;
    int m_page = pgMonthly;
    bool m_loading = false;
    bool m_searchOpen = false;
};

// Opens the list modally.
void ShowAttendanceList(QWidget *owner);
