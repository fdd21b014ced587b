/*
 * Builds the register of workstations and its tabbed edit dialog, in which one terminal's
 * printers, calendar, ports, RFID reader, display services and signature pad are set. The static
 * definition supplies query and hooks; the setup hook fills the tabs from the list row, the
 * validate hook checks the bank terminal, UpdateParams gathers the values for the update
 * procedure, and a save of the computer's own terminal also refreshes the running session. Printer
 * assignments and display services take another path: their buttons call procedures at once and
 * reopen the grid. Mode 2 means viewing, and the enabling code tests it throughout.
 */
#include "masterdata/registers/terminal.h"

#include "admin/adminhelpers.h"
#include "admin/signaturecapture.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/serialport.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "framework/appevents.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

const char *const kTrmCaption = "Terminálok installálása";

// Colours are kept as the platform's colour numbers: 0xBBGGRR.
QColor trmColor(int bgr)
{
    // Red is the lowest byte, the reverse of the usual #RRGGBB. 13820390 is 0xD2E1E6 and so gives
    // red 0xE6, green 0xE1, blue 0xD2, shown as #E6E1D2.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The inverse of trmColor: pure red gives 255, pure blue 16711680. The alpha channel is dropped.
int trmBgr(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// A time of day kept as a date-time (the day does not count).
QTime trmTime(const QVariant &value, double defaultFraction)
{
    // A value that is null or cannot be read as a date-time falls through to the default, so the
    // time boxes always get a valid time.
    if (value.isValid() && !value.isNull()) {
        const QDateTime dt = value.toDateTime();
        if (dt.isValid())
            return dt.time();
    }
    // The default is a fraction of a day, cut to whole minutes after rounding to seconds.
    // 0.33333333 gives 28800 seconds, 08:00; 0.70834 gives 61201 seconds, and the integer division
    // by 60 drops the odd second, leaving 17:00.
    return QTime(0, 0).addSecs(int(defaultFraction * 86400.0 + 0.5) / 60 * 60);
}

// Blank text is written as null and other text without its outer spaces, so a field holding only
// spaces counts as cleared.
QVariant trmBlankAsNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

// The text may be left empty, which is how "not set" is entered; otherwise the validator admits
// whole numbers from 0 to 999999. The validator is a child of the edit and goes with it.
QLineEdit *trmNumberEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(6);
    edit->setValidator(new QIntValidator(0, 999999, edit));
    return edit;
}

// Fills both owning pointers of the caller. The data source keeps a plain pointer to the query, so
// the query has to live as long as the source is in use. Nothing is opened yet; SQL and parameters
// are set by the methods that load each grid.
void trmQuery(std::unique_ptr<TZRpcClientDBQuery> &query, std::unique_ptr<TDataSource> &source, QObject *owner,
              const char *name)
{
    query = std::make_unique<TZRpcClientDBQuery>();
    query->Name = QString::fromLatin1(name);
    query->SetOwner(owner);
    query->SetSession(RegisterSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(query.get());
}

TZcxGridDBTableView *trmGrid(QWidget *parent, const char *name, TZcxGrid *&grid, TDataSource *source,
                             const QList<std::pair<const char *, const char *>> &columns)
{
    // The caller receives the grid through the reference and the view as the result: layouts and
    // enabling need the first, row access the second. Captions are literal texts in UTF-8, hence
    // fromUtf8.
    grid = new TZcxGrid(parent);
    grid->setObjectName(QStringLiteral("grid_") + QString::fromLatin1(name));
    TZcxGridDBTableView *tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv_") + QString::fromLatin1(name));
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(GetLangText(0, QString::fromUtf8(c.second)));
    }
    tv->SetDataSource(source);
    return tv;
}

bool trmFlag(const QString &code)
{
    // Without a data module each flag reads as off, so the optional features stay hidden or
    // restricted.
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(code);
}

void trmShowError(QObject *sender, const Exception &e)
{
    TZAppEventsList::HandleException(sender, e);
}

// Runs one of the dialog's procedures; an error is shown and gives false.
bool trmRun(QObject *owner, const QString &procedure, const QList<QPair<QString, QVariant>> &params)
{
    try {
        // The procedure object lives for this one call. The whole preparation stands inside the
        // try block, so an error in setting a parameter is reported in the same way as one from
        // the execution.
        TZRpcClientDBStoredProc sp;
        sp.SetOwner(owner);
        sp.SetSession(RegisterSession());
        sp.SetStoredProcName(procedure);
        // A null value has no type to derive, so it is sent as an integer null; other values take
        // the type of their content. Names must match the procedure's parameters.
        for (const auto &p : params)
            sp.ParamByName(p.first) = {p.first, p.second.isNull() ? ftInteger : qiro::ParamDataTypeOf(p.second),
                                       qiro::ParamType::Input, p.second};
        sp.ExecProc();
    } catch (const Exception &e) {
        trmShowError(owner, e);
        return false;
    }
    return true;
}

// The dialog's checks and writes, hooked into the register's edit dialog.
Tterminal_inst_insupd_frm *trmDialog(TMasterEditDialog &dialog)
{
    // Gives null when the dialog is of another class, and each hook tests for that before using
    // it.
    return qobject_cast<Tterminal_inst_insupd_frm *>(&dialog);
}

// A second bank terminal, unless the system allows several: the box is unticked, the
// other terminal named, and nothing is saved; the dialog stays open with the other edits,
// which the next "Rendben" saves without the bank terminal.
bool trmValidate(TMasterEditDialog &dialog)
{
    Tterminal_inst_insupd_frm *d = trmDialog(dialog);
    // Nothing to check when the box is unticked or several bank terminals are allowed; the query
    // below is then spared.
    if (!d || !d->cb_bank_terminal->isChecked() || trmFlag(QStringLiteral("bank_interface_not_only_one")))
        return true;
    // The terminal being edited is excluded by its id, so saving the present bank terminal again
    // is no conflict. max(computer_name) picks one name for the message even if several rows
    // match.
    const QVariantMap other = RegisterQueryRow(
        QStringLiteral("select count(*) cnt, max(computer_name) computer from terminal "
                       "where terminal_id <> :pid and bank_terminal_installed is not null"),
        {{QStringLiteral("pid"), d->recordId}});
    if (other.value(QStringLiteral("CNT")).toInt() == 0)
        return true;
    d->cb_bank_terminal->setChecked(false);
    AppMessageDlg(FormatB(GetLangText(1001175, QStringLiteral("Már van ilyan  %s")),
                          {other.value(QStringLiteral("COMPUTER")).toString()}),
                  mtWarning, mbOK);
    return false;
}

// After a save of the computer's own terminal the session takes the new signature-pad
// and RFID reader settings.
void trmAfterWrite(TMasterEditDialog &dialog)
{
    Tterminal_inst_insupd_frm *d = trmDialog(dialog);
    Tdata_mod *dm = Tdata_mod::Instance();
    // Starts from the current session record, so members that are not set below keep their values.
    // Without a data module the stored global record takes its place.
    TTerminalData data = dm ? dm->TerminalRecord() : TerminalData();
    // An id of 0 means the session has no terminal of its own. Editing another computer's terminal
    // must not change the settings of this one.
    if (!d || data.terminal_id == 0 || data.terminal_id != d->recordId)
        return;
    data.digit_sign_tool_usage_enabled = d->cbDIGIT_SIGN_TOOL_USAGE_ENABLED->isChecked();
    // The dependent settings count only while the pad is in use; otherwise they become false and
    // 0, even if the disabled boxes still show something. UpdateParams follows the same rule for
    // the database, with null in place of 0.
    data.digit_sign_tool_never_prompt =
        data.digit_sign_tool_usage_enabled && d->cbDIGIT_SIGN_TOOL_NEVER_PROMPT->isChecked();
    data.digit_sign_tool_dim_x = data.digit_sign_tool_usage_enabled ? d->se_dim_x->value() : 0;
    data.digit_sign_tool_dim_y = data.digit_sign_tool_usage_enabled ? d->se_dim_y->value() : 0;
    data.rfid_pcomm_port = d->cb_pcomm_port->currentText().trimmed();
    // An empty field becomes 0 through toInt in the session, whereas UpdateParams writes it as
    // null.
    data.rfid_length = d->e_rf_id_length->text().toInt();
    data.rfid_total_length = d->e_rf_id_total_length->text().toInt();
    data.rfid_data_position = d->e_rf_id_data_position->text().toInt();
    data.rfid_baud_rate = d->e_baudrate->text().toInt();
    // The data module, where there is one, applies the record; otherwise it is just stored.
    if (dm)
        dm->ApplyTerminalComPort(data);
    else
        SetTerminalData(data);
}

} // namespace

