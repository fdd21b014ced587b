// The partner checks before a vehicle deal, negotiation, test drive or invoice goes on:
// the contact related to the customer, the manufacturer's CRM relation of a company
// customer, and the partner fields the calling window's settings ask for.

#include "vehicles/sales/dmvhc.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/controlhelpers.h"
#include "controls/formhelpers.h"
#include "crm/partnercarddialogs.h"
#include "documents/output/bigquestion.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "vehicles/sales/core/vhcrules.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QApplication>

using namespace qiro::vhc::detail;

// Answers whether the caller may go on. True covers a pair that needs no link, a link already
// stored and a user who declines to add one; otherwise the result of EditCusContact decides. For a
// stored link contactTypeId is overwritten, while contactTypeName stays as the caller passed it.
bool EnsureCustomerContactLink(int customerId, int contactId, const QString &customerName,
                               const QString &contactName, int &contactTypeId, QString &contactTypeName)
{
    if (customerId == 0 || contactId == 0 || customerId == contactId)
        return true;
    // A relation may be stored from either side, so both directions are searched: for customer 5
    // and contact 9 the row (5, 9) counts as well as (9, 5).
    const QVariantMap relation =
        VhcQueryRow(QStringLiteral("select cus_tree_id, CUS_CONTACT_TYPE_ID from cus_tree where (cus_1 = "
                                   ":pCUS_1 and cus_2 = :pCUS_2) "
                                   "or (cus_2 = :pCUS_1 and cus_1 = :pCUS_2)"),
                    {{QStringLiteral("pCUS_1"), customerId}, {QStringLiteral("pCUS_2"), contactId}});
    if (!relation.isEmpty()) {
        contactTypeId = relation.value(QStringLiteral("CUS_CONTACT_TYPE_ID")).toInt();
        return true;
    }
    // Answering No does not block the operation: the link is optional here and the check passes.
    if (!VhcAskYesNo(FormatB(
            GetLangText(2204256, QStringLiteral("Figyelem! \"%s\" még nem szerepel \"%s\" kapcsolatai "
                                                "között. Hozzárendeli most?")),
            QVariantList{contactName, customerName})))
        return true;
    int relationId = 0;
    return EditCusContact(relationId, qiro::masterdata::RegisterLanguageId(), 0, 0, contactTypeId,
                          contactTypeName, customerId, customerId, contactId, true, false, false);
}

// A null flag is read as M, and an id without a row gives an empty text; both differ from T, so an
// unknown customer counts as a non-company.
bool IsNonCompanyCustomer(int customerId)
{
    return VhcQueryRow(
               QStringLiteral("select nvl(cus_firm_flg, 'M') firm from customer where cus_id = :pcus_id"),
               {{QStringLiteral("pcus_id"), customerId}})
               .value(QStringLiteral("FIRM"))
               .toString() != u"T";
}

// A row of gates: each condition that makes the CRM relation unnecessary returns true early, and
// what is left must have the relation or get it in the editor. Without the data modules the answer
// is false, since nothing could be checked.
bool CheckMercedesCrmContact(int customerId, int contactId, const QString &prefix, const QString &brand)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EnsureDmVHC() || !dm)
        return false;
    if (!dm->CheckInterface(QStringLiteral("MercedesCrmInterface"), QString(), QStringLiteral("rpc")))
        return true;
    if (IsNonCompanyCustomer(customerId))
        return true;
    if (!IsMercedesCrmPdpRequired(prefix, brand))
        return true;
    // Passes when neither id is set or the two are equal. Customer 5 with contact 0 or 9 goes on
    // to the count; customer 5 with contact 5 does not.
    if (!((customerId > 0 || contactId > 0) && customerId != contactId))
        return true;
    // Without a contact, one crm_contact relation with anybody is enough; with a contact, it must
    // be with that one. The placeholder and its parameter are added under the same condition, so
    // that statement and parameter list match. Unlike in EnsureCustomerContactLink, only relations
    // stored with the customer as cus_1 count.
    const QString contactCondition = contactId > 0 ? QStringLiteral(" and cus_2 = :pcus_2") : QString();
    TVhcParams params{{QStringLiteral("pcus_1"), customerId}};
    if (contactId > 0)
        params << qMakePair(QStringLiteral("pcus_2"), QVariant(contactId));
    const int count =
        VhcQueryRow(QStringLiteral("select count(*) n from cus_tree where cus_contact_type_id = "
                                   "(select id from cus_contact_type where code = 'crm_contact') "
                                   "and cus_1 = :pcus_1") +
                        contactCondition,
                    params)
            .value(QStringLiteral("N"))
            .toInt();
    if (count > 0)
        return true;
    VhcShowMessage(
        GetLangText(4300619, QStringLiteral("FIGYELEM, a tranzakció a Mercedes-Benz CRM rendszerbe nem tud "
                                            "elküldésre kerülni, amíg a partnerhez nincs megadva \"CRM "
                                            "kapcsolat\" típusú partner kapcsolat!")) +
        u'\n' +
        GetLangText(4300620, QStringLiteral("Adja meg ezt az adatot, ezt követően tudja befejezni a "
                                            "tranzakciót!")));
    const QVariantMap type =
        VhcQueryRow(QStringLiteral("select id, paramsname('cus_contact_type', NULL, id) name "
                                   "from cus_contact_type where code = 'crm_contact'"),
                    {});
    int typeId = type.value(QStringLiteral("ID")).toInt();
    QString typeName = type.value(QStringLiteral("NAME")).toString();
    int relationId = 0;
    return EditCusContact(relationId, qiro::masterdata::RegisterLanguageId(), 0, 0, typeId, typeName,
                          customerId, customerId, contactId, true, false, false);
}

