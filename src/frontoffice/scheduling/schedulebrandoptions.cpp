/*
 * Builds and runs the modal editor for one brand's scheduler options. A static table drives the
 * colour buttons: each button carries its field name and its raw colour as dynamic properties, so
 * painting, reading and saving all go through that table. Choosing a brand asks the server for its
 * row, ReadScheduleBrandOptions turns the row into an option record, and the record is spread over
 * the editors. OK gathers the editors into one JSON document and sends it back. m_loading keeps
 * the brand box from starting a load while code fills or sets it.
 */
#include "frontoffice/scheduling/schedulebrandoptions.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/core/scheduleboard.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "controls/zcomboedit.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

// A colour editor: its field, caption id and default caption; task colours go into the
// second group.
struct TBoColor
{
    // Serves three ends at once: the key of the value in boDefault, the name by which ColorEdit
    // finds the button, and the key in the document that OK sends.
    const char *field;
    int textId;
    const char *caption;
    bool task;
};
// The order here is the order of the rows within each group box.
const TBoColor kBoColors[] = {
    {"worktimecolor", 1015001, "Munkaidő színe(alap):", false},
    {"worktime_all_color", 1015002, "Munkaidő színe(mind)", false},
    {"work_web_color", 1015003, "Web előjegyzés színe", false},
    {"wkf_ordered_color", 1015004, "Megrendelt munka", false},
    {"advanced_color", 1015005, "Előjegyzés színe", false},
    {"wkf_in_work_color", 1015006, "Nyitott munka", false},
    {"work_started_color", 1015007, "Megkezdett munka", false},
    {"work_suspensed_color", 1015008, "Megszakított munka", false},
    {"wkf_closed_color", 1015009, "Kész munka", false},
    {"wkf_invoiced_color", 1015010, "Számlázott munka", false},
    {"picked_color", 1015011, "Elkésett szín", false},
    {"work_deleted_color", 1015012, "Törölt munka", false},
    {"task_plan_color", 1015013, "Terv színe", true},
    {"task_fact_color", 1015014, "Tény színe", true},
    {"task_deleted_color", 1015015, "Törölt színe", true},
};

QString boText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Maps a table field to the matching member of the option record. A name with no entry here gives
// 0, which shows as black, so a row added to kBoColors needs its pair in this hash too.
quint32 boDefault(const TScheduleBrandOptions &o, const QString &field)
{
    const QHash<QString, quint32> values{
        {QStringLiteral("worktimecolor"), o.workTimeColor},         {QStringLiteral("worktime_all_color"), o.workTimeAllColor},
        {QStringLiteral("work_web_color"), o.workWebColor},         {QStringLiteral("advanced_color"), o.advancedColor},
        {QStringLiteral("wkf_ordered_color"), o.wkfOrderedColor},   {QStringLiteral("wkf_in_work_color"), o.wkfInWorkColor},
        {QStringLiteral("wkf_closed_color"), o.wkfClosedColor},     {QStringLiteral("wkf_invoiced_color"), o.wkfInvoicedColor},
        {QStringLiteral("picked_color"), o.pickedColor},            {QStringLiteral("work_started_color"), o.workStartedColor},
        {QStringLiteral("work_suspensed_color"), o.workSuspensedColor},
        {QStringLiteral("work_deleted_color"), o.workDeletedColor}, {QStringLiteral("task_plan_color"), o.taskPlanColor},
        {QStringLiteral("task_fact_color"), o.taskFactColor},       {QStringLiteral("task_deleted_color"), o.taskDeletedColor},
    };
    return values.value(field);
}

// A value with any bit of the top byte set is no BGR triple but a system colour; the palette's
// base colour stands in for it on the button.
QColor boColor(quint32 value)
{
    return value & 0xFF000000u ? QApplication::palette().color(QPalette::Base) : qiro::ColorFromBGR(value);
}

