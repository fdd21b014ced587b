#include "vehiclesales/catalogue/ncaroptions.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/formhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "shell/searchfieldchoice.h"
#include "shell/shareddatamod.h"
#include "shell/zizdm.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/catalogue/ncarfieldgrid.h"
#include "vehiclesales/core/ncartypesearchsql.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::vhc;

namespace {

constexpr int kNoCatalogueFormId = 148;
enum : int {
    kNoMake = 1,
    kNoTexts = 2,
    kNoTypeCode = 7,
    kNoOrderable = 11,
    kNoNotOrderable = 12,
    kNoFooter = 9995,
    kNoGroupBox = 9996,
    kNoGroupFooters = 9997,
    kNoColumnFilter = 9998,
    kNoLayout = 1000,
    kNoFields = 1100
};

QString noText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QString noCaption(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text().remove(u'&');
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return box->text().remove(u'&');
    return {};
}

bool noFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

} // namespace

TfrmNcarOptions::TfrmNcarOptions(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmNcarOptions"));
    setWindowTitle(noText(1000551, "Típusválaszték karbantartás"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(dm ? dm->GetAppSession() : nullptr);
    mdSearch = new TZMemTable;
    mdSearch->Name = QStringLiteral("mdSearch");
    dsSearch = new TDataSource;
    dsSearch->SetDataSet(mdSearch);

    auto *layout = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsSearch = new QWidget(pcMain);
    tsSearch->setObjectName(QStringLiteral("tsSearch"));
    pcMain->addTab(tsSearch, noText(1010189, "Típus keresés"));
    layout->addWidget(pcMain);
    auto *page = new QVBoxLayout(tsSearch);
    pCriteria = new QWidget(tsSearch);
    pCriteria->setObjectName(QStringLiteral("pCriteria"));
    buildCriteria();
    page->addWidget(pCriteria);

    tvSearch = new TZcxGridDBTableView(tsSearch);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetColumnFiltering(false);
    tvSearch->SetDataSource(dsSearch);
    tvSearch->installEventFilter(this);
    page->addWidget(tvSearch, 1);

    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](QPushButton *&b, const char *name, int id, const char *caption) {
        b = NcarButton(tsSearch, buttons, name, id, caption);
    };
    button(btnNew, "btnNew", 2205703, "&Felvitel");
    button(btnModify, "btnModify", 1000687, "&Módosítás");
    button(btnEditAsNew, "btnEditAsNew", 1010217, "&Szerkesztés újként");
    button(btnDelete, "btnDelete", 1008352, "&Törlés");
    button(btnOrderable, "btnOrderable", 1008111, "&Rendelhetőség");
    button(btnPrint, "btnPrint", 1010063, "&Nyomtatás");
    button(btnExport, "btnExport", 2204459, "Export");
    buttons->addStretch();
    button(btnExit, "btnExit", 1008353, "K&ilépés");
    page->addLayout(buttons);

    buildTypePage();
    pcMain->addTab(tsType, noText(2200055, "Típus karbantartás"));
    pcMain->setTabVisible(pcMain->indexOf(tsType), false);
    buildOptionsPage();
    pcMain->addTab(tsOptions, noText(1010225, "Széria, extra karbantartás"));
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    connect(btnNew, &QPushButton::clicked, this, [this] { StartEdit(TEditStart::New); });
    connect(btnModify, &QPushButton::clicked, this, [this] { StartEdit(TEditStart::Modify); });
    connect(btnEditAsNew, &QPushButton::clicked, this, [this] { StartEdit(TEditStart::Copy); });
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnModify->isEnabled())
            StartEdit(TEditStart::Modify);
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnOrderable, &QPushButton::clicked, this, [this] { btnOrderableClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tvSearch, QString(), CriteriaText, true, false);
    });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tvSearch, QString(), QString(), false, true); });
    connect(btnExit, &QPushButton::clicked, this, [this] { close(); });
    resize(1280, 700);
}

