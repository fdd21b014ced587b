/*
 * Shows one dialog for each order file format, writes the file on OK and then stores what the next
 * export needs. An Export function creates the dialog, runs its Setup where it has one, opens it
 * modally and, except for the one that stays open for printing, treats accept as success. The OK
 * handlers check fields, folder and texts first, then write, and only then touch the database or
 * the remembered folder, so a failed write leaves those as they were. The common base class
 * supplies the dealer code, folder and number fields, while each derived class connects the OK
 * button to its own handler. The own order number travels in and out through the export arguments.
 */
#include "parts/orderfiles/makeorderforms.h"
#include "parts/orderfiles/rapidexport.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "controls/zfileutil.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "invoicing/invoicingwidgets.h"
#include "parts/core/suporderrules.h"
#include "parts/orderfiles/makefiles.h"
#include "parts/orderfiles/orderexport.h"
#include "parts/orderfiles/rapidfiles.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDate>
#include <QMarginsF>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QStringList>

#include <exception>

using namespace qiro::workshop;
namespace pc = qiro::parts;
namespace inv = qiro::invoicing;

namespace {

QString mfText(int id, const char *text)
{
    // The literals hold accented letters in UTF-8, so they must not be read as Latin-1.
    return GetLangText(id, QString::fromUtf8(text));
}

// The rows to send: at least one, every quantity whole; else the export is cancelled.
// The per-user folder and the session's copy move together, so the next export of this
// session starts in the folder this one wrote to.
void RememberFolder(Tdata_mod *dm, const QString &key, QString Tdata_mod::TIniFileValues::*value,
                    const QString &folder)
{
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), key, folder);
    // The member pointer selects the folder field of the session's copy; it has to be the field
    // that belongs to the given key, or the two copies drift apart.
    dm->EditIniFileValues().*value = folder;
}

// Both refusals share one message: a fractional quantity adds its part number, an order with no
// row left adds nothing. The dialog is closed by the reject, because the rows cannot be edited in
// it, so the calling handler has to return at once on false.
bool mfRowsOk(QDialog *form, const QList<pc::TMakeFileItem> &items)
{
    bool none = false;
    const QString part = pc::MakeFileQuantityRefusal(items, &none);
    if (part.isEmpty() && !none)
        return true;
    WsMessage(0, GetLangText(1003490, QStringLiteral("A mennyiség nem egész!")) +
                     (part.isEmpty() ? QString() : QStringLiteral(" -> ") + part));
    form->reject();
    return false;
}

// A text the code page cannot hold would reach the make's system as '?': refused.
bool mfTextsOk(const QList<pc::TMakeFileItem> &items, const QStringList &heads = {})
{
    const QString bad = pc::UnwritableMakeFileText(items, heads);
    if (bad.isEmpty())
        return true;
    // The dialog stays open here, unlike after a refused quantity, so a typed dealer code can be
    // corrected and OK pressed again.
    WsMessage(0, mfText(0, "A szöveg nem írható a fájlba:") + u' ' + bad);
    return false;
}

} // namespace

// Adds the bytes to the end of the file, creating it when it does not exist. It cannot use
// QSaveFile as the other exports do, since that replaces the file and the earlier batches would be
// lost.
bool AppendWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The length before the write is the point to return to: with 500 bytes in the file and a
    // write that breaks off after 80 more, the resize below cuts it back to 500, and a retry does
    // not follow half a batch.
    const qint64 before = file.size();
    // The flush belongs to the test because write() may only fill the buffer; a full disk can show
    // up as late as the flush.
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    file.resize(before);
    return false;
}

