/*
 * Edits the details of a partner's card in modal dialogs: e-mail addresses and their validation,
 * relations between two partners, and the partner's code in an outside system. The Edit functions
 * create a dialog, set its public fields, fill its controls and run it. The OK handlers check the
 * input, write it through a server call and accept only when that succeeded, so a refused or
 * failed save leaves the dialog open with its entries. In the e-mail and relation dialogs Mode 0
 * creates, 1 changes and 2 only shows a record. RegisterPartnerCardDialogOpeners makes the
 * functions callable by name with positional arguments.
 */
#include "crm/partnercarddialogs.h"
#include "base/clock.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "crm/partnercodetables.h"
#include "framework/sessionvalues.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"
#include "shell/moduleopeners.h"
#include "shell/zizdm.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVariantMap>

using qiro::masterdata::LayOutEditDialog;
using qiro::masterdata::RegisterQueryRow;
using qiro::masterdata::RegisterSession;
using qiro::masterdata::RunRegisterProc;
using qiro::masterdata::ShowRegisterError;

namespace {

void pcdShow(const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK);
}

// "%s kötelező!" with a label's caption (without its accelerator mark).
void pcdRequired(const QString &caption)
{
    // remove() works in place, so it is given a copy of the const caption. "Kapcsolat &típus"
    // becomes "Kapcsolat típus kötelező!".
    pcdShow(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {QString(caption).remove(u'&')}));
}

// A maxLength of 0 leaves the edit's own limit in place; the read-only fields use it.
TZEdit *pcdEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

TZCheckBox *pcdCheck(QWidget *parent, const char *name, int textId, const char *caption)
{
    // Captions are converted from UTF-8 because the defaults contain accented letters; object
    // names are plain ASCII.
    auto *b = new TZCheckBox(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

Tdata_mod *pcdData()
{
    return Tdata_mod::Instance();
}

// Without a data module the answer is false, so whatever depends on a system parameter stays off.
bool pcdFlag(const char *name)
{
    Tdata_mod *dm = pcdData();
    return dm && dm->GetSysParamFlag(QString::fromLatin1(name));
}

// A dialog's panel with its form layout, laid out above the Rendben/Mégsem row.
QFormLayout *pcdPanel(TZForm *dialog, TZButton *&ok, TZButton *&cancel, QWidget **panelOut = nullptr)
{
    auto *panel = new QWidget(dialog);
    // The name matters: the showEvent handlers look the panel up as "p_data" to disable its
    // contents in view mode.
    panel->setObjectName(QStringLiteral("p_data"));
    auto *form = new QFormLayout(panel);
    // Sets ok and cancel, so a constructor can connect to its buttons only after calling pcdPanel.
    LayOutEditDialog(dialog, panel, ok, cancel);
    if (panelOut)
        *panelOut = panel;
    return form;
}

} // namespace

// --- E-mail address ----------------------------------------------------------------

Tcus_email_insupd_frm::Tcus_email_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cus_email_insupd_frm"));
    QFormLayout *form = pcdPanel(this, btn_Ok, btn_Cancel);
    // Created as a child of the dialog, but adding it to the form layout moves it under the p_data
    // panel, which is what view mode disables.
    e_email = pcdEdit(this, "e_email", 200);
    form->addRow(QStringLiteral("E-mail"), e_email);
    lc_email_role = new QComboBox(this);
    lc_email_role->setObjectName(QStringLiteral("lc_email_role"));
    form->addRow(GetLangText(1013358, QStringLiteral("e-mail szerepkör")), lc_email_role);
    cb_default = pcdCheck(this, "cb_default", 1000810, "&Alapértelmezett");
    cb_inv_email = pcdCheck(this, "cb_inv_email", 1000852, "&Invoice email");
    form->addRow(QString(), cb_default);
    form->addRow(QString(), cb_inv_email);
    e_validation_status = pcdEdit(this, "e_validation_status", 0);
    e_validation_status->setReadOnly(true);
    l_validation_status = new QLabel(GetLangText(1001398, QStringLiteral("Validálás állapot")), this);
    form->addRow(l_validation_status, e_validation_status);
    resize(460, 200);
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        btn_Ok->setFocus();
        // In view mode OK merely closes the dialog, with no checks and no write.
        if (Mode == 2)
            accept();
        else
            btn_OkClick();
    });
}

