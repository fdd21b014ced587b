/*
 * Describes six rental code tables to a generic register form and opens them for browsing or
 * choosing. A description starts in FaBaseDef with the shared rights, texts, duplicate test and
 * hooks, and the table's own function then adds its query, columns and fields and replaces or
 * wraps the hooks. FaCodeTableDef builds all of them once and hands out references, and
 * SelectFaCode copies one to adjust it for a single call. Dialog controls that are not plain
 * fields are created in setupDialog under an object name and found again by that name in
 * extraParams, so the two hooks have to change together.
 */
#include "fleet/rental/facodetables.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "fleet/rental/facodeinvitem.h"
#include "masterdata/register/masterregister.h"
#include "shell/moduleopeners.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <map>

using namespace qiro::masterdata;

namespace qiro::fleet {

void SetFaCodeList(TRegisterDef &d, const QString &select, const QString &liveFilter, const QString &order)
{
    d.listSql = {select, liveFilter, order};
    d.filterLine = 1;
    d.liveFilter = liveFilter;
}

namespace {

// FaBaseDef puts this pair in all six descriptions, so the tables cannot be granted separately by
// these names.
const char kViewRight[] = "rent_basic_data_view";
const char kEditRight[] = "rent_basic_data";

// The control name e_description is relied on by FaBaseDef, whose duplicate test and pNAME
// parameter both refer to it. The field takes the first focus, so a dialog that starts elsewhere
// has to switch that off, as PriceTypeDef does.
TRegisterField FaNameField(int labelId, const char *label, int maxLength, int requiredId,
                           const char *required)
{
    TRegisterField f{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"), QString(), labelId,
                     QString::fromUtf8(label)};
    f.maxLength = maxLength;
    f.requiredTextId = requiredId;
    f.requiredText = QString::fromUtf8(required);
    f.firstFocus = true;
    return f;
}

// The memo goes to the server as pMEMO through the field itself, unlike the name, which a hook
// sends.
TRegisterField FaMemoField(int labelId, const char *label)
{
    TRegisterField f{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pMEMO"), labelId,
                     QString::fromUtf8(label)};
    f.kind = TFieldKind::Memo;
    f.maxLength = 2000;
    return f;
}

// The list and the log have something to show only with a row; a list that must give a
// row back offers its choose button only then too.
void FaEnableByRows(TMasterRegisterForm &form, bool chooseNeedsRow)
{
    // Without chooseNeedsRow the choose button keeps whatever state it had; it is not switched on
    // here.
    const bool rows = form.HasCurrentRow();
    form.b_list->setEnabled(rows);
    form.b_log->setEnabled(rows);
    if (chooseNeedsRow)
        form.b_ok->setEnabled(rows);
}

// The parts every rental code table shares: its rights, its name per language written as
// typed, its duplicate test over every row (deleted ones too) and the common texts.
TRegisterDef FaBaseDef(const char *window, int captionId, const char *caption, const char *lockName,
                       const char *table, const char *key, const char *listKey)
{
    // The lock name has a second use: it is also the table name under which paramsname looks up
    // the names. The list key has to match the key's column name in the list query, which can
    // differ from the table's key, as with id and ASSET_GROUP_ID.
    TRegisterDef d;
    d.SetWindow(QString::fromLatin1(window), captionId, QString::fromUtf8(caption), QString());
    d.SetTable(QString::fromLatin1(lockName), QString::fromLatin1(table), QString::fromLatin1(key),
               QString::fromLatin1(listKey));
    d.viewRight = QLatin1String(kViewRight);
    d.editRight = QLatin1String(kEditRight);
    d.newTextId = 1000045;
    d.modifyTextId = 1000046;
    d.deleteTextId = 1000047;
    d.logTextId = 2102002;
    d.idParam = QStringLiteral("pID");
    d.langParam = QStringLiteral("pLANG");
    // A default that a table may replace. A replacement has to call FaEnableByRows itself, or the
    // list and log buttons stop following the rows.
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) { FaEnableByRows(form, false); };
    // The table and key names are the program's own; the name is a bound parameter.
    d.duplicateSql =
        QStringLiteral("select %1 from %2 where upper(paramsname('%3', :plang, %1)) = upper(:pcode)")
            .arg(QString::fromLatin1(key), QString::fromLatin1(table), QString::fromLatin1(lockName));
    // The comparison ignores case, so "Kis" and "KIS" clash. For asset groups the query becomes:
    // select id from fa_asset_group where upper(paramsname('FA_ASSET_GROUP', :plang, id)) =
    // upper(:pcode).
    d.duplicateField = QStringLiteral("e_description");
    d.duplicateTextId = 2001579;
    d.duplicateText = QStringLiteral("Ez a név már szerepel a táblában!");
    // The name goes to the server as it was typed; the required check trims it.
    d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        // A dialog without a line edit of this name sends no pNAME. Tables with parameters of
        // their own wrap this hook and call it first.
        if (auto *name = qobject_cast<QLineEdit *>(dlg.Field(QStringLiteral("e_description"))))
            params << qMakePair(QStringLiteral("pNAME"), QVariant(name->text()));
    };
    return d;
}