void TfrmNcarOptions::pageChanged(int index)
{
    if (Loading || m_pageGuard)
        return;
    m_pageGuard = true;
    const auto done = qScopeGuard([this] { m_pageGuard = false; });
    QWidget *page = pcMain->widget(index);
    // Leaving the type page with changes asks first; No stays on it.
    const auto leaveType = [this] {
        if (HeadId != 0 && (Changed || KeyChanged) &&
            AppMessageDlg(noText(2200106, "Valóban kilép a szerkesztésből?"), mtConfirmation, mbYes | mbNo) ==
                mrNo) {
            pcMain->setCurrentWidget(tsType);
            return false;
        }
        DiscardType();
        Changed = KeyChanged = false;
        return true;
    };
    if (page == tsSearch) {
        if (!leaveType())
            return;
        if (mdSearch->Active() && !mdSearch->IsEmpty())
            tvSearch->setFocus();
        else
            SModel->setFocus();
        RunSearch();
        return;
    }
    if (page == tsOptions) {
        // An unchanged type stays open beside the catalogue, so that what the catalogue
        // page adds or deletes shows in its available list.
        if (HeadId != 0 && !Changed && !KeyChanged) {
            PrepareOptionsPage();
            return;
        }
        if (leaveType())
            PrepareOptionsPage();
        return;
    }
    if (page == tsType && HeadId == 0) {
        const bool rows = mdSearch->Active() && !mdSearch->IsEmpty();
        if (!StartEdit(rows ? TEditStart::Modify : TEditStart::New))
            pcMain->setCurrentWidget(tsSearch);
    }
}

TfrmNcarOptions::~TfrmNcarOptions()
{
    tvSearch->SetDataSource(nullptr);
    delete dsSearch;
    delete mdSearch;
    for (int list = 0; list < kAssignedLists; ++list) {
        tvAssigned[list]->SetDataSource(nullptr);
        delete dsAssigned[list];
        delete mdAssigned[list];
    }
    tvAvailable->SetDataSource(nullptr);
    delete dsAvailable;
    delete mdAvailable;
    clearOptionsPage();
}

void TfrmNcarOptions::Prepare(bool editMode)
{
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    EditMode = editMode;
    Tdata_mod *dm = Tdata_mod::Instance();
    // With multi-make sales the makes are those the catalogue holds, else the site's.
    if (noFlag("ncar_vehicle_multibrand_sales")) {
        ReloadCatalogueBrands();
    } else if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        dbc_brand->SetListSource(base->GetSystemBrandsDS(0));
    }
    dbc_brand->SetKeyValue(dm ? dm->CurrentBrandId() : 0);
    SoftEnableControl(HasRight(QStringLiteral("modify_system_brand"), false), dbc_brand);
    const bool typeCode = noFlag("use_typecode"), gear = noFlag("use_gear"), drive = noFlag("use_drive");
    lbTypeCode->setVisible(typeCode);
    eTypeCodeSearch->setVisible(typeCode);
    lbGear->setVisible(gear);
    SGear->setVisible(gear);
    lbDrive->setVisible(drive);
    SDrive->setVisible(drive);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        dbc_typeBrand->SetListSource(base->GetSystemBrandsDS(0));
        dbc_vehicleClass->SetListSource(base->GetVehicleClassDS());
    }
    const bool multibrand = noFlag("ncar_vehicle_multibrand_sales");
    cmbeTypeBrand->setVisible(multibrand);
    if (QLabel *l = tsType->findChild<QLabel *>(QStringLiteral("lb_cmbeTypeBrand")))
        l->setVisible(multibrand);
    dbc_typeBrand->setVisible(!multibrand);
    lbTypeBrand->setVisible(!multibrand);
    lbTGear->setVisible(gear);
    TGear->setVisible(gear);
    lbTDrive->setVisible(drive);
    TDrive->setVisible(drive);
    TGear->Required()->SetRequired(gear);
    TDrive->Required()->SetRequired(drive);
    lbTypeCodeEdit->setVisible(typeCode);
    eTypeCode->setVisible(typeCode);
    const bool ksh = noFlag("use_KSH");
    lbKsh->setVisible(ksh);
    cmbeKsh->setVisible(ksh);
    const bool regTax = noFlag("ncar_registration_vat_enabled");
    Tdata_mod *params = Tdata_mod::Instance();
    btnRegTaxCalc->setVisible(regTax && params &&
                              params->GetSysParamStr(QStringLiteral("locality_version")) == u"HU");
    pcPrices->setTabVisible(2, regTax);
    for (QWidget *w : {static_cast<QWidget *>(ceListRegNet), static_cast<QWidget *>(ceListRegGross),
                       static_cast<QWidget *>(cePurcRegNet), static_cast<QWidget *>(cePurcRegGross),
                       static_cast<QWidget *>(ceRegNet), static_cast<QWidget *>(ceRegGross),
                       static_cast<QWidget *>(lbListRegCurrency), static_cast<QWidget *>(lbPurcRegCurrency),
                       static_cast<QWidget *>(lbRegCurrency)})
        w->setVisible(regTax);
    LoadDefaultCriteria();
    UpdateButtons();
}

