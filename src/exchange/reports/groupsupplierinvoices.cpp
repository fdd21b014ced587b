/*
 * Searches for supplier invoices from a chosen day on and takes one at a time over into the
 * supplier-invoice registration. Search sends the day to the server and loads the reply into a
 * dataset, which the grid shows through a data source. Import reads the dataset's current row,
 * turns it into a named-value document, has the server store that as a temporary record and opens
 * the supplier invoice form with the id it gets back, then searches again. Import therefore has
 * work to do once a search has found rows.
 */
#include "exchange/reports/groupsupplierinvoices.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "exchange/jobs/jobshelpers.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::exchange;

namespace {

const QString kGroupName = QStringLiteral("Krovex");

// A push button inside a QDialog is auto-default unless told otherwise and would become the Enter
// target just by having the focus. Switching that off leaves Enter to the button made default
// explicitly, which is btn_keres here.
QPushButton *gsButton(QWidget *owner, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// Halves go to the even neighbour.
qint64 gsRound(double value)
{
    // nearbyint follows the current rounding mode, to-nearest-even unless changed: 2.5 gives 2,
    // 3.5 gives 4 and 2.6 gives 3.
    return qint64(std::nearbyint(value));
}

} // namespace

// Works on a plain map, so it needs neither the window nor an open dataset. A field the map lacks
// yields an empty text or the amount 0, not an error.
QVariant GroupInvoiceTakeOverDocument(const QVariantMap &row)
{
    const auto t = [&](const char *field) { return row.value(QLatin1String(field)).toString(); };
    const double net = row.value(QStringLiteral("net_value")).toDouble();
    const double vat = row.value(QStringLiteral("vat_amount")).toDouble();
    // The rounded VAT also decides whether a rate is sent. Net 1000 with VAT 270 gives 270 / 1000
    // * 100 = 27; a VAT of 0.4 rounds to 0 and gives rate 0. The quotient itself is taken from the
    // unrounded amounts.
    const qint64 vatRounded = gsRound(vat);
    qiro::NamedValueDocument doc;
    doc.add(QStringLiteral("supply_voucher"), t("account"));
    doc.add(QStringLiteral("cus_name"), t("supplier_name"));
    doc.add(QStringLiteral("cus_cessnum"), t("supplier_tax_number"));
    doc.add(QStringLiteral("currency_id"), t("currency"));
    doc.add(QStringLiteral("cus_code"), t("supplier_code_idr"));
    doc.add(QStringLiteral("pvalue"), gsRound(net));
    doc.add(QStringLiteral("tax_value"), vatRounded);
    // A rate needs a net value to relate to: without one the invoice carries no rate.
    doc.add(QStringLiteral("tax_id"), vatRounded != 0 && net != 0 ? gsRound(vat / net * 100) : qint64(0));
    doc.add(QStringLiteral("rate"), t("currency_rate"));
    doc.add(QStringLiteral("paytype_id"), t("payment"));
    doc.add(QStringLiteral("deadline"), t("payment_due_date"));
    doc.add(QStringLiteral("perform_date"), t("date_of_fulfilment"));
    doc.add(QStringLiteral("description"), t("subject"));
    doc.add(QStringLiteral("cre_date"), t("creation_time"));
    doc.add(QStringLiteral("ten_date"), t("creation_time"));
    // The invoice's own id travels under this key. The row also has a field called
    // consumer_code_idr, and that one is not sent.
    doc.add(QStringLiteral("consumer_code_idr"), t("id"));
    return QVariant(doc);
}

Tkrovex_suppler_invoices_import_frm::Tkrovex_suppler_invoices_import_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("krovex_suppler_invoices_import_frm"));
    setWindowTitle(kGroupName + QStringLiteral(" szállítói számlák"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    de_create_from = new TZDateEdit(this);
    de_create_from->setObjectName(QStringLiteral("de_create_from"));
    // Today is the starting day until the user picks another.
    de_create_from->SetDate(qiro::ToDateTime(qiro::ClockToday()));
    btn_keres = gsButton(this, "btn_keres", GetLangText(1001327, QStringLiteral("&Keresés")));
    btn_keres->setDefault(true);
    okbtn = gsButton(this, "okbtn", GetLangText(1005306, QStringLiteral("Import")));
    cancelbtn = gsButton(this, "cancelbtn", GetLangText(1005009, QStringLiteral("Kilép")));
    auto *grid = new TZcxGrid(this);
    tv_krovex = grid->CreateView();
    tv_krovex->setObjectName(QStringLiteral("tv_krovex"));
    // Several rows can be marked in the grid, but Import goes by the dataset's current row, so one
    // click takes over one invoice.
    tv_krovex->SetMultiSelect(true);
    tv_krovex->SetColumnFiltering(true);
    struct Col
    {
        // A null format leaves the column's display format as it was created.
        const char *field, *caption, *format;
    } cols[] = {{"registration_number", "Sorszám", nullptr},
                {"supplier_name", "Szállító neve", nullptr},
                {"supplier_tax_number", "Szállító adószáma", nullptr},
                {"supplier_code_idr", "Szállító kódja", nullptr},
                {"consumer_name", "Vevő neve", nullptr},
                {"consumer_code_idr", "Vevő kódja", nullptr},
                {"account", "Számlaszám", nullptr},
                {"net_value", "Nettó", ",##0;-,##0"},
                {"vat_amount", "Áfa érték", ",##0;-,##0"},
                {"currency", "Deviza", nullptr},
                {"currency_rate", "Árfolyam", ",##0.00;-,##0.00"},
                {"payment", "Fizetési mód", nullptr},
                {"payment_due_date", "Fizetési határidő", nullptr},
                {"date_of_fulfilment", "Teljesítés dátuma", nullptr},
                {"subject", "Megjegyzés", nullptr},
                {"creation_time", "Létrehozás dátuma", nullptr},
                {"modification_time", "Módosítás dátuma", nullptr},
                {"id", "Azonosító", nullptr}};
    for (const Col &c : cols) {
        TZcxGridDBColumn *col = tv_krovex->CreateColumn();
        col->setObjectName(QStringLiteral("tv_krovex_") + QLatin1String(c.field));
        col->SetFieldName(QLatin1String(c.field));
        col->SetCaption(QString::fromUtf8(c.caption));
        if (c.format)
            col->DisplayFormat = QLatin1String(c.format);
    }
    // The columns are looked up by name and used without a check, so both names must stay in the
    // table above.
    for (const char *hidden : {"consumer_name", "consumer_code_idr"})
        tv_krovex->ColumnByFieldName(QLatin1String(hidden))->SetVisible(false);
    tv_krovex->SetDataSource(m_source.get());
    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("A dátum, ami után készült, illetve módosított számlák:"), this));
    filter->addWidget(de_create_from);
    filter->addWidget(btn_keres);
    filter->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(1200, 600);
    connect(btn_keres, &QPushButton::clicked, this, [this] { Search(); });
    connect(okbtn, &QPushButton::clicked, this, [this] { Import(); });
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Defined here, where the dataset and data source types are complete; the header only declares
// them, and unique_ptr needs the full type to delete its object.
Tkrovex_suppler_invoices_import_frm::~Tkrovex_suppler_invoices_import_frm() = default;

