/*
 * Shows which buyer orders each line of one supplier order serves, and how much of the line none
 * of them claims. ShowSupplierOrderBuyerSplit builds the form, has Load run one query for the
 * order head, and then either prints the grid at once or shows the window modally. The grid reads
 * the query through the data source made in the constructor, and the heading label is filled from
 * the same rows, so Load has to run before printing. The column layout is loaded on construction
 * and stored again when the window closes.
 */
#include "parts/supply/suporderbuyersplit.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partstext.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using qiro::parts::PartsText;
namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;

namespace {

// The key under which the column layout is both loaded and saved. Changing it in one place only
// would cut users off from their stored layout.
const char *const kSbLayoutName = "SUP_BUYER_ORDER_REPORT";

// The buyer order rows of the order's lines, then each line's quantity no buyer order
// claims; the user is the one who ordered the line, the repair order number carries its site.
QStringList sbItemsSql()
{
    // The two halves of the union must keep the same 14 columns in the same order, as the names
    // come from the first. For a line of 10 with buyer orders of 4 and 3, the first half gives
    // rows of 4 and 3 and the second gives the remaining 3. A line that is fully claimed, or
    // claimed beyond its quantity, gets no remainder row. The nvl around the sum matters: without
    // buyer orders the sum is null, and the comparison would otherwise drop the line. The customer
    // of the buyer order row goes before that of its head.
    return {QStringLiteral(
        "select * from (select c.cus_code, c.cus_name, b.ordered_quantity, g.code artgroup_code, "
        "a.art_number, "
        "artname(:pLangid, a.art_id) artname, prefix_str(h.order_prefix, h.order_year, h.order_serial) "
        "bordernum, "
        "prefix_str(sh.order_prefix, sh.order_year, sh.order_serial) sordernum, car.lic_plate_num, "
        "car.vin_number, get_user_name(s.usr_id) username, trim(case when nvl(b.reserved_quantity, 0) <> 0 "
        "then "
        ":pReservedStr || ' ' || to_char(b.reserved_quantity, '99999.999') end || case when "
        "nvl(b.complete_quantity, 0) <> 0 then ' ' || :pCompletedStr || ' ' || to_char(b.complete_quantity, "
        "'99999.999') end) memo, b.memo order_memo, (select prefix_str(w.wkf_prefix, w.wkf_year, "
        "w.wkf_serial, get_site_code(w.site_id)) "
        "from work_item wi join job j on j.job_id = wi.job_id join workform w on w.wkf_id = j.wkf_id where "
        "wi.witem_id = b.witem_id) wkf_number from supplier_order s join supplier_order_head sh on "
        "sh.supplier_order_head_id = s.supplier_order_head_id join buyer_order b on b.supplier_order_id = "
        "s.supplier_order_id left join buyer_order_head h on h.buyer_order_head_id = b.buyer_order_head_id "
        "left "
        "join customer c on c.cus_id = nvl(b.cus_id, h.cus_id) left join article a on a.art_id = s.art_id "
        "left "
        "join artgroup g on g.artgroup_id = a.artgroup_id left join car on car.car_id = h.car_id where "
        "s.supplier_order_head_id = :pSuporder_head_id union all select null, :pSELFORDERSTR, "
        "s.ordered_quantity - nvl((select sum(b.ordered_quantity) from buyer_order b where "
        "b.supplier_order_id "
        "= s.supplier_order_id), 0), g.code, a.art_number, artname(:pLangid, a.art_id), null, "
        "prefix_str(sh.order_prefix, sh.order_year, sh.order_serial), null, null, get_user_name(s.usr_id), "
        "null, null, null from supplier_order s join supplier_order_head sh on sh.supplier_order_head_id = "
        "s.supplier_order_head_id left join article a on a.art_id = s.art_id left join artgroup g on "
        "g.artgroup_id = a.artgroup_id where s.supplier_order_head_id = :pSuporder_head_id and "
        "s.ordered_quantity > nvl((select sum(b.ordered_quantity) from buyer_order b where "
        "b.supplier_order_id "
        "= s.supplier_order_id), 0)) order by art_number, cus_code")};
}

} // namespace

