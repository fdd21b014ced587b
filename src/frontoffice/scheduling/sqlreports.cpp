/*
 * Shows the report definitions kept on the server and lets the user add, change, delete, restore
 * and start them. A TReportDefinition carries the data: the list builds it from the focused row,
 * the edit dialog fills its controls from it, and Value reads them back for ReportDocument, whose
 * map goes to write_report. The dialog does the write itself, so the list only reloads after a
 * success. Deleting and restoring bypass the report interface and run an SQL update. Several
 * dialog controls switch each other, and m_filling keeps one handler from undoing another.
 */
#include "frontoffice/scheduling/sqlreports.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/core/scheduleboard.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/sessionrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

using qiro::masterdata::RegisterSession;
using qiro::masterdata::ShowRegisterError;

namespace {

// Puts the interface name before the method, so "get_report" is called as
// "reports_interface.get_report". Nothing is caught here: each caller has its own try block and
// decides what a failure means, such as keeping the dialog open or leaving the list empty.
QVariant rpCall(const char *method, const QVariantList &args)
{
    return RegisterSession()->Call(QStringLiteral("reports_interface.") + QLatin1String(method), args);
}

} // namespace

QString DefaultReportStyle()
{
    return QStringLiteral("table.mytable {\r\n\r\n}\r\ntable.mytable th{\r\n\r\n}\r\ntable.mytable td ");
}

// The blank belongs to each id and the comma to the join, which is why a blank stands on both
// sides of a comma and after the last id. No users give an empty text.
QString ReportUsersText(const QList<int> &users)
{
    QStringList parts;
    for (const int id : users)
        parts << QString::number(id) + u' ';
    return parts.join(QStringLiteral(", "));
}

// The export type and the interval are sent in every case, so -1 reaches the server as a value.
// The flags below work by presence instead: a false one has no key at all, not an "n".
QVariantMap ReportDocument(const TReportDefinition &r)
{
    QVariantMap doc{{QStringLiteral("preport_id"), r.id},
                    {QStringLiteral("preport_name"), r.name},
                    {QStringLiteral("pdefinition"), r.definition},
                    {QStringLiteral("phtml_style"), r.style},
                    {QStringLiteral("phtml_header"), r.header},
                    {QStringLiteral("phtml_footer"), r.footer},
                    {QStringLiteral("pexport_type"), r.exportType},
                    {QStringLiteral("preport_interval"), r.interval}};
    if (r.exportBody)
        doc.insert(QStringLiteral("pexport_body"), QStringLiteral("y"));
    // The ZIZ flag leaves under the key psms, while Treport_frm::Current reads it from the column
    // ZIZ.
    if (r.ziz)
        doc.insert(QStringLiteral("psms"), QStringLiteral("y"));
    if (!r.users.isEmpty())
        doc.insert(QStringLiteral("pusers"), ReportUsersText(r.users));
    return doc;
}

// --- The edit dialog --------------------------------------------------------------------

