/*
 * Composes message texts from language store ids and finds which close date a moment falls before.
 * A document's kind letter and error code select one problem text, which is set between the
 * labels, the number and the code. KMCloseDateKind returns 7, 6 or 0, and KMCloseDateMessage turns
 * such a kind into text; it also accepts 5, which the check here does not return.
 */
#include "accounting/core/kmdocumentdescription.h"

#include "base/conversions.h"
#include "base/langtext.h"

namespace {

// Text ids of the sixteen problems per kind (0: an empty text).
const int kProblems[6][16] = {
    // S
    {9000311, 9200421, 9001989, 1000348, 1103126, 1002104, 1000186, 9200421, 1000106, 1001415, 9000308,
     1000107, 1012228, 2200062, 9002259, 0},
    // L
    {9000311, 9002542, 1000936, 1000348, 1103126, 1002104, 9200421, 1000106, 1001415, 9000308, 0, 0, 0,
     2200062, 1012228, 9002259},
    // P
    {9000311, 9200197, 1000348, 1103126, 9200421, 1000106, 1001415, 2002414, 1012228, 9002259, 0, 0, 0, 0, 0,
     0},
    // B
    {2002093, 1000348, 1103126, 9200421, 1000106, 1001415, 9000311, 1012228, 9002259, 0, 0, 0, 0, 0, 0, 0},
    // E
    {1000348, 1103126, 9200421, 1000106, 1001415, 9000311, 1000348, 1002104, 9000308, 9000139, 9000139,
     9200216, 0, 2200062, 1012228, 9002259},
    // G
    {9000856, 9000855, 2200062, 1000348, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

QString T(int id)
{
    // These texts live in the language store only.
    return id == 0 ? QString() : GetLangText(id, QString());
}

} // namespace

void BuildDocumentDescription(QChar kind, int errorCode, const QString &number, QString &text,
                              const QString &code)
{
    // The order of the letters must match the rows of kProblems. Kind L is row 1, so L with error
    // code 2 takes kProblems[1][1], which is 9002542.
    static const QString kinds = QStringLiteral("SLPBEG");
    const qsizetype k = kinds.indexOf(kind);
    // An unknown kind leaves the caller's text as it was.
    if (k < 0)
        return;
    // Error codes count from 1. One outside 1 to 16, or a 0 in the table, gives an empty problem
    // text, and the message is still built around it.
    const QString e = errorCode >= 1 && errorCode <= 16 ? T(kProblems[k][errorCode - 1]) : QString();
    const QString sp = QStringLiteral(" "), sp2 = QStringLiteral("  "), colon = QStringLiteral(": ");
    const QString attention = T(9000193);
    switch (kind.unicode()) {
    case 'S':
    case 'P':
    case 'B': {
        const int title = kind == u'S' ? 1002367 : (kind == u'P' ? 1005424 : 1005025);
        text = attention + sp + T(title) + colon + number + sp + attention + sp + e + sp2 + T(1000150) +
               colon + code;
        break;
    }
    case 'L':
        text = attention + sp + T(9200108) + colon + number + sp + attention + sp + e + sp + T(1000150) +
               colon + code;
        break;
    // Here label 1000150 stands before the number, while in the other kinds it stands before the
    // code.
    case 'E':
        text = attention + sp + T(1000150) + colon + number + sp + attention + sp2 + e + sp + T(9001085) +
               colon + code;
        break;
    case 'G':
        text = attention + sp + T(1000844) + colon + number + sp2 + attention + sp + e + sp + T(1000150) +
               colon + code;
        break;
    default:
        break;
    }
}

int KMCloseDateKind(const QDateTime &date, const QDateTime &close7, const QDateTime &close6)
{
    if (!date.isValid())
        return 0;
    // Kind 7 is tested first and wins when both close dates lie ahead. With close7 at the end of
    // 31 March and close6 at the end of 30 June, 15 March gives 7, 10 May gives 6 and 1 July gives
    // 0. A moment equal to a close date is not before it.
    if (close7.isValid() && date < close7)
        return 7;
    if (close6.isValid() && date < close6)
        return 6;
    return 0;
}

QString KMCloseDateMessage(int kind, const QDateTime &closeDate, const QDateTime &date)
{
    int first = 0;
    QString gap;
    switch (kind) {
    case 7:
        first = 9001693;
        break;
    case 6:
        first = 9001694;
        gap = QStringLiteral(" ");
        break;
    case 5:
        first = 9001695;
        gap = QStringLiteral(" ");
        break;
    default:
        // Kind 0, meaning no close date applies, ends here with an empty text.
        return QString();
    }
    // The language store trims its texts: the blank between a label and its date is put back.
    const auto labelled = [](int id, const QDateTime &day) {
        // An empty label gets no blank, so the date then starts the line.
        QString label = T(id);
        if (!label.isEmpty() && !label.endsWith(u' '))
            label += u' ';
        return label + DateText(day);
    };
    return T(first) + gap + u'\r' + labelled(9001696, closeDate) + u'\r' + labelled(9001697, date);
}

QDateTime KMEndOfDay(const QDate &day)
{
    if (!day.isValid())
        return QDateTime();
    // The last millisecond of the day: under the strict comparison in KMCloseDateKind, a close
    // date built this way takes in earlier moments of the same day, which midnight at its start
    // would not.
    return QDateTime(day, QTime(23, 59, 59, 999));
}
