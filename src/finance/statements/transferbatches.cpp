/*
 * Lists the outgoing transfer batches of one own bank account within a date range, and opens,
 * deletes or reopens the selected one. A search first works through the receipt files in the
 * account's export folder and then asks the server for the list, so the states shown come after
 * those updates. Changing a filter closes the list until the next search, and the row's flag
 * decides which buttons are usable. The window can also carry invoices from a financing order,
 * which go to the first editor opened for changing. Other modules reach it through the openers and
 * service slots registered at the end.
 */
#include "finance/statements/transferbatches.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/common/financeservices.h"
#include "finance/core/transferreceipts.h"
#include "finance/desks/deskgrid.h"
#include "finance/ebank/ebankpickup.h"
#include "finance/ebank/transferbatch.h"
#include "finance/statements/bankentry.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

QString tbText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tfrm_ebank_exp_nez::Tfrm_ebank_exp_nez(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_ebank_exp_nez"));
    setWindowTitle(tbText(9850068, "Bank export"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    bankComboBox = new QComboBox(this);
    bankComboBox->setObjectName(QStringLiteral("bankComboBox"));
    // Filled before the change signal is connected below, so loading the accounts does not run
    // filterChanged on widgets that do not exist yet.
    FillOwnAccountChoice(bankComboBox, QStringLiteral("y"));
    datumtol = new TZDateEdit(this);
    datumtol->setObjectName(QStringLiteral("datumtol"));
    datumig = new TZDateEdit(this);
    datumig->setObjectName(QStringLiteral("datumig"));
    auto *criteria = new QGridLayout;
    criteria->addWidget(DeskLabel(tbText(2002044, "Bank"), bankComboBox), 0, 0);
    criteria->addWidget(bankComboBox, 0, 1, 1, 3);
    criteria->addWidget(DeskLabel(tbText(1005029, "Dátum"), datumtol), 1, 0);
    criteria->addWidget(datumtol, 1, 1);
    criteria->addWidget(datumig, 1, 2);

    m_grid = new TZcxGrid(this);
    pDBGrid = m_grid->CreateView();
    pDBGrid->setObjectName(QStringLiteral("pDBGrid"));
    // The state column shows the wflag text, while the decisions in this window read the separate
    // flag field.
    AddDeskColumns(pDBGrid, {{"head_id", 1005346, "Csomag azonosító"},
                             {"bank_number", 1005024, "Bank:"},
                             {"nev", 9200107, "Bank"},
                             {"statement_date", 1000293, "Dátum"},
                             {"wflag", 1000803, "Állapot"},
                             {"TOTAL", 1011930, "Összérték"}});
    pDBGrid->ColumnByFieldName(QStringLiteral("TOTAL"))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    pDBGrid->SetDataSource(m_source.get());

    const auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(tbText(id, text), this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would
        // then take Enter. Turning that off leaves Enter to the search button, the single default.
        b->setAutoDefault(false);
        return b;
    };
    keresBitBtn = button("keresBitBtn", 1005045, "&Keresés");
    keresBitBtn->setDefault(true);
    bt_uj = button("bt_uj", 1001311, "Új");
    bt_mod = button("bt_mod", 1001313, "Módosít");
    bt_nez = button("bt_nez", 1001312, "Megtekint");
    bt_del = button("bt_del", 1001314, "&Törlés");
    btn_reopen = button("btn_reopen", 2204668, "Visszanyitás");
    kilepBtn = button("kilepBtn", 1000142, "&Kilép");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {keresBitBtn, bt_uj, bt_mod, bt_nez, bt_del, btn_reopen})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(kilepBtn);
    auto *main = new QVBoxLayout(this);
    main->addLayout(criteria);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(900, 520);

    connect(keresBitBtn, &QPushButton::clicked, this, [this] { keresBitBtnClick(); });
    connect(kilepBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(bankComboBox, &QComboBox::currentIndexChanged, this, [this] { filterChanged(); });
    for (TZDateEdit *e : {datumtol, datumig})
        connect(e, &TZDateEdit::OnChange, this, [this] { filterChanged(); });
    connect(bt_uj, &QPushButton::clicked, this, [this] {
        // The check for an open batch needs a loaded list, so a search is run first if there is
        // none.
        if (!m_rows->Active())
            keresBitBtnClick();
        const TField *flag = m_rows->FindField(QStringLiteral("flag"));
        // An empty flag marks a batch still open, and one such row is enough to refuse a new
        // batch. The test on flag skips the loop when the field is not there.
        for (int p = 0; flag && p < m_rows->RecordCount(); ++p)
            if (m_rows->ValueAt(p, flag).toString().isEmpty()) {
                AppMessageDlg(tbText(1001178, "Van még nyitott átutalási csomag, előbb azt kell lezárni!"), mtWarning,
                              mbOK);
                return;
            }
        // A new batch has no head id yet, so 0 is passed, with today as its date.
        openEditor(bankComboBox->currentData().toInt(), QStringLiteral("u"), 0, qiro::ClockNow().date());
        keresBitBtnClick();
    });
    // An open batch is changed; one in writing may be written again; any other is looked at.
    const auto openBatch = [this](bool view) {
        if (!m_rows->Active() || m_rows->IsEmpty())
            return;
        const QString flag = m_rows->FieldByName(QStringLiteral("flag"))->AsString();
        // With view false, an empty flag gives "m", "y" gives "f", and "n" or "f" falls through to
        // "n". With view true the flag does not matter and the mode is "n".
        const QString mode = view ? QStringLiteral("n")
                                  : flag.isEmpty() ? QStringLiteral("m")
                                  : flag == QLatin1String("y") ? QStringLiteral("f") : QStringLiteral("n");
        openEditor(m_rows->FieldByName(QStringLiteral("bank_id"))->AsInteger(), mode,
                   m_rows->FieldByName(QStringLiteral("head_id"))->AsInteger(),
                   m_rows->FieldByName(QStringLiteral("statement_date"))->AsDateTime().date());
        // A batch only looked at changed nothing: the list (and the receipts) wait for a search.
        if (!view)
            keresBitBtnClick();
    };
    connect(bt_mod, &QPushButton::clicked, this, [openBatch] { openBatch(false); });
    connect(bt_nez, &QPushButton::clicked, this, [openBatch] { openBatch(true); });
    connect(pDBGrid, &QAbstractItemView::doubleClicked, this, [openBatch] { openBatch(true); });
    connect(bt_del, &QPushButton::clicked, this, [this] {
        if (!m_rows->Active() || m_rows->IsEmpty())
            return;
        // A failed delete is shown to the user, and the search below runs either way, so the list
        // again shows what the server holds.
        try {
            qiro::masterdata::RunRegisterProc(QStringLiteral("EBANK_HEAD_DEL"),
                                              {{QStringLiteral("phead_ID"),
                                                m_rows->FieldByName(QStringLiteral("head_id"))->AsInteger()}});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
        keresBitBtnClick();
    });
    connect(btn_reopen, &QPushButton::clicked, this, [this] {
        if (!m_rows->Active() || m_rows->IsEmpty())
            return;
        // Changes the batch through the same server call that the receipts use. As with deletion,
        // an error is shown and the list is reloaded regardless.
        try {
            Tdata_mod::Instance()->GetAppSession()->Call(
                QStringLiteral("financial.EBankHeaderUpdate"),
                {m_rows->FieldByName(QStringLiteral("head_id"))->AsInteger(), QString()});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
        keresBitBtnClick();
    });
    // Moving to another row re-evaluates the buttons, since what is allowed depends on that row's
    // flag.
    m_rows->AfterScroll = [this](TDataSet *) { rowChanged(); };
    if (bankComboBox->count() > 0)
        bankComboBox->setCurrentIndex(0);
    // Nothing is loaded yet, so this first call disables the buttons that need a row.
    rowChanged();
}

// A batch looked at only takes no invoices; one that may change takes them, once.
void Tfrm_ebank_exp_nez::openEditor(int bankId, const QString &mode, int headId, const QDate &date)
{
    // Viewing leaves the invoices waiting, so a user may look at older batches first and still
    // have them go into the next one opened for change.
    if (m_invoices.isEmpty() || mode == QLatin1String("n")) {
        ShowBankExport(this, bankId, mode, headId, date);
        return;
    }
    // The list is emptied before the editor opens, not after it closes, so a second editor starts
    // without these invoices even if the first was cancelled.
    const QList<TTransferInvoice> invoices = std::exchange(m_invoices, {});
    ShowBankExportInvoices(this, bankId, mode, invoices, headId, date);
}

Tfrm_ebank_exp_nez::~Tfrm_ebank_exp_nez()
{
    // The grid is a child widget and outlives the members m_source and m_rows during destruction,
    // so it is detached while both still exist.
    pDBGrid->SetDataSource(nullptr);
}

void Tfrm_ebank_exp_nez::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The range ends today and starts ten days earlier: on 20 March it runs from 10 March. A later
    // show event sets it again and replaces dates typed meanwhile.
    const QDate today = qiro::ClockNow().date();
    datumig->SetDate(qiro::ToDateTime(today));
    datumtol->SetDate(qiro::ToDateTime(today.addDays(-10)));
}

void Tfrm_ebank_exp_nez::filterChanged()
{
    // The loaded rows belong to the old criteria, so they are dropped instead of being left beside
    // the new ones. The search button, disabled by the last successful search, becomes usable
    // again.
    m_rows->Close();
    keresBitBtn->setEnabled(true);
    rowChanged();
}

void Tfrm_ebank_exp_nez::rowChanged()
{
    // The fields are read only when there is a row; a closed or empty list disables all four
    // buttons.
    const bool rows = m_rows->Active() && !m_rows->IsEmpty();
    const QString flag = rows ? m_rows->FieldByName(QStringLiteral("flag"))->AsString() : QString();
    // An empty flag allows changing, viewing and deleting; "y" allows changing and viewing; "f"
    // allows viewing and reopening; "n" leaves viewing alone.
    bt_mod->setEnabled(rows && (flag.isEmpty() || flag == QLatin1String("y")));
    bt_nez->setEnabled(rows);
    bt_del->setEnabled(rows && flag.isEmpty());
    btn_reopen->setEnabled(rows && flag == QLatin1String("f"));
}

QString Tfrm_ebank_exp_nez::bankFolder(const char *field) const
{
    // The folder belongs to the account chosen at the moment of the call, so receipts are read and
    // filed for the account being searched.
    return OwnAccountValue(bankComboBox->currentData().toInt(), field).toString();
}

bool Tfrm_ebank_exp_nez::fileReceipt(const QString &path, bool good)
{
    // Receipts are read from the export folder but filed under the import folder, with "log" for
    // good ones and "error" for the rest.
    return FileStatementFile(path, bankFolder("eb_imp_dir"), good ? QStringLiteral("log") : QStringLiteral("error"));
}

void Tfrm_ebank_exp_nez::ProcessTransferReceipts()
{
    const QString folder = bankFolder("eb_exp_dir");
    // An account with no folder set, or whose folder cannot be found, is passed over quietly, so
    // the search still goes on to load its batches.
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool testSystem = dm->GetSysParamFlag(QStringLiteral("istestsys"));
    // A receipt left in the folder (a test system keeps them) is taken once per run.
    m_handled.clear();
    // Only *.nyu files are taken, in name order.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.nyu")}, QDir::Files, QDir::Name)) {
        const QString path = QDir(folder).filePath(name);
        if (m_handled.contains(path))
            continue;
        m_handled.insert(path);
        QFile file(path);
        // A file that cannot be opened is skipped without a message and stays where it is, so the
        // next search tries it again.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QStringList lines;
        QTextStream in(&file);
        while (!in.atEnd())
            lines << in.readLine();
        // Closed before filing, because Windows can refuse to move a file that is still open.
        file.close();
        const TTransferReceipt receipt = ReadTransferReceipt(lines);
        // A receipt marked good but with a blank batch id counts as failed, since there would be
        // no batch to update.
        const bool good = receipt.good && !receipt.headIdText.trimmed().isEmpty();
        if (!good) {
            AppMessageDlg(FormatB(tbText(1012470, "A %s nevü nyugta szerint a %s. átutalás sikertelen! "),
                                  QVariantList{path, receipt.headIdText.trimmed()}),
                          mtError, mbOK, mbOK, tbText(-112, "Hiba"));
        } else {
            // The server is told before the file is filed. If the call throws, the receipt is
            // still in the export folder for the next search, and keresBitBtnClick shows the
            // error.
            dm->GetAppSession()->Call(QStringLiteral("financial.EBankHeaderUpdate"),
                                      {receipt.headIdText, QStringLiteral("n")});
        }
        // A test system updates the batch as usual, but leaves the receipt in the folder and
        // writes a note instead of filing it.
        if (testSystem) {
            QFile log(QDir(bankFolder("eb_imp_dir")).filePath(QStringLiteral("log.txt")));
            if (log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
                QTextStream(&log) << FormatB(tbText(1012471, "A(z) \"%s\" file a teszt adatbázisba bedolgozódott! "),
                                             QVariantList{path})
                                  << '\n';
            continue;
        }
        fileReceipt(path, good);
    }
}

void Tfrm_ebank_exp_nez::keresBitBtnClick()
{
    try {
        // Receipts must come before the query: a batch confirmed by one would otherwise be listed
        // in its former state until the next search.
        ProcessTransferReceipts();
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pbank_id"), bankComboBox->currentData().toInt());
        // A date without text is left out of the request instead of being sent as an empty value.
        if (datumtol->HasDateText())
            JsonPut(doc, QStringLiteral("date_from"), datumtol->text());
        if (datumig->HasDateText())
            JsonPut(doc, QStringLiteral("date_to"), datumig->text());
        // The dates travel as the text shown in the edits, so the format they are written in goes
        // with them.
        JsonPut(doc, QStringLiteral("ShortDateFormat"), TFormatSettings::Current().ShortDateFormat);
        JsonPut(doc, QStringLiteral("pfelirt"), tbText(2060269, "Fájl megírva"));
        JsonPut(doc, QStringLiteral("pfeld"), tbText(2060270, "Fájlírás folyamatban"));
        JsonPut(doc, QStringLiteral("progz"), tbText(1005919, "Rögzítés alatt"));
        JsonPut(doc, QStringLiteral("pbeerk"), tbText(1005963, "Bank visszaigazolta"));
        m_rows->LoadJsonResult(
            Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("financial.get_ebank_head_out"), {doc}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        // Leaving here keeps the search button as it was, so after an error the user can press it
        // again.
        return;
    }
    // The list now matches the criteria, so searching is off until a filter changes. The handlers
    // that refresh after an action call this method directly and are not held back by the disabled
    // button.
    keresBitBtn->setEnabled(false);
    rowChanged();
}

void ShowBankTransferBatches(QWidget *owner)
{
    // Without the data module or the "bank_karbant" right, nothing opens and no message is given
    // here.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("bank_karbant")))
        return;
    Tfrm_ebank_exp_nez w(owner ? owner : QApplication::activeWindow());
    w.exec();
}

bool ShowFinancingPaymentOrder(TVhcPaymentOrder &order)
{
    QList<TTransferInvoice> invoices;
    for (const QVariant &value : order.items) {
        const QVariantMap row = value.toMap();
        // A key absent from the row yields an empty text or zero, so an incomplete row still
        // becomes an invoice.
        TTransferInvoice invoice;
        invoice.accountNo = row.value(QStringLiteral("account_no")).toString();
        invoice.supplierId = row.value(QStringLiteral("supplier_id")).toInt();
        invoice.supplierName = row.value(QStringLiteral("supplier_name")).toString();
        invoice.invoiceAmount = row.value(QStringLiteral("invoice_amount")).toDouble();
        invoice.payRemain = row.value(QStringLiteral("pay_remain")).toDouble();
        invoice.variableSymbol = row.value(QStringLiteral("variable_symbol")).toString();
        invoice.memo1 = row.value(QStringLiteral("memo1")).toString();
        invoice.memo2 = row.value(QStringLiteral("memo2")).toString();
        invoices << invoice;
    }
    Tfrm_ebank_exp_nez w(order.owner ? order.owner : QApplication::activeWindow());
    // Must precede exec, because the editors that take the invoices are opened from inside the
    // modal window.
    w.SetPresetInvoices(invoices);
    w.exec();
    // The deals are marked with the date of the batch the list stands on after it closed.
    TZRpcClientDBDataset *rows = w.q_tetelek();
    // The window object lives until this function ends, so its rows can still be read after
    // closing. With a closed or empty list the order's date stays untouched and the caller gets
    // false.
    if (!rows->Active() || rows->IsEmpty())
        return false;
    order.statementDate = rows->FieldByName(QStringLiteral("statement_date"))->AsDateTime();
    return true;
}

void RegisterBankTransferBatches()
{
    const auto open = [](QWidget *owner, const QVariantList &) {
        ShowBankTransferBatches(owner);
        return true;
    };
    // Both opener names lead to the same window, and the slots below let the finance and vehicle
    // sales code call it without depending on this window's class.
    TModuleOpeners::Register(QStringLiteral("Open_ebank_exp_nez"), open);
    TModuleOpeners::Register(QStringLiteral("ShowBankTransferBatches"), open);
    TFinanceServices::ShowBankTransferBatchesSlot() = [](QWidget *owner, const QVariantList &) {
        ShowBankTransferBatches(owner);
    };
    TVehicleSalesServices::ShowFinancingPaymentOrderSlot() = [](TVhcPaymentOrder &order) {
        return ShowFinancingPaymentOrder(order);
    };
}
