/*
 * Links the dealer system to the parts catalogue in two ways: it reads a shopping list into four
 * parallel lists, and it tests the server's catalogue interface before offering its configuration
 * for saving. An import goes from the chosen file through a vehicle check on the first line to a
 * name comparison for each further row, which can write names to the database while the window is
 * still open. The caller receives the lists only after an OK. Both windows are modal and work
 * through the shared data module, whose query and procedure objects serve one row after another.
 * Registration hands the two entry points to the repair order and to the module openers.
 */
#include "interfaces/ford/ecat/fordecat.h"

#include "base/advutils.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdialogs.h"
#include "controls/zfiledit.h"
#include "controls/zfileutil.h"
#include "controls/zmessagedlg.h"
#include "interfaces/ford/core/fordecatlist.h"
#include "interfaces/ford/core/fordfsarules.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Null both without a data module and without a session, so callers have a single pointer to test.
TZRpcClientDBSession *ecSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The returned pointer owns the window, which stays up until the caller's variable goes out of
// scope, also when a server call throws. Without a widget application the result is null; callers
// only hold it and never dereference it.
std::unique_ptr<Tfrm_Connecting> ecWait()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
    wait->setWindowTitle(GetLangText(-10026, QStringLiteral("Please wait...")));
    wait->show();
    // The server call that follows blocks the event loop, so the window gets its chance to paint
    // here; otherwise it could stay blank for the whole wait.
    QCoreApplication::processEvents();
    return wait;
}

QString ecClass(const Exception &e)
{
    return QString::fromLatin1(e.ClassName());
}

// The ISO code of the system's default language.
QString ecLanguageIso(TZRpcClientDBSession *session)
{
    TZRpcClientDBQuery q;
    q.SetSession(session);
    // def_language is resolved in the database, as in the naming blocks further down, so no
    // language id has to be known on this side.
    q.SetSql({QStringLiteral("SELECT iso_code AS ISO FROM language WHERE lang_id = def_language")});
    q.Open();
    // The value is copied before the query closes. With no matching row the code is an empty
    // string, and ShowEcatConfig passes that on as it is.
    const QString iso = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("ISO"))->AsString();
    q.Close();
    return iso;
}

// Text the configuration window starts with; it stays there unless the server delivers a document
// of its own that is not empty.
const char kEcatInstructions[] =
    "Az eCAT alkatrészkatalógus a kereskedői rendszer szerverét a konfigurációs állományon keresztül éri el.\n\n"
    "1. Mentse le a konfigurációs állományt az alábbi gombbal.\n"
    "2. Töltse be az állományt az eCAT program DMS beállításai között.\n"
    "3. Állítsa be minden felhasználónál a DMS felhasználónevet és jelszót az eCAT programban.\n"
    "4. Próbálja ki a kapcsolatot az eCAT programból.";

// Asks whether the file's name replaces the stored one: the stored name's text, a line
// break and the file's name.
bool ecFileNameWins(const QString &stored, const QString &fromFile)
{
    // The first argument is a finished sentence about the stored name, not the bare name. Only
    // mrYes lets the file's name win; whatever else the box returns keeps the stored one.
    return AppMessageDlg(stored + u'\n' +
                             FormatB(GetLangText(1001170, QStringLiteral(
                                                              "A bevásárló listában: %s. Átírja az "
                                                              "adatbázisban a nevet a listában szereplőre?")),
                                     {fromFile}),
                         mtConfirmation, mbYes | mbNo) == mrYes;
}

// Runs a committing block that stores the file's name (:pdescription) of a code (:pcode).
void ecStoreName(const char *sql, const QString &code, const QString &description)
{
    // This is the data module's shared query, so a result left open by an earlier user is closed
    // before the SQL is replaced. A caller that reads from the same query must have copied its
    // values by now.
    TZRpcClientDBQuery *q = Tdata_mod::Instance()->qryCommon();
    q->Close();
    q->SetSql({QString::fromUtf8(sql)});
    q->ParamByName(QStringLiteral("pdescription"))->value = description;
    q->ParamByName(QStringLiteral("pdescription"))->dataType = ftString;
    q->ParamByName(QStringLiteral("pcode"))->value = code;
    q->ParamByName(QStringLiteral("pcode"))->dataType = ftString;
    // Each block ends with its own commit, so a name accepted here stays stored even if a later
    // row fails or the list is dropped in the end.
    q->ExecSQL();
}

} // namespace

