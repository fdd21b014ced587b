/*
 * Finds office document templates in the dot table, moves their files between the server's dot/
 * folder and the local machine, and offers a dialog to maintain them. FetchDotTemplate turns a
 * code into a row, then a server file, then a local copy, and leaves the result in the record that
 * CurrentDotTemplate shares. The dialog is run by ShowDotTemplateEditor: Setup must come first,
 * because the handlers work from the m_edit copy it stores. Saving uploads the file before writing
 * the row through writeDot, while deleting writes a row with no server file, which a later fetch
 * reports as a missing template.
 */
#include "documents/dot/dottemplates.h"
#include "documents/dot/dotdm.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zfileutil.h"
#include "controls/zmessagedlg.h"
#include "office/ovapi.h"
#include "office/ovproviders.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Turns a missing data module into an exception, so callers can use the reference without a null
// test of their own.
Tdata_mod &dotDm()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        throw Exception(QStringLiteral("The global data module is missing."));
    return *dm;
}

// Runs one query and copies its result into maps that outlive the query object. No match gives an
// empty list, so callers test isEmpty before using first().
QList<QVariantMap> dotRows(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    TZRpcClientDBQuery q;
    q.SetSession(dotDm().GetAppSession());
    q.SetSql({sql});
    // A parameter is listed once even when the SQL names it twice, as :pBRAND_ID is in
    // FetchDotTemplate. Its type is derived from the value it carries.
    for (const auto &[name, value] : params) {
        qiro::Param *p = q.ParamByName(name);
        p->dataType = qiro::ParamDataTypeOf(value);
        p->value = value;
    }
    q.Open();
    QList<QVariantMap> rows;
    for (int i = 0; i < q.RecordCount(); ++i) {
        // Keys are upper-cased whatever case the query used, so a column written as "description"
        // is looked up as DESCRIPTION. A lower-case lookup would find nothing.
        QVariantMap row;
        for (int f = 0; f < q.FieldCount(); ++f)
            row.insert(q.Fields(f)->FieldName().toUpper(), q.ValueAt(i, q.Fields(f)));
        rows << row;
    }
    return rows;
}

// Shifts the active language from a zero-based index to a number starting at 1: index 0 gives 1
// and index 2 gives 3. With no language source the answer is 1.
int dotLanguageId()
{
    TZLanguageSource *source = GetLanguageSource();
    return source ? source->ActiveLanguage() + 1 : 1;
}

// Kind 2 is the spreadsheet; every other value, 0 included, gets the word processor's text.
QString dotKindText(int kind)
{
    return kind == 2 ? GetLangText(1014007, QStringLiteral("Táblázatkezelő"))
                     : GetLangText(1014006, QStringLiteral("Szövegszerkesztő"));
}

QString dotAppText(int application)
{
    return application == 2 ? QStringLiteral("OpenOffice.org") : QStringLiteral("Microsoft Office");
}


} // namespace

// Builds a message of several lines: the head with the file name put in, the error's class and
// text, then two hints. The caller's head therefore needs a %s for the file.
QString DotDownloadFailure(const QString &head, const QString &file, const std::exception &e, int hintBreaks)
{
    const QString sep = QStringLiteral("\n\r");
    // An error that is not the library's own Exception has no ClassName to ask for, so it is shown
    // under the plain word "Exception".
    const auto *ez = dynamic_cast<const Exception *>(&e);
    return FormatB(head, {file}) + sep +
           FormatB(QStringLiteral("Error %s With message %s"),
                   {QString::fromLatin1(ez ? ez->ClassName() : "Exception"), QString::fromUtf8(e.what())}) +
           sep.repeated(qMax(1, hintBreaks)) + QStringLiteral(" - ") +
           FormatB(GetLangText(2204308, QStringLiteral("Lehet, hogy az office alkalmazás zárolja a fájlt,%b   ezért "
                                                       "zárja be az office összes futó ablakát!"))) +
           sep + QStringLiteral(" - ") +
           GetLangText(2204309, QStringLiteral("Indítsa újra a Qiro2 -t, majd ismételje meg a kívánt műveletet!"));
}

