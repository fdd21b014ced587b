#include "frontoffice/touch/keyboardregisters.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/rightnames.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

using qiro::masterdata::RegisterCall;
using qiro::masterdata::TFieldKind;
using qiro::masterdata::TRegisterAction;
using qiro::masterdata::TRegisterColumn;
using qiro::masterdata::TRegisterDef;
using qiro::masterdata::TRegisterField;

namespace {

const QString kVk = QStringLiteral("VirtualKeyboardInterface.");

TRegisterField vkField(const char *name, const char *listField, int labelId, const char *label,
                       TFieldKind kind = TFieldKind::Edit, int maxLength = 0)
{
    TRegisterField f{QLatin1String(name), QLatin1String(listField), QString(), labelId, QString::fromUtf8(label), kind};
    f.maxLength = maxLength;
    return f;
}

QString vkFlag(const QVariant &v)
{
    return v.toString().trimmed().isEmpty() ? QString() : QStringLiteral("y");
}

// The fields in their order, each not blank after trimming, else "%s kötelező!" with its
// label.
bool vkRequired(TMasterEditDialog &dlg, const QStringList &fields)
{
    for (const QString &name : fields) {
        const QVariant value = dlg.Value(name);
        if (!value.toString().trimmed().isEmpty() && !(value.typeId() == QMetaType::Int && value.toInt() == 0))
            continue;
        const QString label = dlg.FieldLabel(name) ? dlg.FieldLabel(name)->text() : name;
        return dlg.Refuse(0, FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {QString(label).remove(u'&')}),
                          name);
    }
    return true;
}

bool vkNotDuplicate(TMasterEditDialog &dlg, const char *method)
{
    const int found = RegisterCall(kVk + QLatin1String(method), {dlg.recordId, dlg.Text(QStringLiteral("ebx_Description"))})
                          .toInt();
    if (found > 0)
        return dlg.Refuse(1000335, QStringLiteral("Duplicated description!"), QStringLiteral("ebx_Description"));
    return true;
}

void vkLoadRows(TZRpcClientDBQuery &q, const QVariantList &args, const char *method)
{
    q.LoadJsonResult(RegisterCall(kVk + QLatin1String(method), args));
}

QString vkDeletedToo(TMasterRegisterForm &f)
{
    return f.cbx_deleted_too->isChecked() ? QStringLiteral("y") : QStringLiteral("n");
}

// A row that came with the system is refused before any question.
bool vkSystemRowStays(TMasterRegisterForm &f, TRegisterAction action)
{
    if (action != TRegisterAction::Delete || f.CurrentValue(QStringLiteral("ZENTHO_CODE")).toString().isEmpty())
        return true;
    AppMessageDlg(GetLangText(2205689, QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!")),
                  mtWarning, mbOK);
    return false;
}

// Delete and restore write the row back through the register's write call, with only
// its deleted mark changed, under the row's lock.
bool vkToggleDeleted(TMasterRegisterForm &f, const std::function<void(const QVariantMap &, const QString &)> &write)
{
    const bool wasDeleted = f.CurrentRowDeleted();
    const QString question =
        wasDeleted ? GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                   : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    if (!f.Lock_rec())
        return false;
    try {
        write(f.CurrentRow(), wasDeleted ? QString() : QStringLiteral("y"));
    } catch (...) {
        f.Unlock_rec();
        throw;
    }
    f.Unlock_rec();
    return true;
}

void vkWriteKeyboardRow(const QVariantMap &row, const QString &deleted)
{
    RegisterCall(kVk + QStringLiteral("writeVirtualKeyboard"),
                 {row.value(QStringLiteral("ID")).toInt(), row.value(QStringLiteral("DESCRIPTION")).toString(),
                  row.value(QStringLiteral("MEMO")).toString(), qiro::masterdata::RegisterLanguageId(),
                  row.value(QStringLiteral("LANG_ID")).toInt(), row.value(QStringLiteral("ZENTHO_CODE")).toString(),
                  vkFlag(row.value(QStringLiteral("DEFAULT_FLG"))), deleted});
}

void vkWriteDiacriticRow(const QVariantMap &row, const QString &deleted)
{
    RegisterCall(kVk + QStringLiteral("writeDiacritic"),
                 {row.value(QStringLiteral("ID")).toInt(), row.value(QStringLiteral("DESCRIPTION")).toString(),
                  row.value(QStringLiteral("MEMO")).toString(), qiro::masterdata::RegisterLanguageId(),
                  row.value(QStringLiteral("ZENTHO_CODE")).toString(),
                  row.value(QStringLiteral("KEYBORD_LABEL")).toString(),
                  row.value(QStringLiteral("CONVERT_FROM")).toString(),
                  row.value(QStringLiteral("CONVERT_TO")).toString(), deleted});
}

void vkSoftDisable(TMasterEditDialog &dlg, const QStringList &names)
{
    for (const QString &name : names)
        if (QWidget *w = dlg.Field(name)) {
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setReadOnly(true);
            else
                w->setEnabled(false);
        }
}

void vkCommonParts(TRegisterDef &d)
{
    d.viewRight = QString::fromLatin1(::virtual_keyboard_view);
    d.editRight = QString::fromLatin1(::virtual_keyboard_edit);
    d.listSql = {QStringLiteral("select 1 from dual")};
    d.langParam.clear();
    d.commitParam = false;
}

} // namespace

