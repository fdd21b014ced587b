#include "parts/buyorder/buyorderlog.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kItemLogSql =
    "select l.mod_date, l.ordered_quantity, l.reserved_quantity, paramsname('ORDER_STATE', 1, "
    "l.old_state_id) "
    "old_state, l.new_ordered_quantity, l.new_reserved_quantity, paramsname('ORDER_STATE', 1, "
    "l.new_state_id) "
    "new_state, get_user_name(l.usr_id) username, get_cus_name_by_id(l.old_cus_id) old_cus, "
    "get_cus_name_by_id(l.new_cus_id) new_cus from buyer_order_log l where l.buyer_order_id = :pid "
    "order by l.mod_date, l.buyer_order_log_id";

} // namespace

Tbuyer_order_log_frm::Tbuyer_order_log_frm(int buyerOrderId, const QString &itemNumber,
                                           const QString &partNumber, QWidget *owner)
    : TZForm(owner)
{
    SetName(QStringLiteral("buyer_order_log_frm"));
    setWindowTitle(GetLangText(1012946, QStringLiteral("Vevői rendelés tétel napló")));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(qiro::masterdata::RegisterSession());
    m_query->SetSql(QStringList{QString::fromLatin1(kItemLogSql)});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    l_item_no = new QLabel(GetLangText(0, QStringLiteral("Tételszám: ")) + itemNumber, this);
    l_item_no->setObjectName(QStringLiteral("l_item_no"));
    l_part_number = new QLabel(GetLangText(0, QStringLiteral("Cikkszám:")) + u' ' + partNumber, this);
    l_part_number->setObjectName(QStringLiteral("l_part_number"));
    cxGrid1DBTableView1 = new TZcxGridDBTableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"MOD_DATE", 1005704, "Módosítás dátuma"},
          std::tuple{"ORDERED_QUANTITY", 1011226, "Eredeti mennyiség"},
          std::tuple{"NEW_ORDERED_QUANTITY", 1012947, "Módosított mennyiség"},
          std::tuple{"RESERVED_QUANTITY", 1012948, "Eredeti foglalt m."},
          std::tuple{"NEW_RESERVED_QUANTITY", 1012949, "Módosított foglalt m."},
          std::tuple{"OLD_STATE", 1012950, "Eredeti státus"},
          std::tuple{"NEW_STATE", 1012951, "Módosított státus"},
          std::tuple{"OLD_CUS", 1012952, "Eredeti partner"},
          std::tuple{"NEW_CUS", 1012953, "Módosított partner"},
          std::tuple{"USERNAME", 1005691, "Módosította"}}) {
        TZcxGridDBColumn *column = cxGrid1DBTableView1->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(GetLangText(id, QString::fromUtf8(caption)));
    }
    cxGrid1DBTableView1->SetDataSource(m_source.get());
    b_close = qiro::invoicing::NewButton(this, "b_close", 1000037, "Close");
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *header = new QHBoxLayout;
    header->addWidget(l_item_no);
    header->addWidget(l_part_number);
    header->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(cxGrid1DBTableView1, 1);
    layout->addLayout(buttons);
    resize(900, 360);
    qiro::masterdata::SetRegisterParam(*m_query, QStringLiteral("pid"), buyerOrderId);
    m_query->Open();
    cxGrid1DBTableView1->setFocus();
}

Tbuyer_order_log_frm::~Tbuyer_order_log_frm() = default;

void ShowBuyerOrderItemLog(int buyerOrderId, const QString &itemNumber, const QString &partNumber,
                           QWidget *owner)
{
    Tbuyer_order_log_frm form(buyerOrderId, itemNumber, partNumber,
                              owner ? owner : QApplication::activeWindow());
    form.exec();
}
