#include "masterdata/registers/authtoken.h"

#include "admin/adminhelpers.h"
#include "admin/worker.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/zsession.h"
#include "framework/ui/zsysfile.h"
#include "masterdata/registers/terminal.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

const char *const kTokCaption = "Autentikációs tokenek";

// The token made last, until the register that asked for it takes it over.
struct TokMade
{
    int id = 0;
    QString token;
};
TokMade &tokMade()
{
    static TokMade made;
    return made;
}

QString tokLabel(const char *text)
{
    return GetLangText(0, QString::fromUtf8(text)).remove(u'&');
}

Tsecurity_auth_token_insupd_frm *tokDialog(TMasterEditDialog &dialog)
{
    return qobject_cast<Tsecurity_auth_token_insupd_frm *>(&dialog);
}

// The creation dialog's checks: site, user, terminal, then a live token alike.
bool tokValidate(TMasterEditDialog &dialog)
{
    Tsecurity_auth_token_insupd_frm *d = tokDialog(dialog);
    if (!d)
        return false;
    const QString missing = MissingAuthTokenField(d->Value(QStringLiteral("dbc_site")).toInt(), d->userId, d->terminalId);
    if (missing.isEmpty())
        return true;
    const QString field = missing == tokLabel("Telephely")   ? QStringLiteral("dbc_site")
                          : missing == tokLabel("Ügyintéző") ? QStringLiteral("e_user")
                                                             : QStringLiteral("e_terminal");
    AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {missing}), mtWarning, mbOK);
    if (QWidget *control = d->Field(field))
        control->setFocus();
    return false;
}

// Without a start-up mode any live token of the user on the terminal and site is a
// duplicate; with one, only a live token of the same mode.
bool tokNotDuplicate(TMasterEditDialog &dialog)
{
    Tsecurity_auth_token_insupd_frm *d = tokDialog(dialog);
    const int mode = d->Value(QStringLiteral("dbc_startup_mode")).toInt();
    const QVariantMap found = RegisterQueryRow(
        QStringLiteral("select count(*) cnt from zsm_auth_token where deleted is null and site_id = :psite "
                       "and user_id = :puser and terminal_id = :pterminal "
                       "and (:pmode = 0 or startup_mode_id = :pmode)"),
        {{QStringLiteral("psite"), d->Value(QStringLiteral("dbc_site")).toInt()},
         {QStringLiteral("puser"), d->userId},
         {QStringLiteral("pterminal"), d->terminalId},
         {QStringLiteral("pmode"), mode}});
    if (found.value(QStringLiteral("CNT")).toInt() == 0)
        return true;
    return d->Refuse(-30141, QStringLiteral("Duplicated auth token specified!"), QStringLiteral("e_user"));
}

} // namespace

