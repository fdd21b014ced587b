/*
 * Describes the cash desk register to the generic register window: the list statement, the
 * dialog's fields and the hooks that fit both to cash desks. When the dialog opens, setupDialog
 * reworks the plain fields: the prefixes get their check and chooser, the print type becomes a
 * list, and some fields show only in certain localisations. The helpers share state through the
 * dialog's extra values, where the checked prefix ids and the mark of a desk with documents are
 * kept, and they find each other's widgets by object name. On saving, validate finishes the prefix
 * checks still open, extraParams corrects the print type, and afterWrite stores the print order
 * once the desk is written. The list window has its own path: the site filter rewrites the last
 * line of the statement before the query opens.
 */
#include "finance/desks/cashdesks.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zdbchecklist.h"
#include "controls/zmessagedlg.h"
#include "documents/prefixes/prefixchooser.h"
#include "finance/desks/financeregister.h"
#include "finance/desks/fm40settings.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/lookupadapters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::masterdata;

namespace {

// The print order of the desk's copies: its rows by their place, as names with their kind.
void CdBuildPrintOrder(TMasterEditDialog &dialog)
{
    // The group, the list and the buttons hang under the dialog's edit panel, which owns them. The
    // object names matter: CdWritePrintOrder looks for "lb_print_order" when saving, and the print
    // type's handler shows or hides "gb_print_order".
    auto *group = new QGroupBox(GetLangText(1100609, QStringLiteral("Bizonylat nyomtatás sorrendje")), dialog.pnl_edit);
    group->setObjectName(QStringLiteral("gb_print_order"));
    auto *list = new QListWidget(group);
    list->setObjectName(QStringLiteral("lb_print_order"));
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setMaximumHeight(80);
    auto *up = new QPushButton(GetLangText(1000776, QStringLiteral("Fel")), group);
    up->setObjectName(QStringLiteral("b_up"));
    auto *down = new QPushButton(GetLangText(1000777, QStringLiteral("Le")), group);
    down->setObjectName(QStringLiteral("b_down"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    dialog.editLayout->addWidget(group, dialog.editLayout->rowCount(), 0, 1, 2);
    // Only a stored desk has an order to read. For a new desk the list stays empty, and
    // CdWritePrintOrder then has nothing to write.
    if (dialog.recordId > 0)
        for (const QVariantMap &r : RegisterQueryRows(
                 QStringLiteral("select s.type_id, paramsname('cashier_print_type', :lang_id, t.id) name, s.sequence "
                                "from cashier_print_s s join cashier_print_type t on t.id = s.type_id where "
                                "s.cash_id = :pcash_id order by s.sequence"),
                 {{QStringLiteral("lang_id"), dialog.langId}, {QStringLiteral("pcash_id"), dialog.recordId}})) {
            // The item shows the name and carries the kind's id as user data, so the id travels
            // with the item however it is moved, and saving needs no second lookup.
            auto *item = new QListWidgetItem(r.value(QStringLiteral("NAME")).toString(), list);
            item->setData(Qt::UserRole, r.value(QStringLiteral("TYPE_ID")));
        }
    // Up needs a row above, Down a row below. With three rows, row 0 allows only Down, row 1 both,
    // row 2 only Up. With nothing selected the row is -1, and the test row >= 0 keeps Down closed,
    // since -1 + 1 < 3 alone would open it.
    const auto updateButtons = [list, up, down] {
        const int row = list->currentRow();
        up->setEnabled(row > 0);
        down->setEnabled(row >= 0 && row + 1 < list->count());
    };
    // Called once by hand, because the signal connected next comes only when the current row
    // changes.
    updateButtons();
    QObject::connect(list, &QListWidget::currentRowChanged, group, updateButtons);
    // Moves the selected row by one place, -1 up or 1 down. Without a selection, or when the
    // target lies outside the list, nothing happens, so the list is not taken apart for a move
    // that cannot end.
    const auto move = [list, updateButtons](int by) {
        const int row = list->currentRow();
        if (row < 0 || row + by < 0 || row + by >= list->count())
            return;
        // takeItem hands the item over to the caller, and insertItem gives it back to the list.
        // Nothing may return between the two, or the item would be lost from the order and leaked.
        QListWidgetItem *item = list->takeItem(row);
        list->insertItem(row + by, item);
        // Taking the item out moved the selection to another row. It is set back on the moved
        // item, so that repeated clicks carry the same row further.
        list->setCurrentRow(row + by);
        // currentRowChanged can come while the list is one item short, and the buttons are then
        // worked out from the wrong count. This call sets them for the complete list.
        updateButtons();
    };
    QObject::connect(up, &QPushButton::clicked, group, [move] { move(-1); });
    QObject::connect(down, &QPushButton::clicked, group, [move] { move(1); });
}

// Writes the order as the list shows it: each kind's place counted from 1.
void CdWritePrintOrder(TMasterEditDialog &dialog)
{
    // The list is looked up by name, since this runs as a hook that gets only the dialog. Without
    // the list nothing is written.
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lb_print_order"));
    if (!list)
        return;
    // One call for each row, from top to bottom. If the list shows the kinds 7, 3 and 5 in that
    // order, they are stored with the sequences 1, 2 and 3, and the list statement's "order by
    // s.sequence" brings them back in the same order.
    for (int i = 0; i < list->count(); ++i)
        RunRegisterProc(QStringLiteral("update_CASHIER_PRINT_S"),
                        {{QStringLiteral("pcash_id"), dialog.recordId},
                         {QStringLiteral("psequence"), i + 1},
                         {QStringLiteral("ptype_id"), list->item(i)->data(Qt::UserRole)}});
}

// The print type list: the kinds of the cash voucher's print (copies and page breaks);
// Delete leaves none chosen.
class CdPrintTypeBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    // Delete is taken here and not passed to the base class. Index -1 then means no print type:
    // the handler in CdBuildPrintType leaves the spin box alone, and the extraParams hook sends a
    // null.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Delete) {
            setCurrentIndex(-1);
            return;
        }
        QComboBox::keyPressEvent(event);
    }
};

