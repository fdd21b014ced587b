// The part selection of the item forms: the direct lookup of a typed part number
// (ARTICLE_DATAS), the part search window when the hit does not suit the form, and the
// article data filled into the form; the customer articles of supplier numbers.

#include "shell/partselection.h"
#include "shell/datamod.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/procparams_p.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

using qiro::detail::FlagOrNull;
using qiro::detail::IdOrNull;
using qiro::detail::ProcWriter;

namespace {

// Copies the edit's palette and changes the Text role alone, so the other colours of the edit
// stay. ReadArticleData marks a supplier's article that is no stock part in red this way.
void partselectionSetTextColor(QWidget *edit, const QColor &color)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, color);
    edit->setPalette(palette);
}

// A null edit is skipped, so callers can pass the context's edits unchecked; a form sets just the
// ones it shows.
void partselectionSet(TZCustomNumEdit *edit, double value)
{
    if (edit)
        edit->SetValue(value);
}

} // namespace

// Reopens the unit list for one article, named in one of two ways: a stock part by articleId with
// supplier 0 and an empty number, or a supplier's article by supplierId and partNumber with
// articleId 0.
void Tdata_mod::OpenArtUnits(int articleId, int supplierId, const QString &partNumber)
{
    TZRpcClientDBQuery *q = m_qArtUnit.get();
    // Closed before the parameters change, so that Open fetches the units of the new article
    // instead of keeping the former rows.
    q->Close();
    const auto set = [q](const char *name, TFieldType type, const QVariant &value) {
        qiro::Param *p = q->ParamByName(QString::fromLatin1(name));
        p->dataType = type;
        p->value = value;
    };
    set("langid", ftInteger, qiro::detail::CurrentLanguageNumber());
    set("artid", ftInteger, articleId);
    set("pcus", ftInteger, supplierId);
    set("artnumber", ftString, partNumber);
    q->Open();
}

