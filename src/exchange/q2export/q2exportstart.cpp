#include "exchange/q2export/q2exportstart.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zspin.h"
#include "controls/zstdctrls.h"
#include "exchange/core/q2file.h"
#include "exchange/jobs/jobshelpers.h"
#include "exchange/q2export/q2exportrun.h"
#include "finance/common/financeservices.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

const QString kIniSection = QStringLiteral("VNKINI_STORE");
const QString kIniExportDir = QStringLiteral("export_dir");

struct TKindRow
{
    EQ2Kind kind;
    int textId;
    const char *caption;
    const char *column;
    const char *letter;
};

// In the order of the log letters.
const TKindRow kKindRows[] = {
    {EQ2Kind::InvoiceVoucher, 9690010, "Számlák", "need_invoice", "1"},
    {EQ2Kind::VehicleInternalVoucher, 9690011, "Jármű belső bizonylatok", "nedd_internal_voucher", "T"},
    {EQ2Kind::WorkshopInternalVoucher, 9690012, "Műhely belső bizonylatok", "nedd_internal_voucher", "S"},
    {EQ2Kind::CashierVoucher, 9690013, "Pénztári bizonylatok", "need_penztar", "2"},
    {EQ2Kind::StockChange, 9690014, "Készletváltozás", "need_voucher", "3"},
    {EQ2Kind::NonInvStoreMoves, 9690015, "Nem számlás raktári bizonylatok", nullptr, "S"},
    {EQ2Kind::SupplierOrderVoucher, 9690016, "Szállítói rendelések", "need_supplier_order", "4"},
    {EQ2Kind::IntraSiteOrderVoucher, 9690017, "Telephelyközi rendelések", "need_site_order", "5"},
    {EQ2Kind::IntraSiteShippingNoteVoucher, 9690018, "Telephelyközi szállítólevelek", "need_site_shipment", "6"},
    {EQ2Kind::BankVoucher, 9690019, "Bankbizonylatok", "need_bank", "8"},
    {EQ2Kind::VehicleCoS, 9690020, "Jármű eladott áruk beszerzési értéke", "need_gkelabe", "A"},
    {EQ2Kind::NewVehicleRange, 9690021, "Újautó típusválaszték", "need_tipusvalasztek", "9"},
    {EQ2Kind::AccountConnections, 9690022, "Folyószámla kapcsolások", "need_kapcsolo", "B"},
    {EQ2Kind::AccountCompensations, 9690023, "Kompenzálások", "need_kompenzal", "C"},
    {EQ2Kind::BM90Export, 9690024, "BM90 export", "need_bm90", "D"},
    {EQ2Kind::OpeningInvoices, 9690025, "Nyitó számlák", "need_nyinvoice", "F"},
    {EQ2Kind::OpeningFolyoszamla, 9690026, "Évközi nyitás tételei", "need_nyfolyoszla", "L"},
    {EQ2Kind::OpeningMiscellanousItems, 9690027, "Nyitó egyéb tételek", "need_nykomp", "G"},
    {EQ2Kind::PartnerMerging, 9690028, "Partner összevezetések", "need_cus", "H"},
    {EQ2Kind::DeletedVouchers, 9690029, "Törölt bizonylatok", "del_biz", "I"},
    {EQ2Kind::Customers, 9690030, "Partnerek", "need_customer", "J"},
    {EQ2Kind::Workers, 9690031, "Dolgozók / felhasználók", "need_worker", "K"},
};

// The kinds whose ticking brings the date filter.
const EQ2Kind kDatedKinds[] = {EQ2Kind::InvoiceVoucher,     EQ2Kind::CashierVoucher,
                               EQ2Kind::BankVoucher,        EQ2Kind::BM90Export,
                               EQ2Kind::VehicleInternalVoucher, EQ2Kind::WorkshopInternalVoucher,
                               EQ2Kind::AccountConnections, EQ2Kind::AccountCompensations,
                               EQ2Kind::OpeningFolyoszamla, EQ2Kind::NonInvStoreMoves};

QDate DateOf(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d == NoDate ? QDate() : qiro::ToQDateTime(d).date();
}

} // namespace

