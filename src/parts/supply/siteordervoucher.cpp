/*
 * Runs the dialog for an order between two sites, working on a temporary voucher instead of the
 * order itself. Setup either starts an empty voucher, reopens a temporary one, or has write_temp
 * copy an existing order into one; read_head and refresh then load it into m_head and q_mem, the
 * table behind the grid. Item edits and write_head change the temporary voucher, and write_order
 * turns it into the order, so the head has to be written first. buyerKind() picks the tables,
 * procedures and the roles of the two sites throughout. m_loading silences the change handlers
 * while code fills the controls, and closeproc decides whether the temporary voucher is kept or
 * deleted and lets go of the locks.
 */
#include "parts/supply/siteordervoucher.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "documents/output/bigquestion.h"
#include "documents/print/voucherprint.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/buyorder/borderreserve.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/supply/ordervoucherkeys.h"
#include "parts/supply/siteorderitem.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/recordlock.h"
#include "shell/sessionrecords.h"
#include "shell/tempvoucherrecords.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

using qiro::parts::PartsText;
using namespace qiro::workshop;
namespace md = qiro::masterdata;

namespace {

// Setup and write_head both lock the temporary head under this name and its id, so a voucher
// created here and one reopened elsewhere compete for the same lock. The two places must keep
// using the same name.
const char *const kSiteOrderTempLock = "MOVE_TEMP_HEAD";

// The head's columns both forms of the head query share: the prefix's formats, the creating
// user, the state's name and both sites' addresses (ordering site first).
QString siteHeadColumns(const QString &stateColumn)
{
    // The query around this must supply the aliases p (prefix), os (ordering site) and ss
    // (supplying site) and the issuer joins. %1 is the state column, so the status text follows
    // whichever state the caller passes in. inv_lang_id is a constant 0, which is what print hands
    // over as the print language.
    return QStringLiteral(
               "p.order_type_id, p.voucher_format_id, p.default_format_id, p.autoprint, %2, "
               "paramsname('ORDER_STATE', :langid, %1) status, "
               "trim(os.name || ' ' || nvl(os.site_name, '')) order_cegnev, os.city order_varos, os.postcode "
               "order_irszam, os.address order_cim, os.tax_number order_adoszam, trim(ss.name || ' ' || "
               "nvl(ss.site_name, '')) suppl_cegnev, ss.city suppl_varos, ss.postcode suppl_irszam, "
               "ss.address "
               "suppl_cim, '' cus_ksh_ico, 0 inv_lang_id")
        .arg(stateColumn, OrderIssuerColumns());
}

// The temporary voucher's head with the order it was read from.
QString siteTempHeadSql(bool buyerKind)
{
    // %1 is the column holding the ordering site and %2 the one holding the supplying site. In a
    // buyer order the other site orders and site_id supplies; in a supplier order it is the other
    // way round, hence the swapped arguments in the two returns. All joins are left joins, so a
    // head with an unknown prefix or site still comes back.
    const QString joins =
        QStringLiteral(" left join prefix p on p.prefix_value = t.prefix_id") +
        OrderIssuerJoins(QStringLiteral("t.usr_id")) +
        QStringLiteral(" left join site os on os.site_id = t.%1 left join site ss on ss.site_id = "
                       "t.%2 where t.temp_head_id = :headid");
    if (buyerKind)
        return QStringLiteral(
                   "select t.temp_head_id, t.prefix_id, t.prefix_year, t.prefix_serial, t.supply_voucher, t.memo, "
                   "t.site_id, t.other_site, t.cre_date, t.original_id, b.order_state_id, b.print_count, "
                   "b.form_id, b.order_prefix, b.order_year, b.order_serial, ") +
               siteHeadColumns(QStringLiteral("b.order_state_id")) +
               QStringLiteral(" from move_temp_head t left join buyer_order_head b on b.buyer_order_head_id = "
                              "t.original_id") +
               joins.arg(QStringLiteral("other_site"), QStringLiteral("site_id"));
    // t.* already brings an order_state_id, so the order's own state gets the alias
    // order_state_id_o to keep the names apart. read_head takes the temporary head's state, while
    // the status text prefers the state of the order and falls back on the temporary one when
    // there is no order yet.
    return QStringLiteral("select t.*, b.order_state_id order_state_id_o, b.order_prefix, b.order_year, "
                          "b.order_serial, b.print_count, b.form_id, ") +
           siteHeadColumns(QStringLiteral("nvl(b.order_state_id, t.order_state_id)")) +
           QStringLiteral(" from move_temp_head t left join supplier_order_head b on b.supplier_order_head_id = "
                          "t.original_id") +
           joins.arg(QStringLiteral("site_id"), QStringLiteral("other_site"));
}

// A written order's head with the columns of the temporary head query, for its print.
QString siteOrderHeadSql(bool buyerKind)
{
    // original_id is the order's own id here, so print sees a written order and takes the order_*
    // number. The prefix_* aliases carry the same values, which keeps both of print's branches
    // valid for this row.
    const QString common = QStringLiteral(
        "select b.memo, b.order_cre_date cre_date, b.order_prefix prefix_id, b.order_year prefix_year, "
        "b.order_serial prefix_serial, b.order_prefix, b.order_year, b.order_serial, %1 original_id, "
        "b.print_count, b.form_id, b.order_state_id, %2 supply_voucher, ");
    // %3 is the key column compared with :headid; %1 and %2 are again the ordering and the
    // supplying site.
    const QString joins =
        QStringLiteral(" left join prefix p on p.prefix_value = b.order_prefix") +
        OrderIssuerJoins(QStringLiteral("b.cre_usr")) +
        QStringLiteral(" left join site os on os.site_id = b.%1 left join site ss on ss.site_id = "
                       "b.%2 where %3 = :headid");
    // The buyer table keeps the ordering site in supplier_seat_id and the supplying one in
    // site_id. The supplier table uses site_id for the ordering site and site_supplier for the
    // supplying one, and has no customer number, so supply_voucher stays an empty string there.
    if (buyerKind)
        return common.arg(QStringLiteral("b.buyer_order_head_id"), QStringLiteral("b.cus_ord_num")) +
               siteHeadColumns(QStringLiteral("b.order_state_id")) +
               QStringLiteral(" from buyer_order_head b") +
               joins.arg(QStringLiteral("supplier_seat_id"), QStringLiteral("site_id"),
                         QStringLiteral("b.buyer_order_head_id"));
    return common.arg(QStringLiteral("b.supplier_order_head_id"), QStringLiteral("''")) +
           siteHeadColumns(QStringLiteral("b.order_state_id")) + QStringLiteral(" from supplier_order_head b") +
           joins.arg(QStringLiteral("site_id"), QStringLiteral("site_supplier"),
                     QStringLiteral("b.supplier_order_head_id"));
}

// The temporary voucher's items with the state of the order line each came from.
QString siteItemsSql(bool buyerKind)
{
    // The received quantity of the order line wins over the one stored in the temporary item, and
    // both missing count as 0. original_id and order_state_id are 0 for a line that has no order
    // line yet. strno is null unless the item is marked deleted, and the button and delete logic
    // read an empty strno as a live line. temp_id in the sort keeps lines with equal item numbers
    // in a fixed order.
    return QStringLiteral(
               "select t.temp_id, t.temptype_id, t.item_no, t.art_id, a.art_number, nvl(t.description, a.art_name) "
               "description, t.quantity, "
               "t.price, t.memo, nvl(o.complete_quantity, nvl(t.complete_quantity, 0)) complete_quantity, "
               "nvl(t.original_id, 0) original_id, t.unit_id, paramsname('ART_UNIT', :langid, t.unit_id) "
               "unitname, nvl(o.order_state_id, 0) order_state_id, case when t.deleted = 'y' then 'Storno' end "
               "strno, %1 sup_head_id, '' kshtype, '' ksh_number, t.change_part_item, "
               "is_artgroup_changepart(a.artgroup_id) is_changepart from move_temp_item t left join article a on "
               "a.art_id = t.art_id left join %2 o on o.%3 = t.original_id where t.temp_head_id = :headid order "
               "by t.item_no, t.temp_id")
        .arg(buyerKind ? QStringLiteral("0") : QStringLiteral("nvl(o.supplier_order_head_id, 0)"),
             buyerKind ? QStringLiteral("buyer_order") : QStringLiteral("supplier_order"),
             buyerKind ? QStringLiteral("buyer_order_id") : QStringLiteral("supplier_order_id"));
}

// Without the lookup module the box stays without a list source, which is why Setup tests
// ListSource() before walking the sites.
TZDBLookupComboBox *siteLookup(QWidget *parent, const char *name, const QString &filter)
{
    auto *box = new TZDBLookupComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        box->SetListSource(lookups->GetSiteDS(filter, QString(), 0));
    box->SetKeyField(QStringLiteral("site_id"));
    box->SetListField(QStringLiteral("site_name"));
    return box;
}

} // namespace

