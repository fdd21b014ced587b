/*
 * Provides two registers, phone kinds and the phone numbers of one owner, plus helpers that check,
 * store and read numbers. The number window lists one kind at a time: the owner comes from ownerId
 * and ownerIsPartner, the kind from cb_type, and beforeOpen puts both into the query. For a new
 * number, newValues supplies owner, kind and default flag, which setupDialog, validate and
 * extraParams read from dialog.extra. SelectKind works before and after the combo exists, so a
 * caller may set the kind early; ReloadKinds needs the combo.
 */
#include "masterdata/contacts/phones.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/contacts/phonenumbers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

using namespace qiro::masterdata;

namespace {

// Trimmed and in upper case, so it can be compared directly with "CZ" and "SK". Without a data
// module the result is empty, which matches neither, and CheckPhoneNumbers then keeps numbers as
// typed.
QString phLocality()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper() : QString();
}

// One rule for both ways of deleting: panelUpdated uses it to enable the button, keyDown to stop
// the Delete key. With modifying allowed and three numbers listed, the default row yields false
// and the other two true; once the default is the only row it yields true.
bool phDeleteAllowed(TMasterRegisterForm &w)
{
    // The default number goes only when it is the last one listed.
    const bool isDefault = w.CurrentValue(QStringLiteral("DEFAULT_IND")).toString() == QLatin1String("Y");
    return w.allowModify && w.HasCurrentRow() && (!isDefault || w.tv->RowCount() == 1);
}

