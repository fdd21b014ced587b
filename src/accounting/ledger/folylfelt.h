#pragma once
// "Folyószámla lista": the statement of one or more customer or supplier accounts of one
// statement kind, per account and accounting customer, the posted items with their open
// remainders as of a last settlement date; open items only or all, one site, one
// customer, a date range; printed and exported.

#include "accounting/core/kmdimensionsql.h"
#include "accounting/ledger/kmdimval.h"

#include "controls/zform.h"

#include <QDate>
#include <QList>

#include <memory>

class QLabel;
class QListWidget;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZComboBox;
class TZDateEdit;
class TZEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tfolyosz_felt : public TZForm
{
    Q_OBJECT
public:
    explicit Tfolyosz_felt(QWidget *owner = nullptr);
    ~Tfolyosz_felt() override;

    // "&Feltétel törlés": the conditions back to their start.
    void torl();
    // Adds an account from the picker, with the checks of the statement kind and dimension.
    void AddAccount();
    void RemoveSelectedAccount();
    void ChooseStatementValue();
    // "Kereses": the statement of the listed accounts.
    void Search();
    void PrintList();
    QList<int> AccountIds() const { return m_accountIds; }
    int RowCount() const;
    QString ListTitle() const { return m_title; }

    QListWidget *talca_box = nullptr;
    TZCheckBox *cbMinden = nullptr, *cbKiegyenlitettek = nullptr, *cbTetelesen = nullptr, *cbNullas = nullptr;
    TZEdit *dim_nev = nullptr;
    QLabel *lblDimErtek = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr, *LastCloseDatum = nullptr;
    TZComboBox *telep = nullptr;
    TZButton *btnKereses = nullptr, *btnTorles = nullptr, *btnAdd = nullptr, *btnLista = nullptr, *btnMegsem = nullptr,
             *btnPeriod = nullptr, *btnDimVal = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *qryFrg() const { return m_query.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter moves to the next condition, Shift+Enter to the previous (a button takes its own).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void conditionChanged();
    void showCustomer();

    TDimenzioLeiroRec m_dim;
    bool m_hasDim = false;
    QString m_kind, m_title;
    QList<int> m_accountIds;
    int m_pickerYear = 0;
    TDimensionValueChoice m_customer;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// Shows the window modally, then puts the data module's account list back in account order.
void ShowAccountStatement(QWidget *owner = nullptr);
// The data module's account list back in account-number order of the accounting year (an
// account picker may have re-ordered it).
void KMRestoreAccountListOrder();
