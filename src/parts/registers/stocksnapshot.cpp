/*
 * Shows the saved sets of stock sending criteria in a grid and lets the user change the choices of
 * the focused one. The names come into a memory table through loadSets; moving the focus runs
 * loadCurrent, which fetches that set's values from the server into the combos and radio groups.
 * Modify switches to an editing state, in which OK writes the values back and Cancel fetches them
 * again. List and editing panel are never enabled together, so the focused set stays the same
 * during an edit.
 */
#include "parts/registers/stocksnapshot.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace md = qiro::masterdata;

namespace {

// The form id under which loadSets asks for the saved criteria.
const int ssFormId = 142;

// Makes a group of two radio buttons with the ids 0 and 1, the values that ItemIndex returns and
// that go to the server. A captionId of 0 leaves the group without a title.
QGroupBox *ssRadioGroup(QWidget *parent, const char *name, int captionId, const char *caption, int firstId,
                        const char *first, int secondId, const char *second)
{
    auto *g = new QGroupBox(captionId ? StText(captionId, caption) : QString(), parent);
    g->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(g);
    auto *buttons = new QButtonGroup(g);
    int i = 0;
    for (const auto &[id, text] : {std::pair{firstId, first}, std::pair{secondId, second}}) {
        auto *b = new QRadioButton(StText(id, text), g);
        b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        buttons->addButton(b, i++);
        layout->addWidget(b);
    }
    return g;
}

} // namespace

int Tstock_snapshot_frm::ItemIndex(QGroupBox *group)
{
    auto *buttons = group->findChild<QButtonGroup *>();
    // With no button checked Qt reports -1, which counts as the first choice, as does a group
    // without buttons.
    return buttons ? qMax(0, buttons->checkedId()) : 0;
}

void Tstock_snapshot_frm::SetItemIndex(QGroupBox *group, int index)
{
    if (auto *buttons = group->findChild<QButtonGroup *>())
        if (QAbstractButton *b = buttons->button(index == 1 ? 1 : 0))
            b->setChecked(true);
}

