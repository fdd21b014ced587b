/*
 * Edits the vehicle rows of a negotiation: new or used, described in free text or linked to a
 * stock card or a type-selection card. Row data flows from the grid's current row through
 * ShowFocusedRecord into the editors and back through StoreFields, while the row mode and the
 * radio buttons decide what can be edited. The link to a card lives in the custom value of
 * cmbeOrderNo: while a card kind holds one, the description fields are locked, and unlinking frees
 * them again. Code that fills editors raises m_loading first and then recomputes the enabled
 * states. From a saved row the section can also open a new quotation.
 */
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "base/fieldtype.h"
#include "base/format.h"
#include "base/params.h"
#include "shell/sessionrecords.h"
#include "rpc/rpcdataset.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcneghistory.h"
#include "vehiclesales/negotiation/vhcnegrows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The literals hold accented Hungarian text in UTF-8, so they are decoded with fromUtf8; a Latin-1
// conversion would garble letters such as "á" or "ű".
QString vvText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

TZComboEdit *vvCombo(const char *name, QWidget *parent)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QLineEdit *vvEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QRadioButton *vvRadio(int id, const char *text, const char *name, QWidget *parent)
{
    auto *r = new QRadioButton(vvText(id, text), parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

// The key a chooser left in the edit: -1 for a stored row's text, 0 for none.
int vvId(const TZComboEdit *edit)
{
    return edit->CustomValue().toInt();
}

// The linked card's id held by the order-number edit, empty when none.
QString vvKey(const TZComboEdit *edit)
{
    // Both "0" and blank count as no card, so callers need to test only for an empty string: "0"
    // gives "", " 57 " gives "57".
    const QString key = edit->CustomValue().toString().trimmed();
    return key == QLatin1String("0") ? QString() : key;
}

TDataSource *vvSource()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    return m ? m->dsVHC_NEG_VEHICLE : nullptr;
}

// Runs inside the constructor's initialiser list, before the section has any state of its own, and
// gives null while the negotiation data module does not exist.
TZMemTable *vvRows()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    return m ? m->mdVHC_NEG_VEHICLE : nullptr;
}

// The labels of the editors, in the order of the required-field table.
struct TVvLabel
{
    int id;
    const char *caption;
    const char *parameter;
};
// The position in this table is the link between caption, parameter name and editor: the
// constructor and RequiredFields each keep an editors array in the same order and walk both with
// an index from 0 to 8. A new entry or a changed order has to be made in all three places, along
// with the loop limits.
const TVvLabel kVvLabels[] = {
    {1000692, "Gyártmány", "vhc_neg_vhc_required_field_brand"},
    {1000696, "Modell", "vhc_neg_vhc_required_field_model"},
    {1000704, "Felszereltség", "vhc_neg_vhc_required_field_type"},
    {1004517, "Kivitel", "vhc_neg_vhc_required_field_design"},
    {1000712, "Motortípus", "vhc_neg_vhc_required_field_motor_type"},
    {1000700, "Modell év", "vhc_neg_vhc_required_field_model_year"},
    {1002292, "Modell kód", "vhc_neg_vhc_required_field_model_code"},
    {1004324, "Szín", "vhc_neg_vhc_required_field_color"},
    {4200083, "Szín kód", "vhc_neg_vhc_required_field_color_code"},
};

} // namespace

