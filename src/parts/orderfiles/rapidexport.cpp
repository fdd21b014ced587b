/*
 * Asks for the details of a RAPID order in a dialog, checks them and writes the order file in one
 * of three formats. ExportRapidOrder drives it: Setup fills the window and must succeed before
 * exec, okbtnClick validates and writes, and the dialog is accepted only once the file is on disk.
 * After that the chosen folder is remembered and, for a number the caller did not supply, the
 * site's order data is updated. The order details come in through TRapidExportArgs, and the final
 * number goes back the same way.
 */
#include "parts/orderfiles/rapidexport.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "controls/zfileutil.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/core/suporderrules.h"
#include "parts/orderfiles/orderexport.h"
#include "parts/orderfiles/rapidfiles.h"
#include "rpc/dataset.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

using namespace qiro::workshop;
namespace pc = qiro::parts;
namespace inv = qiro::invoicing;

namespace {

QString rxText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// An empty text passes, so callers test the length or emptiness as well.
bool rxDigitsOnly(const QString &text)
{
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

Trapid_ip_felad_frm::Trapid_ip_felad_frm(TRapidExportArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("rapid_ip_felad_frm"));
    setWindowTitle(rxText(0, "RAPID IP exportálás"));
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    main_dlrcodeedt = edit("main_dlrcodeedt");
    ilnedt = edit("ilnedt");
    expdiredt = edit("expdiredt");
    rapidnumedt = edit("rapidnumedt");
    dbl_shipsitecode = new QComboBox(this);
    dbl_shipsitecode->setObjectName(QStringLiteral("dbl_shipsitecode"));
    cbtest = new QCheckBox(rxText(0, "Tesztfájl"), this);
    cbtest->setObjectName(QStringLiteral("cbtest"));
    // Hidden here but still read: okbtnClick copies its state into the order, and ExportRapidOrder
    // returns false when it is checked.
    cbtest->hide();
    ZButton3 = new QPushButton(rxText(0, "Tallózás"), this);
    ZButton3->setObjectName(QStringLiteral("ZButton3"));
    okbtn = inv::NewButton(this, "okbtn", 1000035, "OK");
    cancelbtn = inv::NewButton(this, "cancelbtn", 1000036, "Cancel");
    auto *folder = new QHBoxLayout;
    folder->addWidget(expdiredt, 1);
    folder->addWidget(ZButton3);
    auto *form = new QFormLayout;
    form->addRow(rxText(0, "Márkakereskedő kód"), main_dlrcodeedt);
    form->addRow(rxText(0, "FORD ILN szám"), ilnedt);
    form->addRow(rxText(0, "Export könyvtár"), folder);
    form->addRow(rxText(0, "RAPID rendelésszám"), rapidnumedt);
    form->addRow(rxText(0, "Szállítási Dealercode"), dbl_shipsitecode);
    form->addRow(QString(), cbtest);
    inv::LayOutFormAndButtons(this, form, okbtn, cancelbtn);
    okbtn->setDefault(true);
    // The current text is the starting folder, and the field changes only when the browse call
    // reports a choice.
    connect(ZButton3, &QPushButton::clicked, this, [this] {
        QString chosen = expdiredt->text();
        if (BrowseDirectory(chosen, rxText(1003491, "Export könyvtár")))
            expdiredt->setText(chosen);
    });
    // OK leads to okbtnClick rather than straight to accept, so a refused value can keep the
    // window open.
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, [this] { reject(); });
}

