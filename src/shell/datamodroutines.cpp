// Small business routines of the global data module that windows of several areas
// share: brand switch by name, schedule checks, background server calls, the online-
// invoice check, the VIN form check, the invoice e-mail confirmation, the grid-column
// description of list exports, list exports through a server file, editing a text of
// the document-exchange interface and the urgency surcharge.

#include "shell/datamod.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "framework/filehelpers.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/remoteexecute.h"
#include "shell/shellmessages_p.h"
#include "shell/texteditordialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using qiro::detail::ShowShellMessage;

// Looks the name up in the brand list without regard to case and switches the session to the first
// match. An unknown name, or a list without the two fields, leaves the session as it was, without
// a message.
void Tdata_mod::SwitchBrandByName(const QString &brandName)
{
    // An empty name or the current brand ends here, before the list is fetched.
    if (brandName.isEmpty() || brandName.compare(m_currentBrandName, Qt::CaseInsensitive) == 0)
        return;
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    if (!lists)
        return;
    TDataSet *brands = lists->GetSystemBrandsDS(0)->DataSet();
    const TField *name = brands->FindField(QStringLiteral("brand"));
    const TField *id = brands->FindField(QStringLiteral("brand_id"));
    if (!name || !id)
        return;
    for (int row = 0; row < brands->RecordCount(); ++row) {
        if (JsonToStrDef(brands->ValueAt(row, name)).compare(brandName, Qt::CaseInsensitive) != 0)
            continue;
        SetSessionBrand(JsonToIntDef(brands->ValueAt(row, id)), true, 0);
        SetOwnSiteData(QVariant());
        return;
    }
}

// Returns true when the slot is taken. With the schedule_worker_duplicate flag set, overlaps are
// allowed and the server is not asked at all.
bool Tdata_mod::CheckScheduleConflict(int customerLinkId, const QDateTime &start, const QDateTime &end,
                                      int scheduleId)
{
    if (GetSysParamFlag(QStringLiteral("schedule_worker_duplicate")))
        return false;
    // A local procedure object keeps these parameters apart from the shared m_spPipe, although
    // both carry the same name.
    TZRpcClientDBStoredProc sp;
    sp.Name = QStringLiteral("sp_pipe");
    sp.SetOwner(this);
    sp.SetSession(m_session);
    sp.SetStoredProcName(QStringLiteral("check_schedule_time"));
    const auto in = [&sp](const QString &name, TFieldType type, const QVariant &value) {
        sp.ParamByName(name) = {name, type, qiro::ParamType::Input, value};
    };
    in(QStringLiteral("pw_start"), ftDateTime, start);
    in(QStringLiteral("pw_end"), ftDateTime, end);
    in(QStringLiteral("pcus_link_id"), ftInteger, customerLinkId);
    in(QStringLiteral("pwschd_id"), ftString, QString::number(scheduleId));
    // The output parameter has to be declared before ExecProc, because the answer is read back
    // from it by this name.
    sp.ParamByName(QStringLiteral("result")) = {
        QStringLiteral("result"), ftString, qiro::ParamType::Output, {}};
    sp.ExecProc();
    // Any non-empty text from the procedure means a conflict; its wording is not used.
    return !JsonToStrDef(sp.ParamByName(QStringLiteral("result")).value).isEmpty();
}

