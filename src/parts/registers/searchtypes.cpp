/*
 * Sets up the search type register from the shared named-table description and opens its window.
 * Unlike a register with an insert procedure that takes the name, it writes in two steps through
 * its own write hook: a new record first gets an id, then new and modified records go through the
 * same update.
 */
#include "parts/registers/searchtypes.h"

#include "parts/registers/namedregister.h"

using namespace qiro::masterdata;

namespace {

TRegisterDef searchTypeDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("searchtype_frm"), 1000095, QStringLiteral("Keresési típus"),
                QStringLiteral("html/searchtype.html"));
    qiro::parts::DescribeNamedRegister(d, {.table = "searchtype", .lockTable = "SEARCHTYPE"});
    d.invalidatedLookups = {QStringLiteral("get_searchtype")};
    d.SetDialog(QStringLiteral("searchtype_insupd_frm"), {1000212, 1000213, 1000214},
                {QStringLiteral("Új keresési típus"), QStringLiteral("Keresési típus módosítása"),
                 QStringLiteral("Keresési típus megtekintése")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tsearchtype_insupd_frm>;
    d.updateProc = QStringLiteral("UPDATE_SEARCHTYPE");
    // A new type takes its id from the server first; the name is then written as for
    // a modified one.
    d.hooks.write = [](TMasterEditDialog &dialog, const QList<QPair<QString, QVariant>> &params) {
        if (dialog.mode == 0) {
            // The insert takes no values and returns just pid. With pid 17 the dialog's recordId
            // becomes 17 and the update below names that record. An absent or null pid reads as 0
            // and is refused before anything is written under it.
            const QVariantMap out = RunRegisterProc(QStringLiteral("INSERT_SEARCHTYPE"), {}, {QStringLiteral("pid")});
            dialog.recordId = out.value(QStringLiteral("pid")).toInt();
            if (dialog.recordId <= 0)
                throw std::runtime_error("The server gave no id for the new search type.");
        }
        // The parameters arrive read-only, so the id is added to a copy.
        QList<QPair<QString, QVariant>> all = params;
        all.append({QStringLiteral("pid"), dialog.recordId});
        RunRegisterProc(QStringLiteral("UPDATE_SEARCHTYPE"), all);
    };
    return d;
}

} // namespace

namespace qiro::parts {

const TRegisterDef &SearchTypeRegister()
{
    static const TRegisterDef def = searchTypeDef();
    return def;
}

} // namespace qiro::parts

Tsearchtype_frm::Tsearchtype_frm(QWidget *owner) : TMasterRegisterForm(qiro::parts::SearchTypeRegister(), owner)
{
    EnsureSetup();
}

Tsearchtype_insupd_frm::Tsearchtype_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::parts::SearchTypeRegister(), owner)
{
}

void ShowSearchTypeRegister(QWidget *)
{
    OpenRegister([](QWidget *owner) { return new Tsearchtype_frm(owner); });
}
