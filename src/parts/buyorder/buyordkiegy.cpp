#include "parts/buyorder/buyordkiegy.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Moves on repair orders' store tickets, then moves of invoiced vouchers (a credit
// note's quantity negative).
const char *const kSettlementsSql =
    "select prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) voucherno, "
    "prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkfno, '' invno, s.quantity, s.move_date "
    "from storemove s join voucher v on v.voucher_id = s.voucher_id join workform w on w.wkf_id = v.wkf_id "
    "where s.buyer_order_id = :pbid "
    "union all "
    "select prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) voucherno, '' wkfno, "
    "prefix_str(i.prefix, i.inv_year, i.inv_serial) invno, s.quantity * (case when nvl(i.inv_value, 0) < 0 "
    "then -1 "
    "else 1 end) quantity, s.move_date "
    "from storemove s join voucher v on v.voucher_id = s.voucher_id left join invoice i on i.prefix = "
    "v.voucher_prefix and i.inv_serial = v.voucher_serial and i.inv_year = v.voucher_year "
    "where s.buyer_order_id = :pbid and v.wkf_id is null";

} // namespace

Tborder_kiegyfrm::Tborder_kiegyfrm(int buyerOrderId, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("border_kiegyfrm"));
    setWindowTitle(GetLangText(1010790, QStringLiteral("Vevoi rendelesek kiegyenlitesei")));
    SetTopic(QStringLiteral("html/buyord_kiegy.html"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(qiro::masterdata::RegisterSession());
    m_query->SetSql(QStringList{QString::fromLatin1(kSettlementsSql)});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    cxGrid1DBTableView1 = new TZcxGridDBTableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"MOVE_DATE", 1010791, "Forgalom dátuma"},
          std::tuple{"VOUCHERNO", 1010792, "Raktárjegy száma"}, std::tuple{"WKFNO", 1010793, "Munkalapszám"},
          std::tuple{"INVNO", 1010794, "Számlaszám"}, std::tuple{"QUANTITY", 1010795, "Mennyiség"}}) {
        TZcxGridDBColumn *column = cxGrid1DBTableView1->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(GetLangText(id, QString::fromUtf8(caption)));
    }
    cxGrid1DBTableView1->ColumnByFieldName(QStringLiteral("MOVE_DATE"))
        ->SetSortOrder(qiro::grid::SortOrder::Ascending);
    cxGrid1DBTableView1->SetDataSource(m_source.get());
    b_close = qiro::invoicing::NewButton(this, "b_close", -104, "Kilep");
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGrid1DBTableView1, 1);
    layout->addLayout(buttons);
    resize(640, 360);
    qiro::masterdata::SetRegisterParam(*m_query, QStringLiteral("pbid"), buyerOrderId);
    m_query->Open();
    if (m_query->RecordCount() > 0)
        cxGrid1DBTableView1->SetFocusedRowIndex(0);
}

Tborder_kiegyfrm::~Tborder_kiegyfrm() = default;

void ShowBuyerOrderSettlements(int buyerOrderId, QWidget *owner)
{
    Tborder_kiegyfrm form(buyerOrderId, owner ? owner : QApplication::activeWindow());
    form.exec();
}
