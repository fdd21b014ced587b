/*
 * Offers the touch dialogs in which a repair job and its service menu code are chosen, and one
 * that lists the hours and parts behind a code. ChooseRepairJob opens the job list; a job taken
 * there, or the free search, goes through chooseCode to ChooseServiceMenuCode, whose window walks
 * the code tree level by level or shows the codes the e-Cat answered. Each selection window
 * collects its result in m_choice, and the caller's variable is written after the dialog was
 * accepted. The lists come from the server through ChecklistGuiCall, and a tick marks one row at a
 * time.
 */
#include "frontoffice/checklists/servicemenu.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/numbertext.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/touch/tabletpicks.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

// The values are grid columns, so their order has to match the five captions that the constructor
// of the code window hands to smGrid. The job and part grids use plain numbers instead.
enum Column
{
    smColTick,
    smColCode,
    smColName,
    smColGross,
    smColFixGross,
    smColCount
};

int smBrandId()
{
    const Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CurrentBrandId() : 0;
}

QString smText(const QVariantMap &row, const char *name)
{
    return row.value(QLatin1String(name)).toString();
}

// The number of captions sets the number of columns, so a tick column needs its empty caption too.
// Switching the edit triggers off stops text editing but not a tap on a check box; that depends on
// the flags of the item.
QTableWidget *smGrid(QWidget *parent, const QStringList &captions)
{
    auto *grid = new QTableWidget(0, int(captions.size()), parent);
    grid->setHorizontalHeaderLabels(captions);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    grid->setFont(font);
    return grid;
}

} // namespace

// ecatMode picks the server call that fills the list. navigation decides what a row above the last
// level means: with it the row is opened, without it the row itself is the choice.
Tchecklist_tablet_ford_fcj_frm::Tchecklist_tablet_ford_fcj_frm(int carTypeId, int startNodeId,
                                                               const QString &startNodeCode, const QString &ecatCodes,
                                                               bool ecatMode, bool navigation, QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("checklist_tablet_ford_fcj_frm")), m_carType(carTypeId), m_node(startNodeId),
      m_nodeCode(startNodeCode), m_ecatCodes(ecatCodes), m_ecat(ecatMode), m_navigation(navigation)
{
    setWindowTitle(QStringLiteral("Repair Selection"));
    ApplyFrame(true);
    auto *layout = new QVBoxLayout(p_data);
    grid = smGrid(p_data, {QString(), GetLangText(0, QStringLiteral("Kód")), GetLangText(0, QStringLiteral("Megnevezés")),
                           GetLangText(0, QStringLiteral("Bruttó (HUF)")), GetLangText(0, QStringLiteral("Bruttó FIX ár"))});
    grid->setObjectName(QStringLiteral("grid"));
    grid->horizontalHeader()->setSectionResizeMode(smColName, QHeaderView::Stretch);
    layout->addWidget(grid, 1);
    chk_fix = new QCheckBox(GetLangText(0, QStringLiteral("FIX ár")), p_data);
    chk_fix->setObjectName(QStringLiteral("chk_fix"));
    chk_fix->hide();
    layout->addWidget(chk_fix);
    // The base's own button stays hidden; "Next" ends the dialog by calling b_doneClick once a
    // final row was taken.
    b_done->hide();
    b_prev = new TZButton(GetLangText(0, QStringLiteral("Előző")), p_bottom);
    b_prev->setObjectName(QStringLiteral("b_prev"));
    b_next = new TZButton(GetLangText(0, QStringLiteral("Következő")), p_bottom);
    b_next->setObjectName(QStringLiteral("b_next"));
    for (TZButton *b : {b_prev, b_next}) {
        b->setFixedSize(200, 50);
        StyleTouchButton(b, 24);
    }
    bottomLayout->insertWidget(0, b_prev);
    bottomLayout->addWidget(b_next);
    connect(b_prev, &QPushButton::clicked, this, [this] { b_prevClick(); });
    connect(b_next, &QPushButton::clicked, this, [this] { b_nextClick(); });
    // The tick follows the current cell, whether a tap, a key or the program moved it.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { tick(row); });
    connect(grid, &QTableWidget::cellClicked, this, [this](int row) {
        // A tap on the ticked row unticks it.
        if (row >= 0 && row < m_rows.size() && grid->currentRow() == row && grid->item(row, smColTick) &&
            grid->item(row, smColTick)->checkState() == Qt::Checked && m_rows.at(row).value(QStringLiteral("_tapped")).toBool())
            tick(-1);
        else if (row >= 0 && row < m_rows.size())
            m_rows[row].insert(QStringLiteral("_tapped"), true);
    });
    resize(900, 600);
    // Comes last because loading sets the current cell and the ticks, which needs the grid, the
    // price box, the buttons and the connections in place.
    LoadServiceMenuNode();
}