void TfrmNcarOptions::buildCriteria()
{
    auto *grid = new QGridLayout(pCriteria);
    grid->setContentsMargins(0, 0, 0, 0);
    TNcarFieldGrid fields(pCriteria, grid, 4);
    lbBrand = fields.brandLookup(dbc_brand, "dbc_brand", 1010194, "Márka");
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this, [this] { ClearResult(); });
    const auto combo = [&](TZComboEdit *&edit, const char *name, int id, const char *text) {
        QLabel *l = fields.combo(edit, name, id, text);
        connect(edit, &TZComboEdit::OnButtonClick, this, [this, edit] { chooseCriterion(edit, true); });
        // A typed text is no chosen key.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            edit->SetCustomValue(0);
            ClearResult();
        });
        // Leaving a typed text without a key asks the chooser.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!m_loading && !edit->text().trimmed().isEmpty() && edit->CustomValue().toInt() <= 0)
                chooseCriterion(edit, false);
        });
        return l;
    };
    combo(SModel, "SModel", 1010190, "Modell");
    combo(sModelYear, "sModelYear", 1010195, "Modell év");
    combo(SType, "SType", 1010193, "Felszereltség");
    combo(SDesign, "SDesign", 1010192, "Kivitel");
    combo(SMotorType, "SMotorType", 1010191, "Motor tipus");
    lbGear = combo(SGear, "SGear", 1000716, "Átvitel");
    lbDrive = combo(SDrive, "SDrive", 1000724, "Kerékhajtás");
    eTypeCodeSearch = new QLineEdit(pCriteria);
    eTypeCodeSearch->setObjectName(QStringLiteral("eTypeCodeSearch"));
    lbTypeCode = fields.label("lb_eTypeCodeSearch", 1008750, "Gyártási kód");
    fields.place(lbTypeCode, eTypeCodeSearch);
    connect(eTypeCodeSearch, &QLineEdit::textEdited, this, [this] { ClearResult(); });

    auto *boxes = new QHBoxLayout;
    cbOrderable = new QCheckBox(noText(1010196, "Rendelhető"), pCriteria);
    cbOrderable->setObjectName(QStringLiteral("cbOrderable"));
    cbOrderable->setChecked(true);
    cbNotOrderable = new QCheckBox(noText(1008120, "Nem rendelhető"), pCriteria);
    cbNotOrderable->setObjectName(QStringLiteral("cbNotOrderable"));
    for (QCheckBox *b : {cbOrderable, cbNotOrderable}) {
        boxes->addWidget(b);
        connect(b, &QCheckBox::toggled, this, [this] { ClearResult(); });
    }
    boxes->addStretch();
    // The chosen fields and the search buttons on a row of their own, so that none is cut.
    auto *actions = new QHBoxLayout;
    actions->addWidget(fields.label("lb_lboxFields", 1003178, "Mezők"));
    lboxFields = new QListWidget(pCriteria);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setMaximumHeight(48);
    lboxFields->setFlow(QListView::LeftToRight);
    lboxFields->setWrapping(true);
    actions->addWidget(lboxFields, 1);
    const auto button = [&](QPushButton *&b, const char *name, int id, const char *caption) {
        b = NcarButton(pCriteria, actions, name, id, caption);
        b->setMinimumWidth(b->sizeHint().width());
    };
    button(btnDefineFields, "btnDefineFields", 1003197, "Kiválaszt");
    button(btnSearch, "btnSearch", 1005045, "&Keresés");
    button(btnClearCriteria, "btnClearCriteria", 2102015, "Feltételek törlése");
    button(btnSaveCriteria, "btnSaveCriteria", 1002285, "Feltétel mentése");
    button(btnLoadCriteria, "btnLoadCriteria", 1002286, "Feltételek...");
    btnSearch->setDefault(true);
    for (QCheckBox *b : {cbOrderable, cbNotOrderable})
        b->setMinimumWidth(b->sizeHint().width());
    grid->addLayout(boxes, fields.nextRow(), 0, 1, 8);
    grid->addLayout(actions, fields.nextRow(), 0, 1, 8);
    for (QWidget *child : pCriteria->findChildren<QWidget *>())
        child->installEventFilter(this);
    dlistdiagFields = new TZDualListDialog(this);
    dlistdiagFields->SetName(QStringLiteral("dlistdiagFields"));
    dlistdiagFields->Sorted = false;
    dlistdiagFields->ScrSorted = false;
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnClearCriteria, &QPushButton::clicked, this, [this] { btnClearCriteriaClick(); });
    connect(btnSaveCriteria, &QPushButton::clicked, this, [this] { btnSaveCriteriaClick(); });
    connect(btnLoadCriteria, &QPushButton::clicked, this, [this] { btnLoadCriteriaClick(); });
}

