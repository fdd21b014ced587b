/*
 * Holds the rights list, the superuser flag and the workstation record in one process-wide state
 * behind a mutex, and answers the right checks from it. Readers get a copy made under the lock, so
 * they can go on using it while another load writes. The module object registers this copy of the
 * program and makes itself the current one; the rights functions work without it.
 */
#include "shell/shareddatamod.h"

#include "framework/ui/programinfo.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/qirocore.h"
#include "shell/datamod.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

namespace {

struct SharedState
{
    // Not recursive: code that holds it must not call UserRights, IsSuperUser or another accessor
    // here, or the thread blocks itself.
    QMutex lock;
    QString userRights;
    bool superUser = false;
    TTerminalData terminal;
};

// The pointer empties itself when the module is destroyed, so Instance() then gives null instead
// of a dangling address. A module made later replaces the earlier one.
QPointer<TShared_Data_Mod> &currentModule()
{
    static QPointer<TShared_Data_Mod> module;
    return module;
}

SharedState &shared()
{
    static SharedState state;
    return state;
}

TQiroCore *qiroCore()
{
    return qobject_cast<TQiroCore *>(qiro::ApplicationCore());
}

} // namespace

TShared_Data_Mod::TShared_Data_Mod(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("Shared_Data_Mod"));
    // Copies of the program for this user and data folder; a copy beyond the
    // maximum brings the oldest forward and ends.
    m_programInfo = new TZProgramInfo(this);
    m_programInfo->setObjectName(QStringLiteral("ProgramInfo"));
    m_programInfo->SetMaxInstances(100);
    m_programInfo->SetSplashTime(0);
    m_programInfo->Loaded();
    currentModule() = this;
}

TShared_Data_Mod *TShared_Data_Mod::Instance()
{
    return currentModule();
}

int ProgramInstanceNumber()
{
    const TShared_Data_Mod *module = currentModule();
    return module && module->ProgramInfo() ? module->ProgramInfo()->InstanceNumber() : 1;
}

TShared_Data_Mod::~TShared_Data_Mod() = default;

TZGlobalData *TShared_Data_Mod::GetGlobalData()
{
    return TZGlobalData::Instance();
}

TZLangData *TShared_Data_Mod::GetLangData()
{
    const TQiroCore *core = qiroCore();
    // The cast gives null when there is no application core or when it is of another class, so
    // callers must be ready for a missing store.
    return core ? core->LangData() : nullptr;
}

QString UserRights()
{
    QMutexLocker locker(&shared().lock);
    return shared().userRights;
}

void SetUserRights(const QString &rights)
{
    QMutexLocker locker(&shared().lock);
    shared().userRights = rights;
}

bool IsSuperUser()
{
    QMutexLocker locker(&shared().lock);
    return shared().superUser;
}

void SetIsSuperUser(bool value)
{
    QMutexLocker locker(&shared().lock);
    shared().superUser = value;
}

TTerminalData TerminalData()
{
    QMutexLocker locker(&shared().lock);
    return shared().terminal;
}

void SetTerminalData(const TTerminalData &data)
{
    QMutexLocker locker(&shared().lock);
    shared().terminal = data;
}

// The superuser flag is read first and makes the list irrelevant; an empty name can be granted
// only that way. With the list "STOCK_VIEW,STOCK_EDIT," the name "stock_edit" is granted and
// "STOCK" is not, and the empty piece after the last comma is dropped.
bool HasRight(const QString &functionName, bool showMessage)
{
    bool granted = IsSuperUser();
    if (!granted && !functionName.isEmpty()) {
        // Whole items only: a name that is the head or tail of a listed one does not match.
        // Right names carry no case, as on the server.
        const QStringList items = UserRights().split(u',', Qt::SkipEmptyParts);
        granted = items.contains(functionName, Qt::CaseInsensitive);
    }
    if (!granted && showMessage) {
        AppMessageDlg(NoRightMessageText(RightCaption(functionName)), mtError, mbOK, mbOK, NoRightMessageCaption());
    }
    return granted;
}

QString RightCaption(const QString &functionName)
{
    // Its caption in the rights table when the server can give it, else its key.
    QString name;
    // A failed lookup is swallowed on purpose of the message: the refusal must still appear, then
    // with the bare key.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            name = dm->GetRightMemo(functionName, QString(), 0, true).trimmed();
        } catch (const std::exception &) {
        }
    }
    return name.isEmpty() ? functionName : name;
}

QString NoRightMessageText(const QString &rightName)
{
    return FormatB(
        GetLangText(-30129, QStringLiteral("Nincsen jogosultsága a(z) \"%s\" művelethez!%bKérem értesítse "
                                           "az Ön cégének rendszergazdáját!")),
        {rightName});
}

QString NoRightMessageCaption()
{
    return GetLangText(1001152, QStringLiteral("You have no right for this function"));
}

// Each name is asked without a message, so a refused one shows no box while a later one may still
// be granted. The search ends at the first granted name. An empty list is true, but a list holding
// just empty names is false.
bool HasAnyRight(const QStringList &functionNames)
{
    if (functionNames.isEmpty())
        return true;
    for (const QString &name : functionNames)
        if (!name.isEmpty() && HasRight(name, false))
            return true;
    return false;
}