namespace qiro::masterdata {

QStringList OwnTerminalIdentity()
{
    // The order computer, user, address is relied on by position in the register's beforeOpen
    // hook.
    return {GetWindowsComputerName(), GetWindowsUserName(), GetLocalIpAddress()};
}

const TRegisterDef &TerminalRegister()
{
    // Built once and shared by the window, the dialog and the entry points. The dialog's
    // constructor calls TerminalRegister itself, which is possible because the factory below is
    // only stored here and runs after the definition is finished.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.objectName = QStringLiteral("terminal_inst_frm");
        d.captionId = 1000604;
        d.caption = QString::fromUtf8(kTrmCaption);
        d.lockTable = QStringLiteral("terminal");
        d.table = QStringLiteral("terminal");
        d.keyColumn = QStringLiteral("terminal_id");
        d.idField = QStringLiteral("TERMINAL_ID");
        d.descriptionField = QStringLiteral("COMPUTER");
        // The aliases are the names the dialog looks up: FillFromRow asks for PCOMM_PORT, BAUDRATE
        // or TIMESCALE, not for the table's column names. A column added to the dialog needs an
        // entry here too, or it reads as null.
        d.listSql = {
            QStringLiteral("select t.terminal_id, t.computer_name computer, t.user_name username, t.ip_address,"),
            QStringLiteral("  t.terminal_memo memo, t.bank_terminal_installed bank_terminal, t.can_import,"),
            QStringLiteral("  t.terminal_pcomm_port_book, t.terminal_pcomm_port_qiro2, t.rfid_pcomm_port pcomm_port,"),
            QStringLiteral("  t.rfid_total_length rf_id_total_length, t.rfid_data_position rf_id_data_position,"),
            QStringLiteral("  t.rfid_length rf_id_length, t.rfid_baud_rate baudrate, t.worktimecolor,"),
            QStringLiteral("  t.worktime_all_color, t.freetimecolor, t.inworkcolor, t.itemcolor, t.wkfcolor,"),
            QStringLiteral("  t.reservedcolor, t.calendar_time_scale timescale, t.firstdayofweek, t.starttime,"),
            QStringLiteral("  t.endtime, t.calendar_weekends weekends, t.zcfm_display_name, t.zcfm_place_num,"),
            QStringLiteral("  t.zcfm_display_id, t.digit_sign_tool_usage_enabled, t.digit_sign_tool_never_prompt,"),
            QStringLiteral("  t.digit_sign_tool_dim_x, t.digit_sign_tool_dim_y, t.conn_test_date,"),
            QStringLiteral("  t.conn_test_result, t.deleted"),
            QStringLiteral("from terminal t where 1 = 1"),
            QStringLiteral("and t.deleted is null"),
        };
        // Zero-based index of the last line, the deleted filter. The live filter is taken from the
        // same line, so the text exists once; the number has to follow when lines are added above
        // it.
        d.filterLine = 12;
        d.liveFilter = d.listSql.at(12);
        d.columns = {{QStringLiteral("COMPUTER"), 0, QStringLiteral("Számítógép név"), true},
                     {QStringLiteral("USERNAME"), 0, QStringLiteral("Felhasználói név")},
                     {QStringLiteral("IP_ADDRESS"), 0, QStringLiteral("IP cím")},
                     {QStringLiteral("ZCFM_DISPLAY_NAME"), 0, QStringLiteral("Megnevezés a ZCFM kijelzőn")},
                     {QStringLiteral("CONN_TEST_DATE"), 0, QString()},
                     {QStringLiteral("CONN_TEST_RESULT"), 0, QString()},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true},
                     {QStringLiteral("TERMINAL_ID"), 0, QStringLiteral("TERMINAL_ID"), false, false, false}};
        d.viewRight = QStringLiteral("terminal_install_view");
        d.editRight = QStringLiteral("terminal_install");
        d.modifyTextId = 1000046;
        d.dialogObjectName = QStringLiteral("terminal_inst_insupd_frm");
        // Index 1 is modifying and 2 viewing. Index 0 stays unset, as terminals are not created in
        // this register; an insert procedure is not named either.
        d.dialogCaptionIds[1] = 1000606;
        d.dialogCaptionIds[2] = 1000607;
        d.dialogCaptions[1] = QStringLiteral("Terminál módosítása");
        d.dialogCaptions[2] = QStringLiteral("Terminál megtekintése");
        d.dialogFactory = [](QWidget *owner) -> TMasterEditDialog * { return new Tterminal_inst_insupd_frm(owner); };
        d.updateProc = QStringLiteral("UPDATE_TERMINAL");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("plang");
        d.commitParam = false;
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            // The button for a new record is hidden to match: existing terminals can be modified
            // here, but none added.
            form.b_new_rec->setVisible(false);
            form.b_mod_rec->setText(GetLangText(1000046, QStringLiteral("Módosít")));
        };
        d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &) {
            // The column follows the system flag each time the list is opened. The lookup may give
            // null, so it is tested first.
            if (TZcxGridDBColumn *zcfm = form.tv->ColumnByFieldName(QStringLiteral("ZCFM_DISPLAY_NAME")))
                zcfm->SetVisible(trmFlag(QStringLiteral("ZCFM_enabled")));
            // On the first refresh the computer's own terminal becomes the current one,
            // also in choose mode.
            if (form.extra.contains(QStringLiteral("own_terminal_id")))
                return;
            // The key in extra marks that the lookup is done. It is set even when no terminal
            // matches, with id 0, so later refreshes neither repeat the query nor pull the user
            // back to the own row.
            const QStringList me = OwnTerminalIdentity();
            // All three parts have to match. Another user on the same computer therefore has a
            // different own terminal, or none.
            const QVariantMap own = RegisterQueryRow(
                QStringLiteral("select terminal_id from terminal where ip_address = :pip and user_name = :puser "
                               "and computer_name = :pcomputer"),
                {{QStringLiteral("pip"), me.value(2)},
                 {QStringLiteral("puser"), me.value(1)},
                 {QStringLiteral("pcomputer"), me.value(0)}});
            const int id = own.value(QStringLiteral("TERMINAL_ID")).toInt();
            form.extra.insert(QStringLiteral("own_terminal_id"), id);
            // With no match the current record stays as the caller set it; ChooseTerminal, for
            // example, passes an id of its own.
            if (id > 0)
                form.currentId = id;
        };
        d.hooks.lockInfo = [](TMasterRegisterForm &form) {
            return form.windowTitle() + QStringLiteral(" - ") + form.CurrentValue(QStringLiteral("COMPUTER")).toString() +
                   QStringLiteral(" - ") + form.CurrentValue(QStringLiteral("USERNAME")).toString();
        };
        // The period key works like the delete button. True reports the key as handled, even when
        // no row is current or modifying is not allowed, so a period does nothing else in this
        // window.
        d.hooks.keyDown = [](TMasterRegisterForm &form, int key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Period)
                return false;
            if (form.allowModify && form.HasCurrentRow())
                form.b_del_recClick();
            return true;
        };
        // dialog.extra holds the list row, which is the sole source of the field values; the
        // dialog does not read the terminal's record again.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            if (Tterminal_inst_insupd_frm *t = trmDialog(dialog))
                t->FillFromRow(dialog.extra);
        };
        d.hooks.validate = trmValidate;
        // Nearly all values go out through this hook, because the definition describes no generic
        // edit fields for the tabs.
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            if (Tterminal_inst_insupd_frm *t = trmDialog(dialog))
                params.append(t->UpdateParams());
        };
        d.hooks.afterWrite = trmAfterWrite;
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

