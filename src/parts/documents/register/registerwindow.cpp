/*
 * Builds the movement type combo box of the register search windows from one query, with the ids
 * written into the statement and the language and user bound as parameters.
 */
#include "parts/documents/register/registerwindow.h"

#include "workshop/wsdata.h"

#include <QComboBox>
#include <QStringList>

namespace qiro::parts {

QComboBox *NewMoveTypeChoice(QWidget *parent, const char *name, const QList<int> &types,
                             std::optional<int> permittedTo, bool byName)
{
    auto *choice = new QComboBox(parent);
    choice->setObjectName(QLatin1String(name));
    choice->addItem(QString(), 0);
    // Without ids the condition would read "in ()", which is no valid SQL, so the box goes back
    // with its empty choice alone.
    if (types.isEmpty())
        return choice;
    QStringList ids;
    for (const int type : types)
        ids << QString::number(type);
    TWsParams params{{QStringLiteral("langid"), WsLangId()}};
    QString sql = QStringLiteral("select m.movetype_id, nvl(paramsname('MOVETYPES', :langid, m.movetype_id), "
                                 "m.description) name from movetype m where m.movetype_id in (%1)")
                      .arg(ids.join(QStringLiteral(", ")));
    // The parameter is added together with the text that names it, so without a user neither is
    // there.
    if (permittedTo) {
        sql += QStringLiteral(" and get_sm_right(null, 'MOVETYPES', m.movetype_id, :usrid, null) > 0");
        params.append({QStringLiteral("usrid"), *permittedTo});
    }
    sql += byName ? QStringLiteral(" order by 2") : QStringLiteral(" order by m.movetype_id");
    for (const QVariantMap &row : WsRows(sql, params))
        choice->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("MOVETYPE_ID")));
    return choice;
}

} // namespace qiro::parts
