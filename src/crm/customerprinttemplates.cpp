/*
 * Shows a partner's printable templates and its earlier prints in two tables, and passes the
 * chosen row on for printing or reprinting. Reload queries the database and cptFill puts each row
 * in a table, keeping the whole record in the first cell; cptCurrent hands that record back when a
 * button is clicked. The print window and the template maintenance are reached by name through
 * TModuleOpeners, so this code has no direct tie to them. The template list depends on the active
 * office application, so a listener on the provider fills the lists again when that changes.
 */
#include "crm/customerprinttemplates.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "documents/dot/dottemplates.h"
#include "masterdata/register/masterregister.h"
#include "office/ovproviders.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One column of a table. The caption is the fallback text handed to GetLangText with textId. The
// cells are filled from the separate field list given to cptFill, so both lists must keep the same
// order.
struct CptColumn
{
    const char *field;
    int textId;
    const char *caption;
};

// Builds a read-only table with single row selection, so the current row alone tells which record
// a button acts on.
QTableWidget *cptTable(QWidget *owner, const char *name, std::initializer_list<CptColumn> columns)
{
    auto *table = new QTableWidget(0, int(columns.size()), owner);
    table->setObjectName(QLatin1String(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList captions;
    for (const CptColumn &c : columns)
        captions << GetLangText(c.textId, QString::fromUtf8(c.caption));
    table->setHorizontalHeaderLabels(captions);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Fills the table with the rows' fields in column order; each row keeps its whole record.
void cptFill(QTableWidget *table, const QList<QVariantMap> &rows, const QStringList &fields)
{
    // Dropping the old rows also drops the selection, so after a refill the first row is current
    // again, not the one chosen before.
    table->setRowCount(0);
    for (const QVariantMap &row : rows) {
        const int r = table->rowCount();
        table->insertRow(r);
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant value = row.value(fields.at(c));
            auto *item = new QTableWidgetItem;
            // This one field is drawn as a check mark: "Y" is checked, anything else, null
            // included, is unchecked. The cell gets no text.
            if (fields.at(c) == QLatin1String("ZENTHO_DEFAULT")) {
                item->setCheckState(value.toString() == QLatin1String("Y") ? Qt::Checked : Qt::Unchecked);
            } else {
                item->setText(value.typeId() == QMetaType::QDateTime
                                  ? value.toDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm"))
                                  : value.toString());
            }
            // The record goes into column 0 only, where cptCurrent looks for it. It also holds
            // fields that have no column, such as SABLON_KIND and FILE_NAME, which printing needs.
            if (c == 0)
                item->setData(Qt::UserRole, row);
            table->setItem(r, c, item);
        }
    }
    if (table->rowCount() > 0)
        table->selectRow(0);
}

// Gives the record of the current row, or an empty map when the table has no current row; callers
// test for the empty map before they print.
QVariantMap cptCurrent(QTableWidget *table)
{
    const int row = table->currentRow();
    return row < 0 || !table->item(row, 0) ? QVariantMap() : table->item(row, 0)->data(Qt::UserRole).toMap();
}

} // namespace

// The tables must exist before the listener is added and before Reload runs, as both end in
// cptFill on them.
TfrmCustomerPrintTemplates::TfrmCustomerPrintTemplates(int partnerId, QWidget *owner)
    : TZForm(owner), m_partnerId(partnerId)
{
    SetName(QStringLiteral("frmCustomerPrintTemplates"));
    setWindowTitle(GetLangText(4300140, QStringLiteral("Partner sablonok")));
    pc_pages = new QTabWidget(this);
    pc_pages->setObjectName(QStringLiteral("pc_pages"));
    tv_templates = cptTable(this, "tv_templates",
                            {{"DESCRIPTION", 2204101, "Sablon megnevezés"},
                             {"SABLON_CODE", 2204109, "Sablon kód"},
                             {"SABLON_ID", 2204131, "Sablon azonosító"},
                             {"DATUM", 2204134, "Módosítás"},
                             {"USER_NAME", 2204105, "Felhasználó"},
                             {"ZENTHO_DEFAULT", 2204141, "Alapértelmezett"}});
    tv_printed = cptTable(this, "tv_printed",
                          {{"PRINT_DATE", 2204142, "Nyomtatva"},
                           {"PRINT_USR_NAME", 2204105, "Felhasználó"},
                           {"DOT_NAME", 2204101, "Sablon megnevezés"},
                           {"DOT_CODE", 2204109, "Sablon kód"},
                           {"DOT_GUID", 2204131, "Sablon azonosító"}});
    pc_pages->addTab(tv_templates, GetLangText(2204132, QStringLiteral("Nyomtatható riportok")));
    pc_pages->addTab(tv_printed, GetLangText(2204133, QStringLiteral("Nyomtatott riportok")));
    b_print = NamedButton(this, "b_print", 2204002, "&Riport nyomtatás");
    b_maintenance = NamedButton(this, "b_maintenance", 2204144, "Sablonok karbantartása");
    b_exit = NamedButton(this, "b_exit", 1000142, "Kilép");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_print);
    buttons->addWidget(b_maintenance);
    buttons->addStretch();
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pc_pages, 1);
    layout->addLayout(buttons);
    connect(b_print, &QAbstractButton::clicked, this, [this] { b_printClick(); });
    connect(b_maintenance, &QAbstractButton::clicked, this, [this] { b_maintenanceClick(); });
    connect(b_exit, &QAbstractButton::clicked, this, &QDialog::reject);
    if (TZOVOfficeProvider *provider = GetActiveOfficeProvider())
        provider->AddKindListener(this, [this](TZOVOfficeProvider *sender, TOVOfficeKind, TOVPackage *) {
            // A change reported while the provider is still loading is skipped, which saves
            // needless queries.
            if (!sender->Loading())
                Reload();
        });
    Reload();
}

