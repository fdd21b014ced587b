#include "finance/accounts/ageinglist.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString akText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QString akAmountFormat()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return AmountDisplayFormat(dm ? dm->DefaultCurrencyData().currency_decimal : 0);
}

void akSum(TZcxGridDBColumn *c)
{
    c->SetPropertiesClassName(QStringLiteral("TcxCalcEditProperties"));
    c->DisplayFormat = akAmountFormat();
    c->FooterKind = c->GroupFooterKind = qiro::grid::skSum;
    c->FooterFormat = c->GroupFooterFormat = c->DisplayFormat;
}

} // namespace

Tfrmkorlist::Tfrmkorlist(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmkorlist"));
    setWindowTitle(akText(1005887, "Korosodás lista"));
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_items.get());

    m_feltetel = new QPlainTextEdit(this);
    m_feltetel->setObjectName(QStringLiteral("m_feltetel"));
    m_feltetel->setReadOnly(true);
    m_feltetel->setMaximumHeight(60);
    m_grid = new TZcxGrid(this);
    grid = m_grid->CreateView();
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetFooterVisible(true);
    grid->SetGroupFootersVisible(true);
    addFixedColumns();
    grid->SetDataSource(m_source.get());
    // Items with nothing left to settle are no part of an ageing.
    grid->SetFilterConditions({{QStringLiteral("ossz"), qiro::grid::FilterCondition::NotBlank, QVariant()},
                               {QStringLiteral("ossz"), qiro::grid::FilterCondition::NotEquals, 0}});

    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(akText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    listaBtn = button("listaBtn", 1005679, "Lista");
    kinyitBtn = button("kinyitBtn", 1005941, "Minden csoportot kinyit");
    bezarBtn = button("bezarBtn", 1005942, "Minden csoportot bezár");
    kilepBtn = button("kilepBtn", 1005009, "Kilép");
    connect(listaBtn, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, grid, akText(1005887, "Korosodás lista"), m_condition, true, true);
    });
    connect(kinyitBtn, &QPushButton::clicked, this, [this] { grid->FullExpand(); });
    connect(bezarBtn, &QPushButton::clicked, this, [this] { grid->FullCollapse(); });
    connect(kilepBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {listaBtn, kinyitBtn, bezarBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(kilepBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_feltetel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(1200, 640);
}

Tfrmkorlist::~Tfrmkorlist() = default;

void Tfrmkorlist::addFixedColumns()
{
    const auto column = [this](const char *field, int id, const char *caption) {
        TZcxGridDBColumn *c = grid->CreateColumn();
        c->setObjectName(QStringLiteral("grid_") + QLatin1String(field));
        c->SetFieldName(QLatin1String(field));
        c->SetCaption(akText(id, caption));
        return c;
    };
    TZcxGridDBColumn *partner = column("cus_tel", 9790001, "Partner ");
    partner->SetVisible(false);
    partner->SetSortOrder(qiro::grid::SortOrder::Ascending);
    partner->SetGroupIndex(0);
    // The partner's group row is written across the first column.
    column("document_number", 9650041, "Bizonylatszám")->SetWidth(220);
    column("BIZSZ_STR", 9650042, "Iktatószám");
    column("fizmod_nev", 1000090, "Fizetési mód");
    column("payment_deadline_date", 9650038, "Fizetés hat.");
    akSum(column("biz_osszeg", 9790002, "Bizonylat összege"));
    TZcxGridDBColumn *open = column("ossz", 9650047, "Kiegyenlítendő");
    open->Sorting = false;
    akSum(open);
    akSum(column("nincs", 9790003, "Nem lejárt"));
}

bool Tfrmkorlist::LoadBuckets()
{
    QVariant reply;
    try {
        reply = Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("current_accounting.get_payment_deadlines"),
                                                            {});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    TZRpcClientDBDataset buckets;
    buckets.LoadJsonResult(reply);
    for (buckets.First(); !buckets.Eof(); buckets.Next()) {
        const QString maxDay = buckets.FieldByName(QStringLiteral("max_day"))->AsString().trimmed();
        if (maxDay.isEmpty())
            continue;
        TZcxGridDBColumn *c = grid->CreateColumn();
        c->setObjectName(QStringLiteral("grid_d") + maxDay);
        c->SetFieldName(QStringLiteral("d") + maxDay);
        c->SetCaption(buckets.FieldByName(QStringLiteral("description"))->AsString());
        c->SetWidth(80);
        c->SetHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
        akSum(c);
    }
    return true;
}

bool Tfrmkorlist::LoadItems(QVariant &query, const QString &condition)
{
    m_condition = condition;
    m_feltetel->setPlainText(condition);
    JsonPut(query, QStringLiteral("switch_not"), QStringLiteral("y"));
    JsonPut(query, QStringLiteral("korosodas"), QStringLiteral("y"));
    bool ok = true;
    try {
        m_items->LoadJsonResult(
            Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("current_accounting.get_account"), {query}));
    } catch (const std::exception &e) {
        ok = false;
        m_items->Close();
        qiro::masterdata::ShowRegisterError(this, e);
    }
    JsonPut(query, QStringLiteral("switch_not"), QString());
    JsonPut(query, QStringLiteral("korosodas"), QString());
    grid->ApplyArrangement();
    grid->FullCollapse();
    return ok;
}

void ShowAgeingListFor(QWidget *owner, QVariant &query, const QString &condition)
{
    Tfrmkorlist w(owner ? owner : QApplication::activeWindow());
    if (!w.LoadBuckets())
        return;
    w.LoadItems(query, condition);
    w.exec();
}