// Red sits in the lowest byte and blue in the third. Red 255, green 128, blue 0 gives 0x0080FF.
quint32 boBgr(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace

// Leaves the editors without a brand's values: the load is muted to the end of the constructor, so
// a caller has to go through SetBrand before showing the dialog.
Tschedule_brand_options_frm::Tschedule_brand_options_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("schedule_brand_options_frm"));
    setWindowTitle(boText(1013274, "Időnaptár beállítások"));
    auto *layout = new QVBoxLayout(this);
    auto *brandRow = new QHBoxLayout;
    auto *brandLabel = new QLabel(boText(2102554, "Márka"), this);
    dbc_brand = new QComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    brandRow->addWidget(brandLabel);
    brandRow->addWidget(dbc_brand, 1);
    layout->addLayout(brandRow);
    pnlEdit = new TZPanel(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *panel = new QVBoxLayout(pnlEdit);
    auto *board = new QGroupBox(boText(1000763, "Előjegyzések időnaptára"), pnlEdit);
    auto *boardForm = new QFormLayout(board);
    dpStartTime = new QTimeEdit(board);
    dpStartTime->setObjectName(QStringLiteral("dpStartTime"));
    dpEndTime = new QTimeEdit(board);
    dpEndTime->setObjectName(QStringLiteral("dpEndTime"));
    for (QTimeEdit *edit : {dpStartTime, dpEndTime})
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
    boardForm->addRow(boText(1000671, "Kezdő dátum.:"), dpStartTime);
    boardForm->addRow(boText(1000672, "Záró dátum.:"), dpEndTime);
    spe = new QSpinBox(board);
    spe->setObjectName(QStringLiteral("spe"));
    // The spin box clamps what load puts into it, so a stored step of 5 would appear as 10 and be
    // written as 10 on OK.
    spe->setRange(10, 120);
    spe->setSingleStep(15);
    spe->setSuffix(QLatin1Char(' ') + boText(1004036, "Perc"));
    spe_refresh_time = new QSpinBox(board);
    spe_refresh_time->setObjectName(QStringLiteral("spe_refresh_time"));
    spe_refresh_time->setRange(1, 60);
    spe_refresh_time->setSingleStep(15);
    spe_refresh_time->setSuffix(QLatin1Char(' ') + boText(1015016, "Másodperc"));
    boardForm->addRow(boText(1000669, "Idő beosztás:"), spe);
    boardForm->addRow(boText(1011535, "Frissítési idő"), spe_refresh_time);
    auto *tasks = new QGroupBox(boText(2102316, "Feladat naptár"), pnlEdit);
    auto *taskForm = new QFormLayout(tasks);
    for (const TBoColor &c : kBoColors) {
        auto *edit = new QToolButton(c.task ? tasks : board);
        edit->setObjectName(QStringLiteral("ce_%1").arg(QLatin1String(c.field)));
        // ColorEdit searches by this property, and the click handler reads it to know which colour
        // it edits.
        edit->setProperty("field", QLatin1String(c.field));
        edit->setMinimumWidth(80);
        (c.task ? taskForm : boardForm)->addRow(boText(c.textId, c.caption), edit);
        m_colors << edit;
        // One handler for every colour editor: the dialog preset with its colour.
        connect(edit, &QToolButton::clicked, this, [this, edit] {
            const QString field = edit->property("field").toString();
            // The dialog starts from the colour shown, which for a system colour is the palette's
            // base. Cancel returns an invalid colour and leaves the stored value alone; a
            // confirmed choice replaces it with a plain BGR value.
            const QColor chosen = QColorDialog::getColor(boColor(ColorValue(field)), this);
            if (chosen.isValid())
                SetColorValue(field, boBgr(chosen));
        });
    }
    panel->addWidget(board);
    panel->addWidget(tasks);
    layout->addWidget(pnlEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Ok = NamedButton(this, "btn_Ok", 1000148, "&Rendben");
    btn_Cancel = NamedButton(this, "btn_Cancel", 1000149, "&Mégsem");
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);
    connect(btn_Ok, &QPushButton::clicked, this, &Tschedule_brand_options_frm::btn_OkClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            load();
    });

    // Adding the first item moves an empty combo box from index -1 to 0 and emits the change
    // signal. Without this guard, that and the preselection below would each call the server.
    QScopedValueRollback<bool> loading(m_loading, true);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        if (TDataSource *brands = base->GetSystemBrandsDS(0))
            if (TDataSet *set = brands->DataSet(); set && set->Active())
                for (int i = 0; i < set->RecordCount(); ++i)
                    dbc_brand->addItem(set->ValueAt(i, set->FieldByName(QStringLiteral("BRAND"))).toString(),
                                       set->ValueAt(i, set->FieldByName(QStringLiteral("BRAND_ID"))).toInt());
    // findData gives -1 for a brand that is not in the list; the first entry is then taken instead
    // of an empty selection.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dbc_brand->setCurrentIndex(std::max(0, dbc_brand->findData(dm->CurrentBrandId())));
    // The brand is chosen here only where the main window lets the user switch brands.
    TMainForm *main = TMainForm::Instance();
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    brandLabel->setVisible(brandShown);
    dbc_brand->setVisible(brandShown);
    FinishCreate();
}

// Returns null for a name without a button; both callers below test for it.
QToolButton *Tschedule_brand_options_frm::ColorEdit(const QString &field) const
{
    for (QToolButton *edit : m_colors)
        if (edit->property("field").toString() == field)
            return edit;
    return nullptr;
}