namespace qiro::frontoffice {

const TRegisterDef &VirtualKeyboardsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("virtual_keyboard_frm"), 2002910,
                    QStringLiteral("Virtuális billentyűzet karbantartás"), QString());
        d.SetTable(QStringLiteral("virtual_keyboard"), QStringLiteral("virtual_keyboard"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        vkCommonParts(d);
        TRegisterColumn deflt{QStringLiteral("DEFAULT_IND"), 2001081, QStringLiteral("Alapértelmezett")};
        deflt.checkBox = true;
        TRegisterColumn deleted{QStringLiteral("DELETED_IND"), 1000267, QStringLiteral("Törölt"), false, true};
        deleted.checkBox = true;
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("LANGUAGE_DESCRIPTION"), 1526014, QStringLiteral("Nyelv")},
                     {QStringLiteral("MEMO"), 1008651, QStringLiteral("Megjegyzés")},
                     deflt,
                     {QStringLiteral("ZENTHO_CODE"), 1526015, QStringLiteral("Rendszer kategória")},
                     deleted};
        d.SetDialog(QStringLiteral("virtual_keyboard_insupd_frm"), {2002911, 2002912, 2002913},
                    {QStringLiteral("Virtuális billentyűzet felvitel"), QStringLiteral("Virtuális billentyűzet módosítás"),
                     QStringLiteral("Virtuális billentyűzet megtekintés")},
                    QString());
        TRegisterField language = vkField("dbc_lang", "LANG_ID", 1526014, "Nyelv", TFieldKind::Lookup);
        language.lookupSql = QStringLiteral("select lang_id, description from language where deleted is null order by lang_id");
        TRegisterField name = vkField("ebx_Description", "DESCRIPTION", 1000053, "Megnevezés", TFieldKind::Edit, 40);
        name.firstFocus = true;
        d.fields = {language,
                    name,
                    vkField("e_memo", "MEMO", 1008651, "Megjegyzés", TFieldKind::Memo, 4000),
                    vkField("e_zenthoCode", "ZENTHO_CODE", 1526015, "Rendszer kategória"),
                    vkField("chk_default", "DEFAULT_FLG", 2001081, "Alapértelmezett", TFieldKind::Check),
                    vkField("chk_deleted", "DELETED", 1000267, "Törölt", TFieldKind::Check)};
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            const auto *window = qobject_cast<Tvirtual_keyboard_frm *>(&f);
            vkLoadRows(q, {window ? window->filter : 0, vkDeletedToo(f)}, "getVirtualKeyboards");
        };
        d.hooks.guardAfterRight = &vkSystemRowStays;
        d.hooks.deleteRow = [](TMasterRegisterForm &f) { return vkToggleDeleted(f, &vkWriteKeyboardRow); };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            // The language chooser lists the server's languages.
            if (auto *box = qobject_cast<QComboBox *>(dlg.Field(QStringLiteral("dbc_lang")))) {
                const QVariant kept = box->currentData();
                TZRpcClientDBDataset rows;
                rows.LoadJsonResult(RegisterCall(kVk + QStringLiteral("getLanguages"), {1}));
                box->clear();
                box->addItem(QString(), QVariant());
                for (rows.First(); !rows.Eof(); rows.Next())
                    box->addItem(rows.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                                 rows.FieldByName(QStringLiteral("ID"))->AsInteger());
                box->setCurrentIndex(std::max(0, box->findData(kept)));
            }
            vkSoftDisable(dlg, {QStringLiteral("e_zenthoCode")});
            if (!dlg.Text(QStringLiteral("e_zenthoCode")).isEmpty()) {
                vkSoftDisable(dlg, {QStringLiteral("dbc_lang"), QStringLiteral("ebx_Description")});
                if (QWidget *deletedBox = dlg.Field(QStringLiteral("chk_deleted")))
                    deletedBox->setEnabled(false);
            }
        };
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            return vkRequired(dlg, {QStringLiteral("dbc_lang"), QStringLiteral("ebx_Description")});
        };
        d.hooks.validateLast = [](TMasterEditDialog &dlg) {
            return vkNotDuplicate(dlg, "checkDuplicateKeyboardDescription");
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            dlg.recordId =
                RegisterCall(kVk + QStringLiteral("writeVirtualKeyboard"),
                             {dlg.mode == 0 ? 0 : dlg.recordId, dlg.Text(QStringLiteral("ebx_Description")),
                              dlg.Text(QStringLiteral("e_memo")), qiro::masterdata::RegisterLanguageId(),
                              dlg.Value(QStringLiteral("dbc_lang")).toInt(), dlg.Text(QStringLiteral("e_zenthoCode")),
                              vkFlag(dlg.Value(QStringLiteral("chk_default"))),
                              vkFlag(dlg.Value(QStringLiteral("chk_deleted")))})
                    .toInt();
        };
        return d;
    }();
    return def;
}

