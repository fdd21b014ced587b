// The order form's type search: criteria, the chosen result columns, saved criteria sets
// (the user's default one opens with the window), print and export.

#include "vehiclesales/ordering/ncarorder.h"
#include "vehiclesales/common/columndefviews.h"
#include "serviceadmin/common/safieldlist.h"
#include "vehiclesales/ordering/ncarorderparts.h"

#include "base/params.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "controls/zdbctrls.h"
#include "shell/basedatasmodul.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "shell/searchfieldchoice.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehiclesales/core/ncarordersql.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QFocusEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace ncarorder;
using qiro::masterdata::RegisterSession;
using qiro::masterdata::SetRegisterParam;

namespace {

constexpr int kOrderSearchFormId = 149;
constexpr int kLayoutEntry = 1000, kFieldsEntry = 1100;

QStringList OfferedFields()
{
    QStringList out;
    for (const TZColumnDef &d : qiro::vhc::NcarOrderColumnDefs())
        out << BuildColumnDefCaption(d);
    return out;
}

} // namespace

void TfrmNcarOrder::BuildSearchPage()
{
    auto *layout = new QVBoxLayout(tsSearch);
    PanelSearch = new QWidget(tsSearch);
    PanelSearch->setObjectName(QStringLiteral("PanelSearch"));
    auto *grid = new QGridLayout(PanelSearch);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto criterion = [&](TZComboEdit *&edit, const char *name, int id, const char *caption, int row,
                               int col) {
        edit = Combo(name, PanelSearch);
        auto *label = new QLabel(Text(id, caption), PanelSearch);
        label->setObjectName(QLatin1String(name) + QStringLiteral("_label"));
        label->setBuddy(edit);
        grid->addWidget(label, row, col * 2);
        grid->addWidget(edit, row, col * 2 + 1);
    };
    dbc_brand = new TZDBLookupComboBox(PanelSearch);
    dbc_brand->SetName(QStringLiteral("dbc_brand"));
    dbc_brand->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brand->SetListField(QStringLiteral("BRAND"));
    {
        auto *label = new QLabel(Text(0, "Márka"), PanelSearch);
        label->setObjectName(QStringLiteral("dbc_brand_label"));
        grid->addWidget(label, 0, 0);
        grid->addWidget(dbc_brand, 0, 1);
    }
    criterion(SModel, "SModel", 0, "Modell", 1, 0);
    criterion(sModelYear, "sModelYear", 0, "Modell év", 2, 0);
    criterion(SType, "SType", 0, "Felszereltség", 3, 0);
    criterion(SDesign, "SDesign", 0, "Kivitel", 0, 1);
    criterion(SMotorType, "SMotorType", 0, "Motor tipus", 1, 1);
    criterion(SGear, "SGear", 0, "Átvitel", 2, 1);
    criterion(SDrive, "SDrive", 0, "Kerékhajtás", 3, 1);
    eTypeCodeSearch = new QLineEdit(PanelSearch);
    eTypeCodeSearch->setObjectName(QStringLiteral("eTypeCodeSearch"));
    auto *codeLabel = new QLabel(Text(0, "Gyártási kód"), PanelSearch);
    codeLabel->setObjectName(QStringLiteral("eTypeCodeSearch_label"));
    grid->addWidget(codeLabel, 4, 0);
    grid->addWidget(eTypeCodeSearch, 4, 1);
    const bool typeCode = Flag("use_typecode");
    codeLabel->setVisible(typeCode);
    eTypeCodeSearch->setVisible(typeCode);
    for (TZComboEdit *e : {SGear, SDrive}) {
        const bool shown = Flag(e == SGear ? "use_gear" : "use_drive");
        e->setVisible(shown);
        findChild<QLabel *>(e->objectName() + QStringLiteral("_label"))->setVisible(shown);
    }
    // The session's brand; only a dealer selling several brands may search another, among
    // the brands the catalogue has.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Flag("ncar_vehicle_multibrand_sales")) {
        qry_multibrands = std::make_unique<TZRpcClientDBQuery>();
        qry_multibrands->Name = QStringLiteral("qry_multibrands");
        qry_multibrands->SetOwner(this);
        qry_multibrands->SetSession(RegisterSession());
        qry_multibrands->SetSql({QStringLiteral("select distinct brand_id, get_car_brand_desc(brand_id) brand from "
                                                "ncar_basic_type where brand_id is not null order by 2")});
        qry_multibrands->Open();
        ds_multibrands = std::make_unique<TDataSource>();
        ds_multibrands->SetDataSet(qry_multibrands.get());
        dbc_brand->SetListSource(ds_multibrands.get());
    } else {
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
            dbc_brand->SetListSource(base->GetBrandDS());
        dbc_brand->SetSoftDisabled(true);
    }
    dbc_brand->SetKeyValue(dm ? dm->CurrentBrandId() : 0);

    auto *fields = new QLabel(Text(1003178, "Mezők"), PanelSearch);
    grid->addWidget(fields, 0, 4);
    lboxFields = new QListWidget(PanelSearch);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setMaximumHeight(110);
    grid->addWidget(lboxFields, 1, 4, 4, 1);
    auto *buttons = new QVBoxLayout;
    const auto button = [this](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(Text(id, caption), PanelSearch);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    buttons->addWidget(button(btnDefineFields, "btnDefineFields", 1003197, "Kiválaszt"));
    buttons->addWidget(button(b_sscsave, "b_sscsave", 1002285, "Feltétel mentése"));
    buttons->addWidget(button(btn_feltetelek, "btn_feltetelek", 1002286, "Feltételek..."));
    buttons->addWidget(button(b_criteria_delete, "b_criteria_delete", 2102015, "Feltételek törlése"));
    buttons->addWidget(button(btn_search, "btn_search", 1005045, "&Keresés"));
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 5, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
    layout->addWidget(PanelSearch);

    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;

    qrySearch = std::make_unique<TZRpcClientDBQuery>();
    qrySearch->Name = QStringLiteral("qrySearch");
    qrySearch->SetOwner(this);
    qrySearch->SetSession(RegisterSession());
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(qrySearch.get());
    tvSearch = new TZcxGridDBTableView(tsSearch);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetDataSource(dsSearch.get());
    tvSearch->installEventFilter(this);
    layout->addWidget(tvSearch, 1);

    auto *bottom = new QHBoxLayout;
    const auto bottomButton = [&](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(Text(id, caption), tsSearch);
        b->setObjectName(QLatin1String(name));
        bottom->addWidget(b);
    };
    bottomButton(ButtonRendel, "ButtonRendel", 0, "&Rendelés");
    bottomButton(ButtonNyomtat, "ButtonNyomtat", 0, "&Nyomtatás");
    bottomButton(btnExport, "btnExport", 0, "Export");
    bottom->addStretch(1);
    bottomButton(btn_exit, "btn_exit", 0, "K&ilépés");
    layout->addLayout(bottom);

    connect(btn_search, &QPushButton::clicked, this, [this] { RunTypeSearch(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(ButtonRendel, &QPushButton::clicked, this, [this] { ButtonRendelClick(); });
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] { ButtonRendelClick(); });
    connect(ButtonNyomtat, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tvSearch, windowTitle(), CriteriaSummary, true, false);
    });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tvSearch, windowTitle(), QString(), false, true); });
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
    for (TZComboEdit *e : {SModel, sModelYear, SType, SDesign, SMotorType, SGear, SDrive}) {
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e] { LookupCriterion(e, false); });
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (!m_creating)
                e->SetCustomValue(0);
        });
        e->installEventFilter(this);
    }
    // Going into the criteria puts the result away (not when a page change moves the focus
    // there): an order is placed only from a list the criteria on show found.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!m_pageChanging && old && now && old->window() == this && PanelSearch->isAncestorOf(now) &&
            !PanelSearch->isAncestorOf(old)) {
            qrySearch->Close();
            ButtonRendel->setEnabled(false);
        }
    });
    // Changing a criterion puts the old result away.
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        qrySearch->Close();
        ButtonRendel->setEnabled(false);
    });
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{SModel, sModelYear, SType, SDesign, SMotorType, SGear,
                                                            SDrive, eTypeCodeSearch})
        connect(e, &QLineEdit::textEdited, this, [this] {
            qrySearch->Close();
            ButtonRendel->setEnabled(false);
        });
    btn_search->setDefault(true);
}