// Only builds and connects the controls; no voucher is read before Setup. q_mem and m_source are
// created first because the grid is built on them.
TSite_order_vou_frm::TSite_order_vou_frm(QWidget *owner) : TOrderVoucherForm(owner)
{
    SetName(QStringLiteral("Site_order_vou_frm"));
    setWindowTitle(PartsText(1003060, "Site order"));
    q_mem = std::make_unique<TZMemTable>();
    q_mem->Name = QStringLiteral("q_mem");
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_mem.get());

    const auto memo = [this](const char *name, int height, bool readOnly) {
        auto *m = new TZMemo(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setMaximumHeight(height);
        m->setReadOnly(readOnly);
        return m;
    };
    e_order_number = qiro::invoicing::NewNamedLineEdit(this, "e_order_number", true);
    e_supply_voucher = qiro::invoicing::NewNamedLineEdit(this, "e_supply_voucher", false);
    e_date = qiro::invoicing::NewNamedLineEdit(this, "e_date", true);
    e_status = qiro::invoicing::NewNamedLineEdit(this, "e_status", true);
    m_memo = memo("m_memo", 60, false);
    memo_site = memo("memo_site", 50, true);
    memo_other_site = memo("memo_other_site", 50, true);
    dbc_site = siteLookup(this, "dbc_site", QString());
    // The own site is shown but cannot be chosen; write_head still reads its key from this box.
    dbc_site->setEnabled(false);
    dbc_other_site = siteLookup(this, "dbc_other_site", QStringLiteral("y"));
    qiro::invoicing::MarkRequired(dbc_other_site);
    l_site = new QLabel(this);
    l_other_site = new QLabel(this);
    // The field names must match the column aliases of siteItemsSql, since refresh rebuilds q_mem
    // from that query's columns.
    DbGrid1 = PartsListGrid(this, "DbGrid1", m_source.get(),
                            {{"ITEM_NO", 1003102, "Item no."},
                             {"ART_NUMBER", 1003103, "Finis code"},
                             {"DESCRIPTION", 1003104, "Part description"},
                             {"QUANTITY", 1003105, "Qt. ordered"},
                             {"COMPLETE_QUANTITY", 1003106, "Qt. received"},
                             {"UNITNAME", 1003107, "Unit of meas."},
                             {"STRNO", 0, "Storno"}});
    DbGrid1->SetMultiSelect(true);
    DbGrid1->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->ContentBold = true;
    DbGrid1->installEventFilter(this);
    // The grid passes its own row number, while RowStyle reads q_mem by record position, so the
    // row is translated first. A row without a position, or with style 0, keeps the grid's
    // colours.
    DbGrid1->OnCustomDrawCell = [this](int row, int, bool selected, QColor &textColor, QColor &brushColor) {
        const int position = DbGrid1->RowPosition(row);
        const int style = position < 0 ? 0 : RowStyle(position);
        if (style > 0)
            ApplyGridRowStyle(textColor, brushColor, style, selected, DbGrid1->hasFocus());
    };
    b_new = WsButton(this, "b_new", 1000032, QStringLiteral("New itm"));
    b_mod_rec = WsButton(this, "b_mod_rec", 1000033, QStringLiteral("Modify"));
    b_deleteall = WsButton(this, "b_deleteall", 1012885, QStringLiteral("Delete all"));
    b_print = WsButton(this, "b_print", 1000648, QStringLiteral("Print"));
    b_xls = WsButton(this, "b_xls", 1104553, QStringLiteral("&XLS file"));
    b_Ok = WsButton(this, "b_Ok", 1000035, QStringLiteral("Ok"));
    b_close = WsButton(this, "b_close", 1000036, QStringLiteral("Cancel"));

    auto *head = new QFormLayout;
    head->addRow(PartsText(1003902, "Order number"), e_order_number);
    head->addRow(PartsText(0, "Vevői rendelésszám"), e_supply_voucher);
    head->addRow(PartsText(0, "Dátum"), e_date);
    head->addRow(PartsText(0, "Állapot"), e_status);
    head->addRow(PartsText(1003003, "Memo"), m_memo);
    auto *sites = new QGridLayout;
    sites->addWidget(l_site, 0, 0);
    sites->addWidget(dbc_site, 1, 0);
    sites->addWidget(memo_site, 2, 0);
    sites->addWidget(l_other_site, 0, 1);
    sites->addWidget(dbc_other_site, 1, 1);
    sites->addWidget(memo_other_site, 2, 1);
    // The boxes keep to the top; the head's extra height goes below them.
    sites->setRowStretch(3, 1);
    auto *headPanel = new QWidget(this);
    headPanel->setObjectName(QStringLiteral("headPanel"));
    auto *top = new QHBoxLayout(headPanel);
    top->setContentsMargins(0, 0, 0, 0);
    top->addLayout(head, 1);
    top->addLayout(sites, 2);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_mod_rec, b_deleteall, b_print, b_xls})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_Ok);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addWidget(headPanel);
    main->addWidget(DbGrid1, 1);
    main->addLayout(buttons);

    // The handler ignores calls made while m_loading is set, so the keys that Setup and read_head
    // put in from code do not count as the user's choice.
    connect(dbc_other_site, &TZDBLookupControl::OnKeyValueChanged, this, [this] { otherSiteChanged(); });
    // refresh and the delete loop move the focus themselves. Reacting to that would overwrite
    // m_currentItem, which refresh still needs to find the row to return to.
    connect(DbGrid1, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            rowChanged();
    });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_deleteall, &QPushButton::clicked, this, [this] { b_deleteallClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_xls, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, DbGrid1, windowTitle(), windowTitle(), true, true); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    resize(1000, 640);
    // Comes after resize, so that stored dimensions can replace the default size; closeEvent saves
    // them.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);
}