// A group of radio buttons for a one-letter code, two columns, added under the fields.
QButtonGroup *FaLetterRadios(TMasterEditDialog &dlg, const char *name, int captionId, const char *caption,
                             int itemsId, const char *items, const QStringList &letters,
                             const QString &current)
{
    // The group box carries the name under which FaCheckedLetter finds the choice again when
    // saving.
    auto *box = new QGroupBox(GetLangText(captionId, QString::fromUtf8(caption)), dlg.pnl_edit);
    box->setObjectName(QString::fromLatin1(name));
    auto *grid = new QGridLayout(box);
    auto *group = new QButtonGroup(box);
    // The texts are one comma-separated string matched to the letters by position, so a
    // translation has to keep the order and use no commas inside an item.
    const QStringList texts = GetLangText(itemsId, QString::fromUtf8(items)).split(u',');
    for (int i = 0; i < letters.size(); ++i) {
        // If the string has fewer items than there are letters, the letter itself is the caption.
        // With four kinds, the third (i = 2) gets the third text and lands in row 1, column 0.
        auto *radio = new QRadioButton(texts.value(i, letters[i]).trimmed(), box);
        radio->setObjectName(QStringLiteral("rb_") + letters[i]);
        // The letter is stored on the button, so reading the choice does not depend on the
        // translated caption.
        radio->setProperty("letter", letters[i]);
        group->addButton(radio, i);
        grid->addWidget(radio, i / 2, i % 2);
        // A current letter that is not in the list leaves all buttons unchecked, and
        // FaCheckedLetter then gives a null value.
        radio->setChecked(letters[i] == current);
    }
    // rowCount is the first row below the existing ones, so the box comes under the fields and
    // spans the label and control columns.
    dlg.editLayout->addWidget(box, dlg.editLayout->rowCount(), 0, 1, 2);
    return group;
}

// Gives a null value when the box is missing or nothing is checked, so the parameter is still sent
// but empty.
QVariant FaCheckedLetter(TMasterEditDialog &dlg, const char *name)
{
    auto *box = dlg.findChild<QGroupBox *>(QString::fromLatin1(name));
    if (!box)
        return {};
    for (QRadioButton *radio : box->findChildren<QRadioButton *>())
        if (radio->isChecked())
            return radio->property("letter");
    return {};
}

// The kind letter of a row: null reads as "E".
QString FaKindLetter(const TMasterEditDialog &dlg)
{
    // Mode 0 gives "E" whatever TYPE holds. In other modes the padding is trimmed first: "K "
    // reads as "K" and a blank as "E".
    const QString letter = dlg.extra.value(QStringLiteral("TYPE")).toString().trimmed();
    return dlg.mode == 0 || letter.isEmpty() ? QStringLiteral("E") : letter;
}

