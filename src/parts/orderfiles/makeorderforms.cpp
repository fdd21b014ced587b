#include "parts/orderfiles/makeorderforms.h"

#include "base/langtext.h"
#include "controls/zfileutil.h"
#include "invoicing/invoicingwidgets.h"
#include "parts/core/suporderrules.h"
#include "parts/orderfiles/makefiles.h"
#include "parts/orderfiles/orderexport.h"
#include "parts/orderfiles/rapidfiles.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>

#include <exception>

using namespace qiro::workshop;
namespace pc = qiro::parts;
namespace inv = qiro::invoicing;

namespace {

QString mfText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The rows to send: at least one, every quantity whole; else the export is cancelled.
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

} // namespace

bool AppendWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const qint64 before = file.size();
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    file.resize(before);
    return false;
}

TOrderFileForm::TOrderFileForm(TMakeOrderExportArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    main_dlrcodeedt = edit("main_dlrcodeedt");
    expdiredt = edit("expdiredt");
    expdiredt->setReadOnly(true);
    rapidnumedt = edit("rapidnumedt");
    rapidnumedt->setEnabled(false);
    rapidnumedt->setText(args.ownNumber.trimmed());
    ZButton3 = new QPushButton(mfText(0, "Browse"), this);
    ZButton3->setObjectName(QStringLiteral("ZButton3"));
    okbtn = inv::NewButton(this, "okbtn", 1000035, "OK");
    cancelbtn = inv::NewButton(this, "cancelbtn", 1000036, "Cancel");
    auto *folder = new QHBoxLayout;
    folder->addWidget(expdiredt, 1);
    folder->addWidget(ZButton3);
    auto *form = new QFormLayout;
    form->addRow(mfText(0, "Dealercode"), main_dlrcodeedt);
    form->addRow(mfText(0, "Export directory"), folder);
    form->addRow(mfText(0, "Saját rendelés szám"), rapidnumedt);
    inv::LayOutFormAndButtons(this, form, okbtn, cancelbtn);
    okbtn->setDefault(true);
    connect(ZButton3, &QPushButton::clicked, this, [this] {
        QString chosen = expdiredt->text();
        if (BrowseDirectory(chosen, mfText(1003491, "Export könyvtár")))
            expdiredt->setText(chosen);
    });
    connect(cancelbtn, &QPushButton::clicked, this, [this] { reject(); });
}

void TOrderFileForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (main_dlrcodeedt->isVisible() && main_dlrcodeedt->text().trimmed().isEmpty())
        main_dlrcodeedt->setFocus();
    else if (expdiredt->text().trimmed().isEmpty())
        ZButton3->setFocus();
    else
        okbtn->setFocus();
}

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
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
}

bool Tvolvo_order_frm::Setup()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QVariantMap row =
        WsRow(QStringLiteral("select main_dealercode, last_rapid_ip_order_number, min_ord, max_ord "
                             "from site_brand where site_id = :site and brand_id = :brand"),
              {{QStringLiteral("site"), WsSiteId()}, {QStringLiteral("brand"), WsBrandId()}});
    main_dlrcodeedt->setText(row.value(QStringLiteral("MAIN_DEALERCODE")).toString().trimmed());
    main_dlrcodeedt->setReadOnly(!main_dlrcodeedt->text().isEmpty());
    if (!m_args.ownNumber.trimmed().isEmpty()) {
        m_numberGiven = true;
    } else {
        QString last = row.value(QStringLiteral("LAST_RAPID_IP_ORDER_NUMBER")).toString().trimmed();
        if (!last.isEmpty()) {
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
    if (!mfRowsOk(this, items))
        return;
    // The dealer code names the file: never a path.
    const QString name = QStringLiteral("H") + dealer + QStringLiteral("D20.DAT");
    if (!IsSafeOrderFileName(name)) {
        WsMessage(0, mfText(0, "A fájlnév nem használható: %1").arg(name));
        return;
    }
    const QDate today =
        Tdata_mod::Instance() ? Tdata_mod::Instance()->GetServerDateTime().date() : QDate::currentDate();
    if (!AppendWhole(QDir(expdiredt->text().trimmed()).filePath(name),
                     pc::WriteVolvoBatch(dealer, today, items, rapidnumedt->text().trimmed()))) {
        WsMessage(1003488, QStringLiteral("Export file I/O hiba!"));
        return;
    }
    accept();
}

Tsap_order_frm::Tsap_order_frm(TMakeOrderExportArgs &args, QWidget *owner) : TOrderFileForm(args, owner)
{
    SetName(QStringLiteral("sap_order_frm"));
    setWindowTitle(mfText(0, "SAP export"));
    main_dlrcodeedt->hide();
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
    if (!mfRowsOk(this, items))
        return;
    const QString name = rapidnumedt->text().trimmed() + QStringLiteral(".csv");
    if (!IsSafeOrderFileName(name) || rapidnumedt->text().trimmed().isEmpty()) {
        WsMessage(0, mfText(0, "A fájlnév nem használható: %1").arg(name));
        return;
    }
    QSaveFile file(QDir(expdiredt->text().trimmed()).filePath(name));
    const QByteArray bytes =
        pc::WriteSapOrder(items, WsInt(QStringLiteral("export_suporder_to_fpo_with_locator")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        WsMessage(1003488, QStringLiteral("Export file I/O hiba!"));
        return;
    }
    accept();
}

Tfrm_peugeot_list::Tfrm_peugeot_list(TMakeOrderExportArgs &args, QWidget *owner) : TOrderFileForm(args, owner)
{
    SetName(QStringLiteral("frm_peugeot_list"));
    setWindowTitle(args.brandLetter == u'C' ? QStringLiteral("Citroen Rendelés")
                                            : QStringLiteral("Peugeot Rendelés"));
    main_dlrcodeedt->setReadOnly(true);
    okbtn->setText(mfText(0, "Export"));
    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
}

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
    rapidnumedt->text().trimmed().toLongLong(&number);
    if (!number) {
        WsMessage(1003637, QStringLiteral("Hibás utolsó RAPID rendelésszám!"));
        rapidnumedt->setFocus();
        return;
    }
    if (!dm || !folderOk())
        return;
    okbtn->setEnabled(false);
    const QString path = QDir(expdiredt->text().trimmed()).filePath(QStringLiteral("UP0053.dat"));
    QSaveFile file(path);
    const QByteArray bytes = pc::WritePeugeotOrder(
        m_args.brandLetter, rapidnumedt->text().trimmed(), pc::PeugeotFileDate(m_args.dateText),
        dm->OwnSiteData().self_dealer_code, OrderFileRows(m_args.items));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        WsMessage(1003488, QStringLiteral("Export file I/O hiba!"));
        return;
    }
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("rapidip_dir_s"),
                           expdiredt->text().trimmed());
    if (!m_numberGiven) {
        try {
            UpdateSiteOrderData(QString(), QString(), rapidnumedt->text().trimmed(), QVariant(),
                                m_args.supplierOrderHeadId);
        } catch (const std::exception &e) {
            WsMessage(0, GetLangText(1001098, QString()) + QLatin1Char(' ') + QString::fromUtf8(e.what()));
            return;
        }
    }
    WsMessage(1010653,
              mfText(1010653, "Az export elkészült") + QStringLiteral(": ") + QDir::toNativeSeparators(path));
    accept();
}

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
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("rapidip_dir_v"),
                           w.expdiredt->text().trimmed());
    args.ownNumber = w.rapidnumedt->text().trimmed();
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
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("sap_export_dir"),
                           w.expdiredt->text().trimmed());
    return true;
}