// The row table and its data source are handed to the base class together with the grid columns,
// so the columns here must use the field names that ShowFocusedRecord reads and StoreFields
// writes.
TframeVhcNegotiationVehicle::TframeVhcNegotiationVehicle(const TVhcNegSectionArgs &args, QWidget *parent)
    : TframeVhcNegRowSection(args, 1004321, QStringLiteral("Járművek"), vvRows(), vvSource(),
                             {{"VHC_NEG_VEHICLE_TYPE_NAME", 4200089, "Új / Használt"},
                              {"VHC_NEG_VEHICLE_KIND_NAME", 2204636, "Jelleg"},
                              {"ORDER_NO", 1003010, "Rendelési szám"},
                              {"BRAND", 1000692, "Gyártmány"},
                              {"MODEL", 1000696, "Modell"},
                              {"TYPE", 1000704, "Felszereltség"},
                              {"DESIGN", 1004517, "Kivitel"},
                              {"MOTORTYPE", 1000712, "Motortípus"},
                              {"MODEL_YEAR", 1000700, "Modell év"},
                              {"MODEL_CODE", 1002292, "Modell kód"},
                              {"COLOR", 1004324, "Szín"},
                              {"COLOR_CODE", 4200083, "Szín kód"},
                              {"MEMO", -30031, "Megjegyzés"},
                              {"DELETED_INDICATOR", -30041, "Törölt"}},
                             parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationVehicle"));
    SetGridTitle("lbVehicle", 1004321, "Járművek");
    btnBidInsert = new QPushButton(vvText(2001062, "Új árajánlat"), pnlButtons);
    btnBidInsert->setObjectName(QStringLiteral("btnBidInsert"));
    btnBidInsert->setAutoDefault(false);
    qobject_cast<QHBoxLayout *>(pnlButtons->layout())->insertWidget(6, btnBidInsert);

    auto *grid = new QGridLayout(pnlEditors);
    grid->setContentsMargins(0, 0, 0, 0);
    cmbeOrderNo = vvCombo("cmbeOrderNo", pnlEditors);
    cmbeOrderNo->SetCharCase2(TZEdit::ecUpperCase);
    // The number cannot be typed. It changes only together with the card key in the custom value,
    // which keeps the shown text and the linked card in step.
    cmbeOrderNo->setReadOnly(true);
    cmbeBrand = vvCombo("cmbeBrand", pnlEditors);
    cmbeModel = vvCombo("cmbeModel", pnlEditors);
    cmbeType = vvCombo("cmbeType", pnlEditors);
    cmbeDesign = vvCombo("cmbeDesign", pnlEditors);
    cmbeMotortype = vvCombo("cmbeMotortype", pnlEditors);
    cmbeModelYear = vvCombo("cmbeModelYear", pnlEditors);
    ebModelCode = vvEdit("ebModelCode", pnlEditors);
    ebColor = vvEdit("ebColor", pnlEditors);
    ebColorCode = vvEdit("ebColorCode", pnlEditors);
    for (const TVvLabel &l : kVvLabels)
        m_labels << new QLabel(vvText(l.id, l.caption), pnlEditors);
    grid->addWidget(new QLabel(vvText(1003010, "Rendelési szám"), pnlEditors), 0, 0);
    grid->addWidget(cmbeOrderNo, 0, 1);
    QWidget *editors[] = {cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype,
                          cmbeModelYear, ebModelCode, ebColor, ebColorCode};
    // Five editors go under each other, then the next column pair starts: brand (i = 0) lands in
    // row 1, columns 0 and 1; model year (i = 5) in row 1, columns 2 and 3; colour code (i = 8) in
    // row 4, columns 2 and 3. Row 0 stays free for the order number and the search button.
    for (int i = 0; i < 9; ++i) {
        const int row = 1 + i % 5, column = (i / 5) * 2;
        grid->addWidget(m_labels.at(i), row, column);
        grid->addWidget(editors[i], row, column + 1);
    }
    grpbVehicleType = new QGroupBox(pnlEditors);
    grpbVehicleType->setObjectName(QStringLiteral("grpbVehicleType"));
    auto *typeLayout = new QVBoxLayout(grpbVehicleType);
    rbtnVehicleTypeNew = vvRadio(1008002, "Új jármű", "rbtnVehicleTypeNew", grpbVehicleType);
    rbtnVehicleTypeUsed = vvRadio(1008290, "Használt jármű", "rbtnVehicleTypeUsed", grpbVehicleType);
    // The default choices are set before the toggled signals are connected. The rules behind those
    // signals use the kind group and the search button, which are not created yet at this point.
    rbtnVehicleTypeNew->setChecked(true);
    typeLayout->addWidget(rbtnVehicleTypeNew);
    typeLayout->addWidget(rbtnVehicleTypeUsed);
    grpbVehicleKind = new QGroupBox(pnlEditors);
    grpbVehicleKind->setObjectName(QStringLiteral("grpbVehicleKind"));
    auto *kindLayout = new QVBoxLayout(grpbVehicleKind);
    rbtnVehicleKindText = vvRadio(4200018, "Nem konkrét jármű", "rbtnVehicleKindText", grpbVehicleKind);
    rbtnVehicleKindStock = vvRadio(4200102, "Meglévő karton", "rbtnVehicleKindStock", grpbVehicleKind);
    rbtnVehicleKindOrder = vvRadio(4200103, "Típusválaszték", "rbtnVehicleKindOrder", grpbVehicleKind);
    rbtnVehicleKindText->setChecked(true);
    for (QRadioButton *r : {rbtnVehicleKindText, rbtnVehicleKindStock, rbtnVehicleKindOrder})
        kindLayout->addWidget(r);
    btnVehicleSearchOrder = new QPushButton(vvText(4200104, "Jármű választás / leválasztás"), pnlEditors);
    btnVehicleSearchOrder->setObjectName(QStringLiteral("btnVehicleSearchOrder"));
    btnVehicleSearchOrder->setAutoDefault(false);
    sb_web_address = new QPushButton(QStringLiteral("WEB"), pnlEditors);
    sb_web_address->setObjectName(QStringLiteral("sb_web_address"));
    // Stays hidden until ShowFocusedRecord has received an address for a row.
    sb_web_address->setVisible(false);
    grid->addWidget(grpbVehicleType, 0, 4, 3, 1);
    grid->addWidget(grpbVehicleKind, 3, 4, 3, 1);
    grid->addWidget(btnVehicleSearchOrder, 0, 2, 1, 2);
    grid->addWidget(sb_web_address, 0, 5);

    // A change of choice fires toggled twice, once for the button switched off and once for the
    // one switched on. The rules only recompute enabled states from the current choice, so the
    // second run does no harm.
    for (QRadioButton *r : {rbtnVehicleTypeNew, rbtnVehicleTypeUsed})
        connect(r, &QRadioButton::toggled, this, [this] { typeRule(); });
    for (QRadioButton *r : {rbtnVehicleKindText, rbtnVehicleKindStock, rbtnVehicleKindOrder})
        connect(r, &QRadioButton::toggled, this, [this] { kindRule(); });
    TZComboEdit *lookups[] = {cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype, cmbeModelYear};
    // The index is passed on as the kind of lookup, so this array and the one in LookupButtonClick
    // must keep the same order.
    for (int i = 0; i < 6; ++i)
        connect(lookups[i], &TZCustomComboEdit::OnButtonClick, this, [this, i] { LookupButtonClick(i); });
    for (TZComboEdit *e : {cmbeOrderNo, cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype, cmbeModelYear}) {
        // The shared change and exit handlers are meant for the user's input. Texts set by code
        // come in with m_loading raised and pass them by.
        connect(e, &TZCustomMaskEdit::OnChange, this, [this, e] {
            if (!m_loading)
                Tdata_mod::_cmbeChangeEvent(e);
        });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!m_loading)
                Tdata_mod::_cmbeExitEvent(e);
        });
    }
    connect(btnVehicleSearchOrder, &QPushButton::clicked, this, [this] { btnVehicleSearchOrderClick(); });
    connect(btnBidInsert, &QPushButton::clicked, this, [this] { btnBidInsertClick(); });
    connect(sb_web_address, &QPushButton::clicked, this, [this] { sb_web_addressClick(); });
    finishSection();
}

