/*
 * Builds the parts that the finance registers' descriptions share, and extends their windows and
 * dialogs with extra controls. The list, field and duplicate helpers only fill in or return
 * description data. Fixed control names tie the helpers together: the duplicate checks point at
 * "e_description" and "e_code", which the name and code fields set, and "b_opening" is found again
 * by the name it was added under. Such a name has to change in both places at once.
 */
#include "finance/desks/financeregister.h"

#include "controls/zbuttons.h"
#include "invoicing/cash/currencystockopening.h"
#include "masterdata/registers/currency.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>

void DescribeFinanceRegisterList(qiro::masterdata::TRegisterDef &d, const QString &field, int textId,
                                 const QString &caption)
{
    // The text begins with "and" and uses the alias t, so it fits only behind an existing where
    // condition in a query that calls the table t.
    d.liveFilter = QStringLiteral("and t.deleted is null");
    // Assigns the whole column list, so columns set before this call are lost; a register with
    // further columns has to append them afterwards.
    d.columns = {{.field = QStringLiteral("DESCRIPTION"),
                  .textId = 1000154,
                  .caption = QStringLiteral("Megnevezés"),
                  .sorted = true},
                 {.field = field, .textId = textId, .caption = caption},
                 {.field = QStringLiteral("DELETED"),
                  .textId = 1000267,
                  .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true}};
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.deleteTextId = 1000141;
}

qiro::masterdata::TRegisterField FinanceNameField(int maxLength)
{
    return {.name = QStringLiteral("e_description"),
            .listField = QStringLiteral("DESCRIPTION"),
            .param = QStringLiteral("pdescription"),
            .labelId = 1000155,
            .label = QStringLiteral("M&egnevezés:"),
            .maxLength = maxLength,
            .requiredTextId = 1000275,
            .requiredText = QStringLiteral("Description required!"),
            .firstFocus = true};
}

qiro::masterdata::TRegisterField FinanceMemoField(int maxLength)
{
    return {.name = QStringLiteral("m_memo"),
            .listField = QStringLiteral("MEMO"),
            .param = QStringLiteral("pmemo"),
            .labelId = 1000157,
            .label = QStringLiteral("Megjegy&zés"),
            .kind = qiro::masterdata::TFieldKind::Memo,
            .maxLength = maxLength};
}

qiro::masterdata::TRegisterField FinanceCodeField(const QString &listField, int maxLength)
{
    return {.name = QStringLiteral("e_code"),
            .listField = listField,
            .param = QStringLiteral("pcode"),
            .labelId = 1000151,
            .label = QStringLiteral("&Kód:"),
            .maxLength = maxLength,
            .upperCase = true,
            .requiredTextId = 1000273,
            .requiredText = QStringLiteral("Code required !")};
}

void CheckFinanceNameDuplicates(qiro::masterdata::TRegisterDef &d, const QString &tableId)
{
    // Only the table id is put into the text, inside the quotes; the language and the typed name
    // stay parameters. The name travels in :pcode, as a code does. Both sides go through upper(),
    // so "Kassza" and "KASSZA" count as the same name.
    d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = get_table_id('%1') "
                                    "and lang_id = :plang and upper(description) = upper(:pcode)")
                         .arg(tableId);
    d.duplicateField = QStringLiteral("e_description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
}

// Fills the same four duplicate fields as the name check, so a description holds one of the two
// checks: the later call replaces the earlier.
void CheckFinanceCodeDuplicates(qiro::masterdata::TRegisterDef &d, const QString &table, const QString &key,
                                const QString &codeColumn)
{
    d.duplicateSql = QStringLiteral("select %1 from %2 where upper(%3) = upper(:pcode)").arg(key, table, codeColumn);
    d.duplicateField = QStringLiteral("e_code");
    d.duplicateTextId = 1002037;
    d.duplicateText = QStringLiteral("Code already exists!");
}

void RegisterFinanceRegisterWindow(const QString &opener,
                                   const std::function<TMasterRegisterForm *(QWidget *owner)> &create)
{
    // The opener runs long after this call has returned, so it keeps its own copy of create. It
    // ignores the owner and arguments it is given and returns true once OpenRegister has returned.
    TModuleOpeners::Register(opener, [create](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister(create);
        return true;
    });
}

void AddOpeningStockButton(TMasterRegisterForm &form, const QString &kind)
{
    // The form is held by reference and its currentId is read at the click, so the button works on
    // the row current at that moment, not on the one current when it was added.
    form.AddButton("b_opening", 1005026, QStringLiteral("Nyitó"), [&form, kind] {
        OpenCurrencyStockOpening(&form, form.currentId, kind, true);
    });
}

void UpdateOpeningStockButton(TMasterRegisterForm &form)
{
    // Does nothing on a form without the button. The row test comes first, so DEVIZA is read only
    // when there is a row. With home currency 1, a row in currency 3 enables the button, and a row
    // in currency 1 or no row disables it.
    if (auto *opening = form.findChild<TZButton *>(QStringLiteral("b_opening")))
        opening->setEnabled(form.HasCurrentRow() && form.CurrentValue(QStringLiteral("DEVIZA")).toInt() !=
                                                        Tdata_mod::Instance()->DefaultCurrencyData().currency_id);
}

QHBoxLayout *ReplaceRegisterField(TMasterEditDialog &dialog, const QString &field, const char *rowName)
{
    // The field must exist and sit in editLayout: for a control that is not there, getItemPosition
    // leaves the zeros and the row would land in cell 0, 0. A field at row 3, column 1 gets its
    // replacement at 3, 1. The two spans are read only because the call asks for them.
    QWidget *anchor = dialog.Field(field);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    dialog.editLayout->getItemPosition(dialog.editLayout->indexOf(anchor), &row, &column, &rowSpan, &columnSpan);
    anchor->hide();
    auto *holder = new QWidget(dialog.pnl_edit);
    holder->setObjectName(QLatin1String(rowName));
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    dialog.editLayout->addWidget(holder, row, column);
    if (QLabel *label = dialog.FieldLabel(field))
        label->setBuddy(holder);
    // The layout is empty and belongs to the holder; the caller adds the controls.
    return layout;
}

void AddCurrencyChooserKey(TMasterEditDialog &dialog, const QString &field)
{
    // The description is filled by the chooser but dropped here, as the key handler passes on only
    // the chooser's return value.
    dialog.AddChooserKey(field, [](int current) {
        QString description;
        return ChooseCurrency(current, description, false, false);
    });
}
