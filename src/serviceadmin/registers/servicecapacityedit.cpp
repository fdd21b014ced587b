#include "serviceadmin/registers/servicecapacityedit.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zsheetexport.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/core/capacityslots.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace md = qiro::masterdata;
using qiro::serviceadmin::kCapacitySlotGap;
using qiro::serviceadmin::TCapacitySlot;

namespace {

const char *const kScDays[] = {"MON", "TUE", "WED", "THU", "FRY", "SAT", "SUN"};

QString scText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *scButton(QWidget *owner, const char *name, int textId, const char *text)
{
    auto *b = new QPushButton(scText(textId, text), owner);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

int scKey(const TZDBLookupComboBox *box)
{
    // An unassigned combo counts as its null value, 0.
    return box->KeyValue().isNull() ? 0 : box->KeyValue().toInt();
}

} // namespace

Tservice_capacity_frm::Tservice_capacity_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("service_capacity_frm"));
    setWindowTitle(scText(1011902, "Szerviz kapacitások"));

    m_cus = std::make_unique<TZMemTable>();
    for (const char *name : {"FROM_TIME", "TO_TIME"})
        m_cus->FieldDefs().Add(QString::fromLatin1(name), ftFloat);
    for (const char *name : kScDays)
        m_cus->FieldDefs().Add(QString::fromLatin1(name), ftInteger);
    m_cus->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_cus.get());

    auto *top = new QWidget(this);
    auto *g = new QGridLayout(top);
    dbc_instrument = SaLookupBox(top, "dbc_instrument", "ID", "DESCRIPTION");
    cdb_jobtype = SaLookupBox(top, "cdb_jobtype", "ID", "DESCRIPTION");
    dbc_brand = SaLookupBox(top, "dbc_brand", "BRAND_ID", "BRAND");
    QLabel *brandLabel = SaLabel(top, 2002933, "Márka");
    g->addWidget(SaLabel(top, 1011405, "Berendezés"), 0, 0);
    g->addWidget(dbc_instrument, 0, 1);
    g->addWidget(SaLabel(top, 0, "Munka típus"), 0, 2);
    g->addWidget(cdb_jobtype, 0, 3);
    g->addWidget(brandLabel, 0, 4);
    g->addWidget(dbc_brand, 0, 5);
    for (TZDBLookupComboBox *box : {dbc_instrument, cdb_jobtype, dbc_brand})
        box->SetNullValue(0);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        SaBindLookup(dbc_instrument, [base] { return base->GetInstrumentDS(); });
        SaBindLookup(cdb_jobtype, [base] { return base->GetWorkTypeDS(); });
        SaBindLookup(dbc_brand, [base] { return base->GetSystemBrandsDS(qiro::workshop::WsSiteId()); });
    }
    dbc_instrument->SetKeyValue(0);
    cdb_jobtype->SetKeyValue(0);
    dbc_brand->SetKeyValue(qiro::workshop::WsBrandId());
    // The brand follows the main window: offered where it shows its own brand box, and
    // changed only by those who may change the session's brand.
    TMainForm *main = TMainForm::Instance();
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    dbc_brand->setVisible(brandShown);
    brandLabel->setVisible(brandShown);
    dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->OptionsCustomize.ColumnSorting = false;
    tv->OptionsCustomize.ColumnGrouping = false;
    tv->OptionsCustomize.ColumnFiltering = false;
    tv->OptionsCustomize.ColumnsQuickCustomization = false;
    tv->OptionsData.Editing = true;
    tv->OptionsData.Inserting = true;
    tv->OptionsData.Appending = true;
    tv->OptionsData.Deleting = true;
    tv->OptionsBehavior.IncSearch = false;
    tv->OptionsBehavior.GoToNextCellOnEnter = true;
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
    } columns[] = {{"FROM_TIME", 1015018, "Kezdő időpont"}, {"TO_TIME", 0, "Záró időpont"},
                   {"MON", 0, "Hétfő"},      {"TUE", 0, "Kedd"},
                   {"WED", 0, "Szerda"},     {"THU", 0, "Csütörtök"},
                   {"FRY", 0, "Péntek"},     {"SAT", 0, "Szombat"},
                   {"SUN", 0, "Vasárnap"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->setObjectName(QStringLiteral("tv") + QLatin1String(c.field));
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(scText(c.textId, c.caption));
        column->Sorting = false;
        column->SetWidth(80);
        if (QByteArray(c.field).endsWith("_TIME")) {
            column->SetPropertiesClassName(QStringLiteral("TcxTimeEditProperties"));
            column->SetWidth(95);
        }
    }
    tv->SetDataSource(m_source.get());
    // Ctrl+Delete removes the slot as the Delete button does, without a question.
    tv->installEventFilter(this);
    tv->horizontalHeader()->setSectionsMovable(false);
    tv->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    b_new = scButton(this, "b_new", 1000071, "Új tétel");
    btn_delete = scButton(this, "btn_delete", 1000034, "Delete");
    cus_save = scButton(this, "cus_save", 1001341, "Mentés");
    user_print = scButton(this, "user_print", 1011039, "Nyomtatás");
    user_export = scButton(this, "user_export", 1001140, "Export xls");
    user_close = scButton(this, "user_close", 1000037, "&Bezárás");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, btn_delete, cus_save})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {user_print, user_export, user_close})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    m_right = HasRight(QStringLiteral("service_params"), false);
    btn_delete->setEnabled(m_right);
    cus_save->setEnabled(m_right);
    for (TZDBLookupComboBox *box : {dbc_instrument, cdb_jobtype, dbc_brand})
        connect(box, &TZDBLookupControl::OnKeyValueChanged, this, [this, box] { selectionChanged(box); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(btn_delete, &QPushButton::clicked, this, [this] { btn_deleteClick(); });
    connect(cus_save, &QPushButton::clicked, this, [this] { cus_saveClick(); });
    connect(user_print, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, true);
    });
    connect(user_export, &QPushButton::clicked, this, [this] { ExportGridViewToSheet(this, tv, windowTitle()); });
    connect(user_close, &QPushButton::clicked, this, [this] {
        if (AppMessageDlg(scText(2001912, "Valóban kilép?"), mtConfirmation, mbYes | mbNo) == mrYes)
            reject();
    });
    resize(860, 420);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        crm->LoadGridLayout(QStringLiteral("SERV_CAPACITY_GRID"), tv);
    }
    FinishCreate();
}

