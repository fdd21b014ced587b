/*
 * Lets the user fill in, save and print the checklists of one work order, and offers a separate
 * dialog for choosing one checklist from a list. The main window has two states, with and without
 * a filled-in instance in the database: LoadChecklist finds out which applies, and ShowGenerated
 * or ShowNotGenerated sets the controls to match. m_items holds the edited rows. fillGrid copies
 * them into the grid, gridChanged brings the user's edits back, and SaveChecklist and
 * BuildPrintReport work from them. The flags m_opening and m_filling keep signals caused by the
 * window's own filling from being taken for user input.
 */
#include "frontoffice/checklists/wkfchecklist.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zkioskbtn.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/textmeasure.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/neighbours.h"
#include "shell/crmdatamod.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using qiro::masterdata::RegisterQueryRow;
using qiro::masterdata::RegisterQueryRows;
using qiro::masterdata::RunRegisterProc;

namespace {

// The order is that of the header labels in the constructor. The position and header columns are
// hidden there, and colCount, being last, gives the number of columns.
enum GridColumn
{
    colName,
    colChecked,
    colText,
    colPosition,
    colHeader,
    colCount
};

constexpr int kMemoLength = 2000;
// Counted in characters per line. The print wraps the memo text again by measured width, so this
// limit shapes the typing and does not replace that wrapping.
constexpr int kMemoLineLength = 110;

// The fallback texts hold accented letters, so they are read as UTF-8; a Latin-1 conversion would
// garble them.
QString wcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Items are indented by five spaces under their header: "Lights" as an item becomes "     Lights",
// as a header it stays as it is.
QString TWKF_Checklist_frm::GridName(const TItemRow &row)
{
    return row.header ? row.name : QStringLiteral("     ") + row.name;
}

// The right-hand cell of a printed item. Remark "worn" gives " OK worn" when ticked and " worn"
// when not; a header gives an empty string.
QString TWKF_Checklist_frm::PrintText(const TItemRow &row)
{
    if (row.header)
        return QString();
    return row.checked == QLatin1String("y") ? QStringLiteral(" OK ") + row.text : QStringLiteral(" ") + row.text;
}

// Builds the controls and leaves the window in its state without an instance. No checklist is read
// here: the list and the first checklist are loaded by the first showEvent, and until then
// m_opening keeps the combo box from loading.
TWKF_Checklist_frm::TWKF_Checklist_frm(const TWorkOrderChecklist &args, QWidget *owner)
    : TZForm(owner), m_wkfId(args.workOrderId), m_editable(args.editable), m_plate(args.licencePlate), m_vin(args.vin),
      m_carType(args.carType), m_mileage(args.mileage), m_workOrderNumber(args.workOrderNumber),
      m_advisor(args.adviserName)
{
    setObjectName(QStringLiteral("WKF_Checklist_frm"));
    setWindowTitle(QStringLiteral("Checklist"));
    setMinimumSize(810, 320);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *label = new QLabel(wcText(2001960, "Checklist"), this);
    lcb_chceklist = new QComboBox(this);
    lcb_chceklist->setObjectName(QStringLiteral("lcb_chceklist"));
    label->setBuddy(lcb_chceklist);
    b_generate = new TZButton(wcText(2001954, "Kitoltés"), this);
    b_generate->setObjectName(QStringLiteral("b_generate"));
    b_all_ok = new TZButton(wcText(2001955, "Mind OK"), this);
    b_all_ok->setObjectName(QStringLiteral("b_all_ok"));
    b_delete = new TZButton(wcText(1000047, "Töröl"), this);
    b_delete->setObjectName(QStringLiteral("b_delete"));
    b_delete->hide();
    top->addWidget(label);
    top->addWidget(lcb_chceklist, 1);
    top->addWidget(b_generate);
    top->addWidget(b_all_ok);
    top->addWidget(b_delete);
    layout->addLayout(top);

    grid = new QTableWidget(0, colCount, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({wcText(2001580, "Megnevezés"), QStringLiteral("OK"), wcText(-30031, "Megjegyzés"),
                                     QStringLiteral("Pozíció"), QStringLiteral("Fejléc")});
    grid->setColumnHidden(colPosition, true);
    grid->setColumnHidden(colHeader, true);
    // The name and remark columns share the spare width, and the rows grow in height with the
    // wrapped text.
    grid->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(colText, QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setWordWrap(true);
    // These triggers apply to the whole grid, but the flags set per cell in fillGrid decide which
    // cells really open an editor.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    layout->addWidget(grid, 1);

    auto *memos = new QGridLayout;
    m_attachments = new TZMemo(this);
    m_attachments->setObjectName(QStringLiteral("m_attachments"));
    m_other_memo = new TZMemo(this);
    m_other_memo->setObjectName(QStringLiteral("m_other_memo"));
    for (TZMemo *memo : {m_attachments, m_other_memo}) {
        qiro::masterdata::LimitMemoLength(memo, kMemoLength);
        // Lines as long as the printed boxes take them.
        memo->SetMaxLineLength(kMemoLineLength);
        memo->setMaximumHeight(70);
    }
    memos->addWidget(new QLabel(wcText(2001952, "Mellékletek"), this), 0, 0);
    memos->addWidget(m_attachments, 1, 0);
    memos->addWidget(new QLabel(wcText(2001953, "Egyébb javaslatok"), this), 0, 1);
    memos->addWidget(m_other_memo, 1, 1);
    layout->addLayout(memos);

    auto *buttons = new QHBoxLayout;
    b_tablet = new TZButton(QStringLiteral("Tablet"), this);
    b_tablet->setObjectName(QStringLiteral("b_tablet"));
    b_print = new TZButton(wcText(1000070, "&Nyomtat"), this);
    b_print->setObjectName(QStringLiteral("b_print"));
    b_save = new TZButton(wcText(-10117, "Menté&s"), this);
    b_save->setObjectName(QStringLiteral("b_save"));
    b_close = new TZButton(wcText(-10003, "&Kilépés"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    buttons->addWidget(b_tablet);
    buttons->addStretch(1);
    buttons->addWidget(b_print);
    buttons->addWidget(b_save);
    buttons->addWidget(b_close);
    layout->addLayout(buttons);

    // Return belongs to the grid's remark editor, never to a button of the window.
    for (TZButton *button : {b_generate, b_all_ok, b_delete, b_tablet, b_print, b_save, b_close})
        button->setAutoDefault(false);
    connect(b_generate, &QPushButton::clicked, this, [this] { b_generateClick(); });
    connect(b_all_ok, &QPushButton::clicked, this, [this] { b_all_okClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_tablet, &QPushButton::clicked, this, [this] { b_tabletClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    // Filling the combo box changes its index too; without this guard the opening would load
    // checklists before the list is complete.
    connect(lcb_chceklist, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_opening)
            LoadChecklist();
    });
    // cellChanged is also emitted when the program sets a cell, which is why gridChanged tests
    // m_filling first.
    connect(grid, &QTableWidget::cellChanged, this, [this](int row, int column) { gridChanged(row, column); });
    resize(900, 560);
    // Comes after resize, so that dimensions loaded here take precedence over the default size.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    ShowNotGenerated();
}

TWKF_Checklist_frm::~TWKF_Checklist_frm() = default;

// The loading belongs to the first showing only. When the window is shown again, m_opening is
// already false and the user's choice and edits stay untouched.
void TWKF_Checklist_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (!m_opening)
        return;
    try {
        // The order's checklists by name; the first one it has filled in comes first.
        const QList<QVariantMap> rows = RegisterQueryRows(
            QStringLiteral("select paramsname('CHECKLIST', :pLangID, c.checklist_id) DESCRIPTION, c.checklist_id ID, "
                           "case when exists (select 1 from wkf_checklist w where w.checklist_id = c.checklist_id and "
                           "w.wkf_id = :pWKF_ID) then 'y' end HAS_VALUES from checklist c where c.deleted is null "
                           "order by 1"),
            {{QStringLiteral("pLangID"), qiro::frontoffice::ChecklistLanguageId()}, {QStringLiteral("pWKF_ID"), m_wkfId}});
        int current = 0;
        for (int i = 0; i < rows.size(); ++i) {
            // The checklist id travels as the entry's data, where chosenChecklistId reads it.
            // Adding the first entry already moves the index from -1 to 0 and emits the change
            // signal, which m_opening suppresses.
            lcb_chceklist->addItem(rows.at(i).value(QStringLiteral("DESCRIPTION")).toString(),
                                   rows.at(i).value(QStringLiteral("ID")).toInt());
            if (current == 0 && rows.at(i).value(QStringLiteral("HAS_VALUES")).toString() == QLatin1String("y"))
                current = i;
        }
        // Index -1 makes chosenChecklistId return 0, which LoadChecklist treats as nothing chosen.
        lcb_chceklist->setCurrentIndex(rows.isEmpty() ? -1 : current);
    } catch (const std::exception &ex) {
        qiro::masterdata::ShowRegisterError(this, ex);
    }
    // Cleared before the load and also after a failed query, so that later choices in the combo
    // box do load. The explicit call below makes up for the signals suppressed until now.
    m_opening = false;
    LoadChecklist();
}

void TWKF_Checklist_frm::closeEvent(QCloseEvent *e)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::closeEvent(e);
}

// Returns 0 when nothing is chosen, so callers can test one value and need not look at the index.
int TWKF_Checklist_frm::chosenChecklistId() const
{
    return lcb_chceklist->currentIndex() < 0 ? 0 : lcb_chceklist->currentData().toInt();
}

// Reads the chosen checklist's instance for this order and switches the window to the matching
// state. Id and rows are reset first, so an early return cannot leave those of the previously
// chosen checklist behind. Edits in m_items that were not saved are replaced by what the database
// holds.
void TWKF_Checklist_frm::LoadChecklist()
{
    m_wkfChecklistId = 0;
    m_items.clear();
    const int checklist = chosenChecklistId();
    if (checklist == 0) {
        ShowNotGenerated();
        return;
    }
    // The columns are read back below under upper-case names, such as CRE_DATE for the alias
    // cre_date. A renamed alias has to be changed in both places, since a missing key just yields
    // an empty value.
    const QVariantMap head = RegisterQueryRow(
        QStringLiteral("select w.other_memo, w.attachment_list, w.create_date cre_date, w.wkf_checklist_id id from "
                       "wkf_checklist w where w.checklist_id = :pCHECKLIST_ID and w.wkf_id = :pWKF_ID"),
        {{QStringLiteral("pCHECKLIST_ID"), checklist}, {QStringLiteral("pWKF_ID"), m_wkfId}});
    // No row means the order has not filled in this checklist yet; b_generate can then create the
    // instance.
    if (head.isEmpty()) {
        ShowNotGenerated();
        return;
    }
    m_wkfChecklistId = head.value(QStringLiteral("ID")).toInt();
    // Kept as text because it is used in the print. A null date gives an empty string, and the
    // printed field stays blank.
    m_createDate = head.value(QStringLiteral("CRE_DATE")).toDateTime().date().toString(QStringLiteral("yyyy.MM.dd."));
    m_attachments->setPlainText(head.value(QStringLiteral("ATTACHMENT_LIST")).toString());
    m_other_memo->setPlainText(head.value(QStringLiteral("OTHER_MEMO")).toString());
    for (const QVariantMap &r :
         RegisterQueryRows(QStringLiteral("select i.checklist_item_id, i.position, i.header, i.text, i.id, i.name, "
                                          "i.checked from wkf_checklist_item i where i.wkf_checklist_id = "
                                          ":pWKF_CHECKLIST_ID order by i.position, i.id"),
                           {{QStringLiteral("pWKF_CHECKLIST_ID"), m_wkfChecklistId}})) {
        // The rows come sorted by position, with the id settling ties. Their index in m_items is
        // also their grid row, and gridChanged relies on that.
        TItemRow row;
        row.id = r.value(QStringLiteral("ID")).toInt();
        row.checklistItemId = r.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt();
        row.position = r.value(QStringLiteral("POSITION")).toInt();
        // A non-empty HEADER value of whatever content marks a heading.
        row.header = !r.value(QStringLiteral("HEADER")).toString().isEmpty();
        row.name = r.value(QStringLiteral("NAME")).toString();
        // An item never ticked has an empty CHECKED in the database; it is turned into "n" so that
        // later code deals with "y" and "n".
        if (!row.header)
            row.checked = r.value(QStringLiteral("CHECKED")).toString().isEmpty()
                              ? QStringLiteral("n")
                              : r.value(QStringLiteral("CHECKED")).toString();
        row.text = r.value(QStringLiteral("TEXT")).toString();
        m_items << row;
    }
    ShowGenerated();
}

// Rebuilds the whole grid from m_items, one grid row for each entry in the same order. It must run
// after a change to m_items made by code, since the grid does not follow the list by itself.
void TWKF_Checklist_frm::fillGrid()
{
    // Without this flag, the cells set below would come back through gridChanged as if the user
    // had typed them.
    m_filling = true;
    grid->setRowCount(int(m_items.size()));
    const bool editing = Generated() && m_editable;
    for (int r = 0; r < m_items.size(); ++r) {
        const TItemRow &row = m_items.at(r);
        auto *name = new QTableWidgetItem(GridName(row));
        // Names come from the checklist and stay read-only, even while the other cells can be
        // edited.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QFont font = name->font();
        font.setBold(row.header);
        name->setFont(font);
        auto *checked = new QTableWidgetItem;
        auto *text = new QTableWidgetItem(row.header ? QString() : row.text);
        // A header's cells are labels; an item's take a tick and a remark while editing.
        Qt::ItemFlags cellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // A check box is drawn only for a cell that has a check state. Headers are given none, so
        // they show an empty cell, not an unticked box.
        if (!row.header) {
            checked->setCheckState(row.checked == QLatin1String("y") ? Qt::Checked : Qt::Unchecked);
            if (editing) {
                checked->setFlags(cellFlags | Qt::ItemIsUserCheckable);
                text->setFlags(cellFlags | Qt::ItemIsEditable);
            } else {
                // Without the user-checkable flag the box still shows its state but does not react
                // to a click.
                checked->setFlags(cellFlags);
                text->setFlags(cellFlags);
            }
        } else {
            checked->setFlags(cellFlags);
            text->setFlags(cellFlags);
        }
        // The table takes ownership of the items and deletes those they replace, so refilling
        // needs no clean-up here.
        grid->setItem(r, colName, name);
        grid->setItem(r, colChecked, checked);
        grid->setItem(r, colText, text);
        grid->setItem(r, colPosition, new QTableWidgetItem(QString::number(row.position)));
        grid->setItem(r, colHeader, new QTableWidgetItem(row.header ? QStringLiteral("y") : QString()));
    }
    if (!m_items.isEmpty())
        grid->setCurrentCell(0, colChecked);
    m_filling = false;
}

// Carries one edit from the grid into m_items, which is what gets saved and printed. Ticking the
// box in row 3 sets m_items[3].checked to "y". Edits during filling, rows outside the list and
// headers are ignored.
void TWKF_Checklist_frm::gridChanged(int row, int column)
{
    if (m_filling || row < 0 || row >= m_items.size() || m_items.at(row).header)
        return;
    if (column == colChecked)
        m_items[row].checked = grid->item(row, column)->checkState() == Qt::Checked ? QStringLiteral("y")
                                                                                   : QStringLiteral("n");
    else if (column == colText)
        m_items[row].text = grid->item(row, column)->text();
}

// The state without an instance: memos and rows are emptied, and saving, printing and ticking are
// off. Generating stays possible when the order may be edited and a checklist is chosen.
void TWKF_Checklist_frm::ShowNotGenerated()
{
    b_generate->setEnabled(m_editable && chosenChecklistId() > 0);
    b_delete->setEnabled(false);
    m_attachments->clear();
    m_other_memo->clear();
    SoftEnableControl(false, m_attachments);
    SoftEnableControl(false, m_other_memo);
    b_save->setEnabled(false);
    b_all_ok->setEnabled(false);
    // Printing needs an instance to save and print.
    b_print->setEnabled(false);
    // The constructor and LoadChecklist both arrive here; emptying the list before fillGrid brings
    // the grid down to no rows.
    m_items.clear();
    fillGrid();
}

// The state with an instance. The editing controls follow m_editable, while printing is enabled
// for a read-only order as well. LoadChecklist must have filled m_items and the memos before this
// call.
void TWKF_Checklist_frm::ShowGenerated()
{
    b_generate->setEnabled(false);
    b_delete->setEnabled(m_editable);
    SoftEnableControl(m_editable, m_attachments);
    SoftEnableControl(m_editable, m_other_memo);
    b_save->setEnabled(m_editable);
    b_all_ok->setEnabled(m_editable);
    b_print->setEnabled(true);
    fillGrid();
}

// The server creates the instance and its items in the given language. LoadChecklist then finds
// the new row and switches the window over. After an error the message is shown and the window
// keeps its state.
void TWKF_Checklist_frm::b_generateClick()
{
    try {
        RunRegisterProc(QStringLiteral("echeck_pck.WKF_CHECKLIST_GENERATE"),
                        {{QStringLiteral("pWKF_ID"), m_wkfId},
                         {QStringLiteral("pCHECKLIST_ID"), chosenChecklistId()},
                         {QStringLiteral("pLANG"), qiro::frontoffice::ChecklistLanguageId()}});
        LoadChecklist();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Ticks the items in memory and redraws; remarks are kept, headers are left out, and nothing
// reaches the server until the next save.
void TWKF_Checklist_frm::b_all_okClick()
{
    for (TItemRow &row : m_items)
        if (!row.header)
            row.checked = QStringLiteral("y");
    fillGrid();
}

// Sends the two memos first and then the rows of m_items one call at a time, headers included. The
// first error is shown, ends the loop and gives false. Callers that close the window or go on to
// print depend on this result.
bool TWKF_Checklist_frm::SaveChecklist()
{
    if (!Generated())
        return false;
    try {
        RunRegisterProc(QStringLiteral("echeck_pck.WKF_CHECKLIST_UPDATE"),
                        {{QStringLiteral("pWKF_CHECKLIST_ID"), m_wkfChecklistId},
                         {QStringLiteral("pOTHER_MEMO"), m_other_memo->toPlainText()},
                         {QStringLiteral("pATTACHMENT_LIST"), m_attachments->toPlainText()}});
        for (const TItemRow &row : m_items)
            RunRegisterProc(QStringLiteral("echeck_pck.WKF_CHECKLIST_UPDATE_ITEM"),
                            {{QStringLiteral("pID"), row.id},
                             {QStringLiteral("pCHECKED"), row.checked},
                             {QStringLiteral("pTEXT"), row.text}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    if (!m_items.isEmpty())
        grid->setCurrentCell(0, colChecked);
    return true;
}

void TWKF_Checklist_frm::b_saveClick()
{
    // The item table is the only copy of the edits: a failed save keeps the window.
    if (SaveChecklist())
        accept();
}

// Saves and reloads before printing, so that the report is built from what the server stored and
// not from unsaved input.
void TWKF_Checklist_frm::b_printClick()
{
    if (!SaveChecklist())
        return;
    try {
        LoadChecklist();
        // The reload asks the database again and may find no instance, in which case there is
        // nothing to print.
        if (!Generated())
            return;
        // The report is owned here and lent to the print call as a plain pointer, so it must live
        // until that call has returned.
        std::unique_ptr<qiro::report::TZBandReport> report = BuildPrintReport();
        PrintQuickReport(this, report.get(), true);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// A read-only order or one without an instance goes to the tablet without saving; a failed save
// stops here and keeps the input. The window closes afterwards, because its rows may no longer
// match what the tablet has stored.
void TWKF_Checklist_frm::b_tabletClick()
{
    // What was typed here is kept before the tablet takes over.
    if (Generated() && m_editable && !SaveChecklist())
        return;
    TRepairOrderNeighbours::ShowTabletCheck(this, m_wkfId, b_tablet->text(), true);
    accept();
}

void TWKF_Checklist_frm::b_deleteClick()
{
    if (AppMessageDlg(QStringLiteral("Skutočne zmažete chcecklist ?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    try {
        RunRegisterProc(QStringLiteral("WKF_CHECKLIST_DELETE"),
                        {{QStringLiteral("pWKF_ID"), m_wkfId}, {QStringLiteral("pCHECKLIST_ID"), chosenChecklistId()}});
        LoadChecklist();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Lays the report out as a list of bands from top to bottom: title, three lines of order data, the
// items, the two memos, and the thanks with the adviser's name. Texts come from m_items and the
// controls, so the checklist must be loaded first. Item rows have a fixed height, while the memo
// bands take theirs from the wrapped text.
std::unique_ptr<qiro::report::TZBandReport> TWKF_Checklist_frm::BuildPrintReport() const
{
    using qiro::report::TBand;
    using qiro::report::TBandElement;
    auto report = std::make_unique<qiro::report::TZBandReport>();
    report->MarginsMm = QMarginsF(10, 10, 10, 10);
    // The columns below are fractions of this printable width, so changed margins shift the whole
    // layout with them.
    const int width = int(report->PrintableRect().width());
    // Makes one text element in the report's standard font. Callers change what differs on the
    // returned element, as the title does with its size.
    const auto text = [](int left, int top, int w, int h, const QString &t, bool bold, int alignment = 0) {
        TBandElement e;
        e.rect = QRect(left, top, w, h);
        e.text = t;
        e.font = QFont(QStringLiteral("Liberation Sans"));
        e.font.setPointSize(9);
        e.font.setBold(bold);
        e.alignment = alignment;
        return e;
    };
    auto bands = std::make_shared<QList<TBand>>();
    TBand head;
    head.height = 28;
    head.elements.push_back(text(0, 0, width, 24, lcb_chceklist->currentText(), true, 2));
    head.elements.back().font.setPointSize(12);
    bands->append(head);
    // One line with two captions and two values, split into 1/6, 1/3, 1/6 and 1/3 of the width. At
    // a width of 720 the captions start at 0 and 360 and the values at 120 and 480.
    const auto pair = [&](int captionId, const char *caption, const QString &v1, int captionId2, const char *caption2,
                          const QString &v2) {
        TBand band;
        band.height = 18;
        band.elements.push_back(text(0, 0, width / 6, 16, wcText(captionId, caption), true));
        band.elements.push_back(text(width / 6, 0, width / 3, 16, v1, false));
        band.elements.push_back(text(width / 2, 0, width / 6, 16, wcText(captionId2, caption2), true));
        band.elements.push_back(text(width * 2 / 3, 0, width / 3, 16, v2, false));
        return band;
    };
    bands->append(pair(1006018, "Rendszám :", m_plate, 1000751, "Dátum:", m_createDate));
    bands->append(pair(1006021, "VIN:", m_vin, 2001957, "KM álapot:", m_mileage));
    bands->append(pair(2001956, "Model:", m_carType, 2001958, "Munkalap:", m_workOrderNumber));
    for (const TItemRow &row : m_items) {
        TBand band;
        band.height = 20;
        // An empty text the size of the band serves as the border; the name and the remark are
        // separate elements set inside it.
        TBandElement frame = text(0, 0, width, 20, QString(), false);
        frame.frameWidth = 1;
        frame.frameTop = frame.frameBottom = frame.frameLeft = frame.frameRight = true;
        band.elements.push_back(frame);
        if (row.header) {
            band.elements.push_back(text(4, 2, width / 2 - 8, 16, row.name, true));
        } else {
            // Items start 20 units further right than headers but end at the same place. At a
            // width of 720 a header runs from 4 to 356 and an item from 24 to 356, leaving the
            // right half for the remark.
            band.elements.push_back(text(24, 2, width / 2 - 28, 16, row.name, false));
            band.elements.push_back(text(width / 2, 2, width / 2 - 4, 16, PrintText(row), false));
        }
        bands->append(band);
    }
    // The memos wrap within their boxes, which grow with them.
    const auto wrapped = [&text](const QString &memo, int boxWidth, int &height) {
        QString lines;
        // The font comes from the text helper, so the text is measured in the same font it is
        // printed in. Measured in another, the box height would not fit the lines.
        qiro::report::WrapLabelText(qiro::report::CurrentTextMeasurer(), text(0, 0, 0, 0, QString(), false).font, memo,
                                    boxWidth, lines, height);
        return lines;
    };
    int attachmentsHeight = 0;
    const QString attachmentLines = wrapped(m_attachments->toPlainText(), width * 5 / 6, attachmentsHeight);
    // An empty or short memo still gets a box of 34. A measured height of 20 gives 34 and a band
    // of 40; 90 gives 90 and a band of 96.
    attachmentsHeight = std::max(34, attachmentsHeight);
    TBand attachments;
    attachments.height = attachmentsHeight + 6;
    attachments.elements.push_back(text(0, 4, width / 6, 16, wcText(2001952, "Mellékletek:"), true));
    attachments.elements.push_back(text(width / 6, 4, width * 5 / 6, attachmentsHeight, attachmentLines, false));
    bands->append(attachments);
    int otherHeight = 0;
    // Inside the frame.
    const QString otherLines = wrapped(m_other_memo->toPlainText(), width - 4, otherHeight);
    // The extra 4 leave room for the frame, and 60 is the least height. A measured 50 stays at 60,
    // while 100 becomes 104 and the band below 124.
    otherHeight = std::max(60, otherHeight + 4);
    TBand other;
    other.height = otherHeight + 20;
    other.elements.push_back(text(0, 0, width, 16, wcText(2001953, "Egyébb javaslatok:"), true));
    // The box starts at 18, under the 16 high caption, and ends 2 units above the bottom of its
    // band, which is 20 higher than the box.
    TBandElement box = text(0, 18, width, otherHeight, otherLines, false);
    box.frameWidth = 1;
    box.frameTop = box.frameBottom = box.frameLeft = box.frameRight = true;
    other.elements.push_back(box);
    bands->append(other);
    TBand thanks;
    thanks.height = 40;
    thanks.elements.push_back(
        text(0, 4, width, 16, wcText(2001959, "Köszönyuk a biszalmát és a szervizünk látogatását."), false));
    thanks.elements.push_back(text(0, 22, width, 16, m_advisor, false));
    bands->append(thanks);
    qiro::report::SetReportBands(*report, *bands);
    return report;
}

// Runs the window modally and returns when it closes. Without an owner in args the active window
// becomes the parent.
void ShowWorkOrderChecklist(const TWorkOrderChecklist &args)
{
    TWKF_Checklist_frm window(args, args.owner ? args.owner : QApplication::activeWindow());
    window.exec();
}

// Shows the rows in the order given, one grid row for each. CurrentRow can therefore be used by
// the caller as an index into the same list, so the grid must not be sorted or filtered on its
// own.
TWKF_Checklist_choose_frm::TWKF_Checklist_choose_frm(const QList<QVariantMap> &rows, int current, QWidget *owner)
    : TZForm(owner)
{
    setObjectName(QStringLiteral("WKF_Checklist_choose_frm"));
    setWindowTitle(wcText(2002744, "Checklist kiválasztás"));
    auto *layout = new QVBoxLayout(this);
    grid = new QTableWidget(int(rows.size()), 3, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(
        {wcText(-30030, "Megnevezés"), wcText(2002763, "Kiválasztva"), wcText(2002764, "Kitöltve")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Read at arm's length on a tablet.
    QFont content = grid->font();
    content.setPixelSize(21);
    grid->setFont(content);
    QFont header(QStringLiteral("Tahoma"));
    header.setPixelSize(11);
    grid->horizontalHeader()->setFont(header);
    grid->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: rgb(255, 102, 0); }"));
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap &row = rows.at(r);
        grid->setItem(r, 0, new QTableWidgetItem(row.value(QStringLiteral("DESCRIPTION")).toString()));
        auto *filled = new QTableWidgetItem;
        const QString has = row.value(QStringLiteral("HAS_VALUES")).toString();
        // HAS_VALUES has three outcomes here: "y" ticks the box, "x" shows it half ticked, and
        // another or missing value leaves it empty.
        filled->setCheckState(has == QLatin1String("y")   ? Qt::Checked
                              : has == QLatin1String("x") ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
        // The box is for reading only; a click on it selects the row and does not change the mark.
        filled->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(r, 1, filled);
        grid->setItem(r, 2, new QTableWidgetItem(row.value(QStringLiteral("FILLED_ITEM_RATE")).toString()));
    }
    // An index outside the list selects nothing, which also covers an empty list.
    if (current >= 0 && current < rows.size())
        grid->selectRow(current);
    layout->addWidget(grid, 1);
    lbl_footer = new QLabel(QString::number(rows.size()), this);
    lbl_footer->setObjectName(QStringLiteral("lbl_footer"));
    layout->addWidget(lbl_footer);
    auto *buttons = new QHBoxLayout;
    const auto key = [this](const char *name, const QString &caption) {
        auto *b = new TZKioskBtn(this);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setMinimumSize(160, 60);
        QFont font = b->font();
        font.setPixelSize(21);
        b->setFont(font);
        return b;
    };
    b_cancel = key("b_cancel", wcText(-30106, "Kilépés"));
    b_choose = key("b_choose", wcText(1003197, "Kiválaszt"));
    // Return presses this button, so the preselected row can be taken without touching the grid.
    b_choose->setDefault(true);
    b_choose->SetButtonStyle(true);
    buttons->addWidget(b_cancel);
    buttons->addStretch(1);
    buttons->addWidget(b_choose);
    layout->addLayout(buttons);
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Without a current row the dialog stays open, so an empty list can only be left by
    // cancelling.
    connect(b_choose, &QPushButton::clicked, this, [this] {
        if (CurrentRow() >= 0)
            accept();
    });
    // A double click does the same as the choose button, but only while that button is visible.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (b_choose->isVisible() && CurrentRow() >= 0)
            accept();
    });
    resize(620, 420);
    // The size has to be set before this step, because rect() gives half the dialog's own size to
    // subtract from the owner's centre.
    if (owner)
        move(owner->geometry().center() - rect().center());
}

// The selection counts first. With nothing selected the grid's current cell decides, and that is
// -1 when there is none.
int TWKF_Checklist_choose_frm::CurrentRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    return ranges.isEmpty() ? grid->currentRow() : ranges.first().topRow();
}

// Puts the focus into the grid, so that the arrow keys move through the rows at once.
void TWKF_Checklist_choose_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (grid->isEnabled())
        grid->setFocus();
}

// Preselects the first row whose DEF is "y", or the first row when there is none. Returns the
// chosen checklist's ID, and 0 after a cancel.
int ChooseWorkOrderChecklist(QWidget *owner, const QList<QVariantMap> &rows)
{
    int current = 0;
    for (int r = 0; r < rows.size(); ++r)
        if (rows.at(r).value(QStringLiteral("DEF")).toString() == QLatin1String("y")) {
            current = r;
            break;
        }
    TWKF_Checklist_choose_frm dialog(rows, current, owner ? owner : QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // value() gives an empty map for an index outside the list, whose ID converts to 0, the same
    // result as a cancel.
    return rows.value(dialog.CurrentRow()).value(QStringLiteral("ID")).toInt();
}
