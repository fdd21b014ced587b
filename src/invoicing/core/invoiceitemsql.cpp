#include "invoicing/core/invoiceitemsql.h"

#include <QDateTime>
#include <QTime>

namespace qiro::invoicing {

namespace {

struct TItemField
{
    int index;
    const char *caption;
    const char *outer;      // outer column (and its grouping unless outerGroup is set)
    const char *outerGroup; // empty: the outer column itself
    const char *inner;      // inner column
    const char *innerGroup; // empty: the inner column itself
    const char *field;      // the result column (upper case)
};

// The fields the item search offers; the indexes are those of the saved field lists.
const TItemField kItemFields[] = {
    {0, "Számla típus", "paramsname('INV_TYPE', :langid, x.inv_type_id) invoice_type", "x.inv_type_id",
     "i.inv_type_id", "", "INVOICE_TYPE"},
    {1, "Prefix", "x.inv_prefix", "", "i.prefix inv_prefix", "i.prefix", "INV_PREFIX"},
    {3, "Item no", "x.item_no", "", "m.item_no", "", "ITEM_NO"},
    {6, "Perf.date", "x.perform_date", "", "i.perform_date", "", "PERFORM_DATE"},
    {8, "Customer", "x.cus_name", "", "(select c.cus_name from customer c where c.cus_id = i.cus_id) cus_name",
     "i.cus_id", "CUS_NAME"},
    {9, "Paytype", "paramsname('PAYTYPE', :langid, x.paytype_id) paytype", "x.paytype_id", "i.paytype_id", "",
     "PAYTYPE"},
    {10, "Part.num.", "x.art_number", "", "m.art_number", "", "ART_NUMBER"},
    {11, "Price", "x.price", "", "m.price", "", "PRICE"},
    {13, "VAT %", "x.tax_rate", "", "m.tax_rate", "", "TAX_RATE"},
    {15, "Rendelésszám", "x.order_no", "", "i.order_no", "", "ORDER_NO"},
    {16, "Invoice number", "x.invoice_number", "", "i.filing_prefix invoice_number", "i.filing_prefix",
     "INVOICE_NUMBER"},
    {17, "Item type", "(select b.description from inv_booking_codes b where b.book_id = x.book_id) jogcim",
     "x.book_id", "m.book_id", "", "JOGCIM"},
    {18, "Part.name", "x.art_name", "", "decode(m.temptype_id, 8, m.memo, m.art_name) art_name",
     "m.temptype_id, m.art_name, m.memo", "ART_NAME"},
    {21, "Tétel megjegyzés", "x.memo", "", "m.memo", "", "MEMO"},
    {36, "Számla kelte", "x.create_date", "", "i.create_date", "", "CREATE_DATE"},
    {38, "Áfa kód", "(select t.code from taxcode t where t.tax_id = x.tax_id) tax_code", "x.tax_id", "m.tax_id", "",
     "TAX_CODE"},
    {61, "Eredeti számla", "x.original_inv_number", "",
     "(select io.filing_prefix from invoice io where io.inv_id = m.original_inv_id) original_inv_number",
     "m.original_inv_id", "ORIGINAL_INV_NUMBER"},
};

const TItemField *FindItemField(int index)
{
    for (const TItemField &f : kItemFields)
        if (f.index == index)
            return &f;
    return nullptr;
}

// The alias a column expression ends with ("... cus_name"), else the expression itself.
QString ItemColumnName(const QString &expression)
{
    const qsizetype blank = expression.lastIndexOf(u' ');
    return blank < 0 ? expression : expression.mid(blank + 1);
}

} // namespace

QList<QPair<int, QString>> InvoiceItemFieldCaptions()
{
    QList<QPair<int, QString>> out;
    for (const TItemField &f : kItemFields)
        out.append({f.index, QString::fromUtf8(f.caption)});
    return out;
}

QList<int> DefaultInvoiceItemFields()
{
    return {16, 17, 18};
}

QList<int> ParseInvoiceTypeList(const QString &text)
{
    QList<int> out;
    QString digits;
    const auto flush = [&] {
        if (!digits.isEmpty())
            out << digits.toInt();
        digits.clear();
    };
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
        else if (c != u' ' && c != u'(' && c != u')')
            flush();
    }
    flush();
    return out;
}