void TfrmNcarOptions::chooseCriterion(TZComboEdit *edit, bool always)
{
    QString name = edit->text();
    const int current = edit->CustomValue().toInt();
    const QString make = dbc_brand->Text(), model = SModel->text(), year = sModelYear->text();
    int id = 0;
    if (edit == SModel) {
        id = LookupNcarModel(current, name, false, false, false, always, false, false, make);
    } else if (edit == sModelYear) {
        id = LookupNcarModelYear(current, name, false, false, always, false, model);
    } else if (edit == SType) {
        id = LookupNcarType(current, name, false, false, always, false, false, make, model, year);
    } else if (edit == SDesign) {
        id = LookupNcarDesign(current, name, false, false, always, false, false, model, year);
    } else if (edit == SMotorType) {
        id = LookupNcarMotorType(current, name, false, false, always, false, false, make, model, year);
    } else if (edit == SGear) {
        QString transmission;
        id = ChooseNcarGear(current, name, transmission, false, false, false, model, year);
    } else if (edit == SDrive) {
        id = ChooseNcarDrive(current, name, false, false, false, model, year);
    }
    if (id > 0 && id != current) {
        m_loading = true;
        const auto done = qScopeGuard([this] { m_loading = false; });
        edit->setText(name);
        edit->SetCustomValue(id);
        ClearResult();
    } else if (id > 0) {
        edit->setText(name);
    }
}

QStringList TfrmNcarOptions::ChosenFields() const
{
    return ChosenColumnCaptions(lboxFields);
}

