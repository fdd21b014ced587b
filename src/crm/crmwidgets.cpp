/*
 * Holds helpers the CRM windows share for building controls and reacting to input.
 * CrmChooseAtTypedLength watches a line edit and calls back at a configured length, and
 * CrmChooseCustomer opens the customer chooser behind a flag its caller owns. The others are
 * stateless conversions and tests.
 */
#include "crm/crmwidgets.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>

#include <memory>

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

void CrmChooseAtTypedLength(QLineEdit *edit, std::function<void()> choose)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int chars = dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
    if (chars <= 0)
        return;
    // Both handlers share this length and keep it alive as long as their connections. With chars =
    // 3, typing a third character goes from 2 to 3 and runs choose; pasting three into an empty
    // edit jumps from 0 to 3 and does not.
    auto last = std::make_shared<int>(int(edit->text().size()));
    // A text the window sets (setText clears the modified mark) is the new starting point.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, last](const QString &text) {
        if (!edit->isModified())
            *last = int(text.size());
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [last, chars, choose](const QString &text) {
        const int length = int(text.size());
        const bool grew = length == *last + 1;
        *last = length;
        if (grew && length == chars)
            choose();
    });
}

int CrmChooseCustomer(QWidget *owner, bool &choosing, int currentId, QString &text)
{
    if (choosing)
        return 0;
    // Puts the caller's flag back on every way out, including an exception.
    QScopedValueRollback<bool> busy(choosing, true);
    return TNeighbourServices::ChooseCustomer(owner, currentId, text, 0);
}

bool CrmKeyPressed(const QEvent *event, int key)
{
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent *>(event)->key() == key;
}