Texport_start_frm::Texport_start_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("export_start_frm"));
    setWindowTitle(GetLangText(9690003, QStringLiteral("Adatexport")));
    m_orgs = std::make_unique<TZRpcClientDBQuery>();
    m_orgs->SetOwner(this);
    m_orgs->SetSession(MainSession());
    m_orgs->SetSql({QStringLiteral("select * from organization order by org_name")});
    m_log = std::make_unique<TZRpcClientDBQuery>();
    m_log->SetOwner(this);
    m_log->SetSession(MainSession());
    m_log->SetSql({QStringLiteral("select * from modul_export_status_log where export_data_type = :pdtype "
                                  "and (export_type = :ptype or :ptype = '-') order by export_own_id")});
    m_logSource = std::make_unique<TDataSource>();
    m_logSource->SetDataSet(m_log.get());

    auto *where = new QGroupBox(GetLangText(9690004, QStringLiteral("&Hova")), this);
    cb_org = new TZComboBox(where);
    cb_org->setObjectName(QStringLiteral("ZDBLookupComboBox1"));
    rg_mode = new TZRadioGroup(where);
    rg_mode->setObjectName(QStringLiteral("ZRadioGroup1"));
    rg_mode->SetColumns(3);
    rg_mode->SetItems({GetLangText(9690005, QStringLiteral("Online export")),
                       GetLangText(9690006, QStringLiteral("Offline export")),
                       GetLangText(9690007, QStringLiteral("Fájl export"))});
    auto *whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(cb_org);
    whereLayout->addWidget(rg_mode);

    auto *what = new QGroupBox(GetLangText(9690008, QStringLiteral("&Mit")), this);
    auto *boxes = new QGridLayout;
    int i = 0;
    for (const TKindRow &row : kKindRows) {
        auto *box = new TZCheckBox(GetLangText(row.textId, QString::fromUtf8(row.caption)), what);
        box->setObjectName(QStringLiteral("chb_") + Q2KindMemberName(row.kind));
        box->setEnabled(false);
        m_boxes.append({row.kind, box});
        if (row.kind == EQ2Kind::NonInvStoreMoves)
            cbnoninvstoremoves = box;
        boxes->addWidget(box, i / 3, i % 3);
        ++i;
        connect(box, &QCheckBox::clicked, this, [this, box] { KindClicked(box); });
    }
    chbAllVouchers = new TZCheckBox(GetLangText(9690009, QStringLiteral("Minden bizonylat")), what);
    chbAllVouchers->setObjectName(QStringLiteral("chbAllVouchers"));
    chbAllVouchers->setEnabled(false);
    chbDateFilter = new TZCheckBox(GetLangText(9690032, QStringLiteral("Dátumszűrés")), what);
    chbDateFilter->setObjectName(QStringLiteral("chbDateFilter"));
    chbDateFilter->setEnabled(false);
    deDateFrom = new TZDateEdit(what);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(what);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    btnDateFilter = new TZButton(QStringLiteral("&---"), what);
    btnDateFilter->setObjectName(QStringLiteral("btnDateFilter"));
    for (QWidget *w : {static_cast<QWidget *>(deDateFrom), static_cast<QWidget *>(deDateTo),
                       static_cast<QWidget *>(btnDateFilter)})
        w->setEnabled(false);
    auto *dates = new QHBoxLayout;
    dates->addWidget(chbAllVouchers);
    dates->addStretch(1);
    dates->addWidget(chbDateFilter);
    dates->addWidget(deDateFrom);
    dates->addWidget(new QLabel(QStringLiteral("-"), what));
    dates->addWidget(deDateTo);
    dates->addWidget(btnDateFilter);
    auto *whatLayout = new QVBoxLayout(what);
    whatLayout->addLayout(boxes);
    whatLayout->addLayout(dates);

    RecivedFilesLabel = new QLabel(QStringLiteral("---"), this);
    RecivedFilesLabel->setObjectName(QStringLiteral("RecivedFilesLabel"));
    ImportFileNameLabel = new QLabel(QStringLiteral("---"), this);
    ImportFileNameLabel->setObjectName(QStringLiteral("ImportFileNameLabel"));

    pages = new QStackedWidget(this);
    auto *remote = new QWidget(pages);
    RemoteMachines = new TZComboBox(remote);
    RemoteMachines->setObjectName(QStringLiteral("RemoteMachines"));
    Port = new TZEdit(remote);
    Port->setObjectName(QStringLiteral("Port"));
    Port->setText(QStringLiteral("21001"));
    l_connection = new QLabel(GetLangText(9690049, QStringLiteral("Not tested")), remote);
    l_connection->setObjectName(QStringLiteral("l_connection"));
    // The connection test of the remote export: the button is there, a test it has not.
    ZButton1 = new TZButton(GetLangText(9690050, QStringLiteral("Connection TEST")), remote);
    ZButton1->setObjectName(QStringLiteral("ZButton1"));
    ZButton1->setAutoDefault(false);
    auto *remoteLayout = new QHBoxLayout(remote);
    remoteLayout->addWidget(new QLabel(GetLangText(9690033, QStringLiteral("Távoli gép:")), remote));
    remoteLayout->addWidget(RemoteMachines, 1);
    remoteLayout->addWidget(new QLabel(GetLangText(9690051, QStringLiteral("Port:")), remote));
    remoteLayout->addWidget(Port);
    remoteLayout->addWidget(l_connection);
    remoteLayout->addWidget(ZButton1);
    auto *file = new QWidget(pages);
    deExportDirectory = new TZDirectoryEdit(file);
    deExportDirectory->setObjectName(QStringLiteral("deExportDirectory"));
    chk_store_path_to_inifile = new TZCheckBox(GetLangText(9690034, QStringLiteral("Célkönyvtár eltárolása")), file);
    chk_store_path_to_inifile->setObjectName(QStringLiteral("chk_store_path_to_inifile"));
    ce_interval = new TZSpinEdit(file);
    ce_interval->setObjectName(QStringLiteral("ce_interval"));
    ce_interval->SetMinValue(0);
    ce_interval->SetMaxValue(100000);
    btn_autoExportImport =
        new TZButton(GetLangText(9690035, QStringLiteral("Automatikus export/import indítása")), file);
    btn_autoExportImport->setObjectName(QStringLiteral("btn_autoExportImport"));
    btn_autoExportImport->setAutoDefault(false);
    auto *fileLayout = new QGridLayout(file);
    fileLayout->addWidget(new QLabel(GetLangText(9690036, QStringLiteral("Cél export könyvtár")), file), 0, 0);
    fileLayout->addWidget(deExportDirectory, 0, 1, 1, 2);
    fileLayout->addWidget(chk_store_path_to_inifile, 1, 1);
    fileLayout->addWidget(new QLabel(GetLangText(9690037, QStringLiteral("Időköz percben")), file), 2, 0);
    fileLayout->addWidget(ce_interval, 2, 1);
    fileLayout->addWidget(btn_autoExportImport, 2, 2);
    auto *mail = new QWidget(pages);
    ComboEmail = new TZComboBox(mail);
    ComboEmail->setObjectName(QStringLiteral("ComboEmail"));
    ComboEmail->setEditable(true);
    auto *mailLayout = new QHBoxLayout(mail);
    mailLayout->addWidget(new QLabel(GetLangText(9690038, QStringLiteral("E-mail cím:")), mail));
    mailLayout->addWidget(ComboEmail, 1);
    pages->addWidget(remote);
    pages->addWidget(file);
    pages->addWidget(mail);

    Edit_MaxLogNo = new TZSpinEdit(this);
    Edit_MaxLogNo->setObjectName(QStringLiteral("Edit_MaxLogNo"));
    Edit_MaxLogNo->SetMinValue(0);
    Edit_MaxLogNo->SetMaxValue(1000000);
    tvLog = new TZcxGridDBTableView(this);
    tvLog->setObjectName(QStringLiteral("tvLog"));
    tvLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
    } columns[] = {{"org_names", 9690039, "Export"},
                   {"export_desc", 0, ""},
                   {"export_date", 9690040, "Dátum"},
                   {"export_from", 9690041, "Honnan"},
                   {"export_to", 9690042, "Hova"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tvLog->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(c.textId ? GetLangText(c.textId, QString::fromUtf8(c.caption)) : QString());
    }
    tvLog->SetDataSource(m_logSource.get());

    btnExportStart = new TZButton(GetLangText(9690043, QStringLiteral("Export indítása")), this);
    btnExportStart->setObjectName(QStringLiteral("btnExportStart"));
    btnExportStart->setDefault(true);
    btnExportStop = new TZButton(GetLangText(9690044, QStringLiteral("Export leállítása")), this);
    btnExportStop->setObjectName(QStringLiteral("btnExportStop"));
    btnExportStop->setAutoDefault(false);
    btnExportStop->setEnabled(false);
    btnImporttStart = new TZButton(GetLangText(9690045, QStringLiteral("Banki import indítása")), this);
    btnImporttStart->setObjectName(QStringLiteral("btnImporttStart"));
    btnImporttStart->setAutoDefault(false);
    BitBtn9 = new TZButton(GetLangText(1000382, QStringLiteral("Bezárás")), this);
    BitBtn9->setObjectName(QStringLiteral("BitBtn9"));
    BitBtn9->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(where, 1);
    auto *progress = new QVBoxLayout;
    progress->addWidget(RecivedFilesLabel);
    progress->addWidget(ImportFileNameLabel);
    top->addLayout(progress, 1);
    auto *logHead = new QHBoxLayout;
    logHead->addWidget(new QLabel(GetLangText(9690046, QStringLiteral("Naplósorok legnagyobb száma:")), this));
    logHead->addWidget(Edit_MaxLogNo);
    logHead->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnExportStart);
    buttons->addWidget(btnExportStop);
    buttons->addWidget(btnImporttStart);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn9);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(what);
    layout->addWidget(pages);
    layout->addLayout(logHead);
    layout->addWidget(tvLog, 1);
    layout->addLayout(buttons);
    resize(960, 680);

    time_timer = new QTimer(this);
    Tdata_mod *dm = Tdata_mod::Instance();
    cbnoninvstoremoves->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("not_inv_storemoves")));
    if (dm) {
        const QString folder = dm->ProfileReadString(kIniSection, kIniExportDir, QString());
        if (!folder.isEmpty() && QDir(folder).exists()) {
            deExportDirectory->setText(folder);
            deExportDirectory->InitialDir = folder;
        }
    }
    rg_mode->SetItemIndex(2);

    connect(cb_org, &QComboBox::activated, this, [this](int index) { ChooseOrganization(index); });
    connect(rg_mode, &TZRadioGroup::OnChange, this, [this] { ApplyMode(); });
    connect(chbAllVouchers, &QCheckBox::clicked, this, [this](bool on) {
        if (!m_programClick)
            SetKindsChecked(on);
    });
    connect(chbDateFilter, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            m_preset = 6;
            ApplyDateIntervalPreset(deDateFrom, deDateTo, m_preset);
        } else {
            deDateFrom->SetDate(NoDate);
            deDateTo->SetDate(NoDate);
        }
        UpdateDateFilter();
    });
    connect(btnDateFilter, &QPushButton::clicked, this, [this] {
        // The BM90 statistics go by whole months: their dates are only chosen, never typed.
        ShowDateIntervalDialog(GetLangText(9690032, QStringLiteral("Dátumszűrés")), deDateFrom, deDateTo, m_preset,
                               KindBox(EQ2Kind::BM90Export)->isChecked());
    });
    connect(btnExportStart, &QPushButton::clicked, this, [this] { ExportStart(); });
    connect(btnExportStop, &QPushButton::clicked, this, [this] { ExportStop(); });
    connect(btnImporttStart, &QPushButton::clicked, this, [this] { BankImport(); });
    connect(btn_autoExportImport, &QPushButton::clicked, this, [this] { ToggleAutoExport(); });
    connect(time_timer, &QTimer::timeout, this, [this] { TimerTick(); });
    connect(Edit_MaxLogNo, &QLineEdit::editingFinished, this, [this] { MaxLogChanged(); });
    connect(ce_interval, &QLineEdit::editingFinished, this, [this] { MaxLogChanged(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { reject(); });
    ApplyMode();
    FinishCreate();
}

Texport_start_frm::~Texport_start_frm() = default;

void Texport_start_frm::LoadTerminals(const QString &kind)
{
    RemoteMachines->clear();
    TZRpcClientDBQuery q;
    q.SetSession(MainSession());
    q.SetSql({QStringLiteral("select ip_address, can_import, computer_name from terminal where deleted is null "
                             "and can_import is not null order by ip_address")});
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (Q2TerminalListed(kind, q.FieldByName(QStringLiteral("can_import"))->AsString()))
            RemoteMachines->addItem(Q2TerminalItem(q.FieldByName(QStringLiteral("computer_name"))->AsString(),
                                                   q.FieldByName(QStringLiteral("ip_address"))->AsString()));
    RemoteMachines->setCurrentIndex(-1);
}

void Texport_start_frm::ApplyMode()
{
    // Only the file mode starts a run; the other modes keep their pages.
    const int item = rg_mode->ItemIndex();
    pages->setCurrentIndex(item == 0 ? 0 : item == 1 ? 2 : 1);
    btnExportStart->setEnabled(item == 2 && !time_timer->isActive() && !TQ2ExportRun::IsRunning());
    if (item != 0)
        RemoteMachines->setCurrentIndex(-1);
    if (item != 1)
        ComboEmail->setCurrentIndex(-1);
}

void Texport_start_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (std::exchange(m_shown, true))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("exporting"))) {
        if (dm)
            dm->ShowNoRightMsg(QStringLiteral("exporting"));
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    m_orgs->Close();
    m_orgs->Open();
    cb_org->clear();
    for (m_orgs->First(); !m_orgs->Eof(); m_orgs->Next())
        cb_org->addItem(m_orgs->FieldByName(QStringLiteral("org_name"))->AsString());
    if (cb_org->count() > 0) {
        cb_org->setCurrentIndex(0);
        m_orgs->First();
        LoadTerminals(OrgValue(QStringLiteral("export_logtype")).toString());
        RefreshLog();
    }
}

