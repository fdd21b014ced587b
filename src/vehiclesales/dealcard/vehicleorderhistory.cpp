/*
 * Shows the logged saves of one vehicle deal in a modal window, the saves in the upper grid and
 * the changed fields of the current save in the lower one. ShowVehicleOrderHistory sets the deal's
 * key first, then LoadHead reads the saves and calls LoadItems for the newest of them. Later focus
 * changes in the upper grid run LoadItems again. Print and export ask ActiveGrid, which follows
 * the view that last took the focus.
 */
#include "vehiclesales/dealcard/vehicleorderhistory.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "vehiclesales/dealcard/ncarhistory.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

std::unique_ptr<TZRpcClientDBQuery> vohQuery(QObject *owner, const QString &sql)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    if (Tdata_mod::Instance())
        q->SetSession(Tdata_mod::Instance()->GetAppSession());
    q->SetSql({sql});
    return q;
}

} // namespace

Tvehicle_order_history_frm::Tvehicle_order_history_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vehicle_order_history_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Eseménynapló")));
    // The left joins keep a save in the list even when its user or terminal has no row. The order
    // by modify_date matters to LoadHead, which takes the last row as the newest save.
    q_head = vohQuery(this, QStringLiteral(
                                "select h.*, h.vhc_order_history_id chronological_order, get_user_name(h.usr_id) || "
                                "' - ' || u.username username, t.computer_name computer, t.ip_address from "
                                "vhc_order_history_head h left join users u on u.user_id = h.usr_id left join "
                                "terminal t on t.terminal_id = h.terminal_id where h.basic_data_id = :basic_data_id "
                                "order by h.modify_date"));
    // Any action other than 'D' shows the modstr text. A field without a name in table_fields
    // shows its raw field name through nvl. The two texts are parameters, so LoadItems must set
    // them along with the save's id.
    q_item_w = vohQuery(
        this,
        QStringLiteral("select i.vehicle_order_modify_id, decode(i.action, 'D', :delstr, :modstr) action, "
                       "nvl(paramsname('table_fields', def_language, get_table_id('vehicle_order'), "
                       "i.field_name), i.field_name) fieldname, "
                       "i.old_value, i.new_value from vhc_order_history_item i where "
                       "i.vhc_order_history_id = :vhc_order_history_id order by i.vehicle_order_modify_id"));
    // The data sources are declared after the queries, so they are destroyed before them and don't
    // outlive the datasets they point to.
    ds_head = std::make_unique<TDataSource>();
    ds_head->SetDataSet(q_head.get());
    ds_item = std::make_unique<TDataSource>();
    ds_item->SetDataSet(q_item_w.get());

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    e_invnum = new TZEdit(this);
    e_invnum->setObjectName(QStringLiteral("e_invnum"));
    e_invnum->setReadOnly(true);
    top->addWidget(new QLabel(GetLangText(0, QStringLiteral("Rendelés szám")), this));
    top->addWidget(e_invnum);
    top->addStretch();
    layout->addLayout(top);
    // Builds one framed grid and fills the members passed by reference. The frame starts with line
    // width 0, so no border shows until eventFilter sees the view take the focus. Both panels get
    // stretch 1 and share the height equally.
    const auto panel = [&](QFrame *&frame, const char *name, TZcxGrid *&grid, TZcxGridDBTableView *&view,
                           const QList<qiro::masterdata::TRegisterColumn> &columns, TDataSource *source) {
        frame = new QFrame(this);
        frame->setObjectName(QLatin1String(name));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(0);
        auto *box = new QVBoxLayout(frame);
        grid = new TZcxGrid(frame);
        view = qiro::masterdata::CreateRegisterView(grid, columns, source);
        view->installEventFilter(this);
        box->addWidget(grid);
        layout->addWidget(frame, 1);
    };
    panel(pHead, "pHead", gridHead, tvHead,
          {{QStringLiteral("CHRONOLOGICAL_ORDER"), 0, QStringLiteral("Időrendi sorrend")},
           {QStringLiteral("MODIFY_DATE"), 0, QStringLiteral("Módosítás dátuma")},
           {QStringLiteral("USERNAME"), 0, QStringLiteral("Ügyintéző")},
           {QStringLiteral("COMPUTER"), 0, QStringLiteral("Számítógép név")},
           {QStringLiteral("IP_ADDRESS"), 0, QStringLiteral("IP cím")}},
          ds_head.get());
    panel(pItem, "pItem", gridItem, tvItem,
          {{QStringLiteral("ACTION"), 0, QStringLiteral("Napló típus")},
           {QStringLiteral("FIELDNAME"), 0, QStringLiteral("Adat megnevezése")},
           {QStringLiteral("OLD_VALUE"), 0, QStringLiteral("Régi érték:")},
           {QStringLiteral("NEW_VALUE"), 0, QStringLiteral("Új érték:")},
           {QStringLiteral("VEHICLE_ORDER_MODIFY_ID"), 0, QString(), false, false, false}},
          ds_item.get());
    // The grid is passed as a function, so it is looked up when it is asked for and not fixed
    // while the window is built.
    AddNcarLogButtons(this, layout, [this] { return ActiveGrid(); }, GetLangText(0, QStringLiteral("&Nyomtatás")),
                      GetLangText(0, QStringLiteral("&Exportálás")), GetLangText(1000037, QStringLiteral("Close")), btnPrint,
                      btnExport, btnClose);
    // LoadHead moves the focused row itself and sets m_suppress meanwhile; without the check the
    // items would be read once for each of those moves.
    connect(tvHead, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_suppress)
            LoadItems();
    });
    // This size has to come before the stored one is loaded, or it would overwrite it. It stays in
    // use when there is no data module.
    resize(900, 560);
    // The user's last size and place of the window.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
}

