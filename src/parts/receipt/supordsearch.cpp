/*
 * Runs two modal dialogs used when goods are received. ChooseReceiptSupplierOrder has the order
 * form run its own query, then either takes the focused row at once or asks the user, and copies
 * that row into the pick. PickOrderRow shows the same form on a dataset its caller has opened, so
 * the form has two row sources: q_s, read through CurrentValue, and m_rows, read through
 * CurrentRow. Both readers go by the grid's focused row, so rows have to be loaded before anything
 * is read. ShowBuyerOrdersToReserve fills a second list from a server call and offers nothing but
 * Cancel.
 */
#include "parts/receipt/supordsearch.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The open lines of one supplier for an article; lines 12, 13 and 20 are set per call.
QStringList supordLines()
{
    // The position of the entries matters. The empty ones at 12 and 13 lie inside the parentheses
    // opened at 11 and closed at 14, so an "or" put there widens the article test alone, while the
    // state, site and supplier conditions still apply. The one at 20 ends the WHERE part, before
    // ORDER BY. An entry added or removed above them shifts the indexes that OpenSupplierLines
    // writes to.
    return {QStringLiteral("SELECT prefix_str(order_prefix, order_year, order_serial) || ' - ' ||"),
            QStringLiteral("       h.RAPID_ORD_NUM sordnum,"),
            QStringLiteral("       b.order_date,"),
            QStringLiteral("       h.RAPID_ORD_NUM,"),
            QStringLiteral("       b.supplier_order_id,"),
            QStringLiteral("       complete_supplier_order(b.supplier_order_id, b.art_id, :unit_id) reserved,"),
            QStringLiteral("       h.order_type_id,"),
            QStringLiteral("       b.art_id,"),
            QStringLiteral("       artnumber(b.art_id) art_number"),
            QStringLiteral("  FROM supplier_order b, supplier_order_head h"),
            QStringLiteral(" WHERE complete_supplier_order(b.supplier_order_id, b.art_id, :unit_id) > 0"),
            QStringLiteral("   AND (b.art_id = :artid"),
            QString(),
            QString(),
            QStringLiteral("       )"),
            QStringLiteral("   AND b.order_state_id > 20"),
            QStringLiteral("   AND b.order_state_id < 80"),
            QStringLiteral("   AND h.supplier_order_head_id = b.supplier_order_head_id"),
            QStringLiteral("   AND h.order_serial IS NOT NULL"),
            // Only the own site's orders wait for goods arriving here.
            QStringLiteral("   AND h.site_id = self_site  AND h.cus_id = :cusid"),
            QString(),
            QStringLiteral(" ORDER BY b.order_date")};
}

QPushButton *supordButton(QWidget *parent, const char *name, int textId, const char *text)
{
    return qiro::invoicing::NewButton(parent, name, textId, text);
}

} // namespace

