#include "framework/zizengine.h"

#include <QHash>

namespace {

struct ZizSegment
{
    QString text;
    bool replaced = false;
};

// Replaces every occurrence of `from` in the segments not replaced yet.
void zizReplaceIn(QList<ZizSegment> &segments, const QString &from, const QString &to, Qt::CaseSensitivity cs)
{
    if (from.isEmpty())
        return;
    QList<ZizSegment> out;
    for (const ZizSegment &s : segments) {
        if (s.replaced) {
            out << s;
            continue;
        }
        int start = 0;
        for (int at = s.text.indexOf(from, 0, cs); at >= 0; at = s.text.indexOf(from, start, cs)) {
            if (at > start)
                out << ZizSegment{s.text.mid(start, at - start), false};
            out << ZizSegment{to, true};
            start = at + from.size();
        }
        if (start < s.text.size())
            out << ZizSegment{s.text.mid(start), false};
    }
    segments = out;
}

QString zizJoin(const QList<ZizSegment> &segments)
{
    QString text;
    for (const ZizSegment &s : segments)
        text += s.text;
    return text;
}

QString zizTrimmed(const QString &text)
{
    int from = 0, to = int(text.size());
    while (from < to && (text.at(from).isSpace() || text.at(from).category() == QChar::Other_Control))
        ++from;
    while (to > from && (text.at(to - 1).isSpace() || text.at(to - 1).category() == QChar::Other_Control))
        --to;
    return text.mid(from, to - from);
}

QString zizJoinList(const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text += item + QStringLiteral(", ");
    return text;
}

QString zizPositional(const QString &templ, const QList<QPair<int, QString>> &values, const QString &emptyText)
{
    TZizFieldList list = ParseTemplateFields(templ, 1, true);
    for (const auto &[number, value] : values)
        SetTemplateFieldValue(list, QString::number(number), value.isEmpty() ? emptyText : value, false);
    return ReplaceTemplateFields(templ, list, true);
}

QString zizNamedValue(const QStringList &values, const QString &name, bool *found = nullptr)
{
    if (found)
        *found = false;
    for (const QString &line : values) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (found)
            *found = true;
        return line.mid(eq + 1);
    }
    return QString();
}

QString zizNamed(const QString &templ, const QStringList &values, const QList<QPair<int, const char *>> &fields)
{
    QList<ZizSegment> segments{{templ, false}};
    for (const auto &[number, name] : fields) {
        QString value;
        if (number == 45) {
            bool hasMobile = false;
            value = zizNamedValue(values, QStringLiteral("CUS_LINK_MOBIL"), &hasMobile);
            if (!hasMobile)
                value = zizNamedValue(values, QStringLiteral("CUS_LINK_PHONE"));
        } else {
            value = zizNamedValue(values, QString::fromLatin1(name));
        }
        zizReplaceIn(segments, ZizPlaceholder(number), value, Qt::CaseInsensitive);
    }
    return zizJoin(segments);
}

} // namespace

QString ZizPlaceholder(const QString &key)
{
    return QStringLiteral("[ ") + key + QStringLiteral(" ]");
}

QString ZizPlaceholder(int number)
{
    return ZizPlaceholder(QString::number(number));
}

bool CheckTemplateBrackets(const QString &text)
{
    bool open = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('[')) {
            if (open)
                return false;
            open = true;
        } else if (c == QLatin1Char(']')) {
            if (!open)
                return false;
            open = false;
        }
    }
    return true;
}

TZizFieldList ParseTemplateFields(const QString &text, int keySlot, bool trim)
{
    TZizFieldList list;
    QString rest = text;
    for (;;) {
        const int open = rest.indexOf(QLatin1Char('['));
        if (open < 0)
            break;
        // A "]" standing before the "[" does not close it; without a "]" after it the scan ends.
        const int close = rest.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        QString token = rest.mid(open + 1, close - open - 1);
        if (trim)
            token = zizTrimmed(token);
        if (!token.isEmpty()) {
            const bool known = std::any_of(list.cbegin(), list.cend(), [&](const auto &pair) {
                return (keySlot == 1 ? pair.first : pair.second) == token;
            });
            if (!known)
                list.append(keySlot == 1 ? qMakePair(token, QString()) : qMakePair(QString(), token));
        }
        rest.remove(open, close - open + 1);
    }
    return list;
}