// Reads EmailId and RoleRequired, so both must be set before the call. It refills the role list on
// every call and decides which optional fields are visible.
void Tcus_email_insupd_frm::Prepare(const QString &roleCode, bool notification)
{
    lc_email_role->clear();
    // The blank first entry stands for "no role" and carries an empty code, which btn_OkClick
    // recognises when a role is required.
    lc_email_role->addItem(QString(), QString());
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        if (TDataSource *roles = base->GetEmailRoleDS(); roles && roles->DataSet()) {
            // Each entry shows the description and keeps the code as its data, so RoleCode does
            // not depend on the language of the list.
            TDataSet *ds = roles->DataSet();
            const TField *code = ds->FindField(QStringLiteral("code"));
            const TField *name = ds->FindField(QStringLiteral("DESCRIPTION"));
            for (int i = 0; code && name && i < ds->RecordCount(); ++i)
                lc_email_role->addItem(ds->ValueAt(i, name).toString(), ds->ValueAt(i, code).toString());
        }
    QString role = roleCode;
    // A new address without a role is the invoice notification's unless the partner
    // already has one.
    if (EmailId == 0 && role.isEmpty() && !notification)
        role = QStringLiteral("invoice_notification");
    // findData gives -1 for a code that is not in the list; qMax turns that into 0, the blank
    // entry.
    lc_email_role->setCurrentIndex(qMax(0, lc_email_role->findData(role)));
    // A business partner's address must have its role; the field shows it until chosen.
    if (RoleRequired)
        MarkRequiredControl(lc_email_role);
    // The validation status means something only where the Qexchange interface is set up;
    // elsewhere both the field and its label are hidden.
    const bool status = pcdData() && pcdData()->CheckInterface(QStringLiteral("Qexchange"), QString(),
                                                               QStringLiteral("rpc"));
    e_validation_status->setVisible(status);
    l_validation_status->setVisible(status);
    // Needs both system parameters. Hiding does not change the box: it keeps the value set by
    // EditCusEmail, and btn_OkClick still sends it.
    cb_inv_email->setVisible(pcdFlag("cus_partner_invoice_mail") && pcdFlag("legacy_send_invoice_by_email"));
}

QString Tcus_email_insupd_frm::RoleCode() const
{
    return lc_email_role->currentData().toString();
}

// The title and the view mode are settled here because Mode is assigned after the constructor has
// run.
void Tcus_email_insupd_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    static const int captions[] = {1000817, 1000818, 1000819};
    static const char *defaults[] = {"Új e-mail cím", "E-mail cím módosítása", "E-mail cím megtekintése"};
    // Keeps the index inside the two arrays of three: a Mode of 5 would take the title of 2, and
    // -1 that of 0.
    const int m = qBound(0, Mode, 2);
    setWindowTitle(GetLangText(captions[m], QString::fromUtf8(defaults[m])));
    if (Mode == 2)
        SoftEnableChildren(false, findChild<QWidget *>(QStringLiteral("p_data")));
}

