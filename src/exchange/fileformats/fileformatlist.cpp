#include "exchange/fileformats/fileformatlist.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/fileformats/fileformateditor.h"
#include "exchange/fileformats/fileformatwidgets.h"
#include "exchange/fileformats/filestart.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "invoicing/invoicingservices.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "masterdata/register/masterregister.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using qiro::exchange::RowText;

namespace {

const QString LockTable = QStringLiteral("file_format_head");
const QString InputFolder = QStringLiteral("expimp/input/");
const QString OutputFolder = QStringLiteral("expimp/output/");

TZEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

QString mainBrandText()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CurrentBrandName() : QString();
}

} // namespace

bool FileFormatStartAllowed(const QString &formatBrand, const QString &mainBrandText, int smRight)
{
    if (smRight == 0)
        return false;
    const QString brand = formatBrand.trimmed().toUpper();
    return brand.isEmpty() || mainBrandText.toUpper().contains(brand);
}

// --- The list --------------------------------------------------------------------------------

Tfile_format_frm::Tfile_format_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("file_format_frm"));
    setWindowTitle(GetLangText(1012785, QStringLiteral("Export-Import fájl formátumok")));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_rows->SetOwner(this);
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());

    dbc_file_type = new TZDBLookupComboBox(this);
    dbc_file_type->SetName(QStringLiteral("dbc_file_type"));
    dbc_file_type->SetKeyField(QStringLiteral("format_type_id"));
    dbc_file_type->SetListField(QStringLiteral("description"));
    dbc_file_type->SetNullValue(QString());
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        dbc_file_type->SetListSource(lists->GetFileFormatTypeDS());
    cbx_deleted_too = new TZCheckBox(GetLangText(9680001, QStringLiteral("&Törölttek is")), this);
    cbx_deleted_too->setObjectName(QStringLiteral("cbx_deleted_too"));

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
        bool check;
    } columns[] = {
        {"description", 1000390, "Megnevezés", false},   {"in_out", 1011196, "Irány", false},
        {"file_format_version", 9680003, "Verzió", false}, {"system_type", 9680004, "Rendszermárka", true},
        {"DELETED", 1008110, "Törölt", true},
    };
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(GetLangText(c.textId, QString::fromUtf8(c.caption)));
        if (c.check) {
            column->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
            column->CheckedValue = QStringLiteral("y");
            column->UncheckedValue = QStringLiteral("n");
        }
    }
    tv->SetDataSource(m_source.get());
    tv->installEventFilter(this);

    b_new_rec = FileFormatButton(this, "b_new_rec", 1000139, QStringLiteral("Új"));
    b_mod_rec = FileFormatButton(this, "b_mod_rec", 1000140, QStringLiteral("Módosít"));
    b_del_rec = FileFormatButton(this, "b_del_rec", 1000141, QStringLiteral("Töröl"));
    b_list = FileFormatButton(this, "b_list", 1000934, QStringLiteral("&Listáz"));
    b_start = FileFormatButton(this, "b_start", 9680006, QStringLiteral("Folyamat indítása"));
    b_export = FileFormatButton(this, "b_export", 1010071, QStringLiteral("Export"));
    b_import = FileFormatButton(this, "b_import", 1005306, QStringLiteral("Import"));
    b_exit = FileFormatButton(this, "b_exit", 1000142, QStringLiteral("Kilép"));
    for (TZButton *b : {b_new_rec, b_mod_rec, b_del_rec, b_start, b_export, b_import, b_exit})
        b->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(GetLangText(9680009, QStringLiteral("Folyamat típusa")), this));
    top->addWidget(dbc_file_type, 1);
    top->addWidget(cbx_deleted_too);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new_rec, b_mod_rec, b_del_rec, b_list, b_start, b_export, b_import})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(1000, 560);

    m_rows->AfterScroll = [this](TDataSet *) {
        if (!m_loading)
            Data_to_panel();
    };
    connect(dbc_file_type, &TZDBLookupComboBox::OnKeyValueChanged, this, [this] {
        m_code.clear();
        RefreshFormatList();
    });
    connect(cbx_deleted_too, &QCheckBox::toggled, this, [this] { RefreshFormatList(); });
    connect(b_new_rec, &QPushButton::clicked, this, [this] { b_new_recClick(false); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_new_recClick(true); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_list, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), true, true);
    });
    connect(b_start, &QPushButton::clicked, this, [this] { b_startClick(); });
    connect(b_export, &QPushButton::clicked, this, [this] { b_exportClick(); });
    connect(b_import, &QPushButton::clicked, this, [this] { b_importClick(); });
    connect(b_exit, &QPushButton::clicked, this, [this] { accept(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { Show_data_Click(); });
    FinishCreate();
    Data_to_panel();
}

Tfile_format_frm::~Tfile_format_frm()
{
    m_rows->AfterScroll = nullptr;
    m_rows->Close();
}

void Tfile_format_frm::Prepare(const QString &processType, const QVariant &document, const QString &formatCode)
{
    m_document = document;
    m_code = formatCode;
    dbc_file_type->blockSignals(true);
    dbc_file_type->SetKeyValue(processType.isEmpty() ? QVariant(QString()) : QVariant(processType));
    dbc_file_type->blockSignals(false);
}

QString Tfile_format_frm::rowText(const char *field) const
{
    return RowText(m_rows.get(), QString::fromLatin1(field));
}

bool Tfile_format_frm::hasRow() const
{
    return m_rows->Active() && !m_rows->IsEmpty();
}

void Tfile_format_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    Tdata_mod *dm = Tdata_mod::Instance();
    const int language = dm ? dm->CurrentLanguageData().language_id : 0;
    if (m_loadedLanguage >= 0 && language != m_loadedLanguage)
        m_rows->Close();
    if (!m_rows->Active())
        QMetaObject::invokeMethod(this, [this] { RefreshFormatList(); }, Qt::QueuedConnection);
}