// ---------------------------------------------------------------------------------
// The register

Tterminal_inst_frm::Tterminal_inst_frm(QWidget *owner) : TMasterRegisterForm(TerminalRegister(), owner)
{
    // The computer's own row in the shared style sheet's style 130 (131 selected in a
    // focused grid, 132 selected otherwise); a sheet without it gets a pale mark.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // Runs for each row that is painted, so it leaves early for other rows. A view row is
        // first translated to its dataset position, as sorting can make the two differ; a negative
        // position means there is no record behind the row.
        const int own = OwnTerminalId();
        const int position = tv->RowPosition(row);
        if (own <= 0 || position < 0 || !q_list->Active() ||
            q_list->ValueAt(position, q_list->FindField(QStringLiteral("TERMINAL_ID"))).toInt() != own)
            return;
        // An unchanged brush is taken to mean that the style sheet has nothing for this style. The
        // pale colour is then used on unselected rows only, so the selection stays recognisable.
        const QColor before = brush;
        ApplyGridRowStyle(text, brush, 130, selected, tv->hasFocus());
        if (brush == before && !selected)
            brush = QColor(0xFF, 0xF2, 0xC4);
    };
}

int Tterminal_inst_frm::OwnTerminalId() const
{
    // 0 until the first opening of the list has stored the id, and also when this computer has no
    // terminal in the table.
    return extra.value(QStringLiteral("own_terminal_id")).toInt();
}

// ---------------------------------------------------------------------------------
// The edit dialog

Tterminal_inst_insupd_frm::Tterminal_inst_insupd_frm(QWidget *owner) : TMasterEditDialog(TerminalRegister(), owner)
{
    // The queries come before the tabs, because buildTabs hands their data sources to the grids.
    // They stay closed until a record is filled in.
    trmQuery(q_biztipus, ds_biztipus, this, "biztipus");
    trmQuery(q_printer, ds_printer, this, "q_printer");
    trmQuery(q_zcfm, ds_zcfm, this, "qry_ZCFM_service_type");
    buildTabs();
    resize(640, 480);
    // View mode keeps the tabs browsable and their values read-only.
    OnShowModal = [this](QObject *) { showMode(); };
}

// Members are destroyed before the base class deletes the child widgets, so the grids would
// outlive their queries for a moment. Detaching them first keeps a view from reaching a data
// source that is gone.
Tterminal_inst_insupd_frm::~Tterminal_inst_insupd_frm()
{
    tv_biztipus->SetDataSource(nullptr);
    tv_printer->SetDataSource(nullptr);
    tv_zcfm->SetDataSource(nullptr);
}