Tservice_capacity_frm::~Tservice_capacity_frm() = default;

int Tservice_capacity_frm::BrandId() const
{
    return scKey(dbc_brand);
}

int Tservice_capacity_frm::WorkTypeId() const
{
    return scKey(cdb_jobtype);
}

int Tservice_capacity_frm::InstrumentId() const
{
    return scKey(dbc_instrument);
}

void Tservice_capacity_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        refresh();
    }
}

void Tservice_capacity_frm::selectionChanged(TZDBLookupComboBox *chosen)
{
    // A capacity belongs either to a brand's work type or to a piece of equipment.
    const auto clear = [](TZDBLookupComboBox *box) {
        const bool blocked = box->SetKeyValueEventsBlocked(true);
        box->SetKeyValue(0);
        box->SetKeyValueEventsBlocked(blocked);
    };
    if (chosen == cdb_jobtype && WorkTypeId() > 0)
        clear(dbc_instrument);
    if (chosen == dbc_instrument && InstrumentId() > 0) {
        clear(cdb_jobtype);
        clear(dbc_brand);
    }
    refresh();
}

void Tservice_capacity_frm::refresh()
{
    TZMemTable loaded;
    try {
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->LoadBayCapacity(&loaded, BrandId(), WorkTypeId(), InstrumentId());
    } catch (const std::exception &e) {
        // The rows on screen stay as they are.
        md::ShowRegisterError(this, e);
        return;
    }
    m_cus->EmptyTable();
    if (loaded.Active()) {
        QList<TField *> fields;
        for (int i = 0; i < m_cus->FieldCount(); ++i)
            fields << loaded.FindField(m_cus->Fields(i)->FieldName());
        for (int row = 0; row < loaded.RecordCount(); ++row) {
            QVariantList values;
            for (TField *f : fields)
                values << (f ? loaded.ValueAt(row, f) : QVariant());
            m_cus->AppendRecord(values);
        }
    }
    if (m_cus->RecordCount() == 0) {
        b_newClick();
        return;
    }
    const int last = tv->RowCount() - 1;
    tv->SetFocusedRowIndex(last);
    tv->setCurrentIndex(tv->model()->index(last, 0));
    tv->setFocus();
    const double lastEnd = m_cus->ValueAt(m_cus->RecordCount() - 1, m_cus->FieldByName(QStringLiteral("TO_TIME"))).toDouble();
    b_new->setEnabled(m_right && lastEnd > 0);
}