// Differs from the shared parts in that choosing needs a row, so the panel hook is replaced by one
// that also governs the choose button.
TRegisterDef AssetGroupDef()
{
    TRegisterDef d = FaBaseDef("fa_asset_group", 2001603, "Állóeszköz csoportok", "FA_ASSET_GROUP",
                               "fa_asset_group", "id", "ASSET_GROUP_ID");
    d.logTable = QStringLiteral("FA_asset_group");
    // The name comes from a function and not from a join, so a group without a name in the
    // language still appears. The id is renamed to match the list key given to FaBaseDef.
    SetFaCodeList(
        d,
        QStringLiteral("select g.id asset_group_id, g.orderstr, paramsname('FA_ASSET_GROUP', :langid, g.id) "
                       "description, paramsmemo('FA_ASSET_GROUP', :langid, g.id) memo, g.deleted from "
                       "fa_asset_group g"),
        QStringLiteral("where g.deleted is null"), QStringLiteral("order by g.id"));
    d.columns = {{QStringLiteral("ORDERSTR"), 2001566, QStringLiteral("Sorrend")},
                 {QStringLiteral("DESCRIPTION"), 9604001, QStringLiteral("Név"), true},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("fa_asset_group_insupd"), {2001600, 2001601, 2001602},
                {QStringLiteral("Új állóeszköz csoport"), QStringLiteral("Állóeszköz csoport módosítása"),
                 QStringLiteral("Állóeszköz csoport adatai")},
                QString());
    TRegisterField order{QStringLiteral("e_orderstr"), QStringLiteral("ORDERSTR"),
                         QStringLiteral("pORDERSTR"), 2001566, QStringLiteral("Sorrend")};
    order.maxLength = 50;
    // The list shows the sort text first, but the dialog begins with the name, which also takes
    // the focus.
    d.fields = {FaNameField(9604001, "Név", 50, 2001574, "A név megadása kötelező!"), order,
                FaMemoField(9604002, "Megjegyzés")};
    d.insertProc = QStringLiteral("FA_INSERT_asset_group");
    d.updateProc = QStringLiteral("FA_UPDATE_asset_group");
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) { FaEnableByRows(form, true); };
    return d;
}

