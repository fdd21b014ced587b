/*
 * Modal dialogs and lookups for claim codes, working on the lists held by the TIMP_GWEDM data
 * module. The free functions at the end are the way in: each Choose or Edit function builds a
 * window on the stack, presets it from its reference arguments, runs it modally and writes the
 * arguments back only when it was accepted. The Get and DisplayText functions search the same
 * lists without a window. The pickers read the focused grid row through its data set position,
 * since grid order and data set order can differ. RegisterImporterWarrantyCodeSlots hands these
 * functions to the job editor and has the data modules loaded before a picker opens.
 */
#include "interfaces/importer/impgwecodes.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "interfaces/core/gwediagnostics.h"
#include "interfaces/importer/impgwedm.h"
#include "interfaces/importer/yrcgrid.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// Parent for the modal windows, taken at the moment of the call; Qt returns null when no window of
// the application is active, and the dialog then has no parent.
QWidget *gcOwner()
{
    return QApplication::activeWindow();
}

// "Ok" as the default button and "Cancel" (also Escape) under the window's content.
QHBoxLayout *gcButtons(QDialog *window, TZButton *&ok, TZButton *&cancel)
{
    // The two buttons go back through the reference parameters into the form's own members, while
    // the returned row still has to be added to a layout by the caller.
    ok = WsButton(window, "btnOk", 2060070, QStringLiteral("Ok"));
    cancel = WsButton(window, "btnCancel", 2060071, QStringLiteral("Cancel"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// Builds a radio group whose captions come from one comma-separated language text. Callers work
// with the item index, so a translation must keep the number and order of the items, and no
// caption may contain a comma itself.
TZRadioGroup *gcRadio(QWidget *parent, const char *name, int titleId, const char *title, int itemsId,
                      const char *items, int columns)
{
    auto *g = new TZRadioGroup(parent);
    g->setObjectName(QLatin1String(name));
    g->setTitle(GetLangText(titleId, QString::fromUtf8(title)));
    const QStringList list = GetLangText(itemsId, QString::fromUtf8(items)).split(u',');
    g->SetItems(list);
    g->SetColumns(columns);
    // Rounds up to whole rows: 5 items in 5 columns give (5 + 4) / 5 = 1 row and a minimum height
    // of 56, 4 items in 1 column give 4 rows and 128.
    const int rows = (int(list.size()) + columns - 1) / columns;
    g->setMinimumHeight(32 + rows * 24);
    g->SetItemIndex(0);
    return g;
}

QString gcText(const TDataSet &set, int position, const char *field)
{
    return YrcValueAt(set, position, field).toString();
}

// The first row of the list with that code and, for campaigns, that operation code.
int gcFind(const TZRpcClientDBDataset &list, int kind, const QString &code, const QString &operationCode)
{
    // An inactive list ends the loop at once and gives -1. For kind 8 the code alone does not
    // identify a row, so the operation code has to be equal as well; the other kinds ignore it.
    for (int r = 0; list.Active() && r < list.RecordCount(); ++r)
        if (gcText(list, r, "CODE") == code && (kind != 8 || gcText(list, r, "Operation_code") == operationCode))
            return r;
    return -1;
}

// Focuses the grid on the row showing that position of its data set.
void gcFocusPosition(TZcxGridDBTableView *view, int rows, int position)
{
    // The view may be sorted, so the grid row is searched by the position it shows instead of
    // using the position as a row number. Without a match the focus stays where it was.
    for (int row = 0; row < rows; ++row)
        if (view->RowPosition(row) == position) {
            view->SetFocusedRowIndex(row);
            return;
        }
}

// The data module's list of a picker kind (1, 2, 3, 6, 7, 8).
TZRpcClientDBDataset *gcList(int kind)
{
    TIMP_GWEDM *dm = TIMP_GWEDM::Instance();
    // Kinds 4 and 5 have no list here, and neither has any kind while there is no data module;
    // callers must be ready for null.
    return dm && kind != 4 && kind != 5 ? dm->CodeList(kind) : nullptr;
}

QString gcTitle(int kind)
{
    switch (kind) {
    case 1:
        return GetLangText(2060094, QStringLiteral("Program Codes"));
    case 2:
        return GetLangText(2060101, QStringLiteral("Condtion Codes"));
    case 3:
        return GetLangText(2060102, QStringLiteral("ACP Codes"));
    case 6:
        return QStringLiteral("Nonscheduled code");
    case 7:
        return GetLangText(2060083, QStringLiteral("Expense code"));
    default:
        return QStringLiteral("Servisné akcie");
    }
}

} // namespace

// Maps the index of the category radio group to the text stored in the list's category field. The
// texts are compared with data, so they must not be translated, and their order must follow the
// radio items; an index outside 0 to 4 gives an empty string.
QString GweCccCategory(int item)
{
    static const char *const categories[] = {"KAROSÉRIA", "PODVOZOK", "ELEKTRICKÉ SYSTÉMY", "POHON",
                                             "ADMINISTRATÍVA"};
    return item >= 0 && item < 5 ? QString::fromUtf8(categories[item]) : QString();
}

// The grid shows m_codes, a private memory table with the structure of the full concern list, so
// narrowing it to a category never touches the shared list. m_loading stays set until the first
// fill is done.
TIMP_GWE_CCC_frm::TIMP_GWE_CCC_frm(QWidget *owner)
    : TZForm(owner), m_codes(std::make_unique<TZMemTable>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("IMP_GWE_CCC_frm"));
    setWindowTitle(GetLangText(2060088, QStringLiteral("Customer Concern Codes")));
    m_loading = true;
    // Must come before the reference below is taken, because Instance() is dereferenced without a
    // check.
    EnsureImpGweDataModule();
    TZRpcClientDBDataset &all = TIMP_GWEDM::Instance()->mem_ccc_code;
    TZCustomMemoryTable::CopyStructure(&all, m_codes.get());
    m_codes->Open();
    m_source->SetDataSet(m_codes.get());

    rgrp_category = gcRadio(this, "rgrp_category", 2060089, "Category", 2060090,
                            "Body,Chassis,Electrical,Powertrain,Administrative", 5);
    lcb_SubCategory = new QComboBox(this);
    lcb_SubCategory->setObjectName(QStringLiteral("lcb_SubCategory"));
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = md::CreateRegisterView(grid,
                                {YrcColumn("ccc_code", 2060092, "Code"), YrcColumn("DESCRIPTION", 2060093, "Description")},
                                m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    auto *sub = new QHBoxLayout;
    sub->addWidget(new QLabel(GetLangText(2060091, QStringLiteral("Sub Category")), this));
    sub->addWidget(lcb_SubCategory, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgrp_category);
    layout->addLayout(sub);
    layout->addWidget(grid, 1);
    layout->addLayout(gcButtons(this, btnOk, btnCancel));
    resize(640, 480);

    connect(rgrp_category, &TZRadioGroup::OnClick, this, [this] { CategoryChanged(); });
    connect(lcb_SubCategory, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            RebuildCodes();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    CategoryChanged();
    m_loading = false;
}

TIMP_GWE_CCC_frm::~TIMP_GWE_CCC_frm() = default;

// Refills the subcategories for the chosen category and then the codes. It is also called from the
// constructor and Preset with m_loading already set, so the earlier value is put back at the end
// rather than plain false.
void TIMP_GWE_CCC_frm::CategoryChanged()
{
    const bool wasLoading = m_loading;
    // Clearing and filling the combo box changes its current index and so fires
    // currentIndexChanged; the flag keeps that from rebuilding the codes for half-filled contents.
    m_loading = true;
    m_category = GweCccCategory(rgrp_category->ItemIndex());
    const TZRpcClientDBDataset &all = TIMP_GWEDM::Instance()->mem_ccc_code;
    lcb_SubCategory->clear();
    for (int r = 0; all.Active() && r < all.RecordCount(); ++r) {
        const QString memo = gcText(all, r, "MEMO");
        // Many codes share one MEMO text; findText keeps each subcategory once, in the order of
        // its first appearance in the list.
        if (gcText(all, r, "category") == m_category && lcb_SubCategory->findText(memo) < 0)
            lcb_SubCategory->addItem(memo);
    }
    if (lcb_SubCategory->count() > 0)
        lcb_SubCategory->setCurrentIndex(0);
    m_loading = wasLoading;
    RebuildCodes();
}

// Copies the rows matching both category and subcategory from the shared list into m_codes. It
// reads the subcategory from the combo box, so that must already be on the wanted entry.
void TIMP_GWE_CCC_frm::RebuildCodes()
{
    const TZRpcClientDBDataset &all = TIMP_GWEDM::Instance()->mem_ccc_code;
    const QString memo = lcb_SubCategory->currentText();
    m_codes->EmptyTable();
    for (int r = 0; all.Active() && r < all.RecordCount(); ++r) {
        if (gcText(all, r, "category") != m_category || gcText(all, r, "MEMO") != memo)
            continue;
        m_codes->Append();
        // CurrentValue reads from this copy, so a field that a caller wants back has to be in this
        // list. A field absent from the copied structure is skipped.
        for (const char *f : {"ID", "ccc_code", "DESCRIPTION", "MEMO", "category"})
            if (TField *to = m_codes->FindField(QString::fromLatin1(f)))
                to->SetValue(all.ValueAt(r, all.FindField(QString::fromLatin1(f))));
        m_codes->Post();
    }
    m_codes->First();
    // Focusing the first row lets Ok return a code straight away; -1 marks an empty list, for
    // which CurrentValue gives empty text.
    tv->SetFocusedRowIndex(m_codes->RecordCount() > 0 ? 0 : -1);
}

// Puts the window on a given code by working from the outside in: category, subcategory, then grid
// row. Each step fills the choices of the next one, so the order matters. An empty or unknown code
// opens the first category instead.
void TIMP_GWE_CCC_frm::Preset(const QString &code)
{
    const TZRpcClientDBDataset &all = TIMP_GWEDM::Instance()->mem_ccc_code;
    int found = -1;
    for (int r = 0; !code.isEmpty() && all.Active() && r < all.RecordCount() && found < 0; ++r)
        if (gcText(all, r, "CCC_CODE") == code)
            found = r;
    m_loading = true;
    if (found < 0) {
        rgrp_category->SetItemIndex(0);
        CategoryChanged();
        m_loading = false;
        return;
    }
    const QString category = gcText(all, found, "CATEGORY");
    // Translates the stored category back into its radio index, for example "POHON" into item 3.
    for (int item = 0; item < 5; ++item)
        if (GweCccCategory(item) == category)
            rgrp_category->SetItemIndex(item);
    CategoryChanged();
    lcb_SubCategory->setCurrentIndex(lcb_SubCategory->findText(gcText(all, found, "MEMO")));
    // The index change above is ignored by its handler while m_loading is set, so the codes have
    // to be rebuilt here before the row can be searched.
    RebuildCodes();
    for (int r = 0; r < m_codes->RecordCount(); ++r)
        if (gcText(*m_codes, r, "CCC_CODE") == code)
            gcFocusPosition(tv, m_codes->RecordCount(), r);
    m_loading = false;
}

// Goes from the focused grid row to the position in m_codes before reading the field; no focused
// row gives an empty string.
QString TIMP_GWE_CCC_frm::CurrentValue(const char *field) const
{
    const int row = tv->FocusedRowIndex();
    return row >= 0 ? gcText(*m_codes, tv->RowPosition(row), field) : QString();
}

// One window serves every kind with a flat list. m_list points to the data module's own list and
// is not owned here, unlike m_source; for a kind without a list it is null and the grid has no
// data.
TIMP_GWE_code_frm::TIMP_GWE_code_frm(int kind, QWidget *owner)
    : TZForm(owner), m_kind(kind), m_list(gcList(kind)), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("IMP_GWE_code_frm"));
    setWindowTitle(gcTitle(kind));
    m_source->SetDataSet(m_list);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    md::TRegisterColumn codeColumn = YrcColumn("code", 2060092, "Code");
    // The grid sorts by code, so a grid row number is not a position in m_list; Preset and
    // CurrentValue convert between the two.
    codeColumn.sorted = true;
    tv = md::CreateRegisterView(grid, {codeColumn, YrcColumn("name", 2060093, "Description")}, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(gcButtons(this, btnOk, btnCancel));
    connect(tv, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    resize(560, 460);
    if (m_list && m_list->Active() && m_list->RecordCount() > 0)
        tv->SetFocusedRowIndex(0);
}

TIMP_GWE_code_frm::~TIMP_GWE_code_frm() = default;

// Without a match the focus set by the constructor remains on the first row.
void TIMP_GWE_code_frm::Preset(const QString &code, const QString &operationCode)
{
    if (!m_list || code.isEmpty())
        return;
    const int position = gcFind(*m_list, m_kind, code, operationCode);
    if (position >= 0)
        gcFocusPosition(tv, m_list->RecordCount(), position);
}

QString TIMP_GWE_code_frm::CurrentValue(const char *field) const
{
    const int row = tv->FocusedRowIndex();
    return m_list && row >= 0 ? gcText(*m_list, tv->RowPosition(row), field) : QString();
}

// The item order carries meaning: ChooseGweRepairType returns the index plus one as the repair
// type.
TIMP_GWE_choose_type_frm::TIMP_GWE_choose_type_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("IMP_GWE_choose_type_frm"));
    setWindowTitle(GetLangText(2060095, QStringLiteral("Repair Type")));
    rgrp_types = gcRadio(this, "rgrp_types", 2060096, "Repair Types", 2060097,
                         "Warranty/ESP/Programs,Recall/Campaign,Service Parts,Maintenance", 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgrp_types);
    layout->addLayout(gcButtons(this, btnOk, btnCancel));
}

// Lays out the code cells as a 6 by 6 block in rows 1 to 6, three cells in row 7 and two in row 8,
// matching the arrays of TGweDiagnosticCells. Object names hold row and column counted from 1, so
// e[0][1] is "e_12".
TIMP_GWE_diagnostic_frm::TIMP_GWE_diagnostic_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("IMP_GWE_diagnostic_frm"));
    setWindowTitle(GetLangText(2060107, QStringLiteral("Diagnostic Codes")));
    panel_data = new QWidget(this);
    panel_data->setObjectName(QStringLiteral("panel_data"));
    auto *grid = new QGridLayout(panel_data);
    chk_malfunction = new QCheckBox(GetLangText(2060108, QStringLiteral("Malfunction Light On")), panel_data);
    chk_malfunction->setObjectName(QStringLiteral("chk_malfunction"));
    grid->addWidget(chk_malfunction, 0, 0, 1, 7);
    const auto edit = [this](const QString &name, int maxLength) {
        auto *e = new QLineEdit(panel_data);
        e->setObjectName(name);
        // QLineEdit applies this limit to setText too, so a longer stored code would be cut when
        // it is loaded into the cell.
        e->setMaxLength(maxLength);
        e->setMaximumWidth(70);
        return e;
    };
    const std::pair<int, const char *> rowLabels[] = {{2060109, "KOEO"},     {2060110, "KOEC"},
                                                      {2060111, "KOER"},     {2060112, "Body DTC"},
                                                      {2060113, "Chassis DTC"}, {2060114, "Undef. DTC"}};
    for (int r = 0; r < 6; ++r) {
        grid->addWidget(new QLabel(GetLangText(rowLabels[r].first, QString::fromUtf8(rowLabels[r].second)), panel_data),
                        r + 1, 0);
        for (int c = 0; c < 6; ++c) {
            e[r][c] = edit(QStringLiteral("e_%1%2").arg(r + 1).arg(c + 1), 5);
            grid->addWidget(e[r][c], r + 1, c + 1);
        }
    }
    grid->addWidget(new QLabel(GetLangText(2060115, QStringLiteral("FDS2000")), panel_data), 7, 0);
    const int widths7[] = {4, 4, 5};
    for (int c = 0; c < 3; ++c) {
        e7[c] = edit(QStringLiteral("e_7%1").arg(c + 1), widths7[c]);
        grid->addWidget(e7[c], 7, c + 1);
    }
    grid->addWidget(new QLabel(GetLangText(2060116, QStringLiteral("Battery Test")), panel_data), 8, 0);
    for (int c = 0; c < 2; ++c) {
        e8[c] = edit(QStringLiteral("e_8%1").arg(c + 1), 3);
        grid->addWidget(e8[c], 8, c + 1);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel_data);
    layout->addLayout(gcButtons(this, btnOk, btnCancel));
}