// Builds the window without data; the rows come with Load. SORDERNUM is selected by the query but
// has no column here, because it goes into the label above the grid.
Tsup_buyer_order_report_frm::Tsup_buyer_order_report_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("sup_buyer_order_report_frm"));
    setWindowTitle(PartsText(0, "Szálítói rendelés vevői rendelésekre bontása"));
    // Query and data source must exist before the view is created below, which is bound to
    // m_source.
    md::CreateRegisterQuery(qry_items, m_source);
    l_sordernum = new QLabel(this);
    l_sordernum->setObjectName(QStringLiteral("l_sordernum"));
    auto *grid = new TZcxGrid(this);
    tv = md::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("CUS_CODE"), .caption = QStringLiteral("Kód")},
         {.field = QStringLiteral("CUS_NAME"), .caption = QStringLiteral("Vevő neve")},
         {.field = QStringLiteral("ORDERED_QUANTITY"), .caption = QStringLiteral("Menyiség")},
         {.field = QStringLiteral("ARTGROUP_CODE"), .caption = QStringLiteral("Cs.")},
         {.field = QStringLiteral("ART_NUMBER"), .caption = QStringLiteral("Cikkszám")},
         {.field = QStringLiteral("ARTNAME"), .caption = QStringLiteral("Cikk név")},
         {.field = QStringLiteral("BORDERNUM"), .caption = QStringLiteral("Rendelés szám")},
         {.field = QStringLiteral("LIC_PLATE_NUM"), .caption = QStringLiteral("Rendszám")},
         {.field = QStringLiteral("VIN_NUMBER"), .caption = QStringLiteral("VIN")},
         {.field = QStringLiteral("WKF_NUMBER"), .caption = QStringLiteral("Munkalap")},
         {.field = QStringLiteral("USERNAME"), .caption = QStringLiteral("Rendelte")},
         {.field = QStringLiteral("MEMO"), .caption = QStringLiteral("Megjegyzés")},
         {.field = QStringLiteral("ORDER_MEMO"), .caption = QStringLiteral("Belső memo")}},
        m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    // Customer codes are numbers to the eye: they stand to the right as the quantities do.
    tv->ColumnByFieldName(QStringLiteral("CUS_CODE"))->ContentAlignment = Qt::AlignRight | Qt::AlignVCenter;
    btn_print = inv::NewButton(this, "btn_print", 1000934, "Tlačiť");
    btn_exit = inv::NewButton(this, "btn_exit", 1005009, "Odísť");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_print);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addWidget(l_sordernum);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    connect(btn_print, &QPushButton::clicked, this, [this] { btn_printClick(); });
    // Closing (not rejecting) runs closeEvent, which keeps the user's column layout.
    connect(btn_exit, &QPushButton::clicked, this, [this] { close(); });
    // The stored layout can only be applied once the view has its columns, so this stays after
    // CreateRegisterView.
    LoadGridLayout(QString::fromLatin1(kSbLayoutName), tv);
    resize(1000, 500);
}

// Defined here rather than in the header because the unique_ptr members need the complete query
// and data source types to delete them, and the header only forward declares those.
Tsup_buyer_order_report_frm::~Tsup_buyer_order_report_frm() = default;

// Fills the grid and the heading for one supplier order. The query is closed first, so the method
// can be called again with another head id.
void Tsup_buyer_order_report_frm::Load(int supplierOrderHeadId)
{
    qry_items->Close();
    qry_items->SetSql(sbItemsSql());
    md::SetRegisterParam(*qry_items, QStringLiteral("pSuporder_head_id"), supplierOrderHeadId);
    md::SetRegisterParam(*qry_items, QStringLiteral("pLangid"), qiro::workshop::WsLangId());
    // These three texts go into the result rows themselves. With 2 reserved and 1 delivered, MEMO
    // holds the reserved text and its number followed by the completed text and its number; a
    // quantity of zero or null leaves its part out. The third text stands in the customer name
    // column of the remainder rows.
    md::SetRegisterParam(*qry_items, QStringLiteral("pCompletedStr"), PartsText(2002254, "Szálított:"));
    md::SetRegisterParam(*qry_items, QStringLiteral("pReservedStr"), PartsText(2002255, "Foglalt:"));
    md::SetRegisterParam(*qry_items, QStringLiteral("pSELFORDERSTR"), PartsText(2002258, "Raktár feltoltés"));
    // A failed query is reported and goes no further, so the window still opens, with an empty
    // grid and no number in the heading.
    try {
        qry_items->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    QString number;
    // Every row carries the number of the same order head, so the first one is enough. An order
    // without lines returns no rows and leaves the number empty.
    if (qry_items->Active() && qry_items->RecordCount() > 0)
        number = qry_items->ValueAt(0, qry_items->FindField(QStringLiteral("SORDERNUM"))).toString();
    l_sordernum->setText(PartsText(2002243, "Szálítói rendelés szám :") + QLatin1Char(' ') + number);
}

// Prints the grid as it stands, with the heading text set by Load. It is also called without the
// window being shown, when the caller asks for printing at once.
void Tsup_buyer_order_report_frm::btn_printClick()
{
    ShowGridExportPrint(this, tv, l_sordernum->text(), l_sordernum->text(), true, true);
}

void Tsup_buyer_order_report_frm::closeEvent(QCloseEvent *event)
{
    // Saved before the base class handles the event, while the view is still intact.
    SaveGridLayout(QString::fromLatin1(kSbLayoutName), tv);
    TZForm::closeEvent(event);
}

void ShowSupplierOrderBuyerSplit(QWidget *owner, int supplierOrderHeadId, const QString &numberText,
                                 bool printAtOnce)
{
    Q_UNUSED(numberText);
    if (supplierOrderHeadId <= 0)
        return;
    // The form lives on the stack, so it is gone when this function returns. Printing at once
    // never calls exec.
    Tsup_buyer_order_report_frm w(owner ? owner : QApplication::activeWindow());
    w.Load(supplierOrderHeadId);
    if (printAtOnce)
        w.btn_printClick();
    else
        w.exec();
}
