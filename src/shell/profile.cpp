// Profile entries on the server: per section and key, for one user or all, on this
// terminal or on all.

#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include "base/conversions.h"
#include "base/jsondoc.h"
#include "framework/ui/globalhotkeys.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The user's art-search flag, read once per program run (also across a user change).
QString &artSearchByName()
{
    static QString value;
    return value;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// A reply as text: null gives the empty text, a number its digits.
QString valueText(const QVariant &value)
{
    if (JsonIsNone(value))
        return QString();
    if (isNumber(value) && value.toDouble() == qRound64(value.toDouble()))
        return QString::number(qRound64(value.toDouble()));
    return value.toString();
}

QString vnkiniStore()
{
    return QStringLiteral("VNKINI_STORE");
}

} // namespace

bool Tdata_mod::KeepsOwnProfileEntries() const
{
    // The installation's entries (owner 0) are set under the system parameters' editing
    // right; every other user's windows keep what they would store there as his own.
    return m_loggedUserData.id > 0 && !HasRight(QStringLiteral("system_params"), false);
}

void Tdata_mod::WriteUserProfileValue(const QString &section, const QString &key, int owner, int terminalId,
                                      int reserved, const QVariant &flagValue, const QVariant &numberValue,
                                      const QVariant &textValue, const QString &valueType)
{
    if (owner == 0 && KeepsOwnProfileEntries())
        owner = m_loggedUserData.id;
    m_session->Call(QStringLiteral("ClientSupportInterface.write_user_profile"),
                    {section, key, owner, terminalId, reserved, flagValue, numberValue, textValue, valueType});
}

QVariant Tdata_mod::ReadUserProfileValue(const QString &section, const QString &key, int owner, int terminalId,
                                         int reserved)
{
    // Such a user's own entry stands before the installation's.
    if (owner == 0 && KeepsOwnProfileEntries()) {
        const QVariant own = m_session->Call(QStringLiteral("ClientSupportInterface.get_user_profile"),
                                             {section, key, m_loggedUserData.id, terminalId, reserved});
        if (!JsonIsNone(own))
            return own;
    }
    return m_session->Call(QStringLiteral("ClientSupportInterface.get_user_profile"),
                           {section, key, owner, terminalId, reserved});
}

void Tdata_mod::ProfileWriteString(const QString &section, const QString &key, const QString &text, int owner)
{
    WriteUserProfileValue(section, key, owner, m_terminalData.terminal_id, 0, QVariant(), QVariant(), text,
                          QStringLiteral("S"));
}

void Tdata_mod::ProfileWriteInteger(const QString &section, const QString &key, int value, int owner)
{
    WriteUserProfileValue(section, key, owner, m_terminalData.terminal_id, 0, QVariant(), value, QVariant(),
                          QStringLiteral("N"));
}

void Tdata_mod::ProfileWriteBool(const QString &section, const QString &key, bool value, int owner)
{
    ProfileWriteString(section, key, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), owner);
}

QString Tdata_mod::ProfileReadString(const QString &section, const QString &key, const QString &defaultValue,
                                     int owner)
{
    const QString text = valueText(ReadUserProfileValue(section, key, owner, m_terminalData.terminal_id));
    return text.isEmpty() ? defaultValue : text;
}

int Tdata_mod::ProfileReadInteger(const QString &section, const QString &key, int defaultValue, int owner)
{
    const QVariant value = ReadUserProfileValue(section, key, owner, m_terminalData.terminal_id);
    if (JsonIsNone(value))
        return defaultValue;
    // A stored 0 is a value of its own; a text that is no number raises.
    if (isNumber(value))
        return qRound(value.toDouble());
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? qRound(number) : StrToIntSafe(text, false);
}

bool Tdata_mod::ProfileReadBool(const QString &section, const QString &key, bool defaultValue, int owner)
{
    const QVariant value = ReadUserProfileValue(section, key, owner, m_terminalData.terminal_id);
    if (JsonIsNone(value))
        return defaultValue;
    const QString text = valueText(value).toUpper();
    return text.startsWith(u'Y') || text == QLatin1String("TRUE");
}

void Tdata_mod::LoadArtSearchByName(QAbstractButton *checkBox)
{
    QString &cached = artSearchByName();
    if (cached.isEmpty())
        cached = valueText(ReadUserProfileValue(vnkiniStore(), QStringLiteral("art_search_by_name"),
                                                   m_loggedUserData.id, 0));
    if (checkBox)
        checkBox->setChecked(cached == QLatin1String("Y"));
}

void Tdata_mod::SaveArtSearchByName(QAbstractButton *checkBox)
{
    if (!checkBox)
        return;
    const QString value = checkBox->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    QString &cached = artSearchByName();
    if (value == cached)
        return;
    WriteUserProfileValue(vnkiniStore(), QStringLiteral("art_search_by_name"), m_loggedUserData.id, 0, 0, value, 0,
                          QString(), QStringLiteral("F"));
    cached = value;
}

void Tdata_mod::SaveShortcuts(QMenuBar *menu)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(m_session.data());
    sp.SetStoredProcName(QStringLiteral("delete_shortcuts"));
    sp.ParamByName(QStringLiteral("pterminal_id")) = {QStringLiteral("pterminal_id"), ftInteger,
                                                      qiro::ParamType::Input, m_terminalId};
    sp.ExecProc();
    if (!menu)
        return;
    // F1, F10, F11 and F12 belong to the program: they are never stored.
    const QList<QKeySequence> kept = {QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_F10),
                                      QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_F12)};
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            if (a->isSeparator())
                continue;
            const QKeySequence shortcut = a->shortcut();
            if (!shortcut.isEmpty() && !kept.contains(shortcut) && !a->objectName().isEmpty())
                WriteUserProfileValue(IsGlobalHotKey(shortcut) ? QStringLiteral("GLOBAL_SHORTCUTS")
                                                               : QStringLiteral("SHORTCUTS"),
                                      a->objectName(), 0, m_terminalId, 0, QVariant(), QVariant(),
                                      ShortCutToText(shortcut), QStringLiteral("S"));
            if (QMenu *sub = a->menu())
                walk(sub->actions());
        }
    };
    walk(menu->actions());
}