bool TfrmNcarOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvSearch && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            ButtonRendelClick();
            return true;
        }
    }
    if (tvExtras && tvOptions && (watched == tvExtras->viewport() || watched == tvOptions->viewport()) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        TZcxGridDBTableView *from = watched == tvExtras->viewport() ? tvExtras : tvOptions;
        TZcxGridDBTableView *to = from == tvExtras ? tvOptions : tvExtras;
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragFrom = mouse->button() == Qt::LeftButton ? from : nullptr;
            m_dragStart = mouse->pos();
        } else if (m_dragFrom == from) {
            m_dragFrom = nullptr;
            const QPoint over = to->viewport()->mapFromGlobal(from->viewport()->mapToGlobal(mouse->pos()));
            if ((mouse->pos() - m_dragStart).manhattanLength() >= QApplication::startDragDistance() &&
                to->viewport()->rect().contains(over)) {
                if (from == tvOptions)
                    ButtonExtraInsClick();
                else
                    ButtonExtraDelClick();
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel *>(watched) &&
        watched->objectName().endsWith(QStringLiteral("_currency"))) {
        RepeatRegTaxConversion();
        return true;
    }
    // Leaving a box for a window that opens (a chooser, a message) is no leaving: the box
    // would open its chooser over the first one.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_leaving)
            return TZForm::eventFilter(watched, event);
    }
    QScopedValueRollback<bool> leaving(m_leaving, event->type() == QEvent::FocusOut || m_leaving);
    if (event->type() == QEvent::FocusOut &&
        (watched == Sell.tax || watched == Purc.tax || watched == RegVat.tax || watched == cmbeKSH))
        Tdata_mod::_cmbeExitEvent(watched);
    if (watched == EditFelelos && event->type() == QEvent::FocusOut && !EditFelelos->text().trimmed().isEmpty() &&
        EditFelelos->CustomValue().toInt() <= 0)
        EditFelelos->ClickButton();
    if (event->type() == QEvent::FocusOut) {
        // Leaving a criterion with a typed text but no id looks the text up.
        for (TZComboEdit *e : {SModel, sModelYear, SType, SDesign, SMotorType, SGear, SDrive})
            if (watched == e && !e->text().trimmed().isEmpty() && e->CustomValue().toInt() <= 0)
                LookupCriterion(e, true);
    }
    return TZForm::eventFilter(watched, event);
}