QVariant Texport_start_frm::OrgValue(const QString &column) const
{
    if (!m_orgs->Active() || m_orgs->IsEmpty())
        return QVariant();
    TField *f = m_orgs->FindField(column);
    return f ? f->Value() : QVariant();
}

TZCheckBox *Texport_start_frm::KindBox(EQ2Kind kind) const
{
    for (const auto &[k, box] : m_boxes)
        if (k == kind)
            return box;
    return nullptr;
}

void Texport_start_frm::ChooseOrganization(int index)
{
    m_orgs->First();
    m_orgs->MoveBy(index);
    LoadTerminals(OrgValue(QStringLiteral("export_logtype")).toString());
    RefreshLog();
    m_programClick = true;
    chbAllVouchers->setEnabled(true);
    chbAllVouchers->setChecked(true);
    m_programClick = false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString locality = dm ? dm->LocalityVersion() : QString();
    for (const TKindRow &row : kKindRows) {
        TZCheckBox *box = KindBox(row.kind);
        bool on = row.column ? !OrgValue(QString::fromLatin1(row.column)).toString().isEmpty()
                             : KindBox(EQ2Kind::StockChange)->isEnabled();
        if (row.kind == EQ2Kind::BankVoucher && (locality == u"CZ" || locality == u"SK"))
            on = false;
        box->setEnabled(on);
    }
    SetKindsChecked(true);
}

