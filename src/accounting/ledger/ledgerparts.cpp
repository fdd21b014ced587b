#include "accounting/ledger/ledgerparts.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmappserver.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "finance/desks/deskgrid.h"

#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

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

void LedgerLookUpAccount(QWidget *owner, QLineEdit *number, QLineEdit *name, int &id, bool picker)
{
    const QString typed = number->text().trimmed();
    const QVariantMap row =
        typed.isEmpty() ? QVariantMap()
                        : qiro::masterdata::RegisterQueryRow(
                              QStringLiteral("select fkv_id, fkv_megnevezes, fkv_gyujtoszam from fokonyvi_karton where "
                                             "fkv_szamlaszam = :n and fkv_ervenyessegiev = :y and nvl(fkv_torolt, 'N') "
                                             "<> 'Y'"),
                              {{QStringLiteral("n"), typed}, {QStringLiteral("y"), KMGlobals().workingYear}});
    if (!picker && !row.isEmpty() && row.value(QStringLiteral("FKV_GYUJTOSZAM")).toString() != u"Y") {
        name->setText(row.value(QStringLiteral("FKV_MEGNEVEZES")).toString());
        id = row.value(QStringLiteral("FKV_ID")).toInt();
        return;
    }
    TLedgerAccountChoice request;
    request.owner = owner;
    request.account.FKV_SZAMLASZAM = typed;
    request.postableOnly = true;
    if (!TAccountingServices::SelectLedgerAccount(request))
        return;
    number->setText(request.account.FKV_SZAMLASZAM);
    name->setText(request.account.FKV_MEGNEVEZES);
    id = request.account.FKV_ID;
}

void LedgerFillSites(QWidget *owner, QComboBox *combo)
{
    combo->addItem(QString(), QString());
    if (TKMDataModule *km = TKMDataModule::Instance())
        RepGuarded(owner, [combo, km] {
            if (TZRpcClientDBQuery *sites = km->OpenLookup(QStringLiteral("qryTelephely")))
                for (sites->First(); !sites->Eof(); sites->Next())
                    combo->addItem(RepFieldText(sites, "TELEPHELY").trimmed() + QStringLiteral(" - ") +
                                       RepFieldText(sites, "NEV").trimmed(),
                                   RepFieldText(sites, "TELEPHELY").trimmed());
        });
}

bool LedgerChoosePeriod(QWidget *owner, TZDateEdit *from, TZDateEdit *to)
{
    QDate first = DeskDay(from), last = DeskDay(to);
    QString site;
    if (!KMSelectPeriod(owner, GetLangText(9200096, QStringLiteral("Dátum megadás")), first, last, false, site, -1))
        return false;
    from->SetDate(qiro::ToDateTime(first));
    to->SetDate(qiro::ToDateTime(last));
    return true;
}

void LedgerStartPeriod(TZDateEdit *from, TZDateEdit *to)
{
    const QDate today = qiro::ClockToday();
    const int year = KMGlobals().workingYear;
    QDate first(today.year(), 1, 1), last = today;
    if (year != 0 && year != today.year()) {
        first = QDate(year, 1, 1);
        last = QDate(year, 12, 31);
    }
    from->SetDate(qiro::ToDateTime(first));
    to->SetDate(qiro::ToDateTime(last));
}

void LedgerListLayout(QWidget *window, QLayout *conditions, QWidget *grid, std::initializer_list<QWidget *> commands,
                      QWidget *closing)
{
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : commands)
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(closing);
    auto *layout = new QVBoxLayout(window);
    if (conditions)
        layout->addLayout(conditions);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
}