// A check box has no read-only state and is disabled instead, while the line edits stay selectable
// for copying. The search covers the children of panel_data, so a new cell must be created inside
// that panel to be included.
void TIMP_GWE_diagnostic_frm::SetReadOnly(bool readOnly)
{
    chk_malfunction->setEnabled(!readOnly);
    for (QLineEdit *edit : panel_data->findChildren<QLineEdit *>())
        edit->setReadOnly(readOnly);
}

bool ChooseGweCccCode(QString &code, QString &description)
{
    TIMP_GWE_CCC_frm window(gcOwner());
    window.Preset(code);
    if (window.ShowModal() != QDialog::Accepted)
        return false;
    // With no row focused, Ok still returns true and both texts come back empty, which clears the
    // caller's code.
    code = window.CurrentValue("CCC_CODE");
    description = code.isEmpty() ? QString() : window.CurrentValue("DESCRIPTION");
    return true;
}

// Searches without loading anything: with no data module or an inactive list the result is false.
// The description is cleared first, so a failed search never leaves an old text behind.
bool GetGweCccDescription(const QString &code, QString &description)
{
    description.clear();
    const TIMP_GWEDM *dm = TIMP_GWEDM::Instance();
    if (!dm)
        return false;
    const TZRpcClientDBDataset &all = dm->mem_ccc_code;
    for (int r = 0; all.Active() && r < all.RecordCount(); ++r)
        if (gcText(all, r, "ccc_code") == code) {
            description = gcText(all, r, "DESCRIPTION");
            return true;
        }
    return false;
}