// ---- Shopping-list import ---------------------------------------------------------------

Tford_ecat_import_frm::Tford_ecat_import_frm(QWidget *owner, const QString &vin) : TZForm(owner), m_vin(vin)
{
    setObjectName(QStringLiteral("ford_ecat_import_frm"));
    setWindowTitle(GetLangText(2204272, QStringLiteral("Bevásárló lista import")));
    feFile = new TZFilenameEdit(this);
    feFile->setObjectName(QStringLiteral("feFile"));
    feFile->Filter = QStringLiteral("Text files (*.txt *.csv)|*.txt;*.csv|All files (*.*)|*.*");
    auto *caption = new QLabel(GetLangText(9627001, QStringLiteral("Bevásárló lista állomány:")), this);
    caption->setObjectName(QStringLiteral("lFile"));
    caption->setBuddy(feFile);
    bOk = NamedButton(this, "bOk", -30033, "&Ok");
    bOk->setDefault(true);
    bCancel = NamedButton(this, "bCancel", -30034, "&Mégsem");
    auto *top = new QGridLayout;
    top->addWidget(caption, 0, 0);
    top->addWidget(feFile, 0, 1);
    top->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(560, 120);
    // Exceptions must not leave a Qt slot, so reading and database errors end here as a message.
    // The window stays open, and the lists may then be uneven: a row that failed in its name check
    // has its type and code added but not its description or quantity. The next OK clears them.
    connect(bOk, &QPushButton::clicked, this, [this] {
        try {
            OkClick();
        } catch (const Exception &e) {
            AppMessageDlg(e.Message(), mtError, mbOK);
        }
    });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tford_ecat_import_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The file is what the window is for: its chooser opens at once, once.
    if (m_chooserShown)
        return;
    m_chooserShown = true;
    // A zero timer lets the show event finish first, so the chooser opens over a window already on
    // screen. The visibility test covers a window hidden in the meantime, and the context object
    // drops the call if the window has been destroyed.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            feFile->ClickButton();
    });
}

// Quotes and outer blanks are taken off a copy of the text, so a pasted "list.txt" with its quotes
// becomes list.txt, while the field and the message keep what the user typed. A name that is empty
// or no regular file leaves the window open for another try.
void Tford_ecat_import_frm::OkClick()
{
    const QString name = feFile->text().remove(QLatin1Char('"')).trimmed();
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        AppMessageDlg(feFile->text() + QStringLiteral(" file nem található!"), mtWarning, mbOK);
        feFile->setFocus();
        return;
    }
    // Rows left from an attempt that ended in an exception would otherwise come before those of
    // the new one.
    Types.clear();
    Codes.clear();
    Descriptions.clear();
    Quantities.clear();
    // Once the file exists, the window closes whatever the outcome: a refused list has shown its
    // message and ends as a cancel, so the caller gets nothing.
    done(ReadList(ShortPathName(name)) ? mrOk : mrCancel);
}