void Tkrovex_suppler_invoices_import_frm::Search()
{
    const QString format = TFormatSettings::Current().ShortDateFormat;
    QString day = FormatDateTimeText(format, de_create_from->Date());
    // Turns the first two dots into dashes: 2024.05.17 is sent as 2024-05-17. A third dot, as in a
    // date format that ends with one, stays, and a format without dots passes unchanged.
    for (int n = 0; n < 2; ++n) {
        const int dot = day.indexOf(u'.');
        if (dot >= 0)
            day[dot] = u'-';
    }
    const QVariant reply = Tdata_mod::Instance()->GetAppSession()->Call(
        QStringLiteral("InvoiceDocument.get_supplier_invoices"), {day, QStringLiteral("y")});
    // Nothing found: the dataset is closed so that the rows of the search before disappear, and
    // Import then returns at once.
    if (reply.isNull() || JsonIsBlank(reply)) {
        m_rows->Close();
        AppMessageDlg(GetLangText(1002276, QStringLiteral("Nem talált adatot!")), mtInformation, mbOK);
        return;
    }
    // A reply with an error field carries its message in ErrorText. It is shown and the reply is
    // not loaded as rows.
    const QVariant error = JsonReadVar(reply, QStringLiteral("error"));
    if (error.isValid() && !error.isNull()) {
        AppMessageDlg(JsonReadStr(error, QStringLiteral("ErrorText")), mtInformation, mbOK);
        return;
    }
    m_rows->LoadJsonResult(reply);
    tv_krovex->ApplyArrangement();
}

void Tkrovex_suppler_invoices_import_frm::Import()
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return;
    // The whole current row is copied by field name, so the document function can pick what it
    // needs without touching the cursor.
    QVariantMap row;
    for (int i = 0; i < m_rows->FieldCount(); ++i)
        row.insert(m_rows->Fields(i)->FieldName(), m_rows->Fields(i)->Value());
    const QString method = QStringLiteral("InvoiceDocument.insert_move_tmp");
    int tempId = 0;
    try {
        tempId = JsonToIntDef(
            Tdata_mod::Instance()->GetAppSession()->Call(method, {GroupInvoiceTakeOverDocument(row)}));
    } catch (const Exception &e) {
        const QString message = QString::fromUtf8(e.what());
        // A message with this word means the server does not know the interface, so the user is
        // told to have the setup corrected. Other failures show the method, exception class and
        // message. Either way no form opens and the list stays as it is.
        if (message.contains(QLatin1String("UnknownInterface")))
            AppMessageDlg(FormatB(GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! "
                                                                    "Kérem értesítse az üzelemtető céget!%b%b(%s:%s)")),
                                  {QStringLiteral("InvoiceDocument"), QString::fromLatin1(e.ClassName()), message}),
                          mtError, mbOK);
        else
            AppMessageDlg(FormatB(QStringLiteral("Error while running \"") + method +
                                      QStringLiteral("\", interface unsuccessful!%b%b!Error %s with message %s."),
                                  {QString::fromLatin1(e.ClassName()), message}),
                          mtError, mbOK);
        return;
    }
    TPartsServices::ShowSupplierInvoice(QApplication::activeWindow(), tempId, 0);
    // Searching again brings the list in line with what the server holds after the take-over.
    Search();
}

void ShowKrovexSupplierInvoicesImport(QWidget *owner)
{
    ShowExchangeModal<Tkrovex_suppler_invoices_import_frm>(owner);
}

// Must have run before the window can be opened by this name.
void RegisterGroupSupplierInvoices()
{
    RegisterExchangeOpener(QStringLiteral("Open_krovex_suppler_invoices_import"), &ShowKrovexSupplierInvoicesImport);
}