namespace qiro::masterdata {

QString MissingAuthTokenField(int siteId, int userId, int terminalId)
{
    if (siteId <= 0)
        return tokLabel("Telephely");
    if (userId <= 0)
        return tokLabel("Ügyintéző");
    if (terminalId <= 0)
        return tokLabel("Terminál");
    return QString();
}

const TRegisterDef &AuthTokenRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.objectName = QStringLiteral("security_auth_token_frm");
        d.captionId = 4300097;
        d.caption = QString::fromUtf8(kTokCaption);
        d.lockTable = QStringLiteral("zsm_auth_token");
        d.idField = QStringLiteral("ID");
        d.descriptionField = QStringLiteral("USER_NAME");
        d.listSql = {
            QStringLiteral("select t.id, t.record_create_user_id, t.record_create_date, t.token, t.deleted,"),
            QStringLiteral("  t.user_id, t.terminal_id, t.startup_mode_id, decode(t.deleted, null, 'N', 'Y') deleted_ind,"),
            QStringLiteral("  paramsmemo('zsm_auth_token', null, t.id) memo,"),
            QStringLiteral("  nvl(paramsname('startup_mode', :langid, m.id), m.code) startup_mode_name,"),
            QStringLiteral("  m.code startup_mode_code, c.cus_link_name user_name,"),
            QStringLiteral("  tr.computer_name || '/' || tr.user_name terminal_name,"),
            QStringLiteral("  get_user_name(t.record_create_user_id) record_create_user_name,"),
            QStringLiteral("  t.site_id, s.code site_code, s.site_name"),
            QStringLiteral("from zsm_auth_token t, cus_link c, usr u, startup_mode m, terminal tr, site s"),
            QStringLiteral("where c.cus_link_id = t.user_id and u.usr_id = c.cus_link_id"),
            QStringLiteral("  and m.id(+) = t.startup_mode_id and tr.terminal_id(+) = t.terminal_id"),
            QStringLiteral("  and s.site_id(+) = t.site_id"),
            QStringLiteral("  and t.deleted is null"),
        };
        d.filterLine = 12;
        d.liveFilter = d.listSql.at(12);
        d.columns = {{QStringLiteral("SITE_CODE"), 0, QStringLiteral("Telephely kód")},
                     {QStringLiteral("SITE_NAME"), 0, QStringLiteral("Telephely név")},
                     {QStringLiteral("USER_NAME"), 0, QStringLiteral("Ügyintéző"), true},
                     {QStringLiteral("TERMINAL_NAME"), 0, QStringLiteral("Terminál")},
                     {QStringLiteral("STARTUP_MODE_NAME"), 0, QStringLiteral("Futási mód")},
                     {QStringLiteral("TOKEN"), 0, QStringLiteral("Token")},
                     {QStringLiteral("RECORD_CREATE_USER_NAME"), 0, QStringLiteral("Létrehozta")},
                     {QStringLiteral("RECORD_CREATE_DATE"), 0, QStringLiteral("Létrehozva")},
                     {QStringLiteral("DELETED_IND"), 0, QStringLiteral("Törölt"), false, true}};
        d.viewRight = QStringLiteral("auth_token_maintenance");
        d.editRight = QStringLiteral("auth_token_maintenance");
        d.deleteProc = QStringLiteral("PKG_AUTH_TOKEN.DELETE_ZSM_AUTH_TOKEN");
        d.dialogObjectName = QStringLiteral("security_auth_token_insupd_frm");
        d.dialogCaptions[0] = QStringLiteral("Autentikációs token létrehozás");
        d.dialogFactory = [](QWidget *owner) -> TMasterEditDialog * {
            return new Tsecurity_auth_token_insupd_frm(owner);
        };
        TRegisterField site{QStringLiteral("dbc_site"), QString(), QStringLiteral("psite_id"), 0,
                            QStringLiteral("Telephely"), TFieldKind::Lookup};
        site.lookupSql = QStringLiteral("select site_id, site_name from site where deleted is null order by 2");
        TRegisterField user{QStringLiteral("e_user"), QString(), QString(), 0, QStringLiteral("Ügyintéző")};
        user.firstFocus = true;
        TRegisterField terminal{QStringLiteral("e_terminal"), QString(), QString(), 0, QStringLiteral("Terminál")};
        TRegisterField mode{QStringLiteral("dbc_startup_mode"), QString(), QString(), 0, QStringLiteral("Futási mód"),
                            TFieldKind::Lookup};
        mode.lookupSql = QStringLiteral("select 0 id, ' ' description from dual union all "
                                        "select id, nvl(paramsname('startup_mode', :langid, id), code) "
                                        "from startup_mode");
        TRegisterField memo{QStringLiteral("m_memo"), QString(), QStringLiteral("pmemo"), 0,
                            QStringLiteral("Megjegy&zés"), TFieldKind::Memo};
        d.fields = {site, user, terminal, mode, memo};
        d.insertProc = QStringLiteral("PKG_AUTH_TOKEN.INSERT_ZSM_AUTH_TOKEN");
        d.idParam = QStringLiteral("pid");
        d.outputParams = {QStringLiteral("ptoken")};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            form.b_mod_rec->setVisible(false);
            form.b_log->setVisible(false);
        };
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            auto *w = qobject_cast<Tsecurity_auth_token_frm *>(&form);
            if (!w || !w->b_copy_to_clipboard)
                return;
            if (tokMade().id > 0) {
                form.extra.insert(QStringLiteral("token:%1").arg(tokMade().id), tokMade().token);
                tokMade() = TokMade();
            }
            // The text of a token is at hand only while the window that made it is open.
            const bool known = form.b_del_rec->isEnabled() && !w->KnownToken(form.currentId).isEmpty();
            w->b_copy_to_clipboard->setEnabled(known);
            w->b_save_file_as->setEnabled(known);
        };
        d.hooks.lockInfo = [](TMasterRegisterForm &form) {
            return form.windowTitle() + QStringLiteral(" - ") + form.CurrentValue(QStringLiteral("USER_NAME")).toString() +
                   QStringLiteral(" - ") + form.CurrentValue(QStringLiteral("TERMINAL_NAME")).toString();
        };
        d.hooks.keyDown = &RegisterMinusAndFullStopKeys;
        d.hooks.doubleClick = [](TMasterRegisterForm &form) {
            if (auto *w = qobject_cast<Tsecurity_auth_token_frm *>(&form))
                if (w->b_save_file_as->isEnabled())
                    w->b_save_file_asClick();
            return true;
        };
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            values.insert(QStringLiteral("SITE_ID"), GetSessionSiteId());
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            // The session's site, fixed.
            dialog.SetValue(QStringLiteral("dbc_site"), GetSessionSiteId());
            dialog.Field(QStringLiteral("dbc_site"))->setEnabled(false);
            dialog.SetValue(QStringLiteral("dbc_startup_mode"), 0);
        };
        d.hooks.validate = tokValidate;
        d.hooks.validateLast = tokNotDuplicate;
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            Tsecurity_auth_token_insupd_frm *t = tokDialog(dialog);
            const int mode = dialog.Value(QStringLiteral("dbc_startup_mode")).toInt();
            params.append({QStringLiteral("puser_id"), t->userId});
            params.append({QStringLiteral("pterminal_id"), t->terminalId});
            params.append({QStringLiteral("pstartup_mode_id"), mode > 0 ? QVariant(mode) : QVariant()});
        };
        d.hooks.afterWrite = [](TMasterEditDialog &dialog) {
            // Shown once; the register that opened the dialog keeps it while it is open.
            const QString token = dialog.extra.value(QStringLiteral("ptoken")).toString();
            dialog.extra.remove(QStringLiteral("ptoken"));
            if (token.isEmpty())
                return;
            tokMade() = TokMade{dialog.recordId, token};
            Tsecurity_auth_token_shown_frm shown(token, &dialog);
            shown.exec();
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

// ---------------------------------------------------------------------------------
// The register

Tsecurity_auth_token_frm::Tsecurity_auth_token_frm(QWidget *owner) : TMasterRegisterForm(AuthTokenRegister(), owner)
{
    b_copy_to_clipboard =
        NamedButton(this, "b_copy_to_clipboard", GetLangText(0, QStringLiteral("Token másolása vágólapra")));
    b_save_file_as = NamedButton(this, "b_save_file_as", GetLangText(0, QStringLiteral("Direktindító ikon mentése...")));
    const int at = buttonRow->indexOf(cbx_deleted_too);
    buttonRow->insertWidget(at, b_save_file_as);
    buttonRow->insertWidget(at, b_copy_to_clipboard);
    b_copy_to_clipboard->setEnabled(false);
    b_save_file_as->setEnabled(false);
    connect(b_copy_to_clipboard, &QPushButton::clicked, this, [this] { b_copy_to_clipboardClick(); });
    connect(b_save_file_as, &QPushButton::clicked, this, [this] { b_save_file_asClick(); });
}

QString Tsecurity_auth_token_frm::KnownToken(int id) const
{
    return extra.value(QStringLiteral("token:%1").arg(id)).toString();
}

void Tsecurity_auth_token_frm::b_copy_to_clipboardClick()
{
    const QString token = KnownToken(currentId);
    if (!token.isEmpty())
        Tdata_mod::CopyTextToClipboard(token);
}

void Tsecurity_auth_token_frm::b_save_file_asClick()
{
    const QString token = KnownToken(currentId);
    if (token.isEmpty())
        return;
    const QVariant info = qiro::LastServerInfo();
    const QVariant meta = JsonReadVar(info, QStringLiteral("meta"));
    const QString file = AskZsysFileName(this, JsonReadStr(JsonReadVar(info, QStringLiteral("instance")),
                                                           QStringLiteral("name")),
                                         QStringLiteral("SaveZsysDialog"));
    if (file.isEmpty())
        return;
    TZRpcClientDBSession *session = RegisterSession();
    SaveZsysFile(file, session ? session->ServerUrl() : QString(),
                 JsonReadStr(meta, QStringLiteral("name")), JsonReadStr(meta, QStringLiteral("version")),
                 JsonReadStr(meta, QStringLiteral("description")),
                 CurrentValue(QStringLiteral("STARTUP_MODE_CODE")).toString(), token);
}

// ---------------------------------------------------------------------------------
// The creation dialog

Tsecurity_auth_token_insupd_frm::Tsecurity_auth_token_insupd_frm(QWidget *owner)
    : TMasterEditDialog(AuthTokenRegister(), owner)
{
    // The user and the terminal are chosen with their pickers; a typed text only starts
    // the user picker, and changing it forgets the chosen user.
    b_user = NamedButton(pnl_edit, "b_user", QStringLiteral("..."));
    b_terminal = NamedButton(pnl_edit, "b_terminal", QStringLiteral("..."));
    auto *userEdit = qobject_cast<QLineEdit *>(Field(QStringLiteral("e_user")));
    auto *terminalEdit = qobject_cast<QLineEdit *>(Field(QStringLiteral("e_terminal")));
    terminalEdit->setReadOnly(true);
    for (QLineEdit *edit : {userEdit, terminalEdit}) {
        // The required fields' colour.
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xCC));
        edit->setPalette(p);
    }
    const int userRow = editLayout->indexOf(userEdit);
    const int terminalRow = editLayout->indexOf(terminalEdit);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    editLayout->getItemPosition(userRow, &row, &column, &rowSpan, &columnSpan);
    editLayout->addWidget(b_user, row, 2);
    editLayout->getItemPosition(terminalRow, &row, &column, &rowSpan, &columnSpan);
    editLayout->addWidget(b_terminal, row, 2);
    connect(userEdit, &QLineEdit::textEdited, this, [this] { userId = 0; });
    connect(b_user, &QPushButton::clicked, this, [this] { b_userClick(); });
    connect(b_terminal, &QPushButton::clicked, this, [this] { b_terminalClick(); });
    resize(460, 300);
}