// The first line identifies the vehicle and the rest are items. Each accepted row adds exactly one
// entry to each of the four lists, so an index means the same row in all of them: a header, a
// part, a row without type and a labour row give four lists of two entries.
bool Tford_ecat_import_frm::ReadList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Reached when the file exists but cannot be opened, for instance for lack of read
        // permission.
        AppMessageDlg(feFile->text() + QStringLiteral(" file nem található!"), mtWarning, mbOK);
        return false;
    }
    const QStringList lines = qiro::ford::EcatListLines(file.readAll());
    // When the file yields no lines, the loop is skipped and the import succeeds with four empty
    // lists.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = qiro::ford::EcatListFields(lines.at(i));
        if (i == 0) {
            // The list belongs to one vehicle; letter case counts too.
            if (qiro::ford::EcatListVin(fields) != m_vin) {
                AppMessageDlg(
                    FormatB(GetLangText(1011801, QStringLiteral("A munkalap nem a(z) %s járműhöz tartozik!")),
                            {m_vin}),
                    mtWarning, mbOK);
                return false;
            }
            continue;
        }
        const qiro::ford::TEcatListItem item = qiro::ford::EcatListItem(fields);
        // The skip must come before the first append, or the lists would lose their common index.
        if (item.type.isEmpty())
            continue;
        Types << item.type;
        // The type SPN marks a part; a row of any other type is looked up as a labour code.
        Codes << item.code;
        Descriptions << (item.type == u"SPN" ? ReconciledPart(item.code, item.description)
                                             : ReconciledLabour(item.code, item.description));
        Quantities << item.quantity;
    }
    return true;
}

// Returns the name to go into the list. An unknown part, or one stored under exactly the file's
// name, takes the file's text without a question and nothing is written. If the names differ, the
// user decides: No returns the stored name, Yes stores the file's name and returns it.
QString Tford_ecat_import_frm::ReconciledPart(const QString &code, const QString &description)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBStoredProc *sp = dm->sp_pipe();
    sp->SetStoredProcName(QStringLiteral("ARTNAME_AN"));
    // The procedure object is shared, so parameters of its previous call are removed before the
    // two of this one are set up.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("artnum")) = {QStringLiteral("artnum"), ftString, qiro::ParamType::Input,
                                                 code};
    sp->ParamByName(QStringLiteral("result")) = {
        QStringLiteral("result"), ftString, qiro::ParamType::Output, {}};
    sp->ExecProc();
    const QString stored = sp->ParamByName(QStringLiteral("result")).value.toString();
    // The comparison is exact: a difference in letter case or a trailing blank is enough to bring
    // up the question.
    if (stored.isEmpty() || stored == description)
        return description;
    if (!ecFileNameWins(
            FormatB(
                GetLangText(1001169, QStringLiteral("A(z) %s cikkszámú alkatrész neve az adatbázisban: %s")),
                {code, stored}),
            description))
        return stored;
    // The name in the default language takes the file's text, marked as the user's own;
    // the article's name follows, since the parts windows and the job items read it.
    ecStoreName("begin update art_name set name = :pdescription, user_modified = 'y' where language = "
                "def_language and art_id = (select min(art_id) from article where upper(art_number) = "
                "upper(:pcode)); "
                "insert into art_name (art_id, language, name, user_modified) select a.art_id, def_language, "
                ":pdescription, 'y' from article a where a.art_id = (select min(art_id) from article where "
                "upper(art_number) = upper(:pcode)) and not exists (select 1 from art_name n where n.art_id = "
                "a.art_id and n.language = def_language); "
                "update article set art_name = :pdescription where art_id = (select min(art_id) from article "
                "where upper(art_number) = upper(:pcode)); commit; end;",
                code, description);
    // By now the block has changed the name row in the default language or added a missing one. It
    // touches a single article: if several share the number, letter case ignored, the one with the
    // lowest id.
    return description;
}

