/*
 * Builds the register window, the edit dialog and the chooser for work_order_product_line from one
 * shared definition. The static TRegisterDef holds columns, fields, procedures and hooks; both
 * form classes pass it to their base, and the hooks cast the base references back to these
 * classes. ChooseWorkOrderProductLine checks the rights, hands the brand filter to the window
 * through its extra map and copies the chosen row out. In the dialog the id of the original type
 * lives in the extra map too: choosing writes it, typing removes it, validation and the write
 * parameters read it.
 */
#include "repairorder/jobs/wkfproductline.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zdbchecklist.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QVBoxLayout>
#include <QVariantMap>

using namespace qiro::masterdata;

namespace {

const QString plOriginalId = QStringLiteral("ORIGINAL_ID");
const QString plBrandFilter = QStringLiteral("brandFilter");

// The literal is decoded as UTF-8, so the accented captions below survive; read as Latin-1, the
// "á" of "Márka" would turn into two characters.
QString plText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Answers the text shown in the brand box, not its key, because the Suzuki rule works on the name.
// Without a combo box of that name the answer is empty, and an empty name asks for no original
// type.
QString plBrandName(TMasterEditDialog &dlg)
{
    auto *brand = qobject_cast<QComboBox *>(dlg.Field(QStringLiteral("dbc_brand")));
    return brand ? brand->currentText() : QString();
}

// The Suzuki rule of the dialog: the original type is asked for a Suzuki brand.
void plShowOriginal(TMasterEditDialog &dlg)
{
    dlg.SetFieldVisible(QStringLiteral("e_original_code"), qiro::repairorder::ProductLineNeedsOriginal(plBrandName(dlg)));
}

// The rights of the register, checked quietly; without both the view right is reported.
bool plRights()
{
    if (HasRight(QStringLiteral("service_params_view"), false) || HasRight(QStringLiteral("service_params"), false))
        return true;
    // Reached when both quiet checks have failed. The answer is not used, since the refusal is
    // already decided; the call is there for what it reports.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->CheckRight(QStringLiteral("service_params_view"));
    return false;
}

} // namespace