// Ticks the given row and clears the others; -1 matches no row and clears them all. The
// fixed-price box appears for a row whose MENUPRICE_FIX_BR is above zero and is unticked when it
// goes, so a tick made for one code cannot stay behind, unseen, on a code without a fixed price.
// Between two rows that both have such a price it keeps its state.
void Tchecklist_tablet_ford_fcj_frm::tick(int row)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QTableWidgetItem *item = grid->item(r, smColTick))
            item->setCheckState(r == row ? Qt::Checked : Qt::Unchecked);
    const bool fixed = row >= 0 && row < m_rows.size() &&
                       m_rows.at(row).value(QStringLiteral("MENUPRICE_FIX_BR")).toDouble() > 0;
    chk_fix->setVisible(fixed);
    if (!fixed)
        chk_fix->setChecked(false);
}

// Replaces the list with one level of the code tree, or with the flat list of e-Cat codes, and
// starts on its first row. The reply also names the node shown and its parent, which b_prevClick
// needs.
void Tchecklist_tablet_ford_fcj_frm::LoadServiceMenuNode()
{
    const QVariant reply =
        m_ecat ? ChecklistGuiCall("tabletLoadFCJ8Codes", {m_ecatCodes, smBrandId(), m_carType, ChecklistLanguageId(), 2})
               : ChecklistGuiCall("tabletLoadFCJNode", {smBrandId(), m_carType, m_node, m_nodeCode, ChecklistLanguageId(), 2});
    // The node code finds the start node once; later levels go by id.
    if (!m_nodeCode.isEmpty())
        m_nodeCode.clear();
    m_rows = ChecklistResultRows(ChecklistReplyMember(reply, "FCJList"));
    m_parent = ChecklistReplyMember(reply, "aktRefNodeID").toInt();
    l_r_header->setText(ChecklistReplyMember(reply, "aktNodeCode").toString() + QLatin1Char(' ') +
                        ChecklistReplyMember(reply, "aktNodeName").toString());
    if (!m_ecat && m_rows.isEmpty() && m_node == 0)
        m_parent = 0;
    // Shrinking the grid can move the current cell and so call tick, which checks the row against
    // m_rows; the new rows are therefore stored before the grid is resized.
    grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &row = m_rows.at(r);
        auto *tickItem = new QTableWidgetItem;
        tickItem->setCheckState(Qt::Unchecked);
        grid->setItem(r, smColTick, tickItem);
        grid->setItem(r, smColCode, new QTableWidgetItem(smText(row, "CODE")));
        grid->setItem(r, smColName, new QTableWidgetItem(smText(row, "FULL_DESCRIPTION")));
        grid->setItem(r, smColGross, new QTableWidgetItem(FormatNumberText(QStringLiteral(",##0.00"), row.value(QStringLiteral("MENUPRICE_BR")).toDouble())));
        grid->setItem(r, smColFixGross,
                      new QTableWidgetItem(FormatNumberText(QStringLiteral(",##0.00"), row.value(QStringLiteral("MENUPRICE_FIX_BR")).toDouble())));
    }
    // Back needs a node id of at least 1. A window opened with id 0 has no such button, even if a
    // node code chose the start; after opening a row with FCJ_ID 250 the node is 250 and the
    // button appears.
    b_prev->setVisible(m_node >= 1 && m_navigation && !m_ecat);
    if (!m_rows.isEmpty()) {
        grid->setCurrentCell(0, smColCode);
        // Called directly as well, because setCurrentCell gives no signal when that cell is
        // already the current one, and the new tick items start unticked.
        tick(0);
    } else {
        tick(-1);
    }
}