// Fills the window from the site's data and settles the reference number; on false the window must
// not be shown. Values already known are locked, and empty ones are left for the user to type.
bool Trapid_ip_felad_frm::Setup()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const TOwnSiteData &own = dm->OwnSiteData();
    main_dlrcodeedt->setText(own.main_dealer_code);
    main_dlrcodeedt->setReadOnly(!own.main_dealer_code.isEmpty());
    ilnedt->setText(own.ford_iln);
    ilnedt->setReadOnly(!own.ford_iln.isEmpty());
    if (WsInt(QStringLiteral("SYSTEM_TYPE")) == 4) {
        // The interchange reference is the order number itself: without a whole number there
        // is none to send under.
        bool whole = false;
        // An empty text or one beyond the int range, such as 3000000000, fails as well, so with
        // this system type the caller has to supply a number.
        m_reference = m_args.rapidNumber.trimmed().toInt(&whole);
        if (!whole) {
            WsMessage(0, rxText(0, "A RAPID rendelésszám nem szám: %1").arg(m_args.rapidNumber.trimmed()));
            return false;
        }
    } else {
        m_reference = pc::RapidReferenceNumber(own.rapid_reference_number, own.site_count);
    }
    // There are three cases: a number from the caller is shown locked, otherwise the successor of
    // the last used number is proposed locked, and with neither the field stays empty and
    // editable. In the first case ExportRapidOrder later skips the update of the site's data.
    if (!m_args.rapidNumber.trimmed().isEmpty()) {
        rapidnumedt->setText(m_args.rapidNumber.trimmed());
        rapidnumedt->setReadOnly(true);
        cbtest->setEnabled(false);
        m_numberGiven = true;
    } else if (!own.last_rapid_ip_order_number.trimmed().isEmpty()) {
        // The successor is formed in a copy, so the site's record is not touched while the window
        // is open.
        QString next = own.last_rapid_ip_order_number;
        if (!pc::NextRapidOrderNumber(next, own.supplier_orders_range_min, own.supplier_orders_range_max)) {
            WsMessage(1003637, QStringLiteral("Hibás utolsó RAPID rendelésszám!"));
            return false;
        }
        rapidnumedt->setText(next);
        rapidnumedt->setReadOnly(true);
    }
    expdiredt->setText(dm->IniFileValues().rapidip_dir);
    // Offers the brand's sites that have a dealer code and are not deleted. The shown text joins
    // code and name, so the code is also selected alone to serve as the item's data.
    const QList<QVariantMap> sites = WsRows(
        QStringLiteral(
            "select s.site_id, b.dealercode || ' ' || s.name name, b.dealercode from site_brand b join site "
            "s on s.site_id = b.site_id where b.brand_id = :pbrand_id and b.dealercode is not null and "
            "s.deleted is null order by s.site_id"),
        {{QStringLiteral("pbrand_id"), WsBrandId()}});
    if (sites.isEmpty()) {
        WsMessage(1012041, QStringLiteral("Nincs telephely a márka dealer kódjával!"));
        return false;
    }
    for (const QVariantMap &site : sites)
        dbl_shipsitecode->addItem(site.value(QStringLiteral("NAME")).toString(),
                                  site.value(QStringLiteral("DEALERCODE")).toString().trimmed());
    // Without the own site among them nothing is chosen: the order must not go silently to
    // the first dealer of the list.
    dbl_shipsitecode->setCurrentIndex(-1);
    // Items were added in the order of the rows, so a row index is also the combo box index.
    for (int i = 0; i < sites.size(); ++i)
        if (sites.at(i).value(QStringLiteral("SITE_ID")).toInt() == WsSiteId())
            dbl_shipsitecode->setCurrentIndex(i);
    // Without this right the preselected own site cannot be changed. If nothing is selected,
    // okbtnClick finds an empty code and refuses the export.
    dbl_shipsitecode->setEnabled(WsFlag(QStringLiteral("order_to_other")));
    return true;
}

// Puts the focus where input is still needed: the first empty field of the three, then the order
// number if it can be edited, else the OK button.
void Trapid_ip_felad_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    for (QLineEdit *e : {main_dlrcodeedt, ilnedt, expdiredt})
        if (e->text().trimmed().isEmpty()) {
            // Returning here keeps the last statement from moving the focus away again.
            e->setFocus();
            return;
        }
    (rapidnumedt->isReadOnly() ? static_cast<QWidget *>(okbtn) : rapidnumedt)->setFocus();
}

// True when no other order of the brand in a state below 80 carries the same number. The order
// being exported is excluded by its id, so exporting it again under its own number is not a
// conflict.
bool Trapid_ip_felad_frm::checkrapidszam()
{
    const int others =
        WsRow(QStringLiteral(
                  "select count(*) n from supplier_order_head where supplier_order_head_id <> :pid and "
                  "is_prefixstr_brand(order_prefix, :pbrand_id) is not null and order_state_id < 80 and "
                  "rapid_ord_num = :pord_num"),
              {{QStringLiteral("pid"), m_args.supplierOrderHeadId},
               {QStringLiteral("pbrand_id"), WsBrandId()},
               {QStringLiteral("pord_num"), rapidnumedt->text().trimmed()}})
            .value(QStringLiteral("N"))
            .toInt();
    return others == 0;
}