Treport_insupd_frm::Treport_insupd_frm(const TReportDefinition &report, QWidget *owner)
    : TZForm(owner), m_report(report)
{
    SetName(QStringLiteral("report_insupd_frm"));
    setWindowTitle(QStringLiteral("Email report"));
    auto *panel = new QWidget(this);
    auto *g = new QGridLayout(panel);
    e_name = new QLineEdit(panel);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setMaxLength(60);
    g->addWidget(new QLabel(QStringLiteral("Report name"), panel), 0, 0);
    g->addWidget(e_name, 0, 1, 1, 3);
    cb_interval = new QComboBox(panel);
    cb_interval->setObjectName(QStringLiteral("cb_interval"));
    cb_interval->setPlaceholderText(GetLangText(1105005, QStringLiteral("Select interval")));
    // The position of these three items carries the meaning: the filling below, intervalChanged
    // and Value compare the current index with 0, 1 and 2 and do not read the item data.
    // Reordering them would change what is stored.
    cb_interval->addItem(GetLangText(1105002, QStringLiteral("Manually")), -1);
    cb_interval->addItem(GetLangText(1105003, QStringLiteral("Every day")), 0);
    cb_interval->addItem(GetLangText(1105004, QStringLiteral("Current day")), 1);
    se_interval = new QSpinBox(panel);
    se_interval->setObjectName(QStringLiteral("se_interval"));
    se_interval->setRange(-1, 30);
    g->addWidget(cb_interval, 1, 1);
    g->addWidget(se_interval, 1, 2);
    chk_body = new QCheckBox(QStringLiteral("Body of mail"), panel);
    chk_body->setObjectName(QStringLiteral("chk_body"));
    chk_attached = new QCheckBox(QStringLiteral("Attached file"), panel);
    chk_attached->setObjectName(QStringLiteral("chk_attached"));
    cb_format = new QComboBox(panel);
    cb_format->setObjectName(QStringLiteral("cb_format"));
    cb_format->setPlaceholderText(QStringLiteral("choose format"));
    // The item index is the stored export type, so xlsx has to stay at 0 and csv at 1; another
    // format can only be added behind them.
    cb_format->addItems({QStringLiteral("xlsx"), QStringLiteral("csv")});
    chk_ziz = new QCheckBox(QStringLiteral("Ziz"), panel);
    chk_ziz->setObjectName(QStringLiteral("chk_ziz"));
    g->addWidget(chk_body, 2, 1);
    g->addWidget(chk_attached, 3, 1);
    g->addWidget(cb_format, 3, 2);
    g->addWidget(chk_ziz, 4, 1);
    cdb_users = new QListWidget(panel);
    cdb_users->setObjectName(QStringLiteral("cdb_users"));
    g->addWidget(cdb_users, 1, 3, 4, 1);
    pc_main = new QTabWidget(panel);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    // Builds the plain text pages; tabs appear in the order of the calls. The SQL page is put
    // together separately because it also holds the import box and is hidden as a whole through
    // ts_sql.
    const auto memo = [this](const char *name, const QString &caption) {
        auto *edit = new QPlainTextEdit(pc_main);
        edit->setObjectName(QLatin1String(name));
        pc_main->addTab(edit, caption);
        return edit;
    };
    ts_sql = new QWidget(pc_main);
    auto *sqlPage = new QVBoxLayout(ts_sql);
    e_import = new QLineEdit(ts_sql);
    e_import->setObjectName(QStringLiteral("e_import"));
    e_import->setPlaceholderText(GetLangText(1010437, QStringLiteral("Import fájl")));
    m_sql = new QPlainTextEdit(ts_sql);
    m_sql->setObjectName(QStringLiteral("m_sql"));
    sqlPage->addWidget(e_import);
    sqlPage->addWidget(m_sql, 1);
    pc_main->addTab(ts_sql, QStringLiteral("SQL"));
    m_style = memo("m_style", QStringLiteral("Style"));
    m_header = memo("m_header", QStringLiteral("Header"));
    m_footer = memo("m_footer", QStringLiteral("Footer"));
    g->addWidget(pc_main, 5, 0, 1, 4);
    // b_ok and b_cancel are null until this call, so whatever uses them has to come after it.
    qiro::masterdata::LayOutEditDialog(this, panel, b_ok, b_cancel);
    b_ok->setObjectName(QStringLiteral("b_ok"));

    // The workers of the site as recipients; the SQL only for the first support level.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        try {
            if (TDataSource *source = base->GetWorkersDS(QString(), 0, dm ? dm->CurrentSiteId() : 0, QStringLiteral("y"));
                source && source->DataSet() && source->DataSet()->Active()) {
                TDataSet *rows = source->DataSet();
                for (int r = 0; r < rows->RecordCount(); ++r) {
                    auto *item = new QListWidgetItem(rows->ValueAt(r, rows->FieldByName(QStringLiteral("NAME"))).toString(),
                                                     cdb_users);
                    // The link id is kept behind the name. get_report_users delivers the same
                    // field, so the stored recipients can be matched here and Value can return ids
                    // without looking at names.
                    item->setData(Qt::UserRole, rows->ValueAt(r, rows->FieldByName(QStringLiteral("CUS_LINK_ID"))).toInt());
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    item->setCheckState(report.users.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
                }
            }
        } catch (const std::exception &) {
            // No worker list: the definition keeps no recipients.
        }
    }
    // Hiding the page does not empty m_sql. It is still filled below and read by Value, so a user
    // who cannot see the SQL sends it back with the rest of the definition. The hidden ZIZ box
    // keeps its state in the same way.
    pc_main->setTabVisible(pc_main->indexOf(ts_sql), dm && dm->HasSupportLevel1Role(false));
    chk_ziz->setVisible(dm && dm->IsZizOrEmailEnabled());

    {
        // The handlers are connected after this block, so filling the controls does not call them.
        // Dependent states, such as which boxes are enabled, are therefore set here by hand.
        QScopedValueRollback<bool> filling(m_filling, true);
        e_name->setText(report.name);
        m_sql->setPlainText(report.definition);
        // A definition without a style opens with the default sheet, and as Value reads this box,
        // OK stores that text with it.
        m_style->setPlainText(report.style.isEmpty() ? DefaultReportStyle() : report.style);
        m_header->setPlainText(report.header);
        m_footer->setPlainText(report.footer);
        // An interval of -1 selects item 0, 0 selects item 1, and 5 selects item 2 with 5 in the
        // spin box. Value turns this round.
        cb_interval->setCurrentIndex(report.interval < 0 ? 0 : report.interval == 0 ? 1 : 2);
        se_interval->setValue(report.interval > 0 ? report.interval : 0);
        se_interval->setEnabled(cb_interval->currentIndex() == 2);
        // 0 already means xlsx, so the test is for 0 or more and not for a nonzero type.
        chk_attached->setChecked(report.exportType >= 0);
        cb_format->setEnabled(report.exportType >= 0);
        cb_format->setCurrentIndex(report.exportType >= 0 ? report.exportType : -1);
        chk_body->setChecked(report.exportBody);
        chk_ziz->setChecked(report.ziz);
        // A stored ZIZ clears the body and attachment ticks set just above and locks them, so the
        // dialog opens in the state that ticking ZIZ by hand would give.
        if (report.ziz)
            zizChanged();
    }
    // activated comes only from the user's choice, not from setCurrentIndex, so selecting an item
    // in code does not reset the number beside it.
    connect(cb_interval, &QComboBox::activated, this, [this] { intervalChanged(); });
    connect(chk_attached, &QCheckBox::toggled, this, [this] { attachedChanged(); });
    connect(chk_ziz, &QCheckBox::toggled, this, [this] { zizChanged(); });
    connect(e_import, &QLineEdit::textChanged, this, [this](const QString &name) { ImportFile(name); });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        // A refused write is shown and the dialog stays open with what was typed: only a
        // stored definition closes it as saved.
        try {
            rpCall("write_report", {qiro::frontoffice::ScheduleDocument(ReportDocument(Value()))});
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
        accept();
    });
    resize(760, 560);
    FinishCreate();
}