// Either goes one level down or ends the dialog with a choice. It goes down when LAST_LEVEL is not
// "y", navigation is on and the list is not from the e-Cat; otherwise the row is the choice, even
// with further levels below it.
void Tchecklist_tablet_ford_fcj_frm::b_nextClick()
{
    const int row = grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    const QVariantMap &r = m_rows.at(row);
    if (smText(r, "LAST_LEVEL") != QLatin1String("y") && m_navigation && !m_ecat) {
        // r refers into m_rows, which the reload replaces: the id has to be read before the call,
        // and r must not be used after it.
        m_node = r.value(QStringLiteral("FCJ_ID")).toInt();
        LoadServiceMenuNode();
        return;
    }
    // A filled field names fluid codes that have no article assigned. Such a menu is refused, and
    // the dialog stays open for another choice.
    const QString fluids = smText(r, "VERIFY_FCJ_FLUIDCODES");
    if (!fluids.isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(1012750, QStringLiteral("A menü nem választható mert a menüben szereplő %s "
                                                                  "folyadákkódhoz nincs cikk rendelve!")),
                              {fluids}) +
                          QStringLiteral("\n\r") +
                          GetLangText(1012769, QStringLiteral("Ezt a \"Karbantartás / Szerviz modul / Folyadék\" "
                                                              "menüpontban tudja megtenni.")),
                      mtWarning, mbOK);
        return;
    }
    m_choice.fcjId = r.value(QStringLiteral("FCJ_ID")).toInt();
    m_choice.code = smText(r, "CODE");
    m_choice.description = smText(r, "DESCRIPTION");
    // Net and gross switch together, so the two always belong to the same price. With MENUPRICE_BR
    // 30000 and MENUPRICE_FIX_BR 25000, a ticked box gives 25000 and calculatedPrice false, an
    // unticked one 30000 and true. Without a fixed price the box has no effect.
    const bool fixed = r.value(QStringLiteral("MENUPRICE_FIX_BR")).toDouble() > 0 && chk_fix->isChecked();
    m_choice.netto = r.value(fixed ? QStringLiteral("MENUPRICE_FIX_NE") : QStringLiteral("MENUPRICE_NE")).toDouble();
    m_choice.brutto = r.value(fixed ? QStringLiteral("MENUPRICE_FIX_BR") : QStringLiteral("MENUPRICE_BR")).toDouble();
    m_choice.calculatedPrice = !fixed;
    b_doneClick();
}

// m_parent is renewed by each reply, so repeated taps climb one level at a time.
void Tchecklist_tablet_ford_fcj_frm::b_prevClick()
{
    m_node = m_parent;
    LoadServiceMenuNode();
}

// Changes the rows in place: CHK becomes "y" when the free stock covers the quantity. For a
// quantity of 4.5, a stock of 4 gives "n" and 4.5 gives "y". Code "80" is a service fee: it counts
// as stocked whatever the numbers say, and its name is replaced by the fee's text.
void MarkServiceMenuParts(QList<QVariantMap> &parts)
{
    const QString fee = GetLangText(2002938, QStringLiteral("FSzA szolg."));
    for (QVariantMap &part : parts) {
        const bool service = smText(part, "CODE") == QLatin1String("80");
        if (service)
            part.insert(QStringLiteral("ARTNAME"), fee);
        const bool stocked =
            service || part.value(QStringLiteral("FREESTORE")).toDouble() >= part.value(QStringLiteral("QUANTITY")).toDouble();
        part.insert(QStringLiteral("CHK"), stocked ? QStringLiteral("y") : QStringLiteral("n"));
    }
}

Tchecklist_tablet_fcj_details_frm::Tchecklist_tablet_fcj_details_frm(const QString &code, QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("checklist_tablet_fcj_details_frm"))
{
    setWindowTitle(QStringLiteral("Menu"));
    l_r_header->setText(QStringLiteral("Menu"));
    ApplyFrame(true);
    auto *layout = new QVBoxLayout(p_data);
    l_hours = new QLabel(p_data);
    l_hours->setObjectName(QStringLiteral("l_hours"));
    layout->addWidget(l_hours);
    grid_parts = smGrid(p_data, {QStringLiteral("Part"), QStringLiteral("Name"), QString(), QStringLiteral("Qty")});
    grid_parts->setObjectName(QStringLiteral("grid_parts"));
    grid_parts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(grid_parts, 1);
    resize(800, 500);
    // Fills the window while it is being built, so the server is asked before anything is shown.
    FillServiceMenuParts(code, l_hours, grid_parts);
}

