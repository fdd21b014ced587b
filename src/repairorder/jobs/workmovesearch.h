#pragma once
// "Munkalapok Anyagforgalomhoz": the open repair orders of the own site that parts can be
// issued to, with how far their parts are issued and reserved; "Forgalom" opens the parts
// issue of the chosen one, a scanned "JOB" code that of a job.

#include "controls/zform.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class TDataSource;
class TZButton;
class TZCheckListBox;
class TZComboEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tworkform_search_for_move_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworkform_search_for_move_frm(bool buyerOrder, QWidget *owner = nullptr);
    ~Tworkform_search_for_move_frm() override;

    QLineEdit *e_wkf_from = nullptr, *e_wkf_to = nullptr, *e_plate = nullptr, *e_vin = nullptr;
    QLineEdit *e_own_order = nullptr, *e_damage = nullptr;
    // "Payer" and "Owner": the customer chosen for the typed text.
    TZComboEdit *ce_payer = nullptr, *ce_owner = nullptr;
    void ChoosePartner(TZComboEdit *edit, int &customerId);
    QComboBox *cdb_worktype = nullptr, *cdb_paytype = nullptr;
    // "Car arrived" from and to; the lowest date stands for none.
    QDateEdit *de_arrived_from = nullptr, *de_arrived_to = nullptr;
    // "&---": the arrival period chosen in the period dialog.
    TZButton *b_arrived_interval = nullptr;
    void b_arrived_intervalClick();
    // "Items state": 0 all, 1 all parts released, 2 all parts reserved, 3 some parts reserved.
    QComboBox *cb_items_state = nullptr;
    QCheckBox *chk_colour = nullptr;
    // "Márka": the repair orders of the checked brands (by their number's prefix); shown
    // where the main window shows its brand.
    TZCheckListBox *cl_brand = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_move = nullptr, *b_close = nullptr;
    TZRpcClientDBQuery *Result() const { return q_wkf.get(); }

    // False (with the message shown) when a repair order number does not parse.
    bool b_searchClick();
    void b_moveClick();
    void ScanCode(const QString &code);
    // The window's size, the grid's layout and the colouring kept for the next opening.
    void SaveSettings();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FilterChanged();
    std::unique_ptr<TZRpcClientDBQuery> q_wkf;
    std::unique_ptr<TDataSource> m_source;
    bool m_buyerOrder = false;
    int m_payerId = 0, m_ownerId = 0;
    int m_currentWorkOrder = 0;
    // Opening the result moves over rows that nobody chose.
    bool m_searching = false;
};

// Opens the search modally (the rights checked first).
void ShowWorkformSearchForMove(QWidget *owner, bool buyerOrder);

// The conditions of the search as SQL with named parameters, over the repair order `w`
// and its car `c`; the items-state choice wraps the query. Values never enter the text.
struct TMoveSearchFilter
{
    QString plate, vin;
    int workTypeId = 0, payTypeId = 0, payerId = 0, ownerId = 0;
    QString ownOrderNumber, damageNumber;
    QDate arrivedFrom, arrivedTo;
    // A repair order number range, already split; an empty prefix: no range.
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    int itemsState = 0;
    // The brands whose repair orders are listed; empty: every brand.
    QList<int> brandIds;
};
QString WorkmoveSearchSql(const TMoveSearchFilter &filter);
