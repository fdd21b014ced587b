/*
 * Reads and writes customers' data protection statements through the server's PartyInterface and
 * decides whether a document may be made for a customer without one. The server calls go through
 * one helper that turns an error into a message and a false result. System parameters, enabled
 * interfaces, the brand and the document prefix decide whether a check applies at all. When a
 * statement is missing, the user is warned, sent to the customer window and the check is run
 * again. Editing a consent is left to a hook that has to be set first.
 */
#include "shell/customerpdp.h"
#include "shell/runslot.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QApplication>

namespace {

// Throws instead of returning null, so the helpers below can use the module without a test of
// their own.
Tdata_mod &pdpDm()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        throw Exception(QStringLiteral("The global data module is missing."));
    return *dm;
}

// False means the error has already been shown, so callers need no message of their own. The
// module lookup is inside the try block too, so a missing data module ends the same way. The reply
// is emptied on failure and holds nothing from an earlier call.
bool pdpCall(const QString &method, const QVariantList &args, QVariant &reply)
{
    try {
        reply = pdpDm().GetAppSession()->Call(method, args);
        return true;
    } catch (const Exception &error) {
        reply = QString();
        ShowProgramError(FormatB(QStringLiteral("Error while running \"%s\"!%bClassName: %s%bMessage: %s."),
                                 {method, QString::fromLatin1(error.ClassName()), error.Message()}));
    }
    return false;
}

// The second argument is sent even when rows are not wanted, as null instead of true.
bool pdpRead(const char *method, const QVariant &request, QVariant &reply, bool asRows)
{
    return pdpCall(QStringLiteral("PartyInterface.") + QLatin1String(method),
                   {request, asRows ? QVariant(true) : QVariant()}, reply);
}

bool pdpFlag(const char *code)
{
    return pdpDm().GetSysParamFlag(QString::fromLatin1(code));
}

QString pdpText(const QVariant &row, const char *member)
{
    return JsonReadStr(row, QString::fromLatin1(member));
}

// The column name goes into the SQL text itself and must therefore be a constant of the code; only
// the prefix is bound as a parameter. A flag counts as set when the column holds any non-empty
// text, whatever that text is. Errors of the query are not caught here, unlike those of pdpCall.
bool pdpPrefixFlag(const QString &prefix, const char *column)
{
    if (prefix.isEmpty())
        return false;
    TZRpcClientDBQuery q;
    q.SetSession(pdpDm().GetAppSession());
    q.SetSql({QStringLiteral("select %1 flag from prefix where prefix_value = :pprefix_value").arg(QLatin1String(column))});
    q.ParamByName(QStringLiteral("pprefix_value"))->value = prefix;
    q.ParamByName(QStringLiteral("pprefix_value"))->dataType = ftString;
    q.Open();
    return !q.IsEmpty() && !q.FieldByName(QStringLiteral("flag"))->IsNull() &&
           !q.FieldByName(QStringLiteral("flag"))->AsString().isEmpty();
}

QVariantList pdpRows(const QVariant &reply)
{
    QVariantList rows;
    const int n = JsonCount(reply);
    for (int i = 0; i < n; ++i) {
        QVariant row;
        JsonGetItem(reply, i, row);
        rows << row;
    }
    return rows;
}

void pdpLongMessage()
{
    AppMessageDlg(GetLangText(1012125, QStringLiteral("Az ügyfél még nem nyilatkozott a szeméyes adatok kezelésérol. "
                                                      "Töltse ki a Partner adatok/Adatkezelés részt!")),
                  mtWarning, mbOK);
}

} // namespace

bool GetCustomerGdprData(const QVariant &request, QVariant &reply, bool asRows)
{
    return pdpRead("get_customer_gdpr_data", request, reply, asRows);
}

bool GetCustomerGdprDataBase(const QVariant &request, QVariant &reply, bool asRows)
{
    if (!pdpRead("get_customer_gdpr_data_base", request, reply, asRows))
        return false;
    // With asRows the reply is reduced to its first row, so callers read the members directly from
    // it. A reply without rows is passed on as it came.
    if (asRows && JsonCount(reply) > 0) {
        QVariant first;
        JsonGetItem(reply, 0, first);
        reply = first;
    }
    return true;
}