TSite_order_vou_frm::~TSite_order_vou_frm() = default;

// Takes a record position in q_mem, not a grid row. State 80 is tested first, so a line in state
// 80 that also has no part gets 40 and not 43. A null part id converts to 0 and counts as no part,
// and columns that are not there yet give 0.
int TSite_order_vou_frm::RowStyle(int position) const
{
    const TField *state = q_mem->FindField(QStringLiteral("ORDER_STATE_ID"));
    const TField *part = q_mem->FindField(QStringLiteral("ART_ID"));
    if (state && q_mem->ValueAt(position, state).toInt() == 80)
        return 40;
    // A free-text line without a part.
    if (part && q_mem->ValueAt(position, part).toInt() <= 0)
        return 43;
    return 0;
}

// Prepares the dialog from the request and must succeed before it is shown. An order id without a
// temporary id goes through write_temp first; after that a temporary id means reading an existing
// voucher, and none means a new one. When it returns false, m_loading may still be set and the
// controls half filled, so the form has to be thrown away, as OpenSiteOrderVoucher does.
bool TSite_order_vou_frm::Setup(const TSiteOrderVoucherRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    m_loading = true;
    m_tempHeadId = request.tempHeadId;
    m_kind = request.orderType;
    m_headId = request.headId;
    m_editable = request.editable;
    // Taken from the request before read_head can fill m_headId from the temporary head. It
    // decides in b_OkClick whether the message about the created voucher, and the printing after
    // it, take place.
    m_openedWithOrder = m_headId > 0;
    if (m_headId > 0 && m_tempHeadId <= 0) {
        if (!write_temp())
            return false;
        findChild<QWidget *>(QStringLiteral("headPanel"))->setEnabled(m_editable);
    }
    if (m_tempHeadId <= 0) {
        // A new voucher has no number yet, so the field holds just the prefix, which write_head
        // later splits out of this same text.
        e_order_number->setText(request.prefix);
        const int ownSite = dm->OwnSiteData().id;
        dbc_site->SetKeyValue(ownSite);
        // The requested site comes first, then the central site unless that is the own one. With
        // own site 3, central site 3 and a list of 3, 5, 7, the central site is passed over and
        // the loop below stops at 5.
        int other = request.supplierId;
        if (other <= 0 && dm->OwnSiteData().central_site_id != ownSite)
            other = dm->OwnSiteData().central_site_id;
        // Else the first listed site that is not the own one (the list may hold it too).
        TDataSource *list = dbc_other_site->ListSource();
        TDataSet *sites = list ? list->DataSet() : nullptr;
        const TField *siteId = sites && sites->Active() ? sites->FindField(QStringLiteral("site_id")) : nullptr;
        for (int row = 0; other <= 0 && siteId && row < sites->RecordCount(); ++row)
            if (sites->ValueAt(row, siteId).toInt() != ownSite)
                other = sites->ValueAt(row, siteId).toInt();
        // Set by hand because the handler of the box is silent while loading. If no other site was
        // found it stays 0, the box is empty, showEvent puts the focus there and write_head
        // refuses to write.
        m_otherSite = other;
        dbc_other_site->SetKeyValue(other > 0 ? QVariant(other) : QVariant());
        e_date->setText(dm->GetServerDateTime().date().toString(QStringLiteral("yyyy.MM.dd")));
        m_state = 10;
        showStateName(m_state);
        // Whatever non-empty autoprint value the prefix has turns printing on; a prefix without a
        // row counts as off. read_head applies the same test to a reopened voucher.
        m_printAfterWrite = !WsRow(QStringLiteral("select autoprint from prefix where prefix_value = :p"),
                                   {{QStringLiteral("p"), request.prefix}})
                                 .value(QStringLiteral("AUTOPRINT"))
                                 .toString()
                                 .isEmpty();
    } else {
        read_head();
        // read_head has to run before this: it may clear m_editable because of the state, and it
        // fills in the number used in the lock's text. A voucher opened only for viewing takes no
        // lock.
        if (m_editable) {
            m_tempLock = std::make_unique<TRecordLock>(QString::fromLatin1(kSiteOrderTempLock), m_tempHeadId,
                                                       e_order_number->text() + QStringLiteral(" tmp"),
                                                       PartsText(0, "A bizonylatot más szerkeszti!"), dm);
            if (!m_tempLock->Locked()) {
                // write_temp may already have locked the order, so that lock is given back as well
                // when the voucher cannot be opened.
                if (m_orderLock)
                    m_orderLock->Release();
                return false;
            }
        }
    }
    showAddress(memo_site, dbc_site->KeyValue().toInt());
    showAddress(memo_other_site, m_otherSite);
    // The first box is always the own site; which of the two orders depends on the kind.
    l_site->setText(buyerKind() ? PartsText(1003053, "Suppl. site") : PartsText(1003052, "Ordering site"));
    l_other_site->setText(buyerKind() ? PartsText(1003052, "Ordering site")
                                      : PartsText(1003053, "Suppl. site"));
    b_print->setText(buyerKind() ? PartsText(1000648, "Print") : PartsText(1003523, "Print/send"));
    // Must be off before refresh, because refresh puts back the value it found and its closing
    // rowChanged does nothing while loading. The Modify and Ok buttons would then keep their
    // initial state.
    m_loading = false;
    refresh();
    b_deleteall->setEnabled(m_editable);
    b_new->setEnabled(m_editable);
    return true;
}

