#pragma once
// The partner card's sub-pages that read their data only when they become active:
// balances, partner groups, relations to other partners, purchases, tenders and tasks.
// The card hands each page its partner and whether it is being edited; the lists and
// the small writes of a page (a group linked, a relation deleted) go to the server at
// once, not with the card's save.

#include "controls/zform.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QComboBox;
class QScrollArea;
class QEvent;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZCurrencyEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZcxGridDBTableView;

namespace qiro::partners {

// What the card tells its pages about the shown partner.
struct TCardPageContext
{
    int cusId = 0;
    int versionId = 0;
    QString fullName;
    QString guid;
    bool editable = false;
    bool linkedMode = false;
};

// Small helpers the card's pages share.
TZRpcClientDBSession *CardPageSession();
// The language index the pages' statements expect (the active language plus one).
int CardPageLanguage();
void CardPageBind(TZRpcClientDBQuery *query, const char *name, const QVariant &value);
TZButton *CardPageButton(QWidget *parent, const char *name, int textId, const char *caption);
// The body of a page that holds more rows than the card's short page area shows: the
// page scrolls it, so its rows keep their heights instead of lying over each other.
// The page gets its layout here; the body is named after the page ("<page>_body").
QWidget *CardPageScrollBody(QWidget *page);
// A wheel turned over a choice or number field of the scrolled page scrolls the page
// unless the field has the focus, so scrolling never changes a value unseen.
void GuardScrolledFields(QScrollArea *area);
// The date of a date edit; a null date when it is empty.
QDate CardPageDate(TZDateEdit *edit);
// Whether a focus-out event moved the focus within its window (a dialog opening over
// it, or another window taking the focus, is no leaving of the field).
bool LeftWithinWindow(const QEvent *event);
// Prints the partner's data-protection statement from the template; a failure is told.
void PrintPdpStatementTemplate(QWidget *owner, int cusId, const QString &templateCode);

} // namespace qiro::partners

// A card page: Load reads its data for the partner unless it shows that partner already.
class TCusCardPage : public QWidget
{
    Q_OBJECT
public:
    explicit TCusCardPage(QWidget *parent = nullptr);
    ~TCusCardPage() override;
    virtual void Load(const qiro::partners::TCardPageContext &context, bool force = false) = 0;
    const qiro::partners::TCardPageContext &Context() const { return m_context; }

protected:
    qiro::partners::TCardPageContext m_context;
};

// "Egyenlegek": the partner's balances, total, overdue and not yet due, read only.
class TCusBalancePage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusBalancePage(QWidget *parent = nullptr);
    ~TCusBalancePage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    TZCurrencyEdit *cue_incoming_ballance = nullptr, *cue_incoming_ballance_lej = nullptr,
                   *cue_incoming_ballance_nem = nullptr, *cue_outgoing_ballance = nullptr,
                   *cue_outgoing_ballance_lej = nullptr, *cue_outgoing_ballance_nem = nullptr,
                   *cue_service_balance = nullptr, *cue_service_balance_lej = nullptr,
                   *cue_service_balance_nem = nullptr, *cue_car_balance = nullptr, *cue_car_balance_lej = nullptr,
                   *cue_car_balance_nem = nullptr, *cue_eloleg = nullptr, *cue_eloleg_lej = nullptr,
                   *cue_eloleg_nem = nullptr, *cue_kim_nyit = nullptr, *cue_kim_nyit_lej = nullptr,
                   *cue_kim_nyit_nem = nullptr, *cue_egyeb = nullptr, *cue_egyeb_lej = nullptr,
                   *cue_egyeb_nem = nullptr;
    // "Folyószámla lekérdezés és karbantartás": the finance area's customer account.
    TZButton *b_accounts = nullptr;
    TZRpcClientDBQuery *qry() const { return m_qry.get(); }

private:
    std::unique_ptr<TZRpcClientDBQuery> m_qry;
};

// "Partner csoportok": the groups the partner belongs to, groups added and removed.
class TCusGroupsPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusGroupsPage(QWidget *parent = nullptr);
    ~TCusGroupsPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    TZcxGridDBTableView *tv_custype = nullptr;
    TZButton *b_custype_insert = nullptr, *b_custype_disc_insert = nullptr, *b_custype_sales_insert = nullptr,
             *b_custype_delete = nullptr, *b_custype_log = nullptr, *b_custype_discount = nullptr,
             *b_custype_contract_discount = nullptr;
    TZRpcClientDBQuery *q_types() const { return m_query.get(); }

    // The standard flag of the button: "R" discount, "M" marketing, else the NUL character.
    void b_custype_insertClick(TZButton *button);
    void b_custype_deleteClick();
    void b_custype_logClick();
    void b_custype_discountClick();
    void b_custype_contract_discountClick();
    void SetButtons();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reload(int typeId);
    QVariant rowValue(const char *field) const;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// "Kapcsolatok": the partners related above and below this one, and the others with
