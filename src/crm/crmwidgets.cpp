#include "crm/crmwidgets.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"

#include <QDateTime>
#include <QListWidget>

TZButton *CrmButton(const char *name, int textId, const char *text, QWidget *parent)
{
    auto *b = new TZButton(GetLangText(textId, QString::fromUtf8(text)), parent);
    b->SetName(QString::fromLatin1(name));
    return b;
}

QString CrmDateTimeText(const QVariant &value)
{
    const QDateTime dt = value.toDateTime();
    return dt.isValid() ? qiro::ShortDateTimeText(dt) : value.toString();
}

QList<int> CrmCheckedIds(const QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}