// Creates all pages and connections but loads nothing. The object names are set explicitly
// throughout, so that a widget can be found by name; the widgets are owned by their parents.
void Tterminal_inst_insupd_frm::buildTabs()
{
    pc_main = new QTabWidget(pnl_edit);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    editLayout->addWidget(pc_main, 0, 0, 1, 2);
    auto page = [this](const char *name, const char *caption) {
        auto *w = new QWidget(pc_main);
        w->setObjectName(QString::fromLatin1(name));
        pc_main->addTab(w, GetLangText(0, QString::fromUtf8(caption)));
        return w;
    };
    // For the fields that identify the terminal. They are shown and sent back unchanged by
    // UpdateParams but cannot be typed into.
    auto readOnly = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };

    // Terminál
    QWidget *ts_terminal = page("ts_terminal", "Terminál");
    e_computer = readOnly(ts_terminal, "e_computer");
    e_username = readOnly(ts_terminal, "e_username");
    e_ip_address = readOnly(ts_terminal, "e_ip_address");
    m_memo = new QPlainTextEdit(ts_terminal);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    cb_bank_terminal = new QCheckBox(GetLangText(0, QStringLiteral("Ezen a terminálon van a CIB bank terminálja")),
                                     ts_terminal);
    cb_bank_terminal->setObjectName(QStringLiteral("cb_bank_terminal"));
    auto *terminalForm = new QFormLayout(ts_terminal);
    terminalForm->addRow(GetLangText(0, QStringLiteral("Számítógép név")), e_computer);
    terminalForm->addRow(GetLangText(0, QStringLiteral("Felhasználói név")), e_username);
    terminalForm->addRow(GetLangText(0, QStringLiteral("IP cím")), e_ip_address);
    terminalForm->addRow(GetLangText(0, QStringLiteral("Megjegyzés")), m_memo);
    terminalForm->addRow(cb_bank_terminal);

    // Nyomtató
    QWidget *ts_printer = page("ts_printer", "Nyomtató");
    tv_biztipus = trmGrid(ts_printer, "biztipus", grid_biztipus, ds_biztipus.get(), {{"BIZT_NAME", "Bizonylat típus"}});
    tv_printer = trmGrid(ts_printer, "printer", grid_printer, ds_printer.get(),
                         {{"PREFIX_VALUE", "Prefix"}, {"PRINTER_NAME", "Printer"}});
    b_printer_new = NamedButton(ts_printer, "b_printer_new", GetLangText(0, QStringLiteral("Új")));
    b_printer_delete = NamedButton(ts_printer, "b_printer_delete", GetLangText(0, QStringLiteral("Töröl")));
    p_printer_edit = new QWidget(ts_printer);
    p_printer_edit->setObjectName(QStringLiteral("p_printer_edit"));
    cb_printer = new QComboBox(p_printer_edit);
    cb_printer->setObjectName(QStringLiteral("cb_printer"));
    cb_prefix = new QComboBox(p_printer_edit);
    cb_prefix->setObjectName(QStringLiteral("cb_prefix"));
    b_printer_ok = NamedButton(p_printer_edit, "b_printer_ok", GetLangText(-102, QStringLiteral("&Rendben")));
    b_printer_cancel = NamedButton(p_printer_edit, "b_printer_cancel", GetLangText(-103, QStringLiteral("&Mégsem")));
    auto *editRow = new QHBoxLayout(p_printer_edit);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->addWidget(new QLabel(GetLangText(0, QStringLiteral("Nyomtató")), p_printer_edit));
    editRow->addWidget(cb_printer, 2);
    editRow->addWidget(new QLabel(GetLangText(0, QStringLiteral("Prefix")), p_printer_edit));
    editRow->addWidget(cb_prefix, 1);
    editRow->addWidget(b_printer_ok);
    editRow->addWidget(b_printer_cancel);
    // The row for a new assignment stays hidden until b_printer_newClick opens it.
    p_printer_edit->setVisible(false);
    auto *printerGrid = new QGridLayout(ts_printer);
    printerGrid->addWidget(grid_biztipus, 0, 0, 2, 1);
    printerGrid->addWidget(grid_printer, 0, 1);
    auto *printerButtons = new QHBoxLayout;
    printerButtons->addWidget(b_printer_new);
    printerButtons->addWidget(b_printer_delete);
    printerButtons->addStretch(1);
    printerGrid->addLayout(printerButtons, 1, 1);
    printerGrid->addWidget(p_printer_edit, 2, 0, 1, 2);
    printerGrid->setColumnStretch(1, 2);
    printerGrid->setColumnStretch(0, 1);
    // The right-hand grid is a detail of the left one: each change of document type reloads the
    // assignments of that type.
    connect(tv_biztipus, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { openAssignments(); });
    // OK needs a chosen printer with a name. The index is -1 after the list has been prepared, so
    // the user has to make a choice.
    connect(cb_printer, &QComboBox::currentIndexChanged, this,
            [this] { b_printer_ok->setEnabled(cb_printer->currentIndex() >= 0 && !cb_printer->currentText().isEmpty()); });
    connect(b_printer_new, &QPushButton::clicked, this, [this] { b_printer_newClick(); });
    connect(b_printer_ok, &QPushButton::clicked, this, [this] { b_printer_okClick(); });
    // Gives back what b_printer_newClick locked, without writing anything. A control that is
    // locked there must be released both here and in b_printer_okClick.
    connect(b_printer_cancel, &QPushButton::clicked, this, [this] {
        p_printer_edit->setVisible(false);
        grid_biztipus->setEnabled(true);
        grid_printer->setEnabled(true);
        btn_Ok->setEnabled(true);
        btn_Cancel->setEnabled(true);
    });
    connect(b_printer_delete, &QPushButton::clicked, this, [this] { b_printer_deleteClick(); });

    // Időnaptár
    QWidget *ts_calendar = page("ts_calendar", "Időnaptár");
    // Each button shows its colour as background and as text, and the picker starts from the
    // colour it has now.
    auto colorButton = [this, ts_calendar](const char *name) {
        TZButton *b = NamedButton(ts_calendar, name, QString());
        b->setMinimumWidth(80);
        connect(b, &QPushButton::clicked, this, [this, b] {
            const QColor chosen = QColorDialog::getColor(trmColor(ColorOf(b)), this);
            // A cancelled picker returns an invalid colour, and the button then keeps its own.
            if (chosen.isValid())
                setColor(b, trmBgr(chosen));
        });
        return b;
    };
    b_worktimecolor = colorButton("b_worktimecolor");
    b_worktime_all_color = colorButton("b_worktime_all_color");
    b_freetimecolor = colorButton("b_freetimecolor");
    b_inworkcolor = colorButton("b_inworkcolor");
    b_itemcolor = colorButton("b_itemcolor");
    b_wkfcolor = colorButton("b_wkfcolor");
    se_timescale = new QSpinBox(ts_calendar);
    se_timescale->setObjectName(QStringLiteral("se_timescale"));
    // The range also limits what FillFromRow can show: a stored 5 appears as 10 and is saved as
    // 10. The arrows go in steps of 15, but typed values between are accepted.
    se_timescale->setRange(10, 120);
    se_timescale->setSingleStep(15);
    cb_firstdayofweek = new QComboBox(ts_calendar);
    cb_firstdayofweek->setObjectName(QStringLiteral("cb_firstdayofweek"));
    // The day names of the format settings, Sunday first.
    for (int day = 7; day <= 13; ++day)
        cb_firstdayofweek->addItem(qiro::DayNameText(day));
    te_starttime = new QTimeEdit(ts_calendar);
    te_starttime->setObjectName(QStringLiteral("te_starttime"));
    te_starttime->setDisplayFormat(QStringLiteral("HH:mm"));
    te_endtime = new QTimeEdit(ts_calendar);
    te_endtime->setObjectName(QStringLiteral("te_endtime"));
    te_endtime->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *days = new QHBoxLayout;
    // Box i stands for letter i of the seven-letter weekend text; Weekends and FillFromRow both
    // rely on this order.
    for (int i = 0; i < 7; ++i) {
        cb_day[i] = new QCheckBox(qiro::DayNameText(i + 1, false), ts_calendar);
        cb_day[i]->setObjectName(QStringLiteral("cb_day%1").arg(i + 1));
        days->addWidget(cb_day[i]);
    }
    auto *calendarForm = new QFormLayout(ts_calendar);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Munkaidő")), b_worktimecolor);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Mindenki munkaideje")), b_worktime_all_color);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Szabadidő")), b_freetimecolor);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Jelenlét")), b_inworkcolor);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Bejegyzések")), b_itemcolor);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Munkalapok")), b_wkfcolor);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Időbeosztás (perc)")), se_timescale);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Hét első napja:")), cb_firstdayofweek);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Nap kezdete")), te_starttime);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Nap vége")), te_endtime);
    calendarForm->addRow(GetLangText(0, QStringLiteral("Munkanapok")), days);

    // Import/Export
    QWidget *ts_import = page("ts_import", "Import/Export");
    cb_can_import = new QCheckBox(
        GetLangText(0, QStringLiteral("Könyvelés import fogadásra képes (A könyvelő program ezen a gépen futhat)")),
        ts_import);
    cb_can_import->setObjectName(QStringLiteral("cb_can_import"));
    // The number edits hand over text, so an empty one can be told from 0 and goes to the database
    // as null.
    e_port_book = trmNumberEdit(ts_import, "e_port_book");
    auto *importForm = new QFormLayout(ts_import);
    importForm->addRow(cb_can_import);
    importForm->addRow(GetLangText(0, QStringLiteral("Könyvelés import alapértelmezett portja:")), e_port_book);

    // RFID fogadó ezköz: the serial devices of this computer are offered by name.
    QWidget *ts_rfid = page("ts_rfid", "RFID fogadó ezköz");
    cb_pcomm_port = new QComboBox(ts_rfid);
    cb_pcomm_port->setObjectName(QStringLiteral("cb_pcomm_port"));
    // Editable, so that a port can be entered for another computer, whose devices are not among
    // those found here.
    cb_pcomm_port->setEditable(true);
    cb_pcomm_port->lineEdit()->setMaxLength(20);
    cb_pcomm_port->addItems(SerialPortLocations());
    e_rf_id_total_length = trmNumberEdit(ts_rfid, "e_rf_id_total_length");
    e_rf_id_data_position = trmNumberEdit(ts_rfid, "e_rf_id_data_position");
    e_rf_id_length = trmNumberEdit(ts_rfid, "e_rf_id_length");
    e_baudrate = trmNumberEdit(ts_rfid, "e_baudrate");
    auto *rfidForm = new QFormLayout(ts_rfid);
    rfidForm->addRow(GetLangText(0, QStringLiteral("Név")), cb_pcomm_port);
    rfidForm->addRow(GetLangText(0, QStringLiteral("Összes karakterszám")), e_rf_id_total_length);
    rfidForm->addRow(GetLangText(0, QStringLiteral("Adat kezdő pozíció")), e_rf_id_data_position);
    rfidForm->addRow(GetLangText(0, QStringLiteral("Adat hossza")), e_rf_id_length);
    rfidForm->addRow(GetLangText(0, QStringLiteral("Átviteli sebesség (baud)")), e_baudrate);

    // ZCFM Szolgáltatások
    ts_zcfm = page("ts_zcfm", "ZCFM Szolgáltatások");
    e_zcfm_display_name = new QLineEdit(ts_zcfm);
    e_zcfm_display_name->setObjectName(QStringLiteral("e_zcfm_display_name"));
    e_zcfm_place_num = new QLineEdit(ts_zcfm);
    e_zcfm_place_num->setObjectName(QStringLiteral("e_zcfm_place_num"));
    cb_zcfm_display = new QComboBox(ts_zcfm);
    cb_zcfm_display->setObjectName(QStringLiteral("cb_zcfm_display"));
    tv_zcfm = trmGrid(ts_zcfm, "zcfm", grid_zcfm, ds_zcfm.get(), {{"DESCRIPTION", "Szolgáltatás"}});
    b_zcfm_new = NamedButton(ts_zcfm, "b_zcfm_new", GetLangText(0, QStringLiteral("Új")));
    b_zcfm_delete = NamedButton(ts_zcfm, "b_zcfm_delete", GetLangText(0, QStringLiteral("Töröl")));
    auto *zcfmForm = new QFormLayout(ts_zcfm);
    zcfmForm->addRow(GetLangText(0, QStringLiteral("Megnevezés a ZCFM kijelzőn")), e_zcfm_display_name);
    zcfmForm->addRow(GetLangText(0, QStringLiteral("Munkahely száma")), e_zcfm_place_num);
    zcfmForm->addRow(GetLangText(0, QStringLiteral("ZCFM kijelző")), cb_zcfm_display);
    zcfmForm->addRow(grid_zcfm);
    auto *zcfmButtons = new QHBoxLayout;
    zcfmButtons->addWidget(b_zcfm_new);
    zcfmButtons->addWidget(b_zcfm_delete);
    zcfmButtons->addStretch(1);
    zcfmForm->addRow(zcfmButtons);
    connect(b_zcfm_new, &QPushButton::clicked, this, [this] { b_zcfm_newClick(); });
    connect(b_zcfm_delete, &QPushButton::clicked, this, [this] { b_zcfm_deleteClick(); });
    // The services are loaded each time their page comes to the front. Comparing the widget
    // instead of a fixed index keeps this right if pages are added or reordered.
    connect(pc_main, &QTabWidget::currentChanged, this, [this](int index) {
        if (pc_main->widget(index) == ts_zcfm)
            openZcfmServices();
    });

    // Digitális aláírás támogatás
    QWidget *ts_sign = page("ts_sign", "Digitális aláírás támogatás");
    cbDIGIT_SIGN_TOOL_USAGE_ENABLED = new QCheckBox(GetLangText(0, QStringLiteral("Aláírópad használata")), ts_sign);
    cbDIGIT_SIGN_TOOL_USAGE_ENABLED->setObjectName(QStringLiteral("cbDIGIT_SIGN_TOOL_USAGE_ENABLED"));
    gb_sign_settings = new QGroupBox(GetLangText(0, QStringLiteral("Beállítások")), ts_sign);
    gb_sign_settings->setObjectName(QStringLiteral("gb_sign_settings"));
    cbDIGIT_SIGN_TOOL_NEVER_PROMPT =
        new QCheckBox(GetLangText(0, QStringLiteral("Aláírás megerősítés nélkül")), gb_sign_settings);
    cbDIGIT_SIGN_TOOL_NEVER_PROMPT->setObjectName(QStringLiteral("cbDIGIT_SIGN_TOOL_NEVER_PROMPT"));
    se_dim_x = new QSpinBox(gb_sign_settings);
    se_dim_x->setObjectName(QStringLiteral("se_dim_x"));
    // The lower limit of 10 keeps both spin boxes from ever yielding 0, so a 0 in the session
    // record can only come from the pad being switched off.
    se_dim_x->setRange(10, 4000);
    se_dim_y = new QSpinBox(gb_sign_settings);
    se_dim_y->setObjectName(QStringLiteral("se_dim_y"));
    se_dim_y->setRange(10, 4000);
    auto *signForm = new QFormLayout(gb_sign_settings);
    signForm->addRow(cbDIGIT_SIGN_TOOL_NEVER_PROMPT);
    signForm->addRow(GetLangText(0, QStringLiteral("Dimenzió (szélesség)")), se_dim_x);
    signForm->addRow(GetLangText(0, QStringLiteral("Dimenzió (magasság)")), se_dim_y);
    gb_sign_test = new QGroupBox(GetLangText(0, QStringLiteral("Teszt")), ts_sign);
    gb_sign_test->setObjectName(QStringLiteral("gb_sign_test"));
    b_sign_test = NamedButton(gb_sign_test, "b_sign_test", GetLangText(0, QStringLiteral("Eszköz tesztelése")));
    m_sign_log = new QPlainTextEdit(gb_sign_test);
    m_sign_log->setObjectName(QStringLiteral("m_sign_log"));
    m_sign_log->setReadOnly(true);
    img_sign = new QLabel(gb_sign_test);
    img_sign->setObjectName(QStringLiteral("img_sign"));
    img_sign->setMinimumSize(150, 60);
    auto *testLayout = new QGridLayout(gb_sign_test);
    testLayout->addWidget(b_sign_test, 0, 0);
    testLayout->addWidget(m_sign_log, 1, 0);
    testLayout->addWidget(img_sign, 1, 1);
    auto *signLayout = new QVBoxLayout(ts_sign);
    signLayout->addWidget(cbDIGIT_SIGN_TOOL_USAGE_ENABLED);
    signLayout->addWidget(gb_sign_settings);
    signLayout->addWidget(gb_sign_test, 1);
    // toggled also fires when the program changes the tick, so the two groups follow the box while
    // a record is being filled in.
    connect(cbDIGIT_SIGN_TOOL_USAGE_ENABLED, &QCheckBox::toggled, this, [this] { cbDIGIT_SIGN_TOOL_USAGE_ENABLEDClick(); });
    connect(b_sign_test, &QPushButton::clicked, this, [this] { b_sign_testClick(); });
}