// Keeps the shared panel hook and parameters; the position is a plain field that travels as
// pPOSITION, so no hook of its own is needed.
TRegisterDef AssetStateDef()
{
    TRegisterDef d = FaBaseDef("fa_asset_state_frm", 2001007, "Állapotok", "FA_ASSET_STATE", "fa_asset_state",
                               "asset_state_id", "ASSET_STATE_ID");
    d.logTable = QStringLiteral("fa_asset_state");
    SetFaCodeList(
        d,
        QStringLiteral("select s.asset_state_id, s.deleted, s.position, paramsname('FA_ASSET_STATE', "
                       ":langid, s.asset_state_id) description, paramsmemo('FA_ASSET_STATE', :langid, "
                       "s.asset_state_id) memo from fa_asset_state s"),
        QStringLiteral("where s.deleted is null"), QStringLiteral("order by s.asset_state_id"));
    d.columns = {{QStringLiteral("POSITION"), 2102239, QStringLiteral("Sorszám")},
                 {QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("fa_asset_state_insupd_frm"), {2001008, 2001009, 2001010},
                {QStringLiteral("Új állapot"), QStringLiteral("Állapot módosítása"),
                 QStringLiteral("Állapot adatai")},
                QString());
    TRegisterField position{QStringLiteral("e_position"), QStringLiteral("POSITION"),
                            QStringLiteral("pPOSITION"), 2102236, QStringLiteral("Sorszám")};
    // An integer field gets a number box, here limited to five digits.
    position.kind = TFieldKind::Integer;
    position.maximum = 99999;
    d.fields = {FaNameField(1000155, "M&egnevezés", 40, 1000275, "A megnevezés megadása kötelező!"), position,
                FaMemoField(1000157, "Megjegy&zés")};
    // Replaces the duplicate message set by FaBaseDef; the test itself stays the same.
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Ez a megnevezés már létezik!");
    d.insertProc = QStringLiteral("FA_INSERT_ASSET_STATE");
    d.updateProc = QStringLiteral("FA_UPDATE_ASSET_STATE");
    return d;
}

// A null or invalid value leaves the editor as it was created. Any time of day is dropped, since
// the date part alone is taken over. Mode 2 shows the date without letting it be changed.
TZDateEdit *FaDateField(TMasterEditDialog &dlg, const char *name, QWidget *parent, const QVariant &value)
{
    auto *edit = new TZDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    const QDateTime at = value.toDateTime();
    if (!value.isNull() && at.isValid())
        edit->SetDate(ToDateTime(at.date()));
    edit->setEnabled(dlg.mode != 2);
    return edit;
}

// The counterpart of FaDateField, using the same object name. An editor without text gives null,
// and so does a date that does not convert to a valid day, so an open end of the validity is sent
// as null.
QVariant FaDateValue(TMasterEditDialog &dlg, const char *name)
{
    auto *edit = dlg.findChild<TZDateEdit *>(QString::fromLatin1(name));
    if (!edit || !edit->HasDateText())
        return {};
    const QDate day = ToOptionalQDate(edit->Date());
    return day.isValid() ? QVariant(day) : QVariant();
}

// Besides plain fields, a price list has a validity range and a kind, which are built by
// setupDialog and sent by extraParams, and a button that makes the current list the default.
TRegisterDef PriceListDef()
{
    TRegisterDef d = FaBaseDef("fa_price_list", 2001584, "Árlisták", "FA_PRICE_LIST", "fa_price_list",
                               "price_list_id", "PRICE_LIST_ID");
    d.logTable = QStringLiteral("FA_price_list");
    // A list without a name in the language is not listed.
    SetFaCodeList(
        d,
        QStringLiteral(
            "select p.price_list_id, p.def, p.def_km_pay, p.def_fuel_pay, p.valid_from, p.valid_to, "
            "nvl(p.type, 'E') type, n.description, n.memo, p.deleted from fa_price_list p, "
            "params_name n where n.table_id = get_table_id('FA_PRICE_LIST') and n.record_id = "
            "p.price_list_id and n.lang_id = :langid"),
        QStringLiteral("and p.deleted is null"), QStringLiteral("order by p.price_list_id"));
    // DEF holds "y" on the default list; the panel hook below reads it from the current row.
    d.columns = {{QStringLiteral("DESCRIPTION"), 9604001, QStringLiteral("Név"), true},
                 {QStringLiteral("VALID_FROM"), 2001581, QStringLiteral("Érvényes -tól"), false, false, true,
                  0, false, QStringLiteral("yyyy.MM.dd")},
                 {QStringLiteral("VALID_TO"), 2001582, QStringLiteral("Érvényes -ig"), false, false, true, 0,
                  false, QStringLiteral("yyyy.MM.dd")},
                 {QStringLiteral("DEF"), 2001083, QStringLiteral("Alapért.")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("fa_price_list_insupd"), {2001585, 2001586, 2001587},
                {QStringLiteral("Új árlista"), QStringLiteral("Árlista módosítása"),
                 QStringLiteral("Árlista adatai")},
                QString());
    TRegisterField fuel{QStringLiteral("chk_DEF_FUEL_PAY"), QStringLiteral("DEF_FUEL_PAY"),
                        QStringLiteral("pDEF_FUEL_PAY"), 2001970,
                        QStringLiteral("Üzemanyag túllépés számlázása alapértelmezett")};
    fuel.kind = TFieldKind::Check;
    TRegisterField km{QStringLiteral("chk_DEF_KM_PAY"), QStringLiteral("DEF_KM_PAY"),
                      QStringLiteral("pDEF_KM_PAY"), 2001971,
                      QStringLiteral("Kilométer túllépés számlázása alapértelmezett")};
    km.kind = TFieldKind::Check;
    d.fields = {FaNameField(9604001, "Név", 50, 2001574, "A név megadása kötelező!"),
                FaMemoField(9604002, "Megjegyzés"), fuel, km};
    d.insertProc = QStringLiteral("FA_INSERT_price_list");
    d.updateProc = QStringLiteral("FA_UPDATE_price_list");
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        // Both date editors share one container, so they fit into a single cell of the edit grid.
        auto *validity = new QWidget(dlg.pnl_edit);
        auto *row = new QHBoxLayout(validity);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(FaDateField(dlg, "de_from", validity, dlg.extra.value(QStringLiteral("VALID_FROM"))));
        row->addWidget(new QLabel(QStringLiteral(" - "), validity));
        row->addWidget(FaDateField(dlg, "de_to", validity, dlg.extra.value(QStringLiteral("VALID_TO"))));
        row->addStretch();
        // Taken before the label is added: the label starts a new row and would raise rowCount,
        // which would push the dates one row below their label.
        const int at = dlg.editLayout->rowCount();
        dlg.editLayout->addWidget(new QLabel(GetLangText(2001589, QStringLiteral("Érvényes")), dlg.pnl_edit),
                                  at, 0);
        dlg.editLayout->addWidget(validity, at, 1);
        // Five letters for five texts, in the same order. "A" exists for price lists and not for
        // borrow types.
        FaLetterRadios(dlg, "rgrp_type", 2001591, "Típus", 2001974, "Belső,Külső,Szerződéses,Szerviz,Mind",
                       {QStringLiteral("I"), QStringLiteral("E"), QStringLiteral("K"), QStringLiteral("S"),
                        QStringLiteral("A")},
                       FaKindLetter(dlg));
    };
    // The shared hook is copied before it is replaced, so that the new one can still send the
    // name.
    const auto baseParams = d.hooks.extraParams;
    d.hooks.extraParams = [baseParams](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        baseParams(dlg, params);
        // These names have to match those used in setupDialog; a control that is not found is sent
        // as null.
        params << qMakePair(QStringLiteral("pVALID_FROM"), FaDateValue(dlg, "de_from"))
               << qMakePair(QStringLiteral("pVALID_TO"), FaDateValue(dlg, "de_to"))
               << qMakePair(QStringLiteral("pTYPE"), FaCheckedLetter(dlg, "rgrp_type"));
    };
    // One block clears every default and makes the current list the default.
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        TZButton *alap = form.AddButton("b_alap", 2001081, QStringLiteral("Alapértelmezett"), [&form] {
            // The right is checked at the click, after the cheaper test for a row.
            if (!form.HasCurrentRow() || !form.CheckEditRight())
                return;
            // The clearing has to come before the setting: the other way round it would wipe the
            // new mark as well. The block commits by itself, so the change does not wait for the
            // caller.
            RegisterExec(
                QStringLiteral("begin update fa_price_list set def = null where def is not null; update "
                               "fa_price_list set def = 'y' where price_list_id = :pid; commit; end;"),
                {{QStringLiteral("pid"), form.currentId}});
            // Marks the register as changed and rereads the list, since the mark has moved between
            // two rows and both show it in the DEF column.
            form.changed = true;
            form.RefreshList();
        });
        Q_UNUSED(alap);
    };
    // Replaces the shared hook, so it calls FaEnableByRows itself. The button is looked up by name
    // and skipped if it is not there; it is off on the row that is already the default, where a
    // click would change nothing.
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
        FaEnableByRows(form, false);
        if (auto *alap = form.findChild<TZButton *>(QStringLiteral("b_alap")))
            alap->setEnabled(form.allowModify && form.HasCurrentRow() &&
                             form.CurrentValue(QStringLiteral("DEF")).toString() != QLatin1String("y"));
    };
    return d;
}

