// Tax codes, VAT exemption, export types and the partner tax checks a document runs
// before it is written.

#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include "base/conversions.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "controls/zdbctrls.h"
#include "shell/basedatasmodul.h"
#include "shell/neighbourservices.h"
#include "shell/shellmessages_p.h"

#include <QRegularExpression>

using qiro::detail::AskShellQuestion;
using qiro::detail::ShowShellMessage;

namespace {

// "A %s. soron" and the message with its first character in lower case.
QString taxcodesOnItem(const QString &message, int itemNo)
{
    // An item number of 0 or less means the message concerns no particular line, so it stays as it
    // was.
    if (itemNo <= 0 || message.isEmpty())
        return message;
    // With the default texts, item 3 and "Nincs ÁFA kód megadva!" give "A 3. soron nincs ÁFA kód
    // megadva!". The first letter is lowered because the message now continues a sentence.
    return FormatB(GetLangText(1012040, QStringLiteral("A %s. soron")), {QString::number(itemNo)}) + u' ' +
           message.left(1).toLower() + message.mid(1);
}

} // namespace

// Returns true for a valid code. For an invalid one the flags decide: without report the answer is
// a silent false, with errorOnly the user sees a message and the answer is false, and otherwise
// the user is asked and may accept the code, which returns true. A true result with report set
// therefore doesn't prove that the code is valid.
bool Tdata_mod::CheckTaxCodeValidOnDate(int taxId, bool report, bool errorOnly, const QDate &date, int itemNo)
{
    TZRpcClientDBQuery *q = m_q.get();
    q->Close();
    q->SetSql(
        // A code without a translated name is named by its code: only a code the server does
        // not know has no name at all.
        {QStringLiteral("select valid_taxcode(:ptaxid, :pdate) wb, coalesce(nullif(paramsname('TAXCODE', null, "
                        ":ptaxid), ''), (select t.code from taxcode t where t.tax_id = :ptaxid)) taxname from dual ")});
    // The SQL names :ptaxid three times, yet it is set once, by name.
    q->ParamByName(QStringLiteral("ptaxid"))->dataType = ftInteger;
    q->ParamByName(QStringLiteral("ptaxid"))->value = taxId;
    q->ParamByName(QStringLiteral("pdate"))->dataType = ftDate;
    q->ParamByName(QStringLiteral("pdate"))->value = QDateTime(date, QTime(0, 0));
    q->Open();
    // The database function reports validity as text: any non-empty value means valid.
    const bool valid = !q->FieldByName(QStringLiteral("wb"))->AsString().isEmpty();
    const QString taxName = q->FieldByName(QStringLiteral("taxname"))->AsString();
    // Both results are copied out before the close, because m_q is shared and shouldn't stay open
    // while a message or question is on screen.
    q->Close();
    if (valid)
        return true;
    // An empty name means the server doesn't know the id, which is reported as no tax code given;
    // a known code is reported with its name and the date.
    QString message =
        taxName.isEmpty()
            ? GetLangText(1008041, QStringLiteral("Nincs ÁFA kód megadva!"))
            : FormatB(GetLangText(1011553, QStringLiteral("A(z) \"%s\" ÁFA-kód %s napon nem érvényes!")),
                      {taxName, DateText(QDateTime(date, QTime(0, 0)))});
    message = taxcodesOnItem(message, itemNo);
    if (!report)
        return false;
    if (errorOnly) {
        ShowShellMessage(message);
        return false;
    }
    return AskShellQuestion(message + QStringLiteral("\r\n") +
                            GetLangText(1012034, QStringLiteral("Ennek ellenére folytatja?")));
}

// The report flag only controls the message; the deleted state is returned either way.
bool Tdata_mod::IsTaxCodeDeleted(int taxId, bool report, int itemNo)
{
    TZRpcClientDBQuery *q = m_q.get();
    q->Close();
    q->SetSql({QStringLiteral("select tax_id, deleted, paramsname('TAXCODE', null, tax_id) tax_name"),
               QStringLiteral("from taxcode where tax_id = :ptaxid")});
    q->ParamByName(QStringLiteral("ptaxid"))->dataType = ftInteger;
    q->ParamByName(QStringLiteral("ptaxid"))->value = taxId;
    q->Open();
    // The deleted column is a text flag, so any non-empty value marks the code as deleted.
    const bool deleted = !q->FieldByName(QStringLiteral("deleted"))->AsString().isEmpty();
    const QString name = q->FieldByName(QStringLiteral("tax_name"))->AsString();
    q->Close();
    if (deleted && report)
        ShowShellMessage(taxcodesOnItem(
            FormatB(GetLangText(9302363, QStringLiteral("A(z) \"%s\" megnevezésű ÁFA törölt állapotú!")),
                    {name}),
            itemNo));
    return deleted;
}