// The number counts for the third item only. Any choice in the box, even of the item already
// selected, starts it again from 0.
void Treport_insupd_frm::intervalChanged()
{
    se_interval->setValue(0);
    const bool currentDay = cb_interval->currentIndex() == 2;
    se_interval->setEnabled(currentDay);
    if (currentDay)
        se_interval->setFocus();
}

// Taking the attachment away also clears the format, so ticking it again starts with no format
// chosen.
void Treport_insupd_frm::attachedChanged()
{
    // Set while zizChanged unticks the attachment; going on would untick ZIZ, the very box the
    // user has just ticked.
    if (m_filling)
        return;
    cb_format->setEnabled(chk_attached->isChecked());
    if (!chk_attached->isChecked()) {
        cb_format->setCurrentIndex(-1);
        chk_ziz->setChecked(false);
    }
}

// ZIZ excludes the mail body and the attachment. With a csv attachment chosen, ticking ZIZ sets
// m_filling, unticks the attachment, lets attachedChanged return at once, clears the format and
// locks both boxes. Unticking ZIZ only unlocks the boxes: their earlier ticks do not return, and
// the format opens again once the attachment is ticked.
void Treport_insupd_frm::zizChanged()
{
    const bool ziz = chk_ziz->isChecked();
    if (ziz) {
        // Taking the attachment away here must not take the ZIZ back.
        QScopedValueRollback<bool> filling(m_filling, true);
        chk_body->setChecked(false);
        chk_attached->setChecked(false);
        cb_format->setCurrentIndex(-1);
        cb_format->setEnabled(false);
    }
    // Stands outside the block above because it has to run in both directions.
    chk_body->setEnabled(!ziz);
    chk_attached->setEnabled(!ziz);
}