// Works on a label and a grid handed in by the caller; the grid needs four columns. Both are
// emptied before anything else, so a blank code, or a call that throws, leaves an empty view and
// not the parts of the code shown before.
void FillServiceMenuParts(const QString &code, QLabel *l_hours, QTableWidget *grid_parts)
{
    l_hours->clear();
    grid_parts->setRowCount(0);
    if (code.trimmed().isEmpty())
        return;
    const QVariant reply = ChecklistGuiCall("tabletLoadFCJDatas", {code.trimmed()});
    l_hours->setText(ChecklistReplyMember(reply, "hours").toString());
    QList<QVariantMap> parts = ChecklistResultRows(ChecklistReplyMember(reply, "parts"));
    // Has to run before the rows are drawn, as the loop shows the ARTNAME and CHK it sets.
    MarkServiceMenuParts(parts);
    grid_parts->setRowCount(int(parts.size()));
    for (int r = 0; r < parts.size(); ++r) {
        const QVariantMap &p = parts.at(r);
        grid_parts->setItem(r, 0, new QTableWidgetItem(smText(p, "CODE")));
        grid_parts->setItem(r, 1, new QTableWidgetItem(smText(p, "ARTNAME")));
        auto *stock = new QTableWidgetItem;
        stock->setCheckState(smText(p, "CHK") == QLatin1String("y") ? Qt::Checked : Qt::Unchecked);
        // Enabled but not checkable by the user: the box reports the stock, and a tap must not
        // change it.
        stock->setFlags(Qt::ItemIsEnabled);
        grid_parts->setItem(r, 2, stock);
        grid_parts->setItem(r, 3, new QTableWidgetItem(smText(p, "QUANTITY")));
    }
}

// On a cancelled dialog the answer is false and choice keeps what the caller had in it. A true
// answer needs both the accepted result and the window's done mark.
bool ChooseServiceMenuCode(int carTypeId, int startNodeId, const QString &startNodeCode, const QString &ecatCodes,
                           bool ecatMode, bool navigation, TServiceMenuChoice &choice)
{
    Tchecklist_tablet_ford_fcj_frm window(carTypeId, startNodeId, startNodeCode, ecatCodes, ecatMode, navigation,
                                          QApplication::activeWindow());
    if (window.exec() != QDialog::Accepted || !window.done)
        return false;
    choice = window.Choice();
    return true;
}

void ShowServiceMenuDetails(const QString &code)
{
    Tchecklist_tablet_fcj_details_frm window(code, QApplication::activeWindow());
    window.exec();
}

// Gives the message for an e-Cat error code, and an empty text for 0. Code 110 finds its entry in
// the table, 225 gets a list of steps for the user, and a code outside both, say 999, shows the
// general heading followed by the message that came with the reply.
QString EcatErrorText(int errorCode, const QString &errorMessage)
{
    // Each code leads to the number of a language text and the English wording handed over with
    // it. The table is built at the first call and kept.
    static const QHash<int, QPair<int, const char *>> known{
        {100, {2002972, "VIN is invalid/not found"}},
        {110, {2002973, "VIN has multiple catalogues"}},
        {120, {2002974, "VIN is not associated with the shoppinglist"}},
        {130, {2002975, "Invalid LanguageIsoCode"}},
        {140, {2002976, "Invalid MarketCode"}},
        {220, {2002971, "Service menu not found, please complete tasks manually"}},
        {230, {2002978, "FCJCode is not unique. No service menu is added to shoppinglist"}}};
    if (errorCode == 0)
        return QString();
    if (errorCode == 225) {
        QStringList lines{
            GetLangText(1012778, QStringLiteral("Az e-Cat rendszerben hiba keletkezett.")),
            GetLangText(1012779, QStringLiteral("Ennek következtében az ehhez az autóhoz tartozó bevásárló listában "
                                                "szerepel már a kiválasztott FCJ kód.")),
            GetLangText(1012780, QStringLiteral("A megoldás lépései:")),
            GetLangText(1012781, QStringLiteral("1. Manuálisan be kell lépni az E-Cat rendszerbe.")),
            GetLangText(1012782, QStringLiteral("2. Alvázszám szerint meg kell keresni az autóhoz tartozó bevásárló "
                                                "listát.")),
            GetLangText(1012783, QStringLiteral("3. Törölni kell a bevásárló listát, ezt követően nem fog a hiba "
                                                "jelentkezni."))};
        return lines.join(QLatin1Char('\r'));
    }
    if (known.contains(errorCode)) {
        const auto &[id, text] = known.value(errorCode);
        return FormatB(GetLangText(id, QString::fromUtf8(text)));
    }
    return GetLangText(2002940, QStringLiteral("E-cat komunikáció hiba keletkezett:")) + QStringLiteral("\r\n") +
           errorMessage;
}

