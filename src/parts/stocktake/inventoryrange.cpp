#include "parts/stocktake/inventoryrange.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


QString riSortKey(const QString &text)
{
    QString key;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ConvertNlsText(text, key);
    else
        key = text;
    return key;
}

} // namespace

Tinventory_loc_item_frm::Tinventory_loc_item_frm(int stockTakeId, int rangeId, bool byPart, QWidget *owner)
    : TZForm(owner), m_stockTakeId(stockTakeId), m_rangeId(rangeId)
{
    SetName(QStringLiteral("inventory_loc_item_frm"));
    setWindowTitle(StText(1075016, "Leltár lokátor kijelölés"));
    dbc_stock = new QComboBox(this);
    dbc_stock->setObjectName(QStringLiteral("dbc_stock"));
    e_from = new QLineEdit(this);
    e_from->setObjectName(QStringLiteral("e_from"));
    e_to = new QLineEdit(this);
    e_to->setObjectName(QStringLiteral("e_to"));
    Tdata_mod *dm = Tdata_mod::Instance();
    if (const int length = dm ? dm->GetSysParamInt(QStringLiteral("max_locator_length")) : 0; length > 0) {
        e_from->setMaxLength(length);
        e_to->setMaxLength(length);
    }
    l_from = new QLabel(StText(1075012, "Lokátortól"), this);
    l_to = new QLabel(StText(1075013, "Lokátorig"), this);
    l_from->setBuddy(e_from);
    l_to->setBuddy(e_to);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(StText(1003140, "Raktár"), this), 0, 0);
    grid->addWidget(dbc_stock, 0, 1);
    grid->addWidget(l_from, 1, 0);
    grid->addWidget(e_from, 1, 1);
    grid->addWidget(l_to, 2, 0);
    grid->addWidget(e_to, 2, 1);
    QHBoxLayout *buttons = StOkCancelRow(this, b_ok, b_cancel, [this] { b_okClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    for (QWidget *w : {static_cast<QWidget *>(l_from), static_cast<QWidget *>(l_to), static_cast<QWidget *>(e_from),
                       static_cast<QWidget *>(e_to)})
        w->setVisible(!byPart);
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            FillPartsCombo(dbc_stock,
                           bd->GetSiteStockDS(QStringLiteral("y"), QStringLiteral("14"), dm ? dm->CurrentBrandId() : 0,
                                              QStringLiteral("y")),
                           "STOCK_ID", "DESCRIPTION");
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
}

int Tinventory_loc_item_frm::busyRange(const QString &locator) const
{
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(nullptr, source);
    q->SetSql({QStringLiteral("select inventory_location_busy(:pstock, :ploc) locid from dual")});
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pstock"), dbc_stock->currentData().toInt());
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("ploc"), locator);
    q->Open();
    return q->RecordCount() > 0 ? q->FieldByName(QStringLiteral("locid"))->AsInteger() : 0;
}

void Tinventory_loc_item_frm::b_okClick()
{
    if (riSortKey(e_to->text()) < riSortKey(e_from->text())) {
        AppMessageDlg(StText(1003654, "A felső lokátor nem lehet kisebb az alsónál!"), mtWarning, mbOK);
        e_to->setFocus();
        return;
    }
    for (QLineEdit *edit : {e_to, e_from}) {
        const int busy = busyRange(edit->text());
        if (busy != 0 && busy != m_rangeId) {
            AppMessageDlg(StText(1003655, "A lokátor már egy másik nyitott leltár tartományába esik!"), mtWarning,
                          mbOK);
            if (edit->isVisible())
                edit->setFocus();
            else
                dbc_stock->setFocus();
            return;
        }
    }
    const int stock = dbc_stock->currentData().toInt();
    if (m_rangeId > 0) {
        if (!RunStockTakeProc(this, QStringLiteral("INVENTORY_LOCATORS_UPDATE"),
                              {{"pid", m_rangeId}, {"pstock", stock}, {"PFROM", e_from->text()}, {"PTO", e_to->text()}}))
            return;
    } else {
        QVariant id;
        if (!RunStockTakeProc(this, QStringLiteral("INVENTORY_LOCATORS_ADD"),
                              {{"phead", m_stockTakeId},
                               {"pstock", stock},
                               {"PFROM", e_from->text()},
                               {"PTO", e_to->text()}},
                              "pid", &id))
            return;
        m_rangeId = id.toInt();
    }
    accept();
}

bool EditInventoryRange(int stockTakeId, int stockId, const QString &fromLoc, const QString &toLoc, bool byPart,
                        bool saveAllowed, int &rangeId, QWidget *owner)
{
    Tinventory_loc_item_frm w(stockTakeId, rangeId, byPart, owner ? owner : QApplication::activeWindow());
    if (stockId > 0 && w.dbc_stock->findData(stockId) < 0)
        w.dbc_stock->addItem(QString::number(stockId), stockId);
    w.dbc_stock->setCurrentIndex(qMax(0, w.dbc_stock->findData(stockId)));
    w.e_from->setText(fromLoc);
    w.e_to->setText(toLoc);
    w.b_ok->setEnabled(saveAllowed);
    if (w.exec() != QDialog::Accepted)
        return false;
    rangeId = w.rangeId();
    return true;
}