// the same tax number.
class TCusContactsPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusContactsPage(QWidget *parent = nullptr);
    ~TCusContactsPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;
    // relationId: the relation to select afterwards (0: the current one).
    void LoadPartnerContacts(int relationId, bool force);

    TZcxGridDBTableView *tv_contact = nullptr;
    TZButton *b_contact_insert = nullptr, *b_contact_update = nullptr, *b_contact_show = nullptr,
             *b_contact_delete = nullptr, *b_contact_cus_view = nullptr, *b_contact_log = nullptr;
    TZCheckBox *cb_contact_deleted = nullptr, *cb_contact_superior = nullptr, *cb_contact_inferior = nullptr;
    TZRpcClientDBQuery *q_contacts() const { return m_query.get(); }

    void b_contact_insertClick();
    // Mode 1 modify, 2 view.
    void b_contact_updateClick(int mode);
    void b_contact_deleteClick();
    void b_contact_cus_viewClick();
    void b_contact_logClick();
    void SetButtons(bool withInsert = true);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant rowValue(const char *field) const;
    int liveRelationsOfCategory(int category) const;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    int m_loadedFor = -1;
};

// "Vásárlások": the partner's outgoing invoices by period and sales area.
class TCusSalesPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusSalesPage(QWidget *parent = nullptr);
    ~TCusSalesPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;
    // The period and sales-area boxes of the search page's purchase criteria.
    void CopyCriteria(const QDate &from, const QDate &to, const QList<bool> &boxes);

    TZDateEdit *de_sale_from = nullptr, *de_sale_to = nullptr;
    TZCheckBox *cb_sale_new_vehicle = nullptr, *cb_sale_used_vehicle = nullptr, *cb_sale_rent_vehicle = nullptr,
               *cb_sale_parts = nullptr, *cb_sale_service = nullptr, *cb_sale_others = nullptr,
               *cb_sale_other_site_items = nullptr;
    TZButton *b_sale_search = nullptr, *b_sale_show = nullptr;
    // "&---": the period in the date-interval dialog.
    TZButton *ZButton1 = nullptr;
    TZcxGridDBTableView *tv_sale = nullptr;
    TZRpcClientDBQuery *q_sale_invoice() const { return m_query.get(); }
    // The condition lines the last search put into the statement.
    QString LastCondition() const { return m_condition; }

    void b_sale_searchClick();
    void b_sale_showClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeQuery();
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    QString m_condition;
};

// "Árajánlatok": the partner's vehicle tenders by period and state.
class TCusTenderPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusTenderPage(QWidget *parent = nullptr);
    ~TCusTenderPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    TZDateEdit *de_tender_from = nullptr, *de_tender_to = nullptr;
    TZCheckBox *cb_tender_live = nullptr, *cb_tender_not_realized = nullptr, *cb_tender_realized = nullptr;
    TZButton *b_tender_search = nullptr, *b_tender_show = nullptr;
    // "&---": the period in the date-interval dialog.
    TZButton *ZButton2 = nullptr;
    TZcxGridDBTableView *tv_tender = nullptr;
    TZRpcClientDBQuery *q_tender() const { return m_query.get(); }

    void b_tender_searchClick();
    void b_tender_showClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeQuery();
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// "Feladatok": the tasks linked to the partner by state and registration period.
class TCusTaskPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusTaskPage(QWidget *parent = nullptr);
    ~TCusTaskPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    QComboBox *dbcmb_task_category = nullptr;
    TZDateEdit *de_task_from = nullptr, *de_task_to = nullptr;
    TZCheckBox *cb_task_just_own = nullptr;
    TZButton *b_task_search = nullptr, *b_task_insert = nullptr, *b_task_calendar = nullptr;
    TZcxGridDBTableView *tv_task = nullptr;
    TZRpcClientDBQuery *q_task() const { return m_query.get(); }

    void b_task_searchClick();
    // "Új" (a new task) or "Naptár" (the current task) in the task calendar.
    void b_task_insertClick(bool calendar);

private:
    void closeQuery();
    void setButtons();
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    bool m_loading = false;
};

// "Tevékenységi körök": the partner's fields of activity, linked and unlinked at once.
class TCusActivityPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusActivityPage(QWidget *parent = nullptr);
    ~TCusActivityPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    TZcxGridDBTableView *tv_activity = nullptr;
    TZButton *b_activity_insert = nullptr, *b_activity_delete = nullptr, *b_activity_show = nullptr,
             *b_activity_log = nullptr;
    TZRpcClientDBQuery *q_link_activity() const { return m_query.get(); }
    // Whether the card changes an existing partner (not a new one).
    bool Modifying = false;

    void RefreshActivityLinks(int linkId, bool force);
    // The partner's link to the activity (0: none) and whether it is deleted.
    int FindActivityLink(int cusId, int activityId, bool &deleted);
    void b_activity_insertClick();
    void b_activity_deleteClick();
    void b_activity_showClick();
    void b_activity_logClick();
    void SetButtons();

private:
    QVariant rowValue(const char *field) const;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};