void Treport_insupd_frm::ImportFile(const QString &fileName)
{
    const QString name = fileName.trimmed();
    QFile file(name);
    // An empty name, a folder, a missing file and a file that cannot be opened all end in the same
    // message, and the SQL text stays as it was.
    if (name.isEmpty() || !QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly)) {
        // The text carries a %s mark, which QString::arg does not fill, so the name is put in by
        // replacement.
        AppMessageDlg(GetLangText(1100131, QStringLiteral("A(z) \"%s\" fájl nem található!")).replace(QStringLiteral("%s"), name),
                      mtWarning, mbOK);
        return;
    }
    // Replaces the whole SQL text, reading the bytes as UTF-8. Nothing is stored until OK sends
    // the definition.
    m_sql->setPlainText(QString::fromUtf8(file.readAll()));
    AppMessageDlg(QStringLiteral("Report definition from file \"%1\" was successfully completed.").arg(name), mtInformation,
                  mbOK);
}

// Starts from the definition the dialog was opened with, because the id has no control of its own
// and would otherwise be lost, leaving the write with id 0.
TReportDefinition Treport_insupd_frm::Value() const
{
    TReportDefinition r = m_report;
    r.name = e_name->text().trimmed();
    r.definition = m_sql->toPlainText();
    r.style = m_style->toPlainText();
    r.header = m_header->toPlainText();
    r.footer = m_footer->toPlainText();
    // With item 2 and 5 in the spin box this gives 5; items 0 and 1 give -1 and 0 whatever the
    // spin box holds.
    r.interval = cb_interval->currentIndex() == 0 ? -1 : cb_interval->currentIndex() == 1 ? 0 : se_interval->value();
    r.exportBody = chk_body->isChecked();
    // A ticked attachment with no format chosen counts as no attachment and gives -1; with csv
    // chosen it gives 1.
    r.exportType = chk_attached->isChecked() && cb_format->currentIndex() >= 0 ? cb_format->currentIndex() : -1;
    r.ziz = chk_ziz->isChecked();
    // The copied recipients go first. Without this, stored users 12 and 15 that are still ticked
    // would come out as 12, 15, 12, 15.
    r.users.clear();
    for (int i = 0; i < cdb_users->count(); ++i)
        if (cdb_users->item(i)->checkState() == Qt::Checked)
            r.users << cdb_users->item(i)->data(Qt::UserRole).toInt();
    return r;
}