int Tterminal_inst_insupd_frm::ColorOf(TZButton *button) const
{
    // A button that has not been given a colour yet counts as white.
    return m_colors.value(button, 0xFFFFFF);
}

void Tterminal_inst_insupd_frm::setColor(TZButton *button, int bgr)
{
    // The number kept here is what gets saved; the style sheet and the text are for display.
    // Colour changes must go through this method, or UpdateParams sends the old number.
    m_colors.insert(button, bgr);
    const QColor c = trmColor(bgr);
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
    button->setText(c.name().toUpper());
}

bool Tterminal_inst_insupd_frm::zcfmEnabled() const
{
    return trmFlag(QStringLiteral("ZCFM_enabled"));
}

// Puts one list row into all tabs. recordId, langId and mode have to be set beforehand, because
// the lookups and OpenPrinters at the end use them. Columns missing from the row read as null and
// take the defaults.
void Tterminal_inst_insupd_frm::FillFromRow(const QVariantMap &row)
{
    auto value = [&row](const char *name) { return row.value(QString::fromLatin1(name)); };
    // toInt turns null into 0, so null and 0 both give the fallback.
    auto number = [&](const char *name, int fallback) {
        const int v = value(name).toInt();
        return v != 0 ? v : fallback;
    };
    // Unlike number, this keeps null and 0 apart: null leaves the edit empty, a stored 0 is shown
    // as "0".
    auto digits = [&](const char *name) {
        const QVariant v = value(name);
        return v.isNull() ? QString() : QString::number(v.toInt());
    };
    e_computer->setText(value("COMPUTER").toString());
    e_username->setText(value("USERNAME").toString());
    e_ip_address->setText(value("IP_ADDRESS").toString());
    m_memo->setPlainText(value("MEMO").toString());
    cb_bank_terminal->setChecked(!value("BANK_TERMINAL").toString().trimmed().isEmpty());
    // The column holds a two-character text, "y " or two blanks as UpdateParams writes it, so only
    // the first letter is compared.
    cb_can_import->setChecked(value("CAN_IMPORT").toString().left(1).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0);
    // The port is padded with zeros to five digits: 4711 appears as "04711". Null stays empty, so
    // that an unset port does not turn into 00000 and get saved.
    e_port_book->setText(value("TERMINAL_PCOMM_PORT_BOOK").isNull()
                             ? QString()
                             : QStringLiteral("%1").arg(value("TERMINAL_PCOMM_PORT_BOOK").toInt(), 5, 10, QLatin1Char('0')));
    cb_pcomm_port->setCurrentText(value("PCOMM_PORT").toString());
    e_rf_id_total_length->setText(digits("RF_ID_TOTAL_LENGTH"));
    e_rf_id_data_position->setText(digits("RF_ID_DATA_POSITION"));
    e_rf_id_length->setText(digits("RF_ID_LENGTH"));
    e_baudrate->setText(digits("BAUDRATE"));
    // The default for working time is the window colour of the present palette, so it can differ
    // between desktops; the other defaults are fixed numbers in blue-green-red order, such as
    // 10526800 for #50A0A0. A default that is shown is also saved with the next OK.
    setColor(b_worktimecolor, number("WORKTIMECOLOR", trmBgr(palette().color(QPalette::Window))));
    setColor(b_worktime_all_color, number("WORKTIME_ALL_COLOR", 13820390));
    setColor(b_inworkcolor, number("INWORKCOLOR", 11468718));
    setColor(b_freetimecolor, number("FREETIMECOLOR", 14927041));
    setColor(b_itemcolor, number("ITEMCOLOR", 10526800));
    setColor(b_wkfcolor, number("WKFCOLOR", 14211247));
    se_timescale->setValue(number("TIMESCALE", 15));
    // The number is the list index, with Sunday as 0. Null and anything outside 0 to 6 select
    // index 1, Monday.
    const int first = value("FIRSTDAYOFWEEK").isNull() ? 1 : value("FIRSTDAYOFWEEK").toInt();
    cb_firstdayofweek->setCurrentIndex(first >= 0 && first < 7 ? first : 1);
    te_starttime->setTime(trmTime(value("STARTTIME"), 0.33333333));
    te_endtime->setTime(trmTime(value("ENDTIME"), 0.70834));
    // Exactly seven letters are needed, as the loop below reads positions 0 to 6. Any other
    // length, including an empty value, is replaced by five ticked and two unticked days.
    QString weekends = value("WEEKENDS").toString().trimmed().toUpper();
    if (weekends.size() != 7)
        weekends = QStringLiteral("YYYYYNN");
    for (int i = 0; i < 7; ++i)
        cb_day[i]->setChecked(weekends.at(i) == u'Y');
    e_zcfm_display_name->setText(value("ZCFM_DISPLAY_NAME").toString());
    e_zcfm_place_num->setText(value("ZCFM_PLACE_NUM").toString());
    // The list is rebuilt for each record, with a blank first entry that carries a null value:
    // choosing it clears the display.
    cb_zcfm_display->clear();
    cb_zcfm_display->addItem(QString(), QVariant());
    // With the feature off the page is hidden and the lookup skipped; UpdateParams then sends null
    // for its three fields.
    pc_main->setTabVisible(pc_main->indexOf(ts_zcfm), zcfmEnabled());
    if (zcfmEnabled()) {
        TZRpcClientDBQuery displays;
        displays.SetSession(RegisterSession());
        displays.SetSql({QStringLiteral("select display_id, nvl(paramsname('zcfm_display', :plang, display_id), "
                                        "to_char(display_id)) description from zcfm_display where deleted is null "
                                        "order by 2")});
        // The name is taken in the dialog's language; a display without a name is listed by its
        // number through nvl.
        SetQueryParam(&displays, QStringLiteral("plang"), ftInteger, langId);
        displays.Open();
        for (int i = 0; i < displays.RecordCount(); ++i)
            cb_zcfm_display->addItem(displays.ValueAt(i, displays.Fields(1)).toString(),
                                     displays.ValueAt(i, displays.Fields(0)));
        // An id that is not in the list, for example that of a deleted display, selects the blank
        // entry at index 0.
        const int at = cb_zcfm_display->findData(value("ZCFM_DISPLAY_ID").toInt());
        cb_zcfm_display->setCurrentIndex(at > 0 ? at : 0);
    }
    // Any text in the column counts as yes. The box is set before the group states are worked out
    // below.
    cbDIGIT_SIGN_TOOL_USAGE_ENABLED->setChecked(!value("DIGIT_SIGN_TOOL_USAGE_ENABLED").toString().isEmpty());
    cbDIGIT_SIGN_TOOL_NEVER_PROMPT->setChecked(!value("DIGIT_SIGN_TOOL_NEVER_PROMPT").toString().isEmpty());
    se_dim_x->setValue(number("DIGIT_SIGN_TOOL_DIM_X", 300));
    se_dim_y->setValue(number("DIGIT_SIGN_TOOL_DIM_Y", 100));
    // Called directly because toggled stays silent when the tick does not change, and the groups
    // must be right for an unticked box as well.
    cbDIGIT_SIGN_TOOL_USAGE_ENABLEDClick();
    pc_main->setCurrentIndex(0);
    // Comes last: it loads the document types and, through the focused row, the printers of this
    // terminal.
    OpenPrinters();
}