double Tdata_mod::GetTaxRate(int taxId)
{
    // The rate comes from the database function get_taxrate, so the rule for finding it lives on
    // the server and not here.
    return JsonToFloatDef(queryValue({QStringLiteral("select get_taxrate(:pTAX_ID) as ret from dual ")},
                                     QStringLiteral("ret"), {{QStringLiteral("pTAX_ID"), ftInteger, taxId}}));
}

// Fills the output arguments from the list row whose prefix_value equals the prefix. With compute
// set, tax id and value don't come from that row, but the booking, account, statistical and
// description values still do.
void Tdata_mod::GetPrefixTaxAndBooking(const QString &prefix, int &bookId, int &taxId, int &statisticalId,
                                       double &taxValue, QString &account, QString &statisticalNumber,
                                       QString &description, bool compute, int exportType, int invoiceType)
{
    // Without the list module the output arguments keep whatever the caller put in them, so they
    // need initial values.
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    if (!lists)
        return;
    TDataSet *rows = lists->GetRezsiDataDS(prefix)->DataSet();
    const TField *key = rows->FindField(QStringLiteral("prefix_value"));
    int found = -1;
    // The loop doesn't stop at a hit, so the last of several equal prefixes is used. A missing
    // prefix_value column ends it before the first row and leaves found at -1.
    for (int row = 0; key && row < rows->RecordCount(); ++row)
        if (JsonToStrDef(rows->ValueAt(row, key)) == prefix)
            found = row;
    // Gives a null value for a missing row or column. An unknown prefix therefore still overwrites
    // the outputs, with the defaults of the conversion functions, instead of leaving them alone.
    const auto cell = [&](const char *name) {
        const TField *f = rows->FindField(QString::fromLatin1(name));
        return found >= 0 && f ? rows->ValueAt(found, f) : QVariant();
    };
    if (compute) {
        // The exemption is asked for with move type 1, no default tax code and no new car; its
        // value is fixed at 0 because the code is an exempt one.
        taxId = GetVatExemptionTaxId(exportType, invoiceType, 1, 0, false);
        taxValue = 0;
    } else {
        taxId = JsonToIntDef(cell("tax_id"));
        taxValue = JsonToFloatDef(cell("tax_value"));
    }
    bookId = JsonToIntDef(cell("book_id"));
    statisticalId = JsonToIntDef(cell("ksh_id"));
    account = JsonToStrDef(cell("kt"));
    statisticalNumber = JsonToStrDef(cell("ksh_number"));
    description = JsonToStrDef(cell("description"));
}

// Preselects a tax code in the control only while nothing is chosen there. The argument taxId is
// not a copy of the selection: it is written only when the wanted code can't be selected, and then
// set to 0.
void Tdata_mod::SetDefaultTaxCode(bool useGiven, int givenTaxId, int defaultTaxId, const QDate &date,
                                  TZDBLookupComboBox *control, int &taxId)
{
    if (!control)
        return;
    const QVariant key = control->KeyValue();
    // An existing choice is never replaced. The control has two forms of empty, a null key and its
    // own NullValue, and both count as no choice.
    if (!key.isNull() && key != control->NullValue())
        return;
    if (useGiven) {
        // A given code is taken as it is: neither its validity on the date nor its presence in the
        // list is checked.
        control->SetKeyValue(givenTaxId);
        return;
    }
    int wanted = defaultTaxId;
    // Only a valid date triggers the check, and it runs with report off, so no message appears
    // while a default is being set.
    if (date.isValid() && !CheckTaxCodeValidOnDate(defaultTaxId, false, false, date, 0)) {
        // Goes one step back to the code this one replaced. If default 12 isn't valid on the date
        // and its old_tax_id is 7, 7 is wanted; with no predecessor 12 stays wanted. The
        // predecessor's own validity on the date isn't tested.
        const int previous = JsonToIntDef(queryValue(
            {QStringLiteral("select t.old_tax_id, ot.tax_value old_tax_value  from taxcode ot, taxcode t where "
                            "ot.tax_id(+) = t.old_tax_id and t.tax_id = :ptaxid")},
            QStringLiteral("old_tax_id"), {{QStringLiteral("ptaxid"), ftInteger, defaultTaxId}}));
        if (previous != 0)
            wanted = previous;
    }
    TDataSet *list = control->ListDataSet();
    // The key is set only if the list holds it, so the control doesn't get a code its list can't
    // show. A closed list counts as not holding it.
    if (list && list->Active() && list->Locate(control->KeyField(), wanted, 0)) {
        control->SetKeyValue(wanted);
    } else {
        control->SetKeyValue(control->NullValue());
        taxId = 0;
    }
}

