/*
 * Fetches named lookup lists from the server through the RPC session and keeps them, so that a
 * repeated request gets the same data source without another call. The getters only pick a list
 * name and arrange parameters; the work happens in FetchLookupDS, which finds or makes the entry,
 * obtains a reply and loads it into the entry's data set. The Load methods enter the same path
 * with a reply already in hand, and the Invalidate methods remove entries. Pictures and rich texts
 * have their own stores, searched by name and filled through the same session. The state is not
 * locked and a fetch blocks its caller.
 */
#include "shell/basedatasmodul.h"

#include "base/cp1250.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/jsondoc.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/layoutbuffers.h"
#include "shell/logindialog.h"
#include "controls/zcaptionctrls.h"

#include <QApplication>

#include <exception>

// One cached list. Entries are held through pointers, so growth of the vector moves no entry, and
// a data source handed out stays where it is until its entry is erased or the module is destroyed.
// After that, pointers still held by callers are dangling.
struct Tbase_datas_modul::Entry
{
    // Also given as Name to both the data source and the data set.
    QString key;
    // The parameters as given: keys of different parameters can be equal (a comma and a
    // separator both give "_"), and such entries must stay apart.
    QStringList parameters;
    // Declared before the source on purpose: members are destroyed in reverse order, so an entry
    // erased by one of the Invalidate methods loses its source first and its data set after it.
    std::unique_ptr<TZRpcClientDBDataset> dataSet;
    // Made together with the entry and never replaced, so a reload leaves the pointers that
    // callers hold valid.
    std::unique_ptr<TDataSource> source;
};

namespace {

// Text of one parameter for the key. The empty fallback lets an unused parameter keep its place
// between the separators, so the position of the others still shows in the key.
QString parameterText(const QVariant &value)
{
    return JsonToStrDef(value, QString());
}

// Gives the second half of an entry's identity: the text and type of each parameter, unsanitized.
// The int 3 and the text "3" give the same key but differ here by type id, and a null differs from
// an empty text through its own marker.
QStringList exactParameters(const QVariant &p1, const QVariant &p2, const QVariant &p3, const QVariant &p4)
{
    QStringList out;
    // The control characters keep the marker for null and the border between text and type from
    // being mistaken for ordinary parameter text.
    for (const QVariant &p : {p1, p2, p3, p4})
        out << (JsonIsNone(p) ? QStringLiteral("\x01null") : p.toString() + u'\x02' + QString::number(p.typeId()));
    return out;
}

} // namespace

namespace {
// Shared by the constructor, the destructor and Instance(); it does not own the module.
Tbase_datas_modul *s_instance = nullptr;
} // namespace

Tbase_datas_modul::Tbase_datas_modul(TZRpcClientDBSession *session, Tdata_mod *dataModule, QObject *owner)
    : QObject(owner), m_session(session), m_dataModule(dataModule),
      m_systemBrands(std::make_unique<TZRpcClientDBDataset>())
{
    setObjectName(QStringLiteral("base_datas_modul"));
    m_systemBrands->Name = QStringLiteral("q_system_brands");
    m_systemBrands->SetOwner(this);
    // A newer module takes the place of an older one that may still be alive.
    s_instance = this;
}

// Callers must be ready for null: before the first module is made, and once the newest one is
// gone. An older module that is still alive does not come back into this place.
Tbase_datas_modul *Tbase_datas_modul::Instance()
{
    return s_instance;
}

Tbase_datas_modul::~Tbase_datas_modul()
{
    // Only the module registered at the moment clears the pointer; destroying an older one must
    // not unregister its successor.
    if (s_instance == this)
        s_instance = nullptr;
    // Data sources go before their data sets.
    for (auto &entry : m_entries)
        entry->source.reset();
}

