/*
 * Sets a vehicle's register values beside its own in a grid, sends the ticked ones to the server
 * or hands the rows to a caller. The three entry functions at the end share edOpen, which builds
 * the window, loads the data and then saves, shows or collects. A load fills the in-memory table
 * on which the grid, the filter and the save all work; its flg column, "y" or "n", carries the
 * choice for a row. A posted row leads to updateSave, which sets the state of the Save button, and
 * the silent save relies on that state although no window is shown. Result takes the outcome of
 * load and save back to the caller.
 */
#include "vehicles/register/edatacz.h"

#include "base/jsondoc.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "vehicles/register/vhcui_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using qiro::masterdata::RegisterSession;

namespace {

// The position is one of the table, not a row of the grid; a field the table lacks gives an empty
// text.
QString edValue(TDataSet *set, int position, const char *field)
{
    TField *f = set->FindField(QLatin1String(field));
    return f ? set->ValueAt(position, f).toString() : QString();
}

TZButton *edButton(QWidget *parent, const char *name, const char *text)
{
    auto *b = new TZButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    return b;
}

} // namespace

// Only the first slash splits the text, and the part behind it counts when the part before is
// empty, unreadable or 0. With one decimal "95.46/97" gives 95.5, while "/97" and "abc/97" both
// give 97. The C locale keeps the decimal point independent of the user's language settings.
double ParseEdataNumber(const QString &text, int decimals)
{
    QString value = text;
    QString alternative;
    bool hasAlternative = false;
    const qsizetype slash = value.indexOf(u'/');
    if (slash >= 0) {
        alternative = value.mid(slash + 1).trimmed();
        hasAlternative = true;
        value = value.left(slash);
    }
    const auto number = [](const QString &t) {
        bool ok = false;
        const double d = QLocale::c().toDouble(t.trimmed(), &ok);
        return ok ? d : 0.0;
    };
    value = value.trimmed();
    double result = value.isEmpty() ? (hasAlternative ? number(alternative) : 0.0) : number(value);
    if (result == 0 && hasAlternative)
        return number(alternative);
    return Tdata_mod::RoundDecimals(decimals, result);
}

TedataCZ_frm::TedataCZ_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("edataCZ_frm"));
    setWindowTitle(QStringLiteral("edataCZ"));
    e_vin = new QLineEdit(this);
    e_vin->setObjectName(QStringLiteral("e_vin"));
    e_vin->setReadOnly(true);
    deLastCheck = new QLineEdit(this);
    deLastCheck->setObjectName(QStringLiteral("deLastCheck"));
    deLastCheck->setEnabled(false);
    chk_only_used = new QCheckBox(QStringLiteral("Zobrazit pouze používáné údaje"), this);
    chk_only_used->setObjectName(QStringLiteral("chk_only_used"));
    chk_only_used->setChecked(true);
    btn_load = edButton(this, "btn_load", "Nahrát");
    btn_save = edButton(this, "btn_save", "Uložit");
    btn_save->setEnabled(false);
    btn_close = edButton(this, "btn_close", "Odejít");

    m_items = std::make_unique<TZMemTable>();
    // The check box is read while the filter runs, so a click on it shows only once applyFilter
    // has run the filter again.
    m_items->OnFilterRecord = [this](TDataSet *set, bool &accept) {
        accept = !chk_only_used->isChecked() || !set->FieldByName(QStringLiteral("variable_field"))->IsNull();
    };
    m_items->BeforePost = [](TDataSet *set) {
        // A value neither stored nor given cannot be taken over.
        if (set->FieldByName(QStringLiteral("variable_field"))->AsString().isEmpty() &&
            set->FieldByName(QStringLiteral("value"))->AsString().isEmpty())
            set->FieldByName(QStringLiteral("flg"))->SetValue(QStringLiteral("n"));
    };
    m_items->AfterPost = [this](TDataSet *) { updateSave(); };
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_items.get());
    db_items = new TZcxGridDBTableView(this);
    db_items->setObjectName(QStringLiteral("db_items"));
    db_items->FollowsDataSetCursor = false;
    db_items->OptionsData.Editing = true;
    db_items->OptionsCustomize.ColumnFiltering = false;
    const struct
    {
        const char *field, *caption;
        int width;
    } columns[] = {{"name", "Kód", 120},
                   {"label", "Popis údaje", 220},
                   {"value", "Hodnota", 140},
                   {"qiro_value", "Hodnota Qiro", 140},
                   {"flg", "Uložit", 60}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = db_items->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(QString::fromUtf8(c.caption));
        column->SetWidth(c.width);
        // All columns start read-only; flg alone is opened below, so a tick is the only thing the
        // user can edit.
        column->Editing = false;
    }
    TZcxGridDBColumn *name = db_items->ColumnByFieldName(QStringLiteral("name"));
    name->SetSortOrder(qiro::grid::SortOrder::Ascending);
    name->SetSortIndex(0);
    TZcxGridDBColumn *flg = db_items->ColumnByFieldName(QStringLiteral("flg"));
    flg->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    // updateSave, btn_saveClick and the cell painting compare flg with exactly this "y".
    flg->CheckedValue = QStringLiteral("y");
    flg->UncheckedValue = QStringLiteral("n");
    flg->Editing = true;
    db_items->OnCustomDrawCell = [this](int row, int column, bool, QColor &, QColor &brush) {
        // The vehicle's value that a ticked row will replace.
        const TZcxGridDBColumn *current = db_items->ColumnByFieldName(QStringLiteral("qiro_value"));
        // The grid is sorted by name, so the drawn row has to be turned into a table position
        // before its flg can be read.
        const int position = db_items->RowPosition(row);
        if (current && column == current->Index() && position >= 0 &&
            edValue(m_items.get(), position, "flg") == u"y")
            brush = Qt::red;
    };
    db_items->SetDataSource(m_source.get());

    auto *head = new QFormLayout;
    head->addRow(vhcText(1004068, "VIN.number"), e_vin);
    head->addRow(QStringLiteral("Poslední kontrola údajů:"), deLastCheck);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_load);
    buttons->addWidget(chk_only_used);
    buttons->addStretch(1);
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(db_items, 1);
    layout->addLayout(buttons);
    resize(760, 480);
    connect(btn_load, &QPushButton::clicked, this, [this] { btn_loadClick(); });
    connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(true); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(chk_only_used, &QCheckBox::clicked, this, [this] { applyFilter(); });
    FinishCreate();
}