void TfrmNcarOptions::FillFieldLists()
{
    InitColumnDefFieldLists(lboxFields, dlistdiagFields, NcarCatalogueColumnDefs(), NcarCatalogueDefaultFields());
}

void TfrmNcarOptions::BuildGridColumns()
{
    RebuildColumnDefViews(NcarCatalogueColumnDefs(), ChosenFields(), tvSearch, nullptr, nullptr, dsSearch, this);
}

void TfrmNcarOptions::btnDefineFieldsClick()
{
    if (!AskChosenColumns(dlistdiagFields, lboxFields))
        return;
    ClearResult();
    BuildGridColumns();
}

void TfrmNcarOptions::btnSearchClick()
{
    SearchNeeded = true;
    RunSearch();
    if (mdSearch->Active() && !mdSearch->IsEmpty())
        tvSearch->setFocus();
}

void TfrmNcarOptions::RunSearch()
{
    if (!isVisible() || !SearchNeeded)
        return;
    if (lboxFields->count() == 0) {
        AppMessageDlg(noText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return;
    }
    std::unique_ptr<Tfrm_Connecting> wait;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(noText(1000900, "Adatok betöltése..."));
        wait->show();
        wait->repaint();
    }
    CriteriaText.clear();
    const int previous = mdSearch->Active() ? tvSearch->FocusedRowIndex() : 0;
    TNcarCatalogueSearch search;
    const auto criterion = [](QLabel *label, const QString &text) { return TNcarTypeCriterion{noCaption(label), text}; };
    const auto labelOf = [this](QWidget *control) {
        return pCriteria->findChild<QLabel *>(QStringLiteral("lb_") + control->objectName());
    };
    search.criteria.brand = criterion(lbBrand, dbc_brand->Text());
    search.criteria.model = criterion(labelOf(SModel), SModel->text());
    search.criteria.modelYear = criterion(labelOf(sModelYear), sModelYear->text());
    search.criteria.type = criterion(labelOf(SType), SType->text());
    search.criteria.design = criterion(labelOf(SDesign), SDesign->text());
    search.criteria.motorType = criterion(labelOf(SMotorType), SMotorType->text());
    if (!SGear->isHidden())
        search.criteria.gear = criterion(lbGear, SGear->text());
    if (!SDrive->isHidden())
        search.criteria.drive = criterion(lbDrive, SDrive->text());
    if (!eTypeCodeSearch->isHidden())
        search.criteria.typeCode = criterion(lbTypeCode, eTypeCodeSearch->text());
    search.chosenCaptions = ChosenFields();
    search.orderable = cbOrderable->isChecked();
    search.notOrderable = cbNotOrderable->isChecked();
    search.orderableCaption = noCaption(cbOrderable);
    search.notOrderableCaption = noCaption(cbNotOrderable);
    search.language = ZizLanguageId();
    search.daily = noText(4200205, "Napi");
    search.fixed = noText(4200206, "Fix");
    const TNcarTypeSearchQuery q = BuildNcarCatalogueSearch(search);
    CriteriaText = q.summary;
    if (!tvSearch->IncSearchItem)
        SortByFirstVisibleColumn(tvSearch);
    mdSearch->Close();
    QList<QPair<QString, QVariant>> params;
    for (const auto &[name, value] : q.params)
        params.append({name, value});
    try {
        LoadSearchResult(*m_query, q.sql, params, mdSearch, tvSearch, dsSearch);
    } catch (...) {
        UpdateButtons();
        throw;
    }
    SearchNeeded = false;
    if (mdSearch->IsEmpty()) {
        wait.reset();
        UpdateButtons();
        AppMessageDlg(noText(1008416, "Nem talált adatot"), mtInformation, mbOK);
        return;
    }
    SelectGridRow(tvSearch, std::min(std::max(previous, 0), mdSearch->RecordCount() - 1));
    wait.reset();
    UpdateButtons();
}