// The type selection exists for new vehicles only, so its radio button follows the new/used
// choice. It also depends on the kind group being enabled, which is why the rule has to run again
// after that group changes.
void TframeVhcNegotiationVehicle::typeRule()
{
    rbtnVehicleKindOrder->setEnabled(m_rowMode != rowBrowse && rbtnVehicleTypeNew->isChecked() &&
                                     grpbVehicleKind->isEnabled());
}

// Searching or unlinking needs a card kind; with the free-text kind there is nothing to choose
// from, and the click handler refuses as well.
void TframeVhcNegotiationVehicle::kindRule()
{
    btnVehicleSearchOrder->setEnabled(m_rowMode != rowBrowse && !rbtnVehicleKindText->isChecked());
}

// Decides whether the vehicle may be described by hand. With the stock kind and card "57" the nine
// fields and both radio groups are locked, so the kind cannot be changed under a linked card; once
// the key is empty or "0", or the kind is free text, they open again. In browse mode they are
// locked in any case. The memo is not part of this rule.
void TframeVhcNegotiationVehicle::updateVehicleDataEnabled()
{
    const bool enabled = m_rowMode != rowBrowse &&
                         (rbtnVehicleKindText->isChecked() || cmbeOrderNo->CustomValue().toString().isEmpty() ||
                          cmbeOrderNo->CustomValue().toString() == QLatin1String("0"));
    for (QWidget *w : {static_cast<QWidget *>(cmbeBrand), static_cast<QWidget *>(cmbeModel),
                       static_cast<QWidget *>(cmbeType), static_cast<QWidget *>(cmbeDesign),
                       static_cast<QWidget *>(cmbeMotortype), static_cast<QWidget *>(cmbeModelYear),
                       static_cast<QWidget *>(ebModelCode), static_cast<QWidget *>(ebColor),
                       static_cast<QWidget *>(ebColorCode)})
        SoftEnableControl(enabled, w);
    // New or used never changes on a stored row.
    grpbVehicleType->setEnabled(enabled && m_rowMode == rowInsert);
    // Must come before the next line, which reads the group's enabled state.
    grpbVehicleKind->setEnabled(enabled);
    rbtnVehicleKindOrder->setEnabled(grpbVehicleKind->isEnabled() && rbtnVehicleTypeNew->isChecked());
    btnVehicleSearchOrder->setEnabled(m_rowMode != rowBrowse && !rbtnVehicleKindText->isChecked());
}

