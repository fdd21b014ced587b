#include "finance/core/bankexchangefile.h"

#include "base/cp852.h"
#include "base/langtext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>

namespace {

const char16_t kBxLetters[] = u"\u00e1\u00c1\u00e9\u00c9\u00ed\u00cd\u00f3\u00d3\u00f6\u00d6\u0151\u0150"
                              u"\u00fa\u00da\u00fc\u00dc\u0171\u0170";

struct TBxCodePage
{
    const char *name;
    unsigned char bytes[18];
};
const TBxCodePage kBxCodePages[] = {
    {"CWI1",
     {0xA0, 0x8F, 0x82, 0x90, 0xA1, 0x8C, 0xA2, 0x95, 0x94, 0x99, 0x93, 0xA7, 0xA3, 0x97, 0x81, 0x9A, 0x96,
      0x98}},
    {"CWI2",
     {0xA0, 0x8F, 0x82, 0x90, 0xA1, 0x8D, 0xA2, 0x95, 0x94, 0x99, 0x93, 0xA7, 0xA3, 0x97, 0x81, 0x9A, 0x96,
      0x98}},
    {"MSZ852",
     {0xA0, 0xB5, 0x82, 0x90, 0xA1, 0xD6, 0xA2, 0xE0, 0x94, 0x99, 0x8B, 0x8A, 0xA3, 0xE9, 0x81, 0x9A, 0xFB,
      0xEB}},
    {"WIN2",
     {0xE1, 0xC1, 0xE9, 0xC9, 0xED, 0xCD, 0xF3, 0xD3, 0xF6, 0xD6, 0xF4, 0xD4, 0xFA, 0xDA, 0xFC, 0xDC, 0xFB,
      0xDB}},
    {"WIN1",
     {0xE1, 0xC1, 0xE9, 0xC9, 0xED, 0xCD, 0xF3, 0xD3, 0xF6, 0xD6, 0xF5, 0xD5, 0xFA, 0xDA, 0xFC, 0xDC, 0xFB,
      0xDB}},
};

const TBxCodePage *bxCodePage(const QString &name)
{
    QString n = name.trimmed().toUpper();
    // ZENTHO files are written in CWI2.
    if (n == QLatin1String("ZENTHO"))
        n = QStringLiteral("CWI2");
    for (const TBxCodePage &p : kBxCodePages)
        if (n == QLatin1String(p.name))
            return &p;
    return nullptr;
}

QString bxText(int id, const char *hungarian)
{
    return GetLangText(id, QString::fromUtf8(hungarian));
}

enum TBxOut
{
    bxErr = 1,
    bxLog = 2,
    bxList = 4
};

// A column of the file: where it goes, and whether it is a date.
struct TBxTarget
{
    const char *name;
    const char *target;
    bool date = false;
};

struct TBxSection
{
    const char *header;
    const char *table;
    const char *lookup;
    QList<TBxTarget> columns;
    const char *key = nullptr;
};

const QList<TBxSection> &bxSections()
{
    static const QList<TBxSection> sections{
        {"[HEADER]", "H", "", {}},
        {"[USER]", "USR", "get_usr", {{"ID", "usr_id"}}},
        {"[BANKPLACE]", "BANK_ROGZ", "get_bank", {{"ID", "bank_id"}}},
        {"[CODE]", "INV_BOOKING_CODES", "get_code", {{"ID", "book_id"}}},
        {"[ADDRESS]", "CUSTOMER", "", {{"ID", "cus_id"}}},
        {"[ADDRESS_BOOK]",
         "CUSTOMER",
         "",
         {{"ID", "cus_id"},
          {"DATE", "RECORD_MODIFY_DATE", true},
          {"USER", "RECORD_MODIFY_USER_NAME"},
          {"CUS_CODE", "cus_code"},
          {"PAYTYPEID", "def_paytype_id"},
          {"CUS_GUID", "CUS_GUID"},
          {"NAME", "CUS_NAME"},
          {"CITY", "CUS_CITY"},
          {"STREET", "CUS_ADDRESS"},
          {"ZIPCODE", "CUS_POSTCODE"},
          {"VATNUMBER", "CUS_CESSNUM"},
          {"ICO_CODE", "KSH_ICO"},
          {"PHONE", "CUS_TEL"},
          {"BANKINVOICENUMBER", "BANK_ACCOUNTNO"}},
         "CUS_GUID"},
        {"[BANKHEADER]",
         "BANK_FEJ_ROGZ_TEMP",
         "",
         {{"SITEREC", ""},
          {"ID", "bankfej_id"},
          {"BANKINVOICENUMBER", "bankfej_bszamlaszam"},
          {"VOUCHERNUMBER", "bankfej_bizszama"},
          {"OPENBALANCE", "bankfej_nyitoegyenleg"},
          {"EXPENSES", "bankfej_terheles"},
          {"INCOMES", "bankfej_jovairas"},
          {"DATE", "bankfej_datum", true},
          {"USERID", "ugyi_id"},
          {"RECID", "bank_id"}},
         "ID"},
        {"[BANKITEMS]",
         "BANK_TORZS_ROGZ_TEMP",
         "",
         {{"SITEREC", "telep_id"},
          {"ID", "btorzs_id_t"},
          {"CODETEXT", "btorzs_jogcim_szoveg"},
          {"BANKITEMNUMBER", "sorsz"},
          {"CURR_VALUE", "btorzs_dev_osszeg"},
          {"RATE", "rate"},
          {"DESCRIPTION", "btorzs_megnevezes"},
          {"SUM", "btorzs_osszeg"},
          {"TRANSACTION", "btorzs_ugylet"},
          {"VATCODE", "afakod_id"},
          {"HEADERID", "bankfej_id"},
          {"CODEID", "jogcim_id"},
          {"DEVIZATYPE_1", "devizanem_id"},
          {"DEVIZATYPEID", "devizanem_def"},
          {"ADDRESSID", "knyvcim_id"},
          {"COSTCENTERCODE", "ktg_id"},
          {"EQUALIZATIONINVOICE", "szlafej_id"},
          {"INOUTCODE", "beki_tipus"},
          {"VIN", "gk_alvazszam"},
          {"VATCODENAME", "afakod_nev"},
          {"COSTCENTERNAME", "ktg_nev"}}},
    };
    return sections;
}

const QString kBxNoTable = QStringLiteral("NOTABLE");

// The key and value of a header or checksum line: "=" or else the first ":" divides them.
bool bxEntry(const QString &line, QString &key, QString &value)
{
    int at = line.indexOf(u'=');
    if (at < 0)
        at = line.indexOf(u':');
    if (at < 1)
        return false;
    key = line.left(at).toUpper();
    value = line.mid(at + 1);
    return true;
}

// The Oracle-style date format of the file as a Qt one.
QString bxQtDateFormat(QString f)
{
    f = f.toUpper();
    f.replace(QStringLiteral("YYYY"), QStringLiteral("yyyy"));
    f.replace(QStringLiteral("DD"), QStringLiteral("dd"));
    f.replace(QStringLiteral("HH24"), QStringLiteral("HH"));
    f.replace(QStringLiteral("MI"), QStringLiteral("mm"));
    f.replace(QStringLiteral("SS"), QStringLiteral("ss"));
    return f;
}

class TBxReader
{
public:
    TBxReader(TBankExchangeServer &server, QStringList &errors, const TBankExchangeLogs &logs)
        : m_server(server), m_errors(errors), m_err(logs.errors), m_log(logs.progress)
    {
        m_err.open(QIODevice::Append | QIODevice::Text);
        m_log.open(QIODevice::Append | QIODevice::Text);
    }