// Runs the checks that need no server first, then the search for a deleted duplicate, then the
// write. Each refusal returns false with the dialog still open; true is returned only after
// accept().
bool Tcus_email_insupd_frm::btn_OkClick()
{
    const QString email = e_email->text();
    // An address has to belong to someone; with owner 0 there is no record to attach it to.
    if (OwnerId == 0) {
        pcdShow(GetLangText(1000813, QStringLiteral("Nincs kiválasztva partner!")));
        return false;
    }
    if (email.trimmed().isEmpty()) {
        pcdShow(GetLangText(1000811, QStringLiteral("Az e-mail cím nem lehet üres!")));
        e_email->setFocus();
        return false;
    }
    if (RoleRequired && RoleCode().isEmpty()) {
        AppMessageDlgByID(1004548, mtWarning, mbOK, QStringLiteral("Kötelező mezők kitöltése!"));
        lc_email_role->setFocus();
        return false;
    }
    // The form of the address is checked only where the check_email system parameter asks for it.
    if (pcdFlag("check_email") && !IsEmailLike(email)) {
        pcdShow(GetLangText(1010862, QStringLiteral("Hibás e-mail cím!")));
        e_email->setFocus();
        return false;
    }
    // WasDefault is the state before editing. The default mark can be added here but not taken
    // away, so saving cannot leave the partner without the default it had.
    if (WasDefault && !cb_default->isChecked()) {
        pcdShow(GetLangText(1000814, QStringLiteral("Az alapértelmezett e-mail cím jelzése nem vehető le!")));
        cb_default->setFocus();
        return false;
    }
    try {
        // An address the owner has only as deleted must be restored in the list.
        const QVariantMap deleted = RegisterQueryRow(
            QStringLiteral("select cus_email_id from cus_email where cus_id = :pcus_id and cus_email_id <> :pid and "
                           "lower(email) = lower(:pemail) and deleted is not null"),
            {{QStringLiteral("pcus_id"), OwnerId}, {QStringLiteral("pid"), EmailId}, {QStringLiteral("pemail"), email}});
        // The search ignores upper and lower case and skips the edited record itself. A hit stops
        // the save before anything is written.
        if (!deleted.isEmpty()) {
            pcdShow(FormatB(GetLangText(1000853, QStringLiteral("E-mail %s already exist as deleted. Please check it!")),
                            {email}));
            return false;
        }
        // The procedure takes its flags as "y" or an empty text.
        const auto flag = [](bool on) { return on ? QStringLiteral("y") : QString(); };
        // A null pid asks for a new record, an id changes that one. The owner goes into exactly
        // one of pcus_id and pcus_link_id, depending on OwnerIsCustomer, and the other is null.
        const QVariantMap out = RunRegisterProc(
            QStringLiteral("INSERT_CUS_EMAIL"),
            {{QStringLiteral("pid"), Mode == 1 ? QVariant(EmailId) : QVariant()},
             {QStringLiteral("pemail"), email},
             {QStringLiteral("pdefault"), flag(cb_default->isChecked())},
             {QStringLiteral("pinv_email"), flag(cb_inv_email->isChecked())},
             {QStringLiteral("pcus_id"), OwnerIsCustomer ? QVariant(OwnerId) : QVariant()},
             {QStringLiteral("pcus_link_id"), OwnerIsCustomer ? QVariant() : QVariant(OwnerId)},
             {QStringLiteral("pcommit"), QStringLiteral("y")},
             {QStringLiteral("pemail_role"), RoleCode()}},
            {QStringLiteral("pid"), QStringLiteral("result")});
        // A result other than 0 means that the role is already taken by another address, so the
        // focus goes back to the role list.
        if (out.value(QStringLiteral("result")).toInt() != 0) {
            pcdShow(GetLangText(1013359, QStringLiteral("Van már ilyen szerepkörű email cím!")));
            lc_email_role->setFocus();
            return false;
        }
        // For a new address the procedure returns the id it was given; EditCusEmail passes it on
        // to the caller.
        if (Mode == 0)
            EmailId = out.value(QStringLiteral("pid")).toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    accept();
    return true;
}

// Returns true only when something was saved. On cancel and in view mode it returns false and
// emailId keeps its value.
bool EditCusEmail(int &emailId, int ownerId, const QString &validationStatus, bool invoiceEmail, bool notification,
                  bool isDefault, bool businessPartner, bool ownerIsCustomer, const QString &roleCode,
                  const QString &email, int mode, QWidget *owner)
{
    Tcus_email_insupd_frm f(owner);
    f.EmailId = emailId;
    f.OwnerId = ownerId;
    f.Mode = mode;
    f.OwnerIsCustomer = ownerIsCustomer;
    f.RoleRequired = businessPartner;
    f.WasDefault = isDefault;
    f.e_email->setText(email);
    f.cb_default->setChecked(isDefault);
    f.cb_inv_email->setChecked(invoiceEmail);
    f.e_validation_status->setText(validationStatus);
    // Has to follow the assignments above, since the choice of role and the required mark depend
    // on them.
    f.Prepare(roleCode, notification);
    if (f.exec() != QDialog::Accepted || mode == 2)
        return false;
    emailId = f.EmailId;
    return true;
}

Tcus_email_validate_frm::Tcus_email_validate_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cus_email_validate_frm"));
    setWindowTitle(GetLangText(1013385, QStringLiteral("E-mail cím kézi validálása")));
    QFormLayout *form = pcdPanel(this, btn_Ok, btn_Cancel);
    e_email = pcdEdit(this, "e_email", 0);
    e_email->setReadOnly(true);
    form->addRow(QStringLiteral("E-mail"), e_email);
    auto *explanation = new QLabel(
        GetLangText(1013386, QStringLiteral("Ön most a Q-exchange e-mail validációja helyett kézzel fogja ellenőrizni "
                                            "és jóváhagyni a QIRO-ban, hogy a következő e-mail cím helyes, azaz a "
                                            "QIRO küldhet neki automatán levelet.")),
        this);
    explanation->setWordWrap(true);
    form->addRow(explanation);
    l_prompt = new QLabel(GetLangText(1013387, QStringLiteral("Kérem írja be, hogy")), this);
    l_word = new QLabel(GetLangText(1013388, QStringLiteral("Ellenőriztem")), this);
    l_word->setObjectName(QStringLiteral("l_word"));
    form->addRow(l_prompt, l_word);
    e_confirm = pcdEdit(this, "e_confirm", 40);
    MarkRequiredControl(e_confirm);
    form->addRow(QString(), e_confirm);
    resize(480, 220);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
}