// Lets the server choose the exemption tax code. The result is 0 when the call fails with a
// database error, so callers have to treat 0 as no code found.
int Tdata_mod::GetVatExemptionTaxId(int exportType, int invoiceType, int moveTempType, int defaultTaxId,
                                    bool newCar)
{
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("get_vat_exemption_tax_id"));
    // The procedure object is shared with other calls, whose parameters would otherwise be sent
    // along.
    sp->Params().clear();
    const auto in = [sp](const char *name, TFieldType type, const QVariant &value) {
        sp->ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input,
                                                      value};
    };
    // Zero means not given for these ids and is sent as null. The export type isn't converted and
    // reaches the procedure even as 0.
    const auto orNull = [](int v) { return v == 0 ? QVariant() : QVariant(v); };
    in("pexport_type_id", ftInteger, exportType);
    in("pinvoice_type_id", ftInteger, orNull(invoiceType));
    in("pmove_temp_type_id", ftInteger, orNull(moveTempType));
    in("pdefault_tax_id", ftInteger, orNull(defaultTaxId));
    in("pnew_car", ftString, newCar ? QVariant(QStringLiteral("y")) : QVariant());
    // The output parameter must be declared before the call, since the return value is read back
    // from it by name.
    sp->ParamByName(QStringLiteral("result")) = {
        QStringLiteral("result"), ftInteger, qiro::ParamType::Output, {}};
    try {
        sp->ExecProc();
    } catch (const EZClientDBError &e) {
        // Database errors end here instead of reaching the caller. The two codes tested below also
        // produce a message about the system parameter concerned.
        const int code = ExtractOraErrorCode(e.Message());
        if (code == -20602)
            ShowOraErrorFormatted(e.Message(), code, 0,
                                  QStringLiteral("ERROR! system_params_value is undefined! code: %s"));
        else if (code == -20601)
            ShowOraErrorFormatted(e.Message(), code, 0,
                                  QStringLiteral("ERROR! system_params_code is undefined! code: %s"));
        return 0;
    }
    return JsonToIntDef(sp->ParamByName(QStringLiteral("result")).value);
}

int Tdata_mod::GetDefaultExportType(int partnerId)
{
    // Without a partner there is nothing to look up, so the sale counts as domestic and no server
    // call is made.
    if (partnerId == 0)
        return etDomestic;
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("get_default_export_type"));
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pcus_id")) = {QStringLiteral("pcus_id"), ftInteger,
                                                  qiro::ParamType::Input, partnerId};
    sp->ParamByName(QStringLiteral("result")) = {
        QStringLiteral("result"), ftInteger, qiro::ParamType::Output, {}};
    // Not guarded here, so unlike in GetVatExemptionTaxId a database error passes on to the
    // caller.
    sp->ExecProc();
    return JsonToIntDef(sp->ParamByName(QStringLiteral("result")).value);
}