// Puts a list of named choices in the place of the number field. The spin box goes on mirroring
// the chosen index, so code that reads the field by its name still gets a number; only "nothing
// chosen" has no place in it and is handled in extraParams.
void CdBuildPrintType(TMasterEditDialog &dialog)
{
    auto *spin = qobject_cast<QSpinBox *>(dialog.Field(QStringLiteral("se_print_typ")));
    QHBoxLayout *row = ReplaceRegisterField(dialog, QStringLiteral("se_print_typ"), "pnl_print_typ");
    auto *box = new CdPrintTypeBox(dialog.pnl_edit);
    box->setObjectName(QStringLiteral("cb_print_typ"));
    // The index of an entry is the value stored for the desk, 0 to 3. Changing the order of these
    // entries, or putting one in between, would change the meaning of the desks already stored; a
    // new one belongs at the end, with the bound below and the field's maximum raised.
    box->addItems({GetLangText(1000926, QStringLiteral("3 példány egy lapon")),
                   GetLangText(1000927, QStringLiteral("3 példány külön lapon")),
                   GetLangText(1000928, QStringLiteral("1 példány")),
                   GetLangText(1005889, QStringLiteral("2 példány külön lapon"))});
    // A desk stored without a print type, and a new desk, start on the first.
    const QVariant stored = dialog.extra.value(QStringLiteral("PRINT_TYP"));
    // A stored number outside the list is brought to its nearest end: 7 selects index 3 and -1
    // selects index 0. Without the bound the box could stand empty, and saving would replace the
    // stored number with a null.
    box->setCurrentIndex(stored.isNull() || !stored.isValid() ? 0 : qBound(0, stored.toInt(), 3));
    row->addWidget(box, 1);
    // Index -1 is not passed to the spin box, which keeps its last number. The print order group
    // is shown only for index 0, the three copies on one page; for another choice, and for none,
    // it is hidden.
    QObject::connect(box, &QComboBox::currentIndexChanged, &dialog, [&dialog, spin](int index) {
        if (spin && index >= 0)
            spin->setValue(index);
        if (QWidget *group = dialog.findChild<QWidget *>(QStringLiteral("gb_print_order")))
            group->setVisible(index == 0);
    });
}

// The receipt and the payment prefix fields. Each holds a prefix value (its text) and,
// in the dialog's extra values, the id of the prefix it was checked as: 0 until the
// typed text passed the check, and again whenever the text changes.
struct CdPrefixField
{
    // Name of the register field, under which the dialog returns both the edit and its text.
    const char *field;
    // Key of the checked id in the dialog's extra values. The list statement selects the desk's
    // stored prefix ids under the same names.
    const char *idKey;
    int inOut; // 1 receipt, 2 payment
};
// Receipt comes first, so saving checks it first and its refusal is the one the user sees when
// both are missing.
constexpr CdPrefixField kCdPrefixFields[] = {{"e_prefix_in", "PREFIX_IN_ID", 1},
                                             {"e_prefix_out", "PREFIX_OUT_ID", 2}};

// A key not set yet reads as 0, the same as a prefix not checked, so callers need no separate test
// for it.
int CdPrefixId(const TMasterEditDialog &dialog, const CdPrefixField &f)
{
    return dialog.extra.value(QLatin1String(f.idKey)).toInt();
}

// The site of a desk with documents stays, and so does the site of a desk holding a
// chosen prefix: the prefix fixes it. Emptying both prefixes frees it again.
void CdApplySiteRule(TMasterEditDialog &dialog)
{
    // CD_IN_USE is put in by the setupDialog hook and has to be there before the first call. For a
    // desk without documents the ids decide: with 12 and 0 the site is closed, with 0 and 0 it is
    // open.
    bool fixed = dialog.extra.value(QStringLiteral("CD_IN_USE")).toBool();
    for (const CdPrefixField &f : kCdPrefixFields)
        fixed = fixed || CdPrefixId(dialog, f) > 0;
    // Only the enabled state changes, the chosen site stays as it is.
    if (QWidget *site = dialog.Field(QStringLiteral("dbl_site")))
        site->setEnabled(!fixed);
}

// The one way to put a text and its id into a prefix field together. Refusals use it with an empty
// text and 0, the chooser with the picked prefix.
void CdSetPrefix(TMasterEditDialog &dialog, const CdPrefixField &f, const QString &value, int id)
{
    // The text first: changing it clears the id.
    dialog.SetValue(QLatin1String(f.field), value);
    // The text change above ran the textChanged handler, which set the id to 0, so the right id
    // has to be written afterwards. With an unchanged text the handler does not run, and the id is
    // still written here.
    dialog.extra.insert(QLatin1String(f.idKey), id);
    // While the id stood at 0 the handler may have opened the site field, so the rule is applied
    // again with the final id.
    CdApplySiteRule(dialog);
}

// The dialog's site as the prefix chooser starts from it.
class CdSiteChoice : public qiro::LookupChoice
{
public:
    // Keeps a reference to the dialog, so the values are read when asked for and an object of this
    // class must not outlive the dialog. It is used as a local variable in CdCheckPrefix.
    explicit CdSiteChoice(const TMasterEditDialog &dialog) : m_dialog(dialog) {}
    // isHidden asks about the field's own setting, not whether it is on the screen at the moment.
    // A dialog without the field counts as not showing it.
    bool IsShown() const override
    {
        const QWidget *site = m_dialog.Field(QStringLiteral("dbl_site"));
        return site && !site->isHidden();
    }
    // No chosen site is handed on as a null value, not as 0, and CdCheckPrefix tests for that null
    // before it takes over the prefix's site.
    QVariant KeyValue() const override
    {
        const int site = m_dialog.Value(QStringLiteral("dbl_site")).toInt();
        return site > 0 ? QVariant(site) : QVariant();
    }

private:
    const TMasterEditDialog &m_dialog;
};

