/*
 * Builds shared field descriptions and the duplicate check as plain settings that a register
 * definition takes over. Captions and messages are set as a text number paired with a built-in
 * text.
 */
#include "vehiclesales/common/vhccodefields.h"

using namespace qiro::masterdata;

TRegisterField VhcNameField(const char *name, const char *param, bool required)
{
    TRegisterField description{QLatin1String(name), QStringLiteral("DESCRIPTION"), QLatin1String(param), 1000155,
                               QStringLiteral("M&egnevezés")};
    description.maxLength = 40;
    // When not required, requiredTextId and requiredText keep the defaults of TRegisterField.
    if (required) {
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required!");
    }
    description.firstFocus = true;
    return description;
}

TRegisterField VhcMemoField(const char *name, const char *param, int maxLength)
{
    TRegisterField memo{QLatin1String(name), QStringLiteral("MEMO"), QLatin1String(param), 1000157,
                        QStringLiteral("Megjegy&zés")};
    memo.kind = TFieldKind::Memo;
    memo.maxLength = maxLength;
    return memo;
}

TRegisterField VhcDeletedField()
{
    TRegisterField deleted{QStringLiteral("cb_deleted"), QStringLiteral("DELETED"), QStringLiteral("pDELETED"), 2102044,
                           QStringLiteral("Törölt")};
    deleted.kind = TFieldKind::Check;
    return deleted;
}

// Only stores the statement, field and message in d, replacing those set before; the SQL does not
// run here.
void SetVhcDuplicateCheck(TRegisterDef &d, const QString &sql, const char *field)
{
    d.duplicateSql = sql;
    d.duplicateField = QLatin1String(field);
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
}