QString Tterminal_inst_insupd_frm::Weekends() const
{
    // Ticks on the first five boxes give "YYYYYNN". The result always has seven letters, the
    // length FillFromRow insists on.
    QString letters;
    for (QCheckBox *box : cb_day)
        letters += box->isChecked() ? u'Y' : u'N';
    return letters;
}

QList<QPair<QString, QVariant>> Tterminal_inst_insupd_frm::UpdateParams() const
{
    // Times travel as date-times of the platform's day zero.
    auto time = [](const QTime &t) { return QVariant(QDateTime(QDate(1899, 12, 30), t)); };
    // The two switches are worked out once and decide whole groups of parameters. When one is off,
    // its group goes out as null whatever the widgets show, so no leftover setting is stored. The
    // list itself always has the same entries, and the names are those of the update procedure.
    const bool zcfm = zcfmEnabled();
    const bool sign = cbDIGIT_SIGN_TOOL_USAGE_ENABLED->isEnabled() && cbDIGIT_SIGN_TOOL_USAGE_ENABLED->isChecked();
    QList<QPair<QString, QVariant>> p{
        {QStringLiteral("pcomputer"), e_computer->text()},
        {QStringLiteral("pusername"), e_username->text()},
        {QStringLiteral("pip_address"), e_ip_address->text()},
        {QStringLiteral("pmemo"), trmBlankAsNull(m_memo->toPlainText())},
        {QStringLiteral("pcan_import"), cb_can_import->isChecked() ? QStringLiteral("y ") : QStringLiteral("  ")},
        {QStringLiteral("PIMPORT_PORT_QIRO2"), QVariant()},
        {QStringLiteral("PIMPORT_PORT_BOOK"), trmBlankAsNull(e_port_book->text())},
        {QStringLiteral("ppcomm_port"), trmBlankAsNull(cb_pcomm_port->currentText())},
        {QStringLiteral("pweekends"), Weekends()},
        {QStringLiteral("pworktimecolor"), ColorOf(b_worktimecolor)},
        {QStringLiteral("pworktime_all_color"), ColorOf(b_worktime_all_color)},
        {QStringLiteral("pfreetimecolor"), ColorOf(b_freetimecolor)},
        {QStringLiteral("pinworkcolor"), ColorOf(b_inworkcolor)},
        {QStringLiteral("preservedcolor"), QVariant()},
        {QStringLiteral("pitemcolor"), ColorOf(b_itemcolor)},
        {QStringLiteral("pwkfcolor"), ColorOf(b_wkfcolor)},
        {QStringLiteral("ptimescale"), se_timescale->value()},
        {QStringLiteral("pfirstdayofweek"), cb_firstdayofweek->currentIndex()},
        {QStringLiteral("pstarttime"), time(te_starttime->time())},
        {QStringLiteral("pendtime"), time(te_endtime->time())},
        {QStringLiteral("pbaudrate"), trmBlankAsNull(e_baudrate->text())},
        {QStringLiteral("prf_id_length"), trmBlankAsNull(e_rf_id_length->text())},
        {QStringLiteral("prf_id_total_length"), trmBlankAsNull(e_rf_id_total_length->text())},
        {QStringLiteral("prf_id_data_position"), trmBlankAsNull(e_rf_id_data_position->text())},
        {QStringLiteral("pBANK_TERMINAL"), cb_bank_terminal->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("pZCFM_display_name"), zcfm ? trmBlankAsNull(e_zcfm_display_name->text()) : QVariant()},
        {QStringLiteral("pZCFM_place_num"), zcfm ? trmBlankAsNull(e_zcfm_place_num->text()) : QVariant()},
        {QStringLiteral("pZCFM_display_id"), zcfm ? cb_zcfm_display->currentData() : QVariant()},
        {QStringLiteral("pDIGIT_SIGN_TOOL_USAGE_ENABLED"), sign ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("pDIGIT_SIGN_TOOL_NEVER_PROMPT"),
         sign && cbDIGIT_SIGN_TOOL_NEVER_PROMPT->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("DIGIT_SIGN_TOOL_DIM_X"), sign ? QVariant(se_dim_x->value()) : QVariant()},
        {QStringLiteral("DIGIT_SIGN_TOOL_DIM_Y"), sign ? QVariant(se_dim_y->value()) : QVariant()},
    };
    return p;
}

void Tterminal_inst_insupd_frm::cbDIGIT_SIGN_TOOL_USAGE_ENABLEDClick()
{
    // The settings need both a ticked box and a mode other than viewing, whereas the test group
    // needs just the tick, since trying the pad changes no record.
    const bool on = cbDIGIT_SIGN_TOOL_USAGE_ENABLED->isEnabled() && cbDIGIT_SIGN_TOOL_USAGE_ENABLED->isChecked();
    gb_sign_settings->setEnabled(on && mode != 2);
    gb_sign_test->setEnabled(on);
}