// Called on a change of row mode. The quotation button is hidden first and comes back only in
// browse mode, through ButtonsUpdated. updateVehicleDataEnabled runs last because it has the final
// say on the radio groups and on the type-selection choice.
void TframeVhcNegotiationVehicle::ModeChanged()
{
    grpbVehicleType->setEnabled(m_rowMode == rowInsert);
    btnBidInsert->setVisible(false);
    btnBidInsert->setEnabled(false);
    if (m_rowMode == rowBrowse)
        ButtonsUpdated();
    typeRule();
    kindRule();
    updateVehicleDataEnabled();
}

void TframeVhcNegotiationVehicle::ButtonsUpdated()
{
    // A quotation starts from a stored row, so the button needs a row and browse mode, besides
    // mode 1 and status 1 of the negotiation. View mode is 2, so the button never shows there.
    const bool bid = hasRows() && m_args.mode == 1 && m_args.statusCode == 1 && m_rowMode == rowBrowse;
    btnBidInsert->setVisible(bid);
    btnBidInsert->setEnabled(bid);
}

void TframeVhcNegotiationVehicle::ClearEditors()
{
    // The earlier value is kept and put back rather than set to false, so that a caller that is
    // itself loading stays in that state. The flag holds back only the change and exit handlers;
    // the radio buttons still run their rules while it is raised.
    const bool wasLoading = m_loading;
    m_loading = true;
    rbtnVehicleTypeNew->setChecked(true);
    rbtnVehicleKindText->setChecked(true);
    cmbeOrderNo->clear();
    cmbeOrderNo->SetCustomValue(QString());
    for (TZComboEdit *e : {cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype, cmbeModelYear}) {
        e->clear();
        // 0 means no choice yet, unlike the -1 that marks a text taken from a stored row.
        e->SetCustomValue(0);
    }
    for (QLineEdit *e : {ebModelCode, ebColor, ebColorCode})
        e->clear();
    mMemo->clear();
    m_loading = wasLoading;
    typeRule();
    kindRule();
    updateVehicleDataEnabled();
}

void TframeVhcNegotiationVehicle::ShowFocusedRecord()
{
    // With no rows the editors are left as they are; emptying them is the work of ClearEditors.
    if (!hasRows())
        return;
    const bool wasLoading = m_loading;
    m_loading = true;
    const int kind = rowValue("VHC_NEG_VEHICLE_KIND_ID").toInt();
    // A type-selection vehicle shows a fixed text in place of the row's order number.
    cmbeOrderNo->setText(kind == 3 ? vvText(4200110, "EGYEDI RENDELÉS") : rowValue("ORDER_NO").toString());
    const int type = rowValue("VHC_NEG_VEHICLE_TYPE_ID").toInt();
    // The vehicle type decides which column holds the card: type 2 reads UCAR_BASIC_DATA_ID, type
    // 1 reads NCAR_BASIC_DATA_ID. Any other value, an empty one included, is shown as new without
    // a card.
    if (type == 2) {
        rbtnVehicleTypeUsed->setChecked(true);
        cmbeOrderNo->SetCustomValue(rowValue("UCAR_BASIC_DATA_ID").toString());
    } else {
        rbtnVehicleTypeNew->setChecked(true);
        cmbeOrderNo->SetCustomValue(type == 1 ? rowValue("NCAR_BASIC_DATA_ID").toString() : QString());
    }
    // Kind 2 is stock and 3 is type selection; anything else, such as a null read as 0, falls back
    // to free text.
    if (kind == 2)
        rbtnVehicleKindStock->setChecked(true);
    else if (kind == 3)
        rbtnVehicleKindOrder->setChecked(true);
    else
        rbtnVehicleKindText->setChecked(true);
    const struct
    {
        TZComboEdit *edit;
        const char *column;
    } combos[] = {{cmbeBrand, "BRAND"},   {cmbeModel, "MODEL"},         {cmbeType, "TYPE"},
                  {cmbeDesign, "DESIGN"}, {cmbeMotortype, "MOTORTYPE"}, {cmbeModelYear, "MODEL_YEAR"}};
    // The chooser ids of a stored row are not kept: -1 stands for "from the row".
    for (const auto &c : combos) {
        c.edit->setText(rowValue(c.column).toString());
        c.edit->SetCustomValue(-1);
    }
    ebModelCode->setText(rowValue("MODEL_CODE").toString());
    ebColor->setText(rowValue("COLOR").toString());
    ebColorCode->setText(rowValue("COLOR_CODE").toString());
    mMemo->setPlainText(rowValue("MEMO").toString());
    // Cleared before the query, so the previous row's address cannot stay behind when the
    // parameter is off or there is no session.
    m_webAddress.clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamFlag(QStringLiteral("mercedes_loc_enabled"))) {
        if (TZRpcClientDBSession *session = qiro::masterdata::RegisterSession()) {
            // While the parameter is on, this remote call runs each time a row is shown, so it
            // adds to the time of moving through the list.
            const QVariant reply =
                session->Call(QStringLiteral("MercedesLOCInterfaceForGuid.get_external_url_to_negotiation_vehicle"),
                              {rowValue("ID").toInt()});
            m_webAddress = reply.toString();
        }
        sb_web_address->setVisible(!m_webAddress.isEmpty());
    } else {
        sb_web_address->setVisible(false);
    }
    // The enabled states are computed at the end because they depend on the kind and the card key
    // set above.
    m_loading = wasLoading;
    typeRule();
    kindRule();
    updateVehicleDataEnabled();
}