bool GetCustomerGdprDataController(const QVariant &request, QVariant &reply, bool asRows)
{
    return pdpRead("get_customer_gdpr_data_controller", request, reply, asRows);
}

bool GetCustomerGdprDataControllerBrand(const QVariant &request, QVariant &reply, bool asRows)
{
    return pdpRead("get_customer_gdpr_data_controller_brand", request, reply, asRows);
}

bool WriteCustomerGdprData(const QVariant &document, QVariant &reply)
{
    return pdpCall(QStringLiteral("PartyInterface.write_customer_gdpr_data"), {document}, reply);
}

bool WriteCustomerGdprDataController(const QVariant &document, QVariant &reply)
{
    return pdpCall(QStringLiteral("PartyInterface.write_customer_gdpr_data_controller"), {document}, reply);
}

bool DelCustomerGdprDataController(const QVariant &document, QVariant &reply)
{
    return pdpCall(QStringLiteral("PartyInterface.del_customer_gdpr_data_controller"), {document}, reply);
}

// The comparison ignores case but needs the whole name, and it holds only while the interface is
// enabled.
bool IsJaguarPdpBrand(const QString &brand)
{
    return pdpDm().CheckInterface(QStringLiteral("RodiviDOVAVuraviziv")) &&
           brand.toUpper() == QLatin1String("JAGUAR");
}

bool IsLandRoverPdpBrand(const QString &brand)
{
    return pdpDm().CheckInterface(QStringLiteral("RodiviDOVAVuraviziv")) &&
           brand.toUpper() == QLatin1String("LAND ROVER");
}

bool IsMercedesCrmPdpRequired(const QString &prefix, const QString &brand)
{
    if (!pdpDm().CheckInterface(QStringLiteral("MercedesCrmInterface")))
        return false;
    // A given prefix decides alone: with its flag unset the answer is false even for the brand
    // MERCEDES-BENZ. The brand counts only when there is no prefix.
    if (!prefix.isEmpty())
        return pdpPrefixFlag(prefix, "export_to_mb_crm_enabled");
    return brand.toUpper() == QLatin1String("MERCEDES-BENZ");
}

bool IsPrefixReactExport(const QString &prefix)
{
    return pdpPrefixFlag(prefix, "export_to_react_enabled");
}

bool IsPrefixPdpPrintRelevant(const QString &prefix)
{
    return pdpPrefixFlag(prefix, "print_cus_pdp_react_enabled") || pdpPrefixFlag(prefix, "export_to_react_enabled") ||
           pdpPrefixFlag(prefix, "export_to_mb_crm_enabled");
}