// The caller's report changes only after the dialog has stored it; a cancel leaves it untouched.
// The reply of write_report is not read, so a new definition still has id 0 afterwards.
bool EditReportDefinition(TReportDefinition &report, QWidget *owner)
{
    Treport_insupd_frm form(report, owner ? owner : QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    report = form.Value();
    return true;
}

// --- The list -----------------------------------------------------------------------------

Treport_frm::Treport_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("report_frm"));
    setWindowTitle(QStringLiteral("SQL lekérdezések"));
    m_list = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());
    auto *page = new QVBoxLayout(this);
    chk_deleted = new QCheckBox(QStringLiteral("&Törölttek is"), this);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    page->addWidget(chk_deleted);
    grid = new TZcxGrid(this);
    // Only these two fields become columns. The rest of a definition, such as its SQL and HTML
    // texts, is read straight from m_list by field name.
    tv = qiro::masterdata::CreateRegisterView(grid,
                                              {{QStringLiteral("REPORT_ID"), 0, QStringLiteral("Id")},
                                               {QStringLiteral("REPORT_NAME"), 1002007, QStringLiteral("Description"), true}},
                                              m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    page->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    b_new = NamedButton(this, "b_new", QStringLiteral("Új"));
    b_del = NamedButton(this, "b_del", QStringLiteral("Töröl"));
    b_mod = NamedButton(this, "b_mod", GetLangText(2050022, QStringLiteral("&Módosít")));
    b_start = NamedButton(this, "b_start", GetLangText(1000380, QStringLiteral("Indítás")));
    b_ok = NamedButton(this, "b_ok", QStringLiteral("Ok"));
    b_cancel = NamedButton(this, "b_cancel", GetLangText(-103, QStringLiteral("&Mégsem")));
    for (TZButton *b : {b_new, b_del, b_mod, b_start})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    page->addLayout(buttons);
    b_ok->hide();
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_start, &QPushButton::clicked, this, [this] { b_startClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Current is read before the list is closed, so the same definition can be focused again if
    // the new list still has it.
    connect(chk_deleted, &QCheckBox::toggled, this, [this] { Reload(Current().id); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    resize(560, 420);
    // Needs the view, the check box and the buttons, so it runs after all of them exist.
    Reload(0);
    FinishCreate();
}

// Defined here because the header only forward declares the types its unique_ptr members hold, and
// deleting them needs the full types.
Treport_frm::~Treport_frm() = default;

// An id of 0 asks for no particular row. The list is closed before the call, so after a failure it
// stays closed and UpdateButtons turns off changing, starting and deleting.
void Treport_frm::Reload(int id)
{
    QVariantMap doc;
    if (chk_deleted->isChecked())
        doc.insert(QStringLiteral("pdeleted"), QStringLiteral("y"));
    try {
        m_list->Close();
        m_list->LoadJsonResult(rpCall("get_report", {qiro::frontoffice::ScheduleDocument(doc)}));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // r is a record position in the data set, while the view counts rows in its own order.
    // indexOfPosition translates one way and RowPosition the other; mixing them would pick a wrong
    // definition.
    for (int r = 0; id > 0 && m_list->Active() && r < m_list->RecordCount(); ++r)
        if (m_list->ValueAt(r, m_list->FieldByName(QStringLiteral("REPORT_ID"))).toInt() == id)
            tv->SetFocusedRowIndex(tv->Engine().indexOfPosition(r));
    // Falls back to the first row so that the buttons have something to act on.
    if (tv->FocusedRowIndex() < 0 && m_list->Active() && m_list->RecordCount() > 0)
        tv->SetFocusedRowIndex(0);
    UpdateButtons();
}

// Without a focused row the result is a default definition, whose id 0 is what the callers test
// for. The users stay empty here; b_modClick fetches them.
TReportDefinition Treport_frm::Current() const
{
    TReportDefinition r;
    const int row = tv->FocusedRowIndex();
    if (!m_list->Active() || row < 0 || row >= m_list->RecordCount())
        return r;
    const int p = tv->RowPosition(row);
    const auto at = [this, p](const char *field) { return m_list->ValueAt(p, m_list->FieldByName(QLatin1String(field))); };
    r.id = at("REPORT_ID").toInt();
    r.name = at("REPORT_NAME").toString();
    r.definition = at("DEFINITION").toString();
    r.style = at("HTML_STYLE").toString();
    r.header = at("HTML_HEADER").toString();
    r.footer = at("HTML_FOOTER").toString();
    r.exportBody = at("EXPORT_BODY").toString() == u"y";
    // A null type has to become -1, since toInt would turn it into 0 and so into an xlsx
    // attachment.
    r.exportType = at("EXPORT_TYPE").isNull() ? -1 : at("EXPORT_TYPE").toInt();
    r.interval = at("REPORT_INTERVAL").toInt();
    r.ziz = at("ZIZ").toString() == u"y";
    return r;
}

void Treport_frm::UpdateButtons()
{
    const int row = tv->FocusedRowIndex();
    const bool hasRow = m_list->Active() && row >= 0 && row < m_list->RecordCount();
    // DELETED is empty for a live definition; b_delClick writes "y" into it. Deleted ones can be
    // neither changed nor started.
    const bool live = hasRow && m_list->ValueAt(tv->RowPosition(row), m_list->FieldByName(QStringLiteral("DELETED")))
                                    .toString()
                                    .isEmpty();
    b_mod->setEnabled(live);
    b_start->setEnabled(live);
    // Stays enabled on a deleted row too, because the same button restores it.
    b_del->setEnabled(m_list->Active() && m_list->RecordCount() > 0);
}

void Treport_frm::b_newClick()
{
    // The defaults open the dialog with id 0 and interval 0, which shows as "Every day".
    TReportDefinition report;
    if (EditReportDefinition(report, this))
        Reload(0);
}

void Treport_frm::b_modClick()
{
    TReportDefinition report = Current();
    if (report.id <= 0)
        return;
    // The recipients come from a call of their own. If it fails, editing stops, because the dialog
    // would show nobody ticked and OK would then store the definition without its recipients.
    try {
        TZRpcClientDBDataset users;
        users.LoadJsonResult(rpCall("get_report_users", {report.id}));
        for (int r = 0; r < users.RecordCount(); ++r)
            report.users << users.ValueAt(r, users.FieldByName(QStringLiteral("CUS_LINK_ID"))).toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    if (EditReportDefinition(report, this))
        Reload(report.id);
}

// Works as a switch: a live definition is marked deleted and a deleted one restored, each after
// its own question. The row itself is never removed here.
void Treport_frm::b_delClick()
{
    const int row = tv->FocusedRowIndex();
    if (!b_del->isEnabled() || row < 0)
        return;
    const int p = tv->RowPosition(row);
    const int id = m_list->ValueAt(p, m_list->FieldByName(QStringLiteral("REPORT_ID"))).toInt();
    const bool deleted = !m_list->ValueAt(p, m_list->FieldByName(QStringLiteral("DELETED"))).toString().isEmpty();
    const int answer = deleted ? AppMessageDlgByID(1001095, mtConfirmation, mbYes | mbNo, QStringLiteral("Visszaállítja a tételt?"))
                               : AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo, QStringLiteral("Törli a tételt?"));
    if (answer != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TZRpcClientDBQuery *q = dm->Q();
    q->Close();
    // The block commits by itself, so no separate commit follows the call.
    q->SetSql({QStringLiteral("begin update report set deleted = :pdeleted where report_id = :preport_id; commit; end;")});
    // The query comes from the data module, so it is closed, given its SQL and emptied of
    // parameters before the two values are bound.
    q->SetParams(qiro::Params());
    // A null clears the mark and restores the definition; "y" sets it.
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pdeleted"), deleted ? QVariant() : QVariant(QStringLiteral("y")));
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("preport_id"), id);
    try {
        q->ExecSQL();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // Runs after a failed update as well, so the list shows what the server really holds.
    Reload(id);
}

void Treport_frm::b_startClick()
{
    const TReportDefinition report = Current();
    // The button state is checked too, so a direct call cannot start a deleted definition either.
    if (report.id <= 0 || !b_start->isEnabled())
        return;
    auto wait = std::make_unique<Tfrm_Connecting>(this);
    wait->setWindowTitle(QStringLiteral("Generating report to mail ..."));
    // The call below blocks the event loop, so the notice is painted at once. It is left out when
    // the list itself is not on screen.
    if (isVisible()) {
        wait->show();
        wait->repaint();
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    QString jobId;
    try {
        // Without a data module the brand, site, terminal and user go out as 0.
        const QVariant reply = rpCall(
            "send_one_report",
            {qiro::frontoffice::ScheduleDocument({{QStringLiteral("report_id"), report.id},
                                                  {QStringLiteral("brand_id"), dm ? dm->CurrentBrandId() : 0},
                                                  {QStringLiteral("site_id"), dm ? dm->CurrentSiteId() : 0},
                                                  {QStringLiteral("terminal_id"), dm ? dm->TerminalRecord().terminal_id : 0},
                                                  {QStringLiteral("user_id"), dm ? dm->LoggedUserData().id : 0}})});
        // The first item of the reply, as text; empty without one.
        if (JsonCount(reply) > 0) {
            QVariant first;
            JsonGetItem(reply, 0, first);
            jobId = JsonToStrDef(first);
        }
    } catch (const EZClientError &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    // Takes the notice away before the jobs view opens; otherwise it would stay up until this
    // method ends. jobId may be empty at this point.
    wait.reset();
    TPartsServices::ShowServerJobsView(this, jobId, false);
}
