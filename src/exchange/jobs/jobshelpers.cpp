#include "exchange/jobs/jobshelpers.h"

#include "base/backgroundtask.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/loggedexception.h"
#include "base/progress.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/globaldata.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/servercopy.h"
#include "shell/crmdatamod.h"
#include "shell/moduleopeners.h"
#include "shell/datamod.h"

#include <QEventLoop>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace qiro::exchange {

void ExchangeMessage(const QString &text)
{
    if (TZGlobalData *global = TZGlobalData::Instance())
        global->ShowMessage(text);
    else
        AppMessageDlg(text, mtInformation, mbOK);
}

TZRpcClientDBSession *MainSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

TZRpcClientDBSession *JobFollowSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetPollSession() : nullptr;
    return session ? session : MainSession();
}

QString ReplyItemText(const QVariant &array, int index)
{
    QVariant item;
    JsonGetItem(array, index, item);
    return JsonToStrDef(item);
}

TZDBLookupComboBox *ExchangeLookup(QWidget *parent, const char *name, const char *key, const char *list)
{
    auto *combo = new TZDBLookupComboBox(parent);
    combo->SetName(QString::fromLatin1(name));
    combo->SetKeyField(QString::fromLatin1(key));
    combo->SetListField(QString::fromLatin1(list));
    combo->SetNullValue(QString());
    return combo;
}

QPushButton *ExchangeButton(QWidget *owner, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

TZDBCheckComboBox *ExchangeCheckCombo(QWidget *parent, const char *name, const char *key, const char *list)
{
    auto *combo = new TZDBCheckComboBox(parent);
    combo->SetName(QString::fromLatin1(name));
    combo->SetKeyField(QString::fromLatin1(key));
    combo->SetListField(QString::fromLatin1(list));
    return combo;
}

QString JobDateText(double date)
{
    if (date == NoDate)
        return QString();
    return ToQDateTime(date).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

QString RowText(const TDataSet *dataSet, const QString &field)
{
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return QString();
    const TField *f = dataSet->FindField(field);
    return f ? f->AsString() : QString();
}

void LoadExchangeFormDimensions(QWidget *window)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(window);
}

void SaveExchangeFormDimensions(QWidget *window)
{
    // A size that cannot be kept never keeps the window from closing.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(window, QString(), true);
}

void WaitWithEvents(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BindQueryParam(TZRpcClientDBQuery &q, const QString &name, const QVariant &value)
{
    qiro::Param *p = q.ParamByName(name);
    const int type = value.typeId();
    p->dataType = (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                   type == QMetaType::ULongLong)
                      ? ftInteger
                  : type == QMetaType::Double ? ftFloat
                                              : ftString;
    p->value = value;
}

void CallStoredProcedure(TZRpcClientDBStoredProc &proc, const QString &name,
                         const QList<std::pair<QString, QVariant>> &params)
{
    proc.SetStoredProcName(name);
    proc.Params().clear();
    for (const auto &[param, value] : params) {
        TFieldType kind = ftString;
        if (value.typeId() == QMetaType::Double)
            kind = ftFloat;
        else if (value.typeId() == QMetaType::Int)
            kind = ftInteger;
        else if (value.typeId() == QMetaType::QDate)
            kind = ftDate;
        proc.ParamByName(param) = {param, kind, qiro::ParamType::Input, value};
    }
    proc.ExecProc();
}

void RegisterExchangeOpener(const QString &name, void (*show)(QWidget *))
{
    TModuleOpeners::Register(name, [show](QWidget *owner, const QVariantList &) {
        show(owner);
        return true;
    });
}

} // namespace qiro::exchange