// otherEntry shows the row for a free job name with its prices, otherSearch the button for a
// search through the whole tree. A checklistItemId below 1 makes the list come from the
// preselection instead of the item.
Tchecklist_tablet_ford_repair_frm::Tchecklist_tablet_ford_repair_frm(const QString &brand, const QString &vin,
                                                                     int carTypeId, int checklistItemId,
                                                                     bool otherSearch, bool otherEntry, const QString &ecatJobId,
                                                                     const TServicePreselection &preselection,
                                                                     QWidget *owner)
    : TTouchDialog(owner, QStringLiteral("checklist_tablet_ford_repair_frm")), m_vin(vin.trimmed()),
      m_carType(carTypeId), m_itemId(checklistItemId), m_preselection(preselection), m_ecatJobId(ecatJobId),
      m_otherEntry(otherEntry)
{
    setWindowTitle(QStringLiteral("Repair Selection"));
    l_r_header->setText(QStringLiteral("Repair Selection"));
    ApplyFrame(true);
    auto *layout = new QVBoxLayout(p_data);
    grid = smGrid(p_data, {QString(), GetLangText(0, QStringLiteral("Kód")), GetLangText(0, QStringLiteral("Megnevezés"))});
    grid->setObjectName(QStringLiteral("grid"));
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(grid, 1);
    auto *other = new QHBoxLayout;
    chk_other = new QCheckBox(QStringLiteral("Other"), p_data);
    chk_other->setObjectName(QStringLiteral("chk_other"));
    e_other = new QLineEdit(p_data);
    e_other->setObjectName(QStringLiteral("e_other"));
    e_netto = new QDoubleSpinBox(p_data);
    e_netto->setObjectName(QStringLiteral("e_netto"));
    e_brutto = new QDoubleSpinBox(p_data);
    e_brutto->setObjectName(QStringLiteral("e_brutto"));
    auto *netLabel = new QLabel(GetLangText(0, QStringLiteral("Nettó")), p_data);
    auto *grossLabel = new QLabel(GetLangText(0, QStringLiteral("Bruttó")), p_data);
    for (QDoubleSpinBox *box : {e_netto, e_brutto}) {
        box->setDecimals(2);
        box->setMaximum(999999999);
        box->setGroupSeparatorShown(true);
    }
    other->addWidget(chk_other);
    other->addWidget(e_other, 1);
    other->addWidget(netLabel);
    other->addWidget(e_netto);
    other->addWidget(grossLabel);
    other->addWidget(e_brutto);
    layout->addLayout(other);
    // The pointers are of different widget types, so the list has to name the common base type for
    // the loop to compile.
    for (QWidget *w : std::initializer_list<QWidget *>{chk_other, e_other, e_netto, e_brutto, netLabel, grossLabel})
        w->setVisible(otherEntry);
    b_other_search = new TZButton(QStringLiteral("Other FCJ Search"), p_bottom);
    b_other_search->setObjectName(QStringLiteral("b_other_search"));
    b_other_search->setFixedSize(260, 50);
    StyleTouchButton(b_other_search, 22);
    b_other_search->setVisible(otherSearch);
    bottomLayout->insertWidget(0, b_other_search);
    chk_ecat = new QCheckBox(QStringLiteral("eCAT"), p_bottom);
    chk_ecat->setObjectName(QStringLiteral("chk_ecat"));
    chk_ecat->setChecked(true);
    // The box starts ticked and is hidden for brands other than FORD, written in any letter case.
    // A hidden box can therefore still be ticked, which is why b_doneClick asks for its visibility
    // too.
    chk_ecat->setVisible(brand.trimmed().compare(QLatin1String("FORD"), Qt::CaseInsensitive) == 0);
    bottomLayout->insertWidget(1, chk_ecat);
    b_done->hide();
    // "Done" is the window's own: the choice, not the base's plain close.
    b_done->disconnect(this);
    // The old connection has to go first: with both in place, one tap would run the base's close
    // as well as the choice made here.
    connect(b_done, &QPushButton::clicked, this, [this] { b_doneClick(); });
    connect(b_other_search, &QPushButton::clicked, this, [this] { b_other_searchClick(); });
    // A tap toggles a job's tick, a move of the focus takes the tick along.
    auto *ticks = new TTouchTickRows(
        grid, [this](int row) { return grid->item(row, 0) && grid->item(row, 0)->checkState() == Qt::Checked; },
        [this](int row, bool on) {
            if (QTableWidgetItem *item = grid->item(row, 0))
                item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        },
        this);
    // The helper sets the box of a row; tick then clears the other rows and settles "Other" and
    // the done button. An unticked current row is passed as -1, meaning that no job is chosen.
    ticks->OnChanged = [this] {
        const int row = grid->currentRow();
        tick(row >= 0 && grid->item(row, 0) && grid->item(row, 0)->checkState() == Qt::Checked ? row : -1);
    };
    // "Other" and a ticked job exclude each other: ticking the box clears the jobs here, and
    // ticking a job clears the box in tick. Unticking "Other" leaves the done button visible only
    // if the current row is ticked.
    connect(chk_other, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            tick(-1);
        b_done->setVisible(on || (grid->currentRow() >= 0 && grid->item(grid->currentRow(), 0) &&
                                  grid->item(grid->currentRow(), 0)->checkState() == Qt::Checked));
    });
    resize(900, 600);
    LoadRepairJobs();
}