TSupordserach_frm::TSupordserach_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("Supordserach_frm"));
    setWindowTitle(GetLangText(1003901, QStringLiteral("Supordserach_frm")));
    q_s = std::make_unique<TZRpcClientDBQuery>();
    q_s->SetSession(RegisterSession());
    ds_s = std::make_unique<TDataSource>();
    ds_s->SetDataSet(q_s.get());
    tv = PartsListGrid(this, "tv", ds_s.get(),
                       {{"SORDNUM", 1003902, "Order number"},
                        {"ORDER_DATE", 1004404, "Ord.date"},
                        {"RESERVED", 1003105, "Ord.q."},
                        {"ART_NUMBER", 1003103, "cikkszám"}});
    bOk = supordButton(this, "bOk", 1000035, "Ok");
    b_cancel = supordButton(this, "b_cancel", 1000036, "Cancel");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);
    resize(560, 320);
    connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click closes the form with the same result as Ok, so callers need not tell the two
    // apart.
    connect(tv, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
TSupordserach_frm::~TSupordserach_frm() = default;

// Builds the statement from the system flags and the order number, opens it once or twice, and
// leaves the first row focused. The return value counts the rows of the last opening, so it can't
// tell a caller whether the order number matched.
int TSupordserach_frm::OpenSupplierLines(int partId, int supplierId, int unitId, const QString &rapidOrderNumber)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QStringList sql = supordLines();
    if (dm && dm->GetSysParamFlag(QStringLiteral("store_mix")))
        sql[12] = QStringLiteral("or original_artnumber(artnumber(b.art_id)) = original_artnumber(artnumber(:artid))");
    // Independent of "store_mix": either flag, both or none may fill its slot, since each text
    // starts with its own "or".
    if (dm && dm->GetSysParamFlag(QStringLiteral("change_group_enable")))
        sql[13] = QStringLiteral("or get_change_group_id( b.art_id ) = get_change_group_id( :artid )");
    // Captures sql by reference, so a change made to the list between two calls goes into the
    // second opening.
    const auto open = [&] {
        q_s->Close();
        q_s->SetSql(sql);
        SetRegisterParam(*q_s, QStringLiteral("artid"), partId);
        SetRegisterParam(*q_s, QStringLiteral("cusid"), supplierId);
        // A unit of zero or less is sent as null rather than as a number.
        SetRegisterParam(*q_s, QStringLiteral("unit_id"), unitId > 0 ? QVariant(unitId) : QVariant());
        // The parameter is named in the statement only while entry 20 is filled, so it is set
        // under the same condition.
        if (!sql[20].isEmpty())
            SetRegisterParam(*q_s, QStringLiteral("rapidordnum"), rapidOrderNumber);
        q_s->Open();
    };
    if (!rapidOrderNumber.trimmed().isEmpty())
        sql[20] = QStringLiteral(" and h.rapid_ord_num = upper(:rapidordnum)");
    open();
    // A rapid order number that no open line carries: every open line of the supplier.
    if (!sql[20].isEmpty() && q_s->RecordCount() == 0) {
        // Emptying the entry drops both the filter and, through the test in open, its parameter.
        // With "ab12" given and no such line, the second opening lists the lines without regard to
        // their order number.
        sql[20].clear();
        open();
    }
    // ChooseReceiptSupplierOrder may read the row without showing the form, so a row has to be
    // focused here already.
    if (q_s->RecordCount() > 0)
        tv->SetFocusedRowIndex(0);
    return q_s->RecordCount();
}

// Reads from q_s, so it belongs with OpenSupplierLines; rows given through SetRows are read with
// CurrentRow.
QVariant TSupordserach_frm::CurrentValue(const char *field) const
{
    return FocusedRowValue(tv, q_s.get(), field);
}

// The dataset stays the caller's: the form keeps a plain pointer and doesn't delete it, so it must
// outlive the form's use of it. The grid's data source is switched over from q_s.
void TSupordserach_frm::SetRows(TDataSet *rows)
{
    m_rows = rows;
    ds_s->SetDataSet(rows);
    if (rows && rows->RecordCount() > 0)
        tv->SetFocusedRowIndex(0);
}

// Works on the rows of SetRows; after OpenSupplierLines alone m_rows is null and the map comes
// back empty.
QVariantMap TSupordserach_frm::CurrentRow() const
{
    QVariantMap out;
    const int row = tv->FocusedRowIndex();
    if (!m_rows || row < 0)
        return out;
    // A grid row index is not used as a record number directly; it is first mapped to the dataset
    // position, and a position outside the records gives the empty map.
    const int position = tv->RowPosition(row);
    if (position < 0 || position >= m_rows->RecordCount())
        return out;
    for (int f = 0; f < m_rows->FieldCount(); ++f) {
        const TField *field = m_rows->Fields(f);
        out.insert(field->FieldName().toUpper(), m_rows->ValueAt(position, field));
    }
    return out;
}

