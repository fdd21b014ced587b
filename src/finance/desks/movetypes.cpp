/*
 * Describes two master registers, move types and internal cost centres, as data for the shared
 * register window and edit dialog. Each description is built once by a function and passed to the
 * constructors of its window and, for move types, its dialog; it names the list query, columns,
 * rights, fields and procedures. Code of its own exists mainly for move types: hooks that take
 * away New and Delete, and an event filter that gives the booking-title lookups their Insert and
 * Delete keys. RegisterMoveTypes makes both windows available under their class names.
 */
#include "finance/desks/movetypes.h"

#include "finance/desks/financeregister.h"
#include "masterdata/registers/invbookingcode.h"

#include <QComboBox>
#include <QKeyEvent>

using namespace qiro::masterdata;

namespace {

// A booking-title lookup of the move-type dialog: its field, the booking category it offers
// and whether Delete clears it.
struct TTitleLookup
{
    // Has to equal the name given to the field in MoveTypeRegister, since the dialog finds the
    // widget by it; a name that finds no widget gets no key handling.
    const char *field;
    // Passed to the chooser on Insert. It repeats the booking_category_id in the lookup's own
    // query, so the two must change together or the chooser would offer titles the lookup does not
    // list.
    int category;
    // When false, Delete is not handled by the dialog's filter and goes on to the base class.
    bool deleteClears;
};

constexpr TTitleLookup mtTitleLookups[] = {
    {"lc_ibook", 1, true}, {"lc_ibook_1", 1, true}, {"lc_sbook", 2, false}, {"lc_intvbook", 3, false}};

// The condition replaces %1 and must refer to the table as b. The language stays a bound
// parameter, and "order by 2" sorts by the translated name.
QString mtTitleSql(const QString &condition)
{
    return QStringLiteral("select b.book_id, paramsname('INV_BOOKING_CODES', :langid, b.book_id) name from "
                          "inv_booking_codes b where %1 order by 2")
        .arg(condition);
}

// The names are plain Latin-1 identifiers, while the label has accented letters and is therefore
// read as UTF-8.
TRegisterField mtTitleField(const char *name, const char *listField, const char *param, int labelId,
                            const char *label, const QString &condition)
{
    return {.name = QLatin1String(name),
            .listField = QLatin1String(listField),
            .param = QLatin1String(param),
            .labelId = labelId,
            .label = QString::fromUtf8(label),
            .kind = TFieldKind::Lookup,
            .lookupSql = mtTitleSql(condition)};
}

} // namespace