// Copies an existing order into a new temporary voucher and leaves its id in m_tempHeadId. The
// order is locked before the copy is made, so two editors do not both start from it. On failure
// the user has been told by a message or by the lock, and m_tempHeadId is unchanged.
bool TSite_order_vou_frm::write_temp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString table = buyerKind() ? QStringLiteral("buyer_order_head") : QStringLiteral("supplier_order_head");
    // Both %1 marks take the table name, so buyer_order_head also gives the key column
    // buyer_order_head_id. The number is needed only for the lock's text.
    const QString number =
        WsRow(QStringLiteral("select prefix_str(order_prefix, order_year, order_serial) n from %1 where %1_id = :o")
                  .arg(table),
              {{QStringLiteral("o"), m_headId}})
            .value(QStringLiteral("N"))
            .toString()
            .trimmed();
    if (m_editable) {
        m_orderLock = std::make_unique<TRecordLock>(table.toUpper(), m_headId, number,
                                                    PartsText(0, "A bizonylatot más szerkeszti!"), dm);
        if (!m_orderLock->Locked())
            return false;
    }
    // The procedure answers with the id of the temporary voucher. Zero, or no answer at all, is
    // reported as unreadable and a negative value as being edited by someone else.
    const QVariantMap out =
        WsProc(buyerKind() ? QStringLiteral("READ_BUYER_ORDER") : QStringLiteral("READ_SUPPLIER_ORDER"),
               {{QStringLiteral("pid"), m_headId},
                {QStringLiteral("puser"), dm->LoggedUserData().id},
                {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}},
               {QStringLiteral("tempid")});
    const int temp = out.value(QStringLiteral("tempid")).toInt();
    if (temp <= 0) {
        if (temp == 0)
            WsMessage(1003454, QStringLiteral("A rendelés nem olvasható be!"));
        else
            WsMessage(0, QStringLiteral("A bizonylatot más szerkeszti!"));
        if (m_orderLock)
            m_orderLock->Release();
        return false;
    }
    m_tempHeadId = temp;
    return true;
}

// Reads the temporary head into m_head and from there into the controls and the state members. It
// is called during Setup and again around printing, so it saves m_loading and restores the earlier
// value instead of simply clearing it.
void TSite_order_vou_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    m_head = WsRow(siteTempHeadSql(buyerKind()),
                   {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("headid"), m_tempHeadId}});
    // The row's keys are in upper case, so names are raised before the lookup; a missing column
    // gives an empty value.
    const auto v = [this](const char *name) { return m_head.value(QString::fromLatin1(name).toUpper()); };
    const bool loading = m_loading;
    m_loading = true;
    QString number;
    // A voucher made from an order shows the order's number, otherwise its own prefix, year and
    // serial. If that gives no text, the bare prefix is shown, which write_head can still split.
    if (v("original_id").toInt() != 0)
        dm->GetPrefixStr(v("order_prefix").toString(), v("order_year").toInt(), v("order_serial").toInt(), number);
    else
        dm->GetPrefixStr(v("prefix_id").toString(), v("prefix_year").toInt(), v("prefix_serial").toInt(), number);
    e_order_number->setText(number.trimmed().isEmpty() ? v("prefix_id").toString().trimmed() : number.trimmed());
    e_supply_voucher->setText(v("supply_voucher").toString());
    m_memo->setPlainText(v("memo").toString());
    // A head without a site counts as belonging to the own site; write_head makes the same choice
    // when it saves.
    dbc_site->SetKeyValue(v("site_id").toInt() > 0 ? v("site_id") : QVariant(dm->OwnSiteData().id));
    m_otherSite = v("other_site").toInt();
    dbc_other_site->SetKeyValue(m_otherSite > 0 ? QVariant(m_otherSite) : QVariant());
    showAddress(memo_other_site, m_otherSite);
    const QDateTime created = v("cre_date").toDateTime();
    e_date->setText(created.isValid() ? created.date().toString(QStringLiteral("yyyy.MM.dd")) : QString());
    m_state = v("order_state_id").toInt();
    e_status->setText(v("status").toString());
    // A confirmed order (71 and on) is only looked at.
    if (m_state >= 71)
        m_editable = false;
    findChild<QWidget *>(QStringLiteral("headPanel"))->setEnabled(m_editable);
    m_printAfterWrite = !v("autoprint").toString().isEmpty();
    // An order id that is already known is kept. For a temporary voucher reopened by its own id
    // this is where the link to its order is restored, which write_head writes back as originalId.
    if (m_headId <= 0)
        m_headId = v("original_id").toInt();
    m_loading = loading;
}