namespace qiro::repairorder {

// The name is compared in upper case and as a part, so "Suzuki" and "SUZUKI MOTOR" both match. The
// brand test stands first, so for other brands the interface is not asked at all.
bool ProductLineNeedsOriginal(const QString &brandName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return brandName.toUpper().contains(QLatin1String("SUZUKI")) && dm &&
           dm->CheckInterface(QStringLiteral("brand_suzuki_service_report"));
}

// The definition is built once, on the first call, and shared by all windows and dialogs made from
// it. A hook therefore keeps no state of its own: what belongs to one window has to live in the
// form it is given.
const TRegisterDef &WorkOrderProductLineRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("wkf_product_line_frm"), 1013140, QStringLiteral("Szerviz termektípusok"), QString());
        d.SetTable(QStringLiteral("work_order_product_line"), QStringLiteral("work_order_product_line"),
                   QStringLiteral("id"), QStringLiteral("ID"));
        d.columns = {{QStringLiteral("BRAND_NAME"), 2102554, QStringLiteral("Márka")},
                     {QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("ORIGINAL_CODE"), 0, QStringLiteral("Eredeti  terméktípus")},
                     {QStringLiteral("MRA_CODE"), 0, QStringLiteral("MRA kód")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        // ChooseWorkOrderProductLine asks plRights before it creates a window, so the rights
        // question is settled there.
        d.chooserChecksRights = false;
        d.invalidatedLookups = {QStringLiteral("get_work_order_product_line")};
        d.SetDialog(QStringLiteral("wkf_product_line_insupd_frm"), {0, 0, 0},
                    {QStringLiteral("Új terméktípus"), QStringLiteral("Terméktípus módosítása"),
                     QStringLiteral("Terméktípus")},
                    QString());
        d.dialogFactory = MakeRegisterDialog<Twkf_product_line_insupd_frm>;
        // The text is read from the DESCRIPTION column but sent to the server as pcode. It is also
        // what other tables store as their product line, which is why setupDialog may lock it.
        TRegisterField description{QStringLiteral("ebx_Description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pcode"), 1000155, QStringLiteral("M&egnevezés")};
        description.maxLength = 120;
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required !");
        description.firstFocus = true;
        TRegisterField brand{QStringLiteral("dbc_brand"), QStringLiteral("BRAND_ID"), QStringLiteral("pbrand_id"),
                             2102554, QStringLiteral("Márka"), TFieldKind::Lookup};
        brand.lookupSql = QStringLiteral("select brand_id, brand from ncar_brand order by brand");
        // What the server stores for this field is the id of the chosen type, which the
        // extraParams hook adds as poriginal_id; the text is there for the user.
        TRegisterField original{QStringLiteral("e_original_code"), QStringLiteral("ORIGINAL_CODE"), QString(), 0,
                                QStringLiteral("Eredeti  terméktípus")};
        TRegisterField mra{QStringLiteral("e_mra_code"), QStringLiteral("MRA_CODE"), QStringLiteral("pmra_code"), 0,
                           QStringLiteral("MRA kód")};
        mra.maxLength = 20;
        d.fields = {description, brand, original, mra};
        // Insert, update and delete all name the same procedure, so a change to its parameters
        // concerns the three of them.
        d.insertProc = QStringLiteral("write_work_order_product_line");
        d.updateProc = QStringLiteral("write_work_order_product_line");
        d.idParam = QStringLiteral("pid");
        d.langParam.clear();
        d.commitParam = false;
        d.outputParams = {QStringLiteral("result")};
        d.deleteProc = QStringLiteral("write_work_order_product_line");
        d.deleteIdParam = QStringLiteral("pid");
        d.deletedParam = QStringLiteral("pdeleted");
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            // The cast holds because the windows using this definition are built as
            // Twkf_product_line_frm, whose constructor passes it to the base. Using the definition
            // for another form class would make the cast invalid.
            auto &w = static_cast<Twkf_product_line_frm &>(form);
            auto *row = new QHBoxLayout;
            auto *label = new QLabel(plText(2102554, "Márka"), &w);
            w.dbc_brands = new TZDBCheckComboBox(&w);
            w.dbc_brands->setObjectName(QStringLiteral("dbc_brands"));
            w.dbc_brands->SetKeyField(QStringLiteral("BRAND_ID"));
            w.dbc_brands->SetListField(QStringLiteral("BRAND"));
            w.dbc_brands->SetExclusiveSelect(false);
            row->addWidget(label);
            row->addWidget(w.dbc_brands, 1);
            static_cast<QVBoxLayout *>(w.layout())->insertLayout(0, row);
            if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
                w.dbc_brands->SetListSource(base->GetBrandDS());
                OpenLookupListQuiet(w.dbc_brands);
            }
            // A chooser for one brand keeps to it.
            const QString filter = w.extra.value(plBrandFilter).toString();
            if (!filter.isEmpty()) {
                // A filter of "3,7" ticks the brands 3 and 7, and the disabled box then keeps the
                // user from widening the choice.
                CheckComboSelectKeys(w.dbc_brands, filter, QStringLiteral(","), false);
                w.dbc_brands->setEnabled(false);
            }
            // The window is the context object of the connection, so the lambda that holds a
            // reference to it is dropped together with it.
            QObject::connect(w.dbc_brands, &TZCustomDBLookupComboBox::OnCloseUp, &w, [&w] { w.RefreshList(); });
        };
        d.hooks.loadList = [](TMasterRegisterForm &form, TZRpcClientDBQuery &q) {
            auto &w = static_cast<Twkf_product_line_frm &>(form);
            // The arguments go by position: first the deleted-too flag as "y" or an empty text,
            // then the brand ids as one comma list.
            q.LoadJsonResult(RegisterCall(QStringLiteral("ClientSupportInterface.get_work_order_product_line"),
                                          {w.cbx_deleted_too->isChecked() ? QStringLiteral("y") : QString(),
                                           w.BrandFilter()}));
        };
        // A Suzuki type without its original can be neither changed nor deleted.
        d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
            // Without a current row the expression stops at its first term and both buttons stay
            // visible; a Suzuki row with an empty ORIGINAL_CODE hides them.
            const bool locked = w.HasCurrentRow() &&
                                ProductLineNeedsOriginal(w.CurrentValue(QStringLiteral("BRAND_NAME")).toString()) &&
                                w.CurrentValue(QStringLiteral("ORIGINAL_CODE")).toString().isEmpty();
            w.b_mod_rec->setVisible(!locked);
            w.b_del_rec->setVisible(!locked);
            // The log is a row's, the list needs rows.
            w.b_log->setEnabled(w.HasCurrentRow());
            w.b_list->setEnabled(w.tv->RowCount() > 0);
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            // The mode numbers follow the order of the three dialog captions: 0 is a new type, 1 a
            // change, 2 viewing. The brand can be picked in mode 0 and is fixed afterwards.
            auto &p = static_cast<Twkf_product_line_insupd_frm &>(dlg);
            if (QWidget *brand = dlg.Field(QStringLiteral("dbc_brand")))
                brand->setEnabled(dlg.mode == 0);
            // The MRA code stays a column of the list, but the dialog does not offer it for
            // editing.
            dlg.SetFieldVisible(QStringLiteral("e_mra_code"), false);
            if (dlg.mode == 1 && dlg.recordId <= 0)
                AppMessageDlg(QStringLiteral("error"), mtError, mbOK);
            // A type already on a job or a delivery note keeps its name.
            if (dlg.mode == 1) {
                // Shipments and jobs refer to the type by its name, so renaming a used one would
                // cut them off. With no shipment and job 512 the inner rows are null and 512, the
                // outer min is 512 and the name is locked; with two nulls the value reads as 0 and
                // the name stays open.
                const QVariantMap use = RegisterQueryRow(
                    QStringLiteral("select min( wid) wid from( SELECT MIN(shipment_id) wid FROM shipment_head WHERE "
                                   "wkf_product_line = :code UNION SELECT MIN(job_id) wid FROM job WHERE "
                                   "wkf_product_line = :code )"),
                    {{QStringLiteral("code"), dlg.Text(QStringLiteral("ebx_Description"))}});
                if (use.value(QStringLiteral("WID")).toInt() > 0)
                    dlg.Field(QStringLiteral("ebx_Description"))->setEnabled(false);
            }
            if (dlg.mode == 2) {
                dlg.pnl_edit->setEnabled(false);
                dlg.btn_Ok->hide();
            }
            auto *original = qobject_cast<QLineEdit *>(dlg.Field(QStringLiteral("e_original_code")));
            auto *brand = qobject_cast<QComboBox *>(dlg.Field(QStringLiteral("dbc_brand")));
            if (original && dlg.mode != 2) {
                QAction *pick = original->addAction(QIcon(), QLineEdit::TrailingPosition);
                pick->setText(QStringLiteral("..."));
                pick->setObjectName(QStringLiteral("a_original_code"));
                QObject::connect(pick, &QAction::triggered, &dlg, [&p] { p.e_original_codeButtonClick(); });
                // textEdited reports typing but not setText, so the text written by
                // e_original_codeButtonClick does not wipe the id stored right after it.
                QObject::connect(original, &QLineEdit::textEdited, &dlg, [&dlg] { dlg.extra.remove(plOriginalId); });
                QObject::connect(original, &QLineEdit::editingFinished, &dlg, [&p, original] {
                    // Leaving the field with a text but no id opens the chooser, so a typed name
                    // gets resolved to a real row. Moving to Cancel is exempt, otherwise giving up
                    // the dialog would first demand a choice.
                    const QWidget *to = QApplication::focusWidget();
                    if (to != p.btn_Cancel && !original->text().trimmed().isEmpty() && p.OriginalId() <= 0)
                        p.e_original_codeButtonClick();
                });
            }
            if (brand)
                QObject::connect(brand, &QComboBox::currentIndexChanged, &dlg, [&dlg] { plShowOriginal(dlg); });
            // The signal reports later brand changes, so the state for the brand already shown is
            // set here by hand.
            plShowOriginal(dlg);
        };
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            auto &p = static_cast<Twkf_product_line_insupd_frm &>(dlg);
            // The id decides, not the text: a name typed into the field without a choice behind it
            // is refused as missing.
            if (ProductLineNeedsOriginal(plBrandName(dlg)) && p.OriginalId() <= 0)
                return dlg.Refuse(0, plText(0, "Eredeti  terméktípus") + plText(0, "kötelező!"),
                                  QStringLiteral("e_original_code"));
            return true;
        };
        d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            const int original = static_cast<Twkf_product_line_insupd_frm &>(dlg).OriginalId();
            // An id of 0 goes out as null, so no type is stored as the original.
            params.append({QStringLiteral("poriginal_id"), original > 0 ? QVariant(original) : QVariant()});
        };
        d.hooks.afterWrite = [](TMasterEditDialog &dlg) {
            // The procedure answers the id in result. After an insert it becomes the dialog's
            // record id; after a change the old one stands.
            const int id = dlg.extra.value(QStringLiteral("result")).toInt();
            if (dlg.mode == 0 && id > 0)
                dlg.recordId = id;
        };
        d.hooks.keyDown = [](TMasterRegisterForm &w, int key, Qt::KeyboardModifiers modifiers) {
            // Ctrl+Enter and Delete need a row with a description.
            if ((key == Qt::Key_Delete || ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                                           modifiers.testFlag(Qt::ControlModifier))) &&
                w.CurrentValue(QStringLiteral("DESCRIPTION")).toString().isEmpty())
                return true;
            return false;
        };
        return d;
    }();
    return def;
}

} // namespace qiro::repairorder