// Built on the first call and kept for the rest of the run, so the window and the dialog share one
// description and the returned reference stays valid.
const TRegisterDef &MoveTypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("movetypes_frm"), 1000329, QStringLiteral("Mozgásnem"), QString());
        d.SetTable(QStringLiteral("movetypes"), QStringLiteral("movetype"), QStringLiteral("movetype_id"),
                   QStringLiteral("MOVETYPE_ID"));
        d.logTable = QStringLiteral("MOVETYPES");
        // Besides the shown names, the query selects the raw ids, such as COSTCOVER_ID and
        // INV_1_BOOKING_CODE, because the dialog fields refer to them through listField. Removing
        // one that has no grid column would still break its field.
        d.listSql = {
            QStringLiteral("select m.movetype_id, paramsname('MOVETYPES', :langid, m.movetype_id) description,"),
            QStringLiteral("       paramsmemo('MOVETYPES', :langid, m.movetype_id) memo, m.deleted,"),
            QStringLiteral("       paramsname('COSTCOVER', :langid, m.costcover_id) costcover, m.costcover_id,"),
            QStringLiteral("       paramsname('INV_BOOKING_CODES', :langid, m.inv_booking_code) ibook,"),
            QStringLiteral("       m.inv_booking_code, m.inv_1_booking_code, m.intv_booking_code,"),
            QStringLiteral("       paramsname('INV_BOOKING_CODES', :langid, m.stock_booking_code) sbook,"),
            QStringLiteral("       m.stock_booking_code"),
            QStringLiteral("  from movetypes m"),
            // Move types 3 and 6 are kept by the system alone.
            QStringLiteral(" where m.movetype_id in (1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, "
                           "20, 21, 22)"),
            QStringLiteral(""),
            QStringLiteral("and m.deleted is null"),
        };
        // Zero-based position in listSql of the line with the deleted filter: eleven entries, the
        // last at index 10. Adding or removing a line above it means changing this number too.
        d.filterLine = 10;
        d.liveFilter = QStringLiteral("and m.deleted is null");
        d.columns = {{.field = QStringLiteral("DESCRIPTION"),
                      .textId = 1000154,
                      .caption = QStringLiteral("Megnevezés"),
                      .sorted = true},
                     {.field = QStringLiteral("COSTCOVER"), .textId = 1003275, .caption = QStringLiteral("Költséghely")},
                     {.field = QStringLiteral("IBOOK"), .textId = 9790056, .caption = QStringLiteral("Számla könyvelés")},
                     {.field = QStringLiteral("SBOOK"), .textId = 9790057, .caption = QStringLiteral("Készlet könyvelés")},
                     {.field = QStringLiteral("DELETED"),
                      .textId = 1000267,
                      .caption = QStringLiteral("Törölt"),
                      .deletedOnly = true}};
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.deleteTextId = 1000141;
        d.viewRight = QStringLiteral("movetypes_view");
        d.editRight = QStringLiteral("movetypes_edit");
        d.invalidatedLookups = {QStringLiteral("get_movetypes")};
        // The titles stand in the order new, modify, view. New is not offered for move types, so
        // its place repeats the modify title.
        d.SetDialog(QStringLiteral("movetypes_insupd_frm"), {1000331, 1000331, 1000332},
                    {QStringLiteral("Mozgásnem módosítása"), QStringLiteral("Mozgásnem módosítása"),
                     QStringLiteral("Mozgásnem megtekintése")},
                    QString());
        // Names the derived dialog, as the Insert and Delete keys of the title lookups work only
        // there.
        d.dialogFactory = MakeRegisterDialog<Tmovetypes_insupd_frm>;
        // Both invoice titles draw on category 1, the stock title on category 2 and the internal
        // document title on category 3, where only codes with a system_code are listed.
        d.fields = {
            FinanceNameField(),
            FinanceMemoField(),
            {.name = QStringLiteral("lc_costcover"),
             .listField = QStringLiteral("COSTCOVER_ID"),
             .param = QStringLiteral("pcostcover_id"),
             .labelId = 1004246,
             .label = QStringLiteral("Költséghely"),
             .kind = TFieldKind::Lookup,
             .lookupSql = QStringLiteral("select c.costcover_id, paramsname('COSTCOVER', :langid, c.costcover_id) "
                                         "name from costcover c where c.deleted is null order by 2")},
            mtTitleField("lc_ibook", "INV_BOOKING_CODE", "pibookid", 9790058, "Számla Könyvelési jogcím",
                         QStringLiteral("b.booking_category_id = 1")),
            mtTitleField("lc_ibook_1", "INV_1_BOOKING_CODE", "pibookid_1", 1002398,
                         "Számla eltérés Könyvelési jogcím", QStringLiteral("b.booking_category_id = 1")),
            mtTitleField("lc_sbook", "STOCK_BOOKING_CODE", "psbookid", 9790059, "Készlet Könyvelési jogcím",
                         QStringLiteral("b.booking_category_id = 2")),
            mtTitleField("lc_intvbook", "INTV_BOOKING_CODE", "pintvbookid", 1002399,
                         "Belső bizonylat Könyvelési jogcím",
                         QStringLiteral("b.booking_category_id = 3 and b.system_code is not null")),
        };
        // No insert procedure is given, as the hooks below rule out new records.
        d.updateProc = QStringLiteral("UPDATE_MOVETYPES");
        CheckFinanceNameDuplicates(d, QStringLiteral("MOVETYPES"));
        d.hooks.setupWindow = [](TMasterRegisterForm &w) {
            // Move types are fixed: neither made nor deleted here.
            w.allowNew = false;
            w.b_new_rec->hide();
            w.b_del_rec->hide();
        };
        // True for Modify, and for Delete only while its button is visible. As setupWindow hides
        // that button, Delete gives false here, and so does any other action.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            return action == TRegisterAction::Modify || (action == TRegisterAction::Delete && w.b_del_rec->isVisible());
        };
        return d;
    }();
    return def;
}

Tmovetypes_frm::Tmovetypes_frm(QWidget *owner) : TMasterRegisterForm(MoveTypeRegister(), owner) {}

// Key presses reach the lookup widgets first, so the dialog installs itself as their event filter
// to see them before they do. A field that is not found is skipped.
Tmovetypes_insupd_frm::Tmovetypes_insupd_frm(QWidget *owner) : TMasterEditDialog(MoveTypeRegister(), owner)
{
    for (const TTitleLookup &lookup : mtTitleLookups)
        if (QWidget *field = Field(QLatin1String(lookup.field)))
            field->installEventFilter(this);
}