    bool Run(const QStringList &lines);

private:
    void out(const QString &text, int to, int line = -1, bool detail = false)
    {
        const QString full = (line >= 0 ? QString::number(line).leftJustified(12, u' ')
                              : detail  ? QString(12, u' ')
                                        : QString()) +
                             text;
        if (to & bxErr)
            QTextStream(&m_err) << full << '\n';
        if (to & bxLog)
            QTextStream(&m_log) << full << '\n';
        if (to & bxList)
            m_errors << full;
    }
    void lineError(int id, const char *text, const QString &extra = QString(), bool fatal = true)
    {
        out(bxText(id, text) + extra, bxErr | bxList, m_lineNo);
        if (fatal)
            m_fatal = true;
    }
    void detail(const QString &text) { out(text, bxErr | bxList, -1, true); }

    void firstPass(const QStringList &lines);
    void sectionHeader(const QString &line);
    void columnLine(const QString &line);
    void widthLine(const QString &line);
    void insertRow(const QString &line);
    void updateRow(const QString &line);
    bool rowChecks();
    QStringList fields(QString line) const;
    QVariant value(QString field) const;
    QString convert(const QString &value) const { return ConvertBankExchangeText(m_codePage, value); }
    int column(const QString &name) const { return m_names.indexOf(name); }
    QString joinedValues(const QVariantList &values) const;