void LoadCustomerRecord(int customerId, TZCustomMemTable *target)
{
    if (!target)
        return;
    // Reset before the early return, so that customer 0 does not leave the previous customer's
    // data in the target.
    ResetDataSetFields(target);
    if (customerId == 0 || !EnsureDmVHC())
        return;
    TZRpcClientDBQuery &q = TdmVHC::Instance()->qryCommon();
    // The aliases are a contract: checkCustomerRequiredFields finds TYPE, PHONE, MOBILE, FAX and
    // the columns of its field definitions by these names, and a renamed one would be read as
    // empty without an error.
    PrepareVhcQuery(
        q,
        {QStringLiteral(
            "select CUS_ID ID, CUS_GUID GUID, CUS_TITLE_ID TITLE_ID, CUS_NAME NAME, CUS_POSTCODE POSTCODE, "
            "CUS_CITY CITY, "
            "CUS_ADDRESS ADDRESS, COUNTRY_CODE_ID, paramsname('COUNTRY_CODE', NULL, COUNTRY_CODE_ID) "
            "COUNTRY, COUNTY_ID, "
            "CUS_TEL PHONE, CUS_MOBIL MOBILE, CUS_FAX FAX, MAIN_EMAIL EMAIL, NVL(CUS_FIRM_FLG, 'M') TYPE, "
            "BIRTH_NAME, "
            "MOTHER_NAME, PERSON_NUMBER, IDENTITY_CARD_NUMBER, CUS_CESSNUM TAX_NUMBER, CUS_EU_CESSNUM "
            "EU_TAX_NUMBER, "
            "KSH_ICO CORPORATE_ICO_NUMBER, BANK_ACCOUNTNO BANK_ACCOUNT_NUMBER, BIRTH_PLACE, BIRTH_DATE, "
            "DRIVING_LICENCE_NUMBER, DRIVING_LICENCE_ISSUED_BY, DRIVING_LICENCE_ISSUE_DATE, "
            "DRIVING_LICENCE_VALIDITY_DATE, CUS_SITE_CODE, MEMO, FORENAME FIRST_NAME, SURNAME LAST_NAME, "
            "decode(CUS_FIRM_FLG, 'T', CUS_NAME, NULL) COMPANY_NAME, FLEET_CODE from CUSTOMER where CUS_ID = "
            ":pCUS_ID")},
        {{QStringLiteral("pCUS_ID"), customerId}});
    // The query is shared by the module, so it is reset on a failure before the exception goes on;
    // otherwise its next user could find it in the state of the failed load.
    try {
        VhcLoadInto(q, target, TdmVHC::Instance(), QStringLiteral("mdCUSTOMER"));
    } catch (...) {
        ResetQuery(&q);
        throw;
    }
}

namespace {

QString valueText(TDataSet *record, const char *column)
{
    TField *f = record->FindField(QString::fromLatin1(column));
    return f ? f->AsString() : QString();
}

// Captions may hold & as a keyboard mark; in a message it would show up as a character.
QString withoutAmpersands(QString text)
{
    return text.remove(u'&');
}

} // namespace