// Returning true ends the handling of a key, so the lookup does not act on it as well. Whatever is
// not treated here, including other keys and other widgets, is left to the base dialog.
bool Tmovetypes_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The type test must come before the cast below, which is valid only for key events. In any
    // other mode the lookups get no special keys.
    if (event->type() == QEvent::KeyPress && mode == 1) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        for (const TTitleLookup &lookup : mtTitleLookups) {
            if (watched != Field(QLatin1String(lookup.field)))
                continue;
            // Clears the two invoice titles. On the stock and internal document titles the key
            // matches neither branch and falls through to the base class.
            if (key == Qt::Key_Delete && lookup.deleteClears) {
                SetValue(QLatin1String(lookup.field), QVariant());
                return true;
            }
            if (key == Qt::Key_Insert) {
                // The chooser starts on the title this lookup holds, offering the move
                // type's direction; the lookup is reloaded and takes what was chosen.
                const int held = Value(QLatin1String(lookup.field)).toInt();
                // Read from the database by recordId at the moment of the key press, as the list
                // query does not select def_in_out.
                const int direction =
                    RegisterQueryRow(QStringLiteral("select def_in_out from movetypes where movetype_id = :pid"),
                                     {{QStringLiteral("pid"), recordId}})
                        .value(QStringLiteral("DEF_IN_OUT"))
                        .toInt();
                QString code;
                const int chosen = ChooseInvBookingCode(held, lookup.category, 0, direction, code, true, true, false);
                // Reloading comes first, so that the value is set on a list that already has any
                // title added in the chooser.
                ReloadLookup(QLatin1String(lookup.field));
                // A result of 0 or less counts as no choice and puts the former title back: with
                // 12 held, a result of 15 sets 15, and a result of 0 sets 12 again.
                SetValue(QLatin1String(lookup.field), chosen > 0 ? QVariant(chosen) : QVariant(held));
                return true;
            }
        }
    }
    return TMasterEditDialog::eventFilter(watched, event);
}

// Built once like the move types, but with both an insert and an update procedure, and without a
// dialog class of its own.
const TRegisterDef &InternalCostcoverRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("belso_kts_frm"), 1005209, QStringLiteral("Belső költséghely"), QString());
        d.SetTable(QStringLiteral("BELSO_KTS"), QStringLiteral("belso_kts"), QStringLiteral("b_kts_id"),
                   QStringLiteral("B_KTS_ID"));
        // The names come from params_name through an inner join, so a cost centre is listed only
        // if it has a name record in the current language.
        d.listSql = {
            QStringLiteral("select c.b_kts_code, c.b_kts_id, p.description, p.memo, c.deleted"),
            QStringLiteral("  from params_name p, belso_kts c"),
            QStringLiteral(" where p.table_id = get_table_id('BELSO_KTS')"),
            QStringLiteral("   and p.record_id = c.b_kts_id"),
            QStringLiteral("   and p.lang_id = :langid"),
            QStringLiteral(""),
            QStringLiteral("and c.deleted is null"),
        };
        // Index of the deleted filter in listSql, counted from 0: five lines of query, the empty
        // line at 5, the filter at 6.
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("and c.deleted is null");
        d.codeField = QStringLiteral("B_KTS_CODE");
        DescribeFinanceRegisterList(d, QStringLiteral("B_KTS_CODE"), 1000150, QStringLiteral("Kód"));
        // Assigned after the shared list description has been applied, so this text is the one in
        // force; it must match the line at filterLine.
        d.liveFilter = QStringLiteral("and c.deleted is null");
        d.logTextId = 1000505;
        d.SetDialog(QStringLiteral("belso_kts_insupd_frm"), {9790053, 9790054, 9790055},
                    {QStringLiteral("Új belső költséghely"), QStringLiteral("Belső költséghely módosítása"),
                     QStringLiteral("Belső költséghely megtekintése")},
                    QString());
        d.fields = {FinanceNameField(), FinanceCodeField(QStringLiteral("B_KTS_CODE"), 3), FinanceMemoField()};
        d.insertProc = QStringLiteral("INSERT_B_KTS");
        d.updateProc = QStringLiteral("UPDATE_B_KTS");
        d.commitParam = false;
        // Unique among all internal cost centres, deleted ones too, in any letter case.
        CheckFinanceCodeDuplicates(d, QStringLiteral("belso_kts"), QStringLiteral("b_kts_id"),
                                   QStringLiteral("b_kts_code"));
        d.logTitle = [](TMasterRegisterForm &) { return QString(); };
        return d;
    }();
    return def;
}

Tbelso_kts_frm::Tbelso_kts_frm(QWidget *owner) : TMasterRegisterForm(InternalCostcoverRegister(), owner) {}

// Has to run before either window can be opened by name. Each factory creates a new window with
// the given owner as its parent.
void RegisterMoveTypes()
{
    RegisterFinanceRegisterWindow(QStringLiteral("Tmovetypes_frm"),
                                  [](QWidget *owner) { return new Tmovetypes_frm(owner); });
    RegisterFinanceRegisterWindow(QStringLiteral("Tbelso_kts_frm"),
                                  [](QWidget *owner) { return new Tbelso_kts_frm(owner); });
}