TRegisterDef phTypeDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("cus_phone_type_frm"), 1000790, QStringLiteral("Telefon típusok"),
                QStringLiteral("html/cus_phone_type.html"));
    d.SetTable(QStringLiteral("CUS_PHONE_TYPE"), QStringLiteral("cus_phone_type"), QStringLiteral("cus_phone_type_id"),
               QStringLiteral("CUS_PHONE_TYPE_ID"));
    d.listSql = {
        QStringLiteral("select a.cus_phone_type_id, a.deleted,"),
        QStringLiteral("       paramsname('CUS_PHONE_TYPE', :langid, a.cus_phone_type_id) description,"),
        QStringLiteral("       paramsmemo('CUS_PHONE_TYPE', :langid, a.cus_phone_type_id) memo"),
        QStringLiteral("from cus_phone_type a"),
        QStringLiteral("where 1 = 1"),
        QStringLiteral("and a.deleted is null"),
    };
    // Zero-based index into listSql, here the "a.deleted is null" line, whose text liveFilter
    // repeats. The "where 1 = 1" above gives that "and" something to follow, so the statement
    // stays valid with or without the line.
    d.filterLine = 5;
    d.liveFilter = QStringLiteral("and a.deleted is null");
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("MEMO"), 1000157, QStringLiteral("Megjegyzés")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    // Phone kinds need no right: every window that keeps numbers may add a kind.
    d.chooserChecksRights = false;
    d.deleteKeepsPosition = false;
    d.SetDialog(QStringLiteral("cus_phone_type_insupd_frm"), {1000791, 1000792, 1000793},
                {QStringLiteral("Új telefon típus"), QStringLiteral("Telefon típus módosítása"),
                 QStringLiteral("Telefon típus megtekintése")},
                QStringLiteral("html/cus_phone_type.html#cus_phone_type_insupd"));
    d.dialogFactory = MakeRegisterDialog<Tcus_phone_type_insupd_frm>;
    TRegisterField id{QStringLiteral("ebx_id"), QStringLiteral("CUS_PHONE_TYPE_ID"), QString(), 1000404,
                      QStringLiteral("&Azonosító")};
    TRegisterField description{QStringLiteral("ebx_Description"), QStringLiteral("DESCRIPTION"),
                               QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés")};
    description.maxLength = 40;
    description.requiredTextId = 1000275;
    description.requiredText = QStringLiteral("Description required!");
    description.firstFocus = true;
    TRegisterField memo{QStringLiteral("memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                        QStringLiteral("Megjegy&zés"), TFieldKind::Memo};
    d.fields = {id, description, memo};
    d.insertProc = QStringLiteral("INSERT_CUS_PHONE_TYPE");
    d.updateProc = QStringLiteral("UPDATE_CUS_PHONE_TYPE");
    d.commitParam = false;
    d.logTitle = [](TMasterRegisterForm &) { return QString(); };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        dialog.Field(QStringLiteral("ebx_id"))->setEnabled(false);
    };
    // The same name in the same language, compared in upper case, is refused.
    d.hooks.validate = [](TMasterEditDialog &dialog) {
        const QVariantMap found = RegisterQueryRow(
            QStringLiteral("select cus_phone_type_id from cus_phone_type a where "
                           "upper(paramsname('CUS_PHONE_TYPE', :plang, a.cus_phone_type_id)) = upper(:pdescription)"),
            {{QStringLiteral("plang"), dialog.langId},
             {QStringLiteral("pdescription"), dialog.Text(QStringLiteral("ebx_Description"))}});
        const int id = found.value(QStringLiteral("CUS_PHONE_TYPE_ID")).toInt();
        // Finding the record itself is no duplicate: with recordId 7 a hit on 7 passes, while a
        // hit on 3 is refused. No hit gives id 0 and passes.
        if (id > 0 && id != dialog.recordId)
            return dialog.Refuse(1000335, QStringLiteral("Duplicated description!"), QStringLiteral("ebx_Description"));
        return true;
    };
    return d;
}

TRegisterDef phPhoneDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("cus_phone_frm"), 1000820, QStringLiteral("Partner telefonszámai"),
                QStringLiteral("html/cus_phone.html"));
    d.SetTable(QStringLiteral("CUS_PHONE"), QStringLiteral("cus_phone"), QStringLiteral("cus_phone_id"),
               QStringLiteral("CUS_PHONE_ID"));
    d.descriptionField = QStringLiteral("PHONE");
    d.listSql = {
        QStringLiteral("select a.cus_phone_id, a.phone, a.cus_phone_type_id, a.cus_id, a.cus_link_id, a.default_rec,"),
        QStringLiteral("       a.deleted, case when a.default_rec is null then 'N' else 'Y' end default_ind"),
        QStringLiteral("from cus_phone a"),
        QStringLiteral("where a.cus_phone_type_id = :ptype_id"),
        QStringLiteral("  and a.cus_id = :pcus_id"),
        QStringLiteral("and a.deleted is null"),
    };
    d.filterLine = 5;
    d.liveFilter = QStringLiteral("and a.deleted is null");
    TRegisterColumn isDefault{QStringLiteral("DEFAULT_IND"), 1000809, QStringLiteral("Alapértelmezett")};
    isDefault.checkBox = true;
    d.columns = {{QStringLiteral("PHONE"), 1000807, QStringLiteral("Szám"), true},
                 isDefault,
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.viewRight = QStringLiteral("cus_params_view");
    d.editRight = QStringLiteral("cus_params");
    d.selectTextId = -102;
    d.selectText = QStringLiteral("&Rendben");
    d.SetDialog(QStringLiteral("cus_phone_insupd_frm"), {1000821, 1000822, 1000823},
                {QStringLiteral("Új telefonszám"), QStringLiteral("Telefonszám módosítása"),
                 QStringLiteral("Telefonszám megtekintése")},
                QStringLiteral("html/cus_phone.html#cus_phone_insupd"));
    d.dialogFactory = MakeRegisterDialog<Tcus_phone_insupd_frm>;
    TRegisterField phone{QStringLiteral("e_phone"), QStringLiteral("PHONE"), QStringLiteral("pphone"), 1000808,
                         QStringLiteral("&Szám")};
    phone.maxLength = 40;
    phone.requiredTextId = 1000812;
    phone.requiredText = QStringLiteral("A telefonszám megadása kötelező!");
    phone.firstFocus = true;
    TRegisterField kind{QStringLiteral("cb_type"), QStringLiteral("CUS_PHONE_TYPE_ID"),
                        QStringLiteral("pcus_phone_type_id"), 1000824, QStringLiteral("Telefon típus"),
                        TFieldKind::Lookup};
    // Unlike ReloadKinds, this lookup does not leave out deleted kinds, so a number whose kind was
    // deleted later can still show the kind's name.
    kind.lookupSql = QStringLiteral("select cus_phone_type_id, paramsname('CUS_PHONE_TYPE', :langid, "
                                    "cus_phone_type_id) from cus_phone_type order by 2");
    TRegisterField isDefaultBox{QStringLiteral("chk_default"), QStringLiteral("DEFAULT_REC"), QStringLiteral("pdefault"),
                                1000810, QStringLiteral("&Alapértelmezett"), TFieldKind::Check};
    d.fields = {phone, kind, isDefaultBox};
    d.insertProc = QStringLiteral("INSERT_CUS_PHONE");
    d.updateProc = QStringLiteral("UPDATE_CUS_PHONE");
    d.langParam.clear();

    d.hooks.setupWindow = [](TMasterRegisterForm &w) {
        auto &form = static_cast<Tcus_phone_frm &>(w);
        form.cb_type = w.AddFilterCombo("cb_type", 1000824, QStringLiteral("Telefon típus"));
        // F2 in the kind selector opens the kind register.
        RunOnF2(form.cb_type, [f = &form] {
            const int chosen = ChoosePhoneType(f->SelectedKind(), true, true);
            // Reloaded even when nothing was chosen, because kinds may have been added, renamed or
            // deleted in the register meanwhile.
            f->ReloadKinds();
            if (chosen > 0 && chosen != f->SelectedKind()) {
                f->SelectKind(chosen);
                // The current number belongs to the former kind and has no row in the new list.
                // Setting the combo from code does not emit activated, so the refresh has to be
                // called here.
                f->currentId = 0;
                f->RefreshList();
            }
        });
        form.b_exit->setText(GetLangText(-103, QStringLiteral("&Mégsem")));
        // The order matters: SelectKind can only find a kind that ReloadKinds has already put into
        // the combo. A choice made before the combo existed waits in extra under "kind"; without
        // one, kind 1 is tried.
        form.ReloadKinds();
        form.SelectKind(w.extra.value(QStringLiteral("kind"), 1).toInt());
        if (form.SelectedKind() <= 0 && form.cb_type->count() > 0)
            form.cb_type->setCurrentIndex(0);
        // activated also fires when the user picks the entry already shown. Comparing with
        // listedKind, the kind of the last opened list, avoids a needless reload that would also
        // reset the current row.
        QObject::connect(form.cb_type, &QComboBox::activated, &form, [&form](int) {
            if (form.SelectedKind() == form.extra.value(QStringLiteral("listedKind")).toInt())
                return;
            form.currentId = 0;
            form.RefreshList();
        });
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        auto &form = static_cast<Tcus_phone_frm &>(w);
        QStringList sql = query.Sql();
        // Index 4 is the owner condition in listSql, so a line added above it there shifts this
        // index as well as filterLine. Both variants keep the parameter name pcus_id, and the
        // binding below serves either.
        sql[4] = form.ownerIsPartner ? QStringLiteral("  and a.cus_id = :pcus_id")
                                     : QStringLiteral("  and a.cus_link_id = :pcus_id");
        query.SetSql(sql);
        SetRegisterParam(query, QStringLiteral("ptype_id"), form.SelectedKind());
        SetRegisterParam(query, QStringLiteral("pcus_id"), form.ownerId);
        w.extra.insert(QStringLiteral("listedKind"), form.SelectedKind());
    };
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) { w.b_del_rec->setEnabled(phDeleteAllowed(w)); };
    d.hooks.keyDown = [](TMasterRegisterForm &w, int key, Qt::KeyboardModifiers) {
        return key == Qt::Key_Delete && !phDeleteAllowed(w);
    };
    d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
        auto &form = static_cast<Tcus_phone_frm &>(w);
        // The dialog disables its kind field, so the kind selected in the window at this moment is
        // the one the new number gets.
        values.insert(QStringLiteral("CUS_PHONE_TYPE_ID"), form.SelectedKind());
        values.insert(form.ownerIsPartner ? QStringLiteral("CUS_ID") : QStringLiteral("CUS_LINK_ID"), form.ownerId);
        // The first number of a kind is its default.
        const bool first = !w.q_list->Active() || w.tv->RowCount() == 0;
        // Besides the preset "Y", this flag makes setupDialog lock the check box, so the first
        // number of a kind cannot be entered as a non-default one.
        values.insert(QStringLiteral("FORCE_DEFAULT"), first);
        if (first)
            values.insert(QStringLiteral("DEFAULT_REC"), QStringLiteral("Y"));
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        dialog.Field(QStringLiteral("cb_type"))->setEnabled(false);
        if (dialog.extra.value(QStringLiteral("FORCE_DEFAULT")).toBool())
            dialog.Field(QStringLiteral("chk_default"))->setEnabled(false);
        // Czech and Slovak numbers are checked by their own rules when stored.
        const QString locality = phLocality();
        auto *number = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_phone")));
        if (!number || locality == QLatin1String("SK") || locality == QLatin1String("CZ"))
            return;
        QAction *format = number->addAction(number->style()->standardIcon(QStyle::SP_ArrowRight),
                                            QLineEdit::TrailingPosition);
        format->setObjectName(QStringLiteral("btn_format"));
        format->setToolTip(GetLangText(1000825, QStringLiteral("Szám ellenőrzés")));
        // The field serves as context object, so the connection ends with it and the lambda does
        // not outlive the pointer it captured. A number that is not accepted leaves the typed text
        // as it is.
        QObject::connect(format, &QAction::triggered, number, [number] {
            QString extension, formatted;
            bool accepted = false;
            CheckPhoneNumber(number->text(), extension, accepted, formatted);
            // trimmed removes the blank left over when there is no extension: "1 234 5678" with
            // "12" gives "1 234 5678 12", without an extension just "1 234 5678".
            if (accepted)
                number->setText((formatted + u' ' + extension).trimmed());
        });
    };
    d.hooks.validate = [](TMasterEditDialog &dialog) {
        if (dialog.extra.value(QStringLiteral("CUS_ID")).toInt() <= 0 &&
            dialog.extra.value(QStringLiteral("CUS_LINK_ID")).toInt() <= 0)
            return dialog.Refuse(1000813, QStringLiteral("Nincs kiválasztva partner!"), QString());
        // DEFAULT_REC holds the state from before the edit, chk_default the present one, null when
        // unticked. In mode 1 going from default to unticked is refused; a number that was not the
        // default may be saved either way.
        const bool wasDefault = !dialog.extra.value(QStringLiteral("DEFAULT_REC")).toString().trimmed().isEmpty();
        if (dialog.mode == 1 && wasDefault && dialog.Value(QStringLiteral("chk_default")).isNull())
            return dialog.Refuse(1000815, QStringLiteral("Az alapértelmezett szám jelzése nem vehető le!"),
                                 QStringLiteral("chk_default"));
        return true;
    };
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        const int cus = dialog.extra.value(QStringLiteral("CUS_ID")).toInt();
        const int link = dialog.extra.value(QStringLiteral("CUS_LINK_ID")).toInt();
        // At most one owner id is sent, and the partner wins: cus 0 with link 25 gives null and
        // 25, cus 8 with link 25 gives 8 and null.
        params.append({QStringLiteral("pcus_id"), cus > 0 ? QVariant(cus) : QVariant()});
        params.append({QStringLiteral("pcus_link_id"), cus > 0 || link <= 0 ? QVariant() : QVariant(link)});
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) {
        return GetLangText(1000820, QStringLiteral("Partner telefonszámai")) + QStringLiteral(" - ") +
               w.currentDescription;
    };
    d.logTitle = [](TMasterRegisterForm &w) {
        auto &form = static_cast<Tcus_phone_frm &>(w);
        return form.cb_type->currentText() + u' ' + w.currentDescription;
    };
    return d;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &PhoneTypeRegister()
{
    static const TRegisterDef def = phTypeDef();
    return def;
}