void TfrmNcarOrder::LookupCriterion(TZComboEdit *edit, bool typed)
{
    QString name = typed ? edit->text().trimmed() : edit->text();
    const int current = edit->CustomValue().toInt();
    const bool list = !typed;
    const QString brand = dbc_brand->Text(), model = SModel->text(), year = sModelYear->text();
    int id = 0;
    QString transmission;
    if (edit == SModel)
        id = LookupNcarModel(current, name, false, false, false, list, true, false, brand);
    else if (edit == sModelYear)
        id = LookupNcarModelYear(current, name, false, false, list, true, model);
    else if (edit == SType)
        id = LookupNcarType(current, name, false, false, list, true, false, brand, model, year);
    else if (edit == SDesign)
        id = LookupNcarDesign(current, name, false, false, list, true, false, model, year);
    else if (edit == SMotorType)
        id = LookupNcarMotorType(current, name, false, false, list, true, false, brand, model, year);
    else if (edit == SGear)
        id = ChooseNcarGear(current, name, transmission, false, false, true, model, year);
    else if (edit == SDrive)
        id = ChooseNcarDrive(current, name, false, false, true, model, year);
    if (id > 0) {
        edit->setText(name);
        edit->SetCustomValue(id);
        return;
    }
    // Year, equipment, body and engine only take a name the catalogue knows; the others
    // keep the typed text, which the search compares as it stands.
    if (typed && (edit == sModelYear || edit == SType || edit == SDesign || edit == SMotorType))
        edit->clear();
}

