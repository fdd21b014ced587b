#pragma once
// The bank data query ("Bank adatok lekérdezése", `TbnezForm`): the booked statements of
// the own accounts, heads and items, found by the criteria or, from the event log, one
// statement by its guid; an item opened, the statement opened for a change, its change
// log, the resend of the chosen statements.

#include "controls/zform.h"
#include "finance/core/bankquerydocs.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZDBCheckComboBox;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class TbnezForm : public TZForm
{
    Q_OBJECT
public:
    explicit TbnezForm(QWidget *owner = nullptr, const QString &projectCode = QString(),
                       const QString &statementGuid = QString());
    ~TbnezForm() override;

    QComboBox *penztComboBox = nullptr, *RG_tetel = nullptr, *Ki_be_RadioGroup = nullptr;
    QLineEdit *nsorsz = nullptr, *szszEdit = nullptr, *mennytol = nullptr, *mennyig = nullptr,
              *e_project = nullptr, *ComboEdit3 = nullptr;
    TZDBCheckComboBox *cbjogcimek = nullptr;
    QPushButton *b_customer = nullptr, *spbjogcim = nullptr, *b_prjsel = nullptr, *b_interval = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QCheckBox *hianyos = nullptr, *cb_curr_manual = nullptr;
    QPushButton *keresBitBtn = nullptr, *listaBitBtn = nullptr, *ftorlBitBtn = nullptr, *kilepbtn = nullptr,
                *bt_ujrakuld = nullptr, *bt_history = nullptr, *rbtetel = nullptr, *btn_modify = nullptr,
                *BT_anal = nullptr;
    TZcxGridDBTableView *pDBGrid = nullptr, *tetgrid = nullptr;

    TZRpcClientDBDataset *q_tetelek() const { return m_heads.get(); }
    TZRpcClientDBDataset *q_tet() const { return m_items.get(); }
    TBankQueryCriteria Criteria() const;
    void keresBitBtnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter steps to the next field (Shift+Enter to the one before); Alt+J starts a new search.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void torol();
    void chbtetelekClick();
    void loadBookingCodes();
    void b_customerClick();
    void tet_nyit();
    void openItem();
    void updateAnal();
    QString currentText(const char *field) const;

    std::unique_ptr<TZRpcClientDBDataset> m_heads, m_items;
    std::unique_ptr<TDataSource> m_headSource, m_itemSource;
    TZcxGrid *m_headGrid = nullptr, *m_itemGrid = nullptr;
    QList<QWidget *> m_itemCriteria;
    QString m_projectCode, m_statementGuid, m_description;
    int m_customerId = 0;
    bool m_loadingHeads = false, m_itemsFocusedLast = false;
};

// Opens the query modally; without the right "bank_lekerd" nothing opens. With a
// statement guid it shows that statement at once.
void ShowBankQuery(QWidget *owner, const QString &projectCode, const QString &statementGuid,
                   const QDate &date);
void RegisterBankQuery();