// A null or empty dataset returns false without showing anything. On Cancel, chosen keeps what it
// held before.
bool PickOrderRow(QWidget *owner, TDataSet *rows, QVariantMap &chosen)
{
    if (!rows || rows->RecordCount() == 0)
        return false;
    TSupordserach_frm form(owner);
    form.SetRows(rows);
    if (form.exec() != QDialog::Accepted)
        return false;
    chosen = form.CurrentRow();
    // Ok can be pressed with no row focused; the map is then empty and counts as no choice.
    return !chosen.isEmpty();
}

bool ChooseReceiptSupplierOrder(QWidget *owner, int partId, int supplierId, int unitId,
                                const QString &rapidOrderNumber, TReceiptOrderPick &pick)
{
    // The form lives on the stack, so the values must be copied into pick before the function
    // returns.
    TSupordserach_frm form(owner ? owner : QApplication::activeWindow());
    const int rows = form.OpenSupplierLines(partId, supplierId, unitId, rapidOrderNumber);
    if (rows == 0)
        return false;
    // One row is not proof of a match, because the unfiltered second opening may also return a
    // single line; hence the comparison with the row's own number. Given "ab12", a single row
    // "AB12" is taken silently, while a single row "CD34" brings up the dialog.
    const bool exact = !rapidOrderNumber.trimmed().isEmpty() && rows == 1 &&
                       form.CurrentValue("RAPID_ORD_NUM").toString() == rapidOrderNumber.trimmed().toUpper();
    if (!exact && form.exec() != QDialog::Accepted)
        return false;
    // Reached after an exact match or Ok. The earlier false returns leave pick untouched, but here
    // it is filled before the id is tested, so a false result can still come with changed fields.
    pick.supplierOrderId = form.CurrentValue("SUPPLIER_ORDER_ID").toInt();
    pick.openQuantity = form.CurrentValue("RESERVED").toDouble();
    pick.orderNumber = form.CurrentValue("SORDNUM").toString().trimmed();
    pick.orderTypeId = form.CurrentValue("ORDER_TYPE_ID").toInt();
    pick.partId = form.CurrentValue("ART_ID").toInt();
    return pick.supplierOrderId > 0;
}

// Nothing can be confirmed here: the single button rejects, and the caller ignores the result.
Tbuyer_orders_to_reserve_frm::Tbuyer_orders_to_reserve_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("buyer_orders_to_reserve_frm"));
    setWindowTitle(GetLangText(2205098, QStringLiteral("Foglalás rendelésre")));
    q_tetelsor = std::make_unique<TZRpcClientDBDataset>();
    ds_tetelsor = std::make_unique<TDataSource>();
    ds_tetelsor->SetDataSet(q_tetelsor.get());
    cxGrid1DBTableView1 = PartsListGrid(this, "cxGrid1DBTableView1", ds_tetelsor.get(),
                                        {{"ART_NUMBER", 0, "cikkszám"},
                                         {"CUS_NAME", 0, "Vevő neve"},
                                         {"ORDER_NUMBER", 1003902, "Order number"},
                                         {"ORDERED_Q", 0, "Rendelt mennyiség"},
                                         {"RESERVED_Q", 0, "Érkezett mennyiség"},
                                         {"LOCATION", 0, "Lokátor"}});
    b_cancel = supordButton(this, "b_cancel", 1000036, "Cancel");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(GetLangText(1013096, QStringLiteral("A bizonylat felírása után az alábbi "
                                                                     "rendelésekre történik foglalás")),
                                 this));
    layout->addWidget(cxGrid1DBTableView1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);
    resize(720, 320);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tbuyer_orders_to_reserve_frm::~Tbuyer_orders_to_reserve_frm() = default;

void ShowBuyerOrdersToReserve(QWidget *owner, const QVariant &document)
{
    Tbuyer_orders_to_reserve_frm form(owner ? owner : QApplication::activeWindow());
    // The dataset is loaded from the call's JSON answer instead of running a statement, and its
    // row count decides whether the form appears.
    form.q_tetelsor->LoadJsonResult(
        RegisterSession()->Call(QStringLiteral("stock.get_buyer_orders_to_reserve"), {document}));
    if (form.q_tetelsor->RecordCount() > 0)
        form.exec();
}
