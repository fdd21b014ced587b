#include "accounting/ledger/ledgerparts.h"

#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"

#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QLabel>

std::unique_ptr<TZRpcClientDBQuery> LedgerQuery(const QStringList &sql)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    return KMMakeQuery(km ? km->Session() : nullptr, sql);
}

void LedgerSetParam(TZRpcClientDBQuery &query, const char *name, const QVariant &value)
{
    qiro::Param *p = query.ParamByName(QString::fromLatin1(name));
    p->dataType = KMParamTypeOf(value);
    p->value = value;
}

qiro::Decimal LedgerFieldDecimal(const TZRpcClientDBQuery *query, const char *name)
{
    const TField *f =
        query && query->Active() && !query->IsEmpty() ? query->FindField(QString::fromLatin1(name)) : nullptr;
    return f && !f->IsNull() ? qiro::Decimal::FromVariant(f->Value()) : qiro::Decimal();
}

void LedgerOpenWaiting(TZRpcClientDBQuery &query)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        query.Open();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

QLabel *LedgerCaption(QWidget *parent, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}
