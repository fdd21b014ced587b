/*
 * Builds the register of vehicle age bands from one definition object that holds the list query,
 * the columns, the edit fields and the hooks steering the generic list window and edit dialog. The
 * make picked in the window's combo goes through beforeOpen into the query, and through newValues
 * into the dialog's extra values, from which extraParams passes it to the write procedures. Limits
 * for a new band are proposed from the bands already listed. A small separate dialog, opened from
 * the list for the current row, reads and writes the band's single discount percentage.
 */
#include "parts/registers/vhcagecategories.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/registers/custype.h"
#include "parts/registers/bandfields.h"
#include "parts/registers/discountstatcodes.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QComboBox>
#include <QLabel>

using namespace qiro::masterdata;

namespace qiro::parts {
namespace {

// The hooks capture nothing and receive their window or dialog as an argument, so one shared
// definition can serve several windows without holding the state of any of them.
TRegisterDef vhcAgeCategoryDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("vhc_age_category_frm"), 1012302, QStringLiteral("Jármű kor kategória"),
                QStringLiteral("html/vhc_age_category.html"));
    d.SetTable(QStringLiteral("VHC_AGE_CATEGORY"), QStringLiteral("vhc_age_category"),
               QStringLiteral("vhc_age_category_id"), QStringLiteral("VHC_AGE_CATEGORY_ID"));
    d.logTable = QStringLiteral("vhc_age_category");
    // The neighbours of a band among the live bands of its make: the end of the band
    // below it and the start of the band above it (null where there is none).
    d.listSql = {
        QStringLiteral("select c.vhc_age_category_id, c.min_age, c.max_age, c.brand_id, c.deleted, nb.brand,"),
        QStringLiteral("       (select max(o.max_age) from vhc_age_category o where o.deleted is null"),
        QStringLiteral("           and o.vhc_age_category_id <> c.vhc_age_category_id"),
        QStringLiteral("           and coalesce(o.brand_id, 0) = coalesce(c.brand_id, 0) and o.max_age <= c.min_age) min_min,"),
        QStringLiteral("       (select min(o.min_age) from vhc_age_category o where o.deleted is null"),
        QStringLiteral("           and o.vhc_age_category_id <> c.vhc_age_category_id"),
        QStringLiteral("           and coalesce(o.brand_id, 0) = coalesce(c.brand_id, 0) and o.min_age >= c.max_age) max_max"),
        QStringLiteral("  from vhc_age_category c, ncar_brand nb"),
        QStringLiteral(" where nb.brand_id(+) = c.brand_id and coalesce(c.brand_id, 0) = :pbrand"),
        QStringLiteral("and c.deleted is null"),
        QStringLiteral(" order by c.min_age"),
    };
    // Zero-based index of the query line that holds the live filter: 0 to 6 are the select list, 7
    // the from, 8 the where. A line added above must raise this number, and liveFilter must repeat
    // that line's text. With live bands 0-3, 3-5 and 5-10 of one make, the query gives the middle
    // band min_min 3 and max_max 5.
    d.filterLine = 9;
    d.liveFilter = QStringLiteral("and c.deleted is null");
    d.columns = {{.field = QStringLiteral("MIN_AGE"), .caption = QStringLiteral("Tól"), .sorted = true},
                 {.field = QStringLiteral("MAX_AGE"), .caption = QStringLiteral("Ig")},
                 {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true}};
    d.editRight = QStringLiteral("service_params");
    d.SetDialog(QStringLiteral("vhc_age_category_insupd_frm"), {1012302, 1012302, 1012302},
                {QStringLiteral("Jármű kor kategória"), QStringLiteral("Jármű kor kategória"),
                 QStringLiteral("Jármű kor kategória")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tvhc_age_category_insupd_frm>;
    d.fields = BandFields("MIN_AGE", "MAX_AGE", "pmin_age", "pmax_age", 0);
    d.insertProc = QStringLiteral("insert_vhc_age_category");
    d.updateProc = QStringLiteral("update_vhc_age_category");
    d.langParam.clear();
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tvhc_age_category_frm &>(form);
        w.dbc_brand = w.AddFilterCombo("dbc_brand", 2102554, QStringLiteral("Márka"));
        // The first entry carries the id 0, which the query's coalesce(c.brand_id, 0) = :pbrand
        // matches to the bands without a make.
        w.dbc_brand->addItem(QString(), 0);
        for (const QVariantMap &row :
             RegisterQueryRows(QStringLiteral("select brand_id, brand from ncar_brand order by brand")))
            w.dbc_brand->addItem(row.value(QStringLiteral("BRAND")).toString(), row.value(QStringLiteral("BRAND_ID")));
        Tdata_mod *dm = Tdata_mod::Instance();
        const int own = dm ? dm->CurrentBrandId() : 0;
        // findData gives -1 for a make that is not in the combo; max turns that into entry 0, the
        // one without make.
        w.dbc_brand->setCurrentIndex(std::max(0, w.dbc_brand->findData(own)));
        const bool shown = MainWindowShowsBrand();
        w.dbc_brand->setVisible(shown);
        // The combo's label is found through its buddy link, so that it is shown or hidden
        // together with the combo.
        for (QLabel *label : w.findChildren<QLabel *>())
            if (label->buddy() == w.dbc_brand)
                label->setVisible(shown);
        w.dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
        // Connected after the combo is filled and preset, so building the window does not refresh
        // the list at every step.
        QObject::connect(w.dbc_brand, &QComboBox::currentIndexChanged, &w, [&w] { w.RefreshList(); });
        // The stat codes of the vehicle-age discount, while the system gives it.
        w.b_statcodes = w.AddButton("b_statcodes", 1012305, QStringLiteral("Eng.statkódok"),
                                    [&w] { ShowDiscountStatcodes(&w); });
        // The two ages serve only as the caption of the discount dialog; the band itself is
        // addressed by its id.
        w.b_discount = w.AddButton("b_discount", 0, QStringLiteral("Engedmény"), [&w] {
            if (w.HasCurrentRow())
                EditVhcAgeDiscount(w.currentId, w.CurrentValue(QStringLiteral("MIN_AGE")).toInt(),
                                   w.CurrentValue(QStringLiteral("MAX_AGE")).toInt());
        });
        // Without the data module, or with the parameter at 0 or below, both discount buttons stay
        // hidden.
        const bool discounts = dm && dm->GetSysParamInt(QStringLiteral("vhc_ageing_discount_for_statcode")) > 0;
        w.b_statcodes->setVisible(discounts);
        w.b_discount->setVisible(discounts);
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
        SetRegisterParam(query, QStringLiteral("pbrand"), static_cast<Tvhc_age_category_frm &>(form).BrandId());
    };
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        // Without the right the bands can be browsed, not changed.
        const bool may = w.CheckEditRight(false);
        w.b_new_rec->setEnabled(may);
        // b_discount is null until setupWindow has created it, hence the test before use.
        if (auto *own = dynamic_cast<Tvhc_age_category_frm *>(&w); own && own->b_discount)
            own->b_discount->setEnabled(w.HasCurrentRow() && !w.CurrentRowDeleted());
        // The two buttons are only switched off here, never on, so with the right they keep the
        // state they had before this hook.
        if (!may) {
            w.b_mod_rec->setEnabled(false);
            w.b_del_rec->setEnabled(false);
        }
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tvhc_age_category_frm &>(form);
        QString info = w.Def().caption + QStringLiteral(" - ") + w.CurrentValue(QStringLiteral("MIN_AGE")).toString();
        // The make is added only when its combo can be seen: the text is the caption, " - " and
        // the lower age, such as 3, then a space and the make's name.
        if (w.dbc_brand->isVisible())
            info += QLatin1Char(' ') + w.dbc_brand->currentText();
        return info;
    };
    d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
        auto &w = static_cast<Tvhc_age_category_frm &>(form);
        int current = -1;
        QList<TValueBand> bands = ListBands(w, "MIN_AGE", "MAX_AGE", current);
        // With no current band the last one serves as the starting point, index 3 of four bands.
        // An empty list leaves current at -1, so the proposal starts without a neighbour.
        if (current < 0 && !bands.isEmpty())
            current = int(bands.size()) - 1;
        PutBandProposal(values, "MIN_AGE", "MAX_AGE", ProposeNewBand(TBandKind::Age, bands, current));
        values.insert(QStringLiteral("BRAND_FILTER"), w.BrandId());
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        const TBandProposal bounds = DialogBandBounds(dialog, TBandKind::Age, "MIN_AGE", "MAX_AGE");
        // A new band already has BRAND_FILTER from newValues. In the other modes it is copied from
        // the row's own BRAND_ID, so that extraParams sends back the make the band already has.
        if (dialog.mode != 0)
            dialog.extra.insert(QStringLiteral("BRAND_FILTER"), dialog.extra.value(QStringLiteral("BRAND_ID")));
        ApplyBandProposal(dialog, bounds);
        CheckBandOnLeave(dialog);
    };
    d.hooks.validate = [](TMasterEditDialog &dialog) { return BandInOrder(dialog); };
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        const int brand = dialog.extra.value(QStringLiteral("BRAND_FILTER")).toInt();
        // A missing make and 0 both go out as null, the counterpart of the list query reading a
        // null brand_id as 0.
        params.append({QStringLiteral("pbrand_id"), brand > 0 ? QVariant(brand) : QVariant()});
    };
    // Bands are never removed: Delete marks a live band deleted and restores a deleted one.
    d.hooks.deleteRow = [](TMasterRegisterForm &w) {
        // Deleting and restoring use the same procedure call with the same id; this flag only
        // selects the question to ask.
        const bool restore = w.CurrentRowDeleted();
        const QString question =
            restore ? GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                    : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return false;
        // The lock is taken after the confirmation, so an open question does not hold the record.
        // Without the lock nothing is written.
        if (!w.Lock_rec())
            return false;
        const int id = w.currentId;
        try {
            RunRegisterProc(QStringLiteral("delete_vhc_age_category"), {{QStringLiteral("pid"), id}});
        } catch (...) {
            // The lock must be released on failure too; the exception then travels on to the
            // caller with the band's id unchanged.
            w.Unlock_rec();
            throw;
        }
        w.Unlock_rec();
        // Puts back the id saved before the call, so that currentId still names the same band when
        // the hook returns.
        w.currentId = id;
        return true;
    };
    return d;
}

} // namespace