// Returns true only if the move is allowed; otherwise it shows one message and returns false. The
// two local tests come first, so the server is asked only when both pass.
bool Tdata_mod::CheckScheduleMove(int customerLinkId, int scheduleId, const QDateTime &start,
                                  const QDateTime &end)
{
    // The length counts, not the calendar day: 22:00 to 02:00 passes, exactly 24 hours (86400
    // seconds) passes, and one second more is refused.
    const bool severalDays = start.secsTo(end) > 24 * 3600;
    // Only the end is compared with the clock, so an entry that has begun but not yet ended may
    // still be moved.
    const bool past = end < qiro::ClockNow();
    if (!past && !severalDays && !CheckScheduleConflict(customerLinkId, start, end, scheduleId))
        return true;
    // The order sets which message wins: past comes before length. Once neither applies, a
    // conflict is the only reason left, so the middle branch needs no second server call.
    if (past)
        ShowShellMessage(FormatB(GetLangText(2102648, QStringLiteral("Múlt idöbe nem mozgathat!")),
                                 {end.toString(QStringLiteral("yyyy.MM.dd. HH:mm"))}));
    else if (!severalDays)
        ShowShellMessage(GetLangText(1011942, QStringLiteral("Foglalt helyre nem mozgathat!")));
    else
        ShowShellMessage(GetLangText(1011943, QStringLiteral("Több napos bejegyzést nem készíthet!")));
    return false;
}

// Starts the call on its own thread and returns at once; the caller gets neither a result nor an
// error from here. The first argument is ignored. The thread receives the server address, not the
// session object.
void Tdata_mod::RemoteExecute(QObject *, const QString &method, const QVariant &parameters)
{
    auto *thread = new TRemoteExecuteThread(m_session->ServerUrl(), method, parameters);
    // The thread object lives here: it is freed on this thread once its run is over.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Entries turn null by themselves when their thread object is deleted, so this clears out
    // finished calls before a new one is added.
    m_remoteThreads.removeAll(nullptr);
    m_remoteThreads.append(thread);
    // Started last, so the finished signal is already connected and StopRemoteExecutes() can find
    // the thread from the moment it runs.
    thread->start();
}

// A thread that has finished but still awaits its deferred deletion is not counted.
int Tdata_mod::RunningRemoteExecutes() const
{
    int count = 0;
    for (const QPointer<QThread> &t : m_remoteThreads)
        if (t && !t->isFinished())
            ++count;
    return count;
}

// Stops and deletes the listed threads one after another, blocking the caller until each has
// ended.
void Tdata_mod::StopRemoteExecutes()
{
    // The loop works on a copy, so the member list is already empty while the threads are being
    // waited for.
    const QList<QPointer<QThread>> threads = m_remoteThreads;
    m_remoteThreads.clear();
    for (const QPointer<QThread> &t : threads) {
        if (!t)
            continue;
        if (auto *remote = qobject_cast<TRemoteExecuteThread *>(t.data()))
            remote->Stop();
        // Destroying a QThread that is still running aborts the program, so the wait must come
        // before the delete. A deferred deletion still pending is dropped by Qt along with the
        // object.
        t->wait();
        delete t.data();
    }
}

// Returns true without a server call unless the locality is HU, the interface is present and the
// system parameter is on. Otherwise the server's answer decides.
bool Tdata_mod::ValidateOnlineInvoice(int invoiceId)
{
    const bool active = m_localityVersion == QLatin1String("HU") &&
                        CheckInterface(QStringLiteral("nav_online_invoice_interface")) &&
                        GetSysParamFlag(QStringLiteral("nav_online_invoice_active"));
    if (!active)
        return true;
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("invoice_id"), invoiceId);
    return JsonToBoolDef(m_session->Call(QStringLiteral("nav_online_invoice_interface.validateInvoice"),
                                         {QVariant::fromValue(doc)}));
}

int Tdata_mod::VinFormatError(const QString &vin)
{
    if (vin.size() != 17)
        return 1012747;
    for (const QChar c : vin) {
        const bool digit = c >= u'0' && c <= u'9';
        // VINs do not use I, O and Q, which are easily confused with 1 and 0. Lower-case letters
        // fail too, so the caller must pass upper case. The check digit is not verified.
        const bool letter = c >= u'A' && c <= u'Z' && c != u'I' && c != u'O' && c != u'Q';
        if (!digit && !letter)
            return 1012748;
    }
    return 0;
}