Tvehicle_order_history_frm::~Tvehicle_order_history_frm()
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    q_head->Close();
    q_item_w->Close();
}

bool Tvehicle_order_history_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two views are watched, so whatever is not tvItem is tvHead. m_entered keeps its
    // value when the focus goes on to a button, and so a click on print still finds the grid the
    // user was in.
    if (event->type() == QEvent::FocusIn) {
        m_entered = watched == tvItem ? pItem : pHead;
        pHead->setLineWidth(m_entered == pHead ? 1 : 0);
        pItem->setLineWidth(m_entered == pItem ? 1 : 0);
    }
    return TZForm::eventFilter(watched, event);
}

TZcxGrid *Tvehicle_order_history_frm::ActiveGrid() const
{
    // Before either view has had the focus m_entered is null, and the head grid is the answer.
    return m_entered == pItem ? gridItem : gridHead;
}

void Tvehicle_order_history_frm::LoadHead()
{
    {
        // The flag is put back at the end of this block, even on an exception, so the LoadItems
        // call after it is the one read of the items for the whole load.
        const QScopedValueRollback<bool> suppress(m_suppress, true);
        q_head->Close();
        qiro::masterdata::SetRegisterParam(*q_head, QStringLiteral("basic_data_id"), BasicDataId);
        q_head->Open();
        q_head->Last();
        // On an empty log there is no row to focus; LoadItems still runs and replaces the items of
        // an earlier load.
        if (q_head->RecordCount() > 0)
            tvHead->SetFocusedRowIndex(tvHead->RowCount() - 1);
    }
    LoadItems();
}

void Tvehicle_order_history_frm::LoadItems()
{
    q_item_w->Close();
    const TField *id = q_head->Active() && q_head->RecordCount() > 0
                           ? q_head->FindField(QStringLiteral("VHC_ORDER_HISTORY_ID"))
                           : nullptr;
    // Without a current save the query is opened with id 0 instead of staying closed.
    qiro::masterdata::SetRegisterParam(*q_item_w, QStringLiteral("vhc_order_history_id"), id ? id->AsInteger() : 0);
    qiro::masterdata::SetRegisterParam(*q_item_w, QStringLiteral("delstr"), GetLangText(1000356, QStringLiteral("Törlés")));
    qiro::masterdata::SetRegisterParam(*q_item_w, QStringLiteral("modstr"), GetLangText(1000355, QStringLiteral("Módosít")));
    q_item_w->Open();
}

void ShowVehicleOrderHistory(const QString &basicDataId, const QString &ownOrderNumber)
{
    Tvehicle_order_history_frm window(QApplication::activeWindow());
    window.e_invnum->setText(ownOrderNumber);
    // The key must be set before LoadHead, which passes it to the query. The focus asked for here
    // arrives when the window becomes active, and then the head panel gets its border.
    window.BasicDataId = basicDataId;
    window.LoadHead();
    window.tvHead->setFocus();
    window.exec();
}