// Builds the fields and layout that the order dialogs share. Derived constructors and Setup
// functions fill in the dealer code and folder afterwards.
TOrderFileForm::TOrderFileForm(TMakeOrderExportArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    main_dlrcodeedt = edit("main_dlrcodeedt");
    expdiredt = edit("expdiredt");
    // The folder can be changed only through the browse button, but folderOk still tests it, since
    // a remembered folder may have gone in the meantime.
    expdiredt->setReadOnly(true);
    rapidnumedt = edit("rapidnumedt");
    // The number is normally given or calculated, not typed. A derived window enables the field
    // when it has no number to start from.
    rapidnumedt->setEnabled(false);
    rapidnumedt->setText(args.ownNumber.trimmed());
    ZButton3 = new QPushButton(mfText(0, "Tallózás"), this);
    ZButton3->setObjectName(QStringLiteral("ZButton3"));
    okbtn = inv::NewButton(this, "okbtn", 1000035, "OK");
    cancelbtn = inv::NewButton(this, "cancelbtn", 1000036, "Cancel");
    auto *folder = new QHBoxLayout;
    folder->addWidget(expdiredt, 1);
    folder->addWidget(ZButton3);
    auto *form = new QFormLayout;
    form->addRow(mfText(0, "Márkakereskedő kód"), main_dlrcodeedt);
    form->addRow(mfText(0, "Export könyvtár"), folder);
    form->addRow(mfText(0, "Saját rendelés szám"), rapidnumedt);
    inv::LayOutFormAndButtons(this, form, okbtn, cancelbtn);
    okbtn->setDefault(true);
    connect(ZButton3, &QPushButton::clicked, this, [this] {
        // The current folder is handed over as the starting value, and the field changes only when
        // the browse reports a choice.
        QString chosen = expdiredt->text();
        if (BrowseDirectory(chosen, mfText(1003491, "Export könyvtár")))
            expdiredt->setText(chosen);
    });
    // Only Cancel is connected here. A new derived class has to connect okbtn itself, or OK does
    // nothing.
    connect(cancelbtn, &QPushButton::clicked, this, [this] { reject(); });
}

// Puts the focus on the first thing still missing: dealer code, then folder, else the OK button,
// so that a fully prepared export needs just Enter.
void TOrderFileForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The visibility test is for the window that hides the dealer code; its empty field must not
    // take the focus.
    if (main_dlrcodeedt->isVisible() && main_dlrcodeedt->text().trimmed().isEmpty())
        main_dlrcodeedt->setFocus();
    else if (expdiredt->text().trimmed().isEmpty())
        ZButton3->setFocus();
    else
        okbtn->setFocus();
}

// Run by the OK handlers before they write. An empty path is refused on its own, ahead of the test
// on disk, and the focus goes to the browse button because the field itself is read-only.
bool TOrderFileForm::folderOk()
{
    const QString folder = expdiredt->text().trimmed();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return true;
    WsMessage(1003482, QStringLiteral("A megadott könyvtár nem létezik!"));
    ZButton3->setFocus();
    return false;
}

Tvolvo_order_frm::Tvolvo_order_frm(TMakeOrderExportArgs &args, QWidget *owner) : TOrderFileForm(args, owner)
{
    SetName(QStringLiteral("volvo_order_frm"));
    setWindowTitle(QStringLiteral("Volvo Rendelés"));
    // The order files are told on the help page of the RAPID export.
    SetTopic(QString::fromLatin1(kRapidExportHelpTopic));
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
}

// Fills the window from the site's record for the current brand. False means the window must not
// be opened; a bad last number has been reported by then.
bool Tvolvo_order_frm::Setup()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QVariantMap row =
        WsRow(QStringLiteral("select main_dealercode, last_rapid_ip_order_number, min_ord, max_ord "
                             "from site_brand where site_id = :site and brand_id = :brand"),
              {{QStringLiteral("site"), WsSiteId()}, {QStringLiteral("brand"), WsBrandId()}});
    // The row is read by upper-case column names although the query writes them in lower case.
    main_dlrcodeedt->setText(row.value(QStringLiteral("MAIN_DEALERCODE")).toString().trimmed());
    // A stored dealer code is locked. Only a missing one can be typed, and it is passed on for
    // storing after the export.
    main_dlrcodeedt->setReadOnly(!main_dlrcodeedt->text().isEmpty());
    // An order that already has its own number keeps it, and the flag stops ExportVolvoOrder from
    // moving the site's last number on.
    if (!m_args.ownNumber.trimmed().isEmpty()) {
        m_numberGiven = true;
    } else {
        QString last = row.value(QStringLiteral("LAST_RAPID_IP_ORDER_NUMBER")).toString().trimmed();
        if (!last.isEmpty()) {
            // The stored number is the last one used, so the next is shown: in a range of 1000 to
            // 1999, 1500 gives 1501 and 1999 starts again at 1000.
            if (!pc::IncStrNum(last, row.value(QStringLiteral("MIN_ORD")).toInt(),
                               row.value(QStringLiteral("MAX_ORD")).toInt())) {
                WsMessage(1003637, QStringLiteral("Hibás utolsó RAPID rendelésszám!"));
                return false;
            }
            rapidnumedt->setText(last);
        }
    }
    expdiredt->setText(dm->IniFileValues().rapidip_dir_v);
    return true;
}

