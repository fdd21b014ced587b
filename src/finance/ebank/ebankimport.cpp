/*
 * Builds a three-tab window around two datasets, one for the statements of the chosen account and
 * one for the fixed remittance texts, and turns button clicks into server calls. Choosing a bank
 * drives the first tab: bankChanged fills the format, folder and log, RefreshList fetches the
 * rows, and rowChanged sets the buttons by the current row's record_type. The commands act on that
 * current row through currentInt and then fetch the list again, so the grid shows what the server
 * holds. The fixed texts load when their tab is first opened and are closed and reopened after
 * each change.
 */
#include "finance/ebank/ebankimport.h"

#include "base/jsondoc.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "finance/ebank/ebankfixedtext.h"
#include "finance/ebank/ebankpickup.h"
#include "finance/ebank/ebankstatement.h"
#include "finance/ebank/ebanktexts.h"
#include "finance/statements/bankentry.h"
#include "finance/statements/bankimport.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "base/rpcmessage.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// The object name is set beside the caption because the caption depends on the text id, while the
// name stays the same for lookups.
QCheckBox *eiCheck(QWidget *owner, const char *name, int id, const char *text, bool checked)
{
    auto *c = new QCheckBox(EbankText(id, text), owner);
    c->setObjectName(QLatin1String(name));
    c->setChecked(checked);
    return c;
}

// Sends one request over the application session. A failed call comes back as an exception, so
// callers in this window wrap it in a try block and show the error themselves.
QVariant eiCall(const char *method, const QVariantList &args)
{
    return Tdata_mod::Instance()->GetAppSession()->Call(QLatin1String(method), args);
}

} // namespace