void Tservice_capacity_frm::b_newClick()
{
    TField *to = m_cus->FieldByName(QStringLiteral("TO_TIME"));
    QVariant start;
    if (m_cus->RecordCount() > 0) {
        const double lastEnd = m_cus->ValueAt(m_cus->RecordCount() - 1, to).toDouble();
        if (lastEnd > 0)
            start = lastEnd + kCapacitySlotGap;
    }
    m_cus->AppendRecord({start, QVariant(), 0, 0, 0, 0, 0, 0, 0});
    const int last = tv->RowCount() - 1;
    tv->SetFocusedRowIndex(last);
    tv->setCurrentIndex(tv->model()->index(last, 0));
    tv->setFocus();
    // One new slot at a time: the next waits until this one is stored.
    b_new->setEnabled(false);
}

bool Tservice_capacity_frm::verify_times()
{
    TField *from = m_cus->FieldByName(QStringLiteral("FROM_TIME"));
    TField *to = m_cus->FieldByName(QStringLiteral("TO_TIME"));
    QList<TCapacitySlot> ranges;
    for (int row = 0; row < m_cus->RecordCount(); ++row)
        ranges.append({m_cus->ValueAt(row, from).toDouble(), m_cus->ValueAt(row, to).toDouble()});
    const bool sound = qiro::serviceadmin::VerifyCapacitySlots(ranges);
    // The ends are moved also when a later slot is refused: they show what was checked.
    const int current = m_cus->RecNo();
    for (int row = 0; row + 1 < m_cus->RecordCount(); ++row) {
        const QVariant shown = m_cus->ValueAt(row, to);
        if (shown.isNull() ? ranges.at(row).to == 0 : shown.toDouble() == ranges.at(row).to)
            continue;
        m_cus->SetRecNo(row + 1);
        m_cus->Edit();
        to->SetValue(ranges.at(row).to);
        m_cus->Post();
    }
    if (current > 0 && current <= m_cus->RecordCount())
        m_cus->SetRecNo(current);
    if (!sound)
        AppMessageDlg(scText(0, "Hibás érték"), mtError, mbOK);
    return sound;
}

void Tservice_capacity_frm::btn_deleteClick()
{
    if (!m_right || m_cus->RecordCount() == 0)
        return;
    const int row = tv->FocusedRowIndex();
    if (row < 0 || row >= tv->RowCount())
        return;
    m_cus->SetRecNo(tv->RowPosition(row) + 1);
    m_cus->Delete();
    verify_times();
}

void Tservice_capacity_frm::cus_saveClick()
{
    if (!m_right)
        return;
    // A cell still being typed counts.
    if (QWidget *editor = tv->indexWidget(tv->currentIndex()))
        editor->clearFocus();
    if (!verify_times())
        return;
    // Every capacity is a number: an emptied cell is none.
    for (int row = 0; row < m_cus->RecordCount(); ++row)
        for (const char *day : kScDays) {
            TField *f = m_cus->FieldByName(QString::fromLatin1(day));
            if (!m_cus->ValueAt(row, f).isNull())
                continue;
            m_cus->SetRecNo(row + 1);
            m_cus->Edit();
            f->SetValue(0);
            m_cus->Post();
        }
    try {
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->SaveBayCapacity(m_cus.get(), BrandId(), WorkTypeId(), InstrumentId());
    } catch (const std::exception &e) {
        // The user's rows stay for another try.
        md::ShowRegisterError(this, e);
        return;
    }
    refresh();
}

bool Tservice_capacity_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A row still being appended is the grid's to drop.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier &&
            !tv->IsNewRow(tv->FocusedRowIndex())) {
            btn_deleteClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tservice_capacity_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->SaveFormDimensions(this, QString(), true);
        crm->SaveGridLayout(QStringLiteral("SERV_CAPACITY_GRID"), tv);
    }
    TZForm::done(result);
}

void ShowServiceCapacityRegister(QWidget *owner)
{
    Tservice_capacity_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