// Nothing is written until dealer code, folder, rows, texts and file name have passed. Apart from
// a refused quantity, which closes the dialog, a failed step leaves it open for another try.
void Tvolvo_order_frm::okbtnClick()
{
    const QString dealer = main_dlrcodeedt->text().trimmed();
    if (dealer.isEmpty()) {
        WsMessage(1003483, QStringLiteral("A dealer kód kötelező!"));
        main_dlrcodeedt->setFocus();
        return;
    }
    if (!folderOk())
        return;
    const QList<pc::TMakeFileItem> items = OrderFileRows(m_args.items);
    if (!mfRowsOk(this, items) || !mfTextsOk(items, {dealer, rapidnumedt->text()}))
        return;
    // The dealer code names the file: never a path.
    const QString name = QStringLiteral("H") + dealer + QStringLiteral("D20.DAT");
    // Dealer code "1234" gives "H1234D20.DAT". The code may have been typed by hand, so the
    // finished name is tested before it is joined to the folder.
    if (!IsSafeOrderFileName(name)) {
        WsMessage(0, mfText(0, "A fájlnév nem használható: %1").arg(name));
        return;
    }
    // The batch header carries the server's date, so a wrong clock on the workstation does not get
    // into the file; the local clock serves only without a data module.
    const QDate today =
        Tdata_mod::Instance() ? Tdata_mod::Instance()->GetServerDateTime().date() : qiro::ClockToday();
    // The name depends on the dealer code alone, so later exports meet the same file and add their
    // batch to it.
    if (!AppendWhole(QDir(expdiredt->text().trimmed()).filePath(name),
                     pc::WriteVolvoBatch(dealer, today, items, rapidnumedt->text().trimmed()))) {
        WsMessage(1003488, QStringLiteral("Export file I/O hiba!"));
        return;
    }
    accept();
}

// This window has no Setup: the own number comes from the arguments through the base class and the
// folder is filled in here.
Tsap_order_frm::Tsap_order_frm(TMakeOrderExportArgs &args, QWidget *owner) : TOrderFileForm(args, owner)
{
    SetName(QStringLiteral("sap_order_frm"));
    setWindowTitle(mfText(0, "SAP exportálás"));
    // The order files are told on the help page of the RAPID export.
    SetTopic(QString::fromLatin1(kRapidExportHelpTopic));
    main_dlrcodeedt->hide();
    // The form layout keeps the label as a separate widget, which would stay visible beside the
    // gap if only the field were hidden.
    if (auto *form = findChild<QFormLayout *>())
        if (QWidget *label = form->labelForField(main_dlrcodeedt))
            label->hide();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        expdiredt->setText(dm->IniFileValues().sap_export_dir);
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
}

