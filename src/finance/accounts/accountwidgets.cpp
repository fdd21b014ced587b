#include "finance/accounts/accountwidgets.h"

#include <QLineEdit>

qiro::Decimal AccountTypedAmount(const QLineEdit *edit)
{
    QString t = edit->text().simplified();
    t.remove(u' ').remove(QChar(0xa0)).replace(u',', u'.');
    return qiro::Decimal::FromString(t);
}