// Asks for the jobs of the checklist item, or, with an item id below 1, for the jobs that fit the
// preselection. The arguments go by position, numbers first and then texts, and must suit the
// method called: the same test on m_itemId picks both, so a change to one belongs in the other as
// well.
void Tchecklist_tablet_ford_repair_frm::LoadRepairJobs()
{
    QVariantList params;
    if (m_itemId >= 1) {
        params << m_itemId;
    } else {
        for (int n : m_preselection.numbers)
            params << n;
        for (const QString &t : m_preselection.texts)
            params << t;
    }
    m_jobs = ChecklistResultRows(ChecklistReplyMember(
        ChecklistGuiCall(m_itemId >= 1 ? "tabletLoadItemJobs" : "tabletLoadPreselectRevisionFCJ", params), "jobs"));
    grid->setRowCount(int(m_jobs.size()));
    for (int r = 0; r < m_jobs.size(); ++r) {
        auto *tickItem = new QTableWidgetItem;
        tickItem->setCheckState(Qt::Unchecked);
        // Only the list's own taps tick a job.
        tickItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(r, 0, tickItem);
        grid->setItem(r, 1, new QTableWidgetItem(smText(m_jobs.at(r), "FCJ_NODE")));
        grid->setItem(r, 2, new QTableWidgetItem(smText(m_jobs.at(r), "NAME")));
    }
    // With no job to look up and no free entry, the e-Cat choice has nothing to act on.
    if (m_jobs.isEmpty() && !m_otherEntry)
        chk_ecat->hide();
}

// Makes the given row the single ticked one, or clears them all for -1. The done button is visible
// while a job or "Other" is ticked, so the window cannot be confirmed without a choice.
void Tchecklist_tablet_ford_repair_frm::tick(int row)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QTableWidgetItem *item = grid->item(r, 0))
            item->setCheckState(r == row ? Qt::Checked : Qt::Unchecked);
    if (row >= 0) {
        // Keeps the toggled handler from running in the middle of this method; the done button is
        // settled once, at the end.
        const QSignalBlocker quiet(chk_other);
        chk_other->setChecked(false);
    }
    b_done->setVisible(row >= 0 || chk_other->isChecked());
}

// Opens the code window at the given node, or with the given e-Cat codes, and copies the code
// taken there into m_choice. A code without a description lends its code as the job name. After a
// cancel it answers false and m_choice is unchanged, so the job list stays open for another try.
bool Tchecklist_tablet_ford_repair_frm::chooseCode(const QString &nodeCode, const QString &codes, bool ecatMode,
                                                   bool navigation)
{
    TServiceMenuChoice code;
    if (!ChooseServiceMenuCode(m_carType, 0, nodeCode, codes, ecatMode, navigation, code))
        return false;
    m_choice.jobName = code.description.isEmpty() ? code.code : code.description;
    m_choice.code = code.code;
    m_choice.netto = code.netto;
    m_choice.brutto = code.brutto;
    m_choice.calculatedPrice = code.calculatedPrice;
    return true;
}

// Searches the whole tree from its top: no node code, no e-Cat codes, navigation on. The base's
// method is named explicitly, because this window's own b_doneClick would start a choice from the
// ticked job instead of closing with the code just found.
void Tchecklist_tablet_ford_repair_frm::b_other_searchClick()
{
    chk_ecat->setChecked(false);
    if (chooseCode(QString(), QString(), false, true))
        TTouchDialog::b_doneClick();
}

