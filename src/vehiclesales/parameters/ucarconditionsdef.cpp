/*
 * Describes the register of condition items as data: list query, columns, edit fields, procedures
 * and duplicate check go into one TRegisterDef, which is handed to TMasterRegisterForm. The
 * dependency between three of the fields is added by the setupDialog hook, which ties the minimum
 * length to the default text and to a hidden check box. ucdApplyAskedBox handles the -1 that marks
 * an asked item, ucdApplyDefaultText the default texts that fix the length at 0.
 */
#include "vehiclesales/parameters/ucarconditionsdef.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace qiro::masterdata;

namespace {

// The minimum length and default text after the "asked at recording" box.
void ucdApplyAskedBox(TMasterEditDialog &dlg)
{
    // The controls are found by the names given to the fields in UcarConditionsDefRegister. After
    // a changed name or field kind the cast gives null and the rule no longer applies, without any
    // message.
    auto *asked = qobject_cast<QCheckBox *>(dlg.Field(QStringLiteral("cb_asked")));
    auto *defaultText = qobject_cast<QLineEdit *>(dlg.Field(QStringLiteral("e_default_description")));
    auto *length = qobject_cast<QSpinBox *>(dlg.Field(QStringLiteral("se_min_length")));
    if (!asked || !defaultText || !length)
        return;
    if (asked->isChecked()) {
        // Clearing may fire textChanged and so call ucdApplyDefaultText, which returns at once for
        // an empty text and leaves the length to the lines below.
        defaultText->clear();
        defaultText->setEnabled(false);
        length->setValue(-1);
        length->setEnabled(false);
    } else {
        // In mode 2 both fields stay disabled, whatever the box says.
        defaultText->setEnabled(dlg.mode != 2);
        length->setEnabled(dlg.mode != 2);
        // A -1 left behind would still mark the item as asked, so it becomes 0; a real length such
        // as 25 is kept.
        if (length->value() == -1)
            length->setValue(0);
    }
}

// Runs at setup and on each change of the default text. With the asked box ticked it does nothing,
// as it would otherwise replace the -1 by 0.
void ucdApplyDefaultText(TMasterEditDialog &dlg, const QString &text)
{
    auto *length = qobject_cast<QSpinBox *>(dlg.Field(QStringLiteral("se_min_length")));
    auto *asked = qobject_cast<QCheckBox *>(dlg.Field(QStringLiteral("cb_asked")));
    if (!length || text.isEmpty() || (asked && asked->isChecked()))
        return;
    // Typing "#" alone leaves the length open; the next character, as in "#A", sets it to 0 and
    // locks it. Going back to "#" unlocks the field, but the length stays 0.
    if (UcarConditionDefaultFixesLength(text)) {
        length->setValue(0);
        length->setEnabled(false);
    } else {
        length->setEnabled(dlg.mode != 2);
    }
}

} // namespace

// "#A" and "%" give true; "#" alone, "%5" and an empty text give false.
bool UcarConditionDefaultFixesLength(const QString &defaultText)
{
    return (defaultText.startsWith(QLatin1Char('#')) && defaultText.size() > 1) || defaultText == QLatin1String("%");
}

