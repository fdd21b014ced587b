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
class QDateEdit;
class QLabel;
class QListWidget;
class QTableWidget;
class TZButton;

// " 1, 15," for the kinds 1 and 15: the marker each branch of the list looks for.
QString CustomerEventTypeMarker(const QList<int> &types);
// The statement of the event list (parameters cusid, ptype, langid, fromdate, todate).
QString BuildCustomerEventsQuery();
// "Visszahívás dátuma 03.05.2026 -> Ügyfél elégedett : Yes" from the stored answer
// ("y", "n" or a blank, then the date); other values stay as they are.
QString CustomerSatisfactionText(const QString &stored);

// The opener a row's "View" runs for the kinds the history does not open itself (not
// tasks, not filings): routine, arguments and owning area; empty for an unknown kind.
TMenuCall CustomerEventOpener(const QVariantMap &row, const QString &ownSiteCode);

class Tcustomer_events_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcustomer_events_frm(int customerId, bool fromPartnerCard, QWidget *owner = nullptr);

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
    QDateEdit *de_from = nullptr;
    QDateEdit *de_to = nullptr;
    QListWidget *dbc_eventtype = nullptr;
    QCheckBox *chk_all_events = nullptr;
    QTableWidget *g_items = nullptr;
    TZButton *b_calendar = nullptr;
    TZButton *b_partner = nullptr;
    TZButton *b_view = nullptr;
    TZButton *b_cancel = nullptr;

    void RefreshPartnerData();
    void RefreshEventList();
    void b_viewClick();
    // The rows of the list (columns in upper case).
    const QList<QVariantMap> &Events() const { return m_events; }

private:
    QList<int> checkedInvoiceTypes() const;
    int m_customerId = 0;
    bool m_loading = true;
    QList<QVariantMap> m_events;
};

void ShowCustomerEvents(int customerId, bool fromPartnerCard = false);