// Reads one partner's tax data into plain values and derived flags, which the checks below use
// without further queries for the partner. Returns false when the partner doesn't exist.
bool Tdata_mod::ReadPartnerTaxData(int partnerId, TPartnerTaxData &data)
{
    // Resetting first means an unknown partner leaves default values and nothing from an earlier
    // partner.
    data = TPartnerTaxData();
    TZRpcClientDBQuery *q = m_q.get();
    q->Close();
    // The decode makes cus_firm_flg empty for 'M' and for null and 'Y' for anything else, so only
    // the latter count as firms. The (+) is an outer join: a partner without a country is still
    // returned, with empty iso_code and eu.
    q->SetSql(
        {QStringLiteral(
             "select cu.cus_name, cu.cus_cessnum, cu.cus_eu_cessnum, cu.third_country_tax_number,"),
         QStringLiteral("       cu.group_tax_number, cu.tax_stock_place, cc.iso_code, cu.cus_postcode,"),
         QStringLiteral("       decode(cu.cus_firm_flg, 'M', null, null, null, 'Y') cus_firm_flg, cc.eu,"),
         QStringLiteral("       pkg_cus.is_cus_tax_number_validated(cu.cus_id) validated,"),
         QStringLiteral("       pkg_cus.is_cus_tax_number_approved(cu.cus_id) approved"),
         QStringLiteral("from customer cu, country_code cc"),
         QStringLiteral("where cc.country_code_id(+) = cu.country_code_id and cu.cus_id = :pcus_id")});
    q->ParamByName(QStringLiteral("pcus_id"))->dataType = ftInteger;
    q->ParamByName(QStringLiteral("pcus_id"))->value = partnerId;
    q->Open();
    const bool found = !q->IsEmpty();
    if (found) {
        const auto text = [q](const char *name) {
            return q->FieldByName(QString::fromLatin1(name))->AsString();
        };
        data.name = text("cus_name");
        data.taxNumber = text("cus_cessnum");
        data.euTaxNumber = text("cus_eu_cessnum");
        data.thirdCountryTaxNumber = text("third_country_tax_number");
        data.groupTaxNumber = text("group_tax_number");
        data.taxStockPlace = text("tax_stock_place");
        data.isoCode = text("iso_code");
        data.postCode = text("cus_postcode");
        data.isFirm = !text("cus_firm_flg").isEmpty();
        data.isEu = !text("eu").isEmpty();
        // Foreign means that the country differs from the locality the program runs for. A partner
        // without a country has an empty code and so differs from any non-empty locality.
        data.isForeign = data.isoCode != m_localityVersion;
        data.taxNumberValidated = !text("validated").isEmpty();
        data.taxNumberApproved = !text("approved").isEmpty();
        // Only the number belonging to the partner's region counts: an EU firm with just a
        // third-country number gives false. For a non-firm it is false whatever numbers are
        // stored.
        data.hasRegionalTaxNumber = data.isFirm && ((data.isEu && !data.euTaxNumber.isEmpty()) ||
                                                    (!data.isEu && !data.thirdCountryTaxNumber.isEmpty()));
    }
    q->Close();
    return found;
}

// Tests the export type against the partner and stops at the first rule broken. On refusal it
// returns false and usually puts a fitting type into exportType, so the caller must read that
// back. The silent flag quiets only the export prefix rule; the others show their message
// regardless. With partner id 0 the rules on country and tax number are skipped, but those on tax
// warehouse and group still apply.
bool Tdata_mod::ValidateExportType(int partnerId, int &exportType, const QString &shownText, bool silent,
                                   bool exportPrefix, const TPartnerTaxData &data)
{
    // The tests use the type as it was on entry; exportType itself is the output that a refusal
    // overwrites.
    const int v = exportType;
    const bool partner = partnerId != 0;
    const auto refuse = [&](const QString &message, int newType) {
        ShowShellMessage(FormatB(message, {shownText}));
        exportType = newType;
        return false;
    };
    // An export prefix excludes an unset type, domestic sales and the types without a tax number.
    if (exportPrefix &&
        (v == 0 || v == etDomestic || v == etThirdCountryWithoutTaxNumber || v == etEuWithoutTaxNumber)) {
        if (!silent)
            ShowShellMessage(
                FormatB(QStringLiteral("Export prefix esetén a partnernek nem állíthat ki %s számlát!"),
                        {shownText}));
        // Only a foreign partner gets a replacement here; for a domestic one the type stays as it
        // was, though the result is still false.
        if (data.isForeign)
            exportType = data.isEu ? etEuWithTaxNumber : etThirdCountryWithTaxNumber;
        return false;
    }
    // For a domestic partner only the domestic, tax warehouse and group types pass; the last two
    // have conditions of their own further down.
    if (partner && !data.isForeign && v != etDomestic && v != etTaxWarehouse && v != etGroup)
        return refuse(GetLangText(3000131, QStringLiteral("Belföldi partnernek nem állíthat ki %s számlát!")),
                      etDomestic);
    // The replacement moves the type to the right region and picks the variant by the number
    // actually stored. An EU firm with an EU number that was given a third-country type ends with
    // etEuWithTaxNumber.
    if (partner && data.isEu && (v == etThirdCountryWithTaxNumber || v == etThirdCountryWithoutTaxNumber))
        return refuse(GetLangText(3000141, QStringLiteral("Eu partnernek nem állíthat ki %s számlát!")),
                      data.hasRegionalTaxNumber ? etEuWithTaxNumber : etEuWithoutTaxNumber);
    if (partner && !data.isEu && (v == etEuWithTaxNumber || v == etEuWithoutTaxNumber))
        return refuse(GetLangText(3000142, QStringLiteral("Nem Eu partnernek nem állíthat ki %s számlát!")),
                      data.hasRegionalTaxNumber ? etThirdCountryWithTaxNumber
                                                : etThirdCountryWithoutTaxNumber);
    // The region has been settled by the two rules above, so only the missing number is left to
    // correct: etEuWithTaxNumber becomes etEuWithoutTaxNumber.
    if (partner && !data.hasRegionalTaxNumber && (v == etEuWithTaxNumber || v == etThirdCountryWithTaxNumber))
        return refuse(
            GetLangText(3000143, QStringLiteral("Adószám nélküli partnernek nem állíthat ki %s számlát!")),
            data.isEu ? etEuWithoutTaxNumber : etThirdCountryWithoutTaxNumber);
    if (v == etTaxWarehouse && data.taxStockPlace.isEmpty())
        return refuse(GetLangText(1012961, QStringLiteral("A partner nem adóraktár!")), etDomestic);
    // The explicit test for empty matters: without it, a partner and an own site that both lack a
    // group number would compare as equal and pass as one group.
    if (v == etGroup &&
        (data.groupTaxNumber.isEmpty() || data.groupTaxNumber != m_ownSiteData.group_tax_number))
        return refuse(
            QStringLiteral("FIGYELEM! Csoporton belüli értékesítés csak azonos csoport azonosító számmal "
                           "rendelkező partnerek esetén lehetséges!"),
            etDomestic);
    return true;
}

