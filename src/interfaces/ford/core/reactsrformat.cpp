#include "interfaces/ford/core/reactsrformat.h"

#include "base/langtext.h"
#include "framework/sqlbuilders.h"

#include <QHash>

#include <cmath>

namespace qiro::ford {

namespace {

// The characters of ISO-8859-2 from 0xA0 on; below that the code page is ASCII and the
// C1 controls.
constexpr char16_t Iso88592High[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD,
    0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165,
    0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9,
    0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A,
    0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

const QHash<char16_t, char> &highBytes()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 96; ++i)
            t.insert(Iso88592High[i], char(0xA0 + i));
        return t;
    }();
    return table;
}

QString lengthMessage(int id, const char *text, std::initializer_list<int> lengths)
{
    QString message = GetLangText(id, QString::fromUtf8(text));
    for (int length : lengths) {
        const qsizetype at = message.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        message.replace(at, 2, QString::number(length));
    }
    return message;
}

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A dealer passes with a five-character code and either no suffix and a full code of 5,
// or a two-character suffix and a full code of 7.
bool dealerCodesValid(const TReactDealerCodes &codes)
{
    if (codes.code5.size() != 5)
        return false;
    if (codes.suffix.isEmpty())
        return codes.full.size() == 5;
    return codes.full.size() == 7 && codes.suffix.size() == 2;
}

} // namespace

QByteArray ToIso88592(const QString &text, int *lost)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const auto &high = highBytes();
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0xA0) {
            bytes.append(char(code));
            continue;
        }
        const auto found = high.constFind(code);
        if (found != high.constEnd()) {
            bytes.append(*found);
        } else {
            bytes.append('?');
            if (lost)
                ++*lost;
        }
    }
    return bytes;
}

QString Iso88592Text(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const auto &high = highBytes();
    for (const QChar c : text)
        out.append(c.unicode() < 0xA0 || high.contains(c.unicode()) ? c : QChar(u'?'));
    return out;
}

QString CutIntoEdifactLines(const QString &stream, int width)
{
    QString result;
    result.reserve(stream.size() + stream.size() / width * 2 + 2);
    for (qsizetype start = 0; start < stream.size(); start += width)
        result += stream.mid(start, width) + QStringLiteral("\r\n");
    return result;
}

QString FormatNextReactReference(int number)
{
    const int next = number == -1 ? 1 : number + 1;
    return QString::number(next).rightJustified(5, u'0');
}

TReactFixedRecord::TReactFixedRecord(int type, int length) : m_type(type)
{
    m_text = QString::number(type).rightJustified(3, u'0').leftJustified(length, u' ');
}

void TReactFixedRecord::place(int column, int width, const QString &value)
{
    // A field never reaches past its width or the record's end.
    const qsizetype start = column - 1;
    const qsizetype room = qMin<qsizetype>(width, m_text.size() - start);
    if (start < 0 || room <= 0)
        return;
    m_text.replace(start, room, value.left(room).leftJustified(room, u' '));
}

void TReactFixedRecord::Text(int column, int width, const QString &value)
{
    place(column, width, value.left(width == 40 ? 35 : width));
}

void TReactFixedRecord::TextOrHash(int column, int width, const QString &value)
{
    Text(column, width, value.isEmpty() ? QStringLiteral("#") : value);
}

void TReactFixedRecord::Digits(int column, int width, const QString &value)
{
    place(column, width, value.rightJustified(width, u'0', true));
}

bool TReactFixedRecord::Amount(int column, int width, double value)
{
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    const double cents = std::nearbyint(value * 100);
    QString digits = QString::number(std::fabs(cents), 'f', 0).rightJustified(width, u'0');
    const bool fits = digits.size() <= width;
    digits.truncate(width);
    if (cents < 0 && !digits.isEmpty())
        digits[0] = u'-';
    place(column, width, digits);
    return fits;
}

QString TReactFixedRecord::Finished() const { return UpperNoAccents(m_text); }

QStringList CheckReactSiteData(const TReactSiteData &data)
{
    QStringList messages;
    const QString iln = data.iln.trimmed();
    if (iln.size() != 13 || !allDigits(data.iln))
        messages << lengthMessage(2204777,
                                  "Kérem állítsa be a helyes \"Ford ILN szám\" -ot (%d karakter) a Telephely "
                                  "karbantartásban !",
                                  {13});
    const QString reference = data.reference.trimmed();
    if (reference.size() != 5 || !allDigits(data.reference))
        messages << lengthMessage(2204778,
                                  "Kérem állítsa be a helyes \"REACT ref.szám\" -ot (%d numerikus karakter) a "
                                  "Telephely karbantartásban !",
                                  {5});
    if (!dealerCodesValid(data.own))
        messages << lengthMessage(2204858,
                                  "Kérem állítsa be a helyes \"Dealer kód\" -ot (%d vagy %d karakter) és a \"Dealer "
                                  "utótag\" -ot (%d vagy %d karakter) a Telephely karbantartásban !",
                                  {5, 7, 2, 0});
    if (data.own.country.size() != 2)
        messages << lengthMessage(2204772,
                                  "Kérem állítsa be a helyes Dealer \"ISO ország kód\" -ot (%d karakter) a Telephely "
                                  "karbantartásban !",
                                  {2});
    if (!dealerCodesValid(data.main))
        messages << lengthMessage(2204859,
                                  "Kérem állítsa be a helyes \"Fő dealer kód\" -ot (%d vagy %d karakter) és a \"Fő "
                                  "dealer utótag\" -ot (%d vagy %d karakter) a Telephely karbantartásban !",
                                  {5, 7, 2, 0});
    if (data.main.country.size() != 2)
        messages << lengthMessage(2204773,
                                  "Kérem állítsa be a helyes a Dealer \"ISO ország kód\" -ot (%d karakter) a "
                                  "Telephely karbantartásban !",
                                  {2});
    return messages;
}

} // namespace qiro::ford