// The prefix check of a field, run when the field is left with an unchecked text, by its
// "..." button and before saving: a typed value must be a cash desk prefix of the
// field's direction and of the chosen site, or is made on Yes; without one the chooser
// offers the group's prefixes; a prefix another desk uses is refused. Every refusal
// empties the field. True when the field holds a prefix afterwards.
bool CdCheckPrefix(TMasterEditDialog &dialog, const CdPrefixField &f)
{
    const QString field = QLatin1String(f.field);
    // Empties the field first, which also clears its id and may open the site, and then lets the
    // dialog refuse with the message at this field. The dialog's answer is passed on as the result
    // of the check.
    const auto refuse = [&](int textId, const QString &text) {
        CdSetPrefix(dialog, f, QString(), 0);
        return dialog.Refuse(textId, text, field);
    };
    // With an id already held, the lookup and the chooser are both skipped and only the tests
    // further down run. With 0, the text decides: a typed one is looked up, an empty one goes
    // straight to the chooser.
    int id = CdPrefixId(dialog, f);
    const QString value = dialog.Text(field).trimmed();
    if (id == 0 && !value.isEmpty()) {
        // A prefix gives one row for each of its sites, so one kept for the sites 3 and 5 comes
        // back twice. Where prefix_site has no row, the prefix's own site_id stands in. Prefixes
        // marked as deleted are not found and count as not existing.
        const QList<QVariantMap> found = RegisterQueryRows(
            QStringLiteral(
                "select p.prefix_id, p.in_out, p.prefix_group_id, coalesce(s.site_id, p.site_id) site_id "
                "from prefix p left join prefix_site s on s.prefix_id = p.prefix_id "
                "where p.prefix_value = :pprefix and p.deleted is null"),
            {{QStringLiteral("pprefix"), value}});
        const int site = dialog.Value(QStringLiteral("dbl_site")).toInt();
        if (!found.isEmpty()) {
            // Group, direction and id are read from the first row, because the rows of one prefix
            // differ only in the site. Group 19 also goes to insert_prefix and to the chooser
            // below; the three have to agree, or a prefix made here would be refused at the next
            // check.
            const QVariantMap &first = found.first();
            if (first.value(QStringLiteral("PREFIX_GROUP_ID")).toInt() != 19)
                return refuse(1012863, QStringLiteral("A prefix nem pénztár prefix!"));
            if (first.value(QStringLiteral("IN_OUT")).toInt() != f.inOut)
                return refuse(1012889, QStringLiteral("A prefix iránya nem megfelelő!"));
            // A prefix without a site belongs to none of them.
            if (site > 0 && std::none_of(found.begin(), found.end(), [site](const QVariantMap &r) {
                    // A null site reads as 0 and cannot equal a chosen site, which is above 0.
                    // With site 4 chosen, rows for 3 and 5 are refused, while rows for 3 and 4
                    // pass. With no site chosen the test is left out, and the prefix's site may be
                    // taken over further down.
                    return r.value(QStringLiteral("SITE_ID")).toInt() == site;
                }))
                return refuse(1012890, QStringLiteral("A prefix másik telephelyhez tartozik!"));
            id = first.value(QStringLiteral("PREFIX_ID")).toInt();
        } else if (AppMessageDlg(
                       GetLangText(1012861, QStringLiteral("A(z) %s prefix nem létezik. Létrehozza?"))
                           .replace(QLatin1String("%s"), value),
                       mtConfirmation, mbYes | mbNo) == mrYes) {
            // The new prefix gets the field's own direction and the desk's description as it
            // stands in the dialog, saved or not. It is made at once, before the desk is saved, so
            // it stays even when the dialog is then cancelled.
            QList<QPair<QString, QVariant>> params = {
                {QStringLiteral("pgroup"), 19},
                {QStringLiteral("pser_length"), 5},
                {QStringLiteral("plang"), dialog.langId},
                {QStringLiteral("pdescription"), dialog.Text(QStringLiteral("e_description"))},
                {QStringLiteral("pprefix"), value},
                {QStringLiteral("pin_out"), f.inOut}};
            // The sites go as a list with a comma after each number, so site 4 is sent as "4,".
            // Without a chosen site the parameter is left out.
            if (site > 0)
                params.append({QStringLiteral("psites"), QString::number(site) + u','});
            // The procedure returns the new id in "pid". If none comes back the id is 0, and the
            // chooser opens next.
            id = RunRegisterProc(QStringLiteral("insert_prefix"), params, {QStringLiteral("pid")})
                     .value(QStringLiteral("pid"))
                     .toInt();
        } else {
            // On No the typed text is cleared and the id stays 0, so the chooser below offers the
            // existing prefixes instead.
            CdSetPrefix(dialog, f, QString(), 0);
        }
        // The text in the field is already the right one, so only the id is written. Setting the
        // text as well could run textChanged and clear the id again.
        if (id > 0)
            dialog.extra.insert(QLatin1String(f.idKey), id);
    }
    if (id == 0) {
        // No prefix yet: one of the group's, of the field's direction, from the chooser.
        const CdSiteChoice site(dialog);
        int chosen = 0;
        // The chooser returns the prefix's text and puts its id into "chosen", which starts at 0.
        // If it is still 0 afterwards, nothing was picked: the field is emptied and the check
        // fails without a message of its own.
        const QString picked = ChoosePrefixForSite(19, f.inOut, chosen, false, false, &site);
        if (chosen <= 0) {
            CdSetPrefix(dialog, f, QString(), 0);
            return false;
        }
        CdSetPrefix(dialog, f, picked, chosen);
        id = chosen;
    }
    // Looks in both columns, so a prefix that serves another desk in the other direction is taken
    // as well. Desks marked as deleted also count, as the statement does not leave them out. The
    // comparison with recordId lets a desk keep the prefix it already holds.
    const QVariantMap user = RegisterQueryRow(
        QStringLiteral(
            "select ptar_id, paramsname('PTAR_ROGZ', def_language(), ptar_id) ptar_nev from ptar_rogz "
            "where prefix_in = :pprefix or prefix_out = :pprefix order by ptar_id"),
        {{QStringLiteral("pprefix"), id}});
    if (!user.isEmpty() && user.value(QStringLiteral("PTAR_ID")).toInt() != dialog.recordId)
        return refuse(0,
                      GetLangText(1012888, QStringLiteral("A prefixet már a(z) %s használja!"))
                          .replace(QLatin1String("%s"), user.value(QStringLiteral("PTAR_NEV")).toString()));
    // A desk without a site yet takes the prefix's: the prefix fixes the site from now on,
    // so it must not stay empty (a typed prefix too, or the desk could not be saved).
    const CdSiteChoice site(dialog);
    // A hidden site field is left alone, and so is a site already chosen. Only an empty one that
    // the user can see is filled.
    if (site.IsShown() && site.KeyValue().isNull()) {
        const int prefixSite =
            RegisterQueryRow(
                QStringLiteral("select coalesce(s.site_id, p.site_id) site_id from prefix p left join "
                               "prefix_site s on s.prefix_id = p.prefix_id where p.prefix_id = :prefix_id"),
                {{QStringLiteral("prefix_id"), id}})
                .value(QStringLiteral("SITE_ID"))
                .toInt();
        // If neither the prefix nor prefix_site names a site, the number is 0 and the field stays
        // empty; validateLast then asks the user for one.
        if (prefixSite > 0)
            dialog.SetValue(QStringLiteral("dbl_site"), prefixSite);
    }
    // The typed path wrote its id straight into the extra values, so the site is closed only here.
    // It has to come after the site was filled in.
    CdApplySiteRule(dialog);
    return true;
}