// Runs ARTICLE_DATAS and spreads its answer over the context and the form's edits. The ids and the
// stored flag go through the reference parameters, so the caller decides whether the context's own
// ids change: the direct lookup passes locals, the reload passes the context's fields.
void Tdata_mod::ReadArticleData(int &partId, int &supplierId, bool &stored, TItemFormContext &ctx,
                                const QString &number, bool firstSearch, bool uniqueBarcode)
{
    // Must be taken before the call: a part id given by the caller is kept together with its
    // supplier, whatever the procedure returns in these two parameters.
    const bool hadPart = partId > 0;
    const bool showsBrand = !m_currentBrandName.isEmpty() && m_currentBrandId > 0;
    ProcWriter w(m_stpCommon.get(), QStringLiteral("ARTICLE_DATAS"));
    // The "_not_need" flags are the reverse of what the form has: without a taxEdit,
    // taxvalue_not_need is set. The lost sale type goes along on the first search alone, so a
    // reload after the search window does not send it again.
    w.in(QStringLiteral("langid"), ftInteger, qiro::detail::CurrentLanguageNumber())
        .inout(QStringLiteral("artid"), ftInteger, IdOrNull(partId))
        .inout(QStringLiteral("pSUPPLIER"), ftInteger, IdOrNull(supplierId))
        .inout(QStringLiteral("wnumber"), ftString, number)
        .in(QStringLiteral("akt_cus"), ftInteger, IdOrNull(ctx.customerId))
        .in(QStringLiteral("PSTOCKID"), ftInteger, IdOrNull(ctx.stockId))
        .in(QStringLiteral("PCARGUID"), ftString, ctx.carGuid)
        .in(QStringLiteral("pricetype"), ftInteger, ctx.priceType)
        .in(QStringLiteral("supplierpricetype"), ftInteger, ctx.supplierPriceType)
        .in(QStringLiteral("pdec"), ftInteger, m_amountDecimals)
        .in(QStringLiteral("pservice"), ftString, FlagOrNull(ctx.service))
        .in(QStringLiteral("pcurrency"), ftInteger, IdOrNull(ctx.currencyId))
        .in(QStringLiteral("VOUCHERTYPE_2"), ftString, FlagOrNull(ctx.secondVoucherType))
        .in(QStringLiteral("need_locator"), ftString, FlagOrNull(ctx.locatorLabel != nullptr))
        .in(QStringLiteral("first_search"), ftString, FlagOrNull(firstSearch))
        .in(QStringLiteral("preplace"), ftString, FlagOrNull(true))
        .in(QStringLiteral("psysnonym"), ftString, FlagOrNull(true))
        .in(QStringLiteral("pstoremix"), ftString, FlagOrNull(GetSysParamFlag(QStringLiteral("store_mix"))))
        .in(QStringLiteral("pbrand"), ftInteger, showsBrand ? QVariant(m_currentBrandId) : QVariant())
        .in(QStringLiteral("taxvalue_not_need"), ftString, FlagOrNull(!ctx.taxEdit))
        .in(QStringLiteral("freevalue_not_need"), ftString, FlagOrNull(!ctx.freeEdit))
        .in(QStringLiteral("ServMinValue_not_need"), ftString, FlagOrNull(!ctx.serviceMinEdit))
        .in(QStringLiteral("pvhc_age_category_id"), ftInteger, IdOrNull(ctx.vhcAgeCategoryId))
        .in(QStringLiteral("plost_sale_type"), ftInteger,
            firstSearch ? IdOrNull(ctx.lostSaleType) : QVariant())
        .in(QStringLiteral("psell_price_1"), ftString, ctx.sellPrice1 ? QStringLiteral("y") : QString())
        .in(QStringLiteral("pworktype_id"), ftInteger, IdOrNull(ctx.workTypeId))
        .in(QStringLiteral("need_changepart"), ftString, FlagOrNull(ctx.needChangePart))
        .in(QStringLiteral("unique_barcode"), ftString, FlagOrNull(uniqueBarcode));
    // The outputs are declared as strings, the numeric ones too; integer() and number() convert
    // them when they are read below.
    for (const char *name :
         {"partname", "pstored", "pis_sprint_article", "akt_taxid", "akt_ksh_id", "partgroup_id", "akt_disc",
          "mdiscountid", "prefence_supl_price", "CurrencyEditDiscValue", "CurrencyEditPriceValue",
          "CurrencyEditTaxValue", "CurrencyEditfreeValue", "CurrencyEditservminvalue", "ComboEdittext",
          "LOCATORS", "pford_eurocode", "last_unit"})
        w.out(QString::fromLatin1(name), ftString);
    w.exec();

    if (!hadPart) {
        partId = w.integer(QStringLiteral("artid"));
        supplierId = w.integer(QStringLiteral("pSUPPLIER"));
    }
    const QString foundNumber = w.text(QStringLiteral("wnumber"));
    const QString name = w.text(QStringLiteral("partname"));
    // The first search alone rewrites the typed text. Without a name label, number and name share
    // the edit ("AB12" and "Filter" give "AB12 Filter"), which is why SelectPartForItem takes the
    // text before the first blank as the number.
    if (firstSearch && (partId > 0 || supplierId > 0) && ctx.partEdit) {
        if (ctx.nameLabel) {
            ctx.partEdit->setText(foundNumber);
            ctx.nameLabel->setText(name);
        } else {
            ctx.partEdit->setText(foundNumber + u' ' + name);
        }
    }
    stored = !w.text(QStringLiteral("pstored")).isEmpty();
    ctx.sprintArticle = w.text(QStringLiteral("pis_sprint_article"));
    ctx.taxId = w.integer(QStringLiteral("akt_taxid"));
    ctx.kshId = w.integer(QStringLiteral("akt_ksh_id"));
    ctx.partGroupId = w.integer(QStringLiteral("partgroup_id"));
    ctx.discountId = w.integer(QStringLiteral("akt_disc"));
    ctx.marketingDiscountId = w.integer(QStringLiteral("mdiscountid"));
    ctx.referenceSupplierPrice = w.number(QStringLiteral("prefence_supl_price"));
    ctx.dateTime = GetServerDateTime();

    ctx.discountValue = w.number(QStringLiteral("CurrencyEditDiscValue"));
    ctx.priceValue = w.number(QStringLiteral("CurrencyEditPriceValue"));
    // A negative list discount is a surcharge: it goes into the price.
    if (ctx.discountValue < 0 && GetSysParamFlag(QStringLiteral("not_list_negative_discount"))) {
        // A price of 1000 with a discount of -10 becomes 1000 * 1.10 = 1100. The discount is then
        // zeroed so that it does not count twice. This has to come before the price and discount
        // edits are filled below.
        ctx.priceValue = RoundDecimals(2, ctx.priceValue * (1 - ctx.discountValue / 100));
        ctx.discountValue = 0;
    }
    partselectionSet(ctx.taxEdit, w.number(QStringLiteral("CurrencyEditTaxValue")));
    partselectionSet(ctx.priceEdit, ctx.priceValue);
    partselectionSet(ctx.freeEdit, w.number(QStringLiteral("CurrencyEditfreeValue")));
    partselectionSet(ctx.serviceMinEdit, w.number(QStringLiteral("CurrencyEditservminvalue")));
    partselectionSet(ctx.discountEdit, ctx.discountValue);
    if (ctx.comboEdit)
        ctx.comboEdit->setText(w.text(QStringLiteral("ComboEdittext")));
    if (ctx.locatorLabel)
        ctx.locatorLabel->setText(w.text(QStringLiteral("LOCATORS")));
    // Back to the normal colour first, so that the red of an earlier supplier's article does not
    // stay on a stock part.
    if (ctx.partEdit)
        partselectionSetTextColor(ctx.partEdit, QApplication::palette().color(QPalette::WindowText));

    // With neither a stock part for a unit lookup nor a supplier's article with a number, the unit
    // query is left as it was.
    if (partId > 0 && ctx.unitLookup) {
        OpenArtUnits(partId, 0, QString());
    } else if (partId <= 0 && supplierId > 0 && !number.isEmpty()) {
        // A supplier's article that is no stock part.
        if (ctx.taxEdit && ctx.taxId != 0) {
            // Happens just when the procedure gave a tax id; without one the state of the edit is
            // left alone.
            ctx.taxEdit->SetExtEnabled(false);
            ctx.taxEdit->SetSoftDisabled(true);
        }
        if (ctx.partEdit)
            partselectionSetTextColor(ctx.partEdit, Qt::red);
        OpenArtUnits(0, supplierId, number);
    }
    const QString eurocode = w.text(QStringLiteral("pford_eurocode"));
    ctx.fordEurocode = eurocode;
    // Every zero is dropped, so "000" counts as no code, while "0120" becomes "12". The message
    // below shows the code as the procedure returned it.
    ctx.fordEurocode.remove(u'0');
    ctx.lastUnit = w.integer(QStringLiteral("last_unit"));
    if (ctx.unitLookup)
        ctx.unitLookup->SetKeyValue(ctx.lastUnit > 0 ? QVariant(ctx.lastUnit) : QVariant());
    // Readings with firstSearch set stay silent, so the direct lookup of a typed number does not
    // raise this warning.
    if (!firstSearch && ctx.warnEurocode && !ctx.fordEurocode.isEmpty() &&
        GetSysParamFlag(QStringLiteral("warning_on_eurocode")))
        qiro::detail::ShowShellMessage(FormatB(
            GetLangText(1002359, QStringLiteral("Figyelem! A cikkhez eurokód tartozik: %s")), {eurocode}));
}

