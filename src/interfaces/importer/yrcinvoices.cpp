/*
 * Searches the importer's invoices, shows one of them read-only with its items, and writes an
 * invoice's lines to a text file. A search turns the form's fields into criteria and fills
 * m_items, the dataset behind the grid; m_data takes an invoice's lines just for the length of an
 * export. Viewing and exporting both work on the grid's current row, so a search has to bring rows
 * first, and without rows both return at once. Failures of the remote calls arrive as exceptions
 * and are shown in place, so the window stays open after one. The two Show functions at the end
 * make sure of the portal's data module before they build a window.
 */
#include "interfaces/importer/yrcinvoices.h"

#include "base/clock.h"
#include "base/cp1250.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "interfaces/core/yrcparams.h"
#include "interfaces/importer/yrccalls.h"
#include "interfaces/importer/yrcgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <tuple>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;
using qiro::workshop::WsNumEdit;
using qiro::workshop::WsShowError;

namespace {

// The constructor reads the export folder under this section and key and btn_exportClick writes it
// there, so both must use the same pair. With another name here a folder remembered earlier is no
// longer found.
const QString kIvSection = QStringLiteral("VNKINI_STORE");
const QString kIvFolderKey = QStringLiteral("qiroconnect_inv_export");
// The literals hold Slovak and other accented letters in UTF-8, so they must be decoded as such;
// fromLatin1 would garble them.
QString ivText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Takes the column by value and hands the changed copy back, so that it can wrap a YrcColumn call
// inside the column lists below.
md::TRegisterColumn ivMoney(md::TRegisterColumn c)
{
    c.displayFormat = YrcMoneyFormat();
    return c;
}

void ivTell(const QString &message)
{
    AppMessageDlg(message, mtWarning, mbOK, mbOK);
}

} // namespace

// Cuts everything up to the last backslash by hand, because QFileInfo takes a backslash as a
// separator on Windows only, and then leaves the forward slashes to fileName. "A\B/123 " becomes
// "B/123 ", then "123 ", then "123", and the result is <folder>/123.csv. Without a backslash
// lastIndexOf gives -1, so mid starts at 0 and keeps the whole number.
QString InvoiceExportFileName(const QString &folder, const QString &filingPrefix)
{
    // The number comes from the importer: whatever folders it names stay out.
    const QString name = QFileInfo(filingPrefix.mid(filingPrefix.lastIndexOf(u'\\') + 1)).fileName().trimmed();
    // A number that ends in a slash, such as "12/", has no file name left. The empty result makes
    // btn_exportClick stop before it fetches or opens anything.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    // filePath only joins the two parts and does not look at the disk, so the caller has to check
    // that the folder exists.
    return QDir(folder).filePath(name + QStringLiteral(".csv"));
}