void Texport_start_frm::SetKindsChecked(bool state)
{
    for (const auto &[kind, box] : m_boxes) {
        if (kind == EQ2Kind::Customers || kind == EQ2Kind::Workers)
            continue;
        if (box == cbnoninvstoremoves && cbnoninvstoremoves->isHidden())
            continue;
        box->setChecked(box->isEnabled() && state);
    }
    UpdateDateFilter();
}

void Texport_start_frm::KindClicked(TZCheckBox *box)
{
    if (!box->isChecked()) {
        m_programClick = true;
        chbAllVouchers->setChecked(false);
        m_programClick = false;
    }
    TZCheckBox *customers = KindBox(EQ2Kind::Customers), *workers = KindBox(EQ2Kind::Workers);
    Tdata_mod *dm = Tdata_mod::Instance();
    if ((customers->isChecked() || workers->isChecked()) &&
        !(dm && dm->CheckRight(QStringLiteral("customer_export")))) {
        customers->setChecked(false);
        workers->setChecked(false);
    }
    UpdateDateFilter();
}

void Texport_start_frm::UpdateDateFilter()
{
    bool dated = false;
    for (const EQ2Kind kind : kDatedKinds)
        dated = dated || KindBox(kind)->isChecked();
    const bool bm90 = KindBox(EQ2Kind::BM90Export)->isChecked();
    chbDateFilter->setEnabled(dated);
    const bool filter = dated && chbDateFilter->isChecked();
    deDateFrom->setEnabled(filter && !bm90);
    deDateTo->setEnabled(filter && !bm90);
    btnDateFilter->setEnabled(filter);
}

