/*
 * Builds one constant register definition for the margin bands and opens the list window and edit
 * dialog that work from it. Both constructors fetch the same definition through
 * MarginRangeRegister(), so list, fields, server procedures and hooks come from one place. The
 * hooks carry what is special to bands: a proposal for a new band, bounds taken from the
 * neighbouring bands, an order check before writing, and a delete of its own under a record lock.
 */
#include "parts/registers/marginranges.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "parts/registers/bandfields.h"

#include <QCheckBox>

using namespace qiro::masterdata;

namespace qiro::parts {
namespace {

// Fills the definition from top to bottom without opening anything. The column names MIN_MARGIN
// and MAX_MARGIN recur in the query, the columns, the fields and the hooks, so a rename has to
// reach all of them.
TRegisterDef marginRangeDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("margin_ranges_frm"), 1011607, QStringLiteral("Árrés tartományok engedményekhez"),
                QStringLiteral("html/margin_ranges.html"));
    d.SetTable(QStringLiteral("margin_ranges"), QStringLiteral("margin_ranges"), QStringLiteral("margin_range_id"),
               QStringLiteral("MARGIN_RANGE_ID"));
    d.logTable = QStringLiteral("MARGIN_RANGES");
    // The table has no deleted mark, so the field is emptied here, setupWindow hides the "Deleted
    // too" box and deleteRow removes the row itself.
    d.deletedField.clear();
    // The neighbours of each band: the end of the band below it and the start of the
    // band above it (null where there is none).
    d.listSql = {
        QStringLiteral("select m.margin_range_id, m.min_margin, m.max_margin,"),
        QStringLiteral("       (select max(o.max_margin) from margin_ranges o where o.max_margin < m.min_margin) min_min,"),
        QStringLiteral("       (select min(o.min_margin) from margin_ranges o where o.min_margin > m.max_margin) max_max"),
        QStringLiteral("  from margin_ranges m order by m.min_margin"),
    };
    d.columns = {{.field = QStringLiteral("MIN_MARGIN"), .caption = QStringLiteral("Tól"), .sorted = true,
                  .displayFormat = QStringLiteral(",0.00")},
                 {.field = QStringLiteral("MAX_MARGIN"), .caption = QStringLiteral("Ig"),
                  .displayFormat = QStringLiteral(",0.00")}};
    d.invalidatedLookups = {QStringLiteral("get_margin_ranges")};
    d.SetDialog(QStringLiteral("margin_ranges_insupd_frm"), {1011607, 1011607, 1011607},
                {QStringLiteral("Árrés tartományok engedményekhez"), QStringLiteral("Árrés tartományok engedményekhez"),
                 QStringLiteral("Árrés tartományok engedményekhez")},
                QString());
    // The factory is stored here and not called. The dialog's constructor calls
    // MarginRangeRegister(), which must not be entered again while its static is still being
    // built.
    d.dialogFactory = MakeRegisterDialog<Tmargin_ranges_insupd_frm>;
    d.fields = BandFields("MIN_MARGIN", "MAX_MARGIN", "PMIN_MARGIN", "PMAX_MARGIN", 8);
    d.insertProc = QStringLiteral("INSERT_MARGIN_RANGES");
    d.updateProc = QStringLiteral("UPDATE_MARGIN_RANGES");
    d.langParam.clear();
    d.hooks.setupWindow = [](TMasterRegisterForm &w) { w.cbx_deleted_too->hide(); };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) {
        return w.Def().caption + QStringLiteral(" - ") + w.CurrentValue(QStringLiteral("MIN_MARGIN")).toString();
    };
    // A new band is proposed relative to the current one. When no row is current but bands exist,
    // the last one stands in: with three bands the index goes from -1 to 2. It stays negative only
    // for an empty list.
    d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
        int current = -1;
        const QList<TValueBand> bands = ListBands(w, "MIN_MARGIN", "MAX_MARGIN", current);
        if (current < 0 && !bands.isEmpty())
            current = int(bands.size()) - 1;
        PutBandProposal(values, "MIN_MARGIN", "MAX_MARGIN", ProposeNewBand(TBandKind::Margin, bands, current));
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        const TBandProposal bounds = DialogBandBounds(dialog, TBandKind::Margin, "MIN_MARGIN", "MAX_MARGIN");
        ApplyBandProposal(dialog, bounds);
        CheckBandOnLeave(dialog);
    };
    d.hooks.validate = [](TMasterEditDialog &dialog) { return BandInOrder(dialog); };
    // The bands are removed for good.
    d.hooks.deleteRow = [](TMasterRegisterForm &w) {
        if (AppMessageDlg(GetLangText(1005355, QStringLiteral("Valóban törli a kijelölt tételt?")), mtConfirmation,
                          mbYes | mbNo, mbNo) != mrYes)
            return false;
        if (!w.Lock_rec())
            return false;
        try {
            // Delete and commit travel in one server block, so the removal is already final when
            // the lock is released.
            w.ExecWork(QStringLiteral("BEGIN DELETE FROM margin_ranges WHERE margin_range_id = :pid; COMMIT; END;"),
                       {{QStringLiteral("pid"), w.currentId}});
        } catch (...) {
            w.Unlock_rec();
            throw;
        }
        w.Unlock_rec();
        return true;
    };
    return d;
}

} // namespace

const TRegisterDef &MarginRangeRegister()
{
    // Built on the first call and kept until the program ends, so the reference handed to windows
    // and dialogs stays valid.
    static const TRegisterDef def = marginRangeDef();
    return def;
}

} // namespace qiro::parts

Tmargin_ranges_frm::Tmargin_ranges_frm(QWidget *owner) : TMasterRegisterForm(qiro::parts::MarginRangeRegister(), owner)
{
    EnsureSetup();
}

Tmargin_ranges_insupd_frm::Tmargin_ranges_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::parts::MarginRangeRegister(), owner)
{
}

void ShowMarginRangeRegister(QWidget *)
{
    // The owner passed by the caller is not used; the lambda takes the one OpenRegister gives it.
    OpenRegister([](QWidget *owner) { return new Tmargin_ranges_frm(owner); });
}