using qiro::repairorder::WorkOrderProductLineRegister;

Twkf_product_line_frm::Twkf_product_line_frm(QWidget *owner) : TMasterRegisterForm(WorkOrderProductLineRegister(), owner)
{
}

QString Twkf_product_line_frm::BrandFilter() const
{
    // Until setupWindow has created the box, the preset filter answers in its place. Afterwards
    // the ticked keys count, for example 3 and 7 as "3,7".
    if (!dbc_brands)
        return extra.value(plBrandFilter).toString();
    return CheckComboSelectedKeys(dbc_brands).join(u',');
}

Twkf_product_line_insupd_frm::Twkf_product_line_insupd_frm(QWidget *owner)
    : TMasterEditDialog(WorkOrderProductLineRegister(), owner)
{
}

int Twkf_product_line_insupd_frm::OriginalId() const
{
    // A missing entry reads as 0, so an id removed by typing and one not yet chosen look the same
    // to the callers.
    return extra.value(plOriginalId).toInt();
}

void Twkf_product_line_insupd_frm::e_original_codeButtonClick()
{
    auto *original = qobject_cast<QLineEdit *>(Field(QStringLiteral("e_original_code")));
    if (!original)
        return;
    // Without a chosen brand the filter is empty and the chooser lists all brands.
    const int brand = Value(QStringLiteral("dbc_brand")).toInt();
    QString description = original->text().trimmed();
    int id = 0;
    // The nested chooser is for picking alone: no new types, no deleted ones, no changes. When it
    // is cancelled, or when the type itself was picked, the field and its id stay as they were.
    if (!ChooseWorkOrderProductLine(this, brand > 0 ? QString::number(brand) : QString(), description, false, id, false,
                                    true, false))
        return;
    // A type is not its own original.
    if (description.compare(Text(QStringLiteral("ebx_Description")), Qt::CaseInsensitive) == 0 ||
        (recordId > 0 && id == recordId)) {
        AppMessageDlg(plText(0, "Az eredeti kód nem lehet azonos a saját kóddal!"), mtWarning, mbOK);
        return;
    }
    original->setText(description);
    extra.insert(plOriginalId, id);
}

