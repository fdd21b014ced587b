/*
 * Shows a list of importer data transmission limitations, lets the user filter it, and opens
 * single records for creating, modifying or viewing. Search turns the filter controls into a
 * document through FilterDocument, sends it to the server and loads the reply into m_rows, which
 * feeds the grid through m_source. Whenever the focused row changes, updateButtons reads it
 * through currentRow and sets m_currentId and the enabled buttons, so the log and modify actions
 * follow the focus. The record dialog works on a copy made by plRecord, and a successful save is
 * followed by a new Search. Modifying takes a record lock first and releases it once the dialog
 * ends.
 */
#include "exchange/reports/pdplimitations.h"

#include "admin/mixedlog.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "crm/importerpdp.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/desks/deskgrid.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

using namespace qiro::exchange;

namespace {

// The literals are UTF-8 and hold Hungarian accented letters, so they are converted with fromUtf8;
// a Latin-1 conversion would garble them.
QString plText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The edit right is asked for before a record is created or modified. Either of the two rights is
// enough to open the list.
const QString kEditRight = QStringLiteral("importer_pdp_limitation_edit");
const QString kViewRight = QStringLiteral("importer_pdp_limitation_view");

// The document references of a row, in the order of the limitation window's tabs.
const struct
{
    // For one reference, number names the row's field with the readable document number, and key
    // the field that identifies the document. integerKey tells plRecord whether that key is handed
    // on as an integer or as a string, as with the guid fields.
    const char *number, *key;
    bool integerKey;
} kRefs[pdpRefCount] = {{"invoice_number", "invoice_guid", false},
                        {"repair_order_number", "repair_order_id", true},
                        {"new_vehicle_order_no", "new_vehicle_guid", false},
                        {"used_vehicle_order_no", "used_vehicle_guid", false},
                        {"vehicle_negotiation_number", "vehicle_negotiation_id", true}};

} // namespace