QStringList TfrmNcarOrder::ChosenFields() const
{
    return SaChosenFields(lboxFields);
}

void TfrmNcarOrder::FillFieldChooser()
{
    InitColumnDefFieldLists(lboxFields, dlistdiagFields, qiro::vhc::NcarOrderColumnDefs(), qiro::vhc::NcarOrderDefaultFields());
}

void TfrmNcarOrder::BuildGridColumns()
{
    tvSearch->SetDataSource(nullptr);
    const auto reattach = qScopeGuard([this] { tvSearch->SetDataSource(dsSearch.get()); });
    TSearchFieldViews views;
    views.table = tvSearch;
    BuildSearchFieldViewsShowingProgress(views, qiro::vhc::NcarOrderColumnDefs(), ChosenFields(), this, true);
}

void TfrmNcarOrder::btnDefineFieldsClick()
{
    if (!AskSearchFields(dlistdiagFields, ChosenFields()))
        return;
    qrySearch->Close();
    lboxFields->clear();
    lboxFields->addItems(dlistdiagFields->DstItems);
    BuildGridColumns();
}

void TfrmNcarOrder::RunTypeSearch()
{
    if (lboxFields->count() == 0) {
        AppMessageDlg(Text(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return;
    }
    // The wait window goes in every case, before any message.
    std::unique_ptr<Tfrm_Connecting> wait;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(Text(1000900, "Adatok betöltése..."));
        wait->show();
        wait->repaint();
    }
    const int row = std::max(0, tvSearch->FocusedRowIndex());
    qrySearch->Close();
    qrySearch->SetParams(qiro::Params());
    const auto caption = [this](QWidget *w) {
        auto *label = findChild<QLabel *>(w->objectName() + QStringLiteral("_label"));
        return label ? label->text().remove(u'&') : QString();
    };
    qiro::vhc::TNcarTypeSearchCriteria c;
    const auto take = [&](qiro::vhc::TNcarTypeCriterion &to, QLineEdit *from) {
        to = {caption(from), from->isVisible() ? from->text() : QString()};
    };
    c.brand = {caption(dbc_brand), dbc_brand->Text()};
    take(c.model, SModel);
    take(c.modelYear, sModelYear);
    take(c.type, SType);
    take(c.design, SDesign);
    take(c.motorType, SMotorType);
    take(c.typeCode, eTypeCodeSearch);
    take(c.gear, SGear);
    take(c.drive, SDrive);
    Tdata_mod *dm = Tdata_mod::Instance();
    const qiro::vhc::TNcarTypeSearchQuery q = qiro::vhc::BuildNcarTypeSearch(
        c, ChosenFields(), dm ? dm->GetDefLangIndex() + 1 : 1, Text(4200205, "Napi"), Text(4200206, "Fix"));
    CriteriaSummary = q.summary;
    qrySearch->SetSql({q.sql});
    for (const auto &[name, value] : q.params)
        SetRegisterParam(*qrySearch, name, value);
    // Without an incremental-search column the list reads in the order of its first one.
    SortByFirstVisibleColumn(tvSearch);
    tvSearch->SetDataSource(nullptr);
    {
        const auto reattach = qScopeGuard([this] { tvSearch->SetDataSource(dsSearch.get()); });
        qrySearch->Open();
    }
    FormatGridColumns(tvSearch, -1);
    wait.reset();
    if (qrySearch->IsEmpty()) {
        AppMessageDlg(Text(1008416, "Nem talált adatot"), mtInformation, mbOK);
        ButtonRendel->setEnabled(false);
        SModel->setFocus();
        return;
    }
    SelectGridRow(tvSearch, std::min(row, qrySearch->RecordCount() - 1));
    ButtonRendel->setEnabled(BasicDataId.isEmpty() ||
                             (EditAllowed && PlacedOrderTypeChangeable()));
    tvSearch->setFocus();
}

void TfrmNcarOrder::LoadDefaultCriteria()
{
    const QString setId = DefaultSavedSearchSetId(kOrderSearchFormId);
    if (!setId.isEmpty()) {
        Tsscload_frm load(this);
        if (load.open_ssc(setId)) {
            ApplyCriteriaSet(&load);
            return;
        }
    }
    FillFieldChooser();
    BuildGridColumns();
}

void TfrmNcarOrder::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(kOrderSearchFormId, QString());
    save.add_str(1, QString::number(dbc_brand->KeyValue().toInt()));
    int entry = 2;
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{SModel, sModelYear, SType, SDesign, SMotorType,
                                                            eTypeCodeSearch, SGear, SDrive})
        save.add_str(entry++, e->text());
    AddGridViewOptions(save, tvSearch);
    save.add_grid_layout(kLayoutEntry, tvSearch);
    const QStringList offered = OfferedFields();
    save.add_strings(kFieldsEntry, ChosenFields(), &offered);
    save.exec();
}