// Reloads the items from the server and returns the focus to m_currentItem. The field definitions
// are cleared too, so the columns come from the query that is run now. Call it after every change
// to the items, with m_currentItem set to the row that should be focused.
void TSite_order_vou_frm::refresh()
{
    const bool loading = m_loading;
    // Refilling q_mem moves the grid's focus; without the flag those moves would replace
    // m_currentItem before the search below has used it.
    m_loading = true;
    q_mem->Close();
    q_mem->FieldDefs().Clear();
    q_mem->ClearFields();
    if (m_tempHeadId > 0) {
        TZRpcClientDBQuery items;
        items.SetSession(md::RegisterSession());
        items.SetSql({siteItemsSql(buyerKind())});
        md::SetRegisterParam(items, QStringLiteral("langid"), WsLangId());
        md::SetRegisterParam(items, QStringLiteral("headid"), m_tempHeadId);
        try {
            items.Open();
            CopyRecordToMemData(&items, q_mem.get(), false);
        } catch (const std::exception &e) {
            md::ShowRegisterError(this, e);
        }
    }
    // With no voucher, or after a failed read, the table is opened empty. Later code asks Active()
    // before it works on the rows.
    if (!q_mem->Active())
        q_mem->Open();
    q_mem->First();
    // The first row is the fallback when the wanted item is gone, and -1 means there is nothing to
    // focus. The loop compares temp_id values through RowPosition because grid rows and record
    // positions need not agree.
    int focus = DbGrid1->RowCount() > 0 ? 0 : -1;
    const TField *id = q_mem->FindField(QStringLiteral("TEMP_ID"));
    for (int row = 0; m_currentItem > 0 && id && row < DbGrid1->RowCount(); ++row)
        if (q_mem->ValueAt(DbGrid1->RowPosition(row), id).toInt() == m_currentItem)
            focus = row;
    if (focus >= 0)
        DbGrid1->SetFocusedRowIndex(focus);
    m_loading = loading;
    rowChanged();
}

// Makes the focused row the current item and sets the buttons that depend on it. It relies on
// RowValue giving 0 or empty text when there is no row, in which case both Modify and Ok go off.
void TSite_order_vou_frm::rowChanged()
{
    if (m_loading)
        return;
    m_currentItem = RowValue("temp_id").toInt();
    // With the auto_changepart setting on, a line whose part group gives a non-empty is_changepart
    // cannot be modified here.
    const bool exchangePart = WsFlag(QStringLiteral("auto_changepart")) && !RowValue("is_changepart").isNull() &&
                              !RowValue("is_changepart").toString().isEmpty();
    // State 79 may still be modified and 80 may not, the same state that RowStyle colours. A
    // cancelled line is shut out by its strno text.
    b_mod_rec->setEnabled(m_editable && m_currentItem > 0 && RowValue("order_state_id").toInt() <= 79 &&
                          RowValue("strno").toString().isEmpty() && !exchangePart);
    // An item has to be current, so an empty voucher cannot normally be confirmed;
    // b_deleteallClick lifts this after a deletion.
    b_Ok->setEnabled(m_editable && m_currentItem > 0);
}

// Asks the server for the address at each call and shows the postcode and city on the first line,
// the street on the second. An id of 0 or less clears the box without a query.
void TSite_order_vou_frm::showAddress(TZMemo *memo, int siteId)
{
    if (siteId <= 0) {
        memo->clear();
        return;
    }
    const QVariantMap site = WsRow(QStringLiteral("select postcode, city, address from site where site_id = :s"),
                                   {{QStringLiteral("s"), siteId}});
    memo->setPlainText(site.value(QStringLiteral("POSTCODE")).toString() + QLatin1Char(' ') +
                       site.value(QStringLiteral("CITY")).toString() + QLatin1Char('\n') +
                       site.value(QStringLiteral("ADDRESS")).toString());
}

// Used where no freshly read head supplies the status text: for a new voucher, and after a print
// that only moved the state on. It changes the display, not m_state.
void TSite_order_vou_frm::showStateName(int state)
{
    QString name;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetLingualText(QStringLiteral("ORDER_STATE"), state, 0, QString(), false, name);
    e_status->setText(name);
}

// Accepts a newly chosen site, or treats an emptied box as a wish to close. m_otherSite changes
// only for a valid choice, so it still holds the previous site when the box is cleared.
void TSite_order_vou_frm::otherSiteChanged()
{
    if (m_loading)
        return;
    const QVariant value = dbc_other_site->KeyValue();
    if (!value.isNull() && value.toInt() > 0) {
        m_otherSite = value.toInt();
        showAddress(memo_other_site, m_otherSite);
        return;
    }
    // Clearing the other site would drop the voucher unasked: say so, put the site back
    // and close the usual way, which asks what to do with the voucher.
    WsMessage(1004379, QStringLiteral("A másik telephely nélkül a bizonylat bezárul."));
    // Putting the key back is itself a change of the box. The flag keeps that from entering this
    // handler again.
    m_loading = true;
    dbc_other_site->SetKeyValue(m_otherSite > 0 ? QVariant(m_otherSite) : QVariant());
    m_loading = false;
    b_closeClick();
}

// Saves the controls into the temporary head, creating it when m_tempHeadId is 0. Needs another
// site and a number that can be split; on false nothing was written and the caller must stop,
// since write_order works from the stored head.
bool TSite_order_vou_frm::write_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (m_otherSite <= 0) {
        WsMessage(1003443, QStringLiteral("Telephely kötelező!"));
        dbc_other_site->setFocus();
        return false;
    }
    QString prefix;
    int year = 0, serial = 0;
    if (!dm->SplitVoucherNumber(e_order_number->text().trimmed(), prefix, year, serial, true))
        return false;
    TMoveTempHead h;
    h.memo = m_memo->toPlainText();
    h.orderStateId = m_state;
    h.siteId = dbc_site->KeyValue().toInt() > 0 ? dbc_site->KeyValue().toInt() : dm->OwnSiteData().id;
    h.otherSite = m_otherSite;
    h.prefix = prefix;
    // A bare prefix has no year, so a split year of 0 becomes the current one, while a year such
    // as 2023 in the number is kept.
    h.prefixYear = year > 0 ? year : qiro::ClockToday().year();
    h.prefixSerial = serial;
    h.originalId = m_headId;
    // The field is read-only and filled by Setup and read_head in this same format; all three must
    // change together. A text that is not a date leaves creDate unset.
    const QDate day = QDate::fromString(e_date->text(), QStringLiteral("yyyy.MM.dd"));
    if (day.isValid())
        h.creDate = day.startOfDay();
    h.supplyVoucher = e_supply_voucher->text().trimmed();
    h.pexport = 1;
    // Has to be noted before the write, which fills in m_tempHeadId for a new head.
    const bool isNew = m_tempHeadId <= 0;
    if (!dm->WriteMoveTempHead(m_tempHeadId, dm->LoggedUserData().id, h))
        return false;
    // A head created just now gets the same lock that Setup takes for a reopened one. Later writes
    // of the same voucher keep the lock they have.
    if (isNew && m_tempHeadId > 0 && m_editable)
        m_tempLock = std::make_unique<TRecordLock>(QString::fromLatin1(kSiteOrderTempLock), m_tempHeadId,
                                                   e_order_number->text() + QStringLiteral(" tmp"),
                                                   PartsText(0, "A bizonylatot más szerkeszti!"), dm);
    return true;
}

