/*
 * Collects which part of a make's new-vehicle catalogue to delete or disable and hands it to the
 * server procedure DELETE_NCAR_TYPES, which does the work. ShowTypeCatalogueDeletion checks right,
 * make and locks, then runs the window modally under the maintenance lock. In the window a model
 * or year counts as chosen when its combo carries a non-zero custom value: typing resets it, a
 * lookup sets it. UpdateOk derives the OK button from these values or, for all models, from the
 * typed confirmation, so a change to them has to end in a call to it.
 */
#include "vehiclesales/catalogue/ncarbasictypesdelete.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

QString bdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// An empty text becomes a null that still has the string type, for a part that does not narrow the
// selection.
QVariant bdTextOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

Tncar_basic_types_delete_frm::Tncar_basic_types_delete_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncar_basic_types_delete_frm"));
    setWindowTitle(bdText(2200053, "Típusválaszték törlése"));
    auto *layout = new QVBoxLayout(this);
    auto *operation = new QGroupBox(bdText(9640003, "Művelet"), this);
    operation->setObjectName(QStringLiteral("gbOperation"));
    auto *ops = new QHBoxLayout(operation);
    rbDelete = new QRadioButton(bdText(9640004, "Töröl"), operation);
    rbDelete->setObjectName(QStringLiteral("rbDelete"));
    rbDisable = new QRadioButton(bdText(9640005, "Nem rendelhetővé tesz"), operation);
    rbDisable->setObjectName(QStringLiteral("rbDisable"));
    rbDisable->setChecked(true);
    ops->addWidget(rbDelete);
    ops->addWidget(rbDisable);
    layout->addWidget(operation);

    auto *form = new QFormLayout;
    dbc_brand = new TZDBLookupComboBox(this);
    dbc_brand->SetName(QStringLiteral("dbc_brand"));
    dbc_brand->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brand->SetListField(QStringLiteral("BRAND"));
    dbc_brand->SetNullValue(0);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dbc_brand->SetListSource(base->GetSystemBrandsDS(0));
    form->addRow(bdText(1010194, "Márka"), dbc_brand);
    // The parameter edit refers to the member pointer itself, so the member is set here; the inner
    // lambdas then capture the pointer's value, which is why they are created after the
    // assignment.
    const auto combo = [this, form](TZComboEdit *&edit, const char *name, int id, const char *caption) {
        edit = new TZComboEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->SetCustomValue(0);
        form->addRow(bdText(id, caption), edit);
        // A typed text is no chosen key.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            edit->SetCustomValue(0);
            UpdateOk();
        });
    };
    combo(cmbeModel, "cmbeModel", 1010190, "Modell");
    combo(cmbeModelYear, "cmbeModelYear", 1010203, "Modellév");
    connect(cmbeModel, &TZComboEdit::OnButtonClick, this, [this] { chooseModel(); });
    connect(cmbeModelYear, &TZComboEdit::OnButtonClick, this, [this] { chooseModelYear(); });
    // Leaving a combo whose typed text has no key yet starts the lookup for it. Empty or disabled
    // combos are left alone, and m_loading holds the lookup back while allModelsToggled changes
    // the controls.
    for (TZComboEdit *edit : {cmbeModel, cmbeModelYear})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!m_loading && !edit->text().trimmed().isEmpty() && edit->CustomValue().toInt() == 0 &&
                edit->isEnabled() && !edit->SoftDisabled())
                edit == cmbeModel ? chooseModel() : chooseModelYear();
        });
    layout->addLayout(form);
    cbAllModels = new QCheckBox(bdText(9640006, "Összes modell"), this);
    cbAllModels->setObjectName(QStringLiteral("cbAllModels"));
    layout->addWidget(cbAllModels);
    lbWarning1 = new QLabel(bdText(2200045, "Ezzel a művelettel az egész típusválasztékot törölni fogja!"), this);
    lbWarning1->setObjectName(QStringLiteral("lbWarning1"));
    lbWarning1->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold"));
    lbWarning2 = new QLabel(bdText(2200046, "Ha tényleg ezt  akarja ,kérem gépelje be az \"igen\" szót."), this);
    lbWarning2->setObjectName(QStringLiteral("lbWarning2"));
    delete_yes = new QLineEdit(this);
    delete_yes->setObjectName(QStringLiteral("delete_yes"));
    for (QWidget *w : {static_cast<QWidget *>(lbWarning1), static_cast<QWidget *>(lbWarning2),
                       static_cast<QWidget *>(delete_yes)}) {
        w->setVisible(false);
        layout->addWidget(w);
    }
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(bdText(-102, "&Rendben"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setEnabled(false);
    btnClose = new QPushButton(bdText(1008353, "K&ilépés"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {btnOk, btnClose}) {
        // In a Qt dialog Enter can press an auto-default button; with this off, Enter after typing
        // a text does not start the operation.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cbAllModels, &QCheckBox::toggled, this, [this](bool on) { allModelsToggled(on); });
    connect(delete_yes, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(460, 340);
}

void Tncar_basic_types_delete_frm::UpdateOk()
{
    if (cbAllModels->isChecked()) {
        // The exact word, as the confirmation text gives it: no other case, no blanks.
        btnOk->setEnabled(delete_yes->text() == bdText(1008209, "igen"));
        return;
    }
    // One key is enough: a model with key 12 and no year enables OK, two zeros disable it.
    btnOk->setEnabled(cmbeModel->CustomValue().toInt() != 0 || cmbeModelYear->CustomValue().toInt() != 0);
}

// The typed text goes into the lookup and the chosen name comes back in the same variable. A
// result of 0 or below changes neither text nor key, so unresolved text stays without a key.
void Tncar_basic_types_delete_frm::chooseModel()
{
    QString name = cmbeModel->text();
    const int id = LookupNcarModel(0, name, false, false, false, false, false, false, dbc_brand->Text());
    if (id > 0) {
        cmbeModel->setText(name);
        cmbeModel->SetCustomValue(id);
    }
    UpdateOk();
}

// Works like chooseModel, except that the model's text narrows the lookup instead of the make.
void Tncar_basic_types_delete_frm::chooseModelYear()
{
    QString name = cmbeModelYear->text();
    const int id = LookupNcarModelYear(0, name, false, false, false, false, cmbeModel->text());
    if (id > 0) {
        cmbeModelYear->setText(name);
        cmbeModelYear->SetCustomValue(id);
    }
    UpdateOk();
}

// Turning the box on drops the texts and keys of both combos; they do not come back when it is
// turned off.
void Tncar_basic_types_delete_frm::allModelsToggled(bool on)
{
    m_loading = true;
    // Runs at the end of the function, after setFocus too: focus moving in between can emit
    // editingFinished, which must not open a lookup here.
    const auto done = qScopeGuard([this] { m_loading = false; });
    for (QWidget *w : {static_cast<QWidget *>(lbWarning1), static_cast<QWidget *>(lbWarning2),
                       static_cast<QWidget *>(delete_yes)})
        w->setVisible(on);
    if (on) {
        for (TZComboEdit *edit : {cmbeModel, cmbeModelYear}) {
            edit->clear();
            edit->SetCustomValue(0);
        }
    }
    // Cleared in both directions, so the word has to be typed anew each time the box is ticked.
    delete_yes->clear();
    SoftEnableControl(!on, cmbeModel);
    SoftEnableControl(!on, cmbeModelYear);
    // The make stays as the session's unless the user may change it.
    SoftEnableControl(!on && HasRight(QStringLiteral("modify_system_brand"), false), dbc_brand);
    UpdateOk();
    if (on)
        delete_yes->setFocus();
}

void Tncar_basic_types_delete_frm::btnOkClick()
{
    TZRpcClientDBStoredProc *sp = qiro::vhc::detail::VhcCommonProc(QStringLiteral("DELETE_NCAR_TYPES"));
    if (!sp)
        return;
    sp->Params().clear();
    // With all models, both names go as null and the make alone limits the operation. Otherwise
    // the procedure gets the trimmed names; the keys serve only to enable OK.
    const bool all = cbAllModels->isChecked();
    const int brand = dbc_brand->KeyValue().toInt();
    SetVhcProcInputs(*sp, {{QStringLiteral("pDISABLE_ORDERING"), VhcFlag(rbDisable->isChecked())},
                           {QStringLiteral("pBRAND_ID"), VhcIdOrNull(brand)},
                           {QStringLiteral("pMODEL"), bdTextOrNull(all ? QString() : cmbeModel->text().trimmed())},
                           {QStringLiteral("pMODEL_YEAR"),
                            bdTextOrNull(all ? QString() : cmbeModelYear->text().trimmed())}});
    sp->ExecProc();
    AppMessageDlg(bdText(2200049, "A művelet befejeződött."), mtInformation, mbOK);
    // Another run needs a new lookup, typed text or a toggled box first, since these call
    // UpdateOk; switching the operation alone does not.
    btnOk->setEnabled(false);
}

void ShowTypeCatalogueDeletion()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !EnsureDmVHC() || !dm->CheckRight(QStringLiteral("ncar_func_options_delete")))
        return;
    if (dm->CurrentBrandId() <= 0) {
        AppMessageDlg(bdText(2204429, "Kérem előbb válasszon márkát a főablakban!"), mtInformation, mbOK);
        return;
    }
    const QString busy = bdText(2204259, "Típusválaszték / Rendelés karbantartás folyamatban van!");
    // Any lock on the catalogue's table (a type being edited, or the maintenance lock) keeps
    // the window closed.
    const QVariantMap locks = qiro::vhc::detail::VhcQueryRow(
        QStringLiteral("select count(*) db from lock_table where upper(table_name) = :ptable"),
        {{QStringLiteral("ptable"), QString::fromLatin1(kNcarCatalogueLockTable)}});
    // Counted before the window takes its own lock, which would otherwise be found too. The count
    // also covers locks on other records of the table, while LockRecord below asks for the
    // maintenance record alone.
    if (locks.value(QStringLiteral("DB")).toInt() > 0) {
        AppMessageDlg(busy, mtInformation, mbOK);
        return;
    }
    if (!dm->LockRecord(QString::fromLatin1(kNcarCatalogueLockTable), kNcarCatalogueLockId,
                        bdText(2204258, "Típusválaszték / Rendelés karbantartás zárolás"), busy))
        return;
    // Declared before the window, so on leaving the function the window is destroyed first and the
    // lock released last, also when an exception passes through.
    const auto unlock = qScopeGuard(
        [dm] { dm->UnlockRecord(QString::fromLatin1(kNcarCatalogueLockTable), kNcarCatalogueLockId); });
    Tncar_basic_types_delete_frm window(QApplication::activeWindow());
    window.dbc_brand->SetKeyValue(dm->CurrentBrandId());
    // allModelsToggled applies the same right later, but it does not run at opening, so the state
    // is set here.
    SoftEnableControl(HasRight(QStringLiteral("modify_system_brand"), false), window.dbc_brand);
    window.exec();
}
