// Discounts and price checks of the item windows: the discount the server finds for an
// item, the user's limits, and the checks before an item or voucher is written.
// Amounts are doubles rounded with RoundDecimals (on the value's decimal form).

#include "shell/datamod.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/procparams_p.h"
#include "shell/shellmessages_p.h"

#include <QLineEdit>

using qiro::detail::FlagOrNull;
using qiro::detail::IdOrNull;
using qiro::detail::ProcWriter;

void Tdata_mod::GetItemDiscountValue(int artGroupId, int articleId, int customerId, int categoryId, int stockId,
                                     int &discountId, QLineEdit *nameEdit, bool priceType1, bool priceType4,
                                     bool priceType5, bool priceType6, bool noDiscount, double &discountValue,
                                     double &fixedPrice, bool secondVoucherType, int vhcAgeCategoryId,
                                     const QString &vehicleGuid, int workTypeId, bool rental)
{
    int priceType = 0;
    if (priceType1)
        priceType = 1;
    else if (priceType4)
        priceType = 4;
    else if (priceType5)
        priceType = 5;
    else if (priceType6)
        priceType = 6;
    else if (noDiscount) {
        discountId = 0;
        discountValue = 0;
        fixedPrice = 0;
        if (nameEdit)
            nameEdit->clear();
        return;
    } else if (rental)
        priceType = 7;

    ProcWriter w(m_stpCommon.get(), QStringLiteral("GET_DISCOUNT_VALUE"));
    w.in(QStringLiteral("artid"), ftInteger, articleId)
        .in(QStringLiteral("ARTGROUPID"), ftInteger, IdOrNull(artGroupId))
        .in(QStringLiteral("catid"), ftInteger, IdOrNull(categoryId))
        .in(QStringLiteral("pcus"), ftInteger, IdOrNull(customerId))
        .in(QStringLiteral("pstockid"), ftInteger, IdOrNull(stockId))
        .in(QStringLiteral("vouchertype_2"), ftString, FlagOrNull(secondVoucherType))
        .in(QStringLiteral("pricetype"), ftInteger, priceType)
        .in(QStringLiteral("pvhc_age_category_id"), ftInteger, IdOrNull(vhcAgeCategoryId))
        .in(QStringLiteral("pcarguid"), ftString, vehicleGuid)
        .in(QStringLiteral("pworktype_id"), ftInteger, IdOrNull(workTypeId))
        .out(QStringLiteral("discountid"), ftInteger)
        .out(QStringLiteral("discontvalue"), ftFloat)
        .out(QStringLiteral("fixedprice"), ftFloat);
    w.exec();
    discountId = w.integer(QStringLiteral("discountid"));
    discountValue = w.number(QStringLiteral("discontvalue"));
    fixedPrice = w.number(QStringLiteral("fixedprice"));
    if (!nameEdit)
        return;
    if (discountId == 0) {
        nameEdit->clear();
        return;
    }
    // Both numbers are integers of the program; they go into the text as such.
    nameEdit->setText(JsonToStrDef(queryValue(
        {QStringLiteral("select paramsname('DISCOUNT_HEAD', ") +
         QString::number(qiro::detail::CurrentLanguageNumber()) +
         QStringLiteral(", discount_head_id) wgroupname  from discount  where discount_id = ") +
         QString::number(discountId)},
        QStringLiteral("wgroupname"))));
}

double Tdata_mod::GetMaxDiscountForGroup(int artGroupId)
{
    if (artGroupId != 0) {
        if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
            TDataSet *rows = lists->GetServiceMaxdiscountsDS(m_loggedUserData.id)->DataSet();
            const TField *group = rows->FindField(QStringLiteral("artgroup_id"));
            const TField *max = rows->FindField(QStringLiteral("maxdiscount"));
            for (int row = 0; group && max && row < rows->RecordCount(); ++row)
                if (JsonToIntDef(rows->ValueAt(row, group)) == artGroupId)
                    return JsonToFloatDef(rows->ValueAt(row, max));
        }
    }
    return m_loggedUserData.service_max_discount;
}

bool Tdata_mod::CheckPaymentDeadline(int grantedDays, int requestedDays)
{
    if (grantedDays >= requestedDays || m_loggedUserData.service_max_payment_deadline >= requestedDays)
        return true;
    // The refusal names the days asked and the limit, with the two places it is taken from:
    // the customer's own deadline and the one the user may grant beyond it.
    const int userDays = m_loggedUserData.service_max_payment_deadline;
    qiro::detail::ShowShellMessage(
        GetLangText(1011891, QStringLiteral("A megadott fizetési határidő több a megengedettnél!")) + u'\r' +
        FormatB(GetLangText(9523201, QStringLiteral("A kért határidő %s nap, legfeljebb %s nap adható: a vevő "
                                                    "partnertörzsben megadott fizetési határideje (%s nap) vagy a "
                                                    "felhasználójának engedélyezett határidő (%s nap).")),
                {QString::number(requestedDays), QString::number(std::max(grantedDays, userDays)),
                 QString::number(grantedDays), QString::number(userDays)}) +
        u'\r' + GetLangText(1011984, QStringLiteral("Kérem, adjon meg rövidebb határidőt!")));
    return false;
}

bool Tdata_mod::CheckItemPriceDiscount(double quantity, double listPrice, double unitPrice, double discountPercent,
                                       double maxDiscount, int discountId, bool discountOnPrice,
                                       double givenPrice) const
{
    const double lowest = RoundDecimals(2, listPrice * (1 - maxDiscount / 100));
    if (discountOnPrice) {
        if ((givenPrice != 0 && givenPrice == unitPrice) || discountId != m_handDiscountId)
            return true;
        if (listPrice != unitPrice || discountPercent != 0)
            return lowest <= unitPrice;
        return true;
    }
    if (quantity != 0 && discountId == m_handDiscountId && (listPrice != unitPrice || discountPercent != 0)) {
        const double net = RoundDecimals(2, quantity * unitPrice * (1 - discountPercent / 100) / quantity);
        return net >= lowest;
    }
    return true;
}

bool Tdata_mod::CheckItemUnitPrice(bool warn, bool mandatory, double unitPrice)
{
    if (mandatory && unitPrice == 0) {
        qiro::detail::ShowShellMessage(GetLangText(1004419, QStringLiteral("Egységár megadása kötelező!")));
        return false;
    }
    if (!warn || unitPrice != 0)
        return true;
    return qiro::detail::AskShellYesCancel(
        FormatB(GetLangText(1012654, QStringLiteral("Fiigyelem! A %s terméknek nincs meghatározva az eladási ára.")),
                {QString()}) +
        u' ' + GetLangText(1012655, QStringLiteral("Ennek ellenére felírja a tételt?")));
}

bool Tdata_mod::CheckDocumentSalePrices(bool warn, bool mandatory, const QString &articleName, double salePrice)
{
    const QString noPrice = FormatB(
        GetLangText(1012654, QStringLiteral("Fiigyelem! A %s terméknek nincs meghatározva az eladási ára.")),
        {articleName});
    if (mandatory && salePrice == 0) {
        qiro::detail::ShowShellMessage(noPrice);
        return false;
    }
    if (warn && salePrice == 0)
        return qiro::detail::AskShellYesCancel(
            noPrice + u' ' + GetLangText(1012656, QStringLiteral("Ennek ellenére elkészíti a bizonylatot?")));
    return true;
}
