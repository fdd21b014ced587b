/*
 * Asks the server's VolmInterface module over the register session about one schedule entry, keyed
 * by its trimmed id. Nothing is cached here, and no call is guarded, so an exception it throws
 * reaches the caller.
 */
#include "frontoffice/scheduling/advbookingvolm.h"

#include "base/jsondoc.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/texteditordialog.h"

#include <QVariant>
#include <QWidget>

bool AdvBookingVolmActive()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckInterface(QStringLiteral("VolmInterface"), QString(), QStringLiteral("rpc"));
}

TAdvBookingVolmState ReadAdvBookingVolmState(const QString &entryId)
{
    TAdvBookingVolmState state;
    if (entryId.trimmed().isEmpty())
        return state;
    const QVariant reply = qiro::masterdata::RegisterSession()->Call(
        QStringLiteral("VolmInterface.get_booking_data"), {entryId.trimmed()});
    // A reply without content keeps found false and the colour 0, so callers must test found
    // before they use the colour.
    if (JsonIsNone(reply) || JsonCount(reply) <= 0)
        return state;
    state.found = true;
    // Read as 64 bits before narrowing, because a value above 2147483647 does not fit a signed
    // int.
    state.color = quint32(JsonReadVar(reply, QStringLiteral("color")).toLongLong());
    state.statusName = JsonReadStr(reply, QStringLiteral("status_name"));
    state.status = JsonReadStr(reply, QStringLiteral("status"));
    return state;
}

bool AdvBookingVolmClassifiable(const QString &status)
{
    return status == QLatin1String("BOOKED") || status == QLatin1String("RESCHEDULED");
}

void ShowAdvBookingVolmData(QWidget *owner, const QString &entryId)
{
    const QVariant reply = qiro::masterdata::RegisterSession()->Call(
        QStringLiteral("VolmInterface.get_booking_volm_data"), {entryId.trimmed()});
    // A document is shown as its text, a value as it is.
    QString text;
    if (qiro::holdsDocument(reply))
        text = qiro::toJsonText(reply);
    else if (!JsonIsNone(reply))
        text = JsonToStrDef(reply);
    // A soft-disabled memo of the window carries the text: the editor shows it read-only.
    TZMemo memo(owner);
    // The memo is destroyed when this function returns, so the editor must have finished with it
    // by then.
    memo.hide();
    memo.setReadOnly(true);
    memo.setPlainText(text);
    EditMemoInTextEditor(&memo);
}