// The typed word must match the shown one in upper and lower case too: "ellenőriztem" is refused
// when "Ellenőriztem" is shown. The word comes from the language texts, so it changes with the
// language.
bool Tcus_email_validate_frm::btn_OkClick()
{
    // Only the word itself, as shown, confirms; blanks around it do not count.
    if (e_confirm->text().trimmed() != l_word->text()) {
        pcdShow(l_prompt->text());
        e_confirm->setFocus();
        return false;
    }
    Tdata_mod *dm = pcdData();
    try {
        // The server receives the address and the display name of the logged-in user who vouches
        // for it; without a data module that name is empty.
        RegisterSession()->Call(QStringLiteral("Qexchange.manual_validate"),
                                {e_email->text(), dm ? dm->LoggedUserData().displayname : QString()});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    accept();
    return true;
}

bool ManualValidateEmail(const QString &email, QWidget *owner)
{
    Tcus_email_validate_frm f(owner);
    f.e_email->setText(email);
    return f.exec() == QDialog::Accepted;
}

// Collects everything the validation letter needs into one JSON document and hands it to the
// server. Without a data module it returns without a message.
void StartEmailValidation(QObject *owner, const QString &email, const QString &partnerName, bool businessPartner)
{
    Tdata_mod *dm = pcdData();
    if (!dm)
        return;
    // The same locality selects the letter's body and its subject and is also sent along in the
    // document, so the three agree.
    const QString locality = dm->GetSysParamStr(QStringLiteral("locality_version"));
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("email_to_validate"), email);
    JsonPut(doc, QStringLiteral("name"), partnerName);
    // A business partner is greeted with "Tisztelt", a private person with "Kedves", or with their
    // translations.
    JsonPut(doc, QStringLiteral("addressing"), businessPartner ? GetLangText(1013332, QStringLiteral("Tisztelt"))
                                                               : GetLangText(1013331, QStringLiteral("Kedves")));
    JsonPut(doc, QStringLiteral("company_name"), GetSiteName());
    try {
        // Body and subject are both fetched before the start. If either call fails the error is
        // shown and no validation is requested.
        JsonPut(doc, QStringLiteral("mail_body_html"),
                RegisterSession()->Call(QStringLiteral("Qexchange.get_email_validation_template"), {locality}));
        JsonPut(doc, QStringLiteral("mail_subject"),
                RegisterSession()->Call(QStringLiteral("Qexchange.get_email_validation_subject"), {locality}));
    } catch (const std::exception &e) {
        ShowRegisterError(owner, e);
        return;
    }
    JsonPut(doc, QStringLiteral("locality"), locality);
    dm->RemoteExecute(owner, QStringLiteral("Qexchange.start_validate"), doc);
    pcdShow(QStringLiteral("Validáció kérés elindítva"));
}

// --- Relation between two partners -------------------------------------------------

TfrmCusContactInsUpd::TfrmCusContactInsUpd(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmCusContactInsUpd"));
    setWindowTitle(QStringLiteral("Partner kapcsolat"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("p_data"));
    auto *g = new QGridLayout(panel);
    // Builds one partner's block: label and edit in the given row, the read-only details in the
    // row below. A block therefore takes two rows, which is why the partners start at 0 and 2 and
    // the type follows in 4. The label and the memo are handed back through the references.
    const auto partner = [&](const char *edit, const char *memo, int textId, const char *caption, int row,
                             QLabel *&label, QPlainTextEdit *&info) {
        auto *e = new TZComboEdit(panel);
        e->setObjectName(QString::fromLatin1(edit));
        // The custom value holds the id of the chosen partner; 0 means that nobody is chosen yet.
        e->SetCustomValue(0);
        label = new QLabel(GetLangText(textId, QString::fromUtf8(caption)), panel);
        info = new QPlainTextEdit(panel);
        info->setObjectName(QString::fromLatin1(memo));
        info->setReadOnly(true);
        info->setMaximumHeight(60);
        g->addWidget(label, row, 0);
        g->addWidget(e, row, 1);
        g->addWidget(info, row + 1, 1);
        // Typing and leaving the field are passed to the handlers that the data module offers for
        // combo edits; the type field below is wired the same way.
        connect(e, &QLineEdit::textEdited, this, [e] { Tdata_mod::_cmbeChangeEvent(e); });
        connect(e, &QLineEdit::editingFinished, this, [e] { Tdata_mod::_cmbeExitEvent(e); });
        return e;
    };
    cmbe_cus_1 = partner("cmbe_cus_1", "m_cus_1", 4000632, "Felettes partner", 0, l_cus_1, m_cus_1);
    cmbe_cus_2 = partner("cmbe_cus_2", "m_cus_2", 4000633, "Alárendelt partner", 2, l_cus_2, m_cus_2);
    connect(cmbe_cus_1, &TZCustomComboEdit::OnButtonClick, this, [this] { choosePartner(cmbe_cus_1, m_cus_1); });
    connect(cmbe_cus_2, &TZCustomComboEdit::OnButtonClick, this, [this] { choosePartner(cmbe_cus_2, m_cus_2); });
    cmbe_type = new TZComboEdit(panel);
    cmbe_type->setObjectName(QStringLiteral("cmbe_type"));
    cmbe_type->SetCustomValue(0);
    l_type = new QLabel(GetLangText(4000634, QStringLiteral("Kapcsolat típus")), panel);
    g->addWidget(l_type, 4, 0);
    g->addWidget(cmbe_type, 4, 1);
    connect(cmbe_type, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseType(); });
    connect(cmbe_type, &QLineEdit::textEdited, this, [this] { Tdata_mod::_cmbeChangeEvent(cmbe_type); });
    connect(cmbe_type, &QLineEdit::editingFinished, this, [this] { Tdata_mod::_cmbeExitEvent(cmbe_type); });
    cb_default = pcdCheck(panel, "cb_default", 4000635, "Alapértelmezett");
    cb_postal = pcdCheck(panel, "cb_postal", 4000636, "Levelezési kapcsolat");
    cb_deleted = pcdCheck(panel, "cb_deleted", 4000637, "Törölt");
    g->addWidget(cb_default, 5, 1);
    g->addWidget(cb_postal, 6, 1);
    g->addWidget(cb_deleted, 7, 1);
    g->setColumnStretch(1, 1);
    // Creates the buttons, so the connection to btn_Ok has to come after it.
    LayOutEditDialog(this, panel, btn_Ok, btn_Cancel);
    resize(520, 360);
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        // Takes the focus off the field being edited, so its editingFinished handler runs before
        // btn_OkClick reads the ids. Pressing Enter for a default button would otherwise leave the
        // focus in the field.
        btn_Ok->setFocus();
        if (Mode == 2)
            accept();
        else
            btn_OkClick();
    });
}