const TRegisterDef &DiacriticsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("virtual_keyboard_diacritic_frm"), 2002914, QStringLiteral("Diakritikák"), QString());
        d.SetTable(QStringLiteral("VIRTUAL_KEYBOARD_DIACRITICS"), QStringLiteral("virtual_keyboard_diacritics"),
                   QStringLiteral("id"), QStringLiteral("ID"));
        vkCommonParts(d);
        TRegisterColumn deleted{QStringLiteral("DELETED_IND"), 1000267, QStringLiteral("Törölt"), false, true};
        deleted.checkBox = true;
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("KEYBORD_LABEL"), 1526008, QStringLiteral("Jel")},
                     {QStringLiteral("CONVERT_FROM"), 1526016, QStringLiteral("Eredeti charakterek")},
                     {QStringLiteral("CONVERT_TO"), 1526017, QStringLiteral("Új chakakterek")},
                     {QStringLiteral("MEMO"), 1008651, QStringLiteral("Megjegyzés")},
                     {QStringLiteral("ZENTHO_CODE"), 1526015, QStringLiteral("Rendszer kategória")},
                     deleted};
        d.SetDialog(QStringLiteral("virtual_keyboard_diacritic_insupd_frm"), {2002916, 2002917, 2002918},
                    {QStringLiteral("Diakritika felvitel"), QStringLiteral("Diakritika módosítás"),
                     QStringLiteral("Diakritika megtekintés")},
                    QString());
        TRegisterField name = vkField("ebx_Description", "DESCRIPTION", 1000053, "Megnevezés", TFieldKind::Edit, 40);
        name.firstFocus = true;
        d.fields = {name,
                    vkField("e_keybord_label", "KEYBORD_LABEL", 1526008, "Jel", TFieldKind::Edit, 5),
                    vkField("e_convert_from", "CONVERT_FROM", 1526016, "Eredeti charakterek", TFieldKind::Edit, 40),
                    vkField("e_convert_to", "CONVERT_TO", 1526017, "Új chakakterek", TFieldKind::Edit, 40),
                    vkField("e_memo", "MEMO", 1008651, "Megjegyzés", TFieldKind::Memo, 4000),
                    vkField("e_zenthoCode", "ZENTHO_CODE", 1526015, "Rendszer kategória"),
                    vkField("chk_deleted", "DELETED", 1000267, "Törölt", TFieldKind::Check)};
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            vkLoadRows(q, {vkDeletedToo(f)}, "getDiacritics");
        };
        d.hooks.guardAfterRight = &vkSystemRowStays;
        d.hooks.deleteRow = [](TMasterRegisterForm &f) { return vkToggleDeleted(f, &vkWriteDiacriticRow); };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            vkSoftDisable(dlg, {QStringLiteral("e_zenthoCode")});
            if (!dlg.Text(QStringLiteral("e_zenthoCode")).isEmpty()) {
                vkSoftDisable(dlg, {QStringLiteral("ebx_Description"), QStringLiteral("e_keybord_label"),
                                    QStringLiteral("e_convert_from"), QStringLiteral("e_convert_to")});
                if (QWidget *deletedBox = dlg.Field(QStringLiteral("chk_deleted")))
                    deletedBox->setEnabled(false);
            }
        };
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            return vkRequired(dlg, {QStringLiteral("ebx_Description"), QStringLiteral("e_keybord_label"),
                                    QStringLiteral("e_convert_from"), QStringLiteral("e_convert_to")});
        };
        d.hooks.validateLast = [](TMasterEditDialog &dlg) {
            return vkNotDuplicate(dlg, "checkDuplicateDiacriticDescription");
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            dlg.recordId = RegisterCall(kVk + QStringLiteral("writeDiacritic"),
                                        {dlg.mode == 0 ? 0 : dlg.recordId, dlg.Text(QStringLiteral("ebx_Description")),
                                         dlg.Text(QStringLiteral("e_memo")), qiro::masterdata::RegisterLanguageId(),
                                         dlg.Text(QStringLiteral("e_zenthoCode")),
                                         dlg.Text(QStringLiteral("e_keybord_label")),
                                         dlg.Text(QStringLiteral("e_convert_from")),
                                         dlg.Text(QStringLiteral("e_convert_to")),
                                         vkFlag(dlg.Value(QStringLiteral("chk_deleted")))})
                               .toInt();
        };
        return d;
    }();
    return def;
}

} // namespace qiro::frontoffice