const TRegisterDef &VhcAgeCategoryRegister()
{
    // Built at the first call and kept until the program ends, so the references handed to windows
    // and dialogs stay valid.
    static const TRegisterDef def = vhcAgeCategoryDef();
    return def;
}

} // namespace qiro::parts

Tvhc_age_category_frm::Tvhc_age_category_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::parts::VhcAgeCategoryRegister(), owner)
{
    // Setup has to follow the base constructor: the setupWindow hook casts to this class and fills
    // its pointers, and their null initialisers run only after the base is built.
    EnsureSetup();
}

int Tvhc_age_category_frm::BrandId() const
{
    // Gives 0, the bands without make, as long as the combo has not been created.
    return dbc_brand ? dbc_brand->currentData().toInt() : 0;
}

Tvhc_age_category_insupd_frm::Tvhc_age_category_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::parts::VhcAgeCategoryRegister(), owner)
{
}

Tvhc_age_category_discount_frm::Tvhc_age_category_discount_frm(int categoryId, int lowestAge, int highestAge,
                                                               QWidget *owner)
    : TZForm(owner), m_categoryId(categoryId)
{
    SetName(QStringLiteral("vhc_age_category_discount_frm"));
    setWindowTitle(QStringLiteral("Jármű kor kategória alaktrész engedmény"));
    lbl_category = new QLabel(QStringLiteral("%1 - %2").arg(lowestAge).arg(highestAge), this);
    lbl_category->setObjectName(QStringLiteral("lbl_category"));
    ne_discount = new QDoubleSpinBox(this);
    ne_discount->setObjectName(QStringLiteral("ne_discount"));
    // The range and the decimals are set before the value is loaded, because setValue fits the
    // value to the settings in force: a stored 120 would show as 100.
    ne_discount->setRange(0, 100);
    ne_discount->setDecimals(2);
    ne_discount->setSuffix(QStringLiteral(" %"));
    // The band's rows with a stat code hold one percentage.
    StGuarded(this, [this] {
        // The distinct query folds equal rows into one, and the first is shown. A band with no
        // such rows starts at 0 percent.
        const QList<QVariantMap> rows = RegisterQueryRows(
            QStringLiteral("select distinct service_part_disc from discount where vhc_age_category_id = :c and "
                           "statcode_id is not null"),
            {{QStringLiteral("c"), m_categoryId}});
        ne_discount->setValue(rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("SERVICE_PART_DISC")).toDouble());
    })();
    auto *form = new QFormLayout;
    form->addRow(StText(1012302, "Jármű kor kategória"), lbl_category);
    form->addRow(StText(2102524, "Szervíz cikk eng."), ne_discount);
    QHBoxLayout *buttons = StOkCancelRow(this, btn_Ok, btn_Cancel, [this] { btn_OkClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void Tvhc_age_category_discount_frm::btn_OkClick()
{
    // If the call throws, accept is not reached and the dialog stays open with the percentage
    // entered.
    RunRegisterProc(QStringLiteral("write_vhc_age_discount"), {{QStringLiteral("pvhc_age_category_id"), m_categoryId},
                                                               {QStringLiteral("pdiscount"), ne_discount->value()}});
    accept();
}

void EditVhcAgeDiscount(int categoryId, int lowestAge, int highestAge)
{
    Tvhc_age_category_discount_frm dialog(categoryId, lowestAge, highestAge, QApplication::activeWindow());
    // Runs modally and ignores the result: the list has no discount column, so there is nothing to
    // refresh after OK.
    dialog.exec();
}

void ShowVhcAgeCategoryRegister(QWidget *)
{
    // The function's own parameter is not used; the window gets the owner that OpenRegister passes
    // to the factory.
    OpenRegister([](QWidget *owner) { return new Tvhc_age_category_frm(owner); });
}