bool ChooseWorkOrderProductLine(QWidget *, const QString &brandFilter, QString &description, bool newAllowed, int &id,
                                bool deletedEnabled, bool chooseMode, bool modifyAllowed)
{
    if (!plRights()) {
        id = 0;
        return false;
    }
    // The chooser works on a copy, so after a cancel the caller's description is unchanged and
    // just the id is set to 0.
    QString name = description;
    TChooseResult chosen;
    const auto create = [](QWidget *owner) { return new Twkf_product_line_frm(owner); };
    const auto prepare = [brandFilter, deletedEnabled, chooseMode](TMasterRegisterForm &w) {
        // setupWindow reads the filter from extra, so it has to be stored there before that hook
        // runs.
        w.extra.insert(plBrandFilter, brandFilter);
        w.cbx_deleted_too->setEnabled(deletedEnabled);
        if (!chooseMode)
            w.SetChooseMode(false);
    };
    ChooseFromRegister(create, 0, name, newAllowed, modifyAllowed, nullptr, prepare, &chosen);
    if (chosen.row.isEmpty()) {
        id = 0;
        return false;
    }
    description = chosen.description;
    id = chosen.id;
    return true;
}

void OpenWorkOrderProductLines(QWidget *owner)
{
    // The register shares the chooser's path, and whatever row is picked here is dropped with the
    // two locals.
    QString description;
    int id = 0;
    ChooseWorkOrderProductLine(owner, QString(), description, true, id, true, false, true);
}