TCurrentDotTemplate &CurrentDotTemplate()
{
    // Created on the first call and then kept for the whole run. It is handed out by reference, so
    // what FetchDotTemplate, Setup or a click on a kind button writes here is seen by every other
    // user of the record.
    static TCurrentDotTemplate current;
    return current;
}

bool IsDotEnabled()
{
    return true;
}

// Application 1 with kind 2 gives .xlt and with kind 1 gives .dot. An application other than 1
// takes the OpenOffice pair, and a kind other than 2 counts as word processor.
QString DotTemplateExtension(int application, int kind)
{
    if (application == 1)
        return kind == 2 ? QStringLiteral(".xlt") : QStringLiteral(".dot");
    return kind == 2 ? QStringLiteral(".ots") : QStringLiteral(".ott");
}

QString DotDocumentExtension(int application, int kind)
{
    if (application == 1)
        return kind == 2 ? QStringLiteral(".xls") : QStringLiteral(".doc");
    return kind == 2 ? QStringLiteral(".ods") : QStringLiteral(".odt");
}

// The entries are lower case with a leading dot, and a candidate has to be brought to that form
// before the comparison. Application 1, kind 2 gives .xlt and .xls; application 2, kind 1 gives
// .ott, .odt, .stw and .sxw.
QStringList DotAcceptedExtensions(int application, int kind)
{
    QStringList out{DotTemplateExtension(application, kind), DotDocumentExtension(application, kind)};
    if (application == 2)
        out << (kind == 2 ? QStringList{QStringLiteral(".stc"), QStringLiteral(".sxc")}
                          : QStringList{QStringLiteral(".stw"), QStringLiteral(".sxw")});
    return out;
}

int DotApplicationOfOffice(int officeKind)
{
    return officeKind == ovMicrosoftOffice ? 1 : 2;
}

// Without an active provider OpenOffice is assumed, so the result is 2 and never an undefined
// application.
int ActiveDotApplication()
{
    TZOVOfficeProvider *provider = GetActiveOfficeProvider();
    return DotApplicationOfOffice(provider ? provider->GetOfficeKind() : ovOpenOffice);
}