// Shared by the three formats; it shows its own message on failure, so the caller just leaves the
// window open.
bool Trapid_ip_felad_frm::writeFile(const QString &name, const QByteArray &bytes)
{
    // A name from the order number never leaves the chosen folder; a failed write leaves
    // the old file as it was.
    if (!IsSafeOrderFileName(name)) {
        WsMessage(0, rxText(0, "A fájlnév nem használható: %1").arg(name));
        return false;
    }
    QSaveFile file(QDir(expdiredt->text().trimmed()).filePath(name));
    // QSaveFile writes to a temporary file and replaces the target at commit. A short write counts
    // as a failure, and returning without commit discards the temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        WsMessage(1003488, QStringLiteral("Export file I/O hiba!"));
        return false;
    }
    return true;
}

// The checks run in order and the first failure ends the click with a message. The window then
// stays open for a correction, except when an item is refused.
void Trapid_ip_felad_frm::okbtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Unlocks the field before focusing it, because Setup may have locked a stored value that now
    // turns out to be wrong and could not be corrected otherwise.
    const auto refuse = [](int id, const char *text, QLineEdit *edit) {
        WsMessage(id, QString::fromUtf8(text));
        if (edit) {
            edit->setReadOnly(false);
            edit->setFocus();
        }
    };
    if (main_dlrcodeedt->text().trimmed().isEmpty()) {
        WsMessage(1003483, QStringLiteral("A dealer kód kötelező!"));
        return;
    }
    const QString iln = ilnedt->text().trimmed();
    // The length test also covers the empty text, which rxDigitsOnly would accept.
    if (iln.size() != 13 || !rxDigitsOnly(iln)) {
        refuse(1003484, "Az ILN szám 13 számjegy!", ilnedt);
        return;
    }
    if (expdiredt->text().trimmed().isEmpty() || !QFileInfo(expdiredt->text().trimmed()).isDir()) {
        refuse(1003482, "Nem létező export könyvtár!", expdiredt);
        return;
    }
    const QString number = rapidnumedt->text().trimmed();
    // 01234 passes and 1234 is refused, except with system type 4, where the length is free but
    // the digits are still required.
    if (number.isEmpty() || (number.size() != 5 && WsInt(QStringLiteral("SYSTEM_TYPE")) != 4) ||
        !rxDigitsOnly(number)) {
        refuse(1003485, "A RAPID rendelésszám 5 számjegy!", rapidnumedt);
        return;
    }
    // Runs after the format checks, so the query gets a number made of digits.
    if (!checkrapidszam()) {
        refuse(1003486, "A RAPID rendelésszámot a márka egy másik nyitott rendelése viseli!", rapidnumedt);
        return;
    }
    // Built anew at each click, so corrected fields and the current time go into the file.
    pc::TRapidOrder order;
    order.iln = iln;
    order.dealerCode = main_dlrcodeedt->text().trimmed();
    order.selfCountry = dm->OwnSiteData().self_dealer_country_iso_code;
    order.mainCountry = dm->OwnSiteData().main_dealer_country_iso_code;
    order.rapidNumber = number;
    order.reference = m_reference;
    order.test = cbtest->isChecked();
    order.now = qiro::ClockNow();
    // Cancelled rows are left out before the item check, so they cannot stop the export.
    for (const pc::TMakeFileItem &row : OrderFileRows(m_args.items))
        if (!row.cancelled)
            order.items << pc::TRapidItem{row.partNumber, row.locator, row.memo, row.quantity,
                                          row.storeQuantity};
    // A part the file cannot carry cancels the export.
    const QString itemRefusal = pc::RapidItemRefusal(order);
    // The refusal is a message id and a detail joined by "|": 1003489|AB12 shows the text of
    // message 1003489 followed by AB12. The second section call returns all that follows the first
    // bar, even if the detail contains another one.
    if (!itemRefusal.isEmpty()) {
        const int id = itemRefusal.section(u'|', 0, 0).toInt();
        WsMessage(0, GetLangText(id, id == 1003489 ? QStringLiteral("A cikkszám nem 7 karakteres!")
                                                   : QStringLiteral("A mennyiség nem egész!")) +
                         QStringLiteral(" -> ") + itemRefusal.section(u'|', 1));
        // Items cannot be edited in this window, so it closes instead of waiting for a correction.
        reject();
        return;
    }
    // With no selection currentData is an invalid QVariant, which becomes an empty text and is
    // refused.
    order.shipToDealerCode = dbl_shipsitecode->currentData().toString().trimmed();
    if (order.shipToDealerCode.isEmpty()) {
        WsMessage(1003629, QStringLiteral("A szállítási dealer kód kötelező!"));
        dbl_shipsitecode->setFocus();
        return;
    }
    // Comes after the delivery code is set, so the check receives the complete order.
    const QString badValue = pc::RapidValueRefusal(order);
    if (!badValue.isEmpty()) {
        WsMessage(0, rxText(0, "Az érték nem küldhető a RAPID fájlban: %1").arg(badValue));
        return;
    }
    bool written = false;
    // The FPO setting takes precedence over the hub setting; with neither, the order is written as
    // EDIFACT.
    if (WsFlag(QStringLiteral("export_suporder_to_fpo"))) {
        QString refusal;
        const QByteArray bytes = pc::WriteFpoRush(
            order, m_args.orderType, WsInt(QStringLiteral("export_suporder_to_fpo_with_locator")), &refusal);
        // Empty bytes count as a refusal only if the order has items.
        if (bytes.isEmpty() && !order.items.isEmpty()) {
            WsMessage(0, rxText(0, "Az érték nem fér a rendelési sorba: %1").arg(refusal));
            return;
        }
        // The name is fixed, so an earlier export in the same folder is replaced.
        written = writeFile(QStringLiteral("fpo_rush.dat"), bytes);
    } else if (WsFlag(QStringLiteral("ford_dcdshub_enaled"))) {
        const QString name = number + QStringLiteral(".ihs");
        const QString dealer = dm->OwnSiteData().self_dealer_code.trimmed();
        // The hub folder is named by the site's dealer code: one that is not a plain name
        // stops the export before a file exists that the hub would never get.
        if (!IsSafeOrderFileName(dealer)) {
            WsMessage(0, rxText(0, "A fájlnév nem használható: %1").arg(dealer));
            return;
        }
        QString refusal;
        const QByteArray bytes = pc::WriteRapidInHouse(order, &refusal);
        if (bytes.isEmpty()) {
            WsMessage(0, rxText(0, "Az érték nem fér a rendelési sorba: %1").arg(refusal));
            return;
        }
        written = writeFile(name, bytes);
        // The copy reads the file back from the folder, so it has to wait for a successful write.
        // For dealer 12345 and number 01234 the target folder is edifact/PORD/12345/ and the name
        // 01234.ihs.
        if (written) {
            TZCopy copy(qiro::masterdata::RegisterSession());
            copy.WriteToServer(QDir(expdiredt->text().trimmed()).filePath(name),
                               QStringLiteral("edifact/PORD/") + dealer + u'/', name);
        }
    } else {
        written = writeFile(number + QStringLiteral(".dat"), pc::WriteEdifactOrders(order));
    }
    // After a failed write the window stays open, so another folder can be tried.
    if (written)
        accept();
}