void Tsap_order_frm::okbtnClick()
{
    if (!folderOk())
        return;
    const QList<pc::TMakeFileItem> items = OrderFileRows(m_args.items);
    if (!mfRowsOk(this, items) || !mfTextsOk(items))
        return;
    const QString name = rapidnumedt->text().trimmed() + QStringLiteral(".csv");
    // A blank number would leave just ".csv" as the name, so it is tested separately from the
    // characters of the name.
    if (!IsSafeOrderFileName(name) || rapidnumedt->text().trimmed().isEmpty()) {
        WsMessage(0, mfText(0, "A fájlnév nem használható: %1").arg(name));
        return;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit. If any step below
    // fails, an earlier file of the same name stays intact.
    QSaveFile file(QDir(expdiredt->text().trimmed()).filePath(name));
    const QByteArray bytes =
        pc::WriteSapOrder(items, WsInt(QStringLiteral("export_suporder_to_fpo_with_locator")));
    // The three steps run in this order and stop at the first failure; without the commit the
    // temporary file is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        WsMessage(1003488, QStringLiteral("Export file I/O hiba!"));
        return;
    }
    accept();
}

Tfrm_peugeot_list::Tfrm_peugeot_list(TMakeOrderExportArgs &args, QWidget *owner) : TOrderFileForm(args, owner)
{
    SetName(QStringLiteral("frm_peugeot_list"));
    // The brand letter changes only the title here; the same letter is later written into every
    // line of the file.
    setWindowTitle(args.brandLetter == u'C' ? QStringLiteral("Citroen Rendelés")
                                            : QStringLiteral("Peugeot Rendelés"));
    main_dlrcodeedt->setReadOnly(true);
    okbtn->setText(mfText(0, "Exportálás"));
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
}

// Prepares the number in one of three ways: a given one is kept, else the next after the site's
// last one is calculated, and when there is no last one the field is opened for typing. A site
// without a dealer code cannot export, because the field is read-only.
bool Tfrm_peugeot_list::Setup()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const TOwnSiteData &own = dm->OwnSiteData();
    if (own.self_dealer_code.trimmed().isEmpty()) {
        WsMessage(1003483, QStringLiteral("A dealer kód kötelező!"));
        return false;
    }
    main_dlrcodeedt->setText(own.self_dealer_code.left(5));
    if (!m_args.ownNumber.trimmed().isEmpty()) {
        // The handler reads this flag after writing and then leaves the site's order data alone.
        m_numberGiven = true;
    } else if (!own.last_rapid_ip_order_number.trimmed().isEmpty()) {
        QString next = own.last_rapid_ip_order_number;
        if (!pc::NextRapidOrderNumber(next, own.supplier_orders_range_min, own.supplier_orders_range_max)) {
            WsMessage(1003637, QStringLiteral("Hibás utolsó RAPID rendelésszám!"));
            return false;
        }
        rapidnumedt->setText(next);
    } else {
        rapidnumedt->setEnabled(true);
    }
    expdiredt->setText(dm->IniFileValues().rapidip_dir_s);
    return true;
}

void Tfrm_peugeot_list::okbtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    bool number = false;
    // Called only for its success flag: the number may have been typed, and blank text fails here
    // as well.
    rapidnumedt->text().trimmed().toLongLong(&number);
    if (!number) {
        WsMessage(1003637, QStringLiteral("Hibás utolsó RAPID rendelésszám!"));
        rapidnumedt->setFocus();
        return;
    }
    if (!dm || !folderOk())
        return;
    // Quantities are not refused in this export; the writer rounds them to whole numbers.
    const QList<pc::TMakeFileItem> rows = OrderFileRows(m_args.items);
    if (!mfTextsOk(rows, {dm->OwnSiteData().self_dealer_code}))
        return;
    // Stays disabled from here on, also after an error below, so one window makes one attempt and
    // a new one means opening the window again.
    okbtn->setEnabled(false);
    // The name is fixed, so an export replaces the file of the previous one in that folder.
    const QString path = QDir(expdiredt->text().trimmed()).filePath(QStringLiteral("UP0053.dat"));
    QSaveFile file(path);
    const QByteArray bytes = pc::WritePeugeotOrder(
        m_args.brandLetter, rapidnumedt->text().trimmed(), pc::PeugeotFileDate(m_args.dateText),
        dm->OwnSiteData().self_dealer_code, rows);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        WsMessage(1003488, QStringLiteral("Export file I/O hiba!"));
        return;
    }
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("rapidip_dir_s"),
                           expdiredt->text().trimmed());
    // A number calculated or typed in this window is reported with the order's id once the file is
    // in place; a number the order already had is not reported again.
    if (!m_numberGiven) {
        try {
            UpdateSiteOrderData(QString(), QString(), rapidnumedt->text().trimmed(), QVariant(),
                                m_args.supplierOrderHeadId);
        } catch (const std::exception &e) {
            WsMessage(0, GetLangText(1001098, QString()) + QLatin1Char(' ') + QString::fromUtf8(e.what()));
            // The file is already in the folder at this point, but without accept the window stays
            // open and the caller does not get the number.
            return;
        }
    }
    WsMessage(0, mfText(0, "Az export elkészült") + QStringLiteral(": ") + QDir::toNativeSeparators(path));
    accept();
}