// Runs a prefix check, showing a server error instead of passing it on.
bool CdCheckPrefixShown(TMasterEditDialog &dialog, const CdPrefixField &f)
{
    // For the calls that come from Qt events, the "..." button and leaving the field: an exception
    // must not pass out of a handler into Qt's event loop. The validate hook calls CdCheckPrefix
    // directly instead, and there an error goes on to its caller.
    try {
        return CdCheckPrefix(dialog, f);
    } catch (const std::exception &e) {
        ShowRegisterError(&dialog, e);
        return false;
    }
}

// Leaving a prefix field with an unchecked text checks it, unless the user is leaving for
// "Mégsem". The check runs after the focus has moved, not inside the focus change.
class CdPrefixLeave : public QObject
{
public:
    // The dialog is the parent, so the filter lives as long as the dialog it refers to. The field
    // description is copied, which is cheap, as it holds two pointers to literals and a number.
    CdPrefixLeave(TMasterEditDialog &dialog, const CdPrefixField &f)
        : QObject(&dialog), m_dialog(dialog), m_field(f)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // When the focus goes to "Mégsem" no check is queued; otherwise a user giving up would
        // first have to answer its messages. The check itself may open windows and move the focus,
        // so it waits in the event queue. With this object as the context, the queued call is
        // dropped if the dialog is destroyed first.
        if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != m_dialog.btn_Cancel)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Everything is asked again when the call runs, since the dialog may have
                    // closed or the "..." button may have checked the text in the meantime. An
                    // empty text is left alone, or merely tabbing through an empty field would
                    // open the chooser.
                    if (m_dialog.isVisible() && CdPrefixId(m_dialog, m_field) == 0 &&
                        !m_dialog.Text(QLatin1String(m_field.field)).trimmed().isEmpty())
                        CdCheckPrefixShown(m_dialog, m_field);
                },
                Qt::QueuedConnection);
        // The event is only watched and goes on to the edit, which still has to handle the loss of
        // focus itself.
        return QObject::eventFilter(watched, event);
    }

private:
    TMasterEditDialog &m_dialog;
    CdPrefixField m_field;
};

// A "..." button right of a field of the dialog, named after it.
QToolButton *CdAddFieldButton(TMasterEditDialog &dialog, QWidget *field)
{
    auto *button = new QToolButton(dialog.pnl_edit);
    // The name follows the field: "e_prefix_in" gets the button "e_prefix_in_choose".
    button->setObjectName(field->objectName() + QStringLiteral("_choose"));
    button->setText(QStringLiteral("..."));
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // The field has to be in the edit layout still, as its cell is read from there. The button
    // goes into the first column after it: a field in column 1 with a span of 1 gets its button in
    // column 2.
    dialog.editLayout->getItemPosition(dialog.editLayout->indexOf(field), &row, &column, &rowSpan,
                                       &columnSpan);
    dialog.editLayout->addWidget(button, row, column + columnSpan);
    return button;
}

// The cash machine's folder is chosen in a folder dialog that starts at the folder named.
void CdAddMachineFolderButton(TMasterEditDialog &dialog, bool shown)
{
    auto *edit = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_cassa_dir")));
    if (!edit)
        return;
    QToolButton *choose = CdAddFieldButton(dialog, edit);
    // The button is no register field of its own, so it does not follow SetFieldVisible and is
    // given the same condition as the field.
    choose->setVisible(shown);
    QObject::connect(choose, &QToolButton::clicked, edit, [edit] {
        // The variable carries the start folder in and the chosen one out. The edit is changed
        // only when the dialog reports a choice, so cancelling keeps the old folder.
        QString folder = edit->text();
        if (SelectFolderDialog(folder))
            edit->setText(folder);
    });
}

// The fields of the Czech electronic sales records in a group of their own, where they
// stood in the dialog.
void CdGroupEetFields(TMasterEditDialog &dialog, bool shown)
{
    // Moves the fields and their labels from the edit layout into the group's own. They stay
    // register fields and are still read and saved by name; only their place changes.
    auto *group = new QGroupBox(GetLangText(2060343, QStringLiteral("EET paraméterek")), dialog.pnl_edit);
    group->setObjectName(QStringLiteral("gb_eet"));
    auto *layout = new QGridLayout(group);
    // Row of the first field found, where the group will stand; -1 means none found yet.
    int first = -1;
    int line = 0;
    for (const char *name : {"e_eet_name", "e_eet_site", "e_eet_id"}) {
        QWidget *field = dialog.Field(QLatin1String(name));
        if (!field)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // The position is read before the field is taken out, because afterwards the layout no
        // longer knows it.
        dialog.editLayout->getItemPosition(dialog.editLayout->indexOf(field), &row, &column, &rowSpan,
                                           &columnSpan);
        if (first < 0)
            first = row;
        dialog.editLayout->removeWidget(field);
        if (QLabel *label = dialog.FieldLabel(QLatin1String(name))) {
            dialog.editLayout->removeWidget(label);
            layout->addWidget(label, line, 0);
        }
        layout->addWidget(field, line++, 1);
    }
    // The group takes over the first field's row, or goes below everything when no field was
    // found.
    dialog.editLayout->addWidget(group, first < 0 ? dialog.editLayout->rowCount() : first, 0, 1, 2);
    // The fields are now children of the group, so hiding it hides them with their labels and
    // leaves no empty frame.
    group->setVisible(shown);
}

// The make list offers the system's makes (the desk's own make stays, whatever it is).
void CdKeepSystemMakes(TMasterEditDialog &dialog)
{
    // Removes entries from the filled list of the field. If the system's makes cannot be had,
    // because there is no data module, no source or the data set is not open, the list stays
    // whole.
    auto *makes = qobject_cast<QComboBox *>(dialog.Field(QStringLiteral("dbl_brand")));
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    TDataSource *source = base ? base->GetSystemBrandsDS(0) : nullptr;
    TDataSet *system = source ? source->DataSet() : nullptr;
    if (!makes || !system || !system->Active())
        return;
    QSet<int> kept;
    // The walk starts from the first record, wherever the data set stood before, and leaves it at
    // its end.
    for (system->First(); !system->Eof(); system->Next())
        kept.insert(system->FieldByName(QStringLiteral("BRAND_ID"))->AsInteger());
    // Read before anything is removed, since removing entries can change the current one.
    const int own = makes->currentData().toInt();
    // Goes from the end to the start, so that removing an entry does not shift those still to be
    // tested. With the makes 1, 2 and 3, the desk's own make 3 and 1 the only system make, just 2
    // goes. An entry without a make, read as 0, stays.
    for (int i = makes->count() - 1; i >= 0; --i) {
        const int make = makes->itemData(i).toInt();
        if (make > 0 && make != own && !kept.contains(make))
            makes->removeItem(i);
    }
}