Tstock_snapshot_frm::Tstock_snapshot_frm(QWidget *owner) : TZForm(owner), m_sets(std::make_unique<TZMemTable>())
{
    SetName(QStringLiteral("stock_snapshot_frm"));
    setWindowTitle(StText(1012263, "Készlet küldés paraméterek"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_hospice = dm && dm->GetSysParamFlag(QStringLiteral("hospice"));
    // The key column is not shown in the grid; currentKey reads it to tell the server which set is
    // meant.
    m_sets->FieldDefs().Add(QStringLiteral("ssc_id"), ftString, 40);
    m_sets->FieldDefs().Add(QStringLiteral("ssc_field_value"), ftString, 1000);
    m_sets->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_sets.get());
    m_grid = new TZcxGrid(this);
    tv = md::CreateRegisterView(
        m_grid, {{.field = QStringLiteral("SSC_FIELD_VALUE"), .textId = 1002049, .caption = QStringLiteral("Megnevezés"),
                  .sorted = true}},
        m_source.get());

    pnl_edit = new QWidget(this);
    dbc_dest = new QComboBox(pnl_edit);
    dbc_dest->setObjectName(QStringLiteral("dbc_dest"));
    dbc_brand = new QComboBox(pnl_edit);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    // Only the four groups change in the editing state.
    dbc_dest->setEnabled(false);
    dbc_brand->setEnabled(false);
    rgrp_send_storetype = ssRadioGroup(pnl_edit, "rgrp_send_storetype", 1012265, "Elküldendő adatok köre", 1012269,
                                       "Összes szabad kézlet", 1075100, "Csak elfekvő");
    grp_dest_type = ssRadioGroup(pnl_edit, "grp_dest_type", 0, "", 1012272,
                                 "Minden Ford dealer a dealer hálózat adatcseréjén", 1075101,
                                 "Csak a rendszer felhasználói");
    rgrp_receive_storetype = ssRadioGroup(pnl_edit, "rgrp_receive_storetype", 1012266, "Fogadandó adatok köre",
                                          1012269, "Összes szabad kézlet", 1075100, "Csak elfekvő");
    grp_receive_dest_type = ssRadioGroup(pnl_edit, "grp_receive_dest_type", 0, "", 1012275,
                                         "Minden Ford dealertől a dealer hálózat adatcseréjén", 1075102,
                                         "Csak a rendszer felhasználóitól");
    QHBoxLayout *okRow = StOkCancelRow(this, b_ok, b_cancel, [this] { b_okClick(); });
    // Drops what connects Cancel to this window so far, so that a click runs b_cancelClick and
    // returns to the list state.
    disconnect(b_cancel, nullptr, this, nullptr);
    connect(b_cancel, &QPushButton::clicked, this, StGuarded(this, [this] { b_cancelClick(); }));
    auto *edit = new QGridLayout(pnl_edit);
    edit->addWidget(new QLabel(StText(1011473, "Küldés iránya"), pnl_edit), 0, 0);
    edit->addWidget(dbc_dest, 0, 1);
    edit->addWidget(new QLabel(StText(2102554, "Márka"), pnl_edit), 1, 0);
    edit->addWidget(dbc_brand, 1, 1);
    edit->addWidget(rgrp_send_storetype, 2, 0);
    edit->addWidget(grp_dest_type, 2, 1);
    edit->addWidget(rgrp_receive_storetype, 3, 0);
    edit->addWidget(grp_receive_dest_type, 3, 1);
    edit->addLayout(okRow, 4, 0, 1, 2);

    pnl_buttons = new QWidget(this);
    b_modify = StButton(pnl_buttons, "b_modify", 1000033, "Modify");
    b_close = StButton(pnl_buttons, "b_close", 1000037, "Close");
    // Sets are made as saved criteria elsewhere: creating and deleting is not done here.
    b_new = StButton(pnl_buttons, "b_new", 0, "Új tétel");
    b_delete = StButton(pnl_buttons, "b_delete", 1003923, "Delete");
    b_new->setVisible(false);
    b_delete->setVisible(false);
    auto *buttons = new QHBoxLayout(pnl_buttons);
    buttons->addWidget(b_modify);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(pnl_buttons);
    layout->addWidget(pnl_edit);
    resize(620, 560);

    // Without the dead-stock exchange nothing is sent: the send groups are away, at 0.
    for (QGroupBox *g : {rgrp_send_storetype, grp_dest_type, rgrp_receive_storetype, grp_receive_dest_type})
        SetItemIndex(g, 0);
    rgrp_send_storetype->setVisible(m_hospice);
    grp_dest_type->setVisible(m_hospice);
    // Takes back the height of the hidden send groups.
    if (!m_hospice)
        resize(width(), height() - 2 * grp_dest_type->sizeHint().height() - 16);

    // The guarded function is called on the spot, by the brackets at its end. It fills both combos
    // while their signals are not yet connected, so brandChanged does not run during the filling.
    StGuarded(this, [this] {
        std::unique_ptr<TDataSource> unused;
        std::unique_ptr<TZRpcClientDBQuery> dest = NewPartsQuery(nullptr, unused);
        dest->SetSql({QStringLiteral(
            "select d.id, d.description from changes_dest d where d.enabled is not null and exists (select 1 from "
            "changes_dest_link l, changes_types t where l.destid = d.id and l.datatypeid = t.changes_type_id "
            "and t.datatype = 'HOSPICE') order by d.description")});
        dest->Open();
        // The empty entry with the value 0 stands first, and loadCurrent falls back to it for a
        // destination that is not in the list.
        dbc_dest->addItem(QString(), 0);
        for (int i = 0; i < dest->RecordCount(); ++i)
            dbc_dest->addItem(dest->ValueAt(i, dest->FieldByName(QStringLiteral("description"))).toString(),
                              dest->ValueAt(i, dest->FieldByName(QStringLiteral("id"))).toInt());
        if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance())
            FillPartsCombo(dbc_brand, bd->GetBrandDS(), "BRAND_ID", "BRAND");
    })();
    setEditing(false);

    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] { brandChanged(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, StGuarded(this, [this] { loadCurrent(); }));
}

// Defaulted here and not in the class, because the unique_ptr members need the complete types to
// destroy what they hold.
Tstock_snapshot_frm::~Tstock_snapshot_frm() = default;

void Tstock_snapshot_frm::setEditing(bool editing)
{
    // Disabling the panel leaves each button's own state alone: a b_modify that loadCurrent
    // switched off stays off when the panel is enabled again.
    pnl_buttons->setEnabled(!editing);
    for (QGroupBox *g : {rgrp_send_storetype, grp_dest_type, rgrp_receive_storetype, grp_receive_dest_type})
        g->setEnabled(editing);
    b_ok->setEnabled(editing);
    b_cancel->setEnabled(editing);
    // A focus change would run loadCurrent and overwrite what is being edited, so the list is
    // locked meanwhile.
    tv->setEnabled(!editing);
}