quint32 Tschedule_brand_options_frm::ColorValue(const QString &field) const
{
    QToolButton *edit = ColorEdit(field);
    return edit ? edit->property("bgr").toUInt() : 0;
}

// The raw value is kept in the property, apart from the colour painted, so a system colour goes
// back to the server unchanged although the button shows the palette's base colour.
void Tschedule_brand_options_frm::SetColorValue(const QString &field, quint32 value)
{
    QToolButton *edit = ColorEdit(field);
    if (!edit)
        return;
    edit->setProperty("bgr", value);
    const QColor shown = boColor(value);
    edit->setStyleSheet(QStringLiteral("background-color: %1").arg(shown.name()));
    // Six digits at least, padded with zeros: 0x80FF reads "0x0080FF". Upper-casing also catches
    // the prefix, so its x is lowered again.
    edit->setText(QStringLiteral("0x%1").arg(value, 6, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"), QLatin1String("0x")));
}

// With nothing selected the item data is invalid and converts to 0.
int Tschedule_brand_options_frm::BrandId() const
{
    return dbc_brand->currentData().toInt();
}

// A positive brand id missing from the list is added under its number, so it can still be
// selected. An unlisted id of 0 clears the selection, and BrandId then returns 0. The guard ends
// before load, which gives one load even if the index did not change.
void Tschedule_brand_options_frm::SetBrand(int brandId)
{
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        int index = dbc_brand->findData(brandId);
        if (index < 0 && brandId > 0) {
            dbc_brand->addItem(QString::number(brandId), brandId);
            index = dbc_brand->count() - 1;
        }
        dbc_brand->setCurrentIndex(index);
    }
    load();
}

// The brand box lies outside pnlEdit, so where it is visible a reader can still switch brands.
void Tschedule_brand_options_frm::SetReadOnly(bool readOnly)
{
    pnlEdit->SetSoftDisabled(readOnly);
    btn_Ok->setVisible(!readOnly);
}

// Copies the first row into a map by field name. Without a row the map stays empty and
// ReadScheduleBrandOptions works from that, so the editors are filled in either case.
void Tschedule_brand_options_frm::load()
{
    TZRpcClientDBDataset row;
    row.LoadJsonResult(qiro::masterdata::RegisterSession()->Call(
        QStringLiteral("ClientSupportInterface.get_schedule_brand_options"), {BrandId()}));
    QVariantMap values;
    if (row.Active() && row.RecordCount() > 0)
        for (int f = 0; f < row.FieldCount(); ++f)
            values.insert(row.Fields(f)->FieldName(), row.ValueAt(0, row.Fields(f)));
    const TScheduleBrandOptions o = ReadScheduleBrandOptions(values);
    dpStartTime->setTime(DayFractionTime(o.startTime));
    dpEndTime->setTime(DayFractionTime(o.endTime));
    spe->setValue(o.timeScale);
    spe_refresh_time->setValue(o.refreshTime);
    for (const TBoColor &c : kBoColors)
        SetColorValue(QLatin1String(c.field), boDefault(o, QLatin1String(c.field)));
}

void Tschedule_brand_options_frm::btn_OkClick()
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("brand_id"), BrandId());
    JsonPut(doc, QStringLiteral("starttime"), dpStartTime->time().toString(QStringLiteral("HH:mm")));
    JsonPut(doc, QStringLiteral("endtime"), dpEndTime->time().toString(QStringLiteral("HH:mm")));
    JsonPut(doc, QStringLiteral("timescale"), spe->value());
    JsonPut(doc, QStringLiteral("refresh_time"), spe_refresh_time->value());
    // The cast keeps the bits: 0xFF000005 leaves as -16777211, while a plain colour has an empty
    // top byte and keeps its value.
    for (const TBoColor &c : kBoColors)
        // Colours travel as the platform keeps them: signed, the system colours negative.
        JsonPut(doc, QLatin1String(c.field), qint32(ColorValue(QLatin1String(c.field))));
    try {
        qiro::masterdata::RegisterSession()->Call(QStringLiteral("ClientSupportInterface.set_schedule_brand_options"),
                                                  {doc});
    } catch (const std::exception &error) {
        // The dialog stays open with what the user set.
        AppMessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
        return;
    }
    // Reached only when the call returned without throwing, so an accepted dialog means the
    // options were sent.
    accept();
}

// SetBrand comes first because it is what loads the values; the call returns when the dialog
// closes.
void ShowScheduleBrandOptions(int brandId, bool readOnly, QWidget *owner)
{
    Tschedule_brand_options_frm dialog(owner ? owner : QApplication::activeWindow());
    dialog.SetBrand(brandId);
    dialog.SetReadOnly(readOnly);
    dialog.exec();
}