    TBankExchangeServer &m_server;
    QStringList &m_errors;
    QFile m_err, m_log;

    QChar m_sep = QChar(9);
    QString m_codePage, m_dateFormat, m_date = QStringLiteral("0000.00.00"), m_sender = QStringLiteral("?"),
                                      m_site = QStringLiteral("0"), m_exportId;
    int m_checksum = 0;
    bool m_checkOff = false;
    qint64 m_sum = 0;

    const TBxSection *m_section = nullptr;
    QString m_sectionName, m_table, m_lookup, m_lastHeader;
    bool m_inSection = false, m_columnsDefined = false, m_headerZone = true;
    QStringList m_names, m_targets;
    QList<int> m_widths;
    QList<bool> m_dates;
    int m_key = -1, m_direction = -1, m_booking = -1, m_partner = -1, m_currency1 = -1, m_currency2 = -1;
    QString m_keyValue, m_bankAccount;
    int m_lineNo = 0;
    bool m_fatal = false;
};

void TBxReader::firstPass(const QStringList &lines)
{
    bool headerOpen = true;
    for (const QString &raw : lines) {
        if (m_fatal)
            break;
        const QString line = raw.trimmed();
        if (raw.contains(QStringLiteral("COSUM"))) {
            QString key, value;
            if (!bxEntry(raw, key, value)) {
                m_server.ShowMessage(QStringLiteral("Hiba a kódban!"));
                m_fatal = true;
                break;
            }
            if (value.trimmed().compare(QStringLiteral("XXX"), Qt::CaseInsensitive) == 0) {
                m_checkOff = true;
                continue;
            }
            bool ok = false;
            const int sum = value.trimmed().toInt(&ok);
            if (ok)
                m_checksum = sum;
            else
                m_server.ShowMessage(QStringLiteral("Szám konvertálási hiba!"));
            continue;
        }
        for (const QChar c : raw)
            m_sum += Cp852ByteOf(c);
        if (!headerOpen || line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            if (line.toUpper() != QLatin1String("[HEADER]"))
                headerOpen = false;
            continue;
        }
        QString key, value;
        if (!bxEntry(line, key, value))
            continue;
        if (key == QLatin1String("KARAKTERKESZLET")) {
            if (!bxCodePage(value)) {
                out(bxText(1006134, "Ismeretlen karakterkészlet: ") + value.trimmed(), bxErr | bxList,
                    m_lineNo);
                m_fatal = true;
            }
            m_codePage = value.trimmed().toUpper();
        } else if (key == QLatin1String("SEPARATORCHAR")) {
            bool ok = false;
            const int code = value.trimmed().toInt(&ok);
            if (ok && code > 0 && code < 65536)
                m_sep = QChar(code);
            else
                out(bxText(1006135, "A fejléc értéke nem szám: ") + line, bxErr | bxList);
        } else if (key == QLatin1String("SENDER_PROGRAM")) {
            m_sender = value.left(40);
        } else if (key == QLatin1String("DATE")) {
            m_date = value.left(10);
        } else if (key == QLatin1String("SITE")) {
            m_site = value.left(20);
        } else if (key == QLatin1String("EXPORT_ID")) {
            m_exportId = value;
        } else if (key == QLatin1String("DATEFORMAT")) {
            m_dateFormat = value.left(20).trimmed();
        }
    }
}

void TBxReader::sectionHeader(const QString &line)
{
    const QString header = line.trimmed().toUpper();
    // Lines before the first section are header entries; after it, only the [HEADER] section's.
    m_headerZone = false;
    if (header == QLatin1String("[END]")) {
        if (!m_inSection) {
            lineError(1006117, "Szakaszon kívüli [END] sor");
            return;
        }
        m_inSection = m_columnsDefined = false;
        m_table.clear();
        m_targets.clear();
        return;
    }
    m_lastHeader = header;
    if (m_inSection)
        lineError(1006118, "Új szakasz a nyitott szakaszban: ", header, false);
    m_inSection = true;
    m_columnsDefined = false;
    m_table.clear();
    m_targets.clear();
    m_lookup.clear();
    m_sectionName = header;
    m_section = nullptr;
    if (header == QLatin1String("[LOCATION]")) {
        m_table = kBxNoTable;
        m_sectionName = QStringLiteral("[NOTABLE]");
        return;
    }
    for (const TBxSection &s : bxSections())
        if (header == QLatin1String(s.header)) {
            m_section = &s;
            m_table = QString::fromLatin1(s.table);
            m_lookup = QString::fromLatin1(s.lookup);
            return;
        }
    lineError(1006119, "Ismeretlen szakasz: ", header);
    m_sectionName.clear();
}

QStringList TBxReader::fields(QString line) const
{
    if (!line.endsWith(m_sep))
        line.append(m_sep);
    QStringList parts = line.split(m_sep);
    parts.removeLast();
    return parts;
}

void TBxReader::columnLine(const QString &line)
{
    if (m_table == kBxNoTable)
        return;
    if (!m_inSection) {
        lineError(1006122, "Oszlop- vagy szélességsor szakaszon kívül");
        return;
    }
    if (m_columnsDefined) {
        lineError(1006123, "Második oszlopsor a szakaszban: ", m_sectionName);
        return;
    }
    m_columnsDefined = true;
    m_key = m_direction = m_booking = m_partner = m_currency1 = m_currency2 = -1;
    m_names.clear();
    m_targets.clear();
    m_widths.clear();
    m_dates.clear();
    if (!m_section) {
        lineError(1006120, "Ismeretlen szakasz oszlopsora: ", m_sectionName);
        return;
    }
    QString names = line.trimmed().toUpper();
    if (names.endsWith(u'}'))
        names.chop(1);
    if (names.startsWith(u'{'))
        names.remove(0, 1);
    const bool lookupSection = !m_lookup.isEmpty();
    const bool bankHeader = m_sectionName == QLatin1String("[BANKHEADER]");
    for (const QString &raw : fields(names)) {
        const QString name = raw.trimmed();
        QString target;
        bool date = false, found = false;
        for (const TBxTarget &t : m_section->columns) {
            if (name != QLatin1String(t.name) || (lookupSection && name != QLatin1String("ID")))
                continue;
            target = QString::fromLatin1(t.target);
            date = t.date;
            found = true;
        }
        if (!found && bankHeader) {
            lineError(1006121,
                      "Ismeretlen oszlop a szakaszban: ", m_sectionName + QStringLiteral(" {") + name + u'}');
            return;
        }
        const int at = m_names.size();
        if (m_section->key && name == QLatin1String(m_section->key))
            m_key = at;
        if (m_sectionName == QLatin1String("[BANKITEMS]")) {
            if (name == QLatin1String("INOUTCODE"))
                m_direction = at;
            else if (name == QLatin1String("CODEID"))
                m_booking = at;
            else if (name == QLatin1String("ADDRESSID"))
                m_partner = at;
            else if (name == QLatin1String("DEVIZATYPE_1"))
                m_currency1 = at;
            else if (name == QLatin1String("DEVIZATYPEID"))
                m_currency2 = at;
        }
        m_names << name;
        m_targets << target;
        m_widths << 0;
        m_dates << date;
    }
}

void TBxReader::widthLine(const QString &line)
{
    if (!m_inSection) {
        lineError(1006122, "Oszlop- vagy szélességsor szakaszon kívül");
        return;
    }
    if (m_table == kBxNoTable)
        return;
    if (!m_columnsDefined) {
        lineError(1006124, "Szélességsor az oszlopsor előtt: ", m_sectionName);
        return;
    }
    QString widths = line.trimmed();
    widths.remove(u')');
    widths.remove(u'(');
    const QStringList parts = fields(widths);
    for (int i = 0; i < parts.size() && i < m_widths.size(); ++i)
        m_widths[i] = parts.at(i).trimmed().toInt();
}

QVariant TBxReader::value(QString field) const
{
    if (field.isEmpty())
        return QVariant();
    field = field.trimmed();
    field.replace(u',', u'.');
    return field.isEmpty() ? QVariant() : QVariant(convert(field));
}

bool TBxReader::rowChecks()
{
    if (!m_inSection)
        lineError(1006125, "Adatsor szakaszon kívül: ", m_sectionName);
    else if (!m_columnsDefined)
        lineError(1006126, "Adatsor az oszlopsor előtt: ", m_sectionName);
    return !m_fatal;
}

QString TBxReader::joinedValues(const QVariantList &values) const
{
    QStringList parts;
    for (const QVariant &v : values)
        parts << (v.isNull() ? QStringLiteral("NULL") : u'\'' + v.toString() + u'\'');
    return parts.join(QStringLiteral(", "));
}

void TBxReader::insertRow(const QString &line)
{
    if (m_table == kBxNoTable || !rowChecks())
        return;
    const bool items = m_sectionName == QLatin1String("[BANKITEMS]");
    const QStringList raw = fields(line);
    QVariantList values;
    QString lookupKey;
    for (int i = 0; i < raw.size(); ++i) {
        QString field = raw.at(i);
        QVariant looked;
        bool replaced = false;
        if (items) {
            if (i == m_direction) {
                field = field.trimmed() == QLatin1String("K") ? QStringLiteral("T") : QStringLiteral("J");
            } else if (i == m_booking && !field.trimmed().isEmpty()) {
                looked = m_server.BookId(field.trimmed());
                replaced = true;
            } else if (i == m_partner && !field.trimmed().isEmpty()) {
                looked =
                    field.trimmed() == QLatin1String("0") ? QVariant() : m_server.PartnerId(field.trimmed());
                replaced = true;
            } else if ((i == m_currency1 || i == m_currency2) && !field.trimmed().isEmpty()) {
                looked =
                    field.trimmed() == QLatin1String("0") ? QVariant() : m_server.CurrencyId(field.trimmed());
                replaced = true;
            }
            if (replaced)
                field = looked.isNull() ? QString() : looked.toString();
        }
        const int width = i < m_widths.size() ? m_widths.at(i) : 0;
        if (width > 0)
            field = field.left(width);
        QVariant v = value(field);
        if (i < m_dates.size() && m_dates.at(i) && !v.isNull()) {
            QString day = v.toString().left(10);
            QString format = m_dateFormat;
            if (format == QLatin1String("YYYY.MM.DD") && day.endsWith(u'.'))
                format += u'.';
            const QDate parsed = QDate::fromString(day, bxQtDateFormat(format));
            if (!parsed.isValid()) {
                lineError(1006127, "Szerverhiba: ", QStringLiteral("Hibás dátum: ") + day);
                detail(m_table);
                return;
            }
            v = parsed.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        }
        if (m_lookup.isEmpty()) {
            if (i == m_key && m_keyValue.isEmpty() && !v.isNull())
                m_keyValue = v.toString();
            values << v;
        } else {
            if (lookupKey.isEmpty() && !v.isNull())
                lookupKey = v.toString();
            values << v;
        }
    }
    if (values.size() == m_names.size() - 1)
        values << QVariant();
    if (values.size() != m_names.size()) {
        lineError(1006130, "Eltérő mezőszám: ",
                  m_sectionName + u' ' + QString::number(m_names.size()) + QStringLiteral(" <> ") +
                      QString::number(values.size()));
        return;
    }
    if (m_table == QLatin1String("CUSTOMER"))
        return;
    if (!m_lookup.isEmpty()) {
        const auto rawOf = [&](const char *name) {
            const int at = m_names.indexOf(QLatin1String(name));
            return at >= 0 && at < raw.size() ? raw.at(at) : QString();
        };
        QList<QPair<QString, QVariant>> params;
        if (m_lookup == QLatin1String("get_bank")) {
            m_bankAccount = rawOf("INVOICENUMBER");
            params = {{QStringLiteral("paccountno"), m_bankAccount},
                      {QStringLiteral("pname"), rawOf("LEADER")}};
        } else if (m_lookup == QLatin1String("get_code")) {
            params = {{QStringLiteral("pcode"), rawOf("OWNCLAIMCODEID")},
                      {QStringLiteral("pdescription"), rawOf("NAME")},
                      {QStringLiteral("pinout"), rawOf("INOUTTYPE").trimmed() == QLatin1String("B") ? 1 : 2},
                      {QStringLiteral("plang"), m_server.LanguageId()}};
        } else {
            params = {{QStringLiteral("p_id"), lookupKey}};
        }
        if (m_server.Lookup(m_lookup, params) == 0) {
            lineError(1006129, "A törzsadat nem található: ", raw.isEmpty() ? QString() : raw.last());
            detail(m_table);
            detail(joinedValues(values));
        }
        return;
    }
    QStringList columns = m_targets;
    if (m_sectionName == QLatin1String("[BANKHEADER]")) {
        // The file's own reference and the account of its bank place: the server takes the
        // bank and its currency from that account.
        columns << QStringLiteral("guid") << QStringLiteral("bank_account");
        values << m_keyValue << m_bankAccount;
    }
    QStringList sent;
    QVariantList sentValues;
    for (int i = 0; i < columns.size(); ++i)
        if (!columns.at(i).isEmpty()) {
            sent << columns.at(i);
            sentValues << values.at(i);
        }
    const QString table = m_table.toLower();
    TBankExchangeAnswer answer = m_server.Insert(table, sent, sentValues);
    if (answer.result == -2 && m_key >= 0) {
        const TBankExchangeAnswer removed = m_server.Delete(table, m_targets.at(m_key), m_keyValue);
        if (removed.result != 0) {
            lineError(1006127, "Szerverhiba: ", removed.phiba);
            detail(m_table);
            detail(m_keyValue);
            detail(joinedValues(sentValues));
            return;
        }
        answer = m_server.Insert(table, sent, sentValues);
        if (!answer.phiba.isEmpty())
            m_server.ShowMessage(answer.phiba);
    }
    if (answer.result == -2) {
        lineError(1006128, "A sor már létezik", QString(), false);
        detail(joinedValues(sentValues));
    } else if (answer.result == -1) {
        lineError(1006127, "Szerverhiba: ", answer.phiba);
        detail(m_table);
        detail(sent.join(QStringLiteral(", ")));
        detail(joinedValues(sentValues));
    }
}

void TBxReader::updateRow(const QString &line)
{
    if (m_table == kBxNoTable || !rowChecks())
        return;
    const QStringList raw = fields(line.mid(1));
    if (raw.size() != m_names.size()) {
        lineError(1006132, "Eltérő mezőszám a módosító sorban: ",
                  m_sectionName + u' ' + QString::number(m_names.size()) + QStringLiteral(" <> ") +
                      QString::number(raw.size()));
        return;
    }
    QVariantList values;
    for (int i = 0; i < raw.size(); ++i)
        values << value(m_widths.at(i) > 0 ? raw.at(i).left(m_widths.at(i)) : raw.at(i));
    const TBankExchangeAnswer answer = m_server.Update(m_table.toLower(), m_targets, values);
    QStringList assignments;
    for (int i = 1; i < values.size(); ++i)
        assignments << m_targets.at(i) + QStringLiteral(" = ") + joinedValues({values.at(i)});
    if (answer.result == -2) {
        lineError(1006128, "A sor már létezik", QString(), false);
        detail(assignments.join(QStringLiteral(", ")));
    } else if (answer.result == -1) {
        lineError(1006131, "Módosítási hiba: ", answer.phiba, false);
        detail(m_table);
        detail(m_targets.value(0) + QStringLiteral(" = ") + joinedValues({values.value(0)}));
        detail(assignments.join(QStringLiteral(", ")));
    }
}

bool TBxReader::Run(const QStringList &lines)
{
    out(bxText(1006133, "Bank adatcsere fájl beolvasása"), bxLog);
    firstPass(lines);
    if (m_dateFormat.isEmpty())
        m_dateFormat = QStringLiteral("YYYY.MM.DD");
    out(bxText(1006137, "Dátum: ") + m_date + bxText(1006138, " Küldő program: ") + m_sender +
            bxText(1006139, " Elválasztó: ") + QString::number(m_sep.unicode()),
        bxLog);
    out(bxText(1006140, "Karakterkészlet: ") + m_codePage + bxText(1006141, "Telephely") + m_site +
            bxText(1006142, " Export azonosító: ") + m_exportId,
        bxLog);
    if (!m_fatal && !m_checkOff && m_checksum != m_sum)
        out(bxText(1006143, "A fájl ellenőrző összege eltér"), bxErr | bxLog | bxList);
    if (m_checksum == 0 && !m_checkOff)
        out(bxText(1006144, "A fájlnak nincs ellenőrző összege"), bxLog | bxList);
    QString stoppedAt;
    for (int i = 0; i < lines.size() && !m_fatal; ++i) {
        int lead = 0;
        while (lead < lines.at(i).size() && lines.at(i).at(lead).isSpace())
            ++lead;
        const QString line = lines.at(i).mid(lead);
        m_lineNo = i + 1;
        if (line.trimmed().isEmpty())
            continue;
        const bool header = m_headerZone || (m_inSection && m_sectionName == QLatin1String("[HEADER]"));
        const QChar first = line.at(0);
        if (first == u'[')
            sectionHeader(line);
        else if (first == u'{') {
            if (!header)
                columnLine(line);
        } else if (first == u'(') {
            if (!header)
                widthLine(line);
        } else if (line.contains(QStringLiteral("SITE="))) {
            if (line.mid(5).trimmed() != m_server.SiteCode())
                lineError(1006153, "A fájl másik telephely adatait tartalmazza: ", line.mid(5).trimmed());
        } else if (first == u'^')
            updateRow(line);
        else if (!header && !line.contains(QStringLiteral("COSUM")))
            insertRow(line);
        if (m_fatal)
            stoppedAt = line.trimmed().toUpper();
    }
    if (stoppedAt == QLatin1String("[CUSTYPE_LINK]"))
        m_fatal = false;
    if (m_fatal) {
        out(bxText(1006146, "A fájl beolvasása nem sikerült"), bxLog);
        return false;
    }
    if (m_lastHeader == QLatin1String("[BANKITEMS]")) {
        const int written = m_server.WriteBankDocument(m_keyValue);
        if (written != 0)
            out(bxText(1006148, "A bankbizonylat írása nem sikerült: ") + QString::number(written), bxLog);
    }
    return true;
}

} // namespace

