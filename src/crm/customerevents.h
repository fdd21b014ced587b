#pragma once
// The partner history ("Partner történet"): one partner's master data, groups,
// customer managers and turnover, and everything done with it in one dated list of
// events of the chosen kinds and period; a row opens in the window of its kind.

#include "controls/zform.h"
#include "shell/menudefinition.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QCheckBox;
class QLabel;
class QListWidget;
class QColor;
class QTableWidget;
class TZButton;
class TZDateEdit;
class Tsscload_frm;
class TDataSet;

// " 1, 15," for the kinds 1 and 15: the marker each branch of the list looks for.
QString CustomerEventTypeMarker(const QList<int> &types);
// The statement of the event list (parameters cusid, ptype, langid, fromdate, todate);
// with the installation's invoice types ("1, 2, 7"), the invoices keep to them.
QString BuildCustomerEventsQuery(const QString &invoiceTypes = QString());
// The same list of one worker's events (parameters usrid, ptype, langid, fromdate, todate,
// usr_id the logged-in user, pins, pupd, pdel the names of the change actions): what he
// made or handled, and with withChanges what he changed in the master data (the change log
// is read only with its own right).
QString BuildWorkerEventsQuery(const QString &invoiceTypes = QString(), bool withChanges = true);
// The kind of the master-data changes, which have no window of their own.
inline constexpr int kMasterDataChange = 19;
// The kinds of events by id with their names; the master-data changes (19) are a worker's.
QList<QPair<int, QString>> EventKindNames(bool withMasterData);
// The installation's invoice types of the invoice-type lookup, joined by ", " (only
// whole numbers are taken); empty when the lookup has none.
QString CustomerEventInvoiceTypes(TDataSet *types);
// "Visszahívás dátuma 03.05.2026 -> Ügyfél elégedett : Yes" from the stored answer
// ("y", "n" or a blank, then the date); other values stay as they are.
QString CustomerSatisfactionText(const QString &stored);

// Names each row's kind (EVENTTYPE) and direction (INOUT_TYPE_NAME).
void NameEventRows(QList<QVariantMap> &rows);
// Complaints stand out in the lists of events.
bool IsComplaintEventRow(const QVariantMap &row);
// The colours a complaint row is drawn in (the style sheet's complaint colours).
void ComplaintRowColors(QColor &textColor, QColor &brush);
// Names the rows (NameEventRows) and shows them in the grid, a column per field given;
// complaints stand out.
void ShowEventRows(QTableWidget *grid, QList<QVariantMap> &rows, const QStringList &fields);

// The opener a row's "View" runs for the kinds the history does not open itself (not
// tasks, not filings): routine, arguments and owning area; empty for an unknown kind.
TMenuCall CustomerEventOpener(const QVariantMap &row, const QString &ownSiteCode);

// "View" of a row: tasks in the calendar of the given partner (kind 3) or user (kind 2),
// filings in the document register, the rest by their opener.
void OpenEventRow(QWidget *owner, const QVariantMap &row, int calendarId, const QString &calendarName,
                  int calendarKind);

class Tcustomer_events_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcustomer_events_frm(int customerId, bool fromPartnerCard, QWidget *owner = nullptr);

    QLabel *l_title = nullptr;
    QLabel *l_name = nullptr;
    QLabel *l_address = nullptr;
    QLabel *l_phone = nullptr;
    QLabel *l_code = nullptr;
    QLabel *l_email = nullptr;
    QLabel *l_vip = nullptr;
    QLabel *l_birthday = nullptr;
    QLabel *l_nameday = nullptr;
    QLabel *l_complaint = nullptr;
    QLabel *l_netto_full = nullptr;
    QLabel *l_netto_prev_year = nullptr;
    QLabel *l_db_full = nullptr;
    QLabel *l_db_prev_year = nullptr;
    QCheckBox *chk_newcar = nullptr;
    QCheckBox *chk_usedcar = nullptr;
    QCheckBox *chk_rental = nullptr;
    QCheckBox *chk_parts = nullptr;
    QCheckBox *chk_service = nullptr;
    QCheckBox *chk_other = nullptr;
    QTableWidget *g_types = nullptr;
    QTableWidget *g_managers = nullptr;
    TZDateEdit *de_from = nullptr;
    TZDateEdit *de_to = nullptr;
    TZButton *b_dates = nullptr;
    QListWidget *dbc_eventtype = nullptr;
    QCheckBox *chk_all_events = nullptr;
    QTableWidget *g_items = nullptr;
    TZButton *b_calendar = nullptr;
    TZButton *b_partner = nullptr;
    TZButton *b_view = nullptr;
    TZButton *b_list = nullptr;
    TZButton *b_crit_load = nullptr;
    TZButton *b_crit_save = nullptr;
    TZButton *b_crit_default = nullptr;
    TZButton *b_cancel = nullptr;

    void RefreshPartnerData();
    void RefreshEventList();
    void b_viewClick();
    void b_listClick();
    void b_crit_loadClick();
    void b_crit_saveClick();
    void b_crit_defaultClick();
    // The user's default criteria set of the window (his own before the one of all
    // users); without exactly one, the window's defaults stay.
    void LoadDefaultCriteria();
    // The date-interval preset shown (-1 none).
    int DatePreset() const { return m_datePreset; }
    // The rows of the list (columns in upper case).
    const QList<QVariantMap> &Events() const { return m_events; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    QList<int> checkedInvoiceTypes() const;
    QList<std::pair<int, QCheckBox *>> criteriaBoxes() const;
    QList<int> selectedEventTypes() const;
    void selectEventTypes(const QList<int> &types);
    void applyCriteriaSet(const Tsscload_frm &form);
    void applyDefaults();
    int m_customerId = 0;
    bool m_loading = true;
    int m_datePreset = 9;
    // The invoice types the installation lists (its invoice branches keep to them).
    QString m_invoiceTypes;
    QList<QVariantMap> m_events;
};

// The window number of the history's saved criteria sets.
inline constexpr int kCustomerEventsCriteriaFormId = 141;

void ShowCustomerEvents(int customerId, bool fromPartnerCard = false);
