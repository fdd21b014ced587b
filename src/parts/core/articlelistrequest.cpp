/*
 * Turns the part search criteria into the filter document and the column list of one request. A
 * given part id replaces the typed search fields, while the brand condition, site and price
 * settings apply either way. The typed number passes through ArticleNumberLikeValue first, and its
 * cleaned form decides both which number keys are sent and whether it restricts the search. The
 * order of the steps matters, because several kinds of search share the searchtype and searchvalue
 * keys.
 */
#include "parts/core/articlelistrequest.h"

#include "base/jsondoc.h"
#include "framework/sqlbuilders.h"

namespace {

const QString kYes = QStringLiteral("y");

// Expects a value that is not empty: with byPart an empty one would turn into a bare %, which
// matches any text.
QString withLeadingPercent(const QString &value, bool byPart)
{
    return byPart && !value.startsWith(u'%') ? u'%' + value : value;
}

} // namespace

QString ArticleNumberLikeValue(const QString &typed)
{
    QString value = EscapeSqlQuotes(WildcardToLike(typed.trimmed()).toUpper());
    // The trailing percent goes only if something stands before it: AB12% becomes AB12, a lone %
    // stays, and AB%% keeps one.
    if (value.size() > 1 && value.endsWith(u'%'))
        value.chop(1);
    return value;
}