// Works in stages: find the row, fill the shared record, check the server file, download it. The
// stages that can end in a message return false at once. Database errors from the two queries are
// not caught here and go on to the caller.
bool FetchDotTemplate(const QString &code, int brandId, int kindIndex)
{
    Tdata_mod &dm = dotDm();
    // A brandId of 0 means the current brand. A negative one is kept, and since it is not above 0
    // it is bound as null below, which switches the brand condition off.
    const int brand = brandId != 0 ? brandId : dm.CurrentBrandId();
    if (!IsDotEnabled())
        return false;
    // Callers pass an index while the table stores a number: index 0 becomes kind 1, index 1
    // becomes kind 2.
    const int kind = kindIndex + 1;
    const int application = ActiveDotApplication();
    // The brand is compared just for rows of template type 1; rows of other types match whatever
    // their brand. Code and parameter are both lower-cased, so the case of the stored code does
    // not matter.
    const QList<QVariantMap> rows = dotRows(
        QStringLiteral("select d.*, paramsname('DOT', null, d.print_dot_id) description from dot d "
                       "where lower(d.sablon_code) = lower(:pSABLON_CODE) and d.sablon_app = :pSABLON_APP "
                       "and d.sablon_kind = :pSABLON_KIND and d.aktiv is not null "
                       "and (d.sablon_type = :pDotType_NCAR and (:pBRAND_ID is null or d.brand_id = :pBRAND_ID) "
                       "or d.sablon_type <> :pDotType_NCAR)"),
        {{QStringLiteral("pSABLON_CODE"), code},
         {QStringLiteral("pSABLON_APP"), application},
         {QStringLiteral("pSABLON_KIND"), kind},
         {QStringLiteral("pBRAND_ID"), brand > 0 ? QVariant(brand) : QVariant()},
         {QStringLiteral("pDotType_NCAR"), 1}});
    // The first row decides when several match, as the query gives no order.
    const QString serverFile = rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("SABLON_ID")).toString();
    // Covers two cases with one message: no row at all, and an active row whose SABLON_ID is
    // empty, which is what deleting in the editor leaves behind.
    if (serverFile.trimmed().isEmpty()) {
        // Looks up a name for the message without filtering on the application, so a template that
        // exists just for the other office can still be named. The max makes the query return one
        // row, with a null description if nothing matches.
        const QList<QVariantMap> names = dotRows(
            QStringLiteral("select max(paramsname('DOT', null, print_dot_id)) description from dot where "
                           "lower(sablon_code) = lower(:pcode) and sablon_kind = :pkind and aktiv is not null"),
            {{QStringLiteral("pcode"), code}, {QStringLiteral("pkind"), kind}});
        const QString line = QStringLiteral("%s: %s");
        AppMessageDlg(GetLangText(2204140, QStringLiteral("Hiányzó dokumentum sablon:")) + QStringLiteral("\n\n") +
                          FormatB(line, {GetLangText(2204101, QStringLiteral("Sablon megnevezés")),
                                         names.isEmpty() ? QString() : names.first().value(QStringLiteral("DESCRIPTION")).toString()}) +
                          QLatin1Char('\n') + FormatB(line, {GetLangText(2204109, QStringLiteral("Sablon kód")), code}) +
                          QLatin1Char('\n') +
                          FormatB(line, {GetLangText(1014002, QStringLiteral("Alkalmazás")), dotAppText(application)}) +
                          QLatin1Char('\n') +
                          FormatB(line, {GetLangText(1014003, QStringLiteral("Sablon fajta")), dotKindText(kind)}) +
                          QStringLiteral("\n\n") +
                          GetLangText(2204135, QStringLiteral("Értesítse a rendszergazdát!")),
                      mtWarning, mbOK);
        return false;
    }
    // From here on the shared record describes this template, even if the server check or the
    // download fails afterwards. Callers have to look at the return value before using the paths.
    TCurrentDotTemplate &current = CurrentDotTemplate();
    current.fileName = serverFile;
    current.displayName = rows.first().value(QStringLiteral("DESCRIPTION")).toString();
    current.kind = kind;
    // Both paths start as bare names made from the server file and the extension: server file T1
    // with application 1 and kind 2 gives T1.xlt and T1.xls. The message below shows the bare
    // template name; the folder is put in front later.
    current.templatePath = serverFile + DotTemplateExtension(application, kind);
    current.documentPath = serverFile + DotDocumentExtension(application, kind);
    TZCopy copy(dm.GetAppSession());
    // Only a plain file name reaches the folder: a stored name never leads elsewhere.
    if (QFileInfo(serverFile).fileName() != serverFile || !copy.ExistsOnServer(QStringLiteral("dot/") + serverFile)) {
        AppMessageDlg(FormatB(GetLangText(2204139, QStringLiteral("A(z) \"%s\" sablon nincs a szerveren!")),
                              {current.displayName + QStringLiteral(" (") + code + QLatin1Char('/') +
                               current.templatePath + QStringLiteral(") ")}) +
                          QLatin1Char('\n') + GetLangText(2204135, QStringLiteral("Értesítse a rendszergazdát!")),
                      mtWarning, mbOK);
        return false;
    }
    QString folder;
    Tdata_mod::GetWindowsTempDir(folder);
    // The folder is joined as it stands, with no separator added, so it has to end with one.
    current.templatePath = folder + current.templatePath;
    current.documentPath = folder + current.documentPath;
    try {
        // The server keeps the file without an extension; the local copy gains the one that
        // matches the application and kind.
        copy.ReadFromServer(QStringLiteral("dot/") + serverFile, current.templatePath);
    } catch (const std::exception &e) {
        AppMessageDlg(DotDownloadFailure(GetLangText(2204307, QStringLiteral("A(z) %s sablon fájl beolvasása a "
                                                                             "szerverről sikertelen!")),
                                         current.templatePath, e),
                      mtError, mbOK);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------
// The editor

TfrmPrintDots::TfrmPrintDots(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmPrintDots"));
    setWindowTitle(GetLangText(2204136, QStringLiteral("Új sablon hozzáadása")));
    e_name = new QLineEdit(this);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setMaxLength(255);
    l_version = new QLabel(this);
    l_version->setObjectName(QStringLiteral("l_version"));
    e_code = new QLineEdit(this);
    e_code->setObjectName(QStringLiteral("e_code"));
    // Keeps the code in lower case while the user types. The textEdited signal is not sent for
    // setText, so the correction does not call this handler again; setText moves the cursor to the
    // end, hence the saved position is put back.
    connect(e_code, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toLower()) {
            const int at = e_code->cursorPosition();
            e_code->setText(text.toLower());
            e_code->setCursorPosition(at);
        }
    });
    auto *apps = new QGroupBox(GetLangText(1014002, QStringLiteral("Alkalmazás")), this);
    auto *kinds = new QGroupBox(GetLangText(1014003, QStringLiteral("Sablon fajta")), this);
    auto *appBox = new QVBoxLayout(apps);
    auto *kindBox = new QVBoxLayout(kinds);
    for (int i = 0; i < 2; ++i) {
        // Radio buttons exclude each other within one parent. Giving each set its own group box
        // lets an application and a kind be selected at the same time.
        rb_app[i] = new QRadioButton(dotAppText(i + 1), apps);
        rb_app[i]->setObjectName(QStringLiteral("rb_app%1").arg(i + 1));
        appBox->addWidget(rb_app[i]);
        rb_kind[i] = new QRadioButton(dotKindText(i + 1), kinds);
        rb_kind[i]->setObjectName(QStringLiteral("rb_kind%1").arg(i + 1));
        kindBox->addWidget(rb_kind[i]);
        // The clicked signal is not sent by setChecked, so filling the window in Setup does not
        // run this; Setup writes the shared kind itself. The index is captured by value because
        // the loop variable is gone when the click comes.
        connect(rb_kind[i], &QRadioButton::clicked, this, [i] { CurrentDotTemplate().kind = i + 1; });
    }
    cbx_standard = new QCheckBox(GetLangText(2204114, QStringLiteral("Standard Zentho sablon")), this);
    cbx_standard->setObjectName(QStringLiteral("cbx_standard"));
    // The user cannot change this box. It shows the flag given to Setup, and writeDot reads it
    // back so that a new version keeps the flag.
    cbx_standard->setEnabled(false);
    b_read = NamedButton(this, "b_read", 2204011, "&Beolvas (szerverről)");
    b_save = NamedButton(this, "b_save", 2204013, "&Mentés (szerverre)");
    b_cancel = NamedButton(this, "b_cancel", 2204007, "&Mégsem");
    b_delete = NamedButton(this, "b_delete", 1001314, "&Törlés");

    auto *grid = new QGridLayout;
    const std::pair<QString, QWidget *> rows[] = {
        {GetLangText(2204101, QStringLiteral("Sablon megnevezés")), e_name},
        {GetLangText(2204103, QStringLiteral("Sablon verzió")), l_version},
        {GetLangText(2204109, QStringLiteral("Sablon kód")), e_code}};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(rows[i].first, this);
        label->setBuddy(rows[i].second);
        grid->addWidget(label, i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    auto *choices = new QHBoxLayout;
    choices->addWidget(apps);
    choices->addWidget(kinds);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_read);
    buttons->addWidget(b_delete);
    buttons->addStretch();
    buttons->addWidget(b_save);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(choices);
    layout->addWidget(cbx_standard);
    layout->addLayout(buttons);
    // Checks the code when the user leaves the field. If the focus went to the cancel button the
    // check is skipped, so a code already in use does not hold up someone who is leaving the
    // window.
    connect(e_code, &QLineEdit::editingFinished, this, [this] {
        if (!b_cancel->hasFocus())
            CheckCode();
    });
    connect(b_save, &QAbstractButton::clicked, this, [this] { b_saveClick(); });
    connect(b_delete, &QAbstractButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_read, &QAbstractButton::clicked, this, [this] { b_readClick(); });
    connect(b_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Takes a copy of the template's data and derives from it what may be changed. Three states
// matter: new (templateId 0 or less), existing and active, and inactive (blank activeFlag), where
// saving and deleting are both off.
void TfrmPrintDots::Setup(const TDotTemplateEdit &edit)
{
    m_edit = edit;
    TCurrentDotTemplate &current = CurrentDotTemplate();
    current.fileName = edit.serverFileName;
    current.displayName = edit.displayName;
    current.kind = edit.kind;
    const bool isNew = edit.templateId <= 0;
    // A new template needs a non-blank activeFlag from the caller too, otherwise its fields stay
    // disabled and the handlers return at once.
    const bool active = !edit.activeFlag.trimmed().isEmpty();
    b_read->setEnabled(!edit.serverFileName.isEmpty());
    b_delete->setEnabled(!isNew && !edit.serverFileName.isEmpty() && active);
    setWindowTitle(isNew ? GetLangText(2204136, QStringLiteral("Új sablon hozzáadása"))
                         : GetLangText(2204137, QStringLiteral("Sablon módosítása")));
    // Shows the number the next write will store, not the current one: version 0 of a new template
    // shows 1, and a stored 3 shows 4. The same sum is made in writeDot.
    l_version->setText(QString::number(edit.version + 1));
    e_name->setText(edit.displayName);
    e_code->setText(edit.code);
    // The clamp keeps the array index within 0 and 1: an application of 0 selects the first button
    // and one of 5 the second.
    rb_app[std::clamp(edit.application, 1, 2) - 1]->setChecked(true);
    rb_kind[std::clamp(edit.kind, 1, 2) - 1]->setChecked(true);
    cbx_standard->setChecked(!edit.standardFlag.trimmed().isEmpty());
    // Code, application and kind identify a template across its versions, so they can be chosen
    // for a new one and are locked for an existing one.
    for (QRadioButton *b : {rb_app[0], rb_app[1], rb_kind[0], rb_kind[1]})
        b->setEnabled(isNew);
    e_code->setReadOnly(!isNew);
    // The name first proposed in the file dialog of a save. For a new template CheckCode replaces
    // it with the accepted code.
    m_uploadName = edit.fileName;
    // Disabling comes after the loop above, which would otherwise enable the radio buttons again
    // for a new template that is inactive.
    if (!active) {
        for (QWidget *w : std::initializer_list<QWidget *>{e_name, e_code, rb_app[0], rb_app[1], rb_kind[0], rb_kind[1]})
            w->setEnabled(false);
        b_save->setEnabled(false);
    }
    e_name->setFocus();
}

// Gives 0 when neither button is checked, a value that checkFields treats as a missing choice.
int TfrmPrintDots::Application() const
{
    return rb_app[0]->isChecked() ? 1 : rb_app[1]->isChecked() ? 2 : 0;
}

int TfrmPrintDots::Kind() const
{
    return rb_kind[0]->isChecked() ? 1 : rb_kind[1]->isChecked() ? 2 : 0;
}

// Looks for the typed code in the table and on success proposes it as the upload's file name.
// Blank codes pass here and are caught by checkFields.
bool TfrmPrintDots::CheckCode()
{
    const QString code = e_code->text().trimmed();
    // An existing template is not looked up, because its own rows would be found and reported as a
    // duplicate.
    if (m_edit.activeFlag.trimmed().isEmpty() || code.isEmpty() || m_edit.templateId > 0)
        return true;
    // Neither application, kind nor the active flag is part of the condition, so a code used by an
    // older version or for the other office counts as taken. For type 1 rows the brand has to
    // match, unless the brand is 0 or less and is bound as null.
    const QList<QVariantMap> hits = dotRows(
        QStringLiteral("select distinct sablon_code, sablon_app, sablon_kind from dot where lower(sablon_code) = "
                       "lower(:pcode) and (sablon_type = 1 and (:pbrand is null or brand_id = :pbrand) "
                       "or sablon_type <> 1)"),
        {{QStringLiteral("pcode"), code}, {QStringLiteral("pbrand"), m_edit.brandId > 0 ? QVariant(m_edit.brandId) : QVariant()}});
    if (!hits.isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(2204138, QStringLiteral("\"%s\" sablonkód már van!")), {code}), mtWarning, mbOK);
        e_code->setFocus();
        return false;
    }
    m_uploadName = code;
    return true;
}