// True when the customer has to be asked for a statement. Only an explicit "N" counts as missing,
// and corporations are exempt.
bool CusPdpStatementMissing(int customerId, const QString &brand)
{
    // Where documents need a statement, a check that could not be made blocks them.
    const bool failClosed = pdpFlag("cus_pdp_vouchering_enabled_only_if_statement_exists");
    QVariant reply;
    // Without multiple data management there is one statement per customer, and the brand plays no
    // part.
    if (!pdpFlag("customer_gdpr_multi_data_management_active")) {
        qiro::NamedValueDocument request;
        request.put(QStringLiteral("partner_id"), customerId);
        if (!GetCustomerGdprDataBase(QVariant::fromValue(request), reply, true))
            return failClosed;
        return pdpText(reply, "IS_CORPORATION") != QLatin1String("Y") &&
               pdpText(reply, "PDP_STATEMENT_EXISTS") == QLatin1String("N");
    }
    qiro::NamedValueDocument request;
    request.put(QStringLiteral("partner_id"), customerId);
    request.put(QStringLiteral("archive_flag"), QStringLiteral("N"));
    request.put(QStringLiteral("deleted_flag"), QStringLiteral("N"));
    if (!brand.isEmpty())
        request.put(QStringLiteral("brand_name"), brand);
    if (pdpDm().CheckInterface(QStringLiteral("MercedesOneDocInterface")))
        request.put(QStringLiteral("onedoc"), QStringLiteral("Y"));
    if (!GetCustomerGdprData(QVariant::fromValue(request), reply, true))
        return failClosed;
    // The rows are judged in the order received, and the first one that decides ends the loop: a
    // corporation row gives false, but not if a missing statement was met before it.
    for (const QVariant &row : pdpRows(reply)) {
        if (pdpText(row, "IS_CORPORATION") == QLatin1String("Y"))
            return false;
        const bool no = pdpText(row, "PDP_STATEMENT_EXISTS") == QLatin1String("N");
        // A missing statement without a data controller counts for every brand. One that belongs
        // to a controller counts only for its own brand: with brand "JAGUAR" a controller row
        // "jaguar" marked "N" gives true, with an empty brand it is passed over.
        if (no && pdpText(row, "data_controller_guid").isEmpty())
            return true;
        if (no && !brand.isEmpty() && pdpText(row, "brand_name").compare(brand, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool CompleteCusPdpStatement(int customerId, const QString &brand)
{
    Q_UNUSED(brand);
    if (customerId == 0)
        return false;
    QString text;
    if (TNeighbourServices::ChooseCustomer(QApplication::activeWindow(), customerId, text, 0) == 0)
        return false;
    // Coming back from the customer window is not enough; the statement is checked again, since
    // the user may have left without recording it.
    return !CusPdpStatementMissing(customerId, brand);
}

// Returns whether the document may be made. The brand tests run first and fix the spelling used
// for matching the rows; in the last branch brandText stays empty, so statements tied to a
// controller are not considered there.
bool CheckCusPdpBeforeVouchering(int customerId, const QString &prefix, const QString &brand)
{
    QString brandText;
    bool applies = false;
    if (IsJaguarPdpBrand(brand)) {
        applies = true;
        brandText = QStringLiteral("JAGUAR");
    } else if (IsLandRoverPdpBrand(brand)) {
        applies = true;
        brandText = QStringLiteral("LAND ROVER");
    } else if (IsMercedesCrmPdpRequired(prefix, brand)) {
        applies = true;
        brandText = QStringLiteral("MERCEDES-BENZ");
    } else {
        applies = IsPrefixReactExport(prefix) || pdpFlag("customer_pdp_check_if_statement_not_exists") ||
                  pdpFlag("cus_pdp_vouchering_enabled_only_if_statement_exists") ||
                  pdpFlag("cus_pdp_warning_before_vouchering_if_statement_not_exists");
    }
    // When no rule applies, the server is not asked at all.
    if (!applies || !CusPdpStatementMissing(customerId, brandText))
        return true;
    const bool warnOnly = pdpFlag("cus_pdp_warning_before_vouchering_if_statement_not_exists");
    if (warnOnly && !pdpFlag("cus_pdp_vouchering_enabled_only_if_statement_exists"))
        AppMessageDlg(GetLangText(2060587, QStringLiteral("Az ügyfél még nem nyilatkozott a szeméyes adatok kezelésérol.")),
                      mtWarning, mbOK);
    else
        pdpLongMessage();
    if (CompleteCusPdpStatement(customerId, brandText))
        return true;
    // With the warning parameter on, a statement that is still missing does not hold up the
    // document.
    if (warnOnly)
        return true;
    pdpLongMessage();
    return false;
}

// The check outside of documents: it runs only with its own system parameter on, and a customer id
// of 0 passes. silent leaves out only the second message; the first one and the customer window
// still appear.
bool CheckCusPdpStatement(int customerId, bool silent)
{
    if (customerId == 0 || !pdpFlag("customer_pdp_check_if_statement_not_exists") ||
        !CusPdpStatementMissing(customerId, QString()))
        return true;
    pdpLongMessage();
    if (CompleteCusPdpStatement(customerId, QString()))
        return true;
    if (!silent)
        pdpLongMessage();
    return false;
}

// Returns a reference so that the module providing the editor can assign its function here. The
// static is created on the first call, which makes it usable at any point of the start-up.
std::function<bool(TCusPdpConsent &consent)> &CustomerPdpConsentHook()
{
    static std::function<bool(TCusPdpConsent &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool EditCustomerPdpConsent(TCusPdpConsent &consent)
{
    // With no editor set, the user is told that the function is not available, and the consent
    // stays unchanged.
    if (!CustomerPdpConsentHook()) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("crm")}), mtInformation, mbOK);
        return false;
    }
    return CustomerPdpConsentHook()(consent);
}