// True means that the file was written, the test box was not checked and no exception came from
// updating the site's data. A false result can therefore still leave a file in the folder.
bool ExportRapidOrder(TRapidExportArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    Trapid_ip_felad_frm w(args, args.owner ? args.owner : QApplication::activeWindow());
    // A cancelled window, a refused item and a failed Setup all end here, with args and the stored
    // folder unchanged.
    if (!w.Setup() || w.exec() != QDialog::Accepted)
        return false;
    // The dialog is closed but still exists, so its fields can be read until the function returns.
    const QString folder = w.expdiredt->text().trimmed();
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("rapidip_dir"), folder);
    // The next export of this session starts in the same folder.
    dm->EditIniFileValues().rapidip_dir = folder;
    // Hands the number back before the update below, so the caller has it even if that update
    // fails.
    args.rapidNumber = w.rapidnumedt->text().trimmed();
    bool ok = !w.cbtest->isChecked();
    // A number chosen in this window is recorded with the ILN, the dealer code and the reference.
    // A number supplied by the caller skips this step.
    if (!w.NumberGiven()) {
        try {
            UpdateSiteOrderData(w.ilnedt->text().trimmed(), w.main_dlrcodeedt->text().trimmed(),
                                args.rapidNumber, w.Reference(), args.supplierOrderHeadId);
        } catch (const std::exception &e) {
            // The exception ends here: the user sees its text, the result becomes false, and the
            // written file stays in place.
            WsMessage(0, GetLangText(1001098, QString()) + QLatin1Char(' ') + QString::fromUtf8(e.what()));
            ok = false;
        }
    }
    return ok;
}
