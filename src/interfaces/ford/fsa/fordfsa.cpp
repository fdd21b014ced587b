/*
 * Checks a vehicle for Ford recall campaigns by its VIN, over one of two routes that
 * FordFsaInterfaceWay selects: the server's ford_fsa calls, or the FSA_PCK procedures with the
 * FSA_HEAD and FSA_ITEM tables. On the first route checkFordFSA has WriteFordFsa create the
 * request and then reads the campaigns by the head id it gave; on the second the procedure's
 * answer carries the head id. Either way the campaigns end up in the caller's table. The session
 * comes from the data module unless WriteFordFsa is handed one.
 */
#include "interfaces/ford/fsa/fordfsa.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/formhelpers.h"
#include "controls/zmessagedlg.h"
#include "interfaces/ford/core/fordfsarules.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>

#include <memory>

namespace qiro::ford {

namespace {

// Null without a data module, so callers test the result before using it.
TZRpcClientDBSession *fsaAppSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The pointer form of dynamic_cast gives null for a foreign exception, which is then named plainly
// "Exception" instead of raising a second failure.
QString failureClass(const std::exception &e)
{
    const auto *own = dynamic_cast<const Exception *>(&e);
    return QString::fromLatin1(own ? own->ClassName() : "Exception");
}

// "Please wait!" with the check's text while the foreground call runs.
std::unique_ptr<Tfrm_Connecting> fsaWait()
{
    // A process without a widget application cannot show a window. The null returned then is
    // harmless, as the caller only holds and resets the pointer.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
    wait->setWindowTitle(QStringLiteral("Ford FSA (visszahívási kampány) ellenőrzés ..."));
    wait->show();
    // Lets the window paint before the blocking call, which would otherwise leave it blank.
    QCoreApplication::processEvents();
    return wait;
}

void fsaErrorBox(const QString &text)
{
    AppMessageDlg(text, mtError, mbOK);
}

// The rows of a dataset result into the caller's table.
void fsaFillItems(TZMemTable *items, TDataSet *source)
{
    ResetDataSetFields(items);
    items->CopyFromDataSet(source);
}

} // namespace

// Without a data module this is false, the same answer as for an interface that is switched off.
bool FordFsaInterfaceWay()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckInterface(QStringLiteral("ford_fsa"));
}

// The session decides the manner. Null means foreground: application session, wait window and an
// error box on failure. A given session works silently and reports failure only by false. headId
// keeps the caller's value unless a reply arrives.
bool WriteFordFsa(TZRpcClientDBSession *session, const QString &vin, int &headId)
{
    // Trimming serves only this test; the VIN is sent as it was given.
    if (vin.trimmed().isEmpty())
        return false;
    const bool foreground = session == nullptr;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *target = foreground ? fsaAppSession() : session;
    if (!target || !dm)
        return false;
    std::unique_ptr<Tfrm_Connecting> wait = foreground ? fsaWait() : nullptr;
    try {
        qiro::NamedValueDocument doc;
        doc.put(QStringLiteral("vin"), vin);
        doc.put(QStringLiteral("brand_id"), dm->CurrentBrandId());
        doc.put(QStringLiteral("site_id"), dm->CurrentSiteId());
        doc.put(QStringLiteral("terminal_id"), dm->TerminalId());
        doc.put(QStringLiteral("user_id"), dm->LoggedUserData().id);
        const QVariant reply = target->Call(QStringLiteral("ford_fsa.write_ford_fsa"), {QVariant::fromValue(doc)});
        // head_id is taken over even when result is false, so the return value, not headId, tells
        // whether the write succeeded.
        headId = JsonReadInt(reply, QStringLiteral("head_id"), 0);
        return JsonReadBool(reply, QStringLiteral("result"), false);
    } catch (const std::exception &e) {
        if (!foreground)
            return false;
        // The server's class name counts only for an EZClientDBError that carries one; other
        // failures are described by their own class and text.
        const auto *server = dynamic_cast<const EZClientDBError *>(&e);
        const QString text = FsaCallErrorText(server && !server->ServerClass().isEmpty(),
                                              server ? server->ServerClass() : QString(), failureClass(e),
                                              QString::fromUtf8(e.what()));
        // The wait window was created outside the try block and is still open here, so it is
        // closed before the message appears.
        wait.reset();
        fsaErrorBox(text);
        return false;
    }
}