void Tfile_format_frm::RefreshFormatList()
{
    tv->ColumnByFieldName(QStringLiteral("DELETED"))->SetVisible(cbx_deleted_too->isChecked());
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    if (!lists)
        return;
    const int keep = m_rows->Active() ? m_rows->RecNo() : 0;
    m_loading = true;
    try {
        TDataSource *source = lists->GetFileFormatDS(dbc_file_type->KeyValue().toString(),
                                                     cbx_deleted_too->isChecked() ? QStringLiteral("y") : QString(),
                                                     true);
        if (source && source->DataSet()) {
            m_rows->Close();
            m_rows->CopyFromDataSet(source->DataSet());
        }
    } catch (const Exception &e) {
        m_loading = false;
        TZAppEventsList::HandleException(this, e);
        return;
    }
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_loadedLanguage = dm->CurrentLanguageData().language_id;
    if (keep > 0 && m_rows->RecordCount() > 0)
        m_rows->SetRecNo(qMin(keep, m_rows->RecordCount()));
    m_loading = false;
    if (!m_code.isEmpty())
        m_rows->Locate(QStringLiteral("format_head_id"), m_code, 0);
    if (hasRow())
        tv->SetFocusedRowIndex(m_rows->RecNo() - 1);
    Data_to_panel();
    if (isVisible())
        tv->setFocus();
}

void Tfile_format_frm::Data_to_panel()
{
    const bool row = hasRow();
    m_code = row ? rowText("format_head_id") : m_code;
    m_version = row ? rowText("file_format_version").toInt() : 0;
    const bool deleted = row && rowText("DELETED") == QLatin1String("y");
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool support = dm && dm->HasSupportLevel1Role(false);
    b_new_rec->setEnabled(m_newAllowed && !dbc_file_type->KeyValue().toString().isEmpty());
    b_mod_rec->setEnabled(m_modifyAllowed && row && !deleted &&
                          (support || rowText("system_type") == QLatin1String("n")));
    b_del_rec->setEnabled(m_modifyAllowed && row);
    b_del_rec->setText(deleted ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                               : GetLangText(1000141, QStringLiteral("Töröl")));
    b_export->setEnabled(row);
    b_start->setEnabled(row);
    b_import->setEnabled(m_newAllowed);
}