// Returns true only after the file was written and the number dealt with. On false the arguments
// keep the own number they came with.
bool ExportPeugeotOrder(TMakeOrderExportArgs &args)
{
    Tfrm_peugeot_list w(args, args.owner ? args.owner : QApplication::activeWindow());
    if (!w.Setup() || w.exec() != QDialog::Accepted)
        return false;
    args.ownNumber = w.rapidnumedt->text().trimmed();
    return true;
}

bool ExportVolvoOrder(TMakeOrderExportArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    Tvolvo_order_frm w(args, args.owner ? args.owner : QApplication::activeWindow());
    if (!w.Setup() || w.exec() != QDialog::Accepted)
        return false;
    // Reached only after accept, so a folder chosen in a cancelled dialog is not remembered.
    RememberFolder(dm, QStringLiteral("rapidip_dir_v"), &Tdata_mod::TIniFileValues::rapidip_dir_v,
                   w.expdiredt->text().trimmed());
    args.ownNumber = w.rapidnumedt->text().trimmed();
    // Only a number worked out by Setup is passed on, together with the dealer code, which may
    // have been typed in the window.
    if (!w.NumberGiven())
        UpdateSiteOrderData(QString(), w.main_dlrcodeedt->text().trimmed(), args.ownNumber, 0,
                            args.supplierOrderHeadId);
    return true;
}

bool ExportSapOrder(TMakeOrderExportArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    Tsap_order_frm w(args, args.owner ? args.owner : QApplication::activeWindow());
    if (w.exec() != QDialog::Accepted)
        return false;
    RememberFolder(dm, QStringLiteral("sap_export_dir"), &Tdata_mod::TIniFileValues::sap_export_dir,
                   w.expdiredt->text().trimmed());
    // The own number is not copied back, as the other exports do: its field stays disabled in this
    // window and shows what the arguments brought in.
    return true;
}

// The voucher number replaces the own number that the base class put in the field, because these
// files are named after it. The dealer code is cut to four characters, one for each box in the
// printed heading.
Tsuzuki_order_list::Tsuzuki_order_list(TMakeOrderExportArgs &args, QWidget *owner) : TOrderFileForm(args, owner)
{
    SetName(QStringLiteral("suzuki_order_list"));
    setWindowTitle(QStringLiteral("Suzuki"));
    main_dlrcodeedt->setText(Tdata_mod::Instance() ? Tdata_mod::Instance()->OwnSiteData().self_dealer_code.left(4)
                                                   : QString());
    main_dlrcodeedt->setReadOnly(true);
    rapidnumedt->setText(args.voucherNumber);
    okbtn->setText(mfText(0, "Exportálás"));
    ZButton1 = new QPushButton(mfText(0, "Nyomtat"), this);
    ZButton1->setObjectName(QStringLiteral("ZButton1"));
    // The button joins the OK button's row when that row is a box layout; otherwise it is placed
    // by hand near the lower left corner.
    if (auto *row = qobject_cast<QBoxLayout *>(okbtn->parentWidget()->layout()))
        row->addWidget(ZButton1);
    else
        ZButton1->move(10, height() - 40);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        expdiredt->setText(dm->IniFileValues().rapidip_dir_s);
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(ZButton1, &QPushButton::clicked, this, [this] { ZButton1Click(); });
}