// Tries the typed number directly, then opens the search window. True means that a direct hit was
// accepted or something was chosen in the window. False does not mean an untouched context: after
// a cancelled window the current item is normally read again.
bool Tdata_mod::SelectPartForItem(TItemFormContext &ctx, int acceptMode, const TPartSelectOptions &options)
{
    if (!ctx.partEdit)
        return false;
    const QString typed = ctx.partEdit->text();
    if (ctx.partId <= 0 && ctx.supplierId <= 0 && ctx.vehicleType.isEmpty() && !typed.isEmpty() &&
        options.directLookup && !GetSysParamFlag(QStringLiteral("always_return_1"))) {
        const bool hasUniqueParts = HasUniqueIdentifierQrSuppliers();
        // A lookup asked for as a unique barcode is skipped when no supplier uses unique
        // identifiers.
        if (!options.skipDirectLookup && !(options.uniqueBarcode && !hasUniqueParts)) {
            // Locals keep the context's ids and stored flag unchanged when the hit is refused. The
            // other context fields and the edits are already filled by then, whether the hit is
            // accepted or not.
            int part = 0;
            int supplier = ctx.supplierId;
            bool stored = false;
            ReadArticleData(part, supplier, stored, ctx, typed, true, hasUniqueParts);
            const bool hit = part > 0 || (ctx.supplierId <= 0 && supplier > 0);
            bool accepted = false;
            if (hit) {
                // Below 0 a stored hit passes, or any hit if the context was already marked
                // stored; 0 takes stored parts, 1 those not stored, 2 both. So a stored part found
                // in mode 1 is refused and the window opens.
                if (acceptMode < 0)
                    accepted = ctx.stored || stored;
                else if (acceptMode == 0)
                    accepted = stored;
                else if (acceptMode == 1)
                    accepted = !stored;
                else if (acceptMode == 2)
                    accepted = true;
            }
            if (accepted) {
                ctx.partId = part;
                ctx.supplierId = supplier;
                ctx.stored = stored;
                // The part takes the place of a service menu package chosen earlier.
                ctx.serviceMenuPackageId = 0;
                return true;
            }
        }
    }
    // False here says that nothing new was chosen; the item already set stays.
    if (options.noDialogWhenSet && (ctx.partId > 0 || ctx.supplierId > 0))
        return false;
    TPartSearchRequest request;
    // Read from the edit again instead of using typed, because the direct lookup may have replaced
    // the text with the number it found.
    request.partNumber = ctx.partEdit->text().section(u' ', 0, 0);
    request.vehicleType = ctx.vehicleType;
    request.acceptMode = acceptMode;
    request.brandFilter = options.brandFilter || !GetSysParamFlag(QStringLiteral("main_brand_required"));
    request.customerId = ctx.customerId;
    request.stockId = ctx.stockId;
    request.partId = ctx.partId;
    request.supplierId = ctx.supplierId;
    // A menu id asks the search to offer parts menus too.
    request.serviceMenuPackageId = ctx.serviceMenuPackageId;
    const bool chosen = TNeighbourServices::ShowPartSearch(request);
    // Cleared here because the menu branch below reads no article and would otherwise keep the
    // unit of the former item.
    ctx.lastUnit = 0;
    if (ctx.unitLookup)
        ctx.unitLookup->SetKeyValue(QVariant());
    if (chosen) {
        ctx.partId = request.partId;
        ctx.supplierId = request.supplierId;
        ctx.serviceMenuPackageId = request.serviceMenuPackageId;
        if (!request.chosenNumber.isEmpty())
            ctx.partEdit->setText(request.chosenNumber);
    }
    // Taken after the chosen number went into the edit, so the reload works with the new number.
    const QString number = ctx.partEdit->text().section(u' ', 0, 0);
    // A service menu package has no article to read: its price and free quantity come from two
    // database functions, and it counts as stored. After a cancelled window a package id still in
    // the context does not lead here.
    if (chosen && ctx.serviceMenuPackageId > 0) {
        QVariantList v;
        lookupRow({QStringLiteral("select art_menu_price_n(:art_menu_head_id) sellprice,  "
                                  "free_art_menu(:art_menu_head_id) free_store from dual")},
                  {{QStringLiteral("art_menu_head_id"), ftInteger, ctx.serviceMenuPackageId}},
                  {QStringLiteral("sellprice"), QStringLiteral("free_store")}, v);
        // QList::value() gives an invalid QVariant instead of failing when the lookup brought no
        // row.
        partselectionSet(ctx.priceEdit, JsonToFloatDef(v.value(0)));
        partselectionSet(ctx.freeEdit, JsonToFloatDef(v.value(1)));
        ctx.stored = true;
    } else if (!(options.noReload && ctx.partId <= 0)) {
        // Runs after a cancelled window too. noReload prevents it just when no part id is set; a
        // context with a part is read again regardless. The former item's tax and prices are
        // cleared before the new ones arrive.
        ctx.taxId = 0;
        ctx.kshId = 0;
        partselectionSet(ctx.taxEdit, 0);
        partselectionSet(ctx.priceEdit, 0);
        partselectionSet(ctx.freeEdit, 0);
        partselectionSet(ctx.serviceMinEdit, 0);
        // The context's own fields are passed by reference, so the ids and the stored flag are
        // updated in place. With firstSearch false the text of the part edit stays as it is.
        ReadArticleData(ctx.partId, ctx.supplierId, ctx.stored, ctx, number, false, false);
    }
    // For a menu package or a skipped reload lastUnit is still 0, which leaves the unit lookup
    // empty.
    if (ctx.unitLookup)
        ctx.unitLookup->SetKeyValue(ctx.lastUnit > 0 ? QVariant(ctx.lastUnit) : QVariant());
    return chosen;
}