// Gives both prefix fields their check on leaving, the reset on typing and the "..." button.
// CD_IN_USE must be set before this runs, because the site rule is applied here.
void CdBuildPrefixFields(TMasterEditDialog &dialog)
{
    for (const CdPrefixField &f : kCdPrefixFields) {
        auto *edit = qobject_cast<QLineEdit *>(dialog.Field(QLatin1String(f.field)));
        if (!edit)
            continue;
        edit->installEventFilter(new CdPrefixLeave(dialog, f));
        // A checked id belongs to exactly the text it was checked with. One letter typed after a
        // prefix with the id 12 sets the id to 0, which may open the site again and makes leaving
        // the field look the new text up.
        QObject::connect(edit, &QLineEdit::textChanged, &dialog, [&dialog, f] {
            dialog.extra.insert(QLatin1String(f.idKey), 0);
            CdApplySiteRule(dialog);
        });
        QToolButton *choose = CdAddFieldButton(dialog, edit);
        QObject::connect(choose, &QToolButton::clicked, &dialog,
                         [&dialog, f] { CdCheckPrefixShown(dialog, f); });
    }
    // Applied once at the start, for the ids and the documents a stored desk already has.
    CdApplySiteRule(dialog);
    // Both prefixes are required, except for a cash automat.
    auto *automat = qobject_cast<QCheckBox *>(dialog.Field(QStringLiteral("chk_automata")));
    // Shows the same rule that the validate hook enforces; the two have to be changed together. If
    // the dialog has no automat field, the prefixes count as required.
    const auto markPrefixes = [&dialog, automat] {
        for (const CdPrefixField &f : kCdPrefixFields)
            if (QWidget *edit = dialog.Field(QLatin1String(f.field)))
                MarkRequiredControl(edit)->SetRequired(!(automat && automat->isChecked()));
    };
    markPrefixes();
    if (automat)
        QObject::connect(automat, &QCheckBox::toggled, &dialog, markPrefixes);
}

// A desk is kept in a currency only while "Devizanem" is ticked: unticked, the currency
// is closed and emptied. A desk with documents keeps both as they are.
void CdFollowCurrencyTick(TMasterEditDialog &dialog, bool inUse)
{
    // For a desk with documents it returns before connecting anything, so the tick and the
    // currency stay closed as setupDialog left them.
    auto *tick = qobject_cast<QCheckBox *>(dialog.Field(QStringLiteral("chk_dev_tip")));
    QWidget *currency = dialog.Field(QStringLiteral("dbl_deviza"));
    if (!tick || !currency || inUse)
        return;
    currency->setEnabled(tick->isChecked());
    // The currency is emptied and not just closed, otherwise a desk no longer kept in a currency
    // would be saved with the old one. Ticking again opens the field empty, and validate then asks
    // for a currency.
    QObject::connect(tick, &QCheckBox::toggled, &dialog, [&dialog, currency](bool on) {
        currency->setEnabled(on);
        if (!on)
            dialog.SetValue(QStringLiteral("dbl_deviza"), QVariant());
    });
}

// The desks of the ticked sites above the list (the user's sites, the current one ticked
// at first); a site unticked or ticked counts once the drop-down closes, and "Mind" ticks
// them all.
void CdAddSiteFilter(TMasterRegisterForm &form)
{
    // Builds the row above the list. CdApplySiteFilter later finds the box by its name "dbc_site"
    // and reads the ticks from it.
    Tdata_mod *dm = Tdata_mod::Instance();
    auto *sites = new TZDBCheckComboBox(&form);
    sites->setObjectName(QStringLiteral("dbc_site"));
    sites->SetKeyField(QStringLiteral("SITE_ID"));
    sites->SetListField(QStringLiteral("SITE_NAME"));
    sites->SetExclusiveSelect(false);
    sites->SetUseMultipleText(true);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        sites->SetListSource(base->GetUserSitesDS());
        OpenLookupListQuiet(sites);
    }
    // Without a current site nothing is ticked, and the filter takes that as no restriction.
    if (dm && dm->CurrentSiteId() > 0)
        CheckComboSelectKeys(sites, QString::number(dm->CurrentSiteId()), QStringLiteral(","), true);
    auto *all = new QCheckBox(GetLangText(1003302, QStringLiteral("Mind")), &form);
    all->setObjectName(QStringLiteral("cb_all_sites"));
    auto *label = new QLabel(GetLangText(1000101, QStringLiteral("Telephely")), &form);
    label->setBuddy(sites);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(sites, 1);
    row->addWidget(all);
    // Relies on the form's layout being a vertical box, as the cast is not checked. Index 0 puts
    // the row above what is already there.
    static_cast<QVBoxLayout *>(form.layout())->insertLayout(0, row);
    // Only an installation of several sites chooses among them.
    const bool shown = dm && dm->IsMultiSite();
    // Hiding is also what switches the filter off: CdApplySiteFilter ignores a hidden box, so with
    // a single site the ticks set above restrict nothing.
    for (QWidget *w :
         {static_cast<QWidget *>(label), static_cast<QWidget *>(sites), static_cast<QWidget *>(all)})
        w->setVisible(shown);
    QObject::connect(sites, &TZCustomDBLookupComboBox::OnCloseUp, &form, [&form] { form.RefreshList(); });
    // Only ticking acts; taking the tick away leaves the sites as they are. The list is refreshed
    // here because no drop-down closes that would do it.
    QObject::connect(all, &QCheckBox::toggled, &form, [&form, sites](bool on) {
        if (!on)
            return;
        SelectAllCheckCombo(sites);
        form.RefreshList();
    });
}

// Some but not all of the sites ticked: only their desks.
void CdApplySiteFilter(TMasterRegisterForm &form, TZRpcClientDBQuery &query)
{
    // Stays empty unless the box is shown and partly ticked. With three sites in the box, two
    // ticked give a condition on t.site_id, while none or all three give none.
    QString condition;
    auto *sites = form.findChild<TZDBCheckComboBox *>(QStringLiteral("dbc_site"));
    if (sites && !sites->isHidden()) {
        const qiro::CheckComboOf box(sites);
        if (box.CheckedCount() > 0 && box.CheckedCount() < box.RowCount())
            AppendCheckComboFilter(box, QStringLiteral("and "), QStringLiteral("t.site_id"), condition, false,
                                   false);
    }
    // The last line of the list statement is kept free for this condition. It is replaced at each
    // opening, also with an empty text, so an earlier choice does not linger and conditions do not
    // pile up. A line added to the statement must go before it.
    QStringList sql = query.Sql();
    sql.last() = condition;
    query.SetSql(sql);
}

} // namespace