// The id is kept in the custom value and the text is only for display; an empty value converts to
// 0, no type.
int TfrmCusContactInsUpd::TypeId() const
{
    return cmbe_type->CustomValue().toInt();
}

int TfrmCusContactInsUpd::PartnerId(const TZComboEdit *edit) const
{
    return edit->CustomValue().toInt();
}

// The search starts from the present partner. If it is cancelled or yields no id, the custom value
// stays as it was.
void TfrmCusContactInsUpd::choosePartner(TZComboEdit *edit, QPlainTextEdit *memo)
{
    int id = PartnerId(edit);
    if (ChooseCustomer(id, edit, memo, nullptr) && id > 0)
        edit->SetCustomValue(id);
}

void TfrmCusContactInsUpd::chooseType()
{
    QString description, code;
    const int chosen = ChooseCusContactType(TypeId(), description, code);
    // Text and id are replaced together, and only for a real choice, so they keep describing the
    // same type.
    if (chosen > 0) {
        cmbe_type->setText(description);
        cmbe_type->SetCustomValue(chosen);
    }
}

void TfrmCusContactInsUpd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    static const int captions[] = {4000638, 4000639, 4000640};
    static const char *defaults[] = {"Új partner kapcsolat", "Partner kapcsolat módosítása",
                                     "Partner kapcsolat megtekintése"};
    const int m = qBound(0, Mode, 2);
    setWindowTitle(GetLangText(captions[m], QString::fromUtf8(defaults[m])));
    if (Mode == 2)
        SoftEnableChildren(false, findChild<QWidget *>(QStringLiteral("p_data")));
    // Puts the cursor in the first field that is empty and can be edited, in the order superior,
    // inferior, type. With the superior given and the inferior open, it lands in the inferior.
    for (TZComboEdit *e : {cmbe_cus_1, cmbe_cus_2, cmbe_type})
        if ((e == cmbe_type ? TypeId() : PartnerId(e)) == 0 && e->isEnabled() && !e->ReadOnly()) {
            e->setFocus();
            break;
        }
}