// Writes the order as one or more files and leaves the window open, so the list can still be
// printed afterwards.
void Tsuzuki_order_list::okbtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !folderOk())
        return;
    const QList<pc::TMakeFileItem> rows = OrderFileRows(m_args.items);
    if (!mfTextsOk(rows, {m_args.voucherNumber}))
        return;
    const QList<QPair<QString, QByteArray>> files = pc::WriteSuzukiFiles(m_args.voucherNumber, rows);
    if (files.isEmpty() && !m_args.voucherNumber.trimmed().isEmpty()) {
        WsMessage(0, mfText(0, "A rendelésszám nem lehet fájlnév:") + u' ' + m_args.voucherNumber);
        return;
    }
    // The export runs once in a window.
    okbtn->setEnabled(false);
    const QDir folder(expdiredt->text().trimmed());
    // Each file is put in place by itself, so when the third of three fails, the first two are
    // already in the folder.
    for (const auto &[name, bytes] : files) {
        QSaveFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            WsMessage(1003488, QStringLiteral("Export file I/O hiba!"));
            return;
        }
    }
    RememberFolder(dm, QStringLiteral("rapidip_dir_s"), &Tdata_mod::TIniFileValues::rapidip_dir_s, folder.path());
    // The last name also tells how many files there are: one ending in "_3.txt" means three.
    WsMessage(0, mfText(0, "Az export elkészült") + QStringLiteral(": ") +
                           (files.isEmpty() ? QString() : files.last().first));
    // The export can no longer be cancelled, so the button that leaves the window changes its
    // caption.
    cancelbtn->setText(mfText(1000037, "Close"));
}

// Prints the order as a list, independent of the files: it can be used before or after the export.
// The report calls back into the two functions below, which use local variables by reference, so
// those have to live until the print call at the end returns.
void Tsuzuki_order_list::ZButton1Click()
{
    using qiro::report::TextElement;
    const QList<pc::TMakeFileItem> items = OrderFileRows(m_args.items);
    const QString dealer = main_dlrcodeedt->text();
    qiro::report::TZBandReport report;
    report.MarginsMm = QMarginsF(12, 12, 12, 12);
    report.PageHeader = [&](qiro::report::TBand &band, int pageIndex, int) {
        // Starts from an empty band, so that elements of an earlier page are not drawn again.
        band = {};
        band.height = 90;
        band.elements << TextElement(QRect(0, 0, 300, 14), mfText(1008342, "Nyomtatás dátuma") + QStringLiteral(": ") +
                                                               qiro::ClockToday().toString(QStringLiteral("yyyy.MM.dd")))
                      << TextElement(QRect(560, 0, 120, 14), mfText(0, "Lapszám:") + u' ' + QString::number(pageIndex + 1),
                                     8, false, 1)
                      << TextElement(QRect(0, 24, 20, 16), m_args.orderType == 6 ? QStringLiteral("X") : QString(), 10, true);
        // A dealer code shorter than four characters leaves its last boxes empty, since mid() past
        // the end gives an empty text.
        for (int i = 0; i < 4; ++i) {
            qiro::report::TBandElement box = TextElement(QRect(40 + i * 18, 24, 18, 16), dealer.mid(i, 1), 10, true, 2);
            box.frameWidth = 1;
            box.frameTop = box.frameBottom = box.frameLeft = box.frameRight = true;
            band.elements << box;
        }
        band.elements << TextElement(QRect(140, 24, 300, 16), m_args.voucherNumber, 10, true)
                      << TextElement(QRect(460, 24, 220, 16), m_args.dateText, 10);
    };
    // Index of the row to print next, kept between calls. A page break comes before index 20, 40
    // and so on; the test for more than 0 is needed because 0 also divides by 20 and would put a
    // break before the first row.
    int next = 0;
    report.NeedData = [&](qiro::report::TBand &band) {
        // False tells the report that the rows are finished; with an empty order that happens on
        // the first call.
        if (next >= items.size())
            return false;
        band = {};
        band.height = 20;
        // Twenty rows a page.
        band.forceNewPage = next > 0 && next % 20 == 0;
        // Fifteen boxes of 16 units take 240, and the quantity starts at 250, so a longer part
        // number is cut and cannot run into it.
        const QString number = items.at(next).partNumber.trimmed().left(15);
        for (int i = 0; i < 15; ++i) {
            qiro::report::TBandElement box = TextElement(QRect(i * 16, 2, 16, 16), number.mid(i, 1), 9, false, 2);
            box.frameWidth = 1;
            box.frameTop = box.frameBottom = box.frameLeft = box.frameRight = true;
            band.elements << box;
        }
        band.elements << TextElement(QRect(250, 2, 60, 16), QString::number(items.at(next).quantity), 9, false, 1)
                      << TextElement(QRect(330, 2, 350, 16), items.at(next).description, 9);
        ++next;
        return true;
    };
    PrintQuickReport(this, &report, true);
}