// Builds datasets, widgets and tabs first and connects signals last, so that filling the controls
// here starts no server request. The first list is fetched from showEvent, not from here.
Tebank_import_frm::Tebank_import_frm(QWidget *owner, TbankForm *entry) : TZForm(owner), m_entry(entry)
{
    setObjectName(QStringLiteral("ebank_import_frm"));
    setWindowTitle(EbankText(2002058, "Elektronikus bank kivonatok"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_fixed = std::make_unique<TZRpcClientDBDataset>();
    m_rowSource = std::make_unique<TDataSource>();
    m_rowSource->SetDataSet(m_rows.get());
    m_fixedSource = std::make_unique<TDataSource>();
    m_fixedSource->SetDataSet(m_fixed.get());

    bankComboBox = new QComboBox(this);
    bankComboBox->setObjectName(QStringLiteral("bankComboBox"));
    FillOwnAccountChoice(bankComboBox, QString());
    // No account is chosen yet; ShowBank decides when the window appears.
    bankComboBox->setCurrentIndex(-1);
    e_ebank_import_format = new QLineEdit(this);
    e_ebank_import_format->setObjectName(QStringLiteral("e_ebank_import_format"));
    e_ebank_import_format->setReadOnly(true);
    e_ebank_import_dir = new QLineEdit(this);
    e_ebank_import_dir->setObjectName(QStringLiteral("e_ebank_import_dir"));
    e_ebank_import_dir->setReadOnly(true);
    btn_import = DeskButton(this, "btn_import", 9980040, "Import indítás");
    // With these defaults the first list asks for prepared statements too, but not for processed
    // ones. RefreshList sends both states to the server.
    chk_show_in_temp = eiCheck(this, "chk_show_in_temp", 9980041, "A előkészítetteket is", true);
    chk_show_ = eiCheck(this, "chk_show_", 9980042, "A feldolgozottakat is", false);
    chk_prepare_after = eiCheck(this, "chk_prepare_after", 9980043, "Import után egyből előkészít", true);
    chk_prepare_after->setEnabled(false);
    l_log = new QLabel(this);
    l_log->setObjectName(QStringLiteral("l_log"));
    auto *criteria = new QGridLayout;
    criteria->addWidget(DeskLabel(EbankText(2002044, "Bank"), bankComboBox), 0, 0);
    criteria->addWidget(bankComboBox, 0, 1, 1, 2);
    criteria->addWidget(btn_import, 0, 3);
    criteria->addWidget(DeskLabel(EbankText(9980001, "Kivonat formátum"), e_ebank_import_format), 1, 0);
    criteria->addWidget(e_ebank_import_format, 1, 1);
    criteria->addWidget(DeskLabel(EbankText(9980044, "Import könyvtár"), e_ebank_import_dir), 1, 2);
    criteria->addWidget(e_ebank_import_dir, 1, 3);
    auto *checks = new QHBoxLayout;
    for (QCheckBox *c : {chk_show_in_temp, chk_show_, chk_prepare_after})
        checks->addWidget(c);
    checks->addStretch();
    checks->addWidget(l_log);

    m_grid = new TZcxGrid(this);
    cxGrid1DBTableView1 = m_grid->CreateView();
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    AddDeskColumns(cxGrid1DBTableView1, {{"statement_number", 9980045, "Bank kivonat szám"},
                                         {"STATEMENT_DATE", 9980046, "Bank kivonat dátuma"},
                                         {"record_create_date", 9980047, "Import dátuma"},
                                         {"status", 9980048, "Álapot"},
                                         {"usrname", 9980049, "Felhasználó"}});
    cxGrid1DBTableView1->SetDataSource(m_rowSource.get());
    btn_prepare = DeskButton(this, "btn_prepare", 9980050, "Előkészítés");
    btn_unprepare = DeskButton(this, "btn_unprepare", 9980051, "Előkészítés törlése");
    btn_delete = DeskButton(this, "btn_delete", 9980052, "Kivonat törlése");
    btn_select = DeskButton(this, "btn_select", 9980053, "&Kiválaszt");
    btn_detail = DeskButton(this, "btn_detail", 9980054, "Részletek");
    btn_exit = DeskButton(this, "btn_exit", 1000142, "&Kilép");
    ts_statements = new QWidget(this);
    auto *listButtons = new QHBoxLayout;
    for (QPushButton *b : {btn_prepare, btn_unprepare, btn_delete, btn_select, btn_detail})
        listButtons->addWidget(b);
    listButtons->addStretch();
    listButtons->addWidget(btn_exit);
    auto *listLayout = new QVBoxLayout(ts_statements);
    listLayout->addLayout(criteria);
    listLayout->addLayout(checks);
    listLayout->addWidget(m_grid, 1);
    listLayout->addLayout(listButtons);

    ts_log = new QWidget(this);
    RichEditErr = new QPlainTextEdit(ts_log);
    RichEditErr->setObjectName(QStringLiteral("RichEditErr"));
    RichEditErr->setReadOnly(true);
    btn_log_clear = DeskButton(ts_log, "btn_log_clear", 9980055, "Log állomány törlése");
    btn_log_exit = DeskButton(ts_log, "btn_log_exit", 9980056, "Kilépés");
    auto *logButtons = new QHBoxLayout;
    logButtons->addWidget(btn_log_clear);
    logButtons->addStretch();
    logButtons->addWidget(btn_log_exit);
    auto *logLayout = new QVBoxLayout(ts_log);
    logLayout->addWidget(RichEditErr, 1);
    logLayout->addLayout(logButtons);

    ts_fixed = new QWidget(this);
    m_fixedGrid = new TZcxGrid(ts_fixed);
    fixedView = m_fixedGrid->CreateView();
    fixedView->setObjectName(QStringLiteral("fixedView"));
    AddDeskColumns(fixedView, {{"KONST_STR", 9980036, "Kivonaton lévő fix közlemény szövege"},
                               {"booking_code", 9980037, "Kapcsolódó jogcim kód"},
                               {"description", 9980057, "Jogcím megnevezése"}});
    fixedView->SetDataSource(m_fixedSource.get());
    btn_fix_new = DeskButton(ts_fixed, "btn_fix_new", 1001311, "Új");
    btn_fix_modify = DeskButton(ts_fixed, "btn_fix_modify", 1001313, "Módosít");
    btn_fix_delete = DeskButton(ts_fixed, "btn_fix_delete", 1001314, "&Törlés");
    btn_fix_exit = DeskButton(ts_fixed, "btn_fix_exit", 9980056, "Kilépés");
    auto *fixedButtons = new QHBoxLayout;
    for (QPushButton *b : {btn_fix_new, btn_fix_modify, btn_fix_delete})
        fixedButtons->addWidget(b);
    fixedButtons->addStretch();
    fixedButtons->addWidget(btn_fix_exit);
    auto *fixedLayout = new QVBoxLayout(ts_fixed);
    fixedLayout->addWidget(m_fixedGrid, 1);
    fixedLayout->addLayout(fixedButtons);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(ts_statements, EbankText(2002058, "Elektronikus bank kivonatok"));
    tabs->addTab(ts_log, EbankText(9980058, "Import folyamat log"));
    tabs->addTab(ts_fixed, EbankText(9980059, "Kivonaton lehetséges fix közlemények"));
    auto *main = new QVBoxLayout(this);
    main->addWidget(tabs);
    resize(1000, 600);

    // Connected only after the combo box has been filled and reset, otherwise those steps would
    // already run bankChanged.
    connect(bankComboBox, &QComboBox::currentIndexChanged, this, [this] { bankChanged(); });
    // The clicked signal fires on user action only, so a setChecked from code does not refresh the
    // list.
    for (QCheckBox *c : {chk_show_in_temp, chk_show_, chk_prepare_after})
        connect(c, &QCheckBox::clicked, this, [this] { RefreshList(); });
    connect(btn_import, &QPushButton::clicked, this, [this] { StartImport(); });
    connect(btn_prepare, &QPushButton::clicked, this, [this] { PrepareStatement(); });
    connect(btn_unprepare, &QPushButton::clicked, this, [this] { UnprepareStatement(); });
    connect(btn_delete, &QPushButton::clicked, this, [this] { DeleteStatement(); });
    connect(btn_select, &QPushButton::clicked, this, [this] { SelectStatement(); });
    // A double click follows the same conditions as the button, so a row that cannot be selected
    // by the button cannot be selected this way either.
    connect(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_select->isVisible() && btn_select->isEnabled())
            SelectStatement();
    });
    connect(btn_detail, &QPushButton::clicked, this, [this] { ShowDetail(); });
    connect(btn_log_clear, &QPushButton::clicked, this, [this] { ClearLog(); });
    connect(btn_fix_new, &QPushButton::clicked, this, [this] { NewFixedText(); });
    connect(btn_fix_modify, &QPushButton::clicked, this, [this] { ModifyFixedText(); });
    connect(fixedView, &QAbstractItemView::doubleClicked, this, [this] { ModifyFixedText(); });
    connect(btn_fix_delete, &QPushButton::clicked, this, [this] { DeleteFixedText(); });
    for (QPushButton *b : {btn_exit, btn_log_exit, btn_fix_exit})
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    // The fixed texts are fetched when their tab is first shown; later visits find the dataset
    // active, and OpenFixedTexts returns at once.
    connect(tabs, &QTabWidget::currentChanged, this, [this] {
        if (tabs->currentWidget() == ts_fixed)
            OpenFixedTexts();
    });
    // Moving to another row changes which commands apply, so the buttons follow the dataset's
    // cursor and not the mouse or keyboard.
    m_rows->AfterScroll = [this](TDataSet *) { rowChanged(); };
    // Both views are watched, but eventFilter handles keys of fixedView only.
    for (QWidget *grid : {static_cast<QWidget *>(cxGrid1DBTableView1), static_cast<QWidget *>(fixedView)})
        grid->installEventFilter(this);
}

