/*
 * Hands a supplier order to whatever takes orders for its make and reports whether it went
 * through. ExportSupplierOrder switches on the request's channel: two makes go to a server job,
 * the file makes get an argument struct filled from the request, and one opens the portal. The
 * request is input and output at once, because the order number an exporter used is written back
 * into it. OrderFileRows and UpdateSiteOrderData are helpers beside that switch, not called by it:
 * one turns dataset rows into plain file items, the other stores the numbering and refreshes the
 * session's copy.
 */
#include "parts/orderfiles/orderexport.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "parts/common/partsservices.h"
#include "parts/orderfiles/makeorderforms.h"
#include "parts/orderfiles/rapidexport.h"
#include "parts/portal/portalorder.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/sessionrecords.h"
#include "workshop/wsdata.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantMap>

#include <exception>

using namespace qiro::workshop;

// Works from its arguments alone, without the session. A channel that has no server-side file
// gives an empty name.
QString ServerExportFileName(TSupplierOrderChannel channel, const QString &voucherNumber,
                             const QString &dealerCode)
{
    if (channel == TSupplierOrderChannel::Kawasaki) {
        QString name = voucherNumber;
        const int slash = name.indexOf(u'/');
        if (slash >= 0)
            name.remove(slash, 1);
        return name + QStringLiteral(".txt");
    }
    // mid() counts from 0, so "ABCDEFGHIJKL" contributes "FGHIJ"; a number shorter than six
    // characters contributes nothing and does not fail.
    if (channel == TSupplierOrderChannel::CzHyundai)
        return dealerCode + QStringLiteral("HOD.") + voucherNumber.mid(5, 5);
    return QString();
}