// A code "A1" described as "Noise" becomes "A1|Noise"; an unknown code is returned alone.
QString GweCccDisplayText(const QString &code)
{
    QString description;
    return GetGweCccDescription(code, description) ? code + u'|' + description : code;
}

// operationCode works both ways: going in, it helps Preset find a campaign (kind 8), and after Ok
// it holds that field of the chosen row. On cancel the three texts keep their values.
bool ChooseGweCode(int kind, QString &code, QString &description, QString &operationCode)
{
    TIMP_GWE_code_frm window(kind, gcOwner());
    window.Preset(code, operationCode);
    if (window.ShowModal() != QDialog::Accepted)
        return false;
    code = window.CurrentValue("code");
    description = window.CurrentValue("DESCRIPTION");
    operationCode = window.CurrentValue("Operation_code");
    return true;
}

bool GetGweCodeDescription(int kind, const QString &code, QString &description, QString &operationCode)
{
    description.clear();
    // Only these kinds are looked up. For another kind operationCode is left as it came in,
    // whereas a failed search in a known kind clears it.
    const bool known = kind == 1 || kind == 2 || kind == 3 || kind == 8;
    const TZRpcClientDBDataset *list = known ? gcList(kind) : nullptr;
    const int position = list ? gcFind(*list, kind, code, operationCode) : -1;
    if (position < 0) {
        if (known)
            operationCode.clear();
        return false;
    }
    // A campaign is told by its name, the other codes by their description.
    description = gcText(*list, position, kind == 8 ? "name" : "DESCRIPTION");
    operationCode = gcText(*list, position, "Operation_code");
    return true;
}