// Works byte by byte, so one character can give several groups. "a b,c" becomes "a_20b_c"; "-1"
// becomes "_2D1"; an "é" becomes "_E9" from code page 1250, but "_C3_A9" when another character in
// the same text forces UTF-8. The result is not unique, since "," and "_" both end as "_", which
// is why FetchLookupDS compares the exact parameters too.
QString Tbase_datas_modul::SanitizeLookupKey(const QString &text)
{
    QString out;
    // The workstation's single-byte code page, as the keys always had; UTF-8 for the rest.
    const QByteArray bytes = IsCp1250Representable(text) ? UnicodeToCp1250(text) : text.toUtf8();
    // The code page is chosen once for the whole text, never per character. The cast below keeps
    // bytes from 128 up positive where char is signed; otherwise their hex form would come from a
    // negative number.
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == ',')
            out += u'_';
        else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_')
            out += QChar(b);
        else
            out += QStringLiteral("_%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// The four places are present even when unused, so there are three separators after the first.
// "get_brand" without parameters gives "ds_get_brand____", and "get_system_brands" with 3 gives
// "ds_get_system_brands_3___". Only the parameters are sanitized; the name goes in as it is.
QString Tbase_datas_modul::LookupKey(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                                     const QVariant &p4)
{
    // Joined before sanitizing, so ("a,", "b") and ("a", ",b") both end as "a__b__": equal keys
    // for different parameters.
    const QString joined = QStringList{parameterText(p1), parameterText(p2), parameterText(p3), parameterText(p4)}
                               .join(u'_');
    return QStringLiteral("ds_") + name + u'_' + SanitizeLookupKey(joined);
}

// Every getter and Load method ends here. An entry that already holds an open data set is returned
// at once unless a reload is asked for, and then even a given reply is left unused. The interface
// name takes no part in the lookup, so one list name with the same parameters must not be used for
// two interfaces. An exception from the call passes through to the caller.
TDataSource *Tbase_datas_modul::FetchLookupDS(const QString &name, const QVariant &givenReply, const QVariant &p1,
                                              const QVariant &p2, const QVariant &p3, const QVariant &p4, bool reload,
                                              const QString &interfaceName)
{
    const QString key = LookupKey(name, p1, p2, p3, p4);
    const QStringList exact = exactParameters(p1, p2, p3, p4);
    Entry *entry = nullptr;
    // At most one entry can match both parts, because a new one is made only when this search
    // finds nothing.
    for (const auto &e : m_entries)
        if (e->key == key && e->parameters == exact)
            entry = e.get();
    // The entry joins the cache before its rows are fetched. If the call then fails, it stays
    // there with a data set that is not open, and the next request finds it and tries again.
    // `entry` remains valid after the move, since only the owning pointer changes hands.
    if (!entry) {
        auto made = std::make_unique<Entry>();
        made->key = key;
        made->parameters = exact;
        made->source = std::make_unique<TDataSource>();
        made->source->Name = key;
        entry = made.get();
        m_entries.push_back(std::move(made));
    } else if (!reload && entry->dataSet && entry->dataSet->Active()) {
        return entry->source.get();
    }
    // Made once per entry. A reload skips this and loads into the existing data set, so the source
    // does not have to be connected again.
    if (!entry->dataSet) {
        entry->dataSet = std::make_unique<TZRpcClientDBDataset>();
        entry->dataSet->Name = key;
        entry->dataSet->SetOwner(this);
        entry->source->SetDataSet(entry->dataSet.get());
    }

    // The connecting window says which list is being loaded while the call blocks; it
    // closes on every way out.
    std::unique_ptr<Tfrm_Connecting> window;
    // Cuts off the leading "ds_": "ds_get_brand____" is shown as "get_brand____".
    const QString shownKey = key.mid(3);
    // Widgets need a QApplication. With a plain QCoreApplication, or with no application object,
    // the cast gives null and the list is loaded without a window.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        window = std::make_unique<Tfrm_Connecting>();
        window->show();
        window->Label2->setText(FormatB(GetLangText(1010958, QStringLiteral("%s")), {shownKey}));
    }
    // A blank reply counts as none given, so a Load method called with one falls back to asking
    // the server.
    QVariant result = givenReply;
    if (JsonIsBlank(result)) {
        // Nulls are taken off from the end only, so a null before a used parameter keeps its
        // position. (3, null, null, null) is sent as (3), while (null, "x", 2, null) is sent as
        // (null, "x", 2).
        QVariantList args{p1, p2, p3, p4};
        while (!args.isEmpty() && JsonIsNone(args.last()))
            args.removeLast();
        // The full method name is interface, dot and list name, such as
        // "ClientSupportInterface.get_brand". An exception here comes before the load below, so on
        // a failed reload the data set still has its former rows.
        result = m_session->Call(interfaceName + u'.' + name, args);
    }
    if (window)
        window->Label2->setText(FormatB(GetLangText(1010960, QStringLiteral("%s")), {shownKey}));
    // Reached by a server reply and a given one alike, so both fill the data set in the same way.
    entry->dataSet->LoadJsonResult(result);
    // The entry keeps ownership; callers must not delete the source.
    return entry->source.get();
}