TBankExchangeLogs &TBankExchangeLogs::Default()
{
    static TBankExchangeLogs logs{QDir::temp().filePath(QStringLiteral("vnklog.txt")),
                                  QDir::temp().filePath(QStringLiteral("vnkerr.txt"))};
    return logs;
}

bool IsBankExchangeCodePage(const QString &name)
{
    return bxCodePage(name) != nullptr;
}

QString ConvertBankExchangeText(const QString &codePage, const QString &value)
{
    const TBxCodePage *page = bxCodePage(codePage);
    if (!page)
        return value;
    QHash<QChar, QChar> map;
    for (int i = 0; i < 18; ++i) {
        const QChar from = Cp852Char(page->bytes[i]);
        if (!map.contains(from))
            map.insert(from, QChar(kBxLetters[i]));
    }
    QString out = value;
    for (QChar &c : out)
        c = map.value(c, c);
    return out;
}

bool LoadBankExchangeFile(TBankExchangeServer &server, const QStringList &lines, QStringList &errors,
                          const TBankExchangeLogs &logs)
{
    if (!server.MayImport()) {
        server.ShowMessage(bxText(1009018, "Nincs joga a bank adatcsere fájlok beolvasásához!"));
        return false;
    }
    TBxReader reader(server, errors, logs);
    return reader.Run(lines);
}