Tvirtual_keyboard_frm::Tvirtual_keyboard_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::VirtualKeyboardsRegister(), owner)
{
}

Tvirtual_keyboard_diacritic_frm::Tvirtual_keyboard_diacritic_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::DiacriticsRegister(), owner)
{
}

bool ShowVirtualKeyboardList(int &id, int filter, QString &description, bool allowNew, bool allowModify,
                             bool hideSelect)
{
    if (hideSelect) {
        if (!qiro::masterdata::CheckRegisterViewRight(qiro::frontoffice::VirtualKeyboardsRegister()))
            return false;
        qiro::masterdata::OpenRegister([filter](QWidget *owner) {
            auto *w = new Tvirtual_keyboard_frm(owner);
            w->filter = filter;
            return w;
        });
        return true;
    }
    const int before = id;
    qiro::masterdata::TChooseResult result;
    id = qiro::masterdata::ChooseFromRegister(
        [filter, allowNew, allowModify](QWidget *owner) {
            auto *w = new Tvirtual_keyboard_frm(owner);
            w->filter = filter;
            w->allowNew = allowNew;
            w->allowModify = allowModify;
            return w;
        },
        id, description, allowNew, allowModify, nullptr, {}, &result);
    return id != before || !result.description.isEmpty();
}

bool ShowDiacriticList(int &id, QString &description, bool allowNew, bool allowModify, bool hideSelect)
{
    if (hideSelect) {
        if (!qiro::masterdata::CheckRegisterViewRight(qiro::frontoffice::DiacriticsRegister()))
            return false;
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tvirtual_keyboard_diacritic_frm(owner); });
        return true;
    }
    const int before = id;
    qiro::masterdata::TChooseResult result;
    id = qiro::masterdata::ChooseFromRegister(
        [allowNew, allowModify](QWidget *owner) {
            auto *w = new Tvirtual_keyboard_diacritic_frm(owner);
            w->allowNew = allowNew;
            w->allowModify = allowModify;
            return w;
        },
        id, description, allowNew, allowModify, nullptr, {}, &result);
    return id != before || !result.description.isEmpty();
}

bool EditVirtualKeyboard(int id, int mode, int langId, const QString &description, const QString &memo,
                         const QString &zenthoCode, const QString &defaultFlg, const QString &deleted, int &newId)
{
    const QVariantMap values{{QStringLiteral("LANG_ID"), langId},         {QStringLiteral("DESCRIPTION"), description},
                             {QStringLiteral("MEMO"), memo},              {QStringLiteral("ZENTHO_CODE"), zenthoCode},
                             {QStringLiteral("DEFAULT_FLG"), defaultFlg}, {QStringLiteral("DELETED"), deleted}};
    return qiro::masterdata::EditRegisterRecord(qiro::frontoffice::VirtualKeyboardsRegister(), id,
                                                qiro::masterdata::RegisterLanguageId(), mode, values, newId);
}

bool EditDiacritic(int id, int mode, const QString &description, const QString &memo, const QString &keyboardLabel,
                   const QString &convertFrom, const QString &convertTo, const QString &zenthoCode,
                   const QString &deleted, int &newId)
{
    const QVariantMap values{{QStringLiteral("DESCRIPTION"), description},  {QStringLiteral("MEMO"), memo},
                             {QStringLiteral("KEYBORD_LABEL"), keyboardLabel}, {QStringLiteral("CONVERT_FROM"), convertFrom},
                             {QStringLiteral("CONVERT_TO"), convertTo},       {QStringLiteral("ZENTHO_CODE"), zenthoCode},
                             {QStringLiteral("DELETED"), deleted}};
    return qiro::masterdata::EditRegisterRecord(qiro::frontoffice::DiacriticsRegister(), id,
                                                qiro::masterdata::RegisterLanguageId(), mode, values, newId);
}