// Follows the same three outcomes as the parts, but the code must match exactly, letter case
// included.
QString Tford_ecat_import_frm::ReconciledLabour(const QString &code, const QString &description)
{
    TZRpcClientDBQuery *q = Tdata_mod::Instance()->qryCommon();
    q->Close();
    // Grouping gives one row per labour id, and a code can belong to several. Only the first row's
    // name is compared and shown to the user.
    q->SetSql({QStringLiteral("select labourname(def_language, lab_id) labname, count(*) db from labour_codes "
                              "where code = :pcode group by lab_id")});
    q->ParamByName(QStringLiteral("pcode"))->value = code;
    q->ParamByName(QStringLiteral("pcode"))->dataType = ftString;
    q->Open();
    QString stored;
    // A code that exists without a name counts as named with one blank.
    if (!q->IsEmpty()) {
        stored = q->FieldByName(QStringLiteral("labname"))->AsString();
        // Left empty, the name would count as unknown below, and the file's text would be used
        // without ever reaching the database. The blank brings up the question instead; after a
        // No, that blank is also the description in the list.
        if (stored.isEmpty())
            stored = QStringLiteral(" ");
    }
    // ecStoreName works with this same shared query, so it has to be finished with before the
    // user's answer is stored.
    q->Close();
    if (stored.isEmpty() || stored == description)
        return description;
    if (!ecFileNameWins(
            FormatB(GetLangText(1001171, QStringLiteral("A(z) %s kódú munka neve az adatbázisban: %s")),
                    {code, stored}),
            description))
        return stored;
    // Labour names live per language among the master-data names; a code named only in
    // another language gains its name here.
    ecStoreName("begin update params_name set description = :pdescription where table_id = 'LABOUR_CODES' "
                "and lang_id = def_language and record_id in (select lab_id from labour_codes where code = "
                ":pcode); "
                "insert into params_name (table_id, lang_id, record_id, description) select 'LABOUR_CODES', "
                "def_language, l.lab_id, :pdescription from labour_codes l where l.code = :pcode and not "
                "exists (select 1 from params_name p where p.table_id = 'LABOUR_CODES' and p.record_id = "
                "l.lab_id and p.lang_id = def_language); commit; end;",
                code, description);
    // Both statements of the block select by code, so every labour record with this code has the
    // file's name now, not just the one shown in the question.
    return description;
}

// ---- Configuration ------------------------------------------------------------------------