// Gives no result: the window itself reports success or failure, and OK in it does not close it.
void ExportSuzukiOrder(TMakeOrderExportArgs &args)
{
    Tsuzuki_order_list w(args, args.owner ? args.owner : QApplication::activeWindow());
    w.exec();
}

Tnissan_order_frm::Tnissan_order_frm(TMakeOrderExportArgs &args, QWidget *owner) : TOrderFileForm(args, owner)
{
    SetName(QStringLiteral("nissan_order_frm"));
    setWindowTitle(QStringLiteral("Nissan"));
    // The order files are told on the help page of the RAPID export.
    SetTopic(QString::fromLatin1(kRapidExportHelpTopic));
    e_site = new QLineEdit(this);
    e_site->setObjectName(QStringLiteral("e_site"));
    e_ordnum = new QLineEdit(this);
    e_ordnum->setObjectName(QStringLiteral("e_ordnum"));
    e_ordnum->setEnabled(false);
    // The base class does not keep its form layout as a member, so it is looked up to put the site
    // code above the inherited rows and the file order number below them.
    if (auto *form = findChild<QFormLayout *>()) {
        form->insertRow(0, mfText(0, "Telephely azonosító"), e_site);
        form->addRow(mfText(0, "Rendelési szám"), e_ordnum);
    }
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
}

// Fills in the codes and works out today's next order numbers. It refuses to open the window when
// the brand has no main dealer code, because the file order number begins with that code.
bool Tnissan_order_frm::Setup()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const TOwnSiteData &own = dm->OwnSiteData();
    e_site->setText(own.main_dealer_code);
    e_site->setReadOnly(!own.main_dealer_code.trimmed().isEmpty());
    main_dlrcodeedt->setText(own.self_dealer_code);
    main_dlrcodeedt->setReadOnly(!own.self_dealer_code.trimmed().isEmpty());
    // True when at least one of the two codes was missing and could be typed; ExportNissanOrder
    // then stores both.
    m_codesTyped = !e_site->isReadOnly() || !main_dlrcodeedt->isReadOnly();
    expdiredt->setText(dm->IniFileValues().rapidip_dir);
    const QVariantMap row = WsRow(
        QStringLiteral("select main_dealercode from site_brand where site_id = self_site and brand_id = :pbrand_id and "
                       "main_dealercode is not null"),
        {{QStringLiteral("pbrand_id"), WsBrandId()}});
    if (row.isEmpty()) {
        WsMessage(1012284, QStringLiteral("Nincs megadva a márka fő dealer kódja!"));
        return false;
    }
    const QDate today = qiro::ClockToday();
    // Finds the highest own number that begins with today's date. The column is compared as text,
    // which agrees with the numeric order because the counter is padded: "2024031509" sorts before
    // "2024031510". Without an order today the maximum is null and reads as empty text, which
    // starts the counter at 01.
    const QVariantMap highest = WsRow(
        QStringLiteral("select max(rapid_ord_num) n from supplier_order_head where rapid_ord_num like :today"),
        {{QStringLiteral("today"), today.toString(QStringLiteral("yyyyMMdd")) + u'%'}});
    QString number, fileNumber;
    pc::NissanNextNumbers(highest.value(QStringLiteral("N")).toString(), today,
                          row.value(QStringLiteral("MAIN_DEALERCODE")).toString(), number, fileNumber);
    // The file order number is always newly calculated, whereas an own number brought in by the
    // order is kept.
    e_ordnum->setText(fileNumber);
    if (rapidnumedt->text().trimmed().isEmpty())
        rapidnumedt->setText(number);
    return true;
}

