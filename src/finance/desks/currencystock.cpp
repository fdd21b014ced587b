/*
 * Builds one window around a single query on `currency_stock` or `currency_stock_log` for one
 * document item. The constructor picks the statement from the log flag, `inOut` and the kind, and
 * ties query, data source and grid together, but reads nothing. `Open` then binds the parameters
 * and runs the query. The two entry functions at the end create the window on the stack and hand
 * it to `csShow`, which opens it and runs it modally. From the parcel list a button leads on to
 * the log of the same item.
 */
#include "finance/desks/currencystock.h"

#include "admin/adminhelpers.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString csText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The document number of the item that made a parcel.
const char kCsDocNumber[] =
    "(select d.document_number from cash_doc_cache_item i, cash_doc_cache d where d.document_guid = "
    "i.document_guid "
    "and i.guid = %1.cash_doc_item_guid union all select h.document_number from bank_document_item b, "
    "bank_document h where h.id = b.bank_document_id and b.guid = %1.bank_doc_item_guid)";

} // namespace

// `inOut` is looked at only for the parcel list, where 2 takes the payment statement and every
// other value the receipt one. It is not kept, so the statement stays fixed for the life of the
// window.
TCurrencyStockForm::TCurrencyStockForm(QWidget *owner, bool log, const QString &itemGuid, const QString &kind,
                                       int inOut)
    : TZForm(owner), m_log(log), m_guid(itemGuid), m_kind(kind)
{
    setObjectName(log ? QStringLiteral("fmr_curr_stock_history") : QStringLiteral("fmr_curr_stock"));
    setWindowTitle(log ? csText(1005929, "Deviza forgalom naplója")
                       : csText(1005930, "Deviza készlet elemzés"));
    m_rows = std::make_unique<TZRpcClientDBQuery>();
    m_rows->SetOwner(this);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_rows->SetSession(dm->GetAppSession());
    // Completes the guid column behind `%2`: kind "B" gives `t.bank_doc_item_guid`, any other kind
    // `t.cash_doc_item_guid`. The document number subquery gets its table alias before it is
    // inserted as `%1`, so its own markers are gone when the outer text is filled. It stands where
    // a single value is expected, so at most one of its two halves may find a row for a parcel.
    const QString side = kind == QLatin1String("B") ? QStringLiteral("bank") : QStringLiteral("cash");
    // Both parcel statements return the same five field names, which lets them share one column
    // list below; a field added to one has to be added to the other.
    if (log) {
        m_rows->SetSql({QStringLiteral(
            "select t.cstock_id_log chronological_order, t.move_date, t.value, t.curr_value, "
            "t.rate, t.record_create_date cre_date, get_user_name(t.create_usr) ugyn, t.memo, "
            "t.type from currency_stock_log t where t.bank_cashier = :pbank_cashier and "
            "t.item_id = :pid")});
    } else if (inOut == 2) {
        // A payment lists the parcels it consumed, each with the document that made it
        // (the opening word for a parcel no document made).
        m_rows->SetSql(
            {QStringLiteral(
                 "select t.value, t.curr_value, t.rate, case when t.ref_id is null then null "
                 "when s.cash_doc_item_guid is null and s.bank_doc_item_guid is null then :opening "
                 "else %1 end memo, s.move_date from currency_stock t left join currency_stock s "
                 "on s.cstock_id = t.ref_id where t.bank_cashier = :pbank_cashier and "
                 "t.%2_doc_item_guid = :pid")
                 .arg(QString::fromLatin1(kCsDocNumber).arg(QStringLiteral("s")), side)});
    } else {
        // A receipt lists its own parcel once for every consumption taken from it.
        m_rows->SetSql(
            {QStringLiteral(
                 "select t.value, t.curr_value, t.rate, %1 memo, t.move_date from currency_stock t "
                 "join currency_stock s on t.cstock_id = s.ref_id and s.bank_cashier = "
                 ":pbank_cashier where t.%2_doc_item_guid = :pid")
                 .arg(QString::fromLatin1(kCsDocNumber).arg(QStringLiteral("t")), side)});
    }
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    auto *grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    if (log)
        AddDeskColumns(tv, {{"chronological_order", 1005693, "Időrendi sorrend"},
                            {"type", 1005011, "Jogcím"},
                            {"memo", 1005690, "Megjegyzés"},
                            {"UGYN", 1005691, "Módosította"},
                            {"CRE_DATE", 1005692, "Létrehozás dátuma"},
                            {"curr_value", 1005637, "Dev. összeg"},
                            {"rate", 1000286, "Árfolyam"},
                            {"value", 1005159, "Érték"},
                            {"move_date", 1010791, "Mozgás dátuma"}});
    else
        AddDeskColumns(tv, {{"memo", 1005690, "Megjegyzés"},
                            {"move_date", 1010791, "Mozgás dátuma"},
                            {"value", 1005159, "Érték"},
                            {"curr_value", 1005637, "Dev. összeg"},
                            {"rate", 1000286, "Árfolyam"}});
    // The formats are set by field name, so the columns must have been added before this. `value`
    // is shown without decimals, the currency amount and the rate with two.
    tv->ColumnByFieldName(QStringLiteral("value"))->DisplayFormat = QStringLiteral(",##0;-,##0");
    for (const char *f : {"curr_value", "rate"})
        tv->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    // Only the parcel list gets footer sums; the log shows its movements without a total.
    if (!log)
        for (const char *f : {"value", "curr_value"})
            tv->ColumnByFieldName(QLatin1String(f))->FooterKind = qiro::grid::skSum;
    tv->SetDataSource(m_source.get());
    b_close = new QPushButton(csText(1000142, "&Kilép"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    b_log = new QPushButton(csText(1005688, "Naplo"), this);
    b_log->setObjectName(QStringLiteral("b_log"));
    // Hidden in the log itself, where it would only open the same log once more.
    b_log->setVisible(!log);
    b_list = new QPushButton(csText(1005044, "Lista"), this);
    b_list->setObjectName(QStringLiteral("b_list"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_log);
    buttons->addWidget(b_list);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(760, 420);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_log, &QPushButton::clicked, this, [this] { ShowCurrencyStockLog(this, m_guid, m_kind); });
    connect(b_list, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, windowTitle(), QString(), true, true); });
}