// A free entry is taken first, then the current job. A job goes to the code window, after a
// question to the e-Cat if that is switched on. The returns after a warning leave the dialog open,
// so the user can untick the e-Cat box or pick another job and go on.
void Tchecklist_tablet_ford_repair_frm::b_doneClick()
{
    if (chk_other->isVisible() && chk_other->isChecked()) {
        // Emptied first, so no code of an earlier selection is left beside the free job name. The
        // prices were typed in, hence calculatedPrice is false.
        m_choice = {};
        m_choice.jobName = e_other->text().trimmed();
        m_choice.netto = e_netto->value();
        m_choice.brutto = e_brutto->value();
        m_choice.calculatedPrice = false;
        TTouchDialog::b_doneClick();
        return;
    }
    const int row = grid->currentRow();
    // With no job to take, done acts like the close button.
    if (m_jobs.isEmpty() || row < 0 || row >= m_jobs.size()) {
        img_closeClick();
        return;
    }
    const QString node = smText(m_jobs.at(row), "FCJ_NODE");
    QString codes;
    bool ecatMode = false;
    if (chk_ecat->isVisible() && chk_ecat->isChecked()) {
        if (m_vin.isEmpty()) {
            AppMessageDlg(GetLangText(1012872, QStringLiteral("Alvászám nincsen megadva a alapadatok képernyon!")),
                          mtWarning, mbOK);
            return;
        }
        // Only whether the settings exist is the client's concern; the server uses them.
        Tdata_mod *dm = Tdata_mod::Instance();
        // Stops at the first setting that is empty and names that one, before the e-Cat is asked.
        // Without a data module the settings cannot be read, and the method ends here as well.
        for (const char *param : {"ecat_url", "ecat_username", "ecat_password"})
            if (!dm || dm->GetSysParamStr(QLatin1String(param)).isEmpty()) {
                if (dm)
                    dm->ShowSysParamNotSet(QLatin1String(param));
                return;
            }
        QVariant reply;
        try {
            reply = ChecklistGuiCall("tabletLoadFCJCodesFromECAT", {m_vin, node, m_ecatJobId});
        } catch (const std::exception &e) {
            const auto *own = dynamic_cast<const Exception *>(&e);
            AppMessageDlg(GetLangText(2002940, QStringLiteral("E-cat komunikáció hiba keletkezett:")) +
                              QStringLiteral("\n\r") +
                              FormatB(QStringLiteral("Error %s With message %s"),
                                      {QString::fromLatin1(own ? own->ClassName() : "Exception"),
                                       QString::fromUtf8(e.what())}) +
                              QStringLiteral("\n\r"),
                          mtError, mbOK);
            return;
        }
        // The e-Cat's own refusals come back as a number in the reply, unlike the failed calls
        // caught above. Anything but 0 ends the attempt with the text from EcatErrorText.
        const int code = ChecklistReplyMember(reply, "errorCode").toInt();
        if (code != 0) {
            AppMessageDlg(EcatErrorText(code, ChecklistReplyMember(reply, "errorMessage").toString()), mtWarning, mbOK);
            return;
        }
        // In e-Cat mode the code window loads exactly these codes and does not use the node code
        // passed along with them.
        codes = ChecklistReplyMember(reply, "FCJList").toString();
        ecatMode = true;
    }
    // Navigation is off, so the code window shows one list, the level of the job's node or the
    // e-Cat codes, and a row taken there is final.
    if (chooseCode(node, codes, ecatMode, false))
        TTouchDialog::b_doneClick();
}

// As with the code window, choice is written after acceptance and left alone on a cancel. The
// window asks for its jobs in its constructor, so an error of that call reaches the caller before
// a dialog appears.
bool ChooseRepairJob(const QString &brand, const QString &vin, int carTypeId, int checklistItemId, bool otherSearch,
                     bool otherEntry, const QString &ecatJobId, TRepairJobChoice &choice,
                     const TServicePreselection &preselection)
{
    Tchecklist_tablet_ford_repair_frm window(brand, vin, carTypeId, checklistItemId, otherSearch, otherEntry, ecatJobId,
                                             preselection, QApplication::activeWindow());
    if (window.exec() != QDialog::Accepted || !window.done)
        return false;
    choice = window.Choice();
    return true;
}