// The views are child widgets, which the QWidget base destructor deletes after the members of this
// class are gone. They must let go of the data sources here, or they would outlive what they point
// to.
Tebank_import_frm::~Tebank_import_frm()
{
    cxGrid1DBTableView1->SetDataSource(nullptr);
    fixedView->SetDataSource(nullptr);
}

// Returns a reference to one function shared by the whole process, so assigning to it replaces the
// dialog for every window of this class. An empty result makes StartImport stop without a message.
std::function<QString(QWidget *, const QString &, const QString &, const QString &)> &
Tebank_import_frm::ChooseStatementFile()
{
    // The filter is written "name|patterns|name|patterns".
    static std::function<QString(QWidget *, const QString &, const QString &, const QString &)> choose =
        [](QWidget *owner, const QString &title, const QString &folder, const QString &filter) {
            const QStringList parts = filter.split(u'|');
            QStringList filters;
            // Takes the parts in pairs and ignores an unpaired last one.
            // "Excel|*.xls;*.xlsx|All|*.*" becomes "Excel (*.xls *.xlsx);;All (*.*)". Semicolons
            // inside a pattern turn into blanks because Qt separates patterns by blanks and whole
            // filters by ";;".
            for (int i = 0; i + 1 < parts.size(); i += 2)
                filters << parts.at(i) + QStringLiteral(" (") + QString(parts.at(i + 1)).replace(u';', u' ') + u')';
            return QFileDialog::getOpenFileName(owner, title, folder, filters.join(QStringLiteral(";;")));
        };
    return choose;
}