// Turns the temporary voucher into the order. With dropTemp the temporary voucher is given up and
// its id cleared, as Ok does; without it the dialog goes on working with the voucher, as printing
// needs. Call write_head first, otherwise changes in the head's controls are not part of what is
// written.
bool TSite_order_vou_frm::write_order(bool dropTemp)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const bool buyer = buyerKind();
    QVariantMap out;
    // When the write fails the method leaves before touching a lock, an id or m_changed, so the
    // dialog still holds the voucher and the user can try again.
    const bool written = RunOrderWrite([&] {
        out = WsProc(buyer ? QStringLiteral("WRITE_BUYER_ORDER") : QStringLiteral("WRITE_SUPPLIER_ORDER"),
                     {{QStringLiteral("pid"), m_tempHeadId},
                      {QStringLiteral("puser"), dm->LoggedUserData().id},
                      {QStringLiteral("psite"), dm->OwnSiteData().id},
                      {QStringLiteral("delete_temp"), dropTemp ? QVariant(QStringLiteral("y")) : QVariant()},
                      {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}},
                     {QStringLiteral("tempid")});
    });
    if (!written)
        return false;
    if (dropTemp) {
        if (m_tempLock)
            m_tempLock->Release();
        // With the id at 0, closeproc has nothing left to ask about or delete.
        m_tempHeadId = 0;
    }
    if (m_orderLock)
        m_orderLock->Release();
    // In spite of its name, this output holds the id of the written order, which is used right
    // below to look up its number.
    m_headId = out.value(QStringLiteral("tempid")).toInt();
    // The work is in the order now, so closing after a print deletes the temporary copy without a
    // question unless something changes again.
    m_changed = false;
    const QString table = buyer ? QStringLiteral("buyer_order_head") : QStringLiteral("supplier_order_head");
    m_writtenNumbers +=
        WsRow(QStringLiteral("select prefix_str(order_prefix, order_year, order_serial) n from %1 where %1_id = :o")
                  .arg(table),
              {{QStringLiteral("o"), m_headId}})
            .value(QStringLiteral("N"))
            .toString()
            .trimmed() +
        QLatin1Char('\r');
    return true;
}

// The insert key calls this directly, so the button's state is tested here and not left to the
// disabled button.
void TSite_order_vou_frm::b_newClick()
{
    if (!b_new->isEnabled())
        return;
    // The head is written first and its id kept at once, so that closing drops or keeps it
    // like any other temporary voucher even when no item is written.
    if (m_tempHeadId <= 0 && (!write_head() || m_tempHeadId <= 0))
        return;
    // itemId stays 0, which asks the item dialog for a new item. If the user cancels, m_changed is
    // not set, so a voucher with no other change is removed on closing without a question.
    TSiteOrderItemEdit request;
    request.owner = this;
    request.tempHeadId = m_tempHeadId;
    if (!OpenSiteOrderItem(request))
        return;
    // The dialog has put the id of the written item here; set before refresh, it makes the new
    // line the focused one.
    m_currentItem = request.itemId;
    m_changed = true;
    refresh();
    DbGrid1->setFocus();
}

// Hands the focused line to the item dialog. m_currentItem does not change, so refresh comes back
// to the same line. The modify key also ends here, hence the test of the button, which carries the
// rules set in rowChanged.
void TSite_order_vou_frm::b_mod_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_mod_rec->isEnabled())
        return;
    TSiteOrderItemEdit request;
    request.owner = this;
    request.tempHeadId = m_tempHeadId;
    request.itemNo = RowValue("item_no").toInt();
    request.orderRowId = RowValue("original_id").toInt();
    request.itemId = m_currentItem;
    request.memo = RowValue("memo").toString();
    request.partText = RowValue("art_number").toString() + QLatin1Char(' ') + RowValue("description").toString();
    request.articleId = RowValue("art_id").toInt();
    // A free-text line has no part to look up, so its free stock is 0.
    request.freeStock = request.articleId > 0 ? dm->GetPartFreeStock(request.articleId) : 0;
    // What is still to come: 10 ordered and 4 received give an open quantity of 6.
    request.openQuantity = RowValue("quantity").toDouble() - RowValue("complete_quantity").toDouble();
    request.quantity = RowValue("quantity").toDouble();
    request.price = RowValue("price").toDouble();
    request.unitId = RowValue("unit_id").toInt();
    if (!OpenSiteOrderItem(request))
        return;
    m_changed = true;
    refresh();
    DbGrid1->setFocus();
}