// The grid is a child widget and is destroyed only after the members, so it must let go of
// m_source before that is freed.
TedataCZ_frm::~TedataCZ_frm()
{
    db_items->SetDataSource(nullptr);
}

// The table does not notice a change of the check box; switching the filter off and on makes it
// judge the records again.
void TedataCZ_frm::applyFilter()
{
    if (!m_items->Active())
        return;
    m_items->SetFiltered(false);
    m_items->SetFiltered(true);
    db_items->ApplyArrangement();
}

// Rows hidden by the filter count too, because Rows lifts it: a ticked row that is out of sight
// still enables Save. Without an open table there are no rows and Save is disabled.
void TedataCZ_frm::updateSave()
{
    bool any = false;
    TField *flg = m_items->FindField(QStringLiteral("flg"));
    for (const QVariantMap &row : Rows())
        any = any || (flg && row.value(QStringLiteral("flg")).toString() == u"y");
    btn_save->setEnabled(any);
    // The red marking depends on flg in another column, so the whole view is repainted and not
    // just the edited cell.
    db_items->viewport()->update();
}

QList<QVariantMap> TedataCZ_frm::Rows() const
{
    QList<QVariantMap> out;
    if (!m_items->Active())
        return out;
    // The filter is lifted while the rows are read and then put back as it was, so callers may use
    // this with the filter on or off.
    const bool filtered = m_items->Filtered();
    m_items->SetFiltered(false);
    for (int i = 0; i < m_items->RecordCount(); ++i) {
        QVariantMap row;
        for (int f = 0; f < m_items->FieldCount(); ++f)
            row.insert(m_items->Fields(f)->FieldName(), m_items->ValueAt(i, m_items->Fields(f)));
        out << row;
    }
    m_items->SetFiltered(filtered);
    return out;
}

void TedataCZ_frm::btn_loadClick()
{
    const QVariant reply = RegisterSession()->Call(QStringLiteral("edatacz_interface.getCarDatas"), {e_vin->text()});
    const QString message = JsonReadStr(reply, QStringLiteral("message"));
    if (!message.isEmpty())
        AppMessageDlg(message, mtInformation, mbOK);
    // A reply without columns leaves the rows of an earlier load, and Result, as they were.
    if (reply.isNull() || !reply.isValid() || reply.toString() == u"None" || JsonReadVar(reply, QStringLiteral("cols")).isNull())
        return;
    TZRpcClientDBDataset loaded;
    loaded.LoadJsonResult(reply);
    // The grid is detached while the table is closed and refilled, so it never draws from a
    // half-built table.
    db_items->SetDataSource(nullptr);
    m_items->Close();
    m_items->SetFiltered(false);
    m_items->CopyFromDataSet(&loaded);
    m_items->Open();
    db_items->SetDataSource(m_source.get());
    if (m_items->RecordCount() > 0) {
        // The filter is still off here, so position 0 is the first row of the reply, even one that
        // the filter would hide.
        const QString lastCheck = edValue(m_items.get(), 0, "last_check");
        if (!lastCheck.isEmpty())
            deLastCheck->setText(lastCheck);
        applyFilter();
        updateSave();
        // Only the "nothing loaded" state is changed: the load that follows a save must not
        // overwrite the id the save has just stored.
        if (Result == -1)
            Result = 0;
    }
}