// A slash left in the number would be read as a folder separator. For example, "123/0100" gives
// "123_0100.log" in the temporary folder. Whatever writes the log has to form the same name, or
// ReloadLog finds nothing.
QString Tebank_import_frm::LogFileNameOf(const QString &accountNumber)
{
    QString name = accountNumber;
    name.replace(u'/', u'_');
    return QDir(QDir::tempPath()).filePath(name + QStringLiteral(".log"));
}

void Tebank_import_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    ShowBank();
}

// Sets the combo box with its signal suppressed and then calls bankChanged once by hand. That
// gives exactly one refresh, even when the index does not change and Qt would send no signal.
void Tebank_import_frm::ShowBank()
{
    m_logFile.clear();
    RichEditErr->clear();
    m_suppress = true;
    // A single account is chosen whatever the preset says. With several, a preset that is not in
    // the list gives -1 from findData, which means no choice.
    if (bankComboBox->count() == 1)
        bankComboBox->setCurrentIndex(0);
    else
        bankComboBox->setCurrentIndex(PresetBankId > 0 ? bankComboBox->findData(PresetBankId) : -1);
    m_suppress = false;
    bankChanged();
}

// Gives 0 for a closed or empty dataset and for a field that is absent, so callers can test for
// "no usable row" with a single comparison against zero.
int Tebank_import_frm::currentInt(const char *field) const
{
    const TField *f = m_rows->Active() && !m_rows->IsEmpty() ? m_rows->FindField(QLatin1String(field)) : nullptr;
    return f ? f->AsInteger() : 0;
}

// Brings the format, folder, log and list in line with the chosen account. With no choice,
// currentData is invalid and converts to 0, which leads to the branch that clears the fields and
// disables the import.
void Tebank_import_frm::bankChanged()
{
    if (m_suppress)
        return;
    const int bank = bankComboBox->currentData().toInt();
    if (bank > 0) {
        // Remembering the choice here makes ShowBank return to the same account the next time the
        // window is shown.
        PresetBankId = bank;
        e_ebank_import_format->setText(OwnAccountValue(bank, "import_format_name").toString());
        e_ebank_import_dir->setText(OwnAccountValue(bank, "eb_imp_dir").toString());
        e_ebank_import_dir->setEnabled(true);
        btn_import->setEnabled(true);
        // The log name must be set before ReloadLog, which reads m_logFile.
        m_logFile = LogFileNameOf(OwnAccountValue(bank, "bank_teljes_szam").toString());
        ReloadLog();
    } else {
        e_ebank_import_format->clear();
        e_ebank_import_dir->clear();
        e_ebank_import_dir->setEnabled(false);
        btn_import->setEnabled(false);
        m_logFile.clear();
        RichEditErr->clear();
    }
    RefreshList();
}

// Closes the old rows first, so a failed request leaves an empty list and not the rows of the
// previous account. With accounts present but none chosen, the request still goes out, with bankid
// 0; with no accounts at all nothing is asked.
void Tebank_import_frm::RefreshList()
{
    m_rows->Close();
    if (bankComboBox->count() > 0) {
        try {
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("bankid"), bankComboBox->currentData().toInt());
            // The status words travel with the request, taken from EbankText, so the server needs
            // no texts of its own for them.
            JsonPut(doc, QStringLiteral("importstr"), EbankText(2002064, "Importált"));
            JsonPut(doc, QStringLiteral("tempstr"), EbankText(2002065, "Előkészítet"));
            JsonPut(doc, QStringLiteral("writedstr"), EbankText(2002066, "Elkészítet"));
            JsonPut(doc, QStringLiteral("manualstr"), EbankText(1005962, "Kézzel rögzített"));
            // A ticked box is sent as "y" and an unticked one as an empty string, not as a JSON
            // boolean.
            JsonPut(doc, QStringLiteral("temp"), chk_show_in_temp->isChecked() ? QStringLiteral("y") : QString());
            JsonPut(doc, QStringLiteral("writed"), chk_show_->isChecked() ? QStringLiteral("y") : QString());
            m_rows->LoadJsonResult(eiCall("financial.get_ebank_statements", {doc}));
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
    btn_select->setVisible(m_rows->Active() && !m_rows->IsEmpty());
    // Called directly so that the buttons are also set when there is no row to scroll to;
    // record_type then reads as 0.
    rowChanged();
}

// Type 1 allows preparing and deleting, type 2 allows taking back and selecting. Any other value,
// including the 0 of an empty list, disables these four commands.
void Tebank_import_frm::rowChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // In the HU locality the row type does not drive the buttons, and they keep the state they
    // had. The visibility of btn_select still changes, as RefreshList sets it.
    if (dm && dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper() == QLatin1String("HU"))
        return;
    const int type = currentInt("record_type");
    btn_prepare->setEnabled(type == 1);
    if (type == 1)
        btn_prepare->setVisible(true);
    btn_unprepare->setEnabled(type == 2);
    btn_delete->setEnabled(type == 1);
    if (btn_select->isVisible())
        btn_select->setEnabled(type == 2);
}