TDataSource *Tbase_datas_modul::GetUserSitesDS(bool reload)
{
    // The unused parameters have to be written out to reach `reload`. Were they left out, the bool
    // would convert to a QVariant without complaint, become the first parameter, and be sent to
    // the server and built into the key.
    return FetchLookupDS(QStringLiteral("get_user_sites"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetSystemSitesDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_system_sites"), QVariant(), {}, {}, {}, {}, reload);
}

// The site is resolved before the key is made. With current site 3, a request for 0 and one for 3
// share an entry, and after a change of site 0 leads to a different one. A negative site is sent
// as 0 whatever the current site is.
TDataSource *Tbase_datas_modul::GetSystemBrandsDS(int site, bool reload)
{
    // The order of the tests matters: the 0 made from a negative site must not go on to be
    // replaced by the current site. Without a data module 0 stays 0 and shares its entry with the
    // negative sites.
    if (site < 0)
        site = 0;
    else if (site == 0 && m_dataModule)
        site = m_dataModule->CurrentSiteId();
    return FetchLookupDS(QStringLiteral("get_system_brands"), QVariant(), site, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetStyleSheetDS(int styleSetId, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_style_sheet"), QVariant(), styleSetId, {}, {}, {}, reload);
}

// Like the other getters without a `reload` parameter, it keeps serving the rows first loaded
// until one of the Invalidate methods drops the entry.
TDataSource *Tbase_datas_modul::GetBrandDS()
{
    return FetchLookupDS(QStringLiteral("get_brand"), QVariant());
}

TDataSource *Tbase_datas_modul::GetCurrencyDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_currency"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetLanguageDS()
{
    return FetchLookupDS(QStringLiteral("get_language"), QVariant());
}

// Three parameters are given, and `reload` keeps its default of false. Each combination of flags
// and number has its own entry.
TDataSource *Tbase_datas_modul::GetSiteDS(const QString &flag1, const QString &flag2, int number)
{
    return FetchLookupDS(QStringLiteral("get_site"), QVariant(), flag1, flag2, number);
}

TDataSource *Tbase_datas_modul::GetArtgroupTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_artgroup_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetCustypeTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_custype_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetPrefixGroupDS()
{
    return FetchLookupDS(QStringLiteral("get_prefix_group"), QVariant());
}

TDataSource *Tbase_datas_modul::GetArtUnitDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_art_unit"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetLostSaleTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_lost_sale_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetMarginDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_margin"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetHospiceStatcodeDS()
{
    return FetchLookupDS(QStringLiteral("get_hospice_statcode"), QVariant());
}

TDataSource *Tbase_datas_modul::GetDerivativeDS()
{
    return FetchLookupDS(QStringLiteral("get_derivative"), QVariant());
}

TDataSource *Tbase_datas_modul::GetBmiCategoryDS()
{
    return FetchLookupDS(QStringLiteral("get_bmi_category"), QVariant());
}

TDataSource *Tbase_datas_modul::GetVehicleClassDS()
{
    return FetchLookupDS(QStringLiteral("get_vehicle_class"), QVariant());
}

TDataSource *Tbase_datas_modul::GetInstrumentDS()
{
    return FetchLookupDS(QStringLiteral("get_instrument"), QVariant());
}

TDataSource *Tbase_datas_modul::GetInternalVoucherTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_internal_voucher_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetLabourSkillDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_labour_skill"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetInvTransmissionTypesDS()
{
    return FetchLookupDS(QStringLiteral("get_inv_transmission_types"), QVariant());
}

TDataSource *Tbase_datas_modul::GetInvTransmissionStateDS()
{
    return FetchLookupDS(QStringLiteral("get_inv_transmission_state"), QVariant());
}

TDataSource *Tbase_datas_modul::GetWorkTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_work_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetMarginRangesDS()
{
    return FetchLookupDS(QStringLiteral("get_margin_ranges"), QVariant());
}

TDataSource *Tbase_datas_modul::GetKshTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_ksh_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetTaxcodeDS()
{
    return FetchLookupDS(QStringLiteral("get_taxcode"), QVariant());
}

TDataSource *Tbase_datas_modul::GetCostcoverDS()
{
    return FetchLookupDS(QStringLiteral("get_costcover"), QVariant());
}

TDataSource *Tbase_datas_modul::GetVoucherTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_voucher_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetStatcodeTypeDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_statcode_type"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetDiscountGroupDS()
{
    return FetchLookupDS(QStringLiteral("get_discount_group"), QVariant());
}

TDataSource *Tbase_datas_modul::GetMovetypeBookDS()
{
    return FetchLookupDS(QStringLiteral("get_movetype_book"), QVariant());
}

TDataSource *Tbase_datas_modul::GetColourDS()
{
    return FetchLookupDS(QStringLiteral("get_colour"), QVariant());
}

TDataSource *Tbase_datas_modul::GetSearchtypeDS()
{
    return FetchLookupDS(QStringLiteral("get_searchtype"), QVariant());
}

TDataSource *Tbase_datas_modul::GetShipmentTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_shipment_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetSupplierPriceTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_supplier_price_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetFluidsDS()
{
    return FetchLookupDS(QStringLiteral("get_fluids"), QVariant());
}

TDataSource *Tbase_datas_modul::GetSrvMarketingCampaignDS()
{
    return FetchLookupDS(QStringLiteral("get_srv_marketing_campaign"), QVariant());
}

TDataSource *Tbase_datas_modul::GetArtBookingGroupDS()
{
    return FetchLookupDS(QStringLiteral("get_art_booking_group"), QVariant());
}

TDataSource *Tbase_datas_modul::GetWorkformPaytypeDS()
{
    return FetchLookupDS(QStringLiteral("get_workform_paytype"), QVariant());
}

TDataSource *Tbase_datas_modul::GetConditionDS()
{
    return FetchLookupDS(QStringLiteral("get_condition"), QVariant());
}

TDataSource *Tbase_datas_modul::GetGuarClaimTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_guar_claim_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetChangeVin1DS()
{
    return FetchLookupDS(QStringLiteral("get_change_vin_1"), QVariant());
}

TDataSource *Tbase_datas_modul::GetOwsStatusDS()
{
    return FetchLookupDS(QStringLiteral("get_ows_status"), QVariant());
}

TDataSource *Tbase_datas_modul::GetVinWmiBrandDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_vin_wmi_brand"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetSalesCategoryDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_sales_category"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetGkElabeJogcimekDS()
{
    return FetchLookupDS(QStringLiteral("get_gk_elabe_jogcimek"), QVariant());
}

TDataSource *Tbase_datas_modul::GetServerJobStateDS()
{
    return FetchLookupDS(QStringLiteral("get_server_job_state"), QVariant());
}

TDataSource *Tbase_datas_modul::GetZizTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_ziz_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetFileFormatTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_file_format_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetInvPrefixDS()
{
    return FetchLookupDS(QStringLiteral("get_inv_prefix"), QVariant());
}

TDataSource *Tbase_datas_modul::GetPriceMultiplierTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_price_multiplier_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetFileLineTabTypesDS()
{
    return FetchLookupDS(QStringLiteral("get_file_line_tab_types"), QVariant());
}

TDataSource *Tbase_datas_modul::GetFileFieldTypesDS()
{
    return FetchLookupDS(QStringLiteral("get_file_field_types"), QVariant());
}

TDataSource *Tbase_datas_modul::GetSprintSaleTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_sprint_sale_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetCustomerAccountTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_customer_account_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetFelszolitasTipusDS()
{
    return FetchLookupDS(QStringLiteral("get_felszolitas_tipus"), QVariant());
}

TDataSource *Tbase_datas_modul::GetCountryCodeDS()
{
    return FetchLookupDS(QStringLiteral("get_country_code"), QVariant());
}

TDataSource *Tbase_datas_modul::GetLast12MonthDS()
{
    return FetchLookupDS(QStringLiteral("get_last_12_month"), QVariant());
}

TDataSource *Tbase_datas_modul::GetQrcodeTypesDS()
{
    return FetchLookupDS(QStringLiteral("get_qrcode_types"), QVariant());
}

TDataSource *Tbase_datas_modul::GetCusAddressKindDS()
{
    return FetchLookupDS(QStringLiteral("get_cus_address_kind"), QVariant());
}

TDataSource *Tbase_datas_modul::GetWkfChecklistNamesDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_wkf_checklist_names"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetAttachmentTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_attachment_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetStockTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_stock_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetSupOrderTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_sup_order_type"), QVariant());
}

TDataSource *Tbase_datas_modul::GetBordtypeDS()
{
    return FetchLookupDS(QStringLiteral("get_bordtype"), QVariant());
}

// One of the two getters that name another interface; `false` is written out only because the
// interface name follows it in the parameter list.
TDataSource *Tbase_datas_modul::GetVolmServiceCategoryDS()
{
    return FetchLookupDS(QStringLiteral("get_volm_service_category"), QVariant(), {}, {}, {}, {}, false, QStringLiteral("VolmInterface"));
}

TDataSource *Tbase_datas_modul::GetVolmMobilitiesCategoryDS()
{
    return FetchLookupDS(QStringLiteral("get_volm_mobilities_category"), QVariant(), {}, {}, {}, {}, false, QStringLiteral("VolmInterface"));
}

TDataSource *Tbase_datas_modul::GetEmailRoleDS()
{
    return FetchLookupDS(QStringLiteral("get_email_role"), QVariant());
}

// The role is part of the key, so each role asked for is fetched once and kept beside the others.
TDataSource *Tbase_datas_modul::GetUsersHasRoleDS(const QString &roleName)
{
    return FetchLookupDS(QStringLiteral("get_users_has_role"), QVariant(), roleName, {}, {}, {});
}

// An int is never a null parameter, so the fourth value keeps all four in the call even when it is
// 0.
TDataSource *Tbase_datas_modul::GetInvbookDS(int p1, const QString &p2, int p3, int p4)
{
    return FetchLookupDS(QStringLiteral("get_invbook"), QVariant(), p1, p2, p3, p4);
}

TDataSource *Tbase_datas_modul::GetBankDS(const QString &p1, const QString &p2, const QString &p3, const QString &p4)
{
    return FetchLookupDS(QStringLiteral("get_bank"), QVariant(), p1, p2, p3, p4);
}

TDataSource *Tbase_datas_modul::GetReplacementDS(const QString &p1)
{
    return FetchLookupDS(QStringLiteral("get_replacement"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetArtgroupDS(int p1, const QString &p2, const QString &p3, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_artgroup"), QVariant(), p1, p2, p3, {}, reload);
}

TDataSource *Tbase_datas_modul::GetCustypeDS(const QString &p1, const QString &p2)
{
    return FetchLookupDS(QStringLiteral("get_custype"), QVariant(), p1, p2, {}, {});
}

TDataSource *Tbase_datas_modul::GetInvTypeDS(int p1)
{
    return FetchLookupDS(QStringLiteral("get_inv_type"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetUserDS(int p1)
{
    return FetchLookupDS(QStringLiteral("get_user"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetWkfFootersDS(const QString &p1)
{
    return FetchLookupDS(QStringLiteral("get_wkf_footers"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetFootersDS(int p1)
{
    return FetchLookupDS(QStringLiteral("get_footers"), QVariant(), p1, {}, {}, {});
}

// A reload concerns only the entry with exactly these four values; lists fetched for other
// combinations keep their rows. The same holds for the other getters that take both parameters and
// `reload`.
TDataSource *Tbase_datas_modul::GetWorkersDS(const QString &p1, int p2, int p3, const QString &p4, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_workers"), QVariant(), p1, p2, p3, p4, reload);
}

TDataSource *Tbase_datas_modul::GetWorkersByCodeDS(int p1, const QString &p2, int p3)
{
    return FetchLookupDS(QStringLiteral("get_workers_by_code"), QVariant(), p1, p2, p3, {});
}

TDataSource *Tbase_datas_modul::GetUserStatcodeDS(int statcodeType)
{
    return FetchLookupDS(QStringLiteral("get_user_statcode"), QVariant(), statcodeType, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetMovetypesDS(const QString &p1, int p2)
{
    return FetchLookupDS(QStringLiteral("get_movetypes"), QVariant(), p1, p2, {}, {});
}

TDataSource *Tbase_datas_modul::GetWorkStatusDS(const QString &p1, const QString &p2, const QString &p3, const QString &p4)
{
    return FetchLookupDS(QStringLiteral("get_work_status"), QVariant(), p1, p2, p3, p4);
}

TDataSource *Tbase_datas_modul::GetWorkitemTypeDS(const QString &p1, int p2)
{
    return FetchLookupDS(QStringLiteral("get_workitem_type"), QVariant(), p1, p2, {}, {});
}

// Shares its server list with GetSiteStockDS, which passes the third value as a number instead of
// a text.
TDataSource *Tbase_datas_modul::GetStockDS(const QString &p1, const QString &p2, const QString &p3, const QString &p4)
{
    return FetchLookupDS(QStringLiteral("get_stock"), QVariant(), p1, p2, p3, p4);
}

// With the third value 3 here and "3" in GetStockDS, and the rest equal, both calls build the same
// key. The types differ, though, so two entries are kept and two server calls made;
// InvalidateLookupDS with those values drops both.
TDataSource *Tbase_datas_modul::GetSiteStockDS(const QString &p1, const QString &p2, int p3, const QString &p4)
{
    return FetchLookupDS(QStringLiteral("get_stock"), QVariant(), p1, p2, p3, p4);
}

TDataSource *Tbase_datas_modul::GetMoveTempTypeDS(const QString &p1)
{
    return FetchLookupDS(QStringLiteral("get_move_temp_type"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetBuyerOrderTypeDS(int p1, const QString &p2, const QString &p3, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_buyer_order_type"), QVariant(), p1, p2, p3, {}, reload);
}

TDataSource *Tbase_datas_modul::GetOrderTypeDS(const QString &p1, const QString &p2)
{
    return FetchLookupDS(QStringLiteral("get_order_type"), QVariant(), p1, p2, {}, {});
}

TDataSource *Tbase_datas_modul::GetCustypeWorkersDS(int p1, int p2, int p3)
{
    return FetchLookupDS(QStringLiteral("get_custype_workers"), QVariant(), p1, p2, p3, {});
}

TDataSource *Tbase_datas_modul::GetJobTypeDS(int p1, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_job_type"), QVariant(), p1, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetWscheduleTypeDS(const QString &p1)
{
    return FetchLookupDS(QStringLiteral("get_wschedule_type"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetPrintersDS(const QString &p1, const QString &p2)
{
    return FetchLookupDS(QStringLiteral("get_printers"), QVariant(), p1, p2, {}, {});
}

TDataSource *Tbase_datas_modul::GetOrignDS(const QString &p1)
{
    return FetchLookupDS(QStringLiteral("get_orign"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetExportTypeDS(int p1)
{
    return FetchLookupDS(QStringLiteral("get_export_type"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetGuarProgramcodeDS(const QString &p1, const QString &p2, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_guar_programcode"), QVariant(), p1, p2, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetAccessoriesDS(const QString &p1)
{
    return FetchLookupDS(QStringLiteral("get_accessories"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetOrderStateDS(const QString &p1, const QString &p2)
{
    return FetchLookupDS(QStringLiteral("get_order_state"), QVariant(), p1, p2, {}, {});
}

TDataSource *Tbase_datas_modul::GetRezsiDataDS(const QString &fieldName)
{
    return FetchLookupDS(QStringLiteral("get_rezsi_data"), QVariant(), fieldName, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetOwsPseudoCodesDS(int p1, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_ows_pseudo_codes"), QVariant(), p1, {}, {}, {}, reload);
}

// The list is "get_copy_text", a different one from the "get_copytext" of GetCopytextByIdDS.
// Invalidating one of the names leaves the other's entries in place.
TDataSource *Tbase_datas_modul::GetCopyTextDS(const QString &p1)
{
    return FetchLookupDS(QStringLiteral("get_copy_text"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetParamsNameDS(const QString &tableName)
{
    return FetchLookupDS(QStringLiteral("get_params_name"), QVariant(), tableName, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetServiceMaxdiscountsDS(int userId)
{
    return FetchLookupDS(QStringLiteral("get_service_maxdiscounts"), QVariant(), userId, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetDefaultSscDS(int userId)
{
    return FetchLookupDS(QStringLiteral("get_default_ssc"), QVariant(), userId, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetFileFormatDS(const QString &p1, const QString &p2, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_file_format"), QVariant(), p1, p2, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetChecklistDenialReasonsDS(int p1, int p2)
{
    return FetchLookupDS(QStringLiteral("get_checklist_denial_reasons"), QVariant(), p1, p2, {}, {});
}

TDataSource *Tbase_datas_modul::GetDeferredReasonsDS(const QString &p1, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_deferred_reasons"), QVariant(), p1, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetPartSuppliersDS(int p1, const QString &p2, const QString &p3, const QString &p4, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_part_suppliers"), QVariant(), p1, p2, p3, p4, reload);
}

TDataSource *Tbase_datas_modul::GetFileLinetypesDS(const QString &p1)
{
    return FetchLookupDS(QStringLiteral("get_file_linetypes"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetInterfaceTypeDS(int p1, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_interface_type"), QVariant(), p1, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetUserByCodeDS(int p1, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_user_by_code"), QVariant(), p1, {}, {}, {}, reload);
}

// With 1, 2, 3 and 4 the key is "ds_get_prefix_1_2_3_4", the plain form in which every place is
// filled.
TDataSource *Tbase_datas_modul::GetPrefixDS(int p1, int p2, int p3, int p4, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_prefix"), QVariant(), p1, p2, p3, p4, reload);
}

TDataSource *Tbase_datas_modul::GetCreditNoteLinkDS(const QString &p1, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_credit_note_link"), QVariant(), p1, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetInterfaceDealerCodeDS(const QString &p1, const QString &p2)
{
    return FetchLookupDS(QStringLiteral("get_interface_dealer_code"), QVariant(), p1, p2, {}, {});
}

TDataSource *Tbase_datas_modul::GetSmFunctioncodesDS(const QString &p1)
{
    return FetchLookupDS(QStringLiteral("get_sm_functioncodes"), QVariant(), p1, {}, {}, {});
}

TDataSource *Tbase_datas_modul::GetWorkOrderProductLineDS(const QString &p1, const QString &p2, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_work_order_product_line"), QVariant(), p1, p2, {}, {}, reload);
}

// The getter here that can return null by its own choice, so callers have to test the result
// before using it.
TDataSource *Tbase_datas_modul::GetCopytextByIdDS(int id)
{
    if (id <= 0)
        return nullptr;
    return FetchLookupDS(QStringLiteral("get_copytext"), QVariant(), id);
}

// With the flag set, `p4` is dropped before the key is made, so calls that differ only in `p4`
// share one entry. With the flag clear it is sent and separates them.
TDataSource *Tbase_datas_modul::GetCashDS(bool flag, const QString &p2, const QString &p3, const QString &p4)
{
    if (flag)
        return FetchLookupDS(QStringLiteral("get_cash"), QVariant(), QStringLiteral(""), p2, p3);
    return FetchLookupDS(QStringLiteral("get_cash"), QVariant(), QStringLiteral("y"), p2, p3, p4);
}

TDataSource *Tbase_datas_modul::GetLabourCategoryDS(int id, const QString &p2, int p3, bool reload)
{
    // Stays null for a negative id. That null is still sent, because the int in third place
    // follows it: id -1 gives (null, p2, p3), id 7 gives (7, p2, p3).
    QVariant first;
    if (id > 0)
        first = id;
    else if (id == 0)
        first = m_dataModule ? m_dataModule->CurrentSiteId() : 0;
    return FetchLookupDS(QStringLiteral("get_labour_category"), QVariant(), first, p2, p3, {}, reload);
}

// Reads the current brand at every call, so after a change of brand the next request finds or
// makes the entry of the new brand, while the old brand's entry stays cached.
TDataSource *Tbase_datas_modul::GetForemenDS(const QString &p2, int p3)
{
    return GetForemenDS(currentBrand(), p2, p3);
}

// The brand goes to the server unchanged; the session's brand is not put in place of 0 here.
TDataSource *Tbase_datas_modul::GetForemenDS(int brand, const QString &p2, int p3)
{
    return FetchLookupDS(QStringLiteral("get_foremen"), QVariant(), brand, p2, p3);
}

// The brand is part of the key, so each brand has its own list. InvalidateLookupDS therefore needs
// the brand as its first text to drop one of them.
TDataSource *Tbase_datas_modul::GetCarTypeDS()
{
    return FetchLookupDS(QStringLiteral("get_car_type"), QVariant(), currentBrand());
}

TDataSource *Tbase_datas_modul::GetChecklistMasterdataDS()
{
    return FetchLookupDS(QStringLiteral("get_checklist_masterdata"), QVariant(), currentBrand());
}

// Searches the list row by row and returns the first match, compared with case. The first use for
// a brand may block on a server call, as it goes through the getter.
QString Tbase_datas_modul::ChecklistMasterdataValue(const QString &key)
{
    // The whole body is inside, since the fetch itself can throw. An empty result can mean a
    // failed fetch, an absent column, no such key or an empty value; callers cannot tell these
    // apart.
    try {
        const TDataSource *source = GetChecklistMasterdataDS();
        // Each pointer depends on the one before it, so a missing source, a closed data set or an
        // absent column leaves `values` null, and the loop condition then ends the search before
        // any row is read.
        const TDataSet *rows = source ? source->DataSet() : nullptr;
        const TField *keys = rows && rows->Active() ? rows->FindField(QStringLiteral("key")) : nullptr;
        const TField *values = keys ? rows->FindField(QStringLiteral("Value")) : nullptr;
        for (int r = 0; values && r < rows->RecordCount(); ++r)
            if (rows->ValueAt(r, keys).toString() == key)
                return rows->ValueAt(r, values).toString();
    } catch (const std::exception &) {
        // Without the master data the callers keep their common names.
    }
    return QString();
}

// The flag is turned into a text before the key is made, so the two settings are cached apart.
TDataSource *Tbase_datas_modul::GetPtypeTypeDS(bool flag)
{
    return FetchLookupDS(QStringLiteral("get_ptype_type"), QVariant(), flag ? QStringLiteral("y") : QString());
}

// The order for the server differs from that of the arguments: (1, "x", 2) is sent as ("x", 2, 1)
// and cached under "ds_get_versioned_data_value_x_2_1_".
TDataSource *Tbase_datas_modul::GetVersionedDataValueDS(int a, const QString &text, int b)
{
    return FetchLookupDS(QStringLiteral("get_versioned_data_value"), QVariant(), text, b, a);
}

// As the argument reaches neither the key nor the call, every value gives the same entry.
TDataSource *Tbase_datas_modul::GetInvMemoDS(int)
{
    return FetchLookupDS(QStringLiteral("get_inv_memo"), QVariant());
}

// Gives 0 without a data module. The member is a QPointer, so the test also covers a module
// destroyed in the meantime.
int Tbase_datas_modul::currentBrand() const
{
    return m_dataModule ? m_dataModule->CurrentBrandId() : 0;
}

// Uses the list name and empty parameters of GetUserSitesDS, so that getter later finds these rows
// without a call. With `reload` false, a list that is already loaded wins over the reply; pass
// true to replace its rows.
TDataSource *Tbase_datas_modul::LoadUserSitesDS(const QVariant &reply, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_user_sites"), reply, {}, {}, {}, {}, reload);
}

// Fills the entry that GetSystemSitesDS looks up, under the same rules for `reload` and a blank
// reply as LoadUserSitesDS.
TDataSource *Tbase_datas_modul::LoadSystemSitesDS(const QVariant &reply, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_system_sites"), reply, {}, {}, {}, {}, reload);
}

// Feeds two places: the cached entry for the site, and the module's own q_system_brands, where the
// rows of successive calls collect. The source and its data set can be used without a null test,
// because FetchLookupDS returns only entries that have both.
TDataSource *Tbase_datas_modul::LoadSystemBrandsDS(const QVariant &reply, int site, bool reload)
{
    TDataSource *source = FetchLookupDS(QStringLiteral("get_system_brands"), reply, site, {}, {}, {}, reload);
    TDataSet *loaded = source->DataSet();
    TZRpcClientDBDataset *target = m_systemBrands.get();
    // The first call gives q_system_brands its structure, copied from the loaded list. The
    // definitions have to be complete before Open(); later calls keep the structure and only add
    // rows.
    if (!target->Active()) {
        target->FieldDefs().Clear();
        for (int i = 0; i < loaded->FieldCount(); ++i)
            target->FieldDefs().Add(loaded->Fields(i)->FieldName(), loaded->Fields(i)->DataType(),
                                    loaded->Fields(i)->Size());
        target->Open();
    }
    for (int row = 0; row < loaded->RecordCount(); ++row) {
        QVariantList values;
        // Goes through the target's fields and finds each by name, so a different column order in
        // a later reply does no harm. With target fields A and B and a reply holding B and C, the
        // row becomes (null, B's value) and C is left out.
        for (int i = 0; i < target->FieldCount(); ++i) {
            const TField *field = loaded->FindField(target->Fields(i)->FieldName());
            values << (field ? loaded->ValueAt(row, field) : QVariant());
        }
        target->AppendRecord(values);
    }
    return source;
}

// Shares its entry with GetStyleSheetDS for the same number.
TDataSource *Tbase_datas_modul::LoadStyleSheetDS(int number, const QVariant &reply, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_style_sheet"), reply, number, {}, {}, {}, reload);
}

// Compares keys only, not exact parameters, so it removes every entry whose parameters read the
// same as text: "3" drops the entry made with the int 3 as well. The data sources go with the
// entries, so controls must no longer use them.
void Tbase_datas_modul::InvalidateLookupDS(const QString &name, const QString &t1, const QString &t2,
                                           const QString &t3, const QString &t4)
{
    const QString key = LookupKey(name, t1, t2, t3, t4);
    std::erase_if(m_entries, [&key](const std::unique_ptr<Entry> &e) { return e->key == key; });
}

void Tbase_datas_modul::InvalidateLookupDSAll(const QString &name)
{
    // The end of the name is not marked, so longer names with the same beginning match too:
    // "get_user" also drops the entries of "get_user_sites" and "get_user_by_code".
    const QString part = QStringLiteral("ds_") + name;
    std::erase_if(m_entries, [&part](const std::unique_ptr<Entry> &e) { return e->key.contains(part); });
}

// The pointer remains valid for the module's lifetime: pictures are only ever added, and each sits
// in its own allocation that growth of the vector does not move.
const QImage *Tbase_datas_modul::GetPictureBuffer(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (const auto &buffer : m_pictures)
        if (buffer->name == name)
            return &buffer->picture;
    // The buffer is loaded by its constructor, and a name left empty afterwards is the sign that
    // nothing was found. Such a buffer is discarded instead of stored.
    auto made = std::make_unique<Tpicture_buffer>(m_session, name);
    if (made->name.isEmpty())
        return nullptr;
    m_pictures.push_back(std::move(made));
    return &m_pictures.back()->picture;
}

// The first picture under a name stays: data for a name already kept is ignored, so this cannot be
// used to replace a picture.
void Tbase_datas_modul::PutPictureBuffer(const QString &name, const QString &data)
{
    if (name.isEmpty())
        return;
    for (const auto &buffer : m_pictures)
        if (buffer->name == name)
            return;
    auto made = std::make_unique<Tpicture_buffer>(m_session, name, data);
    if (!made->name.isEmpty())
        m_pictures.push_back(std::move(made));
}

// `width` and `height` go both ways: on a first request they are handed to the new buffer, and on
// success they receive the size it holds. Once the name is kept, the incoming size and text have
// no effect. For an empty name both are left as they were.
const QByteArray *Tbase_datas_modul::GetRichTextBuffer(const QString &name, int &width, int &height,
                                                       const QString &text)
{
    if (name.isEmpty())
        return nullptr;
    for (const auto &buffer : m_richTexts)
        if (buffer->name == name) {
            width = buffer->width;
            height = buffer->height;
            return &buffer->stream;
        }
    // The constructor takes the height before the width, the reverse of this method's own order.
    // Both are ints, so the compiler would not notice a swap.
    auto made = std::make_unique<TReachText_buffer>(m_session, name, height, width, text);
    if (made->name.isEmpty())
        return nullptr;
    width = made->width;
    height = made->height;
    // The size is read before the move, since `made` is empty afterwards; the result must come
    // from the stored element.
    m_richTexts.push_back(std::move(made));
    return &m_richTexts.back()->stream;
}

// Lets a later GetRichTextBuffer call find the text without building it again. As with pictures, a
// name already kept retains its first text and size.
void Tbase_datas_modul::PutRichTextBuffer(const QString &name, const QString &text, int width, int height)
{
    if (name.isEmpty())
        return;
    for (const auto &buffer : m_richTexts)
        if (buffer->name == name)
            return;
    auto made = std::make_unique<TReachText_buffer>(m_session, name, height, width, text);
    if (!made->name.isEmpty())
        m_richTexts.push_back(std::move(made));
}