void SetTemplateFieldValue(TZizFieldList &list, const QString &key, const QString &value, bool placeholderMode)
{
    for (auto &pair : list) {
        if (!placeholderMode && pair.first == key) {
            pair.second = value;
            return;
        }
        if (placeholderMode && pair.second == value) {
            pair.first = ZizPlaceholder(key);
            return;
        }
    }
}

QString ReplaceTemplateFields(const QString &text, const TZizFieldList &list, bool byNumber)
{
    QList<ZizSegment> segments{{text, false}};
    for (const auto &[key, value] : list) {
        if (byNumber)
            zizReplaceIn(segments, ZizPlaceholder(key), value, Qt::CaseSensitive);
        else
            zizReplaceIn(segments, QLatin1Char('[') + value + QLatin1Char(']'), key, Qt::CaseSensitive);
    }
    return zizJoin(segments);
}

QString FillVehicleArrivalFields(const QString &templ, const QString &customerName, const QString &salesmanName,
                                 const QString &salesmanPhone, const QString &siteName, const QString &orderNumber,
                                 const QString &emptyText)
{
    return zizPositional(templ,
                         {{1, customerName}, {9, salesmanName}, {10, salesmanPhone}, {11, siteName}, {12, orderNumber}},
                         emptyText);
}

QString FillWorkFinishedFields(const QString &templ, const QString &customerName, const QString &plate,
                               const QString &amount, const QString &adviserName, const QString &adviserPhone,
                               const QString &siteName, const QString &emptyText)
{
    return zizPositional(templ,
                         {{1, customerName}, {2, plate}, {3, amount}, {4, adviserName}, {5, adviserPhone}, {6, siteName}},
                         emptyText);
}

QString FillOrderArrivedFields(const QString &templ, const QString &customerName, const QStringList &articleNumbers,
                               const QStringList &itemValues, const QStringList &articleDescriptions,
                               const QStringList &orderNumbers, const QStringList &customerOrderNumbers,
                               const QString &ownPhone, const QString &ownName, const QString &emptyText)
{
    return zizPositional(templ,
                         {{1, customerName},
                          {13, zizJoinList(articleNumbers)},
                          {14, zizJoinList(itemValues)},
                          {15, zizJoinList(articleDescriptions)},
                          {16, zizJoinList(orderNumbers)},
                          {17, zizJoinList(customerOrderNumbers)},
                          {18, ownPhone},
                          {19, ownName}},
                         emptyText);
}

QString FillInvoiceFields(const QString &templ, const QStringList &values)
{
    return zizNamed(templ, values,
                    {{20, "filing_prefix"}, {21, "variable_symbol"}, {22, "bank_account"}, {23, "bank_name"},
                     {24, "iban_number"},   {25, "deadline"},        {26, "netto"},        {27, "tax"},
                     {28, "brutto"},        {29, "curr_name"},       {30, "cus_link_name"}, {31, "cus_link_mobil"},
                     {32, "cus_link_email"}, {33, "workform"},       {34, "car_km"},       {35, "car_licence_plate"},
                     {36, "car_vin"},       {37, "car_desc"}});
}

QString FillDebtNoticeFields(const QString &templ, const QStringList &values)
{
    return zizNamed(templ, values,
                    {{22, "bank_account"}, {23, "bank_name"}, {24, "iban_number"}, {29, "curr_name"},
                     {30, "cus_link_name"}, {31, "cus_link_mobil"}, {32, "cus_link_email"}, {38, "invoice_list"},
                     {39, "total_debt"}, {40, "filing_prefix"}});
}

