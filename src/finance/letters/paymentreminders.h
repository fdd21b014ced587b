#pragma once
// "Felszólítás" (`Tfelszolitas_frm`): the candidates of overdue account items grouped by
// partner, reminder type and day, generating new candidates by the selection rules, hiding
// or deleting them, and making reminders of the groups that print on their layout or as the
// fixed reminder.

#include "controls/zform.h"

#include <QIcon>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tfelszolitas_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfelszolitas_frm(QWidget *owner);
    ~Tfelszolitas_frm() override;

    QComboBox *dbc_tipus = nullptr;
    TZComboEdit *CE_partner = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    // Side: 0 customer, 1 supplier, 2 both; kind: 0 automatic, 1 generated, 2 both; made:
    // 0 made, 1 not made, 2 both.
    QButtonGroup *Ki_be_RadioGroup = nullptr, *rg_tipus = nullptr, *rg_keszult = nullptr;
    QWidget *keszultBox = nullptr;
    TZDateEdit *rd_gen = nullptr, *vdat = nullptr, *d_bank = nullptr;
    QCheckBox *cbx_deleted_too = nullptr, *cb_CREDIT_MONITORING_DISABLED = nullptr, *cb_printall = nullptr,
              *cb_attach_invoices = nullptr;
    QLineEdit *meOsszeg = nullptr;
    TZDBCheckComboBox *dbc_site = nullptr;
    QWidget *siteLabel = nullptr;
    QPushButton *btn_search = nullptr, *btn_gen = nullptr, *bt_felsz = nullptr, *btn_del = nullptr, *btn_mod = nullptr,
                *btn_contacts = nullptr, *btn_cusdata = nullptr,
                *btn_sent = nullptr, *btn_view = nullptr, *btn_totals = nullptr, *btn_items = nullptr,
                *btn_exit = nullptr;
    TZcxGridDBTableView *tvGroups = nullptr, *tvItems = nullptr;
    int customerId = 0;

    void SetCustomer(int id);
    void ListGroups();
    // "Új": candidates by the selection rules; false when the server refused.
    bool Generate();
    // "Felszólítás készítés".
    void MakeReminders();
    // "Töröl": the chosen groups' candidates when the groups were used last, else the current
    // candidate hidden or listed again.
    void DeleteOrToggle();
    void ViewDocument();
    // "Módosít": the current candidate in its editor; the groups again after a save.
    void EditCurrent();
    // "Check contacts": whether each group's partner has an e-mail address and a mobile.
    void CheckContacts();
    // "Customer data": the current group's partner card, then the groups again.
    void EditCustomer();
    TZRpcClientDBQuery *Groups() const { return m_groups.get(); }
    TZRpcClientDBQuery *Candidates() const { return m_items.get(); }

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadItems();
    void enableCommands();
    bool makeOne(int position, bool printAll);

    std::unique_ptr<TDataSource> m_groupSource, m_itemSource;
    std::unique_ptr<TZRpcClientDBQuery> m_groups, m_items;
    bool m_groupsUsedLast = false;
    bool m_reloading = false;
    bool m_sending = false;
    // The side, hidden and date conditions of the last group list, for its candidates.
    QString m_itemConditions;
};

// The window for a partner (0 for none); for a user with "account_mod_customer" or
// "account_mod_supplier".
void ShowPaymentReminders(QWidget *owner, int customerId);
void RegisterPaymentReminders();
// The picture of a contact column's value: "y" the first (an address to send to), "n"
// the second; none for a value not checked yet.
QIcon ReminderContactImage(const QString &value);