namespace {

// The file export of the order as a server job, and its log; true when the job finished.
bool oeServerExport(TSupplierOrderExport &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const bool kawasaki = request.channel == TSupplierOrderChannel::Kawasaki;
    const QString file =
        ServerExportFileName(request.channel, request.voucherNumber, dm->OwnSiteData().self_dealer_code);
    // The name comes from the order number and the site's dealer code: never a path.
    if (!IsSafeOrderFileName(file)) {
        WsMessage(0, GetLangText(0, QStringLiteral("A fájlnév nem használható: %1")).arg(file));
        return false;
    }
    // A named-value document travels as a JSON object (a plain map would not).
    qiro::NamedValueDocument options;
    options.put(QStringLiteral("order_head_id"), request.supplierOrderHeadId);
    qiro::NamedValueDocument document;
    document.put(QStringLiteral("file_name"), file);
    document.put(QStringLiteral("file_format_head_id"),
                 kawasaki ? QStringLiteral("Kawasaki_order") : QStringLiteral("cz_hyundai_order"));
    document.put(QStringLiteral("file_format_version"), kawasaki ? 0 : 1);
    document.put(QStringLiteral("options"), QVariant::fromValue(options));
    document.put(QStringLiteral("brand_id"), WsBrandId());
    document.put(QStringLiteral("site_id"), WsSiteId());
    document.put(QStringLiteral("terminal_id"), dm->TerminalRecord().terminal_id);
    document.put(QStringLiteral("user_id"), dm->LoggedUserData().id);
    QVariant answer;
    try {
        // A failed start is told here and ends as false. The state query further down has no
        // handler, so an error there reaches the caller.
        answer = WsCall(QStringLiteral("expimp.uni_expimp_ext"), {QVariant::fromValue(document)});
    } catch (const std::exception &e) {
        WsMessage(0, QString::fromUtf8(e.what()));
        return false;
    }
    // The reply is the list of the started jobs.
    QVariant first;
    JsonGetItem(answer, 0, first);
    const QString job = first.toString();
    if (job.isEmpty())
        return false;
    TPartsServices::ShowServerJobsView(request.owner, job, true);
    // Asked only after the job view has returned, so this is the job's state at that moment. A job
    // that failed or is still running then counts as not exported.
    const QString status = WsCall(QStringLiteral("jobs.state"), {job}).toString();
    return status.compare(QLatin1String("finished"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Reads the rows by index and leaves the dataset's own position alone. A null or closed dataset
// gives an empty list, which callers cannot tell from an order without rows.
QList<qiro::parts::TMakeFileItem> OrderFileRows(TDataSet *rows)
{
    QList<qiro::parts::TMakeFileItem> out;
    if (!rows || !rows->Active())
        return out;
    const auto value = [rows](int row, const char *field) {
        // A field the dataset does not have reads as an invalid variant, so it ends as empty text
        // or 0 in the item instead of failing.
        const TField *f = rows->FindField(QString::fromLatin1(field));
        return f ? rows->ValueAt(row, f) : QVariant();
    };
    for (int row = 0; row < rows->RecordCount(); ++row) {
        qiro::parts::TMakeFileItem item;
        item.partNumber = value(row, "ART_NUMBER").toString();
        item.locator = value(row, "LOCATOR").toString();
        // Each row without a locator costs one server call, made only when the row names an
        // article; a free-text row with ART_ID 0 keeps its empty locator.
        if (item.locator.trimmed().isEmpty() && value(row, "ART_ID").toInt() > 0)
            item.locator =
                WsProc(QStringLiteral("LOCATOR_CODE"), {{QStringLiteral("artid"), value(row, "ART_ID")}},
                       {QStringLiteral("result")})
                    .value(QStringLiteral("result"))
                    .toString();
        item.memo = value(row, "MEMO").toString();
        item.description = value(row, "DESCRIPTION").toString();
        item.catalogueNumber = value(row, "E_PART_NUMBER").toString();
        item.quantity = value(row, "QUANTITY").toDouble();
        // -1 marks "no stock quantity given", so a real 0 stays distinguishable from a null or
        // absent A_QUANTITY.
        item.storeQuantity = value(row, "A_QUANTITY").isNull() ? -1 : value(row, "A_QUANTITY").toDouble();
        item.itemNo = value(row, "ITEM_NO").toInt();
        // An exact, case-sensitive match; any other text in STRNO leaves the row active.
        item.cancelled = value(row, "STRNO").toString() == u"Storno";
        out << item;
    }
    return out;
}

void UpdateSiteOrderData(const QString &iln, const QString &dealerCode, const QString &number,
                         const QVariant &reference, int supplierOrderHeadId)
{
    // Runs before the session refresh below: if the procedure throws, the session keeps the site
    // data it had.
    WsProc(QStringLiteral("UPDATE_SITE_ORDER_DATAS"), {{QStringLiteral("piln"), iln},
                                                       {QStringLiteral("pdealercode"), dealerCode},
                                                       {QStringLiteral("pordernum"), number},
                                                       {QStringLiteral("prefnumber"), reference},
                                                       {QStringLiteral("psite_id"), WsSiteId()},
                                                       {QStringLiteral("porderid"), supplierOrderHeadId},
                                                       {QStringLiteral("pbrand_id"), WsBrandId()}});
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SetOwnSiteData(QVariant());
}

// Apart from Rapid, the exporters change request.orderNumber only on success, so after a failure
// the caller still holds the number it proposed.
bool ExportSupplierOrder(TSupplierOrderExport &request)
{
    // What every make window is handed of the voucher.
    const auto makeArgs = [&request] {
        TMakeOrderExportArgs args;
        args.owner = request.owner;
        args.supplierOrderHeadId = request.supplierOrderHeadId;
        args.ownNumber = request.orderNumber;
        args.items = request.items;
        args.voucherNumber = request.voucherNumber;
        args.orderType = request.orderType;
        args.dateText = request.dateText;
        return args;
    };
    switch (request.channel) {
    case TSupplierOrderChannel::Kawasaki:
    case TSupplierOrderChannel::CzHyundai:
        return oeServerExport(request);
    case TSupplierOrderChannel::Rapid: {
        // Rapid has an argument struct of its own, without the voucher number and date text that
        // makeArgs would fill in.
        TRapidExportArgs args;
        args.owner = request.owner;
        args.supplierOrderHeadId = request.supplierOrderHeadId;
        args.orderType = request.orderType;
        args.rapidNumber = request.orderNumber;
        args.items = request.items;
        const bool written = ExportRapidOrder(args);
        // The number the file was sent under, also when the site's update failed.
        if (!args.rapidNumber.isEmpty())
            request.orderNumber = args.rapidNumber;
        return written;
    }
    case TSupplierOrderChannel::Peugeot:
    case TSupplierOrderChannel::Citroen: {
        TMakeOrderExportArgs args = makeArgs();
        // Both makes share one exporter, and this letter is the only thing that tells it which of
        // the two it writes for.
        args.brandLetter = request.channel == TSupplierOrderChannel::Citroen ? u'C' : u'P';
        const bool written = ExportPeugeotOrder(args);
        if (written)
            request.orderNumber = args.ownNumber;
        return written;
    }
    case TSupplierOrderChannel::Volvo:
    case TSupplierOrderChannel::Sap: {
        TMakeOrderExportArgs args = makeArgs();
        const bool written =
            request.channel == TSupplierOrderChannel::Volvo ? ExportVolvoOrder(args) : ExportSapOrder(args);
        if (written)
            request.orderNumber = args.ownNumber;
        return written;
    }
    case TSupplierOrderChannel::Suzuki:
    case TSupplierOrderChannel::Nissan: {
        TMakeOrderExportArgs args = makeArgs();
        if (request.channel == TSupplierOrderChannel::Suzuki) {
            // No result is taken from this exporter: the order counts as handed over and the
            // proposed number stays.
            ExportSuzukiOrder(args);
            return true;
        }
        const bool written = ExportNissanOrder(args);
        if (written)
            request.orderNumber = args.ownNumber;
        return written;
    }
    case TSupplierOrderChannel::Portal:
        return OpenPortalOrderFromSupplierOrder(request.supplierOrderHeadId, request.owner);
    // No channel at all is a quiet false, while a channel without a case of its own falls through
    // to the message below.
    case TSupplierOrderChannel::None:
        return false;
    default:
        break;
    }
    // No writer of this make's files in this version.
    WsMessage(0, TModuleOpeners::NotAvailableText({QStringLiteral("parts")}));
    return false;
}
