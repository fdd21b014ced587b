#include "base/advutils.h"
#include "base/conversions.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/numbertext.h"
#include "base/odometertext.h"
#include "base/programerror.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/invoiceprint.h"
#include "documents/print/invoiceprintsupport.h"
#include "documents/print/invoicevehicles.h"
#include "documents/print/printvalues.h"
#include "framework/ui/globaldata.h"
#include "framework/zizengine.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/runslot.h"
#include "shell/zizdm.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <cmath>

namespace {
using namespace qiro::invoiceprint;
} // namespace

namespace {

// The data sets of the server's reply, by name.
const char *const ipSetNames[] = {
    "q_head",         "q_item",        "q_deposit",          "q_vat_sum",          "q_ugk_data",
    "q_hgk_data",     "q_gk_extra",    "q_vhc_seria_detail", "q_vhc_extra_detail", "q_inv_footer",
    "q_lend_details", "q_warranty_rtf"};

} // namespace

struct TInvoicePrintData::Sets
{
    QHash<QString, std::shared_ptr<TZRpcClientDBDataset>> sets;
};

TInvoicePrintData::TInvoicePrintData() : m_sets(std::make_unique<Sets>())
{
    Reset();
}

TInvoicePrintData::~TInvoicePrintData() = default;

TInvoicePrintData &TInvoicePrintData::Instance()
{
    static TInvoicePrintData data;
    return data;
}

void TInvoicePrintData::Reset()
{
    m_sets->sets.clear();
    for (const char *name : ipSetNames)
        m_sets->sets.insert(QString::fromLatin1(name), std::make_shared<TZRpcClientDBDataset>());
    reply = QVariant();
    for (VatRec &v : vatSummary)
        v = VatRec();
    vatListNet = vatListVat = vatListGross = 0;
    proforma = receiptVoucher = authorityFeeSeen = false;
    invoiceType = 0;
    notFordSuppliers.clear();
    newVehicle = usedVehicle = VehicleRec();
    firstInstall = QVariant();
    extrasText.clear();
    nonMarketingMark.clear();
    marketingMark.clear();
    leaseCustomer.clear();
    lendValues.clear();
    printedVehicles.clear();
    formats = TFormatSettings::Current();
}

void TInvoicePrintData::LoadReply(const QVariant &r, QStringList *missing)
{
    reply = r;
    // A result set of the reply, or false when the reply has none of that name.
    const auto load = [&](const QString &name) {
        const QVariant set = JsonReadVar(r, name);
        if (set.isNull() || !qiro::holdsDocument(set) ||
            qiro::documentOf(set).value(QStringLiteral("cols")).isNull())
            return false;
        auto ds = std::make_shared<TZRpcClientDBDataset>();
        ds->LoadJsonResult(set);
        ds->First();
        m_sets->sets.insert(name, ds);
        return true;
    };
    for (const char *n : ipSetNames)
        if (!load(QString::fromLatin1(n)) && missing)
            *missing << QString::fromLatin1(n);
    // The Czech electronic sales record comes only where there is one.
    load(QStringLiteral("q_cz_eet_data"));
    const QVariant suppliers = JsonReadVar(r, QStringLiteral("notfordsuppliers"));
    for (int i = 0; i < JsonCount(suppliers); ++i) {
        QVariant item;
        JsonGetItem(suppliers, i, item);
        notFordSuppliers << item.toString();
    }
}

TZRpcClientDBDataset *TInvoicePrintData::Set(const QString &name) const
{
    return m_sets->sets.value(name).get();
}

bool TInvoicePrintData::HasColumn(const QString &set, const QString &column) const
{
    TZRpcClientDBDataset *ds = Set(set);
    return ds && ds->Active() && ds->FindField(column);
}

QVariant TInvoicePrintData::Value(const QString &set, const QString &column) const
{
    TZRpcClientDBDataset *ds = Set(set);
    if (!ds || !ds->Active() || ds->IsEmpty())
        return QVariant();
    const TField *f = ds->FindField(column);
    return f ? f->Value() : QVariant();
}

QString TInvoicePrintData::Text(const QString &set, const QString &column, bool trimmed) const
{
    const QString t = Value(set, column).toString();
    return trimmed ? t.trimmed() : t;
}

double TInvoicePrintData::Number(const QString &set, const QString &column) const
{
    return Value(set, column).toDouble();
}

QString InvoiceWorkFolder()
{
    const QString base = qiro::PrivateTempFolder();
    if (base.isEmpty())
        return QString();
    const QString folder = base + QStringLiteral("invoices/");
    return qiro::ForcePrivateDirectories(folder) ? folder : QString();
}

QString InvoiceWorkFolderLock()
{
    const QString folder = InvoiceWorkFolder();
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder) + QStringLiteral(".lock");
}

void ClearInvoiceTempFolder()
{
    const QString folder = InvoiceWorkFolder();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

QVariant BuildInvoicePrintRequest(int invoiceId, bool workOrderCopy, const QVariant &correction)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("inv_id"), invoiceId);
    JsonPut(doc, QStringLiteral("dateformat"), TFormatSettings::Current().ShortDateFormat);
    JsonPut(doc, QStringLiteral("pcomputer"), GetWindowsComputerName());
    JsonPut(doc, QStringLiteral("pusername"), GetWindowsUserName());
    JsonPut(doc, QStringLiteral("invoice_correction_for_print"), correction);
    JsonPut(doc, QStringLiteral("shipmentnostr"), GetLangText(1002368, QStringLiteral("Szállítólevél szám")));
    QString brand;
    if (Tdata_mod *dm = PrintDataModule())
        brand = dm->CurrentBrandName().toUpper();
    JsonPut(doc, QStringLiteral("akt_brand"), brand);
    if (workOrderCopy)
        JsonPut(doc, QStringLiteral("print_workform_copy"), QStringLiteral("y"));
    return doc;
}