bool Tdata_mod::SelectPartForItemStd(TItemFormContext &ctx, int acceptMode)
{
    return SelectPartForItem(ctx, acceptMode, TPartSelectOptions());
}

// Acceptance mode 2 takes a hit whether stored or not. The price type and the service flag stay in
// the context after the call, so later readings with it use them as well.
bool Tdata_mod::SelectPartForItemPriced(TItemFormContext &ctx, int priceType, bool service)
{
    ctx.priceType = priceType;
    ctx.service = service;
    TPartSelectOptions options;
    options.brandFilter = true;
    return SelectPartForItem(ctx, 2, options);
}

// Returns the procedure's pid, which is not necessarily an id: ResolveItemArticle treats -100 as a
// request for a part group. A partGroup of 0 stands for none given.
int Tdata_mod::InsertCustomerArticle(int partnerId, const QString &partNumber, int partGroup)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("INSERT_CUSART_ARTICLE"));
    w.in(QStringLiteral("pcus"), ftInteger, IdOrNull(partnerId))
        .in(QStringLiteral("pcode"), ftString, partNumber)
        .in(QStringLiteral("pgroup"), ftInteger, IdOrNull(partGroup))
        .in(QStringLiteral("plang"), ftInteger, qiro::detail::CurrentLanguageNumber())
        .in(QStringLiteral("pcommit"), ftString, QStringLiteral("y"))
        .out(QStringLiteral("pid"), ftInteger);
    w.exec();
    return w.integer(QStringLiteral("pid"));
}