void TfrmNcarOptions::ClearResult()
{
    if (m_loading || !mdSearch->Active())
        return;
    mdSearch->Close();
    UpdateButtons();
}

void TfrmNcarOptions::UpdateButtons()
{
    const bool any = mdSearch->Active() && !mdSearch->IsEmpty();
    for (QPushButton *b : {btnModify, btnEditAsNew, btnDelete, btnOrderable, btnPrint, btnExport})
        b->setEnabled(any);
    btnNew->setEnabled(EditMode);
    btnEditAsNew->setEnabled(any && EditMode);
    pcMain->setTabVisible(pcMain->indexOf(tsType), any || HeadId != 0);
    btnDelete->setEnabled(any && EditMode);
    btnOrderable->setEnabled(any && EditMode);
}

QVariant TfrmNcarOptions::rowValue(const char *field) const
{
    return GridFocusedFieldValue(tvSearch, mdSearch, QLatin1String(field));
}

void TfrmNcarOptions::btnClearCriteriaClick()
{
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    mdSearch->Close();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dbc_brand->SetKeyValue(dm->CurrentBrandId());
    for (TZComboEdit *e : {SModel, sModelYear, SType, SDesign, SMotorType, SGear, SDrive}) {
        e->clear();
        e->SetCustomValue(0);
    }
    eTypeCodeSearch->clear();
    cbOrderable->setChecked(true);
    cbNotOrderable->setChecked(false);
    FillFieldLists();
    BuildGridColumns();
    UpdateButtons();
}

void TfrmNcarOptions::ReloadCatalogueBrands()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery query;
    query.SetSession(dm ? dm->GetAppSession() : nullptr);
    query.SetSql({QStringLiteral("select distinct brand_id, get_car_brand_desc(brand_id) brand from "
                                 "ncar_basic_type where brand_id is not null")});
    query.Open();
    auto brands = std::make_unique<TZMemTable>();
    brands->CopyFromDataSet(&query);
    if (!m_brandSource)
        m_brandSource = std::make_unique<TDataSource>();
    const QVariant chosen = dbc_brand->KeyValue();
    dbc_brand->SetListSource(nullptr);
    m_brandSource->SetDataSet(brands.get());
    m_brands = std::move(brands);
    dbc_brand->SetListSource(m_brandSource.get());
    dbc_brand->SetKeyValue(QVariant());
    dbc_brand->SetKeyValue(chosen);
}

void TfrmNcarOptions::btnSaveCriteriaClick()
{
    Tssc_saveform save(this);
    save.Set_formid(kNoCatalogueFormId, QString());
    save.add_int(kNoMake, dbc_brand->KeyValue().toInt());
    const TZComboEdit *texts[] = {SModel, sModelYear, SType, SDesign, SMotorType};
    for (int i = 0; i < 5; ++i)
        save.add_str(kNoTexts + i, texts[i]->text());
    save.add_str(kNoTypeCode, eTypeCodeSearch->text());
    save.add_checkbox(kNoOrderable, cbOrderable->isChecked(), false);
    save.add_checkbox(kNoNotOrderable, cbNotOrderable->isChecked(), false);
    save.add_checkbox(kNoFooter, tvSearch->OptionsView.Footer, false);
    save.add_checkbox(kNoGroupBox, tvSearch->OptionsView.GroupByBox(), false);
    save.add_int(kNoGroupFooters, tvSearch->GroupFootersMode());
    save.add_checkbox(kNoColumnFilter, tvSearch->OptionsCustomize.ColumnFiltering, false);
    save.add_grid_layout(kNoLayout, tvSearch);
    const QStringList offered = NcarCatalogueOfferedFields();
    save.add_strings(kNoFields, ChosenFields(), &offered);
    save.exec();
}

void TfrmNcarOptions::btnLoadCriteriaClick()
{
    ClearResult();
    ApplyChosenSavedSet(this, kNoCatalogueFormId, [this](Tsscload_frm *load) { ApplySavedCriteria(load); });
}