bool TfrmCusContactInsUpd::btn_OkClick()
{
    // A default relation may be deleted only when it is the partner's single one: with a
    // RelationCount of 3 it is refused, with 1 it passes. EditCusContact disables the box by the
    // same rule.
    if (cb_default->isChecked() && cb_deleted->isChecked() && RelationCount != 1) {
        pcdShow(GetLangText(4000650, QStringLiteral("Alapértelmezett rekord nem törölhető!")));
        cb_deleted->setFocus();
        return false;
    }
    const bool deleted = cb_deleted->isChecked();
    // A relation being deleted may lack a type; it is then sent as null below.
    if (!deleted && TypeId() == 0) {
        pcdRequired(l_type->text());
        cmbe_type->setFocus();
        return false;
    }
    // Both partners are needed even for a deletion. If both are missing the superior is reported
    // first, and the focus goes to the field named in the message.
    const int superior = PartnerId(cmbe_cus_1), inferior = PartnerId(cmbe_cus_2);
    if (superior == 0 || inferior == 0) {
        pcdRequired((superior == 0 ? l_cus_1 : l_cus_2)->text());
        (superior == 0 ? cmbe_cus_1 : cmbe_cus_2)->setFocus();
        return false;
    }
    if (superior == inferior) {
        pcdShow(GetLangText(4000649, QStringLiteral("A két partner nem lehet egyező!")));
        cmbe_cus_1->setFocus();
        return false;
    }
    try {
        // Looks for a live relation of the same type in the same direction. With 5 above 8 already
        // stored, 8 above 5 does not count as a duplicate.
        const QVariantMap found = RegisterQueryRow(
            QStringLiteral("select id cus_tree_id, deleted, cus_contact_type_id from cus_tree where "
                           "cus_contact_type_id = :pcus_contact_type_id and deleted is null and cus_1 = :pcus_1 and "
                           "cus_2 = :pcus_2"),
            {{QStringLiteral("pcus_contact_type_id"), TypeId()},
             {QStringLiteral("pcus_1"), superior},
             {QStringLiteral("pcus_2"), inferior}});
        const int foundId = found.value(QStringLiteral("CUS_TREE_ID")).toInt();
        // Finding the edited record itself is no conflict: with RelationId 12, a found 12 passes
        // and a found 15 is refused. No match gives 0. A deletion skips the test, as it cannot
        // create a duplicate.
        if (!deleted && foundId != 0 && foundId != RelationId) {
            pcdShow(GetLangText(1003957, QStringLiteral("This link already exists !")));
            cmbe_cus_1->setFocus();
            return false;
        }
        const auto flag = [](bool on) { return on ? QVariant(QStringLiteral("y")) : QVariant(QString()); };
        // A null pID creates a relation, an id changes it. Deleting is the same call with pDELETED
        // set to "y", so the row is marked through the write.
        const QVariantMap out = RunRegisterProc(
            QStringLiteral("WRITE_CUS_TREE"),
            {{QStringLiteral("pID"), Mode == 1 ? QVariant(RelationId) : QVariant()},
             {QStringLiteral("pCUS_CONTACT_TYPE_ID"), TypeId() != 0 ? QVariant(TypeId()) : QVariant()},
             {QStringLiteral("pCUS_1"), superior},
             {QStringLiteral("pCUS_2"), inferior},
             {QStringLiteral("pDEFAULT"), flag(cb_default->isChecked())},
             {QStringLiteral("pPOSTAL_CONTACT_TYPE"), flag(cb_postal->isChecked())},
             {QStringLiteral("pDELETED"), flag(deleted)}},
            {QStringLiteral("pID")});
        // Only a new relation gets its id from the procedure; a changed one keeps the id it came
        // with.
        if (Mode == 0)
            RelationId = out.value(QStringLiteral("pID")).toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    accept();
    return true;
}

// relationId, typeId and typeText are both input and output. They are written back only after a
// saved change; cancel and view mode return false and leave them alone.
bool EditCusContact(int &relationId, int langId, int mode, int relationCount, int &typeId, QString &typeText,
                    int ownPartnerId, int superiorId, int inferiorId, bool isDefault, bool postal, bool deleted,
                    QWidget *owner)
{
    TfrmCusContactInsUpd f(owner ? owner : QApplication::activeWindow());
    f.RelationId = relationId;
    f.LangId = langId;
    f.Mode = mode;
    f.RelationCount = relationCount;
    f.cmbe_type->setText(typeText);
    f.cmbe_type->SetCustomValue(typeId);
    // Fills both partner blocks the same way. An id of 0 is skipped, which leaves that field empty
    // for the user to choose.
    for (const auto &[edit, memo, id] : {std::tuple{f.cmbe_cus_1, f.m_cus_1, superiorId},
                                         std::tuple{f.cmbe_cus_2, f.m_cus_2, inferiorId}})
        if (id > 0) {
            DisplayCustomer(id, 0, edit, memo);
            edit->SetCustomValue(id);
        }
    // A new relation locks the side that holds the card's own partner, and the type if one was
    // given. With own partner 7, superior 7 and inferior 0, the superior is locked and the
    // inferior open. An existing relation keeps both partners, so just its type and marks can
    // change.
    if (mode == 0) {
        f.cmbe_cus_1->SetSoftDisabled(superiorId != 0 && superiorId == ownPartnerId);
        f.cmbe_cus_2->SetSoftDisabled(inferiorId != 0 && inferiorId == ownPartnerId);
        f.cmbe_type->SetSoftDisabled(typeId != 0);
    } else if (mode == 1) {
        f.cmbe_cus_1->SetSoftDisabled(true);
        f.cmbe_cus_2->SetSoftDisabled(true);
    }
    f.cb_default->setChecked(isDefault);
    // A default relation is not made ordinary here; it goes only with the last one.
    f.cb_default->setEnabled(!isDefault);
    // The deleted box is open unless the relation is the default and others exist beside it.
    f.cb_deleted->setEnabled(!(isDefault && relationCount != 1));
    f.cb_postal->setChecked(postal);
    f.cb_deleted->setChecked(deleted);
    if (f.exec() != QDialog::Accepted || mode == 2)
        return false;
    relationId = f.RelationId;
    typeId = f.TypeId();
    typeText = f.cmbe_type->text();
    return true;
}

// --- The partner's code in an outside system ---------------------------------------

Tcus_partner_outer_frm::Tcus_partner_outer_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cus_partner_outer_frm"));
    setWindowTitle(GetLangText(1000184, QStringLiteral("Partner külső kód")));
    QFormLayout *form = pcdPanel(this, btn_Ok, btn_Cancel);
    lc_brand = new QComboBox(this);
    lc_brand->setObjectName(QStringLiteral("lc_brand"));
    form->addRow(GetLangText(2102554, QStringLiteral("Márka")), lc_brand);
    e_code = pcdEdit(this, "e_code", 40);
    form->addRow(GetLangText(1000183, QStringLiteral("Partner kód")), e_code);
    resize(400, 140);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
}

