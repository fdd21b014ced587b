#include "interfaces/ford/core/sprintrules.h"

#include "base/format.h"
#include "base/langtext.h"

namespace qiro::ford {

QString SprintSequenceWarning(qint64 last, qint64 akt)
{
    if (akt == last + 1)
        return QString();
    QString text = AdvFormat(GetLangText(1012854, QStringLiteral("Figyelem. A legutóbb a(z) %s sorszámú, rendelés "
                                                                 "került betöltésre, most a(z) %s sorszámút kívánja "
                                                                 "feldolgozni.")),
                             {QString::number(last), QString::number(akt)});
    if (akt > last + 1)
        text += QStringLiteral("\r\n") +
                AdvFormat(GetLangText(1012855, QStringLiteral("Az %s és a %s sorszám között %s darab rendelés nem "
                                                              "került betöltésre.")),
                          {QString::number(last), QString::number(akt), QString::number(akt - last - 1)});
    return text;
}

QString SprintLocalFileName(const QString &serverName)
{
    QString name = serverName;
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    return name == QLatin1String(".") || name == QLatin1String("..") ? QString() : name;
}

} // namespace qiro::ford