// Builds and wires the controls and presets the issue date, but does not search; whoever creates
// the window calls btn_searchClick, as ShowYrcInvoiceSearch does.
Tinvoice_search_frm::Tinvoice_search_frm(QWidget *owner)
    : TZForm(owner), m_items(std::make_unique<TZRpcClientDBDataset>()), m_data(std::make_unique<TZRpcClientDBDataset>()),
      m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("invoice_search_frm"));
    setWindowTitle(ivText(2050130, "Faktúry"));
    m_source->SetDataSet(m_items.get());
    e_inv_number = new QLineEdit(this);
    e_inv_number->setObjectName(QStringLiteral("e_inv_number"));
    e_art_number = new QLineEdit(this);
    e_art_number->setObjectName(QStringLiteral("e_art_number"));
    for (QLineEdit *e : {e_inv_number, e_art_number})
        e->setMaxLength(40);
    auto *criteria = new QFormLayout;
    criteria->addRow(ivText(2050131, "Číslo faktúry"), e_inv_number);
    // The edits come in as references to pointers, so the new widgets land in the form's own
    // members. The click handler copies the pointers, which works only because both are assigned
    // before it is connected.
    const auto datePair = [this, criteria](TZDateEdit *&from, TZDateEdit *&to, const char *fromName,
                                           const char *toName, int id, const char *label) {
        from = new TZDateEdit(this);
        from->setObjectName(QLatin1String(fromName));
        to = new TZDateEdit(this);
        to->setObjectName(QLatin1String(toName));
        auto *preset = WsButton(this, "", 0, QStringLiteral("&---"));
        preset->setObjectName(QLatin1String(fromName) + QStringLiteral("_preset"));
        connect(preset, &QPushButton::clicked, this, [this, from, to] {
            int keep = -1;
            ShowDateIntervalDialog(windowTitle(), from, to, keep);
        });
        auto *row = new QHBoxLayout;
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("-"), this));
        row->addWidget(to);
        row->addWidget(preset);
        row->addStretch(1);
        criteria->addRow(ivText(id, label), row);
    };
    datePair(de_date_from, de_date_to, "de_date_from", "de_date_to", 2050132, "Dátum vystavenia");
    datePair(de_perform_from, de_perform_to, "de_perform_from", "de_perform_to", 2050133, "Dátum plnenia");
    datePair(de_dline_from, de_dline_to, "de_dline_from", "de_dline_to", 2050134, "Dátum splatnosti");
    criteria->addRow(ivText(2050053, "Číslo ND:"), e_art_number);

    auto *saldo = new QGroupBox(ivText(2050135, "Saldo"), this);
    auto *saldoLayout = new QVBoxLayout(saldo);
    cbg_payed = new QButtonGroup(this);
    // The position of a text here becomes its button's id, and btn_searchClick sends that id on
    // unchanged as the settlement. Choosing the second one sends 1, so a new order of the texts
    // would change what is searched for.
    const char *saldoTexts[] = {"Všetky", "Len nevyrovnané", "Len vyrovnané"};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(ivText(0, saldoTexts[i]), saldo);
        radio->setObjectName(QStringLiteral("rb_payed%1").arg(i));
        cbg_payed->addButton(radio, i);
        saldoLayout->addWidget(radio);
    }
    cbg_payed->button(0)->setChecked(true);

    lExportFileDir = new QLabel(QStringLiteral("Export directory"), this);
    deExportFileDir = new TZDirectoryEdit(this);
    deExportFileDir->setObjectName(QStringLiteral("deExportFileDir"));
    lExportFileDir->setBuddy(deExportFileDir);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // inv_id is there for the code: btn_viewClick and btn_exportClick read it from the current row
    // to know which invoice to ask for.
    tv = md::CreateRegisterView(grid,
                                {YrcColumn("filing_prefix", 2050138, "Č.faktúry"),
                                 ivMoney(YrcColumn("netto", 2050139, "Celkom bez DPH")),
                                 ivMoney(YrcColumn("brutto", 2050140, "Celkom s DPH")),
                                 YrcColumn("currency", 2050141, "Mena"),
                                 YrcColumn("create_date", 2050132, "Dátum vystavenia"),
                                 YrcColumn("perform_date", 2050133, "Dátum dodania"),
                                 YrcColumn("deadline_date", 2050134, "Dátum splatnosti"),
                                 ivMoney(YrcColumn("paid", 2050142, "Uhradené")),
                                 ivMoney(YrcColumn("topay", 2050143, "Zostáva uhradiť")),
                                 YrcColumn("inv_id", 0, "inv_id", false)},
                                m_source.get());
    tv->setObjectName(QStringLiteral("tv"));

    btn_search = WsButton(this, "btn_search", 2050083, QStringLiteral("&Hľadať"));
    btn_clear = WsButton(this, "btn_clear", 2050137, QStringLiteral("Vymazať podmienky"));
    btn_view = WsButton(this, "btn_view", 2050107, QStringLiteral("Náhľad"));
    btn_export = WsButton(this, "btn_export", 0, QStringLiteral("Export"));
    btn_exit = WsButton(this, "btn_exit", 2050065, QStringLiteral("O&dísť"));
    // Stays off until a search brings rows. The export button is not switched; btn_exportClick
    // checks for rows itself.
    btn_view->setEnabled(false);

    auto *top = new QHBoxLayout;
    top->addLayout(criteria, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(saldo);
    side->addWidget(btn_search);
    side->addWidget(btn_clear);
    side->addStretch(1);
    top->addLayout(side);
    auto *exportRow = new QHBoxLayout;
    exportRow->addWidget(lExportFileDir);
    exportRow->addWidget(deExportFileDir, 1);
    exportRow->addWidget(btn_export);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_view);
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    main->addLayout(exportRow);
    main->addLayout(buttons);
    resize(1100, 640);

    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(btn_clear, &QPushButton::clicked, this, [this] { btn_clearClick(); });
    connect(btn_view, &QPushButton::clicked, this, [this] { btn_viewClick(); });
    // A double click works whatever the state of btn_view, which is why btn_viewClick tests the
    // row count on its own.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { btn_viewClick(); });
    connect(btn_export, &QPushButton::clicked, this, [this] { btn_exportClick(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { close(); });

    // Without the data module there is no profile to read and the folder field stays empty.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        deExportFileDir->setText(dm->ProfileReadString(kIvSection, kIvFolderKey, QString()));
    // Only the lower end of the issue date is set: on the 15th it is the 8th.
    de_date_from->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(-7)));
}