QString FillBookingFields(const QString &templ, const QStringList &values)
{
    return zizNamed(templ, values,
                    {{41, "DATE_TIME"}, {42, "TEMP_LIC_PLATE_NUM"}, {43, "CUSTOMER_MEMO"}, {44, "CUS_LINK_NAME"},
                     {45, "CUS_LINK_MOBIL"}});
}

QString FillVehicleFields(const QString &templ, const QStringList &values)
{
    return zizNamed(templ, values,
                    {{46, "user_name"}, {47, "user_mobile"}, {48, "user_email"}, {49, "license_plate_number"},
                     {50, "vin_number"}, {51, "brand"}, {52, "model"}, {53, "validity_date"}});
}

int NormalizePhoneNumber(QString &phone)
{
    QString out;
    bool started = false;
    bool international = false;
    for (const QChar c : phone) {
        if (!started) {
            if (c == QLatin1Char('+')) {
                out += c;
                international = true;
                started = true;
            } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                out += c;
                started = true;
            }
            continue;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    }
    phone = out;
    if (!international)
        return ZizPhoneNoCountryCode;
    return out.size() < 6 ? ZizPhoneTooShort : ZizAddressOk;
}

int CheckEmailAddress(const QString &address)
{
    const int at = address.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return ZizEmailNoAt;
    const int point = address.indexOf(QLatin1Char('.'));
    // Positions count from 1: a first "." at position 1 to 3 is refused.
    if (point < 0 || point + 1 <= 3)
        return ZizEmailNoPoint;
    return ZizAddressOk;
}

QString GetZizLengthInfo(const QString &text)
{
    const int length = int(text.size());
    if (length == 0)
        return QStringLiteral("160 / 1");
    const int part = length <= 160 ? 160 : 153;
    if (length % part != 0)
        return QStringLiteral("%1 / %2").arg(part - length % part).arg(length / part + 1);
    return QStringLiteral("0 / %1").arg(length / part);
}

QString FoldZizText(const QString &text)
{
    static const QHash<QChar, QChar> folds = [] {
        QHash<QChar, QChar> map;
        const QString from = QStringLiteral("ÁÉÍÓÖŐÚÜŰáéíóöőúüű<>\u00A0");
        const QString to = QStringLiteral("AEIOOOUUUaeiooouuu-- ");
        for (int i = 0; i < from.size(); ++i)
            map.insert(from.at(i), to.at(i));
        return map;
    }();
    QString out = text;
    for (QChar &c : out)
        c = folds.value(c, c);
    return out;
}

QStringList ZizGatewayRequiredParams(const QString &provider)
{
    static const QHash<QString, QStringList> table{
        {QStringLiteral("TSMS"),
         {"ziz_tsms_ip_address", "ziz_tsms_ip_port", "ziz_tsms_ucp_user", "ziz_tsms_ucp_pass", "ziz_tsms_originator",
          "ziz_tsms_message_type"}},
        {QStringLiteral("SEEME"), {"ziz_seeme_gateway_url", "ziz_seeme_api_key"}},
        {QStringLiteral("BROTEL"), {"ziz_brotel_url", "ziz_brotel_password"}},
        {QStringLiteral("ZIZ_SLUZBA"), {"ziz_sluzba_password", "ziz_sluzba_login", "ZIZ sluzba url"}},
        {QStringLiteral("ZIZ_MANAGER"),
         {"ziz_manager_url", "ziz_manager_login", "ziz_manager_password", "ziz_manager_ziz_type"}},
        {QStringLiteral("EUROSMS"),
         {"eurosms_wsdl", "eurosms_sender_name", "eurosms_integration_key", "eurosms_integration_id"}},
        {QStringLiteral("CLICKATELL"),
         {"clickatell_api_id", "clickatell_password", "clickatell_sender_name", "clickatell_user"}},
        {QStringLiteral("O2_ZIZ_CONNECTOR"), {"ziz_o2_connector_baid", "ziz_o2_connector_url"}},
    };
    return table.value(provider);
}