void Tsecurity_auth_token_insupd_frm::b_userClick()
{
    auto *edit = qobject_cast<QLineEdit *>(Field(QStringLiteral("e_user")));
    QString name;
    const int chosen = ChooseWorker(0, edit->text(), false, false, &name, nullptr, nullptr, true, true, 0, QString());
    if (chosen > 0 && chosen != userId) {
        userId = chosen;
        edit->setText(name);
    }
}

void Tsecurity_auth_token_insupd_frm::b_terminalClick()
{
    const int chosen = ChooseTerminal(terminalId);
    if (chosen <= 0 || chosen == terminalId)
        return;
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select computer_name, user_name from terminal where terminal_id = :pid"),
        {{QStringLiteral("pid"), chosen}});
    terminalId = chosen;
    SetValue(QStringLiteral("e_terminal"), row.value(QStringLiteral("COMPUTER_NAME")).toString() + QLatin1Char('/') +
                                               row.value(QStringLiteral("USER_NAME")).toString());
}

// ---------------------------------------------------------------------------------
// The new token

Tsecurity_auth_token_shown_frm::Tsecurity_auth_token_shown_frm(const QString &token, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("security_auth_token_shown_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Az új token")));
    auto *note = new QLabel(GetLangText(0, QStringLiteral("A token szövege csak most látható: másolja ki vagy mentse "
                                                          "el direktindító ikonba, amíg a tokenek ablaka nyitva van.")),
                            this);
    note->setWordWrap(true);
    e_token = new QLineEdit(token, this);
    e_token->setObjectName(QStringLiteral("e_token"));
    e_token->setReadOnly(true);
    e_token->setMinimumWidth(420);
    b_copy = NamedButton(this, "b_copy", GetLangText(0, QStringLiteral("Token másolása vágólapra")));
    b_close = NamedButton(this, "b_close", GetLangText(1000037, QStringLiteral("Close")));
    b_close->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_copy);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(e_token);
    layout->addLayout(buttons);
    connect(b_copy, &QPushButton::clicked, this, [this] { Tdata_mod::CopyTextToClipboard(e_token->text()); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
}

// ---------------------------------------------------------------------------------
// Entry points

int ShowAuthTokenRegister(int tokenId, bool allowNew, bool allowDelete)
{
    const TRegisterDef &def = AuthTokenRegister();
    if (!HasRight(def.editRight, false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->CheckRight(def.editRight);
        return tokenId;
    }
    Tsecurity_auth_token_frm form(QApplication::activeWindow());
    form.allowNew = allowNew;
    form.allowModify = allowDelete;
    form.currentId = tokenId;
    form.exec();
    return form.currentId;
}

bool CreateAuthToken(int &newId)
{
    newId = 0;
    const bool made =
        EditRegisterRecord(AuthTokenRegister(), 0, RegisterLanguageId(), 0, {}, newId, AuthTokenRegister().dialogFactory);
    // Outside the register nobody keeps the text.
    tokMade() = TokMade();
    return made && newId > 0;
}
