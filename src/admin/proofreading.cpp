/*
 * Switches a language source in and out of a translation mode whose texts open in the language
 * editor and are written back through the server. One shared session object marks the mode, and
 * the functions that fetch or write texts return false without it. ToggleTranslationMode creates
 * it, installs FetchProofreadingData as the hook, reloads the language data and only then ties the
 * source's events to the session. Leaving undoes all this before the data is loaded again.
 */
#include "admin/proofreading.h"

#include "admin/langeditor.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/format.h"
#include "controls/zmessagedlg.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/clientidentity.h"
#include "shell/changepassword.h"
#include "shell/datamod.h"

#include <QApplication>

#include <memory>

namespace {

std::unique_ptr<TCorrixSession> &prfSession()
{
    // Handed out by reference, so callers can replace or reset the pointer itself.
    static std::unique_ptr<TCorrixSession> session;
    return session;
}

TZRpcClientDBSession *prfAppSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

} // namespace

TCorrixSession::TCorrixSession(const QString &serverUrl) : m_serverUrl(serverUrl) {}

// Makes no server call; it keeps the name and the source that the later handlers and calls rely
// on, so it must run before them.
bool TCorrixSession::Login(const QString &userName, TZLanguageSource *source)
{
    m_userName = userName;
    m_source = source;
    return true;
}

void TCorrixSession::EditingHandler(QObject *, int textId)
{
    OpenLangEditor(textId, m_source, false);
}

void TCorrixSession::SaveHandler(QObject *)
{
    SaveLanguageFile(QString());
}

void TCorrixSession::ChangePassword()
{
    ShowChangePasswordDialog(QApplication::activeWindow(), 0, m_userName, QString(), true, prfAppSession());
}

TCorrixSession *ProofreadingSession()
{
    return prfSession().get();
}

// A negative id asks for a right in any language; otherwise the first row of that language
// decides. With rows (1, 0) and (2, 1), id -1 gives true, 1 gives false, and 3 matches nothing and
// gives false.
bool HasLanguageRight(int languageId)
{
    TZMemTable *rights = LanguageRightsDataSet();
    if (!rights || !rights->Active() || !rights->FindField(QStringLiteral("lang_id")) ||
        !rights->FindField(QStringLiteral("R")))
        return false;
    const TField *lang = rights->FindField(QStringLiteral("lang_id"));
    const TField *right = rights->FindField(QStringLiteral("R"));
    for (int i = 0; i < rights->RecordCount(); ++i) {
        if (languageId >= 0 && rights->ValueAt(i, lang).toInt() != languageId)
            continue;
        if (rights->ValueAt(i, right).toInt() > 0)
            return true;
        if (languageId >= 0)
            return false;
    }
    return false;
}

bool FetchProofreadingData(TZMemTable *languageData, TZMemTable *rights, const QString &message)
{
    TCorrixSession *session = ProofreadingSession();
    TZRpcClientDBSession *app = prfAppSession();
    if (!session || !app)
        return false;
    const QVariant reply = app->Call(QStringLiteral("ClientSupportInterface.get_corrix_client"), {session->UserName()});
    auto copy = [](const QVariant &result, TZMemTable *target) {
        TZRpcClientDBDataset loaded;
        loaded.LoadJsonResult(result);
        CopyDataSetToLanguageData(&loaded, target);
    };
    const QVariant rightsResult = JsonReadVar(reply, QStringLiteral("RIGHTS"));
    // Copied ahead of the check below, so that it sees the new rows when the caller passes the
    // table HasLanguageRight reads.
    if (rightsResult.isValid() && !rightsResult.isNull() && rights)
        copy(rightsResult, rights);
    // A right in one language is enough. Without any, languageData is left untouched and the
    // caller's message is shown.
    if (HasLanguageRight(-1)) {
        copy(JsonReadVar(reply, QStringLiteral("LANG")), languageData);
        return true;
    }
    AppMessageDlg(message, mtError, mbOK, mbOK, GetLangText(-112, QStringLiteral("Error")));
    return false;
}

bool WriteTexts(int textId, const QStringList &texts)
{
    TCorrixSession *session = ProofreadingSession();
    TZRpcClientDBSession *app = prfAppSession();
    if (!session || !app)
        return false;
    QVariantList numbers, escaped;
    for (int i = 0; i < texts.size(); ++i) {
        // Positions are sent counting from one: three texts go out as 1, 2, 3.
        numbers << i + 1;
        escaped << EscapeJsonText(texts.at(i));
    }
    const QVariant reply = app->Call(QStringLiteral("ClientSupportInterface.write_corrix_client"),
                                     {session->UserName(), textId, numbers, escaped});
    bool ok = false;
    const int written = reply.toString().toInt(&ok);
    // The reply must be a number equal to the count sent. For three texts, a reply of 2 or one
    // that is not a number means failure.
    return ok && written == texts.size();
}

void FreeProofreading()
{
    // The editor goes first, while the session still exists.
    FreeLangEditor();
    prfSession().reset();
}

// Returns whether the mode is on after the call, so switching off and failing to switch on both
// give false.
bool ToggleTranslationMode(TZCustomDbLanguageSource *source)
{
    if (!source)
        return false;
    // Shared by the normal exit and a failed load. The event handlers hold a raw session pointer,
    // so they must be cleared whenever the session is freed.
    auto off = [source] {
        source->SetEditable(false);
        FreeProofreading();
        source->OnSave = nullptr;
        source->OnEditing = nullptr;
        qiro::SetFetchProofreadingDataHook({});
    };
    if (source->Editable()) {
        off();
        LoadLanguageData(source->ActiveLanguage(), source);
        return false;
    }
    // Nothing has been changed at this point, so the source stays as it was.
    if (source->Languages().size() < 2)
        return false;
    QString url;
    if (TZRpcClientDBSession *app = prfAppSession())
        url = JsonReadStr(JsonReadVar(app->ServerInfo(), QStringLiteral("remote_systems")), QStringLiteral("corrix"));
    FreeProofreading();
    prfSession() = std::make_unique<TCorrixSession>(url);
    if (!prfSession()->Login(qiro::CurrentLoginData().UserName, source)) {
        prfSession().reset();
        return false;
    }
    // The hook has to be in place before the load below, and off() removes it again if that load
    // fails.
    qiro::SetFetchProofreadingDataHook(&FetchProofreadingData);
    source->SetEditable(true);
    if (LoadLanguageData(source->ActiveLanguage(), source)) {
        OpenLangEditor(0, source, true);
        TCorrixSession *session = prfSession().get();
        source->OnSave = [session](QObject *sender) { session->SaveHandler(sender); };
        source->OnEditing = [session](QObject *sender, int id) { session->EditingHandler(sender, id); };
        return true;
    }
    off();
    return false;
}