Tford_ecat_config_frm::Tford_ecat_config_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_ecat_config_frm"));
    setWindowTitle(GetLangText(4300117, QStringLiteral("eCAT konfiguráció")));
    memDoc = new QPlainTextEdit(this);
    memDoc->setObjectName(QStringLiteral("memDoc"));
    memDoc->setReadOnly(true);
    memDoc->setPlainText(QString::fromUtf8(kEcatInstructions));
    bSave = NamedButton(this, "bSave", 4300118, "&eCAT konfigurációs állomány lementése");
    bSave->setDefault(true);
    bClose = NamedButton(this, "bClose", 1000689, "&Bezárás");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bSave);
    buttons->addStretch(1);
    buttons->addWidget(bClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memDoc, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    // Saving does not close the window, so the user can save again or go on reading the
    // instructions.
    connect(bSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The whole configuration is fetched before the file is touched, so a failed call or an empty
// answer leaves an existing file at this path as it was.
bool Tford_ecat_config_frm::SaveConfigTo(const QString &path)
{
    TZRpcClientDBSession *session = ecSession();
    if (!session)
        return false;
    QString config;
    try {
        // Being declared inside the try block, the wait window is gone before the handler puts up
        // its message box.
        const auto wait = ecWait();
        config = session->Call(QStringLiteral("ECATInterface.wsdl")).toString();
    } catch (const Exception &e) {
        AppMessageDlg(FormatB(QStringLiteral("Error while running \"ECATInterface.wsdl\", getting wsdl configuration "
                                             "unsuccessful!%b%b!Error %s with message %s."),
                              {ecClass(e), e.Message()}),
                      mtError, mbOK);
        return false;
    }
    // An empty answer writes no file.
    if (config.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a write
    // that breaks off, say on a full disk, does not leave half a configuration under the chosen
    // name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0 || !file.commit()) {
        AppMessageDlg(FormatB(GetLangText(-30133, QStringLiteral("Error while saving file (%s).%bError %s with message "
                                                                 "%s.")),
                              {path, QStringLiteral("EFCreateError"), file.errorString()}),
                      mtError, mbOK, mbOK, GetLangText(-112, QStringLiteral("Error")));
        return false;
    }
    return true;
}

void Tford_ecat_config_frm::SaveClick()
{
    TZSaveDialog dialog(this);
    dialog.SetName(QStringLiteral("sdConfig"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(QStringLiteral("XML files (*.xml *.XML)"));
    // A name typed without an extension gets one: config becomes config.xml.
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setDirectory(GetUserDesktopDir());
    dialog.selectFile(QStringLiteral("config.xml"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The result needs no handling here, since server and file errors have already been shown.
    SaveConfigTo(dialog.selectedFiles().first());
}

namespace qiro::ford {

// On false the four lists are empty and never partly filled, because the window collects into its
// own lists and these are assigned only after an OK.
bool ShowEcatShoppingListImport(QWidget *owner, const QString &vin, QStringList &types, QStringList &codes,
                                QStringList &descriptions, QStringList &quantities)
{
    types.clear();
    codes.clear();
    descriptions.clear();
    quantities.clear();
    // The name checks use the data module without testing it, so the window must not open without
    // one.
    if (!Tdata_mod::Instance())
        return false;
    Tford_ecat_import_frm window(owner ? owner : QApplication::activeWindow(), vin);
    if (window.exec() != mrOk)
        return false;
    types = window.Types;
    codes = window.Codes;
    descriptions = window.Descriptions;
    quantities = window.Quantities;
    return true;
}

// The window opens only after several gates: a data module, a session, the user's right and a
// working interface. Missing the first three ends the call silently.
void ShowEcatConfig()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = ecSession();
    if (!dm || !session || !dm->CheckRight(QStringLiteral("srv_func_ecat_edit")))
        return;
    try {
        QString reply;
        {
            // The inner block takes the wait window down before the reply is judged or the next
            // window opens.
            const auto wait = ecWait();
            reply = session->Call(QStringLiteral("ECATInterface.echo"), {QStringLiteral("test")}).toString();
        }
        // The interface has to send back the very text it was given; any other answer ends the
        // call without a message.
        if (reply != u"test")
            return;
    } catch (const Exception &e) {
        // An interface the server does not offer is a matter of the installation's settings.
        if (e.Message().contains(QLatin1String("UnknownInterface"))) {
            AppMessageDlg(InterfaceFailureText(QStringLiteral("ECAT"), QString(), ecClass(e), e.Message()), mtWarning,
                          mbOK);
            return;
        }
        AppMessageDlg(FormatB(QStringLiteral("Error while running \"ECATInterface.echo\", testing interface "
                                             "unsuccessful!%b%b!Error %s with message %s."),
                              {ecClass(e), e.Message()}),
                      mtError, mbOK);
        return;
    }
    // The window is created before its document is requested, so it has its built-in text whatever
    // the next call brings.
    Tford_ecat_config_frm window(QApplication::activeWindow());
    try {
        const QString doc =
            session->Call(QStringLiteral("ECATInterface.get_config_doc"), {ecLanguageIso(session)}).toString();
        if (!doc.isEmpty())
            window.memDoc->setPlainText(doc);
    } catch (const Exception &e) {
        // Unlike a failed echo, this failure does not end the call: after the message the window
        // still opens, and the configuration can be saved.
        AppMessageDlg(FormatB(QStringLiteral("Error while running \"ECATInterface.get_config_doc\", getting "
                                             "configuration doc unsuccessful!%b%b!Error %s with message %s."),
                              {ecClass(e), e.Message()}),
                      mtError, mbOK);
    }
    window.exec();
}

void RegisterEcat()
{
    // The lambda passes the fields of the caller's file structure by reference, so a cancelled
    // import also clears what they held before.
    TRepairOrderNeighbours::ImportEcatShoppingListFileSlot() = [](QWidget *owner, const QString &vin,
                                                                  TEcatShoppingListFile &file) {
        return ShowEcatShoppingListImport(owner, vin, file.types, file.codes, file.descriptions,
                                          file.quantities);
    };
    TModuleOpeners::Register(QStringLiteral("Open_ford_ecat_config"), [](QWidget *, const QVariantList &) {
        ShowEcatConfig();
        // True says that the opener was handled, also when ShowEcatConfig ended at one of its
        // gates without a window.
        return true;
    });
}

} // namespace qiro::ford