// An interval is priced either per day or at a fixed price, kept as PRICE_UNIT_ID 1 or 2. The
// radio buttons stand for that value and also govern the two day fields.
TRegisterDef PriceTypeDef()
{
    TRegisterDef d = FaBaseDef("fa_price_type", 2001578, "Kölcsönzés intervallumok", "FA_PRICE_TYPE",
                               "fa_price_type", "price_type_id", "PRICE_TYPE_ID");
    // Every interval is listed, one without a name in the language too.
    SetFaCodeList(
        d,
        QStringLiteral("select t.price_type_id, t.price_unit_id, t.orderstr, t.period_from, t.period_to, "
                       "paramsname('FA_PRICE_TYPE', :langid, t.price_type_id) description, "
                       "paramsmemo('FA_PRICE_TYPE', :langid, t.price_type_id) memo, t.deleted from "
                       "fa_price_type t"),
        QStringLiteral("where t.deleted is null"), QStringLiteral("order by t.price_type_id"));
    d.columns = {{QStringLiteral("ORDERSTR"), 2001557, QStringLiteral("Sorrend")},
                 {QStringLiteral("DESCRIPTION"), 2001558, QStringLiteral("Név"), true},
                 {QStringLiteral("PERIOD_FROM"), 2001560, QStringLiteral("Naptól")},
                 {QStringLiteral("PERIOD_TO"), 2001561, QStringLiteral("Napig")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("fa_price_type_insupd"), {2001575, 2001576, 2001577},
                {QStringLiteral("Új kölcsönzési intervallum"),
                 QStringLiteral("Kölcsönzési intervallum módosítása"),
                 QStringLiteral("Kölcsönzési intervallum adatai")},
                QString());
    TRegisterField order{QStringLiteral("e_orderstr"), QStringLiteral("ORDERSTR"),
                         QStringLiteral("pORDERSTR"), 2001566, QStringLiteral("Sorrend")};
    // The sort code is two characters in capitals. The list is still ordered by id, so the code
    // does not affect the order of the query.
    order.maxLength = 2;
    order.upperCase = true;
    order.firstFocus = true;
    order.requiredTextId = 2001573;
    order.requiredText = QStringLiteral("A sorrend megadása kötelező!");
    TRegisterField name = FaNameField(2001567, "Név", 50, 2001574, "A név megadása kötelező!");
    // The sort field already takes the first focus, and FaNameField would claim it too.
    name.firstFocus = false;
    TRegisterField from{QStringLiteral("ce_from"), QStringLiteral("PERIOD_FROM"),
                        QStringLiteral("pPERIOD_FROM"), 2001568, QStringLiteral("Intervallum (nap)")};
    // Both ends are whole days up to 9999.
    from.kind = TFieldKind::Integer;
    from.maximum = 9999;
    TRegisterField to{QStringLiteral("ce_to"), QStringLiteral("PERIOD_TO"), QStringLiteral("pPERIOD_TO"),
                      9604003, QStringLiteral("- (nap)")};
    to.kind = TFieldKind::Integer;
    to.maximum = 9999;
    d.fields = {order, name, FaMemoField(9604002, "Megjegyzés"), from, to};
    d.insertProc = QStringLiteral("FA_INSERT_PRICE_TYPE");
    d.updateProc = QStringLiteral("FA_UPDATE_PRICE_TYPE");
    // "Fix" has no periods: both are 0 and closed; "Days" opens them (not in view mode).
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        // The two buttons share this box as parent, which makes them exclude each other without a
        // button group.
        auto *box = new QGroupBox(GetLangText(2001080, QStringLiteral("Intervallum típus")), dlg.pnl_edit);
        box->setObjectName(QStringLiteral("grp_unit"));
        auto *row = new QHBoxLayout(box);
        auto *day = new QRadioButton(GetLangText(2001069, QStringLiteral("Napi ár")), box);
        day->setObjectName(QStringLiteral("rb_day"));
        auto *fix = new QRadioButton(GetLangText(2001073, QStringLiteral("Fix ár")), box);
        fix->setObjectName(QStringLiteral("rb_fix"));
        row->addWidget(day);
        row->addWidget(fix);
        dlg.editLayout->addWidget(box, dlg.editLayout->rowCount(), 0, 1, 2);
        // Runs again after setupDialog has returned, so it holds the button by pointer copy and
        // the dialog by reference; the connections have the dialog as context and end with it.
        const auto follow = [&dlg, fix] {
            for (const char *name : {"ce_from", "ce_to"})
                if (auto *spin = qobject_cast<QSpinBox *>(dlg.Field(QString::fromLatin1(name)))) {
                    // The days are cleared for a fixed price and are not restored on switching
                    // back: a range of 3 to 7 becomes 0 to 0 and has to be typed again.
                    if (fix->isChecked())
                        spin->setValue(0);
                    spin->setEnabled(!fix->isChecked() && dlg.mode != 2);
                }
        };
        (dlg.extra.value(QStringLiteral("PRICE_UNIT_ID")).toInt() == 2 ? fix : day)->setChecked(true);
        // Called by hand because setChecked does not emit clicked, so the fields would otherwise
        // not match the loaded kind. Any unit other than 2, a missing one included, starts as
        // daily.
        follow();
        QObject::connect(day, &QRadioButton::clicked, &dlg, follow);
        QObject::connect(fix, &QRadioButton::clicked, &dlg, follow);
    };
    const auto baseParams = d.hooks.extraParams;
    d.hooks.extraParams = [baseParams](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        baseParams(dlg, params);
        auto *fix = dlg.findChild<QRadioButton *>(QStringLiteral("rb_fix"));
        // The day button is not consulted: whatever is not fixed is sent as 1.
        params << qMakePair(QStringLiteral("pPRICE_UNIT_ID"), QVariant(fix && fix->isChecked() ? 2 : 1));
    };
    return d;
}