void Tterminal_inst_insupd_frm::b_sign_testClick()
{
    // The picture is hidden during the capture and shown again at the end, so the one on screen is
    // not mistaken for the new result while the test runs.
    img_sign->setVisible(false);
    QString file;
    Tdata_mod::MakeTempFileName(QStringLiteral("sign"), QStringLiteral("bmp"), file);
    QStringList log;
    // Uses the dimensions in the spin boxes, not the saved ones, so a size can be tried before it
    // is stored. The steps are collected in log and shown afterwards, whether or not the capture
    // succeeds.
    const bool ok = CaptureSignature(this, QStringLiteral("Who"), QStringLiteral("Why"), file, se_dim_x->value(),
                                     se_dim_y->value(), &log, false);
    // Success alone is not enough; the file has to exist as well. A picture that cannot be loaded
    // adds a line to the log instead of raising an error.
    if (ok && QFileInfo::exists(file)) {
        QPixmap picture;
        if (picture.load(file, "BMP"))
            img_sign->setPixmap(picture.scaled(img_sign->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else
            log << FormatB(QStringLiteral("Error while execute comnnad: \"%s\". Error %s with message %s."),
                           {QStringLiteral("Picture.LoadFromFile"), QStringLiteral("EInvalidGraphic"),
                            QStringLiteral("The picture could not be read")});
        // The temporary file is removed after both a good and a failed load.
        QFile::remove(file);
    }
    m_sign_log->setPlainText(log.join(u'\n'));
    img_sign->setVisible(true);
}

void Tterminal_inst_insupd_frm::OpenPrinters()
{
    q_biztipus->Close();
    // A document type without a name in the dialog's language falls back to its own bizt_nev
    // column. "order by 2" sorts by that resulting name.
    q_biztipus->SetSql({QStringLiteral("select b.bizt_id, nvl(paramsname('BIZ_TIPUS', :plang, b.bizt_id), "
                                       "b.bizt_nev) bizt_name from biz_tipus b order by 2")});
    SetQueryParam(q_biztipus.get(), QStringLiteral("plang"), ftInteger, langId);
    q_biztipus->Open();
    // Picks the first type when none is focused, so the assignment grid has something to show.
    if (tv_biztipus->RowCount() > 0 && tv_biztipus->FocusedRowIndex() < 0)
        tv_biztipus->SetFocusedRowIndex(0);
    // Called explicitly, because the focus signal does not come when the focused row stays the
    // same, although the terminal may be another one.
    openAssignments();
}

int Tterminal_inst_insupd_frm::currentBizt() const
{
    // Gives the id of the focused document type, or 0 when there is no row or the query is closed;
    // callers take 0 as "nothing selected". The view row is mapped to the dataset position, so
    // sorting the grid does not pick a wrong type.
    const int row = tv_biztipus->FocusedRowIndex();
    const int position = row >= 0 ? tv_biztipus->RowPosition(row) : -1;
    if (!q_biztipus->Active() || position < 0)
        return 0;
    return q_biztipus->ValueAt(position, q_biztipus->FindField(QStringLiteral("BIZT_ID"))).toInt();
}

void Tterminal_inst_insupd_frm::openAssignments()
{
    // Closing first makes sure that, when no type is focused, the grid does not keep the
    // assignments of the previous one. Both buttons are then off as well.
    q_printer->Close();
    const bool any = currentBizt() > 0;
    b_printer_new->setEnabled(any && mode != 2);
    b_printer_delete->setEnabled(false);
    if (!any)
        return;
    // The outer join on the prefix keeps assignments without one, which hold for the document type
    // in general; the printer has to exist.
    q_printer->SetSql({QStringLiteral("select tp.prefix_id, nvl(p.prefix_value, '') prefix_value, tp.printer_id, "
                                      "pr.printer_name from terminal_printer tp, prefix p, printers pr "
                                      "where tp.terminal_id = :pterminal and tp.bizt_id = :pbizt "
                                      "and p.prefix_id(+) = tp.prefix_id and pr.printer_id = tp.printer_id "
                                      "order by 2")});
    SetQueryParam(q_printer.get(), QStringLiteral("pterminal"), ftInteger, recordId);
    SetQueryParam(q_printer.get(), QStringLiteral("pbizt"), ftInteger,
                  currentBizt());
    q_printer->Open();
    // Decided only after the query is open, as it depends on there being a record. Viewing never
    // enables the button.
    b_printer_delete->setEnabled(mode != 2 && !q_printer->IsEmpty() &&
                                 q_printer->FieldByName(QStringLiteral("PRINTER_ID"))->AsInteger() > 0);
}

void Tterminal_inst_insupd_frm::b_printer_newClick()
{
    // Prepares the entry row in three steps: list the printers, list the free prefixes, then lock
    // the rest of the dialog. Without a document type there is nothing to assign to.
    if (currentBizt() <= 0)
        return;
    // The printers the system knows and the printers of this computer (CUPS).
    cb_printer->clear();
    TZRpcClientDBQuery known;
    known.SetSession(RegisterSession());
    known.SetSql({QStringLiteral("select printer_id, printer_name from printers order by printer_name")});
    known.Open();
    QStringList names;
    for (int i = 0; i < known.RecordCount(); ++i) {
        names << known.ValueAt(i, known.Fields(1)).toString();
        // Known printers carry their id as item data. Those added from the computer carry a null
        // value, and b_printer_okClick uses that to tell the two kinds apart.
        cb_printer->addItem(names.last(), known.ValueAt(i, known.Fields(0)));
    }
    // A printer known to the system is not offered twice; the comparison is exact, so names
    // differing in case both appear.
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        if (!names.contains(name))
            cb_printer->addItem(name, QVariant());
    // No printer is preselected, so one cannot be assigned by accident.
    cb_printer->setCurrentIndex(-1);
    // The prefixes of the document type's group without an assignment yet.
    cb_prefix->clear();
    // The blank entry stands for an assignment without a prefix and carries 0.
    cb_prefix->addItem(QString(), 0);
    TZRpcClientDBQuery prefixes;
    prefixes.SetSession(RegisterSession());
    prefixes.SetSql({QStringLiteral("select p.prefix_id, p.prefix_value from prefix p, prefix_group g "
                                    "where g.bizt_id = :pbizt and p.prefix_group_id = g.prefix_group_id "
                                    "and not exists (select 1 from terminal_printer tp where tp.terminal_id = "
                                    ":pterminal and tp.bizt_id = :pbizt and tp.prefix_id = p.prefix_id) "
                                    "order by p.prefix_value")});
    SetQueryParam(&prefixes, QStringLiteral("pbizt"), ftInteger,
                  currentBizt());
    SetQueryParam(&prefixes, QStringLiteral("pterminal"), ftInteger, recordId);
    prefixes.Open();
    for (int i = 0; i < prefixes.RecordCount(); ++i)
        cb_prefix->addItem(prefixes.ValueAt(i, prefixes.Fields(1)).toString(), prefixes.ValueAt(i, prefixes.Fields(0)));
    cb_prefix->setCurrentIndex(0);
    // The grids are locked because b_printer_okClick reads the document type from the focused row:
    // a change of row in between would assign the printer to another type. The dialog's own
    // buttons are locked so that it is not closed with this entry half done.
    grid_biztipus->setEnabled(false);
    grid_printer->setEnabled(false);
    btn_Ok->setEnabled(false);
    btn_Cancel->setEnabled(false);
    // Set explicitly, since with an empty printer list the index is -1 from the start and the
    // change signal that sets this button does not come.
    b_printer_ok->setEnabled(false);
    p_printer_edit->setVisible(true);
    cb_printer->setFocus();
}

void Tterminal_inst_insupd_frm::b_printer_okClick()
{
    // A null prefix in the records also reads as 0, so the loop finds a second assignment without
    // prefix too. That is the case the list cannot prevent, because it always offers the blank
    // entry while used prefixes are left out.
    const int prefix = cb_prefix->currentData().toInt();
    for (int i = 0; i < q_printer->RecordCount(); ++i) {
        if (q_printer->ValueAt(i, q_printer->FieldByName(QStringLiteral("PREFIX_ID"))).toInt() == prefix) {
            AppMessageDlg(GetLangText(1000602, QStringLiteral("Ehhez a prefixhez már van nyomtató rendelve!")),
                          mtWarning, mbOK);
            return;
        }
    }
    // Exactly one of id and name is sent. A known printer goes by its id with a null name; one
    // found only on this computer has no id and goes by its name.
    const int printer = cb_printer->currentData().toInt();
    if (!trmRun(this, QStringLiteral("INSERT_TERMINAL_PRINTER"),
                {{QStringLiteral("pterminal_id"), recordId},
                 {QStringLiteral("pbizt_id"), currentBizt()},
                 {QStringLiteral("pprefix_id"), prefix > 0 ? QVariant(prefix) : QVariant()},
                 {QStringLiteral("pprinter_id"), printer > 0 ? QVariant(printer) : QVariant()},
                 {QStringLiteral("pprinter_name"), printer > 0 ? QVariant() : QVariant(cb_printer->currentText())}}))
        return;
    // Reached only after a successful insert. On an error the method has returned already, so the
    // entry row stays open with its choices for another try.
    p_printer_edit->setVisible(false);
    grid_biztipus->setEnabled(true);
    grid_printer->setEnabled(true);
    btn_Ok->setEnabled(true);
    btn_Cancel->setEnabled(true);
    openAssignments();
}

void Tterminal_inst_insupd_frm::b_printer_deleteClick()
{
    if (!q_printer->Active() || q_printer->IsEmpty())
        return;
    // Reads the prefix of the query's current record. 0 stands for an assignment without prefix
    // and is sent as null, the same way b_printer_okClick writes it, so that both procedures mean
    // the same row.
    const int prefix = q_printer->FieldByName(QStringLiteral("PREFIX_ID"))->AsInteger();
    if (!trmRun(this, QStringLiteral("DELETE_TERMINAL_PRINTER"),
                {{QStringLiteral("pterminal_id"), recordId},
                 {QStringLiteral("pbizt_id"), currentBizt()},
                 {QStringLiteral("pprefix_id"), prefix > 0 ? QVariant(prefix) : QVariant()}}))
        return;
    openAssignments();
}

void Tterminal_inst_insupd_frm::openZcfmServices()
{
    // Reopened from scratch after each insert or deletion, so the grid shows what is stored. A
    // service type without a name is listed by its number.
    q_zcfm->Close();
    q_zcfm->SetSql({QStringLiteral("select s.service_type_id, nvl(paramsname('ZCFM_SERVICE_TYPE', :plang, "
                                   "s.service_type_id), to_char(s.service_type_id)) description "
                                   "from terminal_zcfm_service s where s.terminal_id = :pterminal order by 2")});
    SetQueryParam(q_zcfm.get(), QStringLiteral("plang"), ftInteger, langId);
    SetQueryParam(q_zcfm.get(), QStringLiteral("pterminal"), ftInteger, recordId);
    q_zcfm->Open();
    b_zcfm_new->setEnabled(mode != 2);
    // Depends on the freshly opened query, so it has to follow Open.
    b_zcfm_delete->setEnabled(mode != 2 && !q_zcfm->IsEmpty());
}

void Tterminal_inst_insupd_frm::b_zcfm_newClick()
{
    // The service-type register as a chooser; a type linked already stays linked once.
    QString name;
    const int chosen = TNeighbourServices::ChooseZcfmServiceType(0, name);
    // 0 or less means that nothing was chosen.
    if (chosen <= 0)
        return;
    // The link is written at once and is not part of UpdateParams. If the procedure fails, trmRun
    // has shown the error and the grid stays as it was.
    if (!trmRun(this, QStringLiteral("INSERT_TERMINAL_ZCFM_SERVICE"),
                {{QStringLiteral("pTERMINAL_ID"), recordId}, {QStringLiteral("pSERVICE_TYPE_ID"), chosen}}))
        return;
    openZcfmServices();
}

void Tterminal_inst_insupd_frm::b_zcfm_deleteClick()
{
    // Tested here as well, because the field read below needs an open query with a current record.
    if (!q_zcfm->Active() || q_zcfm->IsEmpty())
        return;
    if (!trmRun(this, QStringLiteral("DELETE_TERMINAL_ZCFM_SERVICE"),
                {{QStringLiteral("pTERMINAL_ID"), recordId},
                 {QStringLiteral("pSERVICE_TYPE_ID"),
                  q_zcfm->FieldByName(QStringLiteral("SERVICE_TYPE_ID"))->AsInteger()}}))
        return;
    openZcfmServices();
}

void Tterminal_inst_insupd_frm::showMode()
{
    // The mode is limited to 0 to 2, since it serves as an index into the caption arrays.
    const int index = std::clamp(mode, 0, 2);
    setWindowTitle(GetLangText(Def().dialogCaptionIds[index], Def().dialogCaptions[index]));
    if (mode != 2)
        return;
    // Viewing: the values stay readable, nothing can be changed.
    for (QLineEdit *e : pc_main->findChildren<QLineEdit *>())
        e->setReadOnly(true);
    // Read-only instead of disabled, so a long memo can still be scrolled and copied.
    m_memo->setReadOnly(true);
    // These are disabled one by one, not through their pages, so the tabs can still be turned and
    // the grids looked through. A new input on any tab has to be added to this list, unless it is
    // a line edit, which the search above finds.
    for (QWidget *w : std::initializer_list<QWidget *>{cb_bank_terminal, cb_can_import, cb_pcomm_port, se_timescale,
                                                      cb_firstdayofweek, te_starttime, te_endtime, cb_zcfm_display,
                                                      cbDIGIT_SIGN_TOOL_NEVER_PROMPT, se_dim_x, se_dim_y,
                                                      b_printer_new, b_printer_delete, b_zcfm_new, b_zcfm_delete,
                                                      b_worktimecolor, b_worktime_all_color, b_freetimecolor,
                                                      b_inworkcolor, b_itemcolor, b_wkfcolor})
        w->setEnabled(false);
    for (QCheckBox *box : cb_day)
        box->setEnabled(false);
    gb_sign_settings->setEnabled(false);
    // With OK disabled, the dialog offers no way to save while viewing.
    btn_Ok->setEnabled(false);
}

// ---------------------------------------------------------------------------------
// Entry points

void ShowTerminalRegister()
{
    const TRegisterDef &def = TerminalRegister();
    // Either right is enough, so someone who may edit needs no separate right to view. Only when
    // both are missing does CheckRight run for each of them, and the register stays closed.
    if (!HasRight(def.viewRight, false) && !HasRight(def.editRight, false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            dm->CheckRight(def.viewRight);
            dm->CheckRight(def.editRight);
        }
        return;
    }
    OpenRegister([](QWidget *owner) { return new Tterminal_inst_frm(owner); });
}

int ChooseTerminal(int terminalId)
{
    const TRegisterDef &def = TerminalRegister();
    // The same test as for opening the register; a missing right gives 0, like a choice that was
    // not made.
    if (!HasRight(def.viewRight, false) && !HasRight(def.editRight, false)) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            dm->CheckRight(def.viewRight);
            dm->CheckRight(def.editRight);
        }
        return 0;
    }
    QString description;
    // No new records are allowed while choosing, but modifying is, in line with the hidden button
    // in the register. The description is needed for the call and then dropped, as callers get the
    // id alone.
    return ChooseFromRegister([](QWidget *owner) { return new Tterminal_inst_frm(owner); }, terminalId, description,
                              false, true);
}

bool ShowTerminalEdit(int terminalId, int langId, int mode, const QVariantMap &values)
{
    // Opens the edit dialog without the register window. The values must use the list query's
    // upper-case names, because FillFromRow reads them from there; what is missing appears as a
    // default and would be saved as such. The id that comes back is not needed, since the record
    // exists already.
    int ignored = 0;
    return EditRegisterRecord(TerminalRegister(), terminalId, langId, mode, values, ignored,
                              TerminalRegister().dialogFactory);
}