// Stops at the first missing entry and moves the focus there without a message. The name is a
// parameter because saving tests the typed text while deleting tests the stored name.
bool TfrmPrintDots::checkFields(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        e_name->setFocus();
        return false;
    }
    if (e_code->text().trimmed().isEmpty()) {
        e_code->setFocus();
        return false;
    }
    if (Application() == 0) {
        rb_app[0]->setFocus();
        return false;
    }
    if (Kind() == 0) {
        rb_kind[0]->setFocus();
        return false;
    }
    return true;
}

// Writes one new version of the template through the stored procedure, for saving and deleting
// alike. A null serverFile marks the deletion. Errors reach the handlers as exceptions, which they
// catch and show; a normal return is true.
bool TfrmPrintDots::writeDot(const QString &name, const QString &code, const QString &fileName,
                             const QVariant &serverFile)
{
    Tdata_mod &dm = dotDm();
    TZRpcClientDBStoredProc *sp = dm.stpCommon();
    sp->SetStoredProcName(QStringLiteral("DOT_PCK.INSERT_DOT"));
    // The procedure object is shared through the data module, so parameters left by an earlier
    // call have to go before the new ones are set.
    sp->Params().clear();
    // Sets name, type, direction and value together. Input is the default; pDot_ID alone is passed
    // as output. The brand is sent just for template type 1, which matches the way the queries
    // compare it.
    const auto set = [sp](const QString &p, TFieldType type, const QVariant &value,
                          qiro::ParamType kind = qiro::ParamType::Input) {
        sp->ParamByName(p) = {p, type, kind, value};
    };
    set(QStringLiteral("pBRAND_ID"), ftInteger,
        m_edit.templateType == 1 && m_edit.brandId > 0 ? QVariant(m_edit.brandId) : QVariant());
    set(QStringLiteral("pSABLON_NEV"), ftString, name);
    set(QStringLiteral("pSABLON_VER"), ftInteger, m_edit.version + 1);
    set(QStringLiteral("pSABLON_CODE"), ftString, code);
    set(QStringLiteral("pSABLON_KIND"), ftInteger, Kind());
    set(QStringLiteral("pSABLON_APP"), ftInteger, Application());
    set(QStringLiteral("pFILE_NAME"), ftString, fileName);
    set(QStringLiteral("pSABLON_ID"), ftString, serverFile);
    set(QStringLiteral("pUSER_ID"), ftInteger, dm.LoggedUserData().id);
    set(QStringLiteral("pAKTIV"), ftString, QStringLiteral("y"));
    set(QStringLiteral("pTOROLT"), ftString, QVariant());
    set(QStringLiteral("pStand_r"), ftString, cbx_standard->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    set(QStringLiteral("pSABLON_TYPE"), ftInteger, m_edit.templateType);
    set(QStringLiteral("pONE_REC"), ftString, m_edit.oneRecordFlag);
    set(QStringLiteral("pLANG_ID"), ftInteger, dotLanguageId());
    set(QStringLiteral("pPrint_Dot_ID"), ftInteger, m_edit.templateId);
    set(QStringLiteral("pDot_ID"), ftInteger, QVariant(), qiro::ParamType::Output);
    sp->ExecProc();
    // The id can be read once the procedure has run. ShowDotTemplateEditor passes it on to its
    // caller through m_edit.
    m_edit.newTemplateId = sp->ParamByName(QStringLiteral("pDot_ID")).value.toInt();
    return true;
}

// The order is check, choose, upload, write. The upload precedes the row so that no row ever names
// a file that has not been sent.
void TfrmPrintDots::b_saveClick()
{
    if (m_edit.activeFlag.trimmed().isEmpty() || !checkFields(e_name->text()))
        return;
    const int application = Application(), kind = Kind();
    const QString filter = GetLangText(1014005, QString()).replace(QLatin1Char(','), QLatin1Char(';'));
    const QString local = ChooseFileName(m_uploadName, windowTitle(), filter, false);
    if (local.isEmpty())
        return;
    // The suffix is the part after the last dot, so "offer.v2.DOT" gives ".dot". A file with no
    // suffix gives a lone dot, which is in no list and is refused.
    const QString extension = QLatin1Char('.') + QFileInfo(local).suffix().toLower();
    if (!DotAcceptedExtensions(application, kind).contains(extension)) {
        AppMessageDlg(FormatB(GetLangText(1104001, QStringLiteral("HIBA: Nem megfelelő fájltípus.%b%bIde %s sablon "
                                                                  "szükséges.")),
                              {dotAppText(application) + QStringLiteral(" - ") + dotKindText(kind)}),
                      mtError, mbOK);
        return;
    }
    // Each upload gets a fresh name of 32 upper-case hexadecimal digits, so the files of earlier
    // versions are not overwritten. It holds no path separator, as the plain-name test in
    // FetchDotTemplate requires.
    const QString serverFile = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    Tdata_mod &dm = dotDm();
    TZCopy copy(dm.GetAppSession());
    try {
        copy.WriteToServer(local, QStringLiteral("dot/"), serverFile);
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    try {
        writeDot(e_name->text(), e_code->text().trimmed(), QFileInfo(local).fileName(), serverFile);
    } catch (const std::exception &e) {
        // The row was not written, so the uploaded file would belong to nothing and is taken away
        // again. An error during this removal is dropped, and the user sees the one that stopped
        // the write.
        try {
            if (copy.ExistsOnServer(QStringLiteral("dot/") + serverFile))
                copy.RemoveFromServer(QStringLiteral("dot/") + serverFile);
        } catch (const std::exception &) {
        }
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    // Reached after both the file and the row are in place; the failures above leave the window
    // open for another try.
    accept();
}

void TfrmPrintDots::b_deleteClick()
{
    if (m_edit.activeFlag.trimmed().isEmpty() || !checkFields(m_edit.displayName))
        return;
    try {
        // Sends the stored name, code and file name, so text typed into the window has no effect
        // on a deletion. The null file is what makes this version count as deleted.
        writeDot(m_edit.displayName, m_edit.code, m_edit.fileName, QVariant());
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    accept();
}

void TfrmPrintDots::b_readClick()
{
    // The template is opened for editing in the office's program of its kind: without one
    // nothing is fetched.
    if (!DotOfficeProgramInstalled(m_edit.kind)) {
        AppMessageDlg(FormatB(GetLangText(2205821, QStringLiteral("Nincs \"%s\" alkalmazás telepítve.")),
                              {dotKindText(m_edit.kind)}),
                      mtWarning, mbOK);
        return;
    }
    const QString filter = GetLangText(1014005, QString()).replace(QLatin1Char(','), QLatin1Char(';'));
    const QString local = ChooseFileName(m_edit.fileName, windowTitle(), filter, true);
    if (local.isEmpty())
        return;
    Tdata_mod &dm = dotDm();
    TZCopy copy(dm.GetAppSession());
    // Keeps just the last part of the stored name, so the request stays directly under dot/: "a/b"
    // becomes "dot/b".
    const QString server = QStringLiteral("dot/") + QFileInfo(m_edit.serverFileName).fileName();
    if (!copy.ExistsOnServer(server)) {
        AppMessageDlg(FormatB(GetLangText(2204139, QStringLiteral("A(z) \"%s\" sablon nincs a szerveren!")), {server}) +
                          QLatin1Char('\n') + GetLangText(2204135, QStringLiteral("Értesítse a rendszergazdát!")),
                      mtWarning, mbOK);
        return;
    }
    try {
        copy.ReadFromServer(server, local);
    } catch (const std::exception &e) {
        AppMessageDlg(DotDownloadFailure(QStringLiteral("A(z) %s fájl beolvasása a szerverről sikertelen!"), local, e),
                      mtError, mbOK);
        return;
    }
    // Templates of these types are also opened through the documents module after the download, in
    // the program of their kind. For other types the handler ends with the saved file. The editor
    // stays open either way.
    static const QList<int> filled{1, 2, 3, 4, 5, 7, 10, 11};
    if (filled.contains(m_edit.templateType))
        TModuleOpeners::Call(this,
                             m_edit.kind == 2 ? QStringLiteral("OpenDotInSpreadSheet")
                                              : QStringLiteral("OpenDotInWordProcessor"),
                             {local, m_edit.templateType}, QStringLiteral("documents"));
}

// Runs the editor as a modal window on a copy of edit. When it is cancelled the caller's data is
// untouched, and when it is accepted just newTemplateId changes.
bool ShowDotTemplateEditor(TDotTemplateEdit &edit)
{
    TfrmPrintDots window(QApplication::activeWindow());
    window.Setup(edit);
    if (window.exec() != QDialog::Accepted)
        return false;
    edit.newTemplateId = window.Edit().newTemplateId;
    return true;
}