// True means the check was carried out, not that campaigns exist; items may still be empty.
// timeoutSeconds and result are used only on the procedure route, so the interface route leaves
// result at its defaults.
bool checkFordFSA(const QString &vin, int timeoutSeconds, TZMemTable *items, TFsaCheckResult &result)
{
    result = TFsaCheckResult();
    TZRpcClientDBSession *session = fsaAppSession();
    if (!session)
        return false;
    if (FordFsaInterfaceWay()) {
        int headId = 0;
        // The null session selects the foreground manner, so a failed call has already been shown
        // to the user when false comes back.
        const bool written = WriteFordFsa(nullptr, vin, headId);
        ResetDataSetFields(items);
        qiro::NamedValueDocument doc;
        doc.put(QStringLiteral("head_id"), headId);
        // The campaigns are read whatever the write gave: after a failure there are none.
        TZRpcClientDBDataset rows;
        // Not guarded here: a failure of this read reaches the caller as an exception.
        rows.LoadJsonResult(session->Call(QStringLiteral("ford_fsa.get_ford_fsa_item"), {QVariant::fromValue(doc)}));
        fsaFillItems(items, &rows);
        return written;
    }
    // Reset up front because only the Items answer fills the table; every other outcome leaves it
    // in this state.
    ResetDataSetFields(items);
    try {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(session);
        sp.SetStoredProcName(QStringLiteral("FSA_PCK.FSA_CLIENT_CALL"));
        sp.ParamByName(QStringLiteral("pVIN")) = {QStringLiteral("pVIN"), ftString, qiro::ParamType::Input, vin};
        sp.ParamByName(QStringLiteral("pFSA_CLIENT_TIMEOUT")) = {QStringLiteral("pFSA_CLIENT_TIMEOUT"), ftInteger,
                                                                 qiro::ParamType::Input, timeoutSeconds};
        for (const char *out : {"pRESULT_CODE", "pRESULT_VALUE", "pRESULT_MESSAGE"})
            sp.ParamByName(QLatin1String(out)) = {QLatin1String(out), ftString, qiro::ParamType::Output, QVariant()};
        sp.ExecProc();
        result.code = sp.ParamByName(QStringLiteral("pRESULT_CODE")).value.toString();
        result.value = sp.ParamByName(QStringLiteral("pRESULT_VALUE")).value.toString();
        result.message = sp.ParamByName(QStringLiteral("pRESULT_MESSAGE")).value.toString();
    } catch (const EZClientDBError &e) {
        ShowProgramError(FsaProcedureErrorText(e.ErrorCode(), QString::fromUtf8(e.what())));
        return false;
    }
    // The decision rests on message and value alone; the code is only passed on in result and in
    // the contradiction text.
    switch (DecideFsaProcedureAnswer(result.message, result.value)) {
    case TFsaProcedureAnswer::Items: {
        TZRpcClientDBQuery q;
        q.SetSession(session);
        q.SetSql({QStringLiteral("SELECT FSA_CODE AS CODE, FSA_DESCRIPTION AS DESCRIPTION FROM FSA_ITEM"),
                  QStringLiteral("WHERE FSA_HEAD_ID = :pFSA_HEAD_ID ORDER BY FSA_CODE")});
        // For this answer the value is the head id as text: " 1234 " becomes 1234.
        q.ParamByName(QStringLiteral("pFSA_HEAD_ID"))->value = result.value.trimmed().toLongLong();
        q.ParamByName(QStringLiteral("pFSA_HEAD_ID"))->dataType = ftInteger;
        q.Open();
        fsaFillItems(items, &q);
        q.Close();
        return true;
    }
    // Both count as a completed check. The caller tells them apart through result, since the table
    // looks the same.
    case TFsaProcedureAnswer::Nothing:
    case TFsaProcedureAnswer::Refused:
        return true;
    case TFsaProcedureAnswer::Contradiction:
        ShowProgramError(FsaContradictionText(result.code, result.value, result.message));
        return false;
    }
    return false;
}

// An invalid QDateTime stands for no session as well as for no earlier request.
QDateTime GetFordFsaLatestRequestDate(const QString &vin)
{
    TZRpcClientDBSession *session = fsaAppSession();
    if (!session)
        return QDateTime();
    if (FordFsaInterfaceWay())
        return JsonReadDateTime(session->Call(QStringLiteral("ford_fsa.get_ford_fsa_latest_head_by_vin"), {vin}),
                                QStringLiteral("max_create_date"));
    TZRpcClientDBQuery q;
    q.SetSession(session);
    q.SetSql({QStringLiteral("SELECT MAX(CREATE_DATE) AS MAX_REQUEST_DATE FROM FSA_HEAD WHERE VIN = :pVIN")});
    q.ParamByName(QStringLiteral("pVIN"))->value = vin;
    q.ParamByName(QStringLiteral("pVIN"))->dataType = ftString;
    q.Open();
    // MAX without GROUP BY yields one row even when no head matches, so the field can be read
    // without an end-of-data test; its null then means no request.
    const QVariant newest = q.FieldByName(QStringLiteral("MAX_REQUEST_DATE"))->Value();
    q.Close();
    return newest.isNull() ? QDateTime() : newest.toDateTime();
}

// One name for the whole process, returned by reference so that callers can assign it.
// ClearFordFsaRequest works from its argument and does not empty this one.
QString &FordFsaPendingPipe()
{
    static QString pipe;
    return pipe;
}

void ClearFordFsaRequest(const QString &pipeName)
{
    // Only the procedure route has a pipe to clear, so an empty name or the interface route ends
    // here without a server call.
    if (pipeName.isEmpty() || FordFsaInterfaceWay())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TZRpcClientDBStoredProc *sp = dm->sp_pipe();
    sp->SetStoredProcName(QStringLiteral("FSA_PCK.FSA_CLEAR_REQUEST"));
    // The procedure object belongs to the data module and may still hold another call's
    // parameters, so they are dropped before this one is set.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pFSA_CLIENT_PIPE_NAME")) = {QStringLiteral("pFSA_CLIENT_PIPE_NAME"), ftString,
                                                                qiro::ParamType::Input, pipeName};
    sp->ExecProc();
}

} // namespace qiro::ford
