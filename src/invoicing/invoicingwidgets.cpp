#include "invoicing/invoicingwidgets.h"

#include "base/langtext.h"
#include "masterdata/register/masterregister.h"

#include <QComboBox>
#include <QVariantMap>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro::invoicing {

QDateEdit *NewOptionalDateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDate(d->minimumDate());
    return d;
}

QString CustomerName(int customerId)
{
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select cus_name from customer where cus_id = :cus_id"), {{QStringLiteral("cus_id"), customerId}});
    return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("CUS_NAME")).toString();
}

QDate OptionalDate(const QDateEdit *edit)
{
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

void SetOptionalDate(QDateEdit *edit, const QDate &date)
{
    edit->setDate(date.isValid() ? date : edit->minimumDate());
}

QDate ReplyDate(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

int IndexOfKey(const QComboBox *box, const QVariant &key)
{
    const int wanted = key.toInt();
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toInt() == wanted)
            return i;
    return -1;
}

int SelectByKey(QComboBox *box, const QVariant &key)
{
    const int at = std::max(0, IndexOfKey(box, key));
    box->setCurrentIndex(at);
    return at;
}

void SelectBuyerPaytype(QComboBox *paytype, bool receipt, bool defaultCashOnly, const QVariantMap &buyer, int &days,
                        bool &deadlineDefault)
{
    if (!receipt) {
        SelectByKey(paytype, buyer.value(QStringLiteral("DEF_PAYTYPE_ID")));
        days = buyer.value(QStringLiteral("CUS_DEADLINE")).toInt();
        deadlineDefault = !buyer.value(QStringLiteral("DEADLINE_DEFAULT")).toString().isEmpty();
        return;
    }
    int cash = -1;
    for (int i = 0; i < paytype->count() && cash < 0; ++i) {
        const QVariantMap row = paytype->itemData(i, Qt::UserRole + 1).toMap();
        if (row.value(QStringLiteral("PTYPE_TYPE")).toInt() == 1 &&
            (!defaultCashOnly || row.value(QStringLiteral("DEFAULT_FLG")).toString() == QLatin1String("y")))
            cash = i;
    }
    if (cash >= 0)
        paytype->setCurrentIndex(cash);
    else
        SelectByKey(paytype, buyer.value(QStringLiteral("DEF_PAYTYPE_ID")));
    days = 0;
    deadlineDefault = true;
}

QPushButton *NewButton(QWidget *parent, const char *name, int textId, const char *text)
{
    auto *b = new QPushButton(GetLangText(textId, QString::fromUtf8(text)), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void LayOutFormAndButtons(QWidget *dialog, QLayout *form, QPushButton *ok, QPushButton *cancel)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void WriteAndAccept(QDialog *dialog, const std::function<bool()> &write)
{
    try {
        if (!write())
            return;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(dialog, e);
        return;
    }
    dialog->accept();
}

void FillComboFromQuery(QComboBox *box, const QString &sql, const char *key, const char *text, bool empty)
{
    box->clear();
    if (empty)
        box->addItem(QString(), 0);
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(sql)) {
        box->addItem(row.value(QString::fromLatin1(text)).toString(), row.value(QString::fromLatin1(key)));
        box->setItemData(box->count() - 1, row, Qt::UserRole + 1);
    }
}

} // namespace qiro::invoicing