// Shows the message for the code from VinFormatError(). A new code added there would land in the
// default branch and show the invalid-character text until it gets its own case.
bool Tdata_mod::CheckVinFormat(const QString &vin)
{
    switch (VinFormatError(vin)) {
    case 0:
        return true;
    case 1012747:
        ShowShellMessage(GetLangText(1012747, QStringLiteral("Az alvázszám nem 17 karakter hosszú!")));
        return false;
    default:
        ShowShellMessage(
            GetLangText(1012748, QStringLiteral("Az alvázszám érvénytelen karaktert tartalmaz!")));
        return false;
    }
}

// Returns false only when the user rejects the address. If the server gives none, there is nothing
// to confirm and the result is true without a question.
bool Tdata_mod::ConfirmInvoiceNotificationEmail(int tempHeadId)
{
    const QString email = JsonToStrDef(m_session->Call(
        QStringLiteral("invoice_document.get_email_from_temp_head_if_inv_notification"), {tempHeadId}));
    if (email.isEmpty())
        return true;
    return qiro::detail::AskShellQuestion(FormatB(
        QStringLiteral("A számlát az ügyfél e-mail értesítésben fogja megkapni, a jelenleg beállított e-mail "
                       "cím a következő: %s. Megfelelő az e-mail cím?"),
        {email}));
}