void TframeVhcNegotiationVehicle::StoreFields(TZMemTable *rows)
{
    // A column the table does not have is passed over without an error.
    auto set = [rows](const char *column, const QVariant &value) {
        if (TField *f = rows->FindField(QLatin1String(column)))
            f->SetValue(value);
    };
    // A card kind without a linked card is free text after all.
    if ((rbtnVehicleKindOrder->isChecked() || rbtnVehicleKindStock->isChecked()) && cmbeOrderNo->text().isEmpty())
        rbtnVehicleKindText->setChecked(true);
    // "0" and empty both mean no card and end as null in the two card columns, not as a zero key.
    const QString key = cmbeOrderNo->CustomValue().toString() == QLatin1String("0")
                            ? QString()
                            : cmbeOrderNo->CustomValue().toString();
    set("ORDER_NO", cmbeOrderNo->text());
    // At most one card column gets the key. A used vehicle with key "57" stores UCAR_BASIC_DATA_ID
    // = 57 and a null NCAR_BASIC_DATA_ID; a new one the other way round, so changing the type
    // leaves no old link behind.
    const bool used = rbtnVehicleTypeUsed->isChecked();
    set("VHC_NEG_VEHICLE_TYPE_ID", used ? 2 : 1);
    set("VHC_NEG_VEHICLE_TYPE_NAME", used ? rbtnVehicleTypeUsed->text() : rbtnVehicleTypeNew->text());
    set("NCAR_BASIC_DATA_ID", used || key.isEmpty() ? QVariant() : QVariant(key));
    set("UCAR_BASIC_DATA_ID", !used || key.isEmpty() ? QVariant() : QVariant(key));
    // Id and name are taken from the same button, so they always match. The name is stored as the
    // caption in the current language. This runs after the fallback to free text above, and so
    // sees the corrected kind.
    QRadioButton *kind = rbtnVehicleKindOrder->isChecked()   ? rbtnVehicleKindOrder
                         : rbtnVehicleKindStock->isChecked() ? rbtnVehicleKindStock
                                                             : rbtnVehicleKindText;
    set("VHC_NEG_VEHICLE_KIND_ID", kind == rbtnVehicleKindOrder ? 3 : kind == rbtnVehicleKindStock ? 2 : 1);
    set("VHC_NEG_VEHICLE_KIND_NAME", kind->text());
    set("BRAND", cmbeBrand->text());
    set("MODEL", cmbeModel->text());
    set("TYPE", cmbeType->text());
    set("DESIGN", cmbeDesign->text());
    set("MOTORTYPE", cmbeMotortype->text());
    set("MODEL_YEAR", cmbeModelYear->text());
    set("MODEL_CODE", ebModelCode->text());
    set("COLOR", ebColor->text());
    set("COLOR_CODE", ebColorCode->text());
}

// Pairs each of the nine editors with its label and the parameter that makes it required. The
// value is the text and not the chooser's key, so a typed description counts as filled in. The
// lambda reads the editor when it is called, not when the list is built.
QList<TNegRowRequiredField> TframeVhcNegotiationVehicle::RequiredFields() const
{
    QList<TNegRowRequiredField> fields;
    QWidget *editors[] = {cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype,
                          cmbeModelYear, ebModelCode, ebColor, ebColorCode};
    for (int i = 0; i < 9; ++i) {
        auto *edit = qobject_cast<QLineEdit *>(editors[i]);
        fields.append({editors[i], m_labels.value(i), QLatin1String(kVvLabels[i].parameter),
                       [edit] { return QVariant(edit->text()); }, nullptr});
    }
    return fields;
}