const TRegisterDef &PhoneRegister()
{
    static const TRegisterDef def = phPhoneDef();
    return def;
}

// Translates the caller's kind into the phone type set in the system parameters: 3, 4 and 5 are
// known, anything else gives 0. The callers treat 0 differently: EditPartnerPhones falls back to
// type 1, while InsertCusPhoneText and GetCusPhoneText pass it on.
int PhoneKindOf(int kind)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return 0;
    switch (kind) {
    case 3:
        return dm->GetSysParamInt(QStringLiteral("def_phone_id"));
    case 4:
        return dm->GetSysParamInt(QStringLiteral("def_fax_id"));
    case 5:
        return dm->GetSysParamInt(QStringLiteral("def_mobil_id"));
    default:
        return 0;
    }
}

} // namespace qiro::masterdata

Tcus_phone_type_frm::Tcus_phone_type_frm(QWidget *owner) : TMasterRegisterForm(PhoneTypeRegister(), owner) {}

Tcus_phone_type_insupd_frm::Tcus_phone_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(PhoneTypeRegister(), owner)
{
}

Tcus_phone_frm::Tcus_phone_frm(QWidget *owner) : TMasterRegisterForm(PhoneRegister(), owner) {}

// Before the combo exists the kind comes from extra, where SelectKind has put it. An empty combo
// has no current data and gives 0, so 0 stands for no kind.
int Tcus_phone_frm::SelectedKind() const
{
    return cb_type ? cb_type->currentData().toInt() : extra.value(QStringLiteral("kind")).toInt();
}