void TfrmNcarOptions::LoadDefaultCriteria()
{
    if (ApplyDefaultSavedSet(this, kNoCatalogueFormId, [this](Tsscload_frm *load) { ApplySavedCriteria(load); }))
        return;
    FillFieldLists();
    BuildGridColumns();
}

void TfrmNcarOptions::ApplySavedCriteria(Tsscload_frm *load)
{
    const bool wasLoading = m_loading;
    m_loading = true;
    const auto done = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    mdSearch->Close();
    // The make stays the session's for a user who may not change it.
    if (!dbc_brand->SoftDisabled() && dbc_brand->isEnabled())
        dbc_brand->SetKeyValue(load->get_int(kNoMake, -1));
    TZComboEdit *texts[] = {SModel, sModelYear, SType, SDesign, SMotorType};
    for (int i = 0; i < 5; ++i) {
        load->load_comboedit(kNoTexts + i, texts[i]);
        texts[i]->SetCustomValue(-1);
    }
    load->load_edit(kNoTypeCode, eTypeCodeSearch);
    load->load_checkbox(kNoOrderable, cbOrderable, true);
    load->load_checkbox(kNoNotOrderable, cbNotOrderable, false);
    tvSearch->OptionsView.Footer = load->get_bool(kNoFooter, false);
    tvSearch->OptionsView.SetGroupByBox(load->get_bool(kNoGroupBox, false));
    tvSearch->SetGroupFootersMode(load->get_int(kNoGroupFooters, 0));
    tvSearch->SetColumnFiltering(load->get_bool(kNoColumnFilter, false));
    TdmVHC *vhc = EnsureDmVHC() ? TdmVHC::Instance() : nullptr;
    if (vhc)
        load->load_layout_table(kNoLayout, vhc->mdGidWidths);
    const QStringList offered = NcarCatalogueOfferedFields();
    QStringList fields;
    load->load_strings(kNoFields, u'|', &offered, nullptr, fields);
    fields.removeAll(QString());
    FillFieldLists();
    if (!fields.isEmpty()) {
        lboxFields->clear();
        lboxFields->addItems(fields);
    }
    BuildGridColumns();
    if (vhc && vhc->mdGidWidths->Active() && vhc->mdGidWidths->RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvSearch, vhc->mdGidWidths);
    UpdateButtons();
}