// Uses the same kind letters as the price lists, without "A", and the same pair of setupDialog and
// extraParams to show and send them.
TRegisterDef BorrowTypeDef()
{
    TRegisterDef d = FaBaseDef("fa_borrow_type", 2001203, "Kölcsönzés típusok", "FA_BORROW_TYPE",
                               "fa_borrow_type", "borrow_type_id", "BORROW_TYPE_ID");
    d.logTable = QStringLiteral("FA_borrow_type");
    // Null kinds are read as "E" here, in line with FaKindLetter. The join to params_name leaves
    // out types without a name in the language, and the filter starts with "and" because of the
    // where clause before it.
    SetFaCodeList(
        d,
        QStringLiteral("select b.borrow_type_id, nvl(b.type, 'E') type, b.wkf_not_empty, n.description, "
                       "n.memo, b.deleted from fa_borrow_type b, params_name n where n.table_id = "
                       "get_table_id('FA_BORROW_TYPE') and n.record_id = b.borrow_type_id and n.lang_id = "
                       ":langid"),
        QStringLiteral("and b.deleted is null"), QStringLiteral("order by b.borrow_type_id"));
    d.columns = {{QStringLiteral("DESCRIPTION"), 9604001, QStringLiteral("Név"), true},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("fa_borrow_type_insupd"), {2001597, 2001598, 2001598},
                {QStringLiteral("Kölcsönzés típus"), QStringLiteral("Kölcsönzés típus módosítása"),
                 QStringLiteral("Kölcsönzés típus módosítása")},
                QString());
    TRegisterField workform{QStringLiteral("cbx_need_wkf"), QStringLiteral("WKF_NOT_EMPTY"),
                            QStringLiteral("pWKF_NOT_EMPTY"), 2001594,
                            QStringLiteral("Munkalap ellenőrzése")};
    workform.kind = TFieldKind::Check;
    d.fields = {FaNameField(9604001, "Név", 50, 2001574, "A név megadása kötelező!"),
                FaMemoField(9604002, "Megjegyzés"), workform};
    d.insertProc = QStringLiteral("FA_INSERT_borrow_type");
    d.updateProc = QStringLiteral("FA_UPDATE_borrow_type");
    d.invalidatedLookups = {QStringLiteral("fa_borrow_types")};
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        FaLetterRadios(dlg, "rgrp_type", 2001591, "Típus", 2001969, "Belső,Külső,Szerződéses,Szerviz",
                       {QStringLiteral("I"), QStringLiteral("E"), QStringLiteral("K"), QStringLiteral("S")},
                       FaKindLetter(dlg));
    };
    const auto baseParams = d.hooks.extraParams;
    d.hooks.extraParams = [baseParams](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        baseParams(dlg, params);
        // The box name has to be the one given to FaLetterRadios above; with nothing checked,
        // pTYPE is sent as null.
        params << qMakePair(QStringLiteral("pTYPE"), FaCheckedLetter(dlg, "rgrp_type"));
    };
    return d;
}