// fieldCodes and settingCodes run in parallel: the setting at position i belongs to the field at
// position i. True lets the operation go on. Missing fields are gathered in two lists first, so
// the user sees them together and not one by one; after an edit the function calls itself to check
// the fresh data.
bool checkCustomerRequiredFields(int customerId, const QList<int> &fieldCodes,
                                 const QStringList &settingCodes, const QString &roleCaption)
{
    if (customerId == 0)
        return true;
    TZMemTable record;
    LoadCustomerRecord(customerId, &record);
    QStringList mandatory, recommended;
    // Without a loaded record both lists stay empty and the check passes.
    if (record.Active() && !record.IsEmpty()) {
        record.First();
        const QString type = valueText(&record, "TYPE");
        const QString phone = valueText(&record, "PHONE"), mobile = valueText(&record, "MOBILE"),
                      fax = valueText(&record, "FAX");
        for (int i = 0; i < fieldCodes.size(); ++i) {
            const QString setting = settingCodes.value(i);
            const qiro::vhc::TCusRequiredField *field = qiro::vhc::FindCusRequiredField(fieldCodes.at(i));
            // An unknown code is an error in the calling code: it is reported and skipped, and the
            // remaining fields are still checked.
            if (!field) {
                ShowProgramError(
                    FormatB(QStringLiteral("checkCustomerRequiredFields(): Programmer Error! Unknown cus "
                                           "field definition. Field: \"%s\", Code: \"%s\""),
                            QVariantList{QString::number(fieldCodes.at(i)), setting}));
                continue;
            }
            if (!qiro::vhc::CusRequiredFieldApplies(*field, type, phone, mobile, fax))
                continue;
            TField *column = record.FindField(QString::fromLatin1(field->column));
            CheckRequiredValue(
                recommended, mandatory,
                withoutAmpersands(GetLangText(field->captionId, QString::fromUtf8(field->caption))), setting,
                nullptr, nullptr, column ? column->Value() : QVariant());
        }
    }
    const QString role = withoutAmpersands(
        roleCaption.isEmpty() ? GetLangText(4000312, QStringLiteral("Partner")) : roleCaption);
    const QString modify = GetLangText(4000743, QStringLiteral("Partner módosítása"));
    const QString cancel = GetLangText(4000745, QStringLiteral("Művelet megszakítása"));
    // Cancelling the chooser stops the operation. Otherwise the whole check starts over with a new
    // load, and so repeats until nothing is missing or the user continues or cancels.
    auto editPartner = [&]() {
        int chosen = customerId;
        TCustomerChooseOptions options;
        options.InitialCusId = customerId;
        if (!ChooseCustomer(chosen, options))
            return false;
        return checkCustomerRequiredFields(customerId, fieldCodes, settingCodes, roleCaption);
    };
    if (!mandatory.isEmpty()) {
        // The numbers are the answers of the buttons: 6 modify, 2 cancel, and 0 for the unused
        // middle one. No continue button is offered for mandatory fields.
        const int answer = BigQuestionText(
            QApplication::activeWindow(),
            FormatB(GetLangText(4000741, QStringLiteral(
                                             "FIGYELEM! Az alább felsorolt \"%s\" kötelelző mező(k) nincsnek "
                                             "megadva:%b%b%s")),
                    QVariantList{role, mandatory.join(u'\n')}),
            QString(), QString(), false, false, false, modify, QString(), cancel, 6, 0, 2, 1);
        if (answer == 2)
            return false;
        if (answer == 6)
            return editPartner();
    }
    if (recommended.isEmpty())
        return true;
    // Recommended fields may be passed over: the middle button, 7, continues and ends in true.
    const int answer = BigQuestionText(
        QApplication::activeWindow(),
        FormatB(GetLangText(4000742,
                            QStringLiteral("FIGYELEM! Az alább felsorolt \"%s\" ajánlott mező(k) nincsnek "
                                           "megadva:%b%b%s")),
                QVariantList{role, recommended.join(u'\n')}),
        QString(), QString(), false, false, false, modify,
        GetLangText(4000744, QStringLiteral("Művelet folytatása")), cancel, 6, 7, 2, 1);
    if (answer == 2)
        return false;
    if (answer == 6)
        return editPartner();
    return true;
}