// Builds the controls, the grid and the layout, then connects the signals. Four filter fields
// carry a dynamic property "value" next to their text: 0 means nothing was chosen, above 0 means
// the text comes from a chooser. The choosers set it, typing resets it, and FilterDocument relies
// on it, so a new way of filling these fields has to keep the property in step.
Timporter_pdp_limitation_frm::Timporter_pdp_limitation_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("importer_pdp_limitation_frm"));
    setWindowTitle(plText(4000366, "Importőri adatszolgáltatás korlátozások"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    const auto edit = [this](const char *name, bool upper) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        if (upper)
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                // setText moves the cursor to the end, so its place is kept and restored;
                // otherwise a letter typed in the middle would throw the user to the end of the
                // text. With "AC" changed to "AbC" the cursor is at 2, and it is at 2 again after
                // the text becomes "ABC". setText does not emit textEdited, so the handler does
                // not call itself.
                const int at = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(at);
            });
        return e;
    };
    eb_repair_order_number = edit("eb_repair_order_number", true);
    eb_invoice_number = edit("eb_invoice_number", true);
    eb_vehicle_negotiation_number = edit("eb_vehicle_negotiation_number", true);
    cmbe_new_vehicle_order_no = edit("cmbe_new_vehicle_order_no", true);
    cmbe_used_vehicle_order_no = edit("cmbe_used_vehicle_order_no", true);
    eb_memo = edit("eb_memo", false);
    for (auto [target, name] : {std::pair{&cmbe_record_create_user, "cmbe_record_create_user"},
                                std::pair{&cmbe_record_modify_user, "cmbe_record_modify_user"}}) {
        auto *e = new TZComboEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(50);
        *target = e;
    }
    // The combo edits hold a value besides their text: none until one is chosen.
    for (QLineEdit *e : {cmbe_new_vehicle_order_no, cmbe_used_vehicle_order_no,
                         static_cast<QLineEdit *>(cmbe_record_create_user),
                         static_cast<QLineEdit *>(cmbe_record_modify_user)})
        e->setProperty("value", 0);
    const auto date = [this](const char *name) {
        auto *d = new TZDateEdit(this);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    de_create_from = date("de_create_from");
    de_create_to = date("de_create_to");
    de_modify_from = date("de_modify_from");
    de_modify_to = date("de_modify_to");
    const auto box = [this](const char *name, int id, const char *caption) {
        auto *b = new QCheckBox(plText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        // Three states are needed because the filter has three meanings: checked asks for "Y",
        // unchecked for "N", and the partial state it starts in leaves the criterion out.
        b->setTristate(true);
        b->setCheckState(Qt::PartiallyChecked);
        return b;
    };
    cb_disable_transmission =
        box("cb_disable_transmission", 9910071, "Importőri adatszolgáltatásban bizonylat küldés tiltott");
    cb_hide_customer = box("cb_hide_customer", 9910072, "Importőri adatszolgáltatásban partneradat küldés tiltott");
    b_search = ExchangeButton(this, "b_search", plText(1001327, "&Keresés"));
    b_search->setDefault(true);
    b_new = ExchangeButton(this, "b_new", plText(1000032, "Új"));
    b_modify = ExchangeButton(this, "b_modify", plText(9910073, "Módosít"));
    b_list = ExchangeButton(this, "b_list", plText(9910074, "&Listáz"));
    b_log = ExchangeButton(this, "b_log", plText(9910075, "&Napló"));
    b_close = ExchangeButton(this, "b_close", plText(1005009, "Kilép"));

    auto *gridBox = new TZcxGrid(this);
    grid = gridBox->CreateView();
    grid->setObjectName(QStringLiteral("grid"));
    const struct
    {
        const char *field;
        int id;
        const char *caption;
        // Columns marked here hold "Y" or "N" and are drawn as check boxes; Search gives them the
        // values that count as checked and unchecked. A new check column must be added to the list
        // there as well.
        bool check;
    } cols[] = {{"pdp_disable_data_transmission", 9910076, "Bizonylat küldés tiltott", true},
                {"pdp_hide_customer_data", 9910077, "Partneradat küldés tiltott", true},
                {"record_create_date", 9910078, "Rögzítés dátum", false},
                {"create_user_name", 9910079, "Rögzítő ügyintéző", false},
                {"record_modify_date", 9910080, "Módosítás dátum", false},
                {"modify_user_name", 9910081, "Módosító ügyintéző", false},
                {"invoice_number", 9910082, "Számla", false},
                {"repair_order_number", 9910083, "Munkalap", false},
                {"vehicle_negotiation_number", 9910084, "Tárgyalási n.szám", false},
                {"new_vehicle_order_no", 9910085, "UGK rend. szám", false},
                {"used_vehicle_order_no", 9910086, "HGK rend. szám", false},
                {"memo", 9910087, "Megjegyzés", false},
                {"deleted", 1000267, "Törölt", true},
                {"id", 9910016, "ID", false}};
    for (const auto &c : cols) {
        TZcxGridDBColumn *col = grid->CreateColumn();
        col->setObjectName(QStringLiteral("grid_") + QLatin1String(c.field));
        col->SetFieldName(QLatin1String(c.field));
        col->SetCaption(plText(c.id, c.caption));
        if (c.check)
            col->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    }
    TZcxGridDBColumn *idColumn = grid->ColumnByFieldName(QStringLiteral("id"));
    // The id is hidden both in the grid and in the column chooser. This does not affect
    // m_currentId, since currentRow reads the dataset's fields and not the visible columns.
    idColumn->SetVisible(false);
    idColumn->SetVisibleForCustomization(false);
    grid->SetDataSource(m_source.get());
    grid->installEventFilter(this);

    auto *filters = new QGridLayout;
    // Puts a label, its field and an optional second widget in three neighbouring cells, so a
    // block started at column 0 takes 0 to 2 and the next can start at 3. The buddy makes a
    // caption's & shortcut jump to the field.
    const auto row = [&](int r, int c, int id, const char *caption, QWidget *w1, QWidget *w2 = nullptr) {
        auto *label = new QLabel(plText(id, caption), this);
        label->setBuddy(w1);
        filters->addWidget(label, r, c);
        filters->addWidget(w1, r, c + 1);
        if (w2)
            filters->addWidget(w2, r, c + 2);
    };
    row(0, 0, 9910088, "Munkalap &szám", eb_repair_order_number);
    row(1, 0, 9910089, "Számla szám", eb_invoice_number);
    row(2, 0, 9910090, "Tárgyalási napló szám", eb_vehicle_negotiation_number);
    b_new_order_search = ExchangeButton(this, "b_new_order_search", QStringLiteral("..."));
    b_used_order_search = ExchangeButton(this, "b_used_order_search", QStringLiteral("..."));
    row(3, 0, 9910085, "UGK rend. szám", cmbe_new_vehicle_order_no, b_new_order_search);
    row(4, 0, 9910086, "HGK rend. szám", cmbe_used_vehicle_order_no, b_used_order_search);
    row(0, 3, 9910078, "Rögzítés dátum", de_create_from, de_create_to);
    row(1, 3, 9910080, "Módosítás dátum", de_modify_from, de_modify_to);
    row(2, 3, 9910079, "Rögzítő ügyintéző", cmbe_record_create_user);
    row(3, 3, 9910081, "Módosító ügyintéző", cmbe_record_modify_user);
    row(4, 3, 9910087, "Megjegyzés", eb_memo);
    auto *boxes = new QHBoxLayout;
    auto *flags = new QVBoxLayout;
    flags->addWidget(cb_disable_transmission);
    flags->addWidget(cb_hide_customer);
    boxes->addLayout(flags, 1);
    boxes->addWidget(b_search, 0, Qt::AlignBottom);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_list, b_log})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(boxes);
    layout->addWidget(gridBox, 1);
    layout->addLayout(buttons);
    resize(1300, 700);

    connect(grid, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateButtons(); });
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { View(); });
    // The vehicle search by order number from the typed text; a chosen vehicle's order number is shown.
    for (auto [button, edit, kind] : {std::tuple{b_new_order_search, cmbe_new_vehicle_order_no, u'U'},
                                      std::tuple{b_used_order_search, cmbe_used_vehicle_order_no, u'H'}})
        connect(button, &QPushButton::clicked, this, [edit, kind] {
            // The typed text goes in as the order number, and the same variable is read back after
            // a successful search. When the search returns false, the field and its value stay as
            // they were.
            QString order = edit->text(), vin, plate, motor, carId, factory;
            QChar chosenKind(kind);
            if (VhcOrderNoSearchShort(order, vin, plate, motor, carId, chosenKind, factory, false, false,
                                      false, false, -1, 0, 0, false)) {
                edit->setText(order);
                // FilterDocument sends the order only with a value above 0, so a chosen vehicle
                // whose id is empty or not a number still gets 1: "57" gives 57, while "" converts
                // to 0 and is raised to 1. The value serves only as a mark here, as the filter
                // sends the order number. The setText before it does not emit textEdited, so the
                // handler that resets the value does not run.
                edit->setProperty("value", std::max(carId.toInt(), 1));
            }
        });
    // A worker chosen by the typed text gives a user edit its value.
    for (TZComboEdit *edit : {cmbe_record_create_user, cmbe_record_modify_user})
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, edit] {
            QString name;
            // An id of 0 or less means no worker was taken, and both the text and the earlier
            // value are kept.
            const int id = TNeighbourServices::ChooseWorker(this, edit->text().trimmed(), name);
            if (id <= 0)
                return;
            edit->setText(name);
            edit->setProperty("value", id);
        });
    // Typing in a combo edit drops the value chosen before.
    for (QLineEdit *edit : {cmbe_new_vehicle_order_no, cmbe_used_vehicle_order_no,
                            static_cast<QLineEdit *>(cmbe_record_create_user),
                            static_cast<QLineEdit *>(cmbe_record_modify_user)})
        connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setProperty("value", 0); });
    connect(b_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(b_new, &QPushButton::clicked, this, [this] { NewOrModify(false); });
    connect(b_modify, &QPushButton::clicked, this, [this] { NewOrModify(true); });
    // The id is read at the time of the click, so the log belongs to the row focused then; without
    // a current record nothing opens.
    connect(b_log, &QPushButton::clicked, this, [this] {
        if (m_currentId > 0)
            ShowMixedLog(QStringLiteral("IMPORTER_PDP_LIMITATION"), m_currentId, windowTitle());
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // No rows are loaded yet, so this leaves the list, log and modify buttons disabled until a
    // search brings some.
    updateButtons();
    FinishCreate();
}

Timporter_pdp_limitation_frm::~Timporter_pdp_limitation_frm() = default;

// Collects only the criteria that are set; an empty field adds no key. The optional selective
// output tells whether at least one of them narrows the search enough to skip the warning in
// Search, and it may be null when the caller does not need it.
QVariant Timporter_pdp_limitation_frm::FilterDocument(bool *selective) const
{
    qiro::NamedValueDocument doc;
    bool any = false;
    const auto flag = [&](const char *key, QCheckBox *b) {
        if (b->checkState() == Qt::PartiallyChecked)
            return;
        const bool on = b->checkState() == Qt::Checked;
        doc.add(QLatin1String(key), on ? QStringLiteral("Y") : QStringLiteral("N"));
        // Only "Y" counts as selective. With one box unchecked and nothing else set, the document
        // holds "N" for it, yet selective stays false and Search asks the user first.
        any = any || on;
    };
    flag("list_importer_pdp_limitation_disable_data_transmission", cb_disable_transmission);
    flag("list_importer_pdp_limitation_hide_customer_data", cb_hide_customer);
    // The combo edits send their value only, and only when they hold one.
    // A chosen user is sent by id; a user alone is no selective filter.
    const auto valued = [&](const char *key, QLineEdit *e) {
        // Both text and value are required: a name typed without choosing a worker has the value 0
        // and is left out, and so is a chosen worker whose text is now empty.
        const int value = e->property("value").toInt();
        if (!e->text().isEmpty() && value > 0)
            doc.add(QLatin1String(key), value);
    };
    valued("record_create_user_id", cmbe_record_create_user);
    valued("record_modfify_user_id", cmbe_record_modify_user);
    const auto bound = [&](const char *key, TZDateEdit *e) {
        const QDate d = DeskDay(e);
        // Each end of a range is checked by itself, so a range may be open on either side. An
        // empty date is invalid and adds nothing.
        if (d.isValid()) {
            doc.add(QLatin1String(key), d.toString(QStringLiteral("yyyy-MM-dd")));
            any = true;
        }
    };
    bound("record_create_date_from", de_create_from);
    bound("record_create_date_to", de_create_to);
    bound("record_modify_date_from", de_modify_from);
    bound("record_modify_date_to", de_modify_to);
    const auto textFilter = [&](const char *key, QLineEdit *e) {
        if (!e->text().isEmpty()) {
            doc.add(QLatin1String(key), e->text());
            any = true;
        }
    };
    textFilter("memo", eb_memo);
    // A chosen vehicle order is sent by its number, the key the limitations keep it under.
    const auto order = [&](const char *key, QLineEdit *e) {
        // A number that was only typed has the value 0 and is not sent, nor does it make the
        // filter selective; the vehicle has to be picked with the button beside the field.
        if (!e->text().isEmpty() && e->property("value").toInt() > 0) {
            doc.add(QLatin1String(key), e->text());
            any = true;
        }
    };
    order("new_vehicle_order_no", cmbe_new_vehicle_order_no);
    order("used_vehicle_order_no", cmbe_used_vehicle_order_no);
    textFilter("invoice_number", eb_invoice_number);
    textFilter("repair_order_number", eb_repair_order_number);
    textFilter("vehicle_negotiation_number", eb_vehicle_negotiation_number);
    if (selective)
        *selective = any;
    return QVariant(doc);
}

// Runs the filter and reloads the grid, keeping the focus at about the same position. It is also
// called after a record was saved, so the warning about too few criteria can appear then too.
void Timporter_pdp_limitation_frm::Search()
{
    bool selective = false;
    const QVariant doc = FilterDocument(&selective);
    // Yes means the user wants to add criteria, so the search is dropped; No goes on with the wide
    // search.
    if (!selective &&
        AppMessageDlg(plText(1001093, "Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő feltételt?"),
                      mtConfirmation, mbYes | mbNo) == mrYes)
        return;
    const int position = grid->FocusedRowIndex();
    // Loading can move the grid's focus while the rows are being replaced. The flag makes
    // updateButtons return at once until the new rows are in and a row is selected, and it has to
    // be cleared on the error path too, or the buttons would stop following the focus.
    m_updating = true;
    try {
        m_rows->LoadJsonResult(MainSession()->Call(
            QStringLiteral("ImporterPdpLimitationInterface.get_importer_pdp_limitation_data"), {doc}));
    } catch (const Exception &e) {
        m_updating = false;
        TZAppEventsList::HandleException(this, e);
        return;
    }
    FormatGridColumns(grid, 2);
    for (const char *field : {"pdp_disable_data_transmission", "pdp_hide_customer_data", "deleted"}) {
        TZcxGridDBColumn *c = grid->ColumnByFieldName(QLatin1String(field));
        c->CheckedValue = QStringLiteral("Y");
        c->UncheckedValue = QStringLiteral("N");
    }
    grid->ApplyArrangement();
    // The old position is forced into the new range: position 7 with 5 rows left selects row 4,
    // and -1, when nothing was focused, selects row 0. An empty result selects nothing.
    if (grid->RowCount() > 0)
        SelectGridRow(grid, std::min(std::max(position, 0), grid->RowCount() - 1));
    m_updating = false;
    updateButtons();
    grid->setFocus();
}

// Copies the focused record into a map with lower case field names, so lookups do not depend on
// the case the dataset reports. Without a focused row the map is empty; the id then reads as 0 and
// the texts as empty, which the callers treat as no record.
QVariantMap Timporter_pdp_limitation_frm::currentRow() const
{
    QVariantMap row;
    if (!m_rows->Active() || m_rows->IsEmpty() || grid->FocusedRowIndex() < 0)
        return row;
    for (int i = 0; i < m_rows->FieldCount(); ++i)
        row.insert(m_rows->Fields(i)->FieldName().toLower(), m_rows->Fields(i)->Value());
    return row;
}

// The one place that derives m_currentId from the grid. It must run after each change of rows or
// focus, because the log and modify actions use the stored id.
void Timporter_pdp_limitation_frm::updateButtons()
{
    if (m_updating)
        return;
    const QVariantMap row = currentRow();
    m_currentId = row.value(QStringLiteral("id")).toInt();
    const bool rows = m_rows->Active() && !m_rows->IsEmpty();
    b_list->setEnabled(rows);
    b_log->setEnabled(rows);
    // Only a row whose deleted field is exactly "N" can be modified; a deleted record can still be
    // viewed and its log opened.
    b_modify->setEnabled(m_currentId > 0 && row.value(QStringLiteral("deleted")).toString() == QLatin1String("N"));
}

namespace {

// Turns a grid row into the record the dialog takes, independent of the dataset from then on.
TImporterPdpLimitation plRecord(const QVariantMap &row)
{
    TImporterPdpLimitation r;
    r.id = row.value(QStringLiteral("id")).toInt();
    r.guid = row.value(QStringLiteral("guid")).toString();
    r.memo = row.value(QStringLiteral("memo")).toString();
    // The record marks deletion with "Y" or an empty string, while the row holds "Y" or "N"; "N"
    // therefore becomes empty.
    r.deleted = row.value(QStringLiteral("deleted")).toString() == QLatin1String("Y") ? QStringLiteral("Y") : QString();
    r.disableTransmission = row.value(QStringLiteral("pdp_disable_data_transmission")).toString();
    r.hideCustomerData = row.value(QStringLiteral("pdp_hide_customer_data")).toString();
    for (int k = 0; k < pdpRefCount; ++k) {
        r.refs[k].text = row.value(QLatin1String(kRefs[k].number)).toString();
        const QVariant key = row.value(QLatin1String(kRefs[k].key));
        // The key is given its type here whatever the row holds: a missing integer key becomes 0
        // and a missing guid an empty string.
        r.refs[k].key = kRefs[k].integerKey ? QVariant(key.toInt()) : QVariant(key.toString());
    }
    return r;
}

} // namespace

// Opens the record dialog for a new record (mode 0) or the focused one (mode 1), after checking
// the edit right. The list is reloaded only when the dialog reports success; otherwise just the
// buttons are refreshed.
void Timporter_pdp_limitation_frm::NewOrModify(bool modify)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm->CheckRight(kEditRight))
        return;
    int saved = 0;
    bool done = false;
    if (modify) {
        const QVariantMap row = currentRow();
        // The same condition as for the modify button, repeated because this method does not
        // depend on the button's state.
        if (m_currentId <= 0 || row.value(QStringLiteral("deleted")).toString() != QLatin1String("N"))
            return;
        // The id is kept in a local variable so that the lock and its release name the same
        // record, even if the focus changes m_currentId while the dialog is open.
        const int id = m_currentId;
        if (!dm->LockRecord(QStringLiteral("IMPORTER_PDP_LIMITATION"), id,
                            windowTitle() + QStringLiteral(" - ") + row.value(QStringLiteral("memo")).toString(),
                            GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
            return;
        try {
            done = ShowImporterPdpLimitationDialog(plRecord(row), 1, &saved);
        } catch (...) {
            dm->UnlockRecord(QStringLiteral("IMPORTER_PDP_LIMITATION"), id);
            throw;
        }
        dm->UnlockRecord(QStringLiteral("IMPORTER_PDP_LIMITATION"), id);
    } else {
        // A new record has no id yet. If the dialog is cancelled, updateButtons below takes the id
        // of the focused row again.
        m_currentId = 0;
        done = ShowImporterPdpLimitationDialog(TImporterPdpLimitation(), 0, &saved);
    }
    if (done) {
        m_currentId = saved;
        Search();
    } else {
        updateButtons();
    }
    grid->setFocus();
}

// Opens the focused row in mode 2, without a record lock and without asking for the edit right.
// The dialog's result is not used, so the list is not reloaded.
void Timporter_pdp_limitation_frm::View()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    ShowImporterPdpLimitationDialog(plRecord(row), 2);
}

// Handles the grid's keys: Insert creates, Ctrl+Enter modifies, Enter views. Returning true ends
// the key's processing here, so an Enter does not travel on to the dialog, where it could press
// the default search button.
bool Timporter_pdp_limitation_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            NewOrModify(false);
            return true;
        }
        // This has to come before the plain Enter test, which does not look at modifiers and would
        // open the view for Ctrl+Enter too. The key is consumed even when modifying is disabled,
        // so it never falls through to viewing.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() & Qt::ControlModifier) {
            if (b_modify->isEnabled())
                NewOrModify(true);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            View();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            // Limitations are never deleted here: the key only tells a user without the right.
            Tdata_mod::Instance()->CheckRight(kEditRight);
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Either right opens the window. With neither, CheckRight is called for both and the window is not
// created.
void ShowImporterPdpLimitationList(QWidget *owner)
{
    if (!HasRight(kViewRight, false) && !HasRight(kEditRight, false)) {
        Tdata_mod *dm = Tdata_mod::Instance();
        dm->CheckRight(kViewRight);
        dm->CheckRight(kEditRight);
        return;
    }
    ShowExchangeModal<Timporter_pdp_limitation_frm>(owner);
}

// Makes the list available under an opener name, so callers can start it without knowing the form
// class. It has to run before that name is used.
void RegisterPdpLimitations()
{
    RegisterExchangeOpener(QStringLiteral("Open_importer_pdp_limitation"), &ShowImporterPdpLimitationList);
}
