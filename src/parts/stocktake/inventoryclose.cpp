/*
 * Shows what a stock-take is worth and closes it on the server. CloseInventory builds the dialog,
 * has readValues fill the boxes and m_uncounted with one query, and opens it only if that query
 * worked. On OK, b_okClick needs one of the two modes, uses m_uncounted to ask about items without
 * a count, and runs INVENTORY_CLOSE. The dialog is accepted after that call returns without an
 * error, so a true result means the server has closed the stock-take.
 */
#include "parts/stocktake/inventoryclose.h"
#include "base/numbertext.h"
#include "base/datetext.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>


Tinventory_close_frm::Tinventory_close_frm(int stockTakeId, const QDateTime &opened, QWidget *owner)
    : TZForm(owner), m_id(stockTakeId)
{
    SetName(QStringLiteral("inventory_close_frm"));
    setWindowTitle(StText(1003646, "Leltár leárása"));
    e_id = StReadOnlyEdit(this, "e_id", true);
    e_create = StReadOnlyEdit(this, "e_create", true);
    e_plus = StReadOnlyEdit(this, "e_plus", true);
    e_minus = StReadOnlyEdit(this, "e_minus", true);
    e_diff = StReadOnlyEdit(this, "e_diff", true);
    e_uncounted = StReadOnlyEdit(this, "e_uncounted", true);
    e_id->setText(QString::number(stockTakeId));
    e_create->setText(qiro::ShortDateTimeText(opened));
    auto *mode = new QGroupBox(StText(1075017, "Leltár zárás módja"), this);
    // Both boxes start unticked, so the mode is a deliberate choice; b_okClick refuses to go on
    // without one.
    cb_write = new QCheckBox(StText(1075018, "Készlet módosítások felírása"), mode);
    cb_write->setObjectName(QStringLiteral("cb_write"));
    cb_drop = new QCheckBox(StText(1075019, "Készlet módosítások eldobása"), mode);
    cb_drop->setObjectName(QStringLiteral("cb_drop"));
    auto *modeLayout = new QVBoxLayout(mode);
    modeLayout->addWidget(cb_write);
    modeLayout->addWidget(cb_drop);
    // Either box unticks the other; neither may be ticked.
    connect(cb_write, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking the other box fires its own toggled signal with false, which is ignored there,
        // so the two handlers cannot call each other in a loop.
        if (on)
            cb_drop->setChecked(false);
    });
    connect(cb_drop, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cb_write->setChecked(false);
    });
    auto *grid = new QGridLayout;
    int r = 0;
    for (const auto &[id, text, edit] : std::initializer_list<std::tuple<int, const char *, QLineEdit *>>{
             {1000404, "Azonosító", e_id},
             {1075002, "Nyitás dátum", e_create},
             {1075020, "Többlet érték", e_plus},
             {1075021, "Hiány érték", e_minus},
             {1075022, "Eltérés érték", e_diff},
             {1075015, "Nem rögzített tételszám", e_uncounted}}) {
        grid->addWidget(new QLabel(StText(id, text), this), r, 0);
        grid->addWidget(edit, r++, 1);
    }
    QHBoxLayout *buttons = StOkCancelRow(this, b_ok, b_cancel, [this] { b_okClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(mode);
    layout->addLayout(buttons);
}

// An item without a count enters the sums as 0, so its whole store quantity is shortage. With
// store 10, counted 12 and inventory price 100 the surplus is 200; with store 4, no count and
// store price 50 the shortage is 200; the difference shown is then 0.
void Tinventory_close_frm::readValues()
{
    // Declared before the query, so that it is destroyed after it.
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(nullptr, source);
    // A surplus is valued at the inventory price, a shortage at the item's own price.
    q->SetSql({QStringLiteral(
        "select nvl(sum(case when nvl(store_quantity, 0) < nvl(inventory_quantity, 0) then "
        "(nvl(inventory_quantity, 0) - nvl(store_quantity, 0)) * get_inventory_price(art_id, storeprice) "
        "else 0 end), 0) plus_value, "
        "nvl(sum(case when nvl(store_quantity, 0) > nvl(inventory_quantity, 0) then "
        "(nvl(store_quantity, 0) - nvl(inventory_quantity, 0)) * storeprice else 0 end), 0) minus_value, "
        "(select count(*) from inventory_items n where n.inventory_id = :pid and n.inventory_quantity is null) "
        "not_counted from inventory_items where inventory_id = :pid and status is null")});
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pid"), m_id);
    q->Open();
    // The query has aggregates and no grouping, so it returns one row even for a stock-take
    // without items, and nvl turns the empty sums into 0.
    const double plus = q->FieldByName(QStringLiteral("plus_value"))->AsFloat();
    const double minus = q->FieldByName(QStringLiteral("minus_value"))->AsFloat();
    m_uncounted = q->FieldByName(QStringLiteral("not_counted"))->AsInteger();
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    e_plus->setText(qiro::AmountText(plus, decimals));
    e_minus->setText(qiro::AmountText(minus, decimals));
    // Taken from the full sums, not from the two formatted texts above.
    e_diff->setText(qiro::AmountText(plus - minus, decimals));
    e_uncounted->setText(QString::number(m_uncounted));
}

void Tinventory_close_frm::b_okClick()
{
    if (!cb_write->isChecked() && !cb_drop->isChecked()) {
        AppMessageDlg(StText(1011831, "Válassza ki a leltár zárás módját!"), mtWarning, mbOK);
        cb_write->setFocus();
        return;
    }
    // Asked only when the changes are written; dropping them goes ahead without a question. Any
    // answer but Yes leaves the dialog open and the stock-take untouched.
    if (cb_write->isChecked() && m_uncounted > 0 &&
        AppMessageDlg(StText(1003677, "Vannak nem rögzített tételek! Biztosan lezárja a leltárt?"), mtConfirmation,
                      mbYes | mbNo, mbNo) != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    std::unique_ptr<TZRpcClientDBStoredProc> proc = StNewProc(this, QStringLiteral("INVENTORY_CLOSE"));
    TZRpcClientDBStoredProc &sp = *proc;
    const auto put = [&sp](const char *name, TFieldType type, const QVariant &value) { StPut(sp, name, type, value); };
    put("phead", ftInteger, m_id);
    put("puser", ftInteger, dm ? dm->LoggedUserData().id : 0);
    put("pdec", ftInteger, dm ? dm->DefaultCurrencyData().currency_decimal : 2);
    // At this point exactly one box is ticked, so cb_write alone decides: "y" and no memo for
    // writing, an empty pclose and the "dropped" memo otherwise.
    put("pclose", ftString, cb_write->isChecked() ? QStringLiteral("y") : QString());
    put("pmemo", ftString, cb_write->isChecked() ? QString() : StText(1012316, "Leltár eldobva"));
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        // These two refusals of the procedure are shown as plain messages and the dialog stays
        // open; any other error is passed on unchanged.
        if (StShowRefusal(e, {{-20002, 1003863, "A leltár tételei még nincsenek legenerálva!"},
                              {-20001, 1003864, "A leltár már le van zárva!"}}))
            return;
        throw;
    }
    accept();
}

bool CloseInventory(int stockTakeId, const QDateTime &opened, QWidget *owner)
{
    Tinventory_close_frm w(stockTakeId, opened, owner ? owner : QApplication::activeWindow());
    // The values are read before the dialog is shown. If that fails, the error is reported and the
    // result is false, the same as for a cancelled dialog.
    try {
        w.readValues();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
        return false;
    }
    return w.exec() == QDialog::Accepted;
}