QString Tstock_snapshot_frm::currentKey() const
{
    // The focused row is a place in the sorted view, which need not be the record's place in the
    // table; RowPosition translates it. With the first view row on record 3, row 0 reads record 3.
    // No valid row, or a closed table, gives an empty key.
    const int row = tv->FocusedRowIndex();
    if (!m_sets->Active() || row < 0 || row >= tv->RowCount())
        return {};
    return m_sets->ValueAt(tv->RowPosition(row), m_sets->FindField(QStringLiteral("ssc_id"))).toString().trimmed();
}

void Tstock_snapshot_frm::loadSets()
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->ListSavedSearchCriteria(ssFormId, false, m_sets.get());
    tv->ApplyArrangement();
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    // Called directly so that an empty list is handled too: there is no row to focus then, and
    // b_modify has to be switched off.
    loadCurrent();
}

void Tstock_snapshot_frm::loadCurrent()
{
    const QString key = currentKey();
    b_modify->setEnabled(!key.isEmpty());
    // Without a set the fields keep what they showed before.
    if (key.isEmpty())
        return;
    std::unique_ptr<TZRpcClientDBStoredProc> sp = StNewProc(this, QStringLiteral("get_stock_snapshot_criteria"));
    StPut(*sp, "pguid", ftString, key);
    // The six results are declared as output parameters before the call; null values read as 0
    // afterwards.
    for (const char *out : {"pdestination", "pbrand_id", "psend_only_deadstok", "p_sent_only_to_qiro_user",
                            "preceive_only_deadstok", "p_receive_from_qiro_user"})
        StPut(*sp, out, ftInteger, QVariant(), qiro::ParamType::Output);
    sp->ExecProc();
    const auto out = [&sp](const char *name) { return sp->ParamByName(QLatin1String(name)).value.toInt(); };
    // findData gives -1 for an id that is not in the combo, and qMax turns that into the first
    // entry.
    dbc_dest->setCurrentIndex(qMax(0, dbc_dest->findData(out("pdestination"))));
    dbc_brand->setCurrentIndex(qMax(0, dbc_brand->findData(out("pbrand_id"))));
    // isVisibleTo asks whether the group would show with the window, so it also works before the
    // window is on screen. Where the send groups are hidden for good, they keep the 0 set in the
    // constructor.
    if (rgrp_send_storetype->isVisibleTo(this)) {
        SetItemIndex(rgrp_send_storetype, out("psend_only_deadstok"));
        SetItemIndex(grp_dest_type, out("p_sent_only_to_qiro_user"));
    }
    SetItemIndex(rgrp_receive_storetype, out("preceive_only_deadstok"));
    SetItemIndex(grp_receive_dest_type, out("p_receive_from_qiro_user"));
    // The combo sends no signal when the brand index stays the same, so the visibility is worked
    // out here in any case.
    brandChanged();
}

// The choice of dealers exists only for Ford.
void Tstock_snapshot_frm::brandChanged()
{
    // The displayed text is compared without regard to case or outer blanks, not the brand id.
    const bool ford = dbc_brand->currentText().trimmed().toUpper() == QLatin1String("FORD");
    grp_receive_dest_type->setVisible(ford);
    // The send side also depends on rgrp_send_storetype, which brandChanged itself never hides, so
    // it tells whether sending is offered at all.
    grp_dest_type->setVisible(ford && rgrp_send_storetype->isVisibleTo(this));
}

void Tstock_snapshot_frm::b_modifyClick()
{
    if (!currentKey().isEmpty())
        setEditing(true);
}

void Tstock_snapshot_frm::b_okClick()
{
    std::unique_ptr<TZRpcClientDBStoredProc> sp = StNewProc(this, QStringLiteral("write_stock_snapshot_criteria"));
    StPut(*sp, "pdestination", ftInteger, dbc_dest->currentData().toInt());
    StPut(*sp, "pbrand_id", ftInteger, dbc_brand->currentData().toInt());
    StPut(*sp, "psend_only_deadstok", ftInteger, ItemIndex(rgrp_send_storetype));
    StPut(*sp, "p_sent_only_to_qiro_user", ftInteger, ItemIndex(grp_dest_type));
    StPut(*sp, "preceive_only_deadstok", ftInteger, ItemIndex(rgrp_receive_storetype));
    StPut(*sp, "p_receive_from_qiro_user", ftInteger, ItemIndex(grp_receive_dest_type));
    // If the call throws, the line below is not reached: the window stays in the editing state
    // with the entered values.
    sp->ExecProc();
    setEditing(false);
}

void Tstock_snapshot_frm::b_cancelClick()
{
    // Editing ends before the reload, so the window is back in the list state even if the server
    // call fails. No copy of the old values is kept; loadCurrent gets them from the server.
    setEditing(false);
    loadCurrent();
}
