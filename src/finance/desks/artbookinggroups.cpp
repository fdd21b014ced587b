/*
 * Describes the register of article booking groups as data: list query, columns, edit fields,
 * stored procedures and hooks, held in one shared definition that the window class passes to its
 * base. A request for untyped groups travels as the form's extra value untypedOnly: it becomes the
 * query parameter puntyped, marks new records with UNTYPED_ONLY, hides the type field and makes
 * the saved type null. RegisterArtBookingGroups connects the window and the chooser to the rest of
 * the program and has to run before either is requested through those registrations.
 */
#include "finance/desks/artbookinggroups.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "finance/common/financeservices.h"
#include "finance/desks/financeregister.h"

#include <QLineEdit>

using namespace qiro::masterdata;

namespace {

// A field's text exactly as typed: the code and the description count as filled when
// they hold blanks only.
QString abTyped(TMasterEditDialog &d, const char *field)
{
    // qobject_cast yields null for a missing field or one that is no line edit; the text is then
    // empty and abValidate treats it as not filled.
    auto *edit = qobject_cast<QLineEdit *>(d.Field(QLatin1String(field)));
    return edit ? edit->text() : QString();
}

// Refuses on the first rule that fails: code empty, code taken, description empty. The database is
// asked after the empty test, so a missing code costs no query.
bool abValidate(TMasterEditDialog &d)
{
    const QString code = abTyped(d, "e_code");
    if (code.isEmpty())
        return d.Refuse(1002034, QStringLiteral("A kód megadása kötelező!"), QStringLiteral("e_code"));
    // Codes are compared exactly as typed, deleted groups too.
    const QVariantMap other = RegisterQueryRow(
        QStringLiteral("select artgroup_id from art_booking_group where code = :pcode and artgroup_id <> :pid"),
        {{QStringLiteral("pcode"), code}, {QStringLiteral("pid"), d.recordId}});
    // The :pid condition leaves the edited record out, so saving a group with its code unchanged
    // is no duplicate.
    if (!other.isEmpty())
        return d.Refuse(1002037, QStringLiteral("Code already exists!"), QStringLiteral("e_code"));
    if (abTyped(d, "e_description").isEmpty())
        return d.Refuse(1003431, QStringLiteral("A megnevezés megadása kötelező!"), QStringLiteral("e_description"));
    return true;
}

} // namespace