TInvoiceItemQuery BuildInvoiceItemSql(const TInvoiceItemCriteria &c, int languageId)
{
    TInvoiceItemQuery q;
    QStringList conds, outerCols, outerGroup, innerCols, innerGroup, outerSums, innerSums;
    const auto param = [&q](const QString &name, const QVariant &value) {
        for (const auto &p : std::as_const(q.params))
            if (p.first == name)
                return;
        q.params.append({name, value});
    };
    const auto like = [](const QString &text, bool contains) {
        return (contains ? QStringLiteral("%") : QString()) + text.trimmed().toUpper() + QStringLiteral("%");
    };

    // Conditions on the items and their invoices.
    conds << QStringLiteral("i.proforma is null and i.inv_id = m.inv_id");
    if (!c.outgoing && !c.incoming) {
        q.errorText = QStringLiteral("Nincs kiválasztva számla típus!");
        return q;
    }
    if (c.outgoing != c.incoming) {
        conds << QStringLiteral("i.inv_type_id in (select t.inv_type_id from inv_type t where t.in_out = :in_out)");
        param(QStringLiteral("in_out"), c.outgoing ? 2 : 1);
    }
    const auto keys = [&](const QList<int> &list, const char *column, const char *name) {
        if (list.isEmpty())
            return;
        QStringList names;
        for (int i = 0; i < list.size(); ++i) {
            names << QStringLiteral(":%1%2").arg(QLatin1String(name)).arg(i);
            param(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i), list[i]);
        }
        conds << QStringLiteral("%1 in (%2)").arg(QLatin1String(column), names.join(QStringLiteral(", ")));
    };
    if (c.articleId > 0) {
        conds << QStringLiteral("m.art_id = :art_id");
        param(QStringLiteral("art_id"), c.articleId);
    } else {
        if (!c.articleNumber.trimmed().isEmpty()) {
            conds << QStringLiteral("m.art_id is not null and upper(m.art_number) like :art_number");
            param(QStringLiteral("art_number"), like(c.articleNumber, false));
        }
        if (!c.articleName.trimmed().isEmpty()) {
            conds << QStringLiteral("upper(decode(m.temptype_id, 8, m.memo, m.art_name)) like :art_name");
            param(QStringLiteral("art_name"), like(c.articleName, c.articleNameByPart));
        }
    }
    if (c.customerId > 0) {
        conds << QStringLiteral("i.cus_id = :cus_id");
        param(QStringLiteral("cus_id"), c.customerId);
    } else {
        keys(c.payTypes, "i.paytype_id", "paytype");
    }
    if (!c.itemMemo.trimmed().isEmpty()) {
        conds << QStringLiteral("upper(m.memo) like :item_memo");
        param(QStringLiteral("item_memo"), like(c.itemMemo, true));
    }
    keys(c.invoiceTypes, "i.inv_type_id", "inv_type");
    if (c.currencyId > 0) {
        conds << QStringLiteral("i.currency_id = :currency_id");
        param(QStringLiteral("currency_id"), c.currencyId);
    }
    const QString from = c.invNumberFrom.trimmed(), to = c.invNumberTo.trimmed();
    if (!from.isEmpty()) {
        conds << QStringLiteral("i.filing_prefix >= :inv_number_from");
        param(QStringLiteral("inv_number_from"), from);
    }
    if (!to.isEmpty()) {
        // One number finds every invoice number that starts with it.
        conds << QStringLiteral("i.filing_prefix <= :inv_number_to");
        param(QStringLiteral("inv_number_to"), to == from ? to + u'z' : to);
    }
    if (!c.orderNo.trimmed().isEmpty()) {
        conds << QStringLiteral("upper(i.order_no) like :order_no");
        param(QStringLiteral("order_no"), like(c.orderNo, false));
    }
    const auto range = [&](const QDate &dFrom, const QDate &dTo, const char *column, const char *name) {
        if (dFrom.isValid()) {
            conds << QStringLiteral("%1 >= :%2_from").arg(QLatin1String(column), QLatin1String(name));
            param(QStringLiteral("%1_from").arg(QLatin1String(name)), QDateTime(dFrom, QTime(0, 0)));
        }
        if (dTo.isValid()) {
            conds << QStringLiteral("%1 <= :%2_to").arg(QLatin1String(column), QLatin1String(name));
            param(QStringLiteral("%1_to").arg(QLatin1String(name)), QDateTime(dTo, QTime(23, 59, 59)));
        }
    };
    range(c.performFrom, c.performTo, "i.perform_date", "perform");
    range(c.createFrom, c.createTo, "i.create_date", "create");
    if (!c.headMemo.trimmed().isEmpty()) {
        conds << QStringLiteral("upper(i.memo1) like :head_memo");
        param(QStringLiteral("head_memo"), like(c.headMemo, true));
    }
    if (!c.byItems)
        conds << QStringLiteral("m.temptype_id <> 8");

    // Result fields.
    bool usesLanguage = false;
    const auto hidden = [&](const QString &inner, const QString &name) {
        innerCols << inner + u' ' + name;
        innerGroup << inner;
        outerCols << QStringLiteral("x.") + name;
        outerGroup << QStringLiteral("x.") + name;
        q.columns.append({name.toUpper(), QString(), false, true});
    };
    for (int index : c.fields) {
        const TItemField *f = FindItemField(index);
        if (!f)
            continue;
        const QString outer = QString::fromUtf8(f->outer), inner = QString::fromUtf8(f->inner);
        usesLanguage = usesLanguage || outer.contains(QLatin1String(":langid"));
        outerCols << outer;
        outerGroup << (*f->outerGroup ? QString::fromUtf8(f->outerGroup) : outer);
        innerCols << inner;
        innerGroup << (*f->innerGroup ? QString::fromUtf8(f->innerGroup) : inner);
        q.columns.append({QString::fromLatin1(f->field), QString::fromUtf8(f->caption), false, false});
        // Hidden keys the result's actions need: the invoice and its type beside its
        // number, the partner beside its name (both fixed by what is grouped already).
        if (index == 16 && !innerCols.contains(QStringLiteral("m.inv_id"))) {
            hidden(QStringLiteral("m.inv_id"), QStringLiteral("inv_id"));
            hidden(QStringLiteral("i.inv_type_id"), QStringLiteral("inv_type_id"));
            q.viewAllowed = true;
        }
        if (index == 8)
            hidden(QStringLiteral("i.cus_id"), QStringLiteral("cus_id"));
    }
    if (c.byItems) {
        hidden(QStringLiteral("m.invitem_id"), QStringLiteral("invitem_id"));
        hidden(QStringLiteral("m.book_id"), QStringLiteral("book_id"));
    }
    if (usesLanguage)
        param(QStringLiteral("langid"), languageId);

    // Values.
    const bool credit = c.creditMode;
    const QString quantity =
        credit ? QStringLiteral("sum(m.quantity - nvl(m.storno_quantity, 0))") : QStringLiteral("sum(m.quantity)");
    const QString net =
        credit ? QStringLiteral("sum(m.netto - nvl(m.storno_value, 0))") : QStringLiteral("sum(m.netto)");
    if (c.values & ivQuantity) {
        innerSums << quantity + QStringLiteral(" quantity");
        outerSums << QStringLiteral("sum(x.quantity) quantity");
        q.columns.append({QStringLiteral("QUANTITY"), QStringLiteral("Quantity"), true, false});
        innerCols << QStringLiteral("decode(m.temptype_id, 8, '', (select u.code from art_unit u where u.unit_id = "
                                    "m.unit_id)) art_unit");
        innerGroup << QStringLiteral("m.temptype_id") << QStringLiteral("m.unit_id");
        outerCols << QStringLiteral("x.art_unit");
        outerGroup << QStringLiteral("x.art_unit");
        q.columns.append({QStringLiteral("ART_UNIT"), QStringLiteral("Unit of meas."), false, false});
    }
    if (c.values & ivNetto) {
        innerSums << net + QStringLiteral(" netto");
        outerSums << QStringLiteral("sum(x.netto) netto");
        q.columns.append({QStringLiteral("NETTO"), QStringLiteral("Net value"), true, false});
    }
    if (c.values & ivVat) {
        innerSums << QStringLiteral("sum(m.tax_value) tax_value");
        outerSums << QStringLiteral("sum(x.tax_value) tax_value");
        q.columns.append({QStringLiteral("TAX_VALUE"), QStringLiteral("Áfa"), true, false});
    }
    if (c.values & ivGross) {
        innerSums << QStringLiteral("sum(m.netto + m.tax_value) total_value");
        outerSums << QStringLiteral("sum(x.total_value) total_value");
        q.columns.append({QStringLiteral("TOTAL_VALUE"), QStringLiteral("Brutto"), true, false});
    }
    if (q.columns.isEmpty() || (outerCols.isEmpty() && outerSums.isEmpty())) {
        q.errorText = QStringLiteral("Nincs megjelenítendő mező kiválasztva");
        return q;
    }
    QString having;
    if (credit) {
        const QString leftQuantity = QStringLiteral("sum(m.quantity - nvl(m.storno_quantity, 0))");
        const QString leftNet = QStringLiteral("sum(m.netto - nvl(m.storno_value, 0))");
        if ((c.values & ivQuantity) && (c.values & ivNetto))
            having = QStringLiteral("having (sum(m.quantity) > 0 and %1 > 0 or sum(m.quantity) = 0 and %2 > 0)")
                         .arg(leftQuantity, leftNet);
        else if (c.values & ivQuantity)
            having = QStringLiteral("having (sum(m.quantity) > 0 and %1 > 0 or sum(m.quantity) = 0)").arg(leftQuantity);
        else if (c.values & ivNetto)
            having = QStringLiteral("having %1 > 0").arg(leftNet);
    }

    QStringList innerSelect = innerCols;
    innerSelect << innerSums;
    QStringList outerSelect = outerCols;
    outerSelect << outerSums;
    q.lines << QStringLiteral("select ") + outerSelect.join(QStringLiteral(", "));
    q.lines << QStringLiteral("from (select ") + innerSelect.join(QStringLiteral(", "));
    q.lines << QStringLiteral("from invoice i, inv_item m");
    q.lines << QStringLiteral("where ") + conds.join(QStringLiteral(" and "));
    if (!innerGroup.isEmpty())
        q.lines << QStringLiteral("group by ") + innerGroup.join(QStringLiteral(", "));
    if (!having.isEmpty())
        q.lines << having;
    q.lines << QStringLiteral(") x");
    if (!outerGroup.isEmpty())
        q.lines << QStringLiteral("group by ") + outerGroup.join(QStringLiteral(", "));
    // The first three shown columns order the list.
    QStringList order;
    for (const TInvoiceItemColumn &col : std::as_const(q.columns))
        if (!col.hidden && order.size() < 3)
            order << ItemColumnName(col.field).toLower();
    if (!order.isEmpty())
        q.lines << QStringLiteral("order by ") + order.join(QStringLiteral(", "));
    return q;
}

} // namespace qiro::invoicing