int Tdata_mod::ResolveItemArticle(int partnerId, int customerId, const QString &partNumber,
                                  TZCustomNumEdit *discountEdit, int &discountId, int &marketingDiscountId)
{
    int article = InsertCustomerArticle(partnerId, partNumber, 0);
    // The insert is tried once more with the group the user picks, and the second answer is
    // returned as it comes.
    if (article == -100) {
        qiro::detail::ShowShellMessage(
            GetLangText(1002278, QStringLiteral("Choose part group for new item!")));
        article = InsertCustomerArticle(partnerId, partNumber, TNeighbourServices::ChoosePartGroup({QApplication::activeWindow()}));
    }
    // A discount already set on the item is kept; the customer's discount is looked up just when
    // both ids are 0.
    if (discountEdit && customerId > 0 && discountId == 0 && marketingDiscountId == 0) {
        // A temporary context whose one control is the discount edit, so the reading fills that
        // edit and no other part of the form.
        TItemFormContext ctx;
        ctx.customerId = customerId;
        ctx.priceType = 1;
        ctx.supplierPriceType = 0;
        ctx.discountEdit = discountEdit;
        int part = article;
        int supplier = 0;
        bool stored = false;
        // The ids go in as copies, so the article returned below is not changed by the reading.
        // The empty number keeps ReadArticleData out of its branch for supplier articles.
        ReadArticleData(part, supplier, stored, ctx, QString(), false, false);
        discountId = ctx.discountId;
        marketingDiscountId = ctx.marketingDiscountId;
    }
    return article;
}