// Depends on Mode, so that has to be set first. The list's signals are held back while it is being
// refilled.
void Tcus_partner_outer_frm::Prepare(int brandId, const QString &code)
{
    const QSignalBlocker quiet(lc_brand);
    lc_brand->clear();
    // The blank entry with id 0 means no brand, and it is also what an unknown brandId falls back
    // to.
    lc_brand->addItem(QString(), 0);
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (base)
        if (TDataSource *brands = base->GetSystemBrandsDS(0);
            brands && brands->DataSet()) {
            TDataSet *ds = brands->DataSet();
            const TField *id = ds->FindField(QStringLiteral("BRAND_ID"));
            const TField *name = ds->FindField(QStringLiteral("BRAND"));
            for (int i = 0; id && name && i < ds->RecordCount(); ++i)
                lc_brand->addItem(ds->ValueAt(i, name).toString(), ds->ValueAt(i, id).toInt());
        }
    lc_brand->setCurrentIndex(qMax(0, lc_brand->findData(brandId)));
    // The brand can be picked for a new code only; when an existing one is changed, just the code
    // itself is open.
    lc_brand->setEnabled(Mode == 0);
    e_code->setText(code);
}

// Requires a code that is not blank; a brand is not demanded. The dialog closes only when the
// server call raised no error.
bool Tcus_partner_outer_frm::btn_OkClick()
{
    if (e_code->text().trimmed().isEmpty()) {
        pcdShow(GetLangText(1000275, QStringLiteral("Description required!")));
        e_code->setFocus();
        return false;
    }
    try {
        QVariant doc;
        JsonNewObject(doc);
        // "I" asks for a new record, an empty text for a change of the existing one.
        JsonPut(doc, QStringLiteral("proc_ins"), Mode == 0 ? QStringLiteral("I") : QStringLiteral(""));
        JsonPut(doc, QStringLiteral("cus_id"), CusId);
        JsonPut(doc, QStringLiteral("customer_code"), e_code->text());
        // The brand travels twice, as the text shown in the list and as its id; the blank entry
        // gives an empty text and 0.
        JsonPut(doc, QStringLiteral("assoc_type"), lc_brand->currentText());
        JsonPut(doc, QStringLiteral("brand_id"), lc_brand->currentData().toInt());
        RegisterSession()->Call(QStringLiteral("PartyInterface.write_partner_outer"), {doc});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    accept();
    return true;
}

// Returns nothing, so the caller cannot tell a saved code from a cancelled dialog.
void EditCusPartnerOuter(int cusId, int mode, int brandId, const QString &code, QWidget *owner)
{
    Tcus_partner_outer_frm f(owner);
    f.CusId = cusId;
    f.Mode = mode;
    f.Prepare(brandId, code);
    f.exec();
}

Tmotorliga_tag_frm::Tmotorliga_tag_frm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("motorliga_tag_frm"));
    auto *g = new QGridLayout(this);
    const QDate today = qiro::ClockToday();
    // A logical column takes two grid columns, one for the label and one for the editor: column 1
    // uses grid columns 2 and 3.
    const auto field = [&](int row, int column, const char *caption, QWidget *editor) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), row, column * 2);
        g->addWidget(editor, row, column * 2 + 1);
    };
    // The cast gives both branches the common type QLineEdit, which the conditional expression
    // needs. The length limit of 128 applies to the fields with a chooser.
    const auto edit = [&](const char *sample, bool chooser) -> QWidget * {
        QLineEdit *e = chooser ? static_cast<QLineEdit *>(new TZComboEdit(this)) : new TZEdit(this);
        if (chooser)
            e->setMaxLength(128);
        e->setText(QString::fromUtf8(sample));
        return e;
    };
    // Dates are counted from today: the validity began 350 days ago and ends in 150, so today
    // falls inside it whenever the page is opened.
    const auto date = [&](int days) {
        auto *d = new QDateEdit(today.addDays(days), this);
        d->setCalendarPopup(true);
        return d;
    };
    field(0, 0, "Tagi azonosító", edit("Tag 123456", false));
    field(1, 0, "Tagsági kategória", edit("Komfort tagság", true));
    field(2, 0, "Tagi státusz", edit("Aktív", true));
    field(3, 0, "Árcsoport", edit("Tagsági árcsoport", true));
    field(4, 0, "Árlista", edit("Nyugdíjas", false));
    field(5, 0, "Fizetés módja", edit("Díjlehívás", true));
    field(6, 0, "Rendszám", edit("ABC123", true));
    field(0, 1, "Régi tagi azonosító", edit("Régi 65432", false));
    field(1, 1, "Érvényesség kezdete", date(-350));
    field(2, 1, "Érvényesség vége", date(150));
    field(3, 1, "Neme", edit("Férfi", false));
    field(4, 1, "Születési dátum", date(-3650));
    // The empty row 7 takes the spare height and keeps the fields at the top; the two editor
    // columns share the spare width.
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
}