void TfrmNcarOrder::btn_feltetelekClick()
{
    qrySearch->Close();
    Tsscload_frm load(this);
    load.Set_formid(kOrderSearchFormId);
    if (load.exec() == QDialog::Accepted)
        ApplyCriteriaSet(&load);
}

void TfrmNcarOrder::ApplyCriteriaSet(Tsscload_frm *load)
{
    const bool wasCreating = m_creating;
    m_creating = true;
    const auto done = qScopeGuard([this, wasCreating] { m_creating = wasCreating; });
    const int brand = load->get_str(1).toInt();
    if (brand > 0 && Flag("ncar_vehicle_multibrand_sales"))
        dbc_brand->SetKeyValue(brand);
    int entry = 2;
    for (TZComboEdit *e : {SModel, sModelYear, SType, SDesign, SMotorType}) {
        e->setText(load->get_str(entry++));
        e->SetCustomValue(0);
    }
    eTypeCodeSearch->setText(load->get_str(entry++));
    for (TZComboEdit *e : {SGear, SDrive}) {
        e->setText(load->get_str(entry++));
        e->SetCustomValue(0);
    }
    LoadGridViewOptions(*load, tvSearch);
    auto layout = std::make_unique<TZMemTable>();
    load->load_layout_table(kLayoutEntry, layout.get());
    const QStringList offered = OfferedFields();
    QStringList fields;
    load->load_strings(kFieldsEntry, u'|', &offered, nullptr, fields);
    fields.removeAll(QString());
    if (fields.isEmpty()) {
        FillFieldChooser();
    } else {
        FillFieldChooser();
        lboxFields->clear();
        lboxFields->addItems(fields);
        dlistdiagFields->DstItems = fields;
        Tdata_mod::FillDualListAvailable(dlistdiagFields);
        dlistdiagFields->SrcItems.removeAll(QString());
    }
    BuildGridColumns();
    if (layout->Active() && layout->RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvSearch, layout.get());
}

void TfrmNcarOrder::b_criteria_deleteClick()
{
    qrySearch->Close();
    Tdata_mod *dm = Tdata_mod::Instance();
    dbc_brand->SetKeyValue(dm ? dm->CurrentBrandId() : 0);
    for (TZComboEdit *e : {SModel, sModelYear, SType, SDesign, SMotorType, SGear, SDrive}) {
        e->clear();
        e->SetCustomValue(0);
    }
    eTypeCodeSearch->clear();
    FillFieldChooser();
    BuildGridColumns();
    SetTabVisible(tsOrder, false);
    ButtonRendel->setEnabled(false);
}
