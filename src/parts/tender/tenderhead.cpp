/*
 * Copies a tender's head row into the record used for printing, then adds the own site's data from
 * the session's data module. Without a data module the own-site fields keep their defaults.
 */
#include "parts/tender/tenderhead.h"

#include "shell/datamod.h"
#include "shell/sessionrecords.h"

namespace qiro::parts {

TTenderHeadRec TenderHeadRecord(const QVariantMap &h, int kind)
{
    // Column names are written in lower case here and raised for the lookup. A column the row
    // lacks gives an invalid QVariant, which turns into 0 or an empty text instead of an error.
    const auto v = [&h](const char *name) { return h.value(QString::fromLatin1(name).toUpper()); };
    TTenderHeadRec r;
    r.printLanguage = v("inv_lang_id").toInt();
    r.memo = v("memo").toString();
    r.tenderDate = v("cre_date").toDateTime();
    r.prefix = v("prefix_id").toString().trimmed();
    r.year = v("prefix_year").toInt();
    r.serial = v("prefix_serial").toInt();
    r.customerName = v("cus_name").toString();
    r.customerCity = v("cus_city").toString();
    r.customerZip = v("cus_postcode").toString();
    r.customerStreet = v("cus_address").toString();
    r.customerStatNumber = v("cus_ksh_ico").toString().trimmed();
    r.layoutId = v("form_id").toInt();
    r.issuedBy = v("cus_link_name").toString();
    r.contactPersonNumber = v("cus_link_person_number").toString();
    // The voucher's own format wins when positive: 12 with default 3 gives 12, while 0 with
    // default 3 gives 3.
    r.prefixFormatId =
        v("voucher_format_id").toInt() > 0 ? v("voucher_format_id").toInt() : v("default_format_id").toInt();
    r.validTo = v("deadline").toDateTime();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const TOwnSiteData &own = dm->OwnSiteData();
        r.ownName = own.name;
        r.ownZip = own.postcode;
        r.ownCity = own.city;
        r.ownStreet = own.address;
        r.ownTaxNumber = own.tax_number;
        r.ownStatNumber = own.corporate_registration_number;
    }
    r.tenderKind = kind;
    return r;
}

} // namespace qiro::parts