// The items take the way past the switch, because their parts come from AddInvItemParts and not
// from a function here. The base description has to be made first, as AddInvItemParts wraps its
// parameter hook.
TRegisterDef MakeDef(TFaCodeTable table)
{
    switch (table) {
    case TFaCodeTable::AssetGroup:
        return AssetGroupDef();
    case TFaCodeTable::AssetState:
        return AssetStateDef();
    case TFaCodeTable::PriceList:
        return PriceListDef();
    case TFaCodeTable::PriceType:
        return PriceTypeDef();
    case TFaCodeTable::BorrowType:
        return BorrowTypeDef();
    case TFaCodeTable::InvItem:
        break;
    }
    TRegisterDef d =
        FaBaseDef("fa_invitem_maintance", 2001700, "Egyéb számlázható tételek", "FA_INVITEM_MAINTANCE",
                  "fa_invitem_maintance", "invitem_maintance_id", "INVITEM_MAINTANCE_ID");
    AddInvItemParts(d);
    return d;
}

} // namespace

// The map is filled on the first call and then lives until the program ends, so the references
// stay valid. A table missing from the list in the loop makes at() throw, so a new one has to be
// added there as well as in MakeDef.
const TRegisterDef &FaCodeTableDef(TFaCodeTable table)
{
    static const std::map<TFaCodeTable, TRegisterDef> defs = [] {
        std::map<TFaCodeTable, TRegisterDef> m;
        for (TFaCodeTable t : {TFaCodeTable::AssetGroup, TFaCodeTable::AssetState, TFaCodeTable::PriceList,
                               TFaCodeTable::PriceType, TFaCodeTable::BorrowType, TFaCodeTable::InvItem})
            m.emplace(t, MakeDef(t));
        return m;
    }();
    return defs.at(table);
}

