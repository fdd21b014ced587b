#pragma once
// The shared data module: the first global data module every window can rely on.
// It lends the global data object and the database language store, and holds the
// logged-in user's rights list with the check of a function right by name.
//
// The rights are answered from memory: what the rights administration changes takes
// effect at the user's next start-up data load. The server checks rights on its own;
// these checks only decide what the windows offer.

#include "shell/sessionrecords.h"

#include <QObject>
#include <QStringList>

class TZGlobalData;
class TZLangData;

class TZProgramInfo;

class TShared_Data_Mod : public QObject
{
    Q_OBJECT
public:
    explicit TShared_Data_Mod(QObject *owner = nullptr);
    ~TShared_Data_Mod() override;

    // The session's module (the one made last); null before a session made one.
    static TShared_Data_Mod *Instance();
    static TZGlobalData *GetGlobalData();
    static TZLangData *GetLangData();
    TZProgramInfo *ProgramInfo() const { return m_programInfo; }

private:
    TZProgramInfo *m_programInfo = nullptr;
};

// The number of this copy of the program on the computer (the session's shared module's
// registration); 1 in a process without the module, which registered no other copy.
int ProgramInstanceNumber();

// The logged-in user's function names, upper case, each followed by a comma; empty
// before login. Written by each start-up data load.
QString UserRights();
void SetUserRights(const QString &rights);
// When set, every function right is granted.
bool IsSuperUser();
void SetIsSuperUser(bool value);
// The workstation's record of the start-up data.
TTerminalData TerminalData();
void SetTerminalData(const TTerminalData &data);
// True for a superuser, for "modify_system_brand" (granted to everybody), or when the
// upper-cased name is one of the items of the rights list. With showMessage a refusal
// shows the no-right error box, naming the function.
bool HasRight(const QString &functionName, bool showMessage);
// The no-right error box's text naming the function (its caption or key) and its caption.
QString NoRightMessageText(const QString &rightName);
// How a right is named to the user: by its description in the rights register, by its key
// where the register (or the server) gives none.
QString RightCaption(const QString &functionName);
QString NoRightMessageCaption();
// True for an empty list; else true when one of the non-empty names is granted.
bool HasAnyRight(const QStringList &functionNames);