const TRegisterDef &ArtBookingGroupRegister()
{
    // Built once on the first call and then shared, so what differs between windows has to go
    // through form.extra and not into this definition.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("art_booking_group_frm"), 1002374, QStringLiteral("Cikk könyvelési csoport"),
                    QString());
        d.SetTable(QStringLiteral("ART_BOOKING_GROUP"), QStringLiteral("art_booking_group"),
                   QStringLiteral("artgroup_id"), QStringLiteral("ART_BOOKING_GROUP_ID"));
        // The where line always holds a condition, which lets the deleted filter follow as "and".
        // A null :puntyped lists groups of all types; another value keeps those with no type.
        // Returning it as untyped_only gives each row the mark that setupDialog looks for.
        d.listSql = {
            QStringLiteral("select g.artgroup_id art_booking_group_id, g.art_booking_group_type, g.code,"),
            QStringLiteral("       g.booking_number, g.deleted,"),
            QStringLiteral("       paramsname('ART_BOOKING_GROUP', :langid, g.artgroup_id) description,"),
            QStringLiteral("       paramsname('ART_BOOKING_GROUP_TYPE', :langid, t.id) typename,"),
            QStringLiteral("       :puntyped untyped_only"),
            QStringLiteral("  from art_booking_group g"),
            QStringLiteral("  left join art_booking_group_type t on t.code = g.art_booking_group_type"),
            // The groups without a type only, when the window was asked for them.
            QStringLiteral(" where (:puntyped is null or g.art_booking_group_type is null)"),
            QStringLiteral("and g.deleted is null"),
        };
        d.filterLine = 8;
        d.liveFilter = QStringLiteral("and g.deleted is null");
        d.codeField = QStringLiteral("CODE");
        d.columns = {{.field = QStringLiteral("CODE"), .textId = 1002252, .caption = QStringLiteral("Kód"), .sorted = true},
                     {.field = QStringLiteral("DESCRIPTION"), .textId = 1002253, .caption = QStringLiteral("Megnevezés")},
                     {.field = QStringLiteral("TYPENAME"), .textId = 1002375, .caption = QStringLiteral("BMI Kategória")},
                     {.field = QStringLiteral("DELETED"),
                      .textId = 1001082,
                      .caption = QStringLiteral("Törölt"),
                      .deletedOnly = true}};
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.deleteTextId = 1000141;
        d.chooserChecksRights = false;
        d.invalidatedLookups = {QStringLiteral("get_art_booking_group")};
        d.SetDialog(QStringLiteral("art_booking_group_insupd_frm"), {9790061, 9790062, 9790063},
                    {QStringLiteral("Új cikk könyvelési csoport"), QStringLiteral("Cikk könyvelési csoport módosítása"),
                     QStringLiteral("Cikk könyvelési csoport megtekintése")},
                    QString());
        // e_code and e_booking_number name no param here; the extraParams hook sends both exactly
        // as typed.
        d.fields = {
            {.name = QStringLiteral("e_description"),
             .listField = QStringLiteral("DESCRIPTION"),
             .param = QStringLiteral("pdescription"),
             .labelId = 1002068,
             .label = QStringLiteral("Megnevezés"),
             .maxLength = 50,
             .firstFocus = true},
            {.name = QStringLiteral("e_code"),
             .listField = QStringLiteral("CODE"),
             .labelId = 1002123,
             .label = QStringLiteral("Kód"),
             .maxLength = 5},
            {.name = QStringLiteral("lc_type"),
             .listField = QStringLiteral("ART_BOOKING_GROUP_TYPE"),
             .param = QStringLiteral("part_booking_group_type"),
             .labelId = 1011994,
             .label = QStringLiteral("Csoport típus"),
             .kind = TFieldKind::Lookup,
             .lookupSql = QStringLiteral("select t.code, paramsname('ART_BOOKING_GROUP_TYPE', :langid, t.id) name "
                                         "from art_booking_group_type t order by t.code")},
            {.name = QStringLiteral("e_booking_number"),
             .listField = QStringLiteral("BOOKING_NUMBER"),
             .labelId = 1012571,
             .label = QStringLiteral("Kontír szám"),
             .maxLength = 10},
        };
        d.insertProc = QStringLiteral("INSERT_ART_BOOKING_GROUP");
        d.updateProc = QStringLiteral("UPDATE_ART_BOOKING_GROUP");
        d.idParam = QStringLiteral("pID");
        // A missing key reads as false, so a window opened without the chooser sends null and
        // lists every type.
        d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
            SetRegisterParam(query, QStringLiteral("puntyped"),
                             form.extra.value(QStringLiteral("untypedOnly")).toBool() ? QVariant(QStringLiteral("y"))
                                                                                      : QVariant());
        };
        // A new record has no list row to take the untyped_only column from, so the mark is set
        // here.
        d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
            if (form.extra.value(QStringLiteral("untypedOnly")).toBool())
                values.insert(QStringLiteral("UNTYPED_ONLY"), QStringLiteral("y"));
        };
        d.hooks.lockInfo = [](TMasterRegisterForm &form) { return form.CurrentValue(QStringLiteral("CODE")).toString(); };
        // A group an article points to stays live; a deleted one is restored whatever uses it.
        d.hooks.confirmDelete = [](TMasterRegisterForm &form) {
            // count(*) returns a row even with no match, giving CNT 0 and letting the deletion go
            // on; one article is enough to refuse it.
            const QVariantMap used = RegisterQueryRow(
                QStringLiteral("select count(*) cnt from article where art_booking_group_id = :pid"),
                {{QStringLiteral("pid"), form.currentId}});
            if (used.value(QStringLiteral("CNT")).toInt() > 0) {
                AppMessageDlg(GetLangText(1011308, QStringLiteral("A könyvelési csoportot cikk használja, nem "
                                                                  "törölhető!")),
                              mtWarning, mbOK);
                return false;
            }
            return true;
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            // The type is not chosen where only untyped groups are listed, nor shown in view.
            const bool untyped = !dialog.extra.value(QStringLiteral("UNTYPED_ONLY")).toString().isEmpty();
            // extraParams reads this hidden state later, so hiding the field also decides that the
            // type is sent as null.
            dialog.SetFieldVisible(QStringLiteral("lc_type"), !untyped && dialog.mode != 2);
        };
        d.hooks.validate = abValidate;
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            // Untrimmed, as abValidate checked it: "A1 " with a blank is another code than "A1".
            params.append({QStringLiteral("pcode"), abTyped(dialog, "e_code")});
            params.append({QStringLiteral("pbooking_number"), abTyped(dialog, "e_booking_number")});
            // isHidden() reports the field's own state, whereas isVisible() would also be false
            // while the dialog is not shown. The parameter stays in the list with an empty value,
            // replacing whatever the field held.
            if (dialog.Field(QStringLiteral("lc_type"))->isHidden())
                for (auto &p : params)
                    if (p.first == QLatin1String("part_booking_group_type"))
                        p.second = QVariant();
        };
        return d;
    }();
    return def;
}

Tart_booking_group_frm::Tart_booking_group_frm(QWidget *owner) : TMasterRegisterForm(ArtBookingGroupRegister(), owner)
{
}

int ChooseArtBookingGroup(int id, bool allowNew, bool allowModify, bool untypedOnly)
{
    // Needed by the call but not passed on; the caller gets just the function's result.
    QString text;
    // The flag is captured by value and must be in extra before the list opens, as beforeOpen
    // turns it into :puntyped.
    return ChooseFromRegister([](QWidget *owner) { return new Tart_booking_group_frm(owner); }, id, text, allowNew,
                              allowModify, nullptr, [untypedOnly](TMasterRegisterForm &form) {
                                  form.extra.insert(QStringLiteral("untypedOnly"), untypedOnly);
                              });
}

void RegisterArtBookingGroups()
{
    RegisterFinanceRegisterWindow(QStringLiteral("Tart_booking_group_frm"),
                                  [](QWidget *owner) { return new Tart_booking_group_frm(owner); });
    // Lets code that knows just TFinanceServices open the chooser; the request is unpacked into
    // plain arguments.
    TFinanceServices::ChooseArtBookingGroupSlot() = [](TFinanceRegisterChoice &request) {
        return ChooseArtBookingGroup(request.currentId, request.addAllowed, request.changeAllowed,
                                     request.untypedOnly);
    };
}
