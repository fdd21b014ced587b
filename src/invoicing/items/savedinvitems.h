#pragma once
// The saved non-article lines ("Mentett tételek", `Tfrm_saved_invitems`): the lines clerks
// stored from the line editors, shared by every user, of live booking titles and cost
// covers, by description. The list picks one (its `OWNID`) or deletes one at once.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QString>

#include <memory>

class QPushButton;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tfrm_saved_invitems : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_saved_invitems(QWidget *owner = nullptr);
    ~Tfrm_saved_invitems() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv_saveditems = nullptr;
    QPushButton *b_del = nullptr, *b_list = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    void ZFormCreate();
    void b_delClick();
    void tv_saveditemsDblClick();
    void b_listClick();
    // The OWNID of the focused row; 0 without one.
    int FocusedId() const;
    int RowCount() const;

private:
    void openList();
    std::unique_ptr<TZRpcClientDBQuery> q_saveditems;
    std::unique_ptr<TDataSource> m_source;
};

// Shows the saved lines; on OK true with the chosen line's OWNID.
bool ChooseSavedInvoiceItem(QWidget *owner, int &id);

// One saved line: what a line editor stores and takes back (ids 0 for none).
struct TSavedInvoiceItem
{
    int bookId = 0, costCoverId = 0, unitId = 0, kshId = 0, taxId = 0;
    QString description, memo;
    qiro::Decimal quantity, price, net;
    bool valueOnly = false;
};
// Stores the line for every user (INSERT_SAVED_INVITEM); a server refusal is thrown.
void StoreSavedInvoiceItem(const TSavedInvoiceItem &item);
// The saved line of that OWNID; false when there is none.
bool ReadSavedInvoiceItem(int id, TSavedInvoiceItem &item);
