/*
 * Supplies the locator edits, the locator check and the store list used by the inter-site move
 * windows. The edit built here upper-cases its text as it is typed, and the check later reads that
 * edit, consults system parameters and queries both stock and pending items. A refusal shows its
 * message and returns the focus to the edit, so a caller only has to stop on false.
 */
#include "parts/documents/sitemove/sitemoveparts.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partstext.h"
#include "shell/datamod.h"

#include <QLineEdit>

using qiro::parts::PartsText;
namespace md = qiro::masterdata;

namespace qiro::parts {

void KeepUpperCase(QLineEdit *edit)
{
    // textEdited fires for typing but not for setText, so the rewrite below does not call this
    // handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the caret to the end. Typing x after the first letter of "AB" gives
            // "AxB" with the caret at 2, and it must be at 2 again in "AXB".
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

QLineEdit *NewLocatorEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("e_loc"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module, or with a parameter of 0 or less, the edit keeps Qt's own length
    // limit.
    const int length = dm ? dm->GetSysParamInt(QStringLiteral("max_locator_length")) : 0;
    if (length > 0)
        edit->setMaxLength(length);
    KeepUpperCase(edit);
    return edit;
}

void SoftDisable(QWidget *field, bool disabled)
{
    field->setEnabled(!disabled);
}

bool CheckDestinationLocator(QLineEdit *locator, int storeId, int partId)
{
    // The rules come from system parameters, so without a data module the locator is accepted
    // unchecked.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return true;
    const QString text = locator->text().trimmed();
    // A disabled edit may stay empty since the user could not fill it, but text it holds still
    // goes through the uniqueness check below.
    if (dm->GetSysParamFlag(QStringLiteral("need_locator")) && locator->isEnabled() && text.isEmpty()) {
        AppMessageDlg(PartsText(1011555, "A lokátor megadása kötelező!"), mtWarning, mbOK);
        locator->setFocus();
        return false;
    }
    if (!dm->GetSysParamFlag(QStringLiteral("unique_locator")) || text.isEmpty())
        return true;
    // The store rows on that place, and the temporary items bound for it: what a pending
    // voucher brings there fills the place as stock does.
    const QList<QVariantMap> owners = md::RegisterQueryRows(
        QStringLiteral("select s.art_id, a.art_number, s.quantyty, 0 x from store s join article a on a.art_id = "
                       "s.art_id where s.stock_id = :STOCKID and s.location = :LOCATOR union all select t.art_id, "
                       "a.art_number, t.quantity quantyty, 1 x from move_temp_item t join article a on a.art_id = "
                       "t.art_id where t.to_type = 1 and t.to_id = :STOCKID and t.locator1 = :LOCATOR"),
        {{QStringLiteral("STOCKID"), storeId}, {QStringLiteral("LOCATOR"), text}});
    for (const QVariantMap &owner : owners) {
        // The part's own rows are no conflict, so more of it can go to the place it already has.
        if (owner.value(QStringLiteral("ART_ID")).toInt() == partId)
            continue;
        QString number = owner.value(QStringLiteral("ART_NUMBER")).toString();
        // X is 1 for rows from the pending items. The suffix tells the user that the part is on a
        // voucher still being entered, not yet in the store.
        if (owner.value(QStringLiteral("X")).toInt() == 1)
            number += QStringLiteral(" (") + PartsText(1011661, "rögzítés alatt álló bizonylaton") + u')';
        // A row of another part with quantity 3 refuses the locator outright, while one with
        // quantity 0 leads to the question below.
        if (owner.value(QStringLiteral("QUANTYTY")).toDouble() > 0) {
            AppMessageDlg(FormatB(PartsText(1004737, "A lokátoron másik cikk van készleten: %s"), {number}),
                          mtWarning, mbOK);
            locator->setFocus();
            return false;
        }
        if (AppMessageDlg(
                FormatB(PartsText(1011639, "A lokátor a(z) %s cikkhez tartozik. Folytatja?"), {number}),
                mtConfirmation, mbYes | mbNo) != mrYes) {
            locator->setFocus();
            return false;
        }
        return true;
    }
    return true;
}

QList<QVariantMap> SitePartsStores(int siteId)
{
    // A store without a type counts as type 1, both in the filter and in the returned column, so
    // callers never get a null type.
    return qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select stock_id, code || ' - ' || name n, nvl(storetype_id, 1) storetype_id from stock where "
                       "site_id = :site and deleted is null and nvl(storetype_id, 1) in (1, 4) and "
                       "is_stock_brand(stock_id) is not null order by code"),
        {{QStringLiteral("site"), siteId}});
}

} // namespace qiro::parts