QWidget *TframeVhcNegotiationVehicle::FirstEditor() const
{
    return cmbeBrand;
}

void TframeVhcNegotiationVehicle::OpenHistory(int id, const QString &guid, bool byId)
{
    ShowVhcNegVehicleHistory(this, id, guid, QString(), 0, byId);
}

QString TframeVhcNegotiationVehicle::SaveQuestion(bool insert) const
{
    return insert ? vvText(4200111, "Felírja a Jármű adatait?")
                  : vvText(4200112, "Elmenti a Jármű adataiban végrehajtott változtatásokat?");
}

void TframeVhcNegotiationVehicle::LookupButtonClick(int index)
{
    TZComboEdit *edits[] = {cmbeBrand, cmbeModel, cmbeType, cmbeDesign, cmbeMotortype, cmbeModelYear};
    if (index < 0 || index > 5 || m_rowMode == rowBrowse)
        return;
    TZComboEdit *edit = edits[index];
    QString name = edit->text();
    // A stored row's -1 is not a real key, so the chooser gets 0 for it; a chosen key such as 12
    // goes through unchanged.
    const int current = qMax(0, edit->CustomValue().toInt());
    const bool isNew = rbtnVehicleTypeNew->isChecked();
    const QString brand = cmbeBrand->text(), model = cmbeModel->text(), year = cmbeModelYear->text();
    const int id = NegLookupVehicleText(index, current, name, brand, model, year, isNew);
    // Without a positive id the editor keeps both its text and its key. Otherwise both are
    // replaced together, with the change handler held back.
    if (id > 0) {
        const bool wasLoading = m_loading;
        m_loading = true;
        edit->setText(name);
        edit->SetCustomValue(id);
        m_loading = wasLoading;
    }
}

// Removes only the link and sets the kind to free text. The description fields and the new/used
// choice stay, and the last call opens the fields for editing.
void TframeVhcNegotiationVehicle::unlinkCard()
{
    const bool wasLoading = m_loading;
    m_loading = true;
    cmbeOrderNo->clear();
    cmbeOrderNo->SetCustomValue(QString());
    rbtnVehicleKindText->setChecked(true);
    m_loading = wasLoading;
    updateVehicleDataEnabled();
}