void TedataCZ_frm::btn_saveClick(bool fromButton)
{
    QVariant doc;
    JsonNewObject(doc);
    int values = 0;
    int carId = 0;
    for (const QVariantMap &row : Rows()) {
        // Taken before the row is tested, so unticked rows supply it as well; the id of the last
        // row is the one sent.
        carId = row.value(QStringLiteral("car_id")).toInt();
        const QString name = row.value(QStringLiteral("variable_field")).toString();
        // A ticked row the system cannot store has no name to be sent under.
        if (row.value(QStringLiteral("flg")).toString() != u"y" || name.isEmpty())
            continue;
        // The vehicle's field name is the key. Of three ticked rows, one of them without a
        // variable_field, two values are sent.
        JsonPut(doc, name, row.value(QStringLiteral("value")).toString());
        ++values;
    }
    if (values == 0)
        return;
    btn_save->setEnabled(false);
    JsonPut(doc, QStringLiteral("PCAR_ID"), carId);
    JsonPut(doc, QStringLiteral("PVIN_NUMBER"), e_vin->text());
    QVariant reply;
    try {
        reply = RegisterSession()->Call(QStringLiteral("edatacz_interface.setCarDatas"), {doc});
    } catch (const EZClientDBError &e) {
        // The server's refusal is the user's to read; the ticks stay for another try.
        AppMessageDlg(Tdata_mod::ServerRefusalText(QString::fromUtf8(e.what()), e.ErrorCode()), mtError, mbOK);
        btn_save->setEnabled(true);
        return;
    }
    // With fromButton the rows are loaded again to show the stored state; the silent save passes
    // false, as nobody would see them.
    Result = JsonReadInt(reply, QStringLiteral("PNEW_ID"));
    if (Result > 0 && fromButton)
        btn_loadClick();
}

namespace {

// With chosen given the window is a chooser: Save and Load are hidden and the close button accepts
// instead of rejecting. silentSave returns before the window could be shown.
int edOpen(const QString &vin, bool show, bool silentSave, QList<QVariantMap> *chosen)
{
    TedataCZ_frm w(QApplication::activeWindow());
    w.e_vin->setText(vin);
    if (chosen) {
        w.btn_save->hide();
        w.btn_load->hide();
        w.btn_close->setText(QStringLiteral("OK"));
        // This finds the connection only because the constructor made it with the same member
        // function pointer; a connection to a lambda would stay and reject the window first.
        QObject::disconnect(w.btn_close, &QPushButton::clicked, &w, &QDialog::reject);
        QObject::connect(w.btn_close, &QPushButton::clicked, &w, &QDialog::accept);
    }
    // Only a text of full VIN length is looked up; with any other the window opens empty.
    if (vin.size() == 17)
        w.btn_loadClick();
    if (silentSave) {
        // The button is enabled when the load brought at least one row already ticked; otherwise
        // Result stays 0 after a load with rows and -1 without.
        if (w.btn_save->isEnabled())
            w.btn_saveClick(false);
        return w.Result;
    }
    // All rows are handed over, unticked ones included; the caller has to look at flg.
    if (show && w.exec() == QDialog::Accepted && chosen)
        *chosen = w.Rows();
    return w.Result;
}

} // namespace

int ShowEdataCZ(const QString &vin)
{
    return edOpen(vin, true, false, nullptr);
}

int SaveEdataCZSilently(const QString &vin)
{
    return edOpen(vin, false, true, nullptr);
}

bool ChooseEdataCZValues(const QString &vin, QList<QVariantMap> &rows)
{
    QList<QVariantMap> chosen;
    edOpen(vin, true, false, &chosen);
    // Cancelling and confirming an empty grid both end here, and the caller's list stays
    // untouched.
    if (chosen.isEmpty())
        return false;
    rows = chosen;
    return true;
}