TQ2VoucherTypes Texport_start_frm::GetVoucherType() const
{
    TQ2VoucherTypes kinds = 0;
    for (const auto &[kind, box] : m_boxes)
        if (box->isChecked())
            kinds |= Q2Bit(kind);
    return kinds;
}

QString Texport_start_frm::ExportWhat() const
{
    QString letters;
    for (const TKindRow &row : kKindRows)
        if (KindBox(row.kind)->isChecked())
            letters += QString::fromLatin1(row.letter);
    return letters;
}

void Texport_start_frm::RefreshLog()
{
    const QVariant logType = OrgValue(QStringLiteral("export_logtype"));
    TZRpcClientDBQuery q;
    q.SetSession(MainSession());
    q.SetSql({QStringLiteral("select max_no from maximum_recno_inlogs where log_id = :plog")});
    BindQueryParam(q, QStringLiteral("plog"), logType);
    q.Open();
    Edit_MaxLogNo->SetValue(q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("max_no"))->AsInteger());
    m_log->Close();
    BindQueryParam(*m_log, QStringLiteral("pdtype"), logType);
    BindQueryParam(*m_log, QStringLiteral("ptype"), QStringLiteral("-"));
    m_log->Open();
}

bool Texport_start_frm::FolderOk()
{
    const QString folder = deExportDirectory->text();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        ExchangeMessage(GetLangText(1010907, QStringLiteral("A megadott export könyvtár nem létezik: %s"))
                            .replace(QStringLiteral("%s"), folder));
        deExportDirectory->setFocus();
        return false;
    }
    return true;
}