// An id that is not in the combo is ignored and the present selection stays. No reload follows, so
// a caller with an open list has to call RefreshList itself, as the F2 handler does.
void Tcus_phone_frm::SelectKind(int kindId)
{
    if (!cb_type) {
        extra.insert(QStringLiteral("kind"), kindId);
        return;
    }
    const int at = cb_type->findData(kindId);
    if (at >= 0)
        cb_type->setCurrentIndex(at);
}

void Tcus_phone_frm::ReloadKinds()
{
    // The selection has to be read before clear empties the combo. Signals are blocked so that
    // emptying and refilling it is not taken for a change of kind.
    const int kept = SelectedKind();
    const QSignalBlocker quiet(cb_type);
    cb_type->clear();
    const QList<QVariantMap> kinds = RegisterQueryRows(
        QStringLiteral("select a.cus_phone_type_id id, paramsname('CUS_PHONE_TYPE', :langid, a.cus_phone_type_id) d, "
                       "paramsmemo('CUS_PHONE_TYPE', :langid, a.cus_phone_type_id) m from cus_phone_type a "
                       "where a.deleted is null order by 2"),
        {{QStringLiteral("langid"), RegisterLanguageId()}});
    for (const QVariantMap &kind : kinds) {
        const QString memo = kind.value(QStringLiteral("M")).toString().trimmed();
        cb_type->addItem(kind.value(QStringLiteral("D")).toString() + (memo.isEmpty() ? QString() : QStringLiteral(", ") + memo),
                         kind.value(QStringLiteral("ID")).toInt());
    }
    SelectKind(kept);
}