const TRegisterDef &UcarConditionsDefRegister()
{
    // Built once, on the first call; the returned reference stays valid until the program ends.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("UCAR_CONDITIONS_DEF_frm"), 2102231, QStringLiteral("Használt gépkocsi állapot karbantartás"),
                    QStringLiteral("html/UCAR_CONDITIONS_DEF.html"));
        d.SetTable(QStringLiteral("UCAR_CONDITIONS_DEF"), QStringLiteral("ucar_conditions_def"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.listSql = {QStringLiteral("select tab.ID, tab.deleted, tab.position, tab.min_length, tab.default_description, "
                                    "pn.description, pn.memo"),
                     QStringLiteral("from params_name pn, UCAR_CONDITIONS_DEF tab"),
                     QStringLiteral("where pn.table_id = get_table_id('UCAR_CONDITIONS_DEF')"),
                     QStringLiteral("and pn.lang_id = :langid"), QStringLiteral("and pn.record_id = tab.id"),
                     QStringLiteral("and tab.deleted is null")};
        // The index, counted from 0, of the line in listSql that equals liveFilter. A line put in
        // before it shifts the number.
        d.filterLine = 5;
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        d.columns = {{QStringLiteral("POSITION"), 2102239, QStringLiteral("Sorszám"), true},
                     {QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés")},
                     {QStringLiteral("DEFAULT_DESCRIPTION"), 2102238, QStringLiteral("Def. szöveg")},
                     {QStringLiteral("MIN_LENGTH"), 2102240, QStringLiteral("Min. hossz")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("service_params");
        d.listAndLogFollowRows = true;
        d.chooserChecksRights = false;
        d.logTextId = 1000505;
        d.deleteTextId = 1000141;
        d.SetDialog(QStringLiteral("UCAR_CONDITIONS_DEF_insupd_frm"), {2102232, 2102233, 2102234},
                    {QStringLiteral("Új állapottétel"), QStringLiteral("Állapottétel módosítása"),
                     QStringLiteral("Állapottétel")},
                    QStringLiteral("html/UCAR_CONDITIONS_DEF.html#UCAR_CONDITIONS_DEF_insupd"));
        // A field names its control, its column in the list query and its procedure parameter, in
        // that order. The hook below finds controls by the first of these.
        TRegisterField name{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                            QStringLiteral("pDESCRIPTION"), 1000155, QStringLiteral("M&egnevezés")};
        name.maxLength = 40;
        name.requiredTextId = 1000275;
        name.requiredText = QStringLiteral("Description required!");
        name.firstFocus = true;
        TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pMEMO"), 1000157,
                            QStringLiteral("Megjegy&zés")};
        memo.kind = TFieldKind::Memo;
        memo.maxLength = 2000;
        TRegisterField defaultText{QStringLiteral("e_default_description"), QStringLiteral("DEFAULT_DESCRIPTION"),
                                   QStringLiteral("pDEFAULT_DESCRIPTION"), 2102235, QStringLiteral("Def. szöveg")};
        defaultText.maxLength = 60;
        TRegisterField position{QStringLiteral("se_position"), QStringLiteral("POSITION"), QStringLiteral("pPOSITION"),
                                2102236, QStringLiteral("Sorszám")};
        position.kind = TFieldKind::Integer;
        position.minimum = -2;
        position.maximum = 30;
        position.emptyAsNull = false;
        TRegisterField length{QStringLiteral("se_min_length"), QStringLiteral("MIN_LENGTH"),
                              QStringLiteral("pMIN_LENGTH"), 2102237, QStringLiteral("Minimum hossz")};
        length.kind = TFieldKind::Integer;
        // -1 has to be within the range because it is the stored mark of an asked item. A spin box
        // clamps to its range, so a minimum of 0 would turn the mark into an ordinary length of 0.
        length.minimum = -1;
        length.maximum = 4000;
        length.emptyAsNull = false;
        // Has neither column nor parameter: its state is kept solely as the -1 in the minimum
        // length.
        TRegisterField asked{QStringLiteral("cb_asked"), QString(), QString(), 0,
                             QStringLiteral("Állapotlap felvételkor bekérendő")};
        asked.kind = TFieldKind::Check;
        d.fields = {name, memo, defaultText, position, length, asked};
        d.insertProc = QStringLiteral("UCAR_CONDITIONS_DEF_INS");
        d.updateProc = QStringLiteral("UCAR_CONDITIONS_DEF_UPD");
        d.idParam = QStringLiteral("pID");
        d.langParam = QStringLiteral("pLANG");
        d.commitParam = false;
        // One name per language over every item, deleted ones too.
        d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = 'UCAR_CONDITIONS_DEF' and "
                                        "upper(description) = upper(:pcode) and lang_id = :plang");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        // Derives the box from the stored length, applies both rules once and then connects them
        // to later changes. The dialog is the context of both connections, so they end with it and
        // the captured reference is not used afterwards.
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            auto *asked = qobject_cast<QCheckBox *>(dlg.Field(QStringLiteral("cb_asked")));
            auto *defaultText = qobject_cast<QLineEdit *>(dlg.Field(QStringLiteral("e_default_description")));
            auto *length = qobject_cast<QSpinBox *>(dlg.Field(QStringLiteral("se_min_length")));
            if (!asked || !defaultText || !length)
                return;
            // The box stands for the -1 it keeps; it is not shown.
            dlg.SetFieldVisible(QStringLiteral("cb_asked"), false);
            // A -1 counts as asked only if dlg.extra holds a MIN_LENGTH too. Otherwise the box
            // stays clear and ucdApplyAskedBox raises the -1 to 0.
            asked->setChecked(length->value() == -1 && dlg.extra.contains(QStringLiteral("MIN_LENGTH")));
            // The order matters: this call enables the length field for an item that is not asked,
            // and the next one locks it again for a text such as "#A". The other way round it
            // would stay open.
            ucdApplyAskedBox(dlg);
            ucdApplyDefaultText(dlg, defaultText->text());
            QObject::connect(defaultText, &QLineEdit::textChanged, &dlg,
                             [&dlg](const QString &text) { ucdApplyDefaultText(dlg, text); });
            QObject::connect(asked, &QCheckBox::toggled, &dlg, [&dlg] { ucdApplyAskedBox(dlg); });
        };
        return d;
    }();
    return def;
}

TUCAR_CONDITIONS_DEF_frm::TUCAR_CONDITIONS_DEF_frm(QWidget *owner)
    : TMasterRegisterForm(UcarConditionsDefRegister(), owner)
{}

void ShowUcarConditionsDef()
{
    OpenRegister([](QWidget *owner) { return new TUCAR_CONDITIONS_DEF_frm(owner); });
}