void Texport_start_frm::SetRunning(bool running)
{
    rg_mode->setEnabled(!running);
    btnExportStop->setEnabled(running);
    btnExportStart->setEnabled(!running && rg_mode->ItemIndex() == 2 && !time_timer->isActive());
}

void Texport_start_frm::ExportStart()
{
    const bool needsDates = KindBox(EQ2Kind::BM90Export)->isChecked() ||
                            KindBox(EQ2Kind::WorkshopInternalVoucher)->isChecked() ||
                            cbnoninvstoremoves->isChecked();
    if (needsDates && (deDateFrom->Date() == NoDate || deDateTo->Date() == NoDate)) {
        ExchangeMessage(GetLangText(1005214, QStringLiteral("Ehhez a bizonylatfajtához mindkét dátumhatár "
                                                            "megadása kötelező!")));
        chbDateFilter->setEnabled(true);
        chbDateFilter->setFocus();
        return;
    }
    if (rg_mode->ItemIndex() != 2)
        return;
    if (!FolderOk())
        return;
    if (TQ2ExportRun::IsRunning()) {
        ExchangeMessage(GetLangText(9690001, QStringLiteral("Egy adatexport már fut, a következő csak utána "
                                                            "indítható.")));
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (chk_store_path_to_inifile->isChecked() && dm)
        dm->ProfileWriteString(kIniSection, kIniExportDir, deExportDirectory->text());
    m_counter = 0;
    RecivedFilesLabel->clear();
    ImportFileNameLabel->clear();
    WriteExportLog(QStringLiteral("Export Start"));
    m_stop = false;
    SetRunning(true);
    TQ2ExportRequest request;
    request.orgId = OrgValue(QStringLiteral("org_id")).toLongLong();
    request.kinds = GetVoucherType();
    request.from = DateOf(deDateFrom);
    request.to = DateOf(deDateTo);
    try {
        TQ2ExportRun run(MainSession());
        run.Run(
            request,
            [this](const QString &command, const QString &data, const QString &fileName) {
                Progress(command, data, fileName);
            },
            m_stop);
    } catch (const Exception &e) {
        SetRunning(false);
        WriteExportLog(QStringLiteral("Export End With Error"));
        ExchangeMessage(e.Message());
    }
}

void Texport_start_frm::Progress(const QString &command, const QString &data, const QString &fileName)
{
    if (command == kQ2PrepareSendData) {
        RecivedFilesLabel->setText(GetLangText(1011297, QStringLiteral("Az adatok összegyűjtése folyik...")));
    } else if (command == kQ2StartSendData) {
        m_counter = Q2FileLines(data).value(0).trimmed().toInt();
        RecivedFilesLabel->setText(
            GetLangText(1011298, QStringLiteral("Hátralévő tételek: %d")).replace(QStringLiteral("%d"), QString::number(m_counter)));
    } else if (command == kQ2DataHeader) {
        if (!fileName.isEmpty() && !data.isEmpty()) {
            // Written under a temporary name and renamed: a failed write leaves no part
            // of a file, and the record stays unsent.
            // The name comes from the documents: a path separator a voucher number left in it
            // would point into another folder, so the file stays a name inside the chosen one.
            QString plain = fileName;
            plain.replace(u'/', u'_').replace(u'\\', u'_');
            QSaveFile out(QDir(deExportDirectory->text()).filePath(plain + QStringLiteral(".exp")));
            if (!out.open(QIODevice::WriteOnly) || out.write(Q2FileBytes(Q2FileLines(data))) < 0 || !out.commit())
                throw Exception(GetLangText(9690047, QStringLiteral("Az export fájl nem írható: %s"))
                                    .replace(QStringLiteral("%s"), out.fileName() + QStringLiteral("\r\n") +
                                                                       out.errorString()));
        }
        --m_counter;
        RecivedFilesLabel->setText(
            GetLangText(1011298, QStringLiteral("Hátralévő tételek: %d")).replace(QStringLiteral("%d"), QString::number(m_counter)));
        ImportFileNameLabel->setText(fileName);
    } else if (command == kQ2EndSendData) {
        RecivedFilesLabel->setText(GetLangText(1011299, QStringLiteral("Az export befejeződött.")));
        ImportFileNameLabel->clear();
        SetRunning(false);
        WriteExportLog(QStringLiteral("Export End"));
    }
    // The stop button can act between two records.
    QApplication::processEvents();
}

void Texport_start_frm::ExportStop()
{
    WriteExportLog(QStringLiteral("Export Cancel"));
    m_stop = true;
    SetRunning(false);
}

void Texport_start_frm::WriteExportLog(const QString &message)
{
    const int item = rg_mode->ItemIndex();
    const QString host = ::GetHostNameText();
    const QString to = item == 0   ? RemoteMachines->currentText()
                       : item == 1 ? ComboEmail->currentText()
                       : item == 2 ? deExportDirectory->text()
                                   : QStringLiteral("? ? ?");
    const QVariantList values{
        OrgValue(QStringLiteral("export_logtype")),
        QVariant(item == 0   ? QStringLiteral("online")
                 : item == 1 ? QStringLiteral("offline")
                 : item == 2 ? QStringLiteral("file")
                             : QStringLiteral("? ? ?")),
        QVariant(ExportWhat()),
        QVariant(host + u'(' + ::HostToIpAddress(host) + u')'),
        QVariant(to),
        OrgValue(QStringLiteral("org_id")),
        OrgValue(QStringLiteral("org_name")),
        QVariant(message)};
    TZRpcClientDBQuery q;
    q.SetSession(MainSession());
    q.SetSql({QStringLiteral("insert into modul_export_status_log (export_own_id, export_id, export_data_type, "
                             "export_type, export_what, export_from, export_to, org_id, org_names, export_desc, "
                             "export_date) values (modul_export_status_log_seq.nextval, :export_id, "
                             ":export_data_type, :export_type, :export_what, :export_from, :export_to, :org_id, "
                             ":org_names, :export_desc, sysdate)")});
    const char *names[] = {"export_data_type", "export_type", "export_what", "export_from",
                           "export_to",        "org_id",      "org_names",   "export_desc"};
    BindQueryParam(q, QStringLiteral("export_id"), QStringLiteral("id"));
    for (int i = 0; i < int(values.size()); ++i)
        BindQueryParam(q, QString::fromLatin1(names[i]), values.at(i));
    q.ExecSQL();
    RefreshLog();
}

void Texport_start_frm::MaxLogChanged()
{
    const QVariant logType = OrgValue(QStringLiteral("export_logtype"));
    if (logType.isNull())
        return;
    TZRpcClientDBQuery q;
    q.SetSession(MainSession());
    q.SetSql({QStringLiteral("update maximum_recno_inlogs set max_no = :pmax where log_id = :plog")});
    BindQueryParam(q, QStringLiteral("pmax"), Edit_MaxLogNo->Value());
    BindQueryParam(q, QStringLiteral("plog"), logType);
    q.ExecSQL();
    TZRpcClientDBStoredProc sp;
    sp.SetSession(MainSession());
    sp.SetStoredProcName(QStringLiteral("MAXIMIZE_EXPORT_STATUS_LOG"));
    sp.ParamByName(QStringLiteral("pdtype")) = {QStringLiteral("pdtype"), ftInteger, qiro::ParamType::Input, logType};
    sp.ParamByName(QStringLiteral("ptype")) = {QStringLiteral("ptype"), ftString, qiro::ParamType::Input,
                                               QStringLiteral("-")};
    sp.ExecProc();
    RefreshLog();
}

void Texport_start_frm::BankImport()
{
    const QString bank = QDir(deExportDirectory->text()).filePath(QStringLiteral("bank"));
    if (deExportDirectory->text().isEmpty() || !QDir(bank).exists()) {
        ExchangeMessage(u'"' + bank + QStringLiteral("\" podadresář pro import neexistuje!"));
        deExportDirectory->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (chk_store_path_to_inifile->isChecked() && dm)
        dm->ProfileWriteString(kIniSection, kIniExportDir, deExportDirectory->text());
    TFinanceServices::ImportByznysStatements(this, bank);
}

void Texport_start_frm::ToggleAutoExport()
{
    if (!time_timer->isActive() && ce_interval->Value() > 0) {
        time_timer->setInterval(ce_interval->Value() * 60000);
        time_timer->start();
        btn_autoExportImport->setText(GetLangText(9690048, QStringLiteral("Automatikus export/import leállítása")));
        btnExportStart->setEnabled(false);
        btnImporttStart->setEnabled(false);
    } else {
        time_timer->stop();
        btn_autoExportImport->setText(GetLangText(9690035, QStringLiteral("Automatikus export/import indítása")));
        btnExportStart->setEnabled(rg_mode->ItemIndex() == 2);
        btnImporttStart->setEnabled(true);
    }
}

void Texport_start_frm::TimerTick()
{
    if (m_autoGuard || TQ2ExportRun::IsRunning())
        return;
    m_autoGuard = true;
    ExportStart();
    BankImport();
    m_autoGuard = false;
}

bool ShowQ2ExportStart(QWidget *owner)
{
    Texport_start_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
    return true;
}

void RegisterQ2ExportStart()
{
    // The menu's "Export" row names this window and the accounting export of the finance
    // area: the dealer-data export is the Czech localisation's, the other one everyone else's.
    TModuleOpeners::Register(QStringLiteral("Open_uQ2ExportStart"), [](QWidget *owner, const QVariantList &) {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (dm && dm->GetSysParamStr(QStringLiteral("locality_version")) != QLatin1String("CZ"))
            return true;
        return ShowQ2ExportStart(owner);
    });
}