void TfrmNcarOptions::btnDeleteClick()
{
    if (!btnDelete->isEnabled())
        return;
    if (!NcarTypeDeletable(rowValue("RENDELHETO").toString())) {
        AppMessageDlg(noText(1008121, "Csak nem rendelhető típus törölhető."), mtInformation, mbOK);
        return;
    }
    if (AppMessageDlg(noText(1008122, "Valóban törli a kiválsztott tipust?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int id = rowValue("BASIC_TYPE_ID").toInt();
    QStringList parts;
    for (const char *field : {"BRAND", "TYPE", "MOTORTYPE", "MODEL_YEAR", "MODEL", "DESIGN"})
        parts << rowValue(field).toString();
    if (!dm || !dm->LockRecord(QStringLiteral("ncar_basic_type"), id, parts.join(u'-'),
                               noText(1011093, "The record is locked by another user!")))
        return;
    bool deleted = false;
    {
        const auto unlock = qScopeGuard([dm, id] { dm->UnlockRecord(QStringLiteral("ncar_basic_type"), id); });
        TZRpcClientDBStoredProc *sp = qiro::vhc::detail::VhcCommonProc(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_DEL"));
        if (!sp)
            return;
        sp->Params().clear();
        SetVhcProcInputs(*sp, {{QStringLiteral("pBasic_type_id"), id}});
        deleted = RunVhcProc(*sp);
    }
    // A refusal leaves the list as it is.
    if (!deleted)
        return;
    SearchNeeded = true;
    RunSearch();
}

void TfrmNcarOptions::btnOrderableClick()
{
    if (!btnOrderable->isEnabled())
        return;
    const int id = rowValue("BASIC_TYPE_ID").toInt();
    qiro::vhc::detail::VhcExecBlock(
        QStringLiteral("begin update ncar_basic_type set rendelheto = :prendelheto where basic_type_id = "
                       ":pBASIC_TYPE_ID; commit; end;"),
        {{QStringLiteral("prendelheto"), NcarTypeSwitchedOrderability(rowValue("RENDELHETO").toString())},
         {QStringLiteral("pBASIC_TYPE_ID"), id}});
    // The type stays listed whichever way it was switched.
    m_loading = true;
    cbNotOrderable->setChecked(true);
    m_loading = false;
    SearchNeeded = true;
    RunSearch();
    if (mdSearch->Active())
        mdSearch->Locate(QStringLiteral("BASIC_TYPE_ID"), id, {});
    tvSearch->setFocus();
}

void TfrmNcarOptions::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (event->spontaneous())
        return;
    if (dbc_brand->KeyValue().toInt() <= 0 && dbc_brand->isEnabled() && !dbc_brand->SoftDisabled())
        dbc_brand->setFocus();
    else
        SModel->setFocus();
    RunSearch();
}

bool TfrmNcarOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvSearch && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete) {
            btnDeleteClick();
            return true;
        }
        if (key->key() == Qt::Key_Insert && btnNew->isEnabled()) {
            StartEdit(TEditStart::New);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier) && btnModify->isEnabled()) {
            StartEdit(TEditStart::Modify);
            return true;
        }
    }
    for (int list = 0; list < kAssignedLists; ++list) {
        if (watched != tvAssigned[list] || event->type() != QEvent::KeyPress)
            continue;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool rows = mdAssigned[list]->Active() && !mdAssigned[list]->IsEmpty();
        if (key->key() == Qt::Key_Delete && rows) {
            RemoveAssigned(list);
            return true;
        }
        if (key->key() == Qt::Key_Insert && list == 1 && rows) {
            AssignSelected(1);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier) && rows && list > 0) {
            EditAssignedPrices(list);
            return true;
        }
    }
    if ((watched == tvOptions || watched == tvPackage) && event->type() == QEvent::KeyPress) {
        // Both grids act on the catalogue's focused option.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            NewOption();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            DeleteOrRestoreOption();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            ModifyOption();
            return true;
        }
    }
    if ((watched == lbListCurrency || watched == lbPurcCurrency || watched == lbRegCurrency) &&
        event->type() == QEvent::MouseButtonRelease) {
        DevLabelClicked();
        return true;
    }
    if (HeadId != 0 && watched->isWidgetType() && EquipmentDrop(watched, event))
        return true;
    if (watched == tvAvailable && event->type() == QEvent::FocusIn)
        SetEquipmentStates();
    // Entering the criteria closes the result, so that a search must run again.
    if (event->type() == QEvent::FocusIn && watched != tvSearch && !m_loading && watched->isWidgetType() &&
        pCriteria->isAncestorOf(static_cast<QWidget *>(watched)))
        ClearResult();
    return TZForm::eventFilter(watched, event);
}

void ShowNcarTypeCatalogue(QWidget *owner, bool editMode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !EnsureDmVHC())
        return;
    if (dm->CurrentBrandId() <= 0) {
        AppMessageDlg(noText(2204429, "Kérem előbb válasszon márkát a főablakban!"), mtInformation, mbOK);
        return;
    }
    if (editMode && !dm->CheckRight(QStringLiteral("ncar_func_options_edit")))
        return;
    TfrmNcarOptions window(owner ? owner : QApplication::activeWindow());
    window.Prepare(editMode);
    window.exec();
    // Whatever way the window closed, no working copy or lock stays behind.
    window.DiscardType();
}