// Works as a switch: with a card linked it offers to detach it, without one it lets the user
// choose. The stock kind searches the existing cards, the other card kind composes one from the
// type selection. Cancelling the choice or answering no leaves the row's editors unchanged.
void TframeVhcNegotiationVehicle::btnVehicleSearchOrderClick()
{
    if (m_rowMode == rowBrowse || rbtnVehicleKindText->isChecked())
        return;
    const QString linked = vvKey(cmbeOrderNo);
    QString cardId;
    if (rbtnVehicleKindStock->isChecked()) {
        if (!linked.isEmpty()) {
            if (AppMessageDlg(vvText(4200113, "Valóban megszünteti a kapcsolatot a tárgyalási napló jármű és a "
                                              "jármű ügylet kartonok között?"),
                              mtConfirmation, mbYes | mbNo) != mrYes)
                return;
            unlinkCard();
            // The key is remembered although the link is gone: the fields are filled once more
            // from the former card at the end, now as editable free text.
            cardId = linked;
        } else {
            Tdata_mod *dm = Tdata_mod::Instance();
            QString orderNo = cmbeOrderNo->text();
            const bool otherSites = dm && dm->IsMultiSite();
            // The descriptions entered so far are passed as the starting point of the search. The
            // result counts only if the call succeeds and also yields a card id.
            if (!ChooseVehicleForBid(cardId, orderNo, rbtnVehicleTypeNew->isChecked() ? u'U' : u'H',
                                     vvId(cmbeBrand), cmbeBrand->text(), vvId(cmbeModel), cmbeModel->text(),
                                     vvId(cmbeType), cmbeType->text(), vvId(cmbeDesign), cmbeDesign->text(),
                                     vvId(cmbeMotortype), cmbeMotortype->text(), otherSites) ||
                cardId.isEmpty())
                return;
            const bool wasLoading = m_loading;
            m_loading = true;
            cmbeOrderNo->setText(orderNo);
            cmbeOrderNo->SetCustomValue(cardId);
            m_loading = wasLoading;
            // With the key in place this locks the description fields, which FillFromLinkedCard
            // then fills by code.
            updateVehicleDataEnabled();
        }
    } else {
        const QString brand = cmbeBrand->text();
        // A text alone is enough: a stored row has key -1 but still passes if its brand is filled
        // in.
        if (vvId(cmbeBrand) <= 0 && brand.isEmpty()) {
            AppMessageDlg(vvText(4200115, "Kérem válasszon gyártmányt!"), mtInformation, mbOK);
            return;
        }
        // The site must carry the brand before the session is switched to it; a refusal here
        // leaves the session's brand alone.
        if (!TdmVhcNegotiation::SiteHasBrand(brand)) {
            AppMessageDlg(FormatB(vvText(4200114, "FIGYELEM! A(z) %s gyártmány nem szerepel a telephely "
                                                  "rendszermárkái között, ezért a művelet nem engedélyezett!"),
                                  {brand}),
                          mtWarning, mbOK);
            return;
        }
        // Comes before the type selection and before the card is read, so both run under the
        // vehicle's own brand.
        TdmVhcNegotiation::SwitchSessionBrand(brand);
        if (!linked.isEmpty()) {
            if (AppMessageDlg(vvText(4200116, "Valóban megszünteti a kapcsolatot a tárgyalási napló jármű és a "
                                              "jármű típusválaszték kartonok között?"),
                              mtConfirmation, mbYes | mbNo) != mrYes)
                return;
            unlinkCard();
            cardId = linked;
        } else {
            TNcarTypeSelection request;
            request.owner = this;
            request.mode = 3;
            // Keys of -1 or 0 are sent as 0, and the text beside them carries the description.
            request.brandId = qMax(0, vvId(cmbeBrand));
            request.brand = brand;
            request.modelId = qMax(0, vvId(cmbeModel));
            request.model = cmbeModel->text();
            request.typeId = qMax(0, vvId(cmbeType));
            request.type = cmbeType->text();
            request.designId = qMax(0, vvId(cmbeDesign));
            request.design = cmbeDesign->text();
            request.motorTypeId = qMax(0, vvId(cmbeMotortype));
            request.motorType = cmbeMotortype->text();
            if (!TVehicleSalesServices::ComposeNcarTypeSelection(request) || request.basicDataId.trimmed().isEmpty())
                return;
            cardId = request.basicDataId.trimmed();
            const bool wasLoading = m_loading;
            m_loading = true;
            // The fixed text is needed beyond display: StoreFields turns a card kind with an empty
            // order number back into free text, so without it the link would be stored under the
            // wrong kind.
            cmbeOrderNo->setText(vvText(4200110, "EGYEDI RENDELÉS"));
            cmbeOrderNo->SetCustomValue(cardId);
            m_loading = wasLoading;
            updateVehicleDataEnabled();
        }
    }
    if (!cardId.isEmpty())
        FillFromLinkedCard(cardId);
}

// Copies the card's description into the editors. The new/used choice selects the loader, and
// since unlinkCard does not touch that choice, this also works for a card just detached. If
// nothing is loaded the editors keep their contents.
void TframeVhcNegotiationVehicle::FillFromLinkedCard(const QString &cardId)
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (!m || cardId.isEmpty())
        return;
    const bool isNew = rbtnVehicleTypeNew->isChecked();
    TZMemTable card;
    if (isNew)
        m->LoadNewVehicle(cardId, &card);
    else
        m->LoadUsedVehicle(cardId, &card);
    if (!card.Active() || card.IsEmpty())
        return;
    // A missing column gives an empty value, which clears the text and makes the key 0.
    auto value = [&card](const char *column) {
        const TField *f = card.FindField(QLatin1String(column));
        return f ? f->Value() : QVariant();
    };
    const bool wasLoading = m_loading;
    m_loading = true;
    const struct
    {
        TZComboEdit *edit;
        const char *text, *key;
    } combos[] = {{cmbeBrand, "BRAND", "BRAND_ID"},        {cmbeModel, "MODEL", "MODEL_ID"},
                  {cmbeType, "TYPE", "TYPE_ID"},           {cmbeDesign, "DESIGN", "DESIGN_ID"},
                  {cmbeMotortype, "MOTORTYPE", "MOTORTYPE_ID"}, {cmbeModelYear, "MODEL_YEAR", "MODEL_YEAR_ID"}};
    for (const auto &c : combos) {
        // A used vehicle's card gives no model year, and its descriptions without keys.
        if (!isNew && c.edit == cmbeModelYear)
            continue;
        c.edit->setText(value(c.text).toString());
        c.edit->SetCustomValue(isNew ? value(c.key).toInt() : -1);
    }
    // For a used vehicle the model code and colour code already entered are kept.
    if (isNew) {
        ebModelCode->setText(value("MODEL_CODE").toString());
        ebColorCode->setText(value("COLOR_CODE").toString());
    }
    ebColor->setText(value("COLOR").toString());
    // A memo the user has already written is never overwritten by the card's.
    if (mMemo->toPlainText().isEmpty())
        mMemo->setPlainText(value("MEMO").toString());
    m_loading = wasLoading;
}