// Asks the server for the account's format and branches on it. Formats 1, 2, 3 and 16 are handed
// to the entry window, 5 and 6 read a workbook chosen by the user, and anything else, such as 0
// for no format row, ends without a message.
void Tebank_import_frm::StartImport()
{
    const int bank = bankComboBox->currentData().toInt();
    if (bank <= 0)
        return;
    int format = 0;
    try {
        // A local dataset keeps this lookup from disturbing the rows and cursor of the statement
        // list.
        TZRpcClientDBDataset row;
        row.LoadJsonResult(eiCall("financial.get_bank_import_format", {bank}));
        format = row.IsEmpty() ? 0 : row.FieldByName(QStringLiteral("eb_imp_format_id"))->AsInteger();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // Done before the format is examined, so the entry window's bank choice is enabled for every
    // format, including those that import nothing here.
    if (m_entry)
        m_entry->bankComboBox->setEnabled(true);
    if (format == 1 || format == 2 || format == 3 || format == 16) {
        // A new list replaces this one: only once this command has returned.
        if (m_entry)
            QMetaObject::invokeMethod(m_entry, [entry = m_entry] { entry->ebank_form_show(); }, Qt::QueuedConnection);
        return;
    }
    if (format != 5 && format != 6)
        return;
    // The account's import folder serves twice: the file dialog opens in it, and it is passed on
    // to the import function.
    const QString folder = OwnAccountValue(bank, "eb_imp_dir").toString();
    const QString file = ChooseStatementFile()(this, EbankText(1103054, "Excel fájl megnyitása"), folder,
                                               EbankText(1103055, "Excel fájl (*.xls, *.xlsx)|*.xls *.xlsx|Minden fájl (*.*)|*.*"));
    if (file.isEmpty())
        return;
    QList<QStringList> cells;
    if (!ReadWorkbookCells(this, file, QStringLiteral("P2000"), cells)) {
        AppMessageDlg(EbankText(1012112, "A fájl megnyitása nem sikerült!"), mtWarning, mbOK);
        return;
    }
    const QString account = OwnAccountValue(bank, "bank_teljes_szam").toString();
    try {
        // The check above has let only 5 and 6 through, so the else branch means 6. A new format
        // needs a change in both places.
        if (format == 5)
            ImportExcelStatementByFileName(file, folder, cells, account, bank);
        else
            ImportExcelStatementBySheetHeader(file, folder, cells, account, bank);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Refreshed after a failure too, so the list shows the server's state whether or not the
    // import succeeded.
    RefreshList();
}

// Does nothing without a current statement. The list is fetched again after success and after the
// one expected error below; other errors leave it as it is.
void Tebank_import_frm::PrepareStatement()
{
    if (currentInt("head_id") <= 0)
        return;
    try {
        PrepareEbankStatementForEntry(currentInt("head_id"));
    } catch (const EZClientDBError &e) {
        if (e.ErrorCode() != -20555) {
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
        // Code -20555 is shown with text 1013205 instead of the general error window, and control
        // then goes on to the refresh.
        Tdata_mod::ShowOraErrorByTextId(e.Message(), -20555, 1013205);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    RefreshList();
}

// Works on bank_head_id_temp, the id of the prepared copy, where preparing and deleting use
// head_id. A row without such an id is left alone.
void Tebank_import_frm::UnprepareStatement()
{
    if (currentInt("bank_head_id_temp") <= 0)
        return;
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("BANK_FEJ_DEL_TEMP"),
                                          {{QStringLiteral("PBANKFEJ_ID"), QString::number(currentInt("bank_head_id_temp"))},
                                           {QStringLiteral("pcomm"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    RefreshList();
}

// Checks only that a row with a head_id is current; the limit to type 1 rows lies in the button
// state set by rowChanged.
void Tebank_import_frm::DeleteStatement()
{
    if (currentInt("head_id") <= 0)
        return;
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("EBANK_STATEMENT_DEL"),
                                          {{QStringLiteral("pHEAD_ID"), currentInt("head_id")}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    RefreshList();
}

// Fills the Result fields and then, if there is a hosting entry window, passes it the same values.
// Shown alone, the window leaves them for its opener to read. It does not close itself.
void Tebank_import_frm::SelectStatement()
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return;
    const TField *serial = m_rows->FindField(QStringLiteral("bankfej_bizszama"));
    const TField *day = m_rows->FindField(QStringLiteral("bankfej_datum"));
    // Only a prepared statement has a statement under entry to take over.
    if (!serial || serial->AsString().trimmed().isEmpty())
        return;
    // The serial is trimmed here as in the check above, so padding from the database does not
    // reach the entry window. A missing date field gives an invalid date and does not stop the
    // selection.
    ResultSerial = serial->AsString().trimmed();
    ResultDate = day ? day->AsDateTime() : QDateTime();
    ResultHeadId = currentInt("head_id");
    if (m_entry)
        m_entry->TakeEbankStatement(bankComboBox->currentData().toInt(), ResultSerial, ResultDate.date(),
                                    ResultHeadId);
}

void Tebank_import_frm::ShowDetail()
{
    if (currentInt("head_id") > 0)
        ShowEbankStatement(currentInt("head_id"));
}

// Clears the view before trying the file, so an account without a log shows an empty page and not
// the log of the account chosen before.
void Tebank_import_frm::ReloadLog()
{
    RichEditErr->clear();
    QFile file(m_logFile);
    if (m_logFile.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    RichEditErr->setPlainText(QTextStream(&file).readAll());
}

// Empties the file but does not remove it. The existence check matters because opening for writing
// would create a log where there was none. Reloading afterwards shows the real content, also when
// the file could not be opened.
void Tebank_import_frm::ClearLog()
{
    if (!m_logFile.isEmpty() && QFile::exists(m_logFile)) {
        QFile file(m_logFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.close();
    }
    ReloadLog();
}

// Returns at once when the dataset is already active, so whoever wants fresh rows must close it
// first, as the new, modify and delete commands do. If the server call fails, the dataset stays
// closed and the next visit to the tab tries again.
void Tebank_import_frm::OpenFixedTexts()
{
    if (m_fixed->Active())
        return;
    try {
        m_fixed->LoadJsonResult(eiCall("financial.get_ebank_konst_jogc", {qiro::masterdata::RegisterLanguageId()}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// The list is reloaded only when the editor reports success; a cancelled edit keeps the rows and
// the cursor.
void Tebank_import_frm::NewFixedText()
{
    if (EditFixedBookingTitle(QStringLiteral("I"), this, m_fixed.get())) {
        m_fixed->Close();
        OpenFixedTexts();
    }
}

void Tebank_import_frm::ModifyFixedText()
{
    if (!m_fixed->Active() || m_fixed->IsEmpty())
        return;
    if (EditFixedBookingTitle(QStringLiteral("U"), this, m_fixed.get())) {
        // The id must be read before Close discards the row. Reloading loses the cursor position,
        // and Locate puts it back on the edited text.
        const int kept = m_fixed->FieldByName(QStringLiteral("KONST_JOGC_ID"))->AsInteger();
        m_fixed->Close();
        OpenFixedTexts();
        m_fixed->Locate(QStringLiteral("KONST_JOGC_ID"), kept, {});
    }
}

void Tebank_import_frm::DeleteFixedText()
{
    if (!m_fixed->Active() || m_fixed->IsEmpty())
        return;
    try {
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("delete_EBANK_KONST_JOGC"),
            {{QStringLiteral("PKONST_JOGC_ID"), m_fixed->FieldByName(QStringLiteral("KONST_JOGC_ID"))->AsInteger()}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Closed and loaded again whether or not the delete succeeded, so the grid matches the server
    // either way.
    m_fixed->Close();
    OpenFixedTexts();
}

// Catches Insert and Delete before the grid view can handle them itself. Returning true ends the
// event there, so keyPressEvent does not run the same command a second time.
bool Tebank_import_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fixedView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert) {
            NewFixedText();
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteFixedText();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Covers the same two keys when the focus is elsewhere on the fixed text tab, for example on a
// button. The tab check keeps Delete from removing a fixed text while another page is shown.
void Tebank_import_frm::keyPressEvent(QKeyEvent *event)
{
    if (tabs->currentWidget() == ts_fixed && event->key() == Qt::Key_Insert) {
        NewFixedText();
        return;
    }
    if (tabs->currentWidget() == ts_fixed && event->key() == Qt::Key_Delete) {
        DeleteFixedText();
        return;
    }
    TZForm::keyPressEvent(event);
}
