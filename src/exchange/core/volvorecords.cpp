#include "exchange/core/volvorecords.h"

namespace qiro::exchange {

QString VolvoRecordKind(const QString &line)
{
    return line.left(3);
}

QString VolvoField(const QString &line, int from, int to)
{
    if (from < 1 || to < from || from > line.size())
        return QString();
    return line.mid(from - 1, to - from + 1);
}

double VolvoAmount(const QString &line, int intFrom, int intTo, int decFrom, int decTo)
{
    const QString whole = VolvoField(line, intFrom, intTo).trimmed();
    const QString decimals = VolvoField(line, decFrom, decTo).trimmed();
    bool ok = false;
    const QString text = (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' +
                         (decimals.isEmpty() ? QStringLiteral("0") : decimals);
    // Read with "." whatever the locale's separator.
    const double amount = text.toDouble(&ok);
    return ok ? amount : 0;
}

TVolvoPartPrice ParseVolvoN10(const QString &line)
{
    TVolvoPartPrice r;
    r.partNumber = VolvoField(line, 4, 23).trimmed();
    r.grossPrice = VolvoAmount(line, 24, 32, 33, 34);
    r.purchasePrice = VolvoAmount(line, 35, 43, 44, 45);
    r.purchasePrice1 = VolvoAmount(line, 46, 54, 55, 56);
    r.partGroup = VolvoField(line, 68, 69).trimmed();
    r.partName = VolvoField(line, 93, 110).trimmed();
    r.priceUnit = VolvoAmount(line, 130, 136, 137, 138);
    return r;
}

TVolvoReplacement ParseVolvoN11(const QString &line)
{
    TVolvoReplacement r;
    r.oldPart = VolvoField(line, 4, 23).trimmed();
    const QString flag = VolvoField(line, 24, 24);
    r.imported = flag == QLatin1String("1") || flag == QLatin1String("2");
    r.newPart = VolvoField(line, 25, 44).trimmed();
    return r;
}

TVolvoDeliveryLine ParseVolvoN70(const QString &line)
{
    TVolvoDeliveryLine r;
    r.partNumber = VolvoField(line, 4, 23).trimmed();
    r.quantity = VolvoField(line, 30, 34).trimmed();
    r.noteNumber = VolvoField(line, 36, 42).trimmed();
    r.orderReference = VolvoField(line, 51, 60);
    r.lineReference = VolvoField(line, 61, 70);
    r.netAmount = VolvoAmount(line, 71, 79, 80, 81);
    r.priceUnit = VolvoAmount(line, 113, 119, 120, 121);
    return r;
}

double VolvoUnitPrice(double amount, double priceUnit)
{
    return amount / (priceUnit == 0 ? 1 : priceUnit);
}

} // namespace qiro::exchange