void Tnissan_order_frm::okbtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (e_site->text().trimmed().isEmpty()) {
        WsMessage(0, QStringLiteral("Meg kell adni a telephely azonosítót"));
        e_site->setFocus();
        return;
    }
    if (main_dlrcodeedt->text().trimmed().isEmpty()) {
        WsMessage(1003483, QStringLiteral("A dealer kód kötelező!"));
        main_dlrcodeedt->setFocus();
        return;
    }
    if (!folderOk())
        return;
    // The values are gathered once, because the file name and the records are both made from them
    // and the A record repeats the name.
    pc::TNissanOrder order;
    order.siteName = dm->OwnSiteData().name;
    order.fileOrderNumber = e_ordnum->text();
    order.dealerCode = main_dlrcodeedt->text().trimmed();
    order.siteCode = e_site->text().trimmed();
    order.userName = dm->LoggedUserData().displayname;
    order.version = qiro::CurrentClientVersionValues().version;
    order.ownNumber = rapidnumedt->text().trimmed();
    order.orderType = m_args.orderType;
    const QString name = pc::NissanFileName(order);
    if (name.isEmpty()) {
        WsMessage(0, mfText(0, "A rendelésszám nem lehet fájlnév:") + u' ' + order.fileOrderNumber);
        return;
    }
    const QList<pc::TMakeFileItem> rows = OrderFileRows(m_args.items);
    // The file name is among the checked texts since it contains the site's name and is also
    // written into the file.
    if (!mfTextsOk(rows, {name, order.dealerCode, order.siteCode, order.userName, order.ownNumber}))
        return;
    const QByteArray bytes = pc::WriteNissanOrder(order, rows);
    QSaveFile file(QDir(expdiredt->text().trimmed()).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        WsMessage(1003488, QStringLiteral("Export file I/O hiba!"));
        return;
    }
    // Runs only after the file is in place. Head and lines get the same state in one block with
    // one commit, so they cannot end up in different states.
    try {
        WsExec(QStringLiteral("begin update supplier_order_head set order_state_id = 30, rapid_ord_num = :pnum where "
                              "supplier_order_head_id = :phead; update supplier_order set order_state_id = 30 where "
                              "supplier_order_head_id = :phead; commit; end;"),
               {{QStringLiteral("pnum"), order.ownNumber}, {QStringLiteral("phead"), m_args.supplierOrderHeadId}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        // The window stays open with OK enabled. Another press writes the same file name again, as
        // the number has not changed, and repeats the update.
        return;
    }
    accept();
}

bool ExportNissanOrder(TMakeOrderExportArgs &args)
{
    Tnissan_order_frm w(args, args.owner ? args.owner : QApplication::activeWindow());
    if (!w.Setup() || w.exec() != QDialog::Accepted)
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm)
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("rapidip_dir"),
                               w.expdiredt->text().trimmed());
    // Skipped when both codes came from the site's data, since there is nothing new to store.
    if (dm && w.CodesTyped()) {
        try {
            WsExec(QStringLiteral("begin update site_brand set main_dealercode = :pmain, dealercode = :pdealer where "
                                  "site_id = self_site and brand_id = :pbrand; commit; end;"),
                   {{QStringLiteral("pmain"), w.e_site->text().trimmed()},
                    {QStringLiteral("pdealer"), w.main_dlrcodeedt->text().trimmed()},
                    {QStringLiteral("pbrand"), WsBrandId()}});
        } catch (const std::exception &e) {
            // An error here is shown but does not turn the result into false: the file is written
            // and the order's state is already committed, and only the codes will have to be typed
            // again.
            WsShowError(nullptr, e);
        }
    }
    args.ownNumber = w.rapidnumedt->text().trimmed();
    return true;
}