// Works on the selected rows, or on the focused one when none is selected. The ids are collected
// first and the items removed afterwards, because removal changes q_mem and row positions taken
// earlier would no longer fit.
void TSite_order_vou_frm::b_deleteallClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_deleteall->isEnabled() || !q_mem->Active())
        return;
    if (!WsAsk(1003451, QStringLiteral("Biztosan törli az összes tételt?")))
        return;
    QList<int> ids;
    const TField *id = q_mem->FindField(QStringLiteral("TEMP_ID"));
    const TField *ordered = q_mem->FindField(QStringLiteral("QUANTITY"));
    const TField *received = q_mem->FindField(QStringLiteral("COMPLETE_QUANTITY"));
    const TField *storno = q_mem->FindField(QStringLiteral("STRNO"));
    QList<int> rows = DbGrid1->SelectedRows();
    if (rows.isEmpty() && DbGrid1->FocusedRowIndex() >= 0)
        rows << DbGrid1->FocusedRowIndex();
    for (int row : rows) {
        const int position = DbGrid1->RowPosition(row);
        if (!id || !ordered || !received || !storno || position < 0)
            continue;
        // Fully received and already cancelled lines stay as they are.
        if (q_mem->ValueAt(position, ordered).toDouble() > q_mem->ValueAt(position, received).toDouble() &&
            q_mem->ValueAt(position, storno).toString().isEmpty())
            ids << q_mem->ValueAt(position, id).toInt();
    }
    {
        // The guard undoes both settings at the end of this block, also when a removal fails and
        // the method returns early. The block must end before refresh, whose rowChanged would do
        // nothing with m_loading still set.
        m_loading = true;
        q_mem->DisableControls();
        const auto resume = qScopeGuard([this] {
            q_mem->EnableControls();
            m_loading = false;
        });
        for (int item : ids) {
            // Makes the item the current record, so that the original_id read next belongs to it;
            // an id that is no longer there is skipped.
            if (!q_mem->Locate(QStringLiteral("TEMP_ID"), item, 0))
                continue;
            // A line of the order is cancelled, as is every line of a recorded order.
            const bool markOnly = RowValue("original_id").toInt() != 0 || m_state == 10;
            if (!dm->RemoveMoveTempItemRow(q_mem.get(), item, markOnly))
                return;
        }
    }
    // The old item may be gone, so refresh is left to focus the first row.
    m_currentItem = 0;
    m_changed = true;
    refresh();
    // rowChanged has just switched Ok off if no line is left. It is switched on again so that a
    // voucher emptied on purpose can still be written.
    b_Ok->setEnabled(m_editable);
}

// Prints from one of two sources: the temporary voucher while it is being edited, or the written
// order once the temporary one has been dropped, as after Ok. Both head queries use the same
// column names, so one piece of code fills the print record. The result is kept in m_printed.
bool TSite_order_vou_frm::print(bool fromOrder)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    QVariantMap h;
    if (fromOrder) {
        h = WsRow(siteOrderHeadSql(buyerKind()),
                  {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("headid"), m_headId}});
    } else {
        // The head read earlier is reused; it is read again when there is none yet or when a print
        // has already gone through.
        if (m_printed || m_head.isEmpty())
            read_head();
        h = m_head;
    }
    const auto v = [&h](const char *name) { return h.value(QString::fromLatin1(name).toUpper()); };
    TOrderHeadRec r;
    r.printLanguage = v("inv_lang_id").toInt();
    r.memo = v("memo").toString();
    r.customerOwnNumber = v("supply_voucher").toString();
    r.orderDate = v("cre_date").toDateTime();
    // A voucher tied to an order prints under the order's number, a new one under its own
    // temporary prefix, year and serial.
    const bool written = v("original_id").toInt() != 0;
    r.prefix = (written ? v("order_prefix") : v("prefix_id")).toString().trimmed();
    r.year = (written ? v("order_year") : v("prefix_year")).toInt();
    r.serial = (written ? v("order_serial") : v("prefix_serial")).toInt();
    // The supplying site stands where a customer stands, the ordering site where the orderer does.
    r.customerName = v("suppl_cegnev").toString();
    r.customerCity = v("suppl_varos").toString();
    r.customerZip = v("suppl_irszam").toString();
    r.customerStreet = v("suppl_cim").toString();
    r.layoutId = v("form_id").toInt();
    r.supplierName = v("order_cegnev").toString();
    r.supplierCity = v("order_varos").toString();
    r.supplierZip = v("order_irszam").toString();
    r.supplierStreet = v("order_cim").toString();
    r.supplierTaxNumber = v("order_adoszam").toString();
    r.issuedBy = v("cus_link_name").toString();
    r.contactPersonNumber = v("cus_link_person_number").toString();
    // The prefix's own voucher format comes first and its default format is used when that is 0 or
    // missing.
    r.prefixFormatId =
        v("voucher_format_id").toInt() > 0 ? v("voucher_format_id").toInt() : v("default_format_id").toInt();
    // A prefix without an order type leaves the kind the dialog was opened with.
    r.orderType = v("order_type_id").toInt() > 0 ? v("order_type_id").toInt() : m_kind;
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    TDataSource *copies = lookups ? lookups->GetCopyTextDS(r.prefix) : nullptr;
    // Declared at method level because rows may point to it until PrintOrder has finished.
    TZMemTable items;
    TZMemTable *rows = q_mem.get();
    if (fromOrder) {
        // The written order's lines, from the order itself.
        TZRpcClientDBQuery q;
        q.SetSession(md::RegisterSession());
        // Lines in state 90 are left out. nvl keeps lines without a state, since a null compared
        // with 90 is not true in SQL and would drop them. The buyer table supplies the description
        // from its memo, the supplier table from its own description column.
        q.SetSql({buyerKind()
                      ? QStringLiteral("select o.item_no, a.art_number, nvl(o.memo, a.art_name) description, "
                                       "o.ordered_quantity quantity, o.memo, paramsname('ART_UNIT', :langid, "
                                       "o.unit_id) unitname from buyer_order o left join article a on a.art_id = "
                                       "o.art_id where o.buyer_order_head_id = :headid and nvl(o.order_state_id, "
                                       "0) <> 90 order by o.item_no")
                      : QStringLiteral("select o.item_no, a.art_number, nvl(o.description, a.art_name) "
                                       "description, o.ordered_quantity quantity, o.memo, paramsname('ART_UNIT', "
                                       ":langid, o.unit_id) unitname from supplier_order o left join article a on "
                                       "a.art_id = o.art_id where o.supplier_order_head_id = :headid and "
                                       "nvl(o.order_state_id, 0) <> 90 order by o.item_no")});
        md::SetRegisterParam(q, QStringLiteral("langid"), WsLangId());
        md::SetRegisterParam(q, QStringLiteral("headid"), m_headId);
        q.Open();
        CopyRecordToMemData(&q, &items, false);
        // An order without lines still needs an open table for the print.
        if (!items.Active())
            items.Open();
        rows = &items;
    }
    // Printing may walk through q_mem, so the grid is held still meanwhile; the guard releases it
    // on every way out.
    q_mem->DisableControls();
    const auto resume = qScopeGuard([this] { q_mem->EnableControls(); });
    m_printed = PrintOrder(r, rows, copies ? copies->DataSet() : nullptr, m_headId, 0, 0, 0, false, false);
    return m_printed;
}