// Defined here because the header only forward-declares the query and data source types, and the
// `unique_ptr` members need them complete to delete them.
TCurrencyStockForm::~TCurrencyStockForm() = default;

// Can be called again for the same item, since it closes the query before binding. A failure
// leaves as an exception for the caller to show.
void TCurrencyStockForm::Open()
{
    m_rows->Close();
    SetQueryParam(m_rows.get(), QStringLiteral("pbank_cashier"), ftString, m_kind);
    SetQueryParam(m_rows.get(), QStringLiteral("pid"), ftString, m_guid);
    // Only the payment statement contains `:opening`, so the text is searched first and the other
    // statements are not given a parameter they do not use.
    if (!m_log && m_rows->Sql().join(u' ').contains(QLatin1String(":opening")))
        SetQueryParam(m_rows.get(), QStringLiteral("opening"), ftString, csText(1005026, "Nyitó"));
    m_rows->Open();
    tv->ApplyArrangement();
}

namespace {

// A failed query shows its error on the window's behalf and returns before `exec`, so the user
// does not get an empty list.
void csShow(TCurrencyStockForm &w)
{
    try {
        w.Open();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&w, e);
        return;
    }
    w.exec();
}

} // namespace

// Without an owner the active window becomes the parent, so that the modal window still belongs to
// something on screen.
void ShowCurrencyStockAnalysis(QWidget *owner, const QString &itemGuid, const QString &kind, int inOut)
{
    Tfmr_curr_stock w(owner ? owner : QApplication::activeWindow(), itemGuid, kind, inOut);
    csShow(w);
}

void ShowCurrencyStockLog(QWidget *owner, const QString &itemGuid, const QString &kind)
{
    Tfmr_curr_stock_history w(owner ? owner : QApplication::activeWindow(), itemGuid, kind);
    csShow(w);
}