// The definition is built at the first call and kept until the program ends, so the reference may
// be held by the windows. The hooks capture nothing and get the form or dialog they work on as an
// argument.
const TRegisterDef &CashDeskRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("bursary_frm"), 1000392, QStringLiteral("Pénztárhelyek"),
                    QStringLiteral("html/ptar_hely.html"));
        d.SetTable(QStringLiteral("PTAR_ROGZ"), QStringLiteral("ptar_rogz"), QStringLiteral("ptar_id"),
                   QStringLiteral("PTAR_ID"));
        // The left joins keep desks without prefixes in the list. Each prefix comes twice, as text
        // for the field and as id for the extra values. The "where 1 = 1" lets each later line
        // start with "and", whether the others are filled or not.
        d.listSql = {
            QStringLiteral(
                "select t.ptar_id, paramsname('PTAR_ROGZ', :langid, t.ptar_id) description, "
                "paramsmemo('PTAR_ROGZ', :langid, t.ptar_id) memo, t.dev_tip, t.deviza, "
                "paramsname('CURRENCY', :langid, t.deviza) devizanem, t.print_typ, "
                "pi.prefix_value prefix_in, po.prefix_value prefix_out, t.prefix_in prefix_in_id, "
                "t.prefix_out prefix_out_id, t.brand_id, t.cashmachine, "
                "t.automata, t.cassa_dir, t.file_name, t.eet_cashdesk_id, t.eet_cashdesk_name, "
                "t.eet_site_id, t.site_id, "
                "(select min(d.document_guid) from cash_doc_cache d where d.ptar_id = "
                "t.ptar_id) in_use, t.deleted"),
            QStringLiteral("  from ptar_rogz t left join prefix pi on pi.prefix_id = t.prefix_in"),
            QStringLiteral("  left join prefix po on po.prefix_id = t.prefix_out where 1 = 1"),
            QStringLiteral("and t.deleted is null"),
            QString(), // the ticked sites
        };
        // Counted from 0, this is the line "and t.deleted is null". A line put in before it moves
        // the number.
        d.filterLine = 3;
        DescribeFinanceRegisterList(d, QStringLiteral("DEVIZANEM"), 1000106, QStringLiteral("Devizanem"));
        CheckFinanceNameDuplicates(d, QStringLiteral("PTAR_ROGZ"));
        d.viewRight = QStringLiteral("cash_desk_view");
        d.editRight = QStringLiteral("penzt_torzs_karb");
        d.SetDialog(QStringLiteral("bursary_insupd_frm"), {1000393, 1000394, 1000395},
                    {QStringLiteral("Új pénztárhely"), QStringLiteral("Pénztárhely módosítása"),
                     QStringLiteral("Pénztárhely")},
                    QString());
        TRegisterField currency{.name = QStringLiteral("dbl_deviza"),
                                .listField = QStringLiteral("DEVIZA"),
                                .param = QStringLiteral("pdeviza"),
                                .labelId = 1000106,
                                .label = QStringLiteral("Devizanem"),
                                .kind = TFieldKind::Lookup};
        // Currencies marked as deleted are not offered.
        currency.lookupSql =
            QStringLiteral("select currency_id, iso_code from currency where deleted is null "
                           "order by iso_code");
        TRegisterField site{.name = QStringLiteral("dbl_site"),
                            .listField = QStringLiteral("SITE_ID"),
                            .param = QStringLiteral("psite_id"),
                            .labelId = 4300188,
                            .label = QStringLiteral("Telephely"),
                            .kind = TFieldKind::Lookup};
        // The user's own sites.
        site.lookupSql =
            QStringLiteral("select s.site_id, s.name from site s where s.site_id in (select u.site_id "
                           "from usr_site u where u.user_id = get_aktusr_id) order by s.name");
        TRegisterField printType{.name = QStringLiteral("se_print_typ"),
                                 .listField = QStringLiteral("PRINT_TYP"),
                                 .param = QStringLiteral("pprint_type"),
                                 .labelId = 1000925,
                                 .label = QStringLiteral("Pt.nyomt.tip."),
                                 .kind = TFieldKind::Integer};
        // The limits match the four entries of the list that takes the field's place, index 0 to
        // 3.
        printType.minimum = 0;
        printType.maximum = 3;
        TRegisterField brand{.name = QStringLiteral("dbl_brand"),
                             .listField = QStringLiteral("BRAND_ID"),
                             .param = QStringLiteral("pbrand_id"),
                             .labelId = 2102554,
                             .label = QStringLiteral("Márka"),
                             .kind = TFieldKind::Lookup};
        // Sorted by the second column, the make's name. The statement brings every make not
        // deleted; CdKeepSystemMakes thins them out when the dialog opens.
        brand.lookupSql = QStringLiteral("select brand_id, brand from ncar_brand where deleted is null order by 2");
        // The names are the handles by which the hooks and helpers find the fields, and most of
        // those lookups pass quietly over a field they do not find. A renamed field therefore has
        // to be renamed there too, or its special handling simply stops.
        d.fields = {
            {.name = QStringLiteral("e_description"),
             .listField = QStringLiteral("DESCRIPTION"),
             .param = QStringLiteral("pdescription"),
             .labelId = 1000155,
             .label = QStringLiteral("M&egnevezés:"),
             .maxLength = 40,
             .requiredTextId = 1000275,
             .requiredText = QStringLiteral("A megnevezés kötelező!"),
             .firstFocus = true},
            {.name = QStringLiteral("chk_dev_tip"),
             .listField = QStringLiteral("DEV_TIP"),
             .param = QStringLiteral("pdev_tip"),
             .labelId = 0,
             .label = QStringLiteral("&Devizanem"),
             .kind = TFieldKind::Check},
            currency,
            {.name = QStringLiteral("e_prefix_in"),
             .listField = QStringLiteral("PREFIX_IN"),
             .param = QStringLiteral("pprefix_in"),
             .labelId = 1012868,
             .label = QStringLiteral("Bevétel prefix"),
             .maxLength = 10,
             .upperCase = true},
            {.name = QStringLiteral("e_prefix_out"),
             .listField = QStringLiteral("PREFIX_OUT"),
             .param = QStringLiteral("pprefix_out"),
             .labelId = 1012869,
             .label = QStringLiteral("Kiadás prefix"),
             .maxLength = 10,
             .upperCase = true},
            site,
            printType,
            {.name = QStringLiteral("chk_cashmachine"),
             .listField = QStringLiteral("CASHMACHINE"),
             .param = QStringLiteral("pcashmachine"),
             .labelId = 2002234,
             .label = QStringLiteral("Registrációs pénztár"),
             .kind = TFieldKind::Check},
            {.name = QStringLiteral("chk_automata"),
             .listField = QStringLiteral("AUTOMATA"),
             .param = QStringLiteral("pautomata"),
             .labelId = 9630003,
             .label = QStringLiteral("Pénztár automata"),
             .kind = TFieldKind::Check},
            brand,
            {.name = QStringLiteral("e_cassa_dir"),
             .listField = QStringLiteral("CASSA_DIR"),
             .param = QStringLiteral("pcassa_dir"),
             .labelId = 4000920,
             .label = QStringLiteral("Pénztárgép könyvtár"),
             .maxLength = 200},
            {.name = QStringLiteral("e_file_name"),
             .listField = QStringLiteral("FILE_NAME"),
             .param = QStringLiteral("pfile_name"),
             .labelId = 4000921,
             .label = QStringLiteral("Pénztárgép file neve"),
             .maxLength = 40},
            {.name = QStringLiteral("e_eet_name"),
             .listField = QStringLiteral("EET_CASHDESK_NAME"),
             .param = QStringLiteral("pEET_CASHDESK_NAME"),
             .labelId = 2060344,
             .label = QStringLiteral("Pénztár neve"),
             .maxLength = 255},
            {.name = QStringLiteral("e_eet_site"),
             .listField = QStringLiteral("EET_SITE_ID"),
             .param = QStringLiteral("pEET_SITE_ID"),
             .labelId = 2060345,
             .label = QStringLiteral("Telep kód"),
             .maxLength = 6},
            {.name = QStringLiteral("e_eet_id"),
             .listField = QStringLiteral("EET_CASHDESK_ID"),
             .param = QStringLiteral("pEET_CASHDESK_ID"),
             .labelId = 2060346,
             .label = QStringLiteral("Péntárhely kód"),
             .maxLength = 20},
            {.name = QStringLiteral("m_memo"),
             .listField = QStringLiteral("MEMO"),
             .param = QStringLiteral("pmemo"),
             .labelId = 1000157,
             .label = QStringLiteral("Megjegy&zés"),
             .kind = TFieldKind::Memo},
        };
        // Only inserting and updating have a procedure here; deleting and restoring go through the
        // deleteRow hook.
        d.insertProc = QStringLiteral("INSERT_PTAR_ROGZ");
        d.updateProc = QStringLiteral("UPDATE_PTAR_ROGZ");
        d.invalidatedLookups = {QStringLiteral("cash")};
        // Kept by the accounting program: nothing is changed here.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &, TRegisterAction) {
            // The answer is turned round: the guard gives false, and so stops the action, when the
            // check says true.
            return !Tdata_mod::Instance()->CheckMasterDataFromAccounting(true);
        };
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            AddOpeningStockButton(form, QStringLiteral("C"));
            CdAddSiteFilter(form);
        };
        // Runs before the list's query opens, so the sites ticked at that moment go into the
        // statement.
        d.hooks.beforeOpen = &CdApplySiteFilter;
        d.hooks.panelUpdated = &UpdateOpeningStockButton;
        // A desk is deleted and restored by the cash interface, under its lock.
        d.hooks.deleteRow = [](TMasterRegisterForm &form) {
            // One action serves both ways: a row already marked as deleted is restored, another
            // one is marked. The state is read once, so the question asked and the value sent
            // agree.
            const bool wasDeleted = form.CurrentRowDeleted();
            const QString question =
                wasDeleted ? GetLangText(1001095, QStringLiteral("Restoring deleted record - are you sure?"))
                           : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
            // No is the default button. The lock is tried only after Yes, and without it nothing
            // is sent, so a false here means nothing was changed and no lock is held.
            if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes || !form.Lock_rec())
                return false;
            QVariant doc;
            JsonNewObject(doc);
            // "y" marks the desk as deleted, an empty text takes the mark away.
            JsonPut(doc, QStringLiteral("pdel"), wasDeleted ? QString() : QStringLiteral("y"));
            JsonPut(doc, QStringLiteral("pid"), QString::number(form.currentId));
            try {
                RegisterCall(QStringLiteral("cash_document.upd_cash"), {doc});
            } catch (...) {
                // The lock is released on the failing path as well, whatever was thrown, and the
                // error then goes on to the caller. Without this the desk would stay locked after
                // a failed call.
                form.Unlock_rec();
                throw;
            }
            form.Unlock_rec();
            return true;
        };
        // A new desk starts kept in a currency, with no currency chosen yet.
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            // With the tick set from the start, validate insists on a currency unless the user
            // unticks it.
            values.insert(QStringLiteral("DEV_TIP"), QStringLiteral("y"));
        };
        // The currency and the site of a desk with documents stay.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            // A new desk is not asked about. For a stored one, min() returns a row even without
            // documents, with a null in it, so the test is for an empty text and not for a missing
            // row.
            const bool inUse =
                dialog.recordId > 0 &&
                !RegisterQueryRow(
                     QStringLiteral("select min(document_guid) g from cash_doc_cache where ptar_id = :pid"),
                     {{QStringLiteral("pid"), dialog.recordId}})
                     .value(QStringLiteral("G"))
                     .toString()
                     .isEmpty();
            // Has to be stored before CdBuildPrefixFields, which applies the site rule and reads
            // this value. The site is therefore not closed here but there.
            dialog.extra.insert(QStringLiteral("CD_IN_USE"), inUse);
            if (inUse)
                for (const char *f : {"chk_dev_tip", "dbl_deviza"})
                    if (QWidget *w = dialog.Field(QLatin1String(f)))
                        w->setEnabled(false);
            CdBuildPrefixFields(dialog);
            CdFollowCurrencyTick(dialog, inUse);
            AddCurrencyChooserKey(dialog, QStringLiteral("dbl_deviza"));
            CdBuildPrintOrder(dialog);
            CdBuildPrintType(dialog);
            // Registered cash registers are kept in the Slovak, Romanian and Czech localisations.
            const QString locality = Tdata_mod::Instance()->LocalityVersion();
            dialog.SetFieldVisible(QStringLiteral("chk_cashmachine"),
                                   QStringList{QStringLiteral("SK"), QStringLiteral("RO"), QStringLiteral("CZ")}
                                       .contains(locality));
            // Only some installations keep a make per desk, a cash automat (the Hungarian
            // bank-technology interface), the Romanian cash machine's folder and file (of a
            // registered cash register) or the Czech electronic sales records.
            Tdata_mod *dm = Tdata_mod::Instance();
            // The field shows once the text holds a comma: "1,2" shows it, "1" does not, as there
            // is nothing to choose between.
            dialog.SetFieldVisible(QStringLiteral("dbl_brand"), dm->SystemBrandsStr().contains(u','));
            CdKeepSystemMakes(dialog);
            // The interface is asked about only in the Hungarian localisation, as the first
            // condition ends the test elsewhere.
            dialog.SetFieldVisible(QStringLiteral("chk_automata"),
                                   locality == QLatin1String("HU") &&
                                       dm->CheckInterface(QStringLiteral("BanktechInterface"), QString(),
                                                          QStringLiteral("rpc")));
            // An unticked check box is read as an invalid value, so isValid stands for ticked; the
            // automat test in validate relies on the same.
            const bool machineFiles = locality == QLatin1String("RO") &&
                                      dialog.Value(QStringLiteral("chk_cashmachine")).isValid();
            for (const char *f : {"e_cassa_dir", "e_file_name"})
                dialog.SetFieldVisible(QLatin1String(f), machineFiles);
            CdAddMachineFolderButton(dialog, machineFiles);
            for (const char *f : {"e_eet_name", "e_eet_site", "e_eet_id"})
                dialog.SetFieldVisible(QLatin1String(f), locality == QLatin1String("CZ"));
            CdGroupEetFields(dialog, locality == QLatin1String("CZ"));
            // A Slovak registered cash register's device parameters, for a desk that exists.
            if (locality == QLatin1String("SK") && dialog.recordId != 0 &&
                dialog.mode != 2) {
                auto *machine = qobject_cast<QCheckBox *>(dialog.Field(QStringLiteral("chk_cashmachine")));
                auto *settings = new QPushButton(GetLangText(2002237, QStringLiteral("Beálítás")), dialog.pnl_edit);
                settings->setObjectName(QStringLiteral("b_fm40"));
                dialog.editLayout->addWidget(settings, dialog.editLayout->rowCount(), 1, Qt::AlignLeft);
                if (machine) {
                    // The button follows the tick: open for a registered cash register, closed
                    // otherwise, from the start and at each change.
                    settings->setEnabled(machine->isChecked());
                    QObject::connect(machine, &QCheckBox::toggled, settings, &QPushButton::setEnabled);
                }
                // The window closes the dialog as accepted, with nothing saved.
                QObject::connect(settings, &QPushButton::clicked, &dialog, [&dialog] {
                    ShowFm40Settings(dialog.recordId);
                    // The flag is cleared before accept closes the dialog, so that whoever looks
                    // at it afterwards does not take the accepted dialog for a saved desk.
                    dialog.saved = false;
                    dialog.accept();
                });
            }
        };
        // The rows of the order carry the desk's id, so they are written after the desk itself.
        d.hooks.afterWrite = &CdWritePrintOrder;
        // The print type is the list's index, none when nothing is chosen.
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            // The spin box cannot hold "none", so its value is replaced by the list's. After index
            // 2 and then Delete, the spin box still says 2 while the list says -1, and a null is
            // sent. Such a desk opens on the first entry again.
            const auto *box = dialog.findChild<QComboBox *>(QStringLiteral("cb_print_typ"));
            for (auto &p : params)
                if (p.first == QLatin1String("pprint_type") && box)
                    p.second = box->currentIndex() < 0 ? QVariant() : QVariant(box->currentIndex());
        };
        d.hooks.validate = [](TMasterEditDialog &dialog) {
            // An empty currency reads as 0, so one test covers both a missing and an invalid
            // choice. An unticked desk passes without a currency.
            if (dialog.Value(QStringLiteral("chk_dev_tip")).toString() == QLatin1String("y") &&
                dialog.Value(QStringLiteral("dbl_deviza")).toInt() <= 0)
                return dialog.Refuse(1000340, QStringLiteral("A devizanem megadása kötelező!"),
                                     QStringLiteral("dbl_deviza"));
            // A typed prefix not checked yet (the field was not left) is checked now, as
            // leaving it would; a cash automat needs no prefixes.
            for (const CdPrefixField &f : kCdPrefixFields) {
                const QString field = QLatin1String(f.field);
                // The check has already told the user what is wrong, so the saving just stops. A
                // text typed for a cash automat is checked too; only an empty field is let through
                // there.
                if (CdPrefixId(dialog, f) == 0 && !dialog.Text(field).trimmed().isEmpty() &&
                    !CdCheckPrefix(dialog, f))
                    return false;
                // The id is read again, because the check above may just have set it. An empty
                // field skips that check, so here it is refused, unless the desk is an automat,
                // and the chooser does not open during saving.
                if (CdPrefixId(dialog, f) == 0 && !dialog.Value(QStringLiteral("chk_automata")).isValid())
                    return dialog.Refuse(1000600, QStringLiteral("A prefix megadása kötelező!"), field);
            }
            return true;
        };
        // The server keeps every desk at a site.
        d.hooks.validateLast = [](TMasterEditDialog &dialog) {
            // Asked after the prefixes, since their check may have filled an empty site from the
            // prefix. Asked earlier, it would refuse a desk that is about to get its site.
            if (dialog.Value(QStringLiteral("dbl_site")).toInt() <= 0)
                return dialog.Refuse(1000341, QStringLiteral("A telephely megadása kötelező!"),
                                     QStringLiteral("dbl_site"));
            return true;
        };
        return d;
    }();
    return def;
}

// The window adds nothing of its own; what sets it apart from other registers comes from the
// definition.
Tbursary_frm::Tbursary_frm(QWidget *owner) : TMasterRegisterForm(CashDeskRegister(), owner) {}

void RegisterCashDesks()
{
    // Hands over a function that makes the window, so none is created until it is asked for by
    // this name.
    RegisterFinanceRegisterWindow(QStringLiteral("Tbursary_frm"), [](QWidget *owner) { return new Tbursary_frm(owner); });
}