Tcus_phone_insupd_frm::Tcus_phone_insupd_frm(QWidget *owner) : TMasterEditDialog(PhoneRegister(), owner) {}

int ChoosePhoneType(int id, bool allowNew, bool allowModify)
{
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Tcus_phone_type_frm(owner); }, id, description,
                              allowNew, allowModify);
}

// Opens the number window for one owner. The callback has to set owner and kind before the list
// opens, since beforeOpen reads both. If the kind is unknown or has no type configured, type 1 is
// asked for.
int EditPartnerPhones(int phoneId, int ownerId, int kind, bool ownerIsPartner, bool allowNew, bool allowModify)
{
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Tcus_phone_frm(owner); }, phoneId, description,
                              allowNew, allowModify, nullptr, [&](TMasterRegisterForm &w) {
                                  auto &form = static_cast<Tcus_phone_frm &>(w);
                                  form.ownerId = ownerId;
                                  form.ownerIsPartner = ownerIsPartner;
                                  const int phoneKind = PhoneKindOf(kind);
                                  form.SelectKind(phoneKind > 0 ? phoneKind : 1);
                              });
}

// Runs the list rules with message boxes as callbacks. On a CZ installation "602123456;123" gives
// "+420 602 123 456;123;" and false, with a warning for "123", which stays as typed. Answering No
// to the prefix question also makes the item fail, so the warning follows the question.
bool CheckPhoneNumbers(const QString &list, QString &checked)
{
    return CheckPhoneNumberList(
        list, phLocality(), checked,
        [](const QString &typed, const QString &prefix) {
            return AppMessageDlg(FormatB(GetLangText(2003106, QStringLiteral("The \"%s\" number don´t start with "
                                                                             "country prefix \"%s\"! Really save ?")),
                                         {typed, prefix}),
                                 mtConfirmation, mbYes | mbNo) == mrYes;
        },
        [](const QString &item) {
            AppMessageDlg(FormatB(GetLangText(2002989, QStringLiteral("A \"%s\" telefonszám nem megfelelő!")), {item}),
                          mtWarning, mbOK);
        });
}

// The owner id goes into one of the two owner parameters and the other is null. The result is true
// whenever the call returns normally; an exception from it passes through to the caller.
bool InsertCusPhoneText(const QString &number, int ownerId, int kind, bool ownerIsPartner)
{
    RunRegisterProc(QStringLiteral("INSERT_CUS_PHONE_TEXT"),
                    {{QStringLiteral("pcus_id"), ownerIsPartner ? QVariant(ownerId) : QVariant()},
                     {QStringLiteral("pcus_link_id"), ownerIsPartner ? QVariant() : QVariant(ownerId)},
                     {QStringLiteral("phone"), number},
                     {QStringLiteral("p_type"), PhoneKindOf(kind)}});
    return true;
}

// text is overwritten in any case: when the query yields no row or a null, it becomes empty. The
// owner's type decides which database function is asked, and a kind without a configured type is
// queried as 0.
void GetCusPhoneText(int ownerId, bool ownerIsPartner, int kind, QString &text)
{
    const QVariantMap row = RegisterQueryRow(
        ownerIsPartner ? QStringLiteral("select cus_phone_text(:powner, '', :ptype) phone_text from dual")
                       : QStringLiteral("select cus_link_phone_text(:powner, '', :ptype) phone_text from dual"),
        {{QStringLiteral("powner"), ownerId}, {QStringLiteral("ptype"), PhoneKindOf(kind)}});
    text = row.value(QStringLiteral("PHONE_TEXT")).toString().trimmed();
}