// The openers receive their arguments by position, so the order in each list must match what the
// callers pass. value() gives an empty variant beyond the end of the list, so a missing argument
// arrives as 0, false or an empty text.
void RegisterPartnerCardDialogOpeners()
{
    // relation id, language id, mode, relation count, type id, type text, own partner,
    // superior, inferior, default, mailing contact, deleted.
    TModuleOpeners::Register(QStringLiteral("EditCusContact"), [](QWidget *owner, const QVariantList &a) {
        // The function takes these three by reference and needs variables to write to. They end
        // with the call, so the caller by name gets just the yes or no.
        int relationId = a.value(0).toInt(), typeId = a.value(4).toInt();
        QString typeText = a.value(5).toString();
        return EditCusContact(relationId, a.value(1).toInt(), a.value(2).toInt(), a.value(3).toInt(), typeId,
                              typeText, a.value(6).toInt(), a.value(7).toInt(), a.value(8).toInt(),
                              a.value(9).toBool(), a.value(10).toBool(), a.value(11).toBool(), owner);
    });
    // e-mail id, owner id, validation status, invoice e-mail, notification, default,
    // business partner, owner is a customer, role code, address, mode.
    TModuleOpeners::Register(QStringLiteral("EditCusEmail"), [](QWidget *owner, const QVariantList &a) {
        // The id needs a variable for the same reason; the id of a new address is not handed on
        // from here.
        int emailId = a.value(0).toInt();
        return EditCusEmail(emailId, a.value(1).toInt(), a.value(2).toString(), a.value(3).toBool(),
                            a.value(4).toBool(), a.value(5).toBool(), a.value(6).toBool(), a.value(7).toBool(),
                            a.value(8).toString(), a.value(9).toString(), a.value(10).toInt(), owner);
    });
    TModuleOpeners::Register(QStringLiteral("ManualValidateEmail"), [](QWidget *owner, const QVariantList &a) {
        return ManualValidateEmail(a.value(0).toString(), owner);
    });
    // address, partner name, business partner.
    TModuleOpeners::Register(QStringLiteral("StartEmailValidation"), [](QWidget *owner, const QVariantList &a) {
        StartEmailValidation(owner, a.value(0).toString(), a.value(1).toString(), a.value(2).toBool());
        // The function has no result of its own, so true says that it was called, not that the
        // validation began.
        return true;
    });
    // partner id, mode, brand id, code.
    TModuleOpeners::Register(QStringLiteral("EditCusPartnerOuter"), [](QWidget *owner, const QVariantList &a) {
        EditCusPartnerOuter(a.value(0).toInt(), a.value(1).toInt(), a.value(2).toInt(), a.value(3).toString(), owner);
        // True here likewise stands for the dialog having been run, whether or not the code was
        // saved.
        return true;
    });
}