namespace {

// A JSON string's content: quotes, backslashes and control characters escaped.
QString routinesJsonString(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\' + QString(c);
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

QString Tdata_mod::GridColumnsToJson(const QList<QPair<QString, QString>> &visibleColumns)
{
    // Captions are escaped: a caption with a quote stays one value and the server
    // reads a valid document.
    QStringList pieces;
    // The pair art_id and Name becomes "ART_ID":"Name". Joining the pieces as text keeps the
    // columns in their given order, whereas a QJsonObject would sort them by key. An empty list
    // gives {}.
    for (const auto &[field, caption] : visibleColumns)
        pieces << u'"' + routinesJsonString(field.toUpper()) + QStringLiteral("\":\"") +
                      routinesJsonString(caption) + u'"';
    return u'{' + pieces.join(u',') + u'}';
}

QString Tdata_mod::GridColumnsToJson(const TZcxGridDBTableView *view)
{
    QList<QPair<QString, QString>> columns;
    // A null view skips the loop and so also ends up as {}.
    for (int i = 0; view && i < view->VisibleColumnCount(); ++i) {
        const TZcxGridDBColumn *column = view->VisibleColumns(i);
        columns.append({column->FieldName(), column->Caption()});
    }
    return GridColumnsToJson(columns);
}

// Reads a text from the server, lets the user edit it and sends it back. Nothing is written if
// reading fails or the editor is not accepted.
void Tdata_mod::EditServerText(const QString &readMethod, const QString &writeMethod)
{
    // Copied once, so reading and writing use the same country even if the member changes while
    // the editor is open.
    const QString country = m_localityVersion;
    const QString text =
        JsonToStrDef(m_session->Call(QStringLiteral("Qexchange.") + readMethod, {country}));
    // A failed read arrives as text in place of the content. It is shown and never reaches the
    // editor, so it cannot be saved back.
    if (text.contains(QLatin1String("error"))) {
        ShowShellMessage(text);
        return;
    }
    // A memo of the default limits stands for the text while the editor is open.
    TZMemo memo;
    memo.setObjectName(QStringLiteral("server_text_memo"));
    memo.setPlainText(text);
    // Only the result 1 leads on to writing. The text is then sent even if it was not changed.
    if (EditMemoInTextEditor(&memo) != 1)
        return;
    const QVariant reply =
        m_session->Call(QStringLiteral("Qexchange.") + writeMethod, {memo.toPlainText(), country});
    const QString error = JsonReadStr(reply, QStringLiteral("error"));
    if (!error.isEmpty())
        ShowShellMessage(HideSecrets(error));
}

// Checks the target folder, opens the list with the export parameters, then copies the resulting
// file from the server to that folder. Each failed check shows a message and stops before the
// server is involved.
void Tdata_mod::ExportListToServerFile(TZRpcClientDBQuery *list, QLineEdit *fileNameEdit, QLineEdit *folderEdit,
                                       const TZcxGridDBTableView *view, const QLabel *folderLabel)
{
    const QString folder = folderEdit ? folderEdit->text().trimmed() : QString();
    if (folder.isEmpty()) {
        QString caption = folderLabel ? folderLabel->text() : QString();
        // The ampersand marks the shortcut key in a label, so "&Folder" appears in the message as
        // "Folder".
        caption.remove(u'&');
        ShowShellMessage(FormatB(GetLangText(-30089, QStringLiteral("%s required!")), {caption}));
        if (folderEdit)
            folderEdit->setFocus();
        return;
    }
    if (!QDir(folder).exists()) {
        ShowShellMessage(
            FormatB(GetLangText(2102409, QStringLiteral("Directory \"%s\" does not found.")), {folder}));
        return;
    }
    // The same plain name goes to the server and to the copy below; if the two differed, the copy
    // would look for another file.
    const QString fileName = PlainFileName(fileNameEdit ? fileNameEdit->text().trimmed() : QString());
    if (list) {
        // Closed first so that Open() below runs the query again with the new values.
        list->Close();
        const auto input = [list](const QString &name, const QString &value) {
            // A parameter that already exists is reused, with its type and direction reset; a
            // missing one is created.
            qiro::Param *p = list->Params().findParam(name);
            if (!p)
                p = &list->Params().createParam(name, ftString, qiro::ParamType::Input);
            p->dataType = ftString;
            p->paramType = qiro::ParamType::Input;
            p->value = value;
        };
        input(QStringLiteral("EXPORT_FILENAME"), fileName);
        input(QStringLiteral("EXPORT_FIELDS"), GridColumnsToJson(view));
        list->Open();
    }
    // Without a list this copies a file already on the server. The success message depends on the
    // copy, not on the query.
    if (CopyServerFileToLocalDir(folder, QStringLiteral("expimp/output"), fileName))
        ShowShellMessage(QStringLiteral("file exported"));
}

// Returns true when the caller may go on. A missing or unchecked box leaves amount untouched,
// success overwrites it, and a database error clears the box, keeps amount and returns false.
bool Tdata_mod::ApplyRustFee(QAbstractButton *checkBox, double &amount)
{
    if (!checkBox || !checkBox->isChecked())
        return true;
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("verify_rust_fee"));
    // m_stpCommon is a shared member, so parameters left by an earlier use must go before this
    // procedure gets its own.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pdiscount")) = {
        QStringLiteral("pdiscount"), ftFloat, qiro::ParamType::Output, {}};
    try {
        sp->ExecProc();
    } catch (const EZClientDBError &e) {
        QString text;
        // Oracle reserves -20000 to -20999 for errors raised by application code. The five known
        // codes get their own text; anything else shows the server's message after HideSecrets().
        switch (ExtractOraErrorCode(e.Message())) {
        case -20911:
            text = GetLangText(1013395,
                               QStringLiteral("Nincs megadva a Sürgősségi felár jogcím\" rendszerparaméter"));
            break;
        case -20912:
            text = GetLangText(1013396, QStringLiteral("A Sürgősségi felár jogcímhez nincs áfakód megadva!"));
            break;
        case -20913:
            text = QStringLiteral("A Sürgősségi felár jogcímhez nincs költséghely megadva");
            break;
        case -20914:
            text = GetLangText(
                1013397,
                QStringLiteral("Nincs megadva a \"Sürgősségi felár kedvezmnény %\"\" rendszerparaméter"));
            break;
        case -20915:
            text =
                GetLangText(1013398, QStringLiteral("Nincs megadva a \"Sürgősségi felár marketing szöveg"));
            break;
        default:
            text = HideSecrets(e.Message());
            break;
        }
        ShowShellMessage(text);
        // This may fire the box's toggled signal. A handler that calls this method again returns
        // at the first test, because the box is already clear.
        checkBox->setChecked(false);
        return false;
    }
    amount = JsonToFloatDef(sp->ParamByName(QStringLiteral("pdiscount")).value);
    return true;
}
