/*
 * Imports a parts invoice file made of an "A" record at the start, a "B" record per invoice and
 * "C" records for its items. convert reads one record ahead, writes the head, writes the items
 * under the temporary id the head call returned, and collects the ids kept in m_written. At the
 * end a single invoice is opened directly, while for several a message tells the user where to
 * find them. The supplier, prefix and warehouse come from the controls that showEvent fills. The
 * buttons and close handlers work on a running convert through m_stop and m_closeAfterRun, which
 * it reads between invoices and at its end.
 */
#include "parts/billing/nissaninvoices.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "framework/textfile.h"
#include "base/cp1250.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/core/nissaninvoicefile.h"
#include "parts/orderfiles/pricelistimport.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "base/rpcmessage.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using namespace qiro::parts;

namespace {

// Button1Click compares the button's text with this to tell whether a run may start, so each
// failed check in convert has to put exactly this caption back.
QString NissanStartCaption()
{
    return GetLangText(1000380, QStringLiteral("Indítás"));
}
const QString NissanOkCaption = QStringLiteral("Ok");

QLineEdit *counter(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

TNissan_biling_data_Form::TNissan_biling_data_Form(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Nissan_biling_data_Form"));
    setWindowTitle(QStringLiteral("Nissan alkatrész számla import"));
    Edit7 = new TZFilenameEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    ZMemo1 = new QPlainTextEdit(this);
    ZMemo1->setObjectName(QStringLiteral("ZMemo1"));
    ZMemo1->setReadOnly(true);
    ZMemo1->setMaximumHeight(70);
    cdb_prefix = new QComboBox(this);
    cdb_prefix->setObjectName(QStringLiteral("cdb_prefix"));
    cdb_def_store = new QComboBox(this);
    cdb_def_store->setObjectName(QStringLiteral("cdb_def_store"));
    // Every invoice of the file is written under the prefix and its items into the warehouse.
    MarkRequiredControl(cdb_prefix);
    MarkRequiredControl(cdb_def_store);
    Edit1 = counter(this, "Edit1");
    Edit2 = counter(this, "Edit2");
    Edit3 = counter(this, "Edit3");
    Edit4 = counter(this, "Edit4");
    Edit5 = counter(this, "Edit5");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button1 = new QPushButton(NissanStartCaption(), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(GetLangText(1000381, QStringLiteral("Megszakítás")), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto *form = new QFormLayout;
    form->addRow(GetLangText(1010437, QStringLiteral("Importfájl")), Edit7);
    form->addRow(GetLangText(1012539, QStringLiteral("Eladó")), ce_customer);
    form->addRow(QString(), ZMemo1);
    form->addRow(QStringLiteral("Számla prefix"), cdb_prefix);
    form->addRow(QStringLiteral("Alapértelmezett raktár"), cdb_def_store);
    form->addRow(QString(), Edit1);
    form->addRow(QStringLiteral("Feldolgozandó számlák"), Edit2);
    form->addRow(QStringLiteral("Felírt új számla"), Edit3);
    form->addRow(QStringLiteral("Feldolgozandó tételszám"), Edit4);
    form->addRow(QStringLiteral("Felírt új tétel"), Edit5);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(640, 560);

    connect(Button1, &QPushButton::clicked, this, &TNissan_biling_data_Form::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TNissan_biling_data_Form::Button2Click);
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCustomer(); });
}

void TNissan_biling_data_Form::chooseCustomer()
{
    // ChooseCustomer works on a copy, so m_customer changes only when the choice was confirmed by
    // a true result.
    int chosen = m_customer;
    if (ChooseCustomer(chosen, ce_customer, ZMemo1, nullptr, false, false))
        m_customer = chosen;
}

// Fills the lists once for the window's life. A window gets a show event each time it is shown,
// and without m_shown the entries would be added to both boxes again.
void TNissan_biling_data_Form::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_stop = false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const int brand = dm->CurrentBrandId();
    m_customer = dm->GetSysParamInt(QStringLiteral("def_sup"), brand);
    if (m_customer > 0)
        DisplayCustomer(m_customer, 0, ce_customer, ZMemo1);
    // Qt does not support exceptions leaving an event handler, so an error from either list is
    // shown here. The window stays open with whatever was filled before it.
    try {
        if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
            if (TDataSource *stocks = lists->GetSiteStockDS(QStringLiteral("y"), QStringLiteral("14b"), brand,
                                                            QStringLiteral("y"));
                stocks && stocks->DataSet() && stocks->DataSet()->Active()) {
                TDataSet *rows = stocks->DataSet();
                const TField *id = rows->FindField(QStringLiteral("STOCK_ID"));
                const TField *name = rows->FindField(QStringLiteral("DESCRIPTION"));
                // The field test is part of the loop condition: if either column is missing, the
                // list stays empty. Each entry shows the description and carries the stock id,
                // which convert reads back as currentData.
                for (int r = 0; id && name && r < rows->RecordCount(); ++r)
                    cdb_def_store->addItem(rows->ValueAt(r, name).toString(), rows->ValueAt(r, id).toInt());
            }
        // findData gives -1 when the default warehouse is not in the list, and the box then shows
        // no selection.
        cdb_def_store->setCurrentIndex(cdb_def_store->findData(dm->GetSysParamInt(QStringLiteral("def_store"), brand)));
        // Asks for the prefixes that belong to the brand, are in group 3 with in_out = 1 and are
        // not deleted. The language index is raised by one for the query's langid.
        const QList<QVariantMap> prefixes = RegisterQueryRows(
            QStringLiteral("select\n  t.prefix_value, t.prefix_id,\n  t.prefix_value || ' - ' || paramsname('PREFIX', "
                           ":langid , t.prefix_id) description\nfrom\n  prefix t\nwhere is_prefix_brand( t.prefix_id, "
                           ":brand_id) is not null\nand t.prefix_group_id = 3 and in_out = 1\nand  deleted is null"),
            {{QStringLiteral("langid"), dm->GetDefLangIndex() + 1}, {QStringLiteral("brand_id"), brand}});
        // The user sees the description, but the entry carries the prefix value, cut to ten
        // characters, and that is what goes to the head call.
        for (const QVariantMap &p : prefixes)
            cdb_prefix->addItem(p.value(QStringLiteral("DESCRIPTION")).toString(),
                                p.value(QStringLiteral("PREFIX_VALUE")).toString().left(10));
        // A single prefix is chosen at once. With none or several the box is left without a
        // selection, and convert refuses to start until one is picked.
        cdb_prefix->setCurrentIndex(prefixes.size() == 1 ? 0 : -1);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Button1 stays enabled during a run, so a click can arrive here through processEvents inside
// convert. The running test comes first because the caption already reads "Ok" by then, and
// accepting at once would close the window under the loop.
void TNissan_biling_data_Form::Button1Click()
{
    if (m_running) {
        m_stop = true;
        m_closeAfterRun = QDialog::Accepted;
        return;
    }
    if (Button1->text() != NissanStartCaption()) {
        accept();
        return;
    }
    // Set before the call, since convert restores the start caption when a check fails; the other
    // way round, that would be overwritten and the next click would close the window.
    Button1->setText(NissanOkCaption);
    convert();
}

// Takes effect after the current invoice, as convert looks at m_stop only between invoices. A
// click before the run is forgotten, because convert clears the flag.
void TNissan_biling_data_Form::Button2Click()
{
    m_stop = true;
}

// Together with closeEvent this covers Esc and the close box: during a run the wish to close is
// held back, and convert picks up the stored result at its end.
void TNissan_biling_data_Form::reject()
{
    if (!HoldCloseWhileRunning(m_running, m_stop, m_closeAfterRun))
        TZForm::reject();
}

void TNissan_biling_data_Form::closeEvent(QCloseEvent *event)
{
    if (HoldCloseWhileRunning(m_running, m_stop, m_closeAfterRun)) {
        event->ignore();
        return;
    }
    TZForm::closeEvent(event);
}

void TNissan_biling_data_Form::log(const QString &line, const QString &message)
{
    Memo1->appendPlainText(line);
    Memo1->appendPlainText(message);
}

// Checks the file and the prefix first and sets m_running only when all of them have passed, so a
// failed check leaves the window idle with the start caption back.
void TNissan_biling_data_Form::convert()
{
    const QString path = Edit7->FileName().trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        AppMessageDlg(Edit7->text() + QStringLiteral(" file nem található!"), mtError, mbOK);
        Button1->setText(NissanStartCaption());
        Edit7->setFocus();
        return;
    }
    m_written.clear();
    m_stop = false;
    // -1 means that no close has been asked for; 0 would be QDialog::Rejected.
    m_closeAfterRun = -1;
    Edit3->setText(QStringLiteral("0"));
    Text_File file(path, false);
    TNissanRecord record;
    // The next non-empty record; false at the end of the file.
    const auto next = [&] {
        // The line is looked at before Eof, so a last record without a line end is still
        // delivered. At the end the record is emptied, which keeps later type tests from matching
        // the old one.
        for (;;) {
            const QByteArray bytes = file.ReadLine();
            const QString line = DecodeUtf8OrCp1250(bytes);
            if (!line.trimmed().isEmpty()) {
                record = NissanRecord(line);
                Edit1->setText(line);
                return true;
            }
            if (file.Eof) {
                record = TNissanRecord();
                return false;
            }
        }
    };
    if (!next() || record.type() != QLatin1String("A")) {
        AppMessageDlg(QStringLiteral("Hibás input fájl! Az első sor nem \"A\" jelű."), mtError, mbOK);
        Button1->setText(NissanStartCaption());
        return;
    }
    if (!NissanFileNamed(record, path)) {
        AppMessageDlg(QStringLiteral("Hibás input fájl! Az első sor nem taralmazza a fájlnevet!"), mtError, mbOK);
        Button1->setText(NissanStartCaption());
        return;
    }
    if (cdb_prefix->currentIndex() < 0) {
        AppMessageDlg(GetLangText(1000600, QStringLiteral("Prefix kötelező")), mtError, mbOK);
        cdb_prefix->setFocus();
        Button1->setText(NissanStartCaption());
        return;
    }
    Edit2->setText(record.field(3));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The supplier always comes from the brand's setting, whereas m_customer may have been changed
    // by the user. The item call receives both, and they can differ.
    const int supplier = dm ? dm->GetSysParamInt(QStringLiteral("def_sup"), dm->CurrentBrandId()) : 0;
    const int stock = cdb_def_store->currentData().toInt();
    // When the default currency has no decimals, each invoice gets a rounding call with its gross
    // amount after its items.
    const bool wholeCurrency = dm && dm->DefaultCurrencyData().currency_decimal == 0;
    const QString prefix = cdb_prefix->currentData().toString();
    m_running = true;
    Button2->setEnabled(true);
    // Covers an exception leaving the loop; without it the window would go on holding back every
    // attempt to close it.
    const auto idle = qScopeGuard([this] {
        m_running = false;
        Button2->setEnabled(false);
    });
    // From here on, record is the first one not yet dealt with, and have tells whether there is
    // one. Each path through the loop must keep this true. If the record after "A" is not a "B",
    // nothing is imported.
    bool have = next();
    while (have && record.type() == QLatin1String("B")) {
        // A copy, because next() overwrites record while the items are read, and the head's fields
        // are still needed afterwards for the rounding and the log.
        const TNissanRecord head = record;
        int itemsWritten = 0;
        int tempId = 0;
        Edit5->setText(QStringLiteral("0"));
        TNissanParams params = NissanHeadParams(head);
        params.prepend({QStringLiteral("pprefix"), prefix});
        // Each prepend goes in front of the last, so the list starts with pcusomer, then pprefix,
        // then the values taken from the record.
        params.prepend({QStringLiteral("pcusomer"), m_customer});
        Edit4->setText(head.field(13));
        try {
            tempId = RunRegisterProc(QStringLiteral("NISSAN_BILING_DATA_HEAD"), params, {QStringLiteral("wtmp")})
                         .value(QStringLiteral("wtmp"))
                         .toInt();
        } catch (const EZClientDBError &e) {
            const QString message =
                e.ErrorCode() == -20002   ? QStringLiteral("A számla már létezik: ") + head.field(2)
                : e.ErrorCode() == -20001 ? QStringLiteral("A jóváírandó számla nem található: ") + head.field(11)
                                          : StockTakeServerMessage(e.Message());
            log(head.line, message);
            // Moves past the refused head. Otherwise record would still be this "B", the skipping
            // loop below would stop on it at once, and the same head would be sent again without
            // end.
            have = next();
        }
        // Items are read only under a head that gave an id; after a refusal tempId is still 0 and
        // the invoice's "C" records are skipped further down.
        if (tempId > 0) {
            bool lastOk = true;
            do {
                have = next();
                // The record that ends the items is not consumed: if it is a "B", the outer loop
                // starts the next invoice with it.
                if (!have || record.type() != QLatin1String("C"))
                    break;
                TNissanParams item = NissanItemParams(record);
                item.prepend({QStringLiteral("pstock_id"), stock});
                item.prepend({QStringLiteral("def_sup"), supplier});
                item.prepend({QStringLiteral("pcustomer"), m_customer});
                item.prepend({QStringLiteral("head_id"), tempId});
                try {
                    RunRegisterProc(QStringLiteral("NISSAN_BILING_DATA_ITEM"), item);
                    Edit5->setText(QString::number(++itemsWritten));
                } catch (const EZClientError &e) {
                    log(record.line, StockTakeServerMessage(e.Message()));
                    // The first refused item ends the invoice, but what was written before it is
                    // kept. If the third of five fails, two items stay, the invoice still goes
                    // into m_written, and the last two "C" records are skipped.
                    lastOk = false;
                }
                // Lets clicks through after each item. They only set flags, so neither the form
                // nor the record goes away under the loop.
                QApplication::processEvents();
            } while (lastOk);
            if (itemsWritten > 0) {
                if (wholeCurrency) {
                    qiro::Decimal gross;
                    if (!NissanRoundedGross(head, gross)) {
                        // The run ends here; what was written stays for the user to finish.
                        m_written << tempId;
                        log(head.line, QStringLiteral("Hibás bruttó összeg: ") + head.field(9));
                        break;
                    }
                    RunRegisterProc(QStringLiteral("nissan_bilingdata_round"),
                                    {{QStringLiteral("pid"), QVariant(tempId)}, {QStringLiteral("pbrutto"), QVariant(gross.ToDouble())}});
                }
                m_written << tempId;
                Edit3->setText(QString::number(m_written.size()));
            } else {
                // Not one item was written, so the temporary head is removed again and no empty
                // invoice is left behind.
                dm->DeleteMoveTemp(tempId, 0, 0, 0);
            }
        }
        // Tested after the items, so a stop never cuts an invoice in the middle; the current one
        // is finished and kept first.
        if (m_stop)
            break;
        // Passes over the remaining items of a refused or broken-off invoice, and over records of
        // other types, up to the next head or the end of the file.
        while (have && record.type() != QLatin1String("B"))
            have = next();
    }
    // With no invoice kept, neither branch runs and the log tells why. m_running is still set
    // while the invoice window or the message is open, so this form cannot be closed behind it.
    if (m_written.size() == 1) {
        TPartsServices::ShowSupplierInvoice(this, m_written.first(), 0);
    } else if (m_written.size() > 1) {
        AppMessageDlg(GetLangText(2204292, QStringLiteral("\"%s\" import fájl betöltése befejeződött!"))
                              .replace(QStringLiteral("%s"), Edit7->text()) +
                          u'\n' +
                          QStringLiteral("A beolvasott számlákat a bizonylatok/befejezetlen bizonylaok menupontban "
                                         "beolvashatja, és véglegesen felírhatja"),
                      mtInformation, mbOK);
    }
    // The guard would do this only on leaving the method, which is too late: accept and done below
    // need the form to be idle already.
    m_running = false;
    Button2->setEnabled(false);
    // An empty log closes the window as accepted, even after a stop. With entries it stays open
    // for reading, unless a close was asked for during the run.
    if (Memo1->toPlainText().isEmpty())
        accept();
    else if (m_closeAfterRun >= 0)
        done(m_closeAfterRun);
}

void RegisterNissanInvoiceImport()
{
    TModuleOpeners::Register(QStringLiteral("TNissan_biling_data_Form"), [](QWidget *owner, const QVariantList &) {
        TNissan_biling_data_Form form(owner);
        form.exec();
        return true;
    });
}