// Defined here because the header only declares the dataset and source types, and unique_ptr needs
// them complete to delete them.
Tinvoice_search_frm::~Tinvoice_search_frm() = default;

void Tinvoice_search_frm::btn_searchClick()
{
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    // Without a login nothing is asked, and the list and the buttons stay as they were.
    if (!portal || !portal->LoggedIn)
        return;
    qiro::interfaces::TYrcInvoiceCriteria c;
    // The customer comes from the login and not from a field, so the form offers no way to search
    // for another one.
    c.customerId = portal->cus_id;
    c.invoiceNumber = e_inv_number->text().trimmed();
    // Each end of a range is converted on its own, so a range can be given with one end only.
    c.issueFrom = qiro::ToOptionalQDate(de_date_from->Date());
    c.issueTo = qiro::ToOptionalQDate(de_date_to->Date());
    c.performanceFrom = qiro::ToOptionalQDate(de_perform_from->Date());
    c.performanceTo = qiro::ToOptionalQDate(de_perform_to->Date());
    c.dueFrom = qiro::ToOptionalQDate(de_dline_from->Date());
    c.dueTo = qiro::ToOptionalQDate(de_dline_to->Date());
    c.articleNumber = e_art_number->text().trimmed();
    // checkedId gives -1 when no button is checked; that counts as 0, all invoices.
    c.settlement = cbg_payed->checkedId() < 0 ? 0 : cbg_payed->checkedId();
    try {
        YrcInvoiceSearch(c, *m_items);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    // Runs after a failed call too, so that the button follows whatever m_items holds now.
    const bool rows = YrcRowCount(*m_items) > 0;
    if (rows)
        tv->SetFocusedRowIndex(0);
    btn_view->setEnabled(rows);
}

// Resets the criteria only: the list stays until the next search. The preset lower issue date goes
// as well, so that search is no longer held to the last week.
void Tinvoice_search_frm::btn_clearClick()
{
    e_inv_number->clear();
    e_art_number->clear();
    for (TZDateEdit *d : {de_date_from, de_date_to, de_perform_from, de_perform_to, de_dline_from, de_dline_to})
        d->SetDate(NoDate);
    cbg_payed->button(0)->setChecked(true);
}

void Tinvoice_search_frm::btn_viewClick()
{
    if (YrcRowCount(*m_items) == 0)
        return;
    // toInt gives 0 for a missing or unreadable value, and the test below keeps such a row from
    // opening a view.
    const int invoice = YrcCurrentValue(*m_items, tv, "INV_ID").toInt();
    if (invoice > 0)
        ShowYrcInvoiceView(invoice);
}

// Makes its checks on the row, the folder and the file name before it stores, fetches or writes
// anything. Each of them ends with false, and all but the one for an empty list tell the user why.
bool Tinvoice_search_frm::btn_exportClick()
{
    if (YrcRowCount(*m_items) == 0)
        return false;
    const QString folder = deExportFileDir->text().trimmed();
    if (folder.isEmpty()) {
        ivTell(FormatB(GetLangText(-30089, QStringLiteral("%s required!")), {lExportFileDir->text()}));
        if (deExportFileDir->isEnabled())
            deExportFileDir->setFocus();
        return false;
    }
    // isDir is false for a missing path and for a plain file alike; the folder is not created
    // here.
    if (!QFileInfo(folder).isDir()) {
        ivTell(FormatB(GetLangText(2102409, QStringLiteral("Directory \"%s\" does not found.")), {folder}));
        deExportFileDir->setFocus();
        return false;
    }
    const QString fileName =
        InvoiceExportFileName(folder, YrcCurrentValue(*m_items, tv, "FILING_PREFIX").toString());
    if (fileName.isEmpty()) {
        ivTell(FormatB(GetLangText(-30089, QStringLiteral("%s required!")), {ivText(2050138, "Č.faktúry")}));
        return false;
    }
    // Stored once the folder has passed its checks but before the remote call, so it is remembered
    // even when the export then fails.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(kIvSection, kIvFolderKey, folder);
    try {
        // The lines are fetched before the file is opened. Opening truncates, so in the other
        // order a failed call would empty an earlier export of the same invoice.
        YrcInvoiceLines(YrcCurrentValue(*m_items, tv, "INV_ID").toInt(), *m_data);
        // Local to the try block: its destructor flushes and closes the file when the block is
        // left.
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Exception(FormatB(GetLangText(0, QStringLiteral("A fájl nem hozható létre: %s")), {fileName}));
        const TField *line = m_data->Active() ? m_data->FindField(QStringLiteral("LINE")) : nullptr;
        // LINE is written as it comes, with no quoting or separators added. Code page 1250 takes
        // one byte for a letter, so "Číslo" makes 5 bytes and 2 more for the line end, where UTF-8
        // would need 7 and 2.
        for (int r = 0; line && r < m_data->RecordCount(); ++r)
            file.write(UnicodeToCp1250(m_data->ValueAt(r, line).toString() + QStringLiteral("\r\n")));
        m_data->Close();
    } catch (const std::exception &e) {
        // Closed on this path as well, so that no lines stay loaded after a failed export.
        m_data->Close();
        WsShowError(this, e);
        return false;
    }
    return true;
}

// Loads the invoice while it is being constructed, so the window is already filled when ShowModal
// displays it.
Tinvoice_view_frm::Tinvoice_view_frm(int invoiceId, QWidget *owner)
    : TZForm(owner), m_items(std::make_unique<TZRpcClientDBDataset>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("invoice_view_frm"));
    setWindowTitle(ivText(2050144, "Náhlad faktúry"));
    m_source->SetDataSet(m_items.get());
    // The dates use plain text fields too, because the head delivers them as text and they are not
    // edited.
    const auto shown = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        return e;
    };
    e_invnumber = shown("e_invnumber");
    de_cre_date = shown("de_cre_date");
    de_perform_date = shown("de_perform_date");
    de_deadline_date = shown("de_deadline_date");
    e_currency = shown("e_currency");
    // Amounts stay numbers up to the field, which formats them with the same money format as the
    // grid columns.
    const auto amount = [this](const char *name) {
        TZCustomNumEdit *e = WsNumEdit(this, name, 2);
        e->SetDisplayFormat(YrcMoneyFormat());
        e->setReadOnly(true);
        return e;
    };
    ce_netto = amount("ce_netto");
    ce_brutto = amount("ce_brutto");
    ce_payed = amount("ce_payed");
    ce_topay = amount("ce_topay");
    auto *left = new QFormLayout;
    left->addRow(ivText(2050131, "Číslo faktúry:"), e_invnumber);
    left->addRow(ivText(2050132, "Dátum vystavenia:"), de_cre_date);
    left->addRow(ivText(2050133, "Dátum dodania:"), de_perform_date);
    left->addRow(ivText(2050134, "Dátum splatnosti:"), de_deadline_date);
    auto *right = new QFormLayout;
    right->addRow(ivText(2050139, "Celkom bez DPH:"), ce_netto);
    right->addRow(ivText(2050140, "Celkom s DPH"), ce_brutto);
    right->addRow(ivText(2050142, "Uhradené:"), ce_payed);
    right->addRow(ivText(2050143, "Neuhradené:"), ce_topay);
    right->addRow(ivText(2050141, "Mena"), e_currency);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = md::CreateRegisterView(grid,
                                {YrcColumn("art_number", 2050053, "Číslo dielu"), YrcColumn("art_name", 2050066, "Názov"),
                                 YrcColumn("quantity", 2050054, "Množstvo"),
                                 ivMoney(YrcColumn("curr_price", 2060685, "NC/bez DPH")),
                                 ivMoney(YrcColumn("curr_netto", 2050145, "Celkom")),
                                 YrcColumn("tax_rate", 2050146, "%DPH"),
                                 ivMoney(YrcColumn("sellprice_netto", 2060686, "MOC bez DPH"))},
                                m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    btn_exit = WsButton(this, "btn_exit", 2050065, QStringLiteral("O&dísť"));
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    resize(900, 520);
    connect(btn_exit, &QPushButton::clicked, this, [this] { close(); });

    // Declared outside the try because the fields are filled from it after a failed call as well;
    // the error is shown and the window still opens.
    TYrcInvoiceHead head;
    try {
        YrcInvoiceView(invoiceId, head, *m_items);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    e_invnumber->setText(head.number);
    de_cre_date->setText(head.issueDate);
    de_perform_date->setText(head.performanceDate);
    de_deadline_date->setText(head.dueDate);
    e_currency->setText(head.currency);
    ce_netto->SetValue(head.net);
    ce_brutto->SetValue(head.gross);
    ce_payed->SetValue(head.paid);
    ce_topay->SetValue(head.toPay);
}

Tinvoice_view_frm::~Tinvoice_view_frm() = default;

void ShowYrcInvoiceSearch()
{
    if (!EnsureYrcDataModule())
        return;
    Tinvoice_search_frm window;
    // Searches before the window is shown, so it opens with its list; an error of this first
    // search therefore appears before the window does.
    window.btn_searchClick();
    window.ShowModal();
}

void ShowYrcInvoiceView(int invoiceId)
{
    if (!EnsureYrcDataModule())
        return;
    Tinvoice_view_frm window(invoiceId);
    window.ShowModal();
}