// For an editable supplier order below state 30 the order is written before it is printed, while
// the temporary voucher stays open for further work. Buyer orders and later states are printed as
// they stand.
void TSite_order_vou_frm::b_printClick()
{
    if (!b_print->isEnabled())
        return;
    // A supplier site order is sent with its first print: written in state 30 first.
    if (!buyerKind() && m_editable && m_state < 30) {
        // write_head stores m_state, so it has to be 30 before the call. If either write fails,
        // the old value returns and the next print tries the same step again.
        const int previous = m_state;
        m_state = 30;
        if (!write_head() || !write_order(false)) {
            m_state = previous;
            return;
        }
        // From state 10 the whole head is read again, which brings in the number and state now
        // stored; from another state only the displayed state name changes.
        if (previous == 10)
            read_head();
        else
            showStateName(30);
        refresh();
    }
    print(false);
}

// Decides the fate of the temporary voucher and returns whether the dialog may close. Answer 2
// keeps the dialog open, 7 keeps the voucher for later, and other answers delete it. With no
// temporary voucher there is nothing to settle.
bool TSite_order_vou_frm::closeproc()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_tempHeadId <= 0)
        return true;
    // This default deletes without asking, which suits a voucher that was only viewed or not
    // changed: its temporary copy is no longer needed.
    int answer = 6;
    if (m_editable && m_changed)
        answer = AskDiscardTempVoucher(this);
    if (answer == 2)
        return false;
    if (answer == 7) {
        // The voucher stays for later.
        write_head();
        if (m_tempLock)
            m_tempLock->Release();
        if (m_orderLock)
            m_orderLock->Release();
        return true;
    }
    try {
        // The id of the order goes into border or sorder according to the kind, the other one
        // being null; for a voucher without an order both are null.
        WsProc(QStringLiteral("DELETEMOVETEMP"),
               {{QStringLiteral("tempid"), m_tempHeadId},
                {QStringLiteral("border"), buyerKind() && m_headId > 0 ? QVariant(m_headId) : QVariant()},
                {QStringLiteral("sorder"), !buyerKind() && m_headId > 0 ? QVariant(m_headId) : QVariant()},
                {QStringLiteral("ptender"), QVariant()},
                {QStringLiteral("pcommit"), QStringLiteral("y")}});
        // Cleared only after the procedure has succeeded, and then the locks go. A failed deletion
        // is reported, but the dialog is still allowed to close.
        m_tempHeadId = 0;
        if (m_tempLock)
            m_tempLock->Release();
        if (m_orderLock)
            m_orderLock->Release();
    } catch (const std::exception &e) {
        AppMessageDlg(PartsText(1001098, "A bizonylat nem törölhető!") + QLatin1Char(' ') +
                          QString::fromUtf8(e.what()),
                      mtError, mbOK);
    }
    (void)dm;
    return true;
}

// Checks, writes, reports and closes, in that order; a failed check or write leaves the dialog
// open with its contents.
void TSite_order_vou_frm::b_OkClick()
{
    if (!b_Ok->isEnabled())
        return;
    const QString ownNumber = e_supply_voucher->text().trimmed();
    // The own order number must be unique among the buyer orders of the chosen other site. The
    // order being edited is excluded by its id, and with id 0 for a new order nothing is excluded.
    // An empty number is not checked.
    if (!ownNumber.isEmpty() &&
        WsRow(QStringLiteral("select count(*) c from buyer_order_head where buyer_order_head_id <> :o and "
                             "supplier_seat_id = :site and cus_ord_num = :n"),
              {{QStringLiteral("o"), m_headId}, {QStringLiteral("site"), m_otherSite}, {QStringLiteral("n"), ownNumber}})
                .value(QStringLiteral("C"))
                .toInt() > 0) {
        WsMessage(1011266, QStringLiteral("Ez a saját rendelésszám már szerepel a telephely egy rendelésén!"));
        e_supply_voucher->setFocus();
        return;
    }
    // The head goes first because write_order works on the stored voucher. With true the temporary
    // voucher is dropped, which is why the print below has to read from the order.
    if (!write_head() || !write_order(true))
        return;
    if (!m_openedWithOrder) {
        AppMessageDlg(PartsText(1003510, "Following voucher has been created: ") + QLatin1Char('\r') +
                          m_writtenNumbers,
                      mtInformation, mbOK);
        if (m_headId > 0 && m_printAfterWrite)
            print(true);
    }
    // Set only here, so a dialog closed in another way does not count as written for
    // OpenSiteOrderVoucher.
    m_written = true;
    m_closing = true;
    accept();
}

void TSite_order_vou_frm::b_closeClick()
{
    if (!closeproc())
        return;
    // Tells closeEvent that closeproc has already been answered, so the user is not asked twice.
    m_closing = true;
    reject();
}

// m_otherSite is already known from Setup, so the focus goes to the items, or to the site box if a
// site still has to be chosen.
void TSite_order_vou_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_otherSite > 0)
        DbGrid1->setFocus();
    else
        dbc_other_site->setFocus();
}

// Closing the window by its frame passes through the same closeproc as the Cancel button. The
// dimensions are saved only once the close is certain.
void TSite_order_vou_frm::closeEvent(QCloseEvent *event)
{
    if (!m_closing && !closeproc()) {
        event->ignore();
        return;
    }
    m_closing = false;
    saveDimensions();
    TZForm::closeEvent(event);
}

// Binds the list's keys to the click handlers. A key bypasses a disabled button, so the new,
// modify and delete handlers test their button themselves. The functions hold a pointer to this
// form and must not be called after it is gone.
TOrderVoucherKeys TSite_order_vou_frm::Keys()
{
    TOrderVoucherKeys keys;
    keys.modify = [this] { b_mod_recClick(); };
    keys.insert = [this] { b_newClick(); };
    keys.deleteChosen = [this] { b_deleteallClick(); };
    keys.close = [this] { b_closeClick(); };
    keys.partNumber = [this] { return q_mem->Active() ? RowValue("art_number").toString() : QString(); };
    return keys;
}

bool OpenSiteOrderVoucher(TSiteOrderVoucherRequest &request)
{
    TSite_order_vou_frm w(QApplication::activeWindow() ? QApplication::activeWindow() : request.owner);
    if (!w.Setup(request))
        return false;
    w.exec();
    if (w.Written())
        request.headId = w.OrderHeadId();
    return w.Written();
}