TArticleListRequest BuildArticleListRequest(const TArticleSearchCriteria &c)
{
    TArticleListRequest out;
    QVariant &doc = out.document;
    JsonNewObject(doc);
    QStringList &columns = out.columns;
    out.shownNumber = c.number;

    if (c.stockData) {
        columns << QStringLiteral("locator") << QStringLiteral("free_store") << QStringLiteral("full_store")
                << QStringLiteral("othersite_store") << QStringLiteral("service_min");
        if (c.systemType == 5)
            columns << QStringLiteral("free_store_link");
        if (c.hospice)
            columns << QStringLiteral("hospice_q");
    }
    columns << QStringLiteral("artgroup") << QStringLiteral("factory_statcode") << QStringLiteral("sellprice_b")
            << QStringLiteral("replacement") << QStringLiteral("buyer_order") << QStringLiteral("supplier_order");
    if (c.photos)
        columns << QStringLiteral("part_foto_no");
    if (c.lastSupplyWarningDays >= 1)
        columns << QStringLiteral("last_move_dates");

    if (!c.brandCondition.isEmpty())
        JsonPut(doc, QStringLiteral("agsql"), c.brandCondition);

    QString number;
    const QString name = c.name.trimmed();
    // A part id skips the typed fields altogether, so number stays empty and the request counts as
    // restricted through the id.
    if (c.partId > 0) {
        JsonPut(doc, QStringLiteral("art_id"), c.partId);
    } else {
        // The default of 0 asks for stored parts only; a choice of 2 sends neither key.
        if (c.storedChoice == 0)
            JsonPut(doc, QStringLiteral("only_stored"), kYes);
        else if (c.storedChoice == 1)
            JsonPut(doc, QStringLiteral("only_not_stored"), kYes);
        if (c.needChangePart == 1)
            JsonPut(doc, QStringLiteral("not_need_changepart"), kYes);
        else if (c.needChangePart == 2)
            JsonPut(doc, QStringLiteral("not_need_changepart"), QStringLiteral("N"));

        number = ArticleNumberLikeValue(c.number);
        if (!number.isEmpty() && c.barcode) {
            number.replace(u'ö', u'0').replace(u'Ö', u'0');
            const bool brandWithoutRequirement = c.mainWindowShowsBrand && !c.mainBrandRequired;
            // Without barcodePartNumber the code goes out as a search of type 3, with it as an
            // exact part number. When the main window shows a brand that is not required, both
            // forms are sent.
            if (!c.barcodePartNumber || brandWithoutRequirement) {
                JsonPut(doc, QStringLiteral("searchtype"), 3);
                JsonPut(doc, QStringLiteral("searchvalue"), number);
            }
            if (c.barcodePartNumber || brandWithoutRequirement) {
                JsonPut(doc, QStringLiteral("art_number"), number);
                JsonPut(doc, QStringLiteral("art_number_eq"), QStringLiteral("="));
            }
            if (c.uniqueBarcodeSuppliers) {
                JsonPut(doc, QStringLiteral("searchvalue"), number);
                JsonPut(doc, QStringLiteral("unique_barcode"), kYes);
            }
            // Taken from the typed text and not from number, so the edit keeps its letter case and
            // single apostrophes: aö12 shows as a012.
            out.shownNumber = c.number.trimmed().replace(u'ö', u'0').replace(u'Ö', u'0');
        } else if (!number.isEmpty() && c.customerPartNumber) {
            JsonPut(doc, QStringLiteral("cus_partnumber"), c.buyerId);
            JsonPut(doc, QStringLiteral("art_number"), withLeadingPercent(number, c.byPart));
        } else if (!number.isEmpty()) {
            JsonPut(doc, QStringLiteral("art_number_eq"), QStringLiteral("like"));
            JsonPut(doc, QStringLiteral("art_number"), withLeadingPercent(number, c.byPart));
        } else {
            // Also reached when barcode is set but nothing was typed; art_number is then a single
            // space and is not left out.
            JsonPut(doc, QStringLiteral("art_number"), QStringLiteral(" "));
        }
        if (!name.isEmpty())
            JsonPut(doc, QStringLiteral("description"), withLeadingPercent(name, c.byPart));
        if (c.partGroupId > 0)
            JsonPut(doc, QStringLiteral("artgroup"), c.partGroupId);
        if (c.bookingGroupId > 0)
            JsonPut(doc, QStringLiteral("art_booking_group_id"), c.bookingGroupId);
        if (!c.factoryNumber.trimmed().isEmpty()) {
            JsonPut(doc, QStringLiteral("searchtype"), 2);
            JsonPut(doc, QStringLiteral("searchvalue"), c.factoryNumber.trimmed());
        }
        if (c.permanent)
            JsonPut(doc, QStringLiteral("permanent"), kYes);
        if (c.changeGroupMode)
            JsonPut(doc, QStringLiteral("change_group"), kYes);
        if (c.synonyms)
            JsonPut(doc, QStringLiteral("need_synonym"), kYes);
        if (c.bookingGroupId > 0)
            JsonPut(doc, QStringLiteral("art_booking_group"), c.bookingGroupId);
        // Comes last of the three searches that use searchtype and searchvalue, after barcode and
        // factory number. It sends number without the leading percent that byPart adds to
        // art_number.
        if (!number.isEmpty() && c.replacements) {
            JsonPut(doc, QStringLiteral("searchtype"), 1);
            JsonPut(doc, QStringLiteral("searchvalue"), number);
            if (c.changeGroupMode)
                JsonPut(doc, QStringLiteral("need_change_group"), kYes);
        }
        if (c.defaultSupplierId > 0)
            JsonPut(doc, QStringLiteral("def_supplier"), c.defaultSupplierId);
        if (c.partMenus)
            JsonPut(doc, QStringLiteral("menu"), kYes);
        if (!c.vehicleTypeCode.isEmpty())
            JsonPut(doc, QStringLiteral("car_type_code"), c.vehicleTypeCode);
    }
    // Looks at the trimmed texts, so blanks alone do not restrict. A brand, default supplier or
    // vehicle type on its own does not either.
    out.restricted = c.partId > 0 || !number.isEmpty() || !name.isEmpty() || c.partGroupId > 0 ||
                     c.bookingGroupId > 0 || !c.factoryNumber.trimmed().isEmpty();

    if (c.uniqueSiteSupplier)
        JsonPut(doc, QStringLiteral("partnumber_unique_site_supplier"), kYes);
    // The column and the buyer go together: cus_id is sent only when the discount price is asked
    // for.
    if (c.discountPrice) {
        columns << QStringLiteral("discount_price_b");
        JsonPut(doc, QStringLiteral("cus_id"), c.buyerId);
    }
    if (c.actionPrice)
        columns << QStringLiteral("action_price_b");
    // Sent with every request, even when the site is 0.
    JsonPut(doc, QStringLiteral("site_id"), c.siteId);
    if (c.raisedPrice)
        JsonPut(doc, QStringLiteral("sell_price_1"), kYes);
    if (c.marginColumns)
        columns << QStringLiteral("margin_name") << QStringLiteral("margin_code");
    if (c.minOrderColumn)
        columns << QStringLiteral("min_order_quantity");
    if (c.memoEnabled)
        columns << QStringLiteral("memo");
    return out;
}