// Has the database copy the card's basic data and returns the new id, or an empty string when a
// data module is missing or no id comes back. The caller takes empty as the signal to stop.
QString TframeVhcNegotiationVehicle::CopyBasicDataForBid(const QString &sourceId)
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!m || !dm)
        return QString();
    TZRpcClientDBStoredProc &sp = m->stp();
    sp.SetStoredProcName(QStringLiteral("NCAR_BID_PCK.NCAR_BID_INSERT"));
    SetVhcProcInputs(sp, {{QStringLiteral("pORIG_BASIC_DATA_ID"), sourceId},
                          {QStringLiteral("pUSR_ID"), dm->LoggedUserData().id}});
    // The output parameter is added by hand before the call, as SetVhcProcInputs is given only the
    // two inputs; the new id is read from it after ExecProc.
    sp.ParamByName(QStringLiteral("pNEWBASIC_DATA_ID")) = {QStringLiteral("pNEWBASIC_DATA_ID"), ftString,
                                                           qiro::ParamType::Output, QVariant()};
    sp.ExecProc();
    const qiro::Param *out = sp.Params().findParam(QStringLiteral("pNEWBASIC_DATA_ID"));
    return out ? out->value.toString().trimmed() : QString();
}

void TframeVhcNegotiationVehicle::btnBidInsertClick()
{
    if (!hasRows())
        return;
    // The list is checked from the top and only the first matching reason is shown. What remains
    // is a new vehicle of a card kind with a card linked.
    const struct
    {
        bool refused;
        int id;
        const char *text;
    } refusals[] = {
        {rbtnVehicleTypeUsed->isChecked(), 4200117, "\"Használt jármű\" esetén árajánlat adás nem lehetséges!"},
        {rbtnVehicleKindText->isChecked(), 4200118,
         "\"Szövegesen megadott\" jármű esetén árajánlat adás nem lehetséges!"},
        {rbtnVehicleKindStock->isChecked() && vvKey(cmbeOrderNo).isEmpty(), 4200119,
         "Nincs \"Készletes\" jármű kiválasztva! Árajánlat adás nem lehetséges!"},
        {rbtnVehicleKindOrder->isChecked() && vvKey(cmbeOrderNo).isEmpty(), 4200120,
         "Nincs \"Egyedi rendelés\" -es jármű összeállítva! Árajánlat adás nem lehetséges!"},
    };
    for (const auto &r : refusals)
        if (r.refused) {
            AppMessageDlg(vvText(r.id, r.text), mtInformation, mbOK);
            return;
        }
    TNcarBidDetail request;
    request.owner = this;
    request.editMode = true;
    request.keepDraft = true;
    request.newVehicle = true;
    request.customerId = GetNegotiationCusId();
    request.contactId = GetNegotiationContactId();
    if (rbtnVehicleKindStock->isChecked()) {
        // A quotation on a deal card works on a copy of the card's basic data.
        request.origBasicDataId = rowValue("NCAR_BASIC_DATA_ID").toString();
        // The copy exists in the database before the window opens; the original id travels along
        // in origBasicDataId.
        request.basicDataId = CopyBasicDataForBid(request.origBasicDataId);
        request.bidType = 2;
    } else {
        // A type-selection vehicle is quoted on its own basic data, without a copy.
        request.basicDataId = rowValue("NCAR_BASIC_DATA_ID").toString();
        request.bidType = 1;
    }
    // Stands before the guard below, so leaving here does not reload the quotations.
    if (request.basicDataId.isEmpty())
        return;
    // The quotations are read again however the window closed.
    const auto reload = qScopeGuard([] {
        // The data module is looked up again when the scope ends instead of being captured, so its
        // absence by then is handled.
        if (TdmVhcNegotiation *m = TdmVhcNegotiation::Instance())
            m->LoadNegBids(GetNegotiationCusId(), GetNegotiationContactId());
    });
    TVehicleSalesServices::OpenNcarBidDetail(request);
}

void TframeVhcNegotiationVehicle::sb_web_addressClick()
{
    // Opens the address fetched for the row shown last; the button is hidden when that address is
    // empty.
    NegOpenWebAddress(m_webAddress);
}