// Returns the chosen id, or the id passed in when browsing. The description is copied because the
// commit setting belongs to this call and must not end up in the shared one.
int SelectFaCode(TFaCodeTable table, int id, QString &name, const TFaChooseOptions &options)
{
    TRegisterDef def = FaCodeTableDef(table);
    def.commitParam = options.commit;
    // The list checks the view or edit right itself.
    const auto create = [def](QWidget *owner) { return new TMasterRegisterForm(def, owner); };
    if (!options.choosing) {
        // Browsing works on a copy of the name, so neither the caller's name nor its id changes.
        QString kept = name.trimmed();
        ChooseFromRegister(create, id, kept, options.newAllowed, options.modifyAllowed, nullptr,
                           RegisterBrowseOnly(true));
        return id;
    }
    QString chosen = name.trimmed();
    const int result = ChooseFromRegister(create, id, chosen, options.newAllowed, options.modifyAllowed);
    // The name is written back only if something really changed. With id 5 and " Kis " passed in,
    // getting back 5 and "Kis" leaves the caller's text with its spaces.
    if (result != id || chosen != name.trimmed())
        name = chosen;
    return result;
}

// Browses from id 0 with a throwaway name, so nothing is preselected and the result is ignored.
void ShowFaCodeTable(TFaCodeTable table)
{
    QString name;
    TFaChooseOptions options;
    options.choosing = false;
    SelectFaCode(table, 0, name, options);
}

// Ties opener names to tables. The names are lookup keys and follow two patterns, so they have to
// be kept letter for letter. A new table needs a line here to be opened by name.
void RegisterFaCodeTableOpeners()
{
    const struct
    {
        const char *opener;
        TFaCodeTable table;
    } openers[] = {
        {"Open_u_fa_asset_group", TFaCodeTable::AssetGroup},
        {"Open_u_fa_asset_state", TFaCodeTable::AssetState},
        {"Open_u_fa_price_list", TFaCodeTable::PriceList},
        {"Tfa_price_type", TFaCodeTable::PriceType},
        {"Open_u_fa_borrow_type", TFaCodeTable::BorrowType},
        {"Tfa_invitem_maintance", TFaCodeTable::InvItem},
    };
    for (const auto &o : openers) {
        // Copied by value into the handler, because the array is local and gone by the time an
        // opener runs.
        const TFaCodeTable table = o.table;
        TModuleOpeners::Register(QString::fromLatin1(o.opener), [table](QWidget *, const QVariantList &) {
            ShowFaCodeTable(table);
            return true;
        });
    }
}

} // namespace qiro::fleet