QString GweCodeDisplayText(int kind, const QString &code)
{
    QString description, operationCode;
    if (!GetGweCodeDescription(kind, code, description, operationCode))
        return code;
    // Unlike the concern text, a found entry is shown without its code. The trim removes the
    // separating blank when there is no operation code.
    return (description + u' ' + operationCode).trimmed();
}

// The first item gives 1 and the last 4; -1 stands for cancel, so it cannot be mistaken for a
// type.
int ChooseGweRepairType()
{
    TIMP_GWE_choose_type_frm window(gcOwner());
    return window.ShowModal() == QDialog::Accepted ? window.rgrp_types->ItemIndex() + 1 : -1;
}

// Unpacks the stored texts into cells, shows them, and packs them again after Ok. The format
// itself is known only to ReadGweDiagnosticCells and WriteGweDiagnosticTexts, which have to stay
// in step with each other.
bool EditGweDiagnosticCodes(bool readOnly, QString &malfunction, QString &codes1to6, QString &code7, QString &code8)
{
    TIMP_GWE_diagnostic_frm window(gcOwner());
    window.SetReadOnly(readOnly);
    window.chk_malfunction->setChecked(malfunction == QLatin1String("Y"));
    qiro::interfaces::TGweDiagnosticCells cells = qiro::interfaces::ReadGweDiagnosticCells(codes1to6, code7, code8);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            window.e[r][c]->setText(cells.rows[r][c]);
    for (int c = 0; c < 3; ++c)
        window.e7[c]->setText(cells.code7[c]);
    for (int c = 0; c < 2; ++c)
        window.e8[c]->setText(cells.code8[c]);
    if (window.ShowModal() != QDialog::Accepted)
        return false;
    // Ok always leaves "Y" or "N", so an empty value that came in turns into "N".
    malfunction = window.chk_malfunction->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            cells.rows[r][c] = window.e[r][c]->text();
    for (int c = 0; c < 3; ++c)
        cells.code7[c] = window.e7[c]->text();
    for (int c = 0; c < 2; ++c)
        cells.code8[c] = window.e8[c]->text();
    qiro::interfaces::WriteGweDiagnosticTexts(cells, codes1to6, code7, code8);
    return true;
}