// The listener holds a pointer to this window, so it has to go before the window does; a later
// change would otherwise call Reload on a destroyed object.
TfrmCustomerPrintTemplates::~TfrmCustomerPrintTemplates()
{
    if (TZOVOfficeProvider *provider = GetActiveOfficeProvider())
        provider->RemoveKindListener(this);
}

void TfrmCustomerPrintTemplates::showEvent(QShowEvent *event)
{
    // Each showing starts on the printable templates, which also makes them what b_print acts on
    // at first.
    pc_pages->setCurrentIndex(0);
    TZForm::showEvent(event);
}

void TfrmCustomerPrintTemplates::Reload()
{
    using qiro::masterdata::RegisterQueryRows;
    // Lists active, undeleted templates of type 10 for the office application in use. A template
    // counts as default when its stand_r is filled, whatever the value.
    cptFill(tv_templates,
            RegisterQueryRows(QStringLiteral(
                                  "select d.*, decode(d.stand_r, null, 'N', 'Y') zentho_default, "
                                  "get_user_name(d.user_id) user_name, paramsname('DOT', null, d.print_dot_id) "
                                  "description from dot d where d.aktiv is not null and d.torolt is null and "
                                  "d.sablon_type = 10 and d.sablon_app = :papp order by description"),
                              {{QStringLiteral("papp"), ActiveDotApplication()}}),
            {QStringLiteral("DESCRIPTION"), QStringLiteral("SABLON_CODE"), QStringLiteral("SABLON_ID"),
             QStringLiteral("DATUM"), QStringLiteral("USER_NAME"), QStringLiteral("ZENTHO_DEFAULT")});
    // The outer join keeps a past print in the list even when its template is no longer in dot;
    // the columns taken from d are then null. Without a partner (id 0) no query runs and the list
    // is emptied.
    cptFill(tv_printed,
            m_partnerId > 0
                ? RegisterQueryRows(QStringLiteral("select h.*, d.file_name, d.sablon_type, d.sablon_kind, d.sablon_app "
                                                   "from customer_print_hist h, dot d where d.sablon_id(+) = h.dot_guid "
                                                   "and h.cus_id = :pcus_id order by h.print_date"),
                                    {{QStringLiteral("pcus_id"), m_partnerId}})
                : QList<QVariantMap>(),
            {QStringLiteral("PRINT_DATE"), QStringLiteral("PRINT_USR_NAME"), QStringLiteral("DOT_NAME"),
             QStringLiteral("DOT_CODE"), QStringLiteral("DOT_GUID")});
}

// The open page decides the action: page 0 prints the chosen template, the other page repeats an
// earlier print. With no row chosen nothing happens.
void TfrmCustomerPrintTemplates::b_printClick()
{
    if (pc_pages->currentIndex() == 0) {
        const QVariantMap row = cptCurrent(tv_templates);
        if (row.isEmpty())
            return;
        // The stored kind counts from 1 and the opener is given one less, so SABLON_KIND 1 goes
        // out as 0. The lists are filled again only when the call reports success.
        if (TModuleOpeners::Call(this, QStringLiteral("PrintDotTemplate"),
                                 {m_partnerId, row.value(QStringLiteral("SABLON_CODE")).toString().toLower(),
                                  row.value(QStringLiteral("DESCRIPTION")), row.value(QStringLiteral("SABLON_KIND")).toInt() - 1},
                                 QStringLiteral("documents")))
            Reload();
        return;
    }
    const QVariantMap row = cptCurrent(tv_printed);
    if (!row.isEmpty())
        TModuleOpeners::Call(this, QStringLiteral("ReprintDotHistory"),
                             {row.value(QStringLiteral("PRINT_HIST_ID")), row.value(QStringLiteral("DOT_GUID")),
                              row.value(QStringLiteral("SABLON_KIND")).toInt() - 1, row.value(QStringLiteral("FILE_NAME"))},
                             QStringLiteral("documents"));
}

void TfrmCustomerPrintTemplates::b_maintenanceClick()
{
    // The 10 is the same template type that Reload filters on. The lists are refilled whatever the
    // call returns, since templates may have been changed meanwhile.
    TModuleOpeners::Call(this, QStringLiteral("ShowDotTemplateAdmin"), {10}, QStringLiteral("documents"));
    Reload();
}

void ShowCustomerPrintTemplates(int partnerId)
{
    // The window lives on the stack and exec blocks until it is closed, so its destructor removes
    // the listener before this function returns.
    TfrmCustomerPrintTemplates window(partnerId, QApplication::activeWindow());
    window.exec();
}