bool Tdata_mod::CheckExportTypeForPartner(int partnerId, int &exportType, const QString &shownText,
                                          bool exportPrefix, bool silent)
{
    TPartnerTaxData data;
    // The result isn't needed: for partner 0 or an unknown id the data holds defaults, and
    // ValidateExportType still applies the rules that work without a partner.
    ReadPartnerTaxData(partnerId, data);
    return ValidateExportType(partnerId, exportType, shownText, silent, exportPrefix, data);
}

bool Tdata_mod::IsEuTaxNumberForm(const QString &euTaxNumber)
{
    // Tests the form only: two capital letters followed by 2 to 28 further characters, 4 to 30 in
    // total. "DE123456789" fits, "de123456789" and "12345678" don't. The expression is static, so
    // it is built once.
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}.{2,28}$"));
    return form.match(euTaxNumber).hasMatch();
}

// Runs the checks from cheap to costly: first the data already read, then the online query, the
// approval flag and the server's party validation. The first failure returns false. The data must
// belong to partnerId, since the outcome of the online query is stored under that id.
bool Tdata_mod::CheckPartnerTaxData(int partnerId, const TPartnerTaxData &data, bool skipValidation)
{
    // A private person without a tax number has nothing to check.
    if (!data.isFirm && data.taxNumber.isEmpty())
        return true;
    const auto validatePostCode = [&](const QString &interfaceName, const QString &country) {
        // The post code is sent only if this interface is available; otherwise the step is passed
        // over.
        if (!CheckInterface(interfaceName))
            return;
        qiro::NamedValueDocument doc;
        doc.put(QStringLiteral("post_code"), data.postCode);
        doc.put(QStringLiteral("iso_country_code"), country);
        m_session->Call(interfaceName + QStringLiteral(".validate_post_code"), {QVariant::fromValue(doc)});
    };
    // For the CZ and SK localities the post code call is the whole check. Its reply has no
    // influence on the result, and none of the tax number rules below run.
    if (m_localityVersion == QLatin1String("CZ")) {
        validatePostCode(QStringLiteral("FsczInterface"), QStringLiteral("CZ"));
        return true;
    }
    if (m_localityVersion == QLatin1String("SK")) {
        validatePostCode(QStringLiteral("FsskInterface"), QStringLiteral("SK"));
        return true;
    }
    const QString missing =
        QStringLiteral("FIGYELEM! \"%s\" nevű társas vállalkozás/egyéni vállalkozó esetén nincs "
                       "megadva adószám!");
    if (data.isFirm && data.isForeign) {
        // An EU firm needs one of the two numbers, and an EU number, if present, must have the
        // right form: a tax number alone is enough, but a tax number together with the EU number
        // "123" is refused. Outside the EU either number will do, without a test of form.
        const bool usable = data.isEu
                                ? (!data.taxNumber.isEmpty() || !data.euTaxNumber.isEmpty()) &&
                                      (data.euTaxNumber.isEmpty() || IsEuTaxNumberForm(data.euTaxNumber))
                                : !data.taxNumber.isEmpty() || !data.thirdCountryTaxNumber.isEmpty();
        if (!usable) {
            // The check refuses the document: it reads as an error, whatever its text says.
            if (!skipValidation)
                qiro::detail::ShowShellError(FormatB(GetLangText(4300808, missing), {data.name}));
            return false;
        }
    } else if (data.isFirm && data.taxNumber.isEmpty()) {
        qiro::detail::ShowShellError(FormatB(GetLangText(4300679, missing), {data.name}));
        return false;
    }
    // This skips only the online, approval and server checks; the rules on missing or malformed
    // numbers above have already been applied.
    if (skipValidation)
        return true;
    // The online query runs only for the HU locality, with the invoice service active, a number
    // not validated before and the system parameter switched on. A number already marked as
    // validated therefore isn't queried again.
    if (!data.taxNumber.isEmpty() && m_localityVersion == QLatin1String("HU") &&
        TNeighbourServices::IsNavOnlineInvoiceActive() && !data.taxNumberValidated &&
        GetSysParamFlag(QStringLiteral("customer_validation_tax_number_require_validation"))) {
        qiro::detail::ShowShellTimedMessage(GetLangText(9002240, QStringLiteral("Az adószám validálása folyik!")),
                                            2000);
        const QString answer = TNeighbourServices::QueryTaxNumber(data.taxNumber);
        // The answer is kept on the partner by those who may edit partners; for everyone
        // else it decides this document only.
        if (HasRight(QStringLiteral("customer_editing"), false)) {
            qiro::NamedValueDocument doc;
            // Status 3 is written for an answer that is neither empty nor "False", and 2
            // otherwise, the same test that decides the result below.
            doc.put(QStringLiteral("validation_status_id"), !answer.isEmpty() && answer != QLatin1String("False") ? 3 : 2);
            doc.put(QStringLiteral("cus_id"), partnerId);
            doc.put(QStringLiteral("manual_flag"), QStringLiteral("Y"));
            // The time is taken from the server, so it doesn't depend on the clock of the
            // workstation.
            doc.put(QStringLiteral("validation_date"), GetServerDateTime());
            doc.put(QStringLiteral("validation_result"), data.name);
            doc.put(QStringLiteral("tax_number"), data.taxNumber);
            RunInterfaceCall(QStringLiteral("PartyInterface"), QStringLiteral("write_customer_validation_tax_number"),
                             QVariant::fromValue(doc));
        }
        // This follows the write, so a refused number is recorded on the partner as well before
        // the document is stopped.
        if (answer.isEmpty() || answer == QLatin1String("False"))
            return false;
    }
    // Approval by a user is a separate condition: a number that has just passed the online query
    // still needs it, and the flag tested is the one read with the partner data.
    if (!data.taxNumber.isEmpty() &&
        GetSysParamFlag(QStringLiteral("customer_validation_tax_number_require_user_approval")) &&
        !data.taxNumberApproved) {
        ShowShellMessage(FormatB(GetLangText(
            4300517, QStringLiteral("Figyelem! A partner adószáma nem validált/jóváhagyott, a számla "
                                    "kiállítása előtt validálni/jóváhagyni kell az adószámot.%bEzt "
                                    "megteheti a partner kartonon a validációs ikonra klikkelve."))));
        return false;
    }
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("iso_country_code"), data.isoCode);
    doc.put(QStringLiteral("name"), data.name);
    doc.put(QStringLiteral("community_vat_number"), data.euTaxNumber);
    doc.put(QStringLiteral("tax_number"), data.taxNumber);
    doc.put(QStringLiteral("group_tax_number"), data.groupTaxNumber);
    doc.put(QStringLiteral("post_code"), data.postCode);
    QVariant reply;
    // The server has the last word; only its verdict is returned, and the reply it fills in is
    // dropped.
    return CheckPartyValidation(QVariant::fromValue(doc), reply);
}

bool Tdata_mod::CheckPartnerTaxDataForInvoice(int partnerId, bool skipValidation)
{
    TPartnerTaxData data;
    // A partner that isn't found has no data to object to, so the invoice isn't held up by this
    // check.
    if (!ReadPartnerTaxData(partnerId, data))
        return true;
    return CheckPartnerTaxData(partnerId, data, skipValidation);
}