bool Tfile_format_frm::editFormat(int mode, const QString &code, int version, QString &newCode)
{
    const QString type = mode == 0 ? dbc_file_type->KeyValue().toString() : rowText("format_type_id");
    int newVersion = 0;
    return EditFileFormat(this, type, code, version, mode, newCode, newVersion);
}

void Tfile_format_frm::b_new_recClick(bool modify)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString newCode;
    if (modify) {
        Data_to_panel();
        if (!b_mod_rec->isEnabled() || !dm)
            return;
        const QString code = rowText("format_head_id");
        if (!dm->LockRecordGuid(LockTable, code, windowTitle() + QStringLiteral(" - ") + rowText("description"),
                                GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
            return;
        bool stored = false;
        try {
            stored = editFormat(1, code, m_version, newCode);
        } catch (...) {
            dm->UnlockRecordGuid(LockTable, code, true);
            throw;
        }
        dm->UnlockRecordGuid(LockTable, code, true);
        Data_to_panel();
        tv->setFocus();
        if (!stored)
            return;
    } else {
        if (!b_new_rec->isEnabled())
            return;
        m_code.clear();
        if (!editFormat(0, QString(), 0, newCode))
            return;
    }
    m_code = newCode;
    RefreshFormatList();
}

void Tfile_format_frm::Show_data_Click()
{
    if (!hasRow())
        return;
    QString unused;
    editFormat(2, rowText("format_head_id"), rowText("file_format_version").toInt(), unused);
}

void Tfile_format_frm::b_del_recClick()
{
    Data_to_panel();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_del_rec->isEnabled() || !dm)
        return;
    const bool deleted = rowText("DELETED") == QLatin1String("y");
    if (AppMessageDlg(deleted ? GetLangText(1001095, QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                              : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?")),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    const QString code = rowText("format_head_id");
    if (!dm->LockRecordGuid(LockTable, code, windowTitle() + QStringLiteral(" - ") + rowText("description"),
                            GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    try {
        TZRpcClientDBQuery *q = dm->Q();
        q->Close();
        q->SetSql({QStringLiteral("begin update file_format_head set deleted = :pdeleted where format_head_id = "
                                  ":pcode and file_format_version = :pversion; commit; end;")});
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pdeleted"), deleted ? QVariant() : QVariant(QStringLiteral("y")));
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pcode"), code);
        qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pversion"), m_version);
        q->ExecSQL();
    } catch (const Exception &e) {
        dm->UnlockRecordGuid(LockTable, code, true);
        TZAppEventsList::HandleException(this, e);
        return;
    }
    dm->UnlockRecordGuid(LockTable, code, true);
    m_code.clear();
    RefreshFormatList();
}

void Tfile_format_frm::b_startClick()
{
    if (!hasRow())
        return;
    if (!FileFormatStartAllowed(rowText("brand"), mainBrandText(), rowText("sm_right").toInt())) {
        qiro::exchange::ExchangeMessage(GetLangText(1011394, QStringLiteral("A formátum a kiválasztott márkával vagy az Ön jogosultságával nem indítható!")));
        return;
    }
    TFileFormatStart request;
    request.owner = this;
    request.formatCode = rowText("format_head_id");
    request.formatVersion = rowText("file_format_version").toInt();
    request.document = m_document;
    TPartsServices::ShowFileFormatStart(request);
}

void Tfile_format_frm::b_exportClick()
{
    if (hasRow())
        ShowFileFormatExport(this, rowText("format_type_id"), rowText("format_head_id"));
}

void Tfile_format_frm::b_importClick()
{
    const QString code = ShowFileFormatImport(this);
    if (code.isEmpty())
        return;
    m_code = code;
    RefreshFormatList();
}

bool Tfile_format_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (watched != tv && qobject_cast<QPushButton *>(watched))
                break;
            if (ctrl) {
                if (m_modifyAllowed && hasRow() && rowText("DELETED") != QLatin1String("y"))
                    b_new_recClick(true);
            } else {
                Show_data_Click();
            }
            return true;
        case Qt::Key_Insert:
            b_new_recClick(false);
            return true;
        case Qt::Key_Delete:
            if (m_modifyAllowed && hasRow())
                b_del_recClick();
            return true;
        default:
            break;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// --- Transfer windows ------------------------------------------------------------------------

Texport_file_format_frm::Texport_file_format_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("export_file_format_frm"));
    setWindowTitle(GetLangText(9680010, QStringLiteral("fájl formátum export")));
    e_type = readOnlyEdit(this, "e_type");
    e_code = readOnlyEdit(this, "e_code");
    e_outputdir = new TZDirectoryEdit(this);
    e_outputdir->setObjectName(QStringLiteral("e_outputdir"));
    btn_Ok = FileFormatButton(this, "btn_Ok", 1010071, QStringLiteral("Export"));
    btn_Ok->setDefault(true);
    btn_Cancel = FileFormatButton(this, "btn_Cancel", -103, QStringLiteral("&Mégsem"));
    auto *form = new QFormLayout;
    form->addRow(GetLangText(9680009, QStringLiteral("Folyamat típusa")), e_type);
    form->addRow(GetLangText(9680011, QStringLiteral("Formátum kód")), e_code);
    form->addRow(GetLangText(9680012, QStringLiteral("&Cél export könyvtár")), e_outputdir);
    FileFormatDialogLayout(this, form, btn_Ok, btn_Cancel);
    resize(560, 170);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

void Texport_file_format_frm::btn_OkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = qiro::exchange::MainSession();
    if (!dm || !session)
        return;
    const QString folder = e_outputdir->text().trimmed();
    if (folder.isEmpty()) {
        qiro::exchange::ExchangeMessage(
            FormatB(GetLangText(-30089, QStringLiteral("%s kötelező!")),
                    {GetLangText(9680012, QStringLiteral("&Cél export könyvtár")).remove(u'&')}));
        e_outputdir->setFocus();
        return;
    }
    QString name;
    try {
        name = JsonToStrDef(session->Call(QStringLiteral("expimp.export_file_format"), {e_code->text()}));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    if (name.isEmpty())
        return;
    // A name the server gave is only ever a name inside the chosen folder.
    const QString base = QFileInfo(QString(name).replace(u'\\', u'/')).fileName();
    if (!dm->CopyServerFileToLocalDir(folder, OutputFolder, base))
        return;
    qiro::exchange::ExchangeMessage(base);
    accept();
}

Timport_file_format_frm::Timport_file_format_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("import_file_format_frm"));
    setWindowTitle(GetLangText(9680013, QStringLiteral("fájl formátum import")));
    e_inputfile = new TZFilenameEdit(this);
    e_inputfile->setObjectName(QStringLiteral("e_inputfile"));
    e_format_code = readOnlyEdit(this, "e_format_code");
    e_version = readOnlyEdit(this, "e_version");
    btn_Ok = FileFormatButton(this, "btn_Ok", 1005306, QStringLiteral("Import"));
    btn_Ok->setDefault(true);
    btn_Cancel = FileFormatButton(this, "btn_Cancel", -103, QStringLiteral("&Mégsem"));
    auto *form = new QFormLayout;
    form->addRow(GetLangText(9680014, QStringLiteral("Input könyvtár")), e_inputfile);
    form->addRow(GetLangText(9680011, QStringLiteral("Formátum kód")), e_format_code);
    form->addRow(GetLangText(9680003, QStringLiteral("Verzió")), e_version);
    FileFormatDialogLayout(this, form, btn_Ok, btn_Cancel);
    resize(560, 170);
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        if (m_done)
            accept();
        else
            btn_OkClick();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

void Timport_file_format_frm::btn_OkClick()
{
    QString path = e_inputfile->text().trimmed();
    if (path.isEmpty()) {
        qiro::exchange::ExchangeMessage(GetLangText(9002666, QStringLiteral("Válassza ki az import mappát!")));
        return;
    }
    // A path pasted in double quotes is the path inside them.
    if (path.startsWith(u'"') && path.size() >= 2)
        path = path.mid(1, path.size() - 2);
    if (!QFileInfo(path).isFile()) {
        qiro::exchange::ExchangeMessage(
            FormatB(GetLangText(2204381, QStringLiteral("A %s fájl nem található")), {e_inputfile->text()}));
        return;
    }
    TZRpcClientDBSession *session = qiro::exchange::MainSession();
    if (!session)
        return;
    const QString name = QFileInfo(path).fileName();
    btn_Ok->setEnabled(false);
    btn_Cancel->setEnabled(false);
    QVariant reply;
    try {
        // A user who cancels the copy ends the import quietly.
        if (!qiro::exchange::UploadWithCopyProgress(session, path, InputFolder, name)) {
            btn_Ok->setEnabled(true);
            btn_Cancel->setEnabled(true);
            return;
        }
        reply = session->Call(QStringLiteral("expimp.import_file_format"), {name});
    } catch (const Exception &e) {
        btn_Ok->setEnabled(true);
        btn_Cancel->setEnabled(true);
        TZAppEventsList::HandleException(this, e);
        return;
    }
    btn_Ok->setEnabled(true);
    btn_Cancel->setEnabled(true);
    const QString code = JsonReadStr(reply, QStringLiteral("FORMAT_HEAD_ID"));
    const int version = JsonReadInt(reply, QStringLiteral("PFILE_FORMAT_VERSION"));
    if (code == QLatin1String("ERROR")) {
        if (version == 1)
            qiro::exchange::ExchangeMessage(GetLangText(1013237, QStringLiteral("A fájl nem olvasható!")));
        else if (version == 2)
            qiro::exchange::ExchangeMessage(
                GetLangText(1013238, QStringLiteral("Hibás fájl: nem tartalmaz export/imort formátumot!")));
        return;
    }
    m_code = code;
    m_done = true;
    e_format_code->setText(code);
    e_version->setText(QString::number(version));
    btn_Ok->setText(GetLangText(-30288, QStringLiteral("&Bezárás")));
}

// --- Openers ---------------------------------------------------------------------------------

void ShowFileFormatList(QWidget *owner, const QString &processType, const QVariant &document,
                        const QString &formatCode)
{
    Tfile_format_frm form(owner ? owner : QApplication::activeWindow());
    form.Prepare(processType, document, formatCode);
    form.exec();
}

void ShowFileFormats(QWidget *owner)
{
    QVariant document;
    JsonNewObject(document);
    ShowFileFormatList(owner, QString(), document, QString());
}

void ShowSupplierPartlistFormats(QWidget *owner)
{
    QVariant document;
    JsonNewObject(document);
    ShowFileFormatList(owner, QStringLiteral("supplier_partlist"), document, QString());
}

void ShowInvoiceReadFormats(QWidget *owner, const QString &formatCode, const QString &customerCode,
                            const QString &invoiceNumber, int reportLineNo)
{
    QVariant document;
    JsonNewObject(document);
    JsonPut(document, QStringLiteral("cus_code"), customerCode);
    JsonPut(document, QStringLiteral("invoice_number_to_read"), invoiceNumber);
    JsonPut(document, QStringLiteral("report_line_no"), reportLineNo);
    ShowFileFormatList(owner, QStringLiteral("invoice_read"), document, formatCode);
}

void ShowFileFormatExport(QWidget *owner, const QString &processType, const QString &formatCode)
{
    Texport_file_format_frm form(owner ? owner : QApplication::activeWindow());
    form.e_type->setText(processType);
    form.e_code->setText(formatCode);
    form.exec();
}

QString ShowFileFormatImport(QWidget *owner)
{
    Timport_file_format_frm form(owner ? owner : QApplication::activeWindow());
    return form.exec() == QDialog::Accepted ? form.ImportedCode() : QString();
}

void RegisterFileFormatList()
{
    RegisterFileFormatStart();
    TInvoicingServices::ShowInvoiceReadImportSlot() = [](QWidget *owner, int reportLineNo) {
        ShowInvoiceReadFormats(owner, QString(), QString(), QString(), reportLineNo);
    };
    TPartsServices::RunInvoiceReadImportSlot() = [](QWidget *owner, const QString &format,
                                                    const QVariant &document) {
        ShowFileFormatList(owner, QStringLiteral("invoice_read"), document, format);
        return true;
    };
    TModuleOpeners::Register(QStringLiteral("Open_file_format_1"), [](QWidget *owner, const QVariantList &) {
        ShowFileFormats(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_file_format_2"), [](QWidget *owner, const QVariantList &) {
        ShowSupplierPartlistFormats(owner);
        return true;
    });
}