// Fills the four slots of TRepairOrderNeighbours. The two choosers prepare the data modules first;
// the two text slots do not, and give the bare code back while there is no data module.
void RegisterImporterWarrantyCodeSlots()
{
    // The job editor's warranty codes come from the importer's lists of the session.
    const auto ready = [](QWidget *owner) {
        // Loading may throw; the error is shown over the requesting window and reported as false,
        // which the slot's caller receives just as it does a cancelled choice.
        try {
            return EnsureYrcDataModule() && EnsureImpGweDataModule() != nullptr;
        } catch (const std::exception &e) {
            WsShowError(owner, e);
            return false;
        }
    };
    // The helper is captured by value because the slot outlives this function. The chosen
    // operation code ends in the local variable; only code and text go back in the request.
    TRepairOrderNeighbours::ChooseImporterCodeSlot() = [ready](TClaimCodeChoice &request) {
        if (!ready(request.owner))
            return false;
        QString operationCode;
        return ChooseGweCode(request.kind, request.code, request.text, operationCode);
    };
    TRepairOrderNeighbours::ChooseImporterConcernCodeSlot() = [ready](TClaimCodeChoice &request) {
        return ready(request.owner) && ChooseGweCccCode(request.code, request.text);
    };
    TRepairOrderNeighbours::GetImporterConcernTextSlot() = [](const QString &code) { return GweCccDisplayText(code); };
    TRepairOrderNeighbours::GetImporterCodeTextSlot() = [](int kind, const QString &code) {
        return GweCodeDisplayText(kind, code);
    };
}
