#include "frontoffice/checklists/servicemenu.h"

#include "base/format.h"
#include "base/numbertext.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

enum Column
{
    smColTick,
    smColCode,
    smColName,
    smColGross,
    smColFixGross,
    smColCount
};

QVariant smCall(const char *method, const QVariantList &args)
{
    return qiro::masterdata::RegisterCall(QStringLiteral("EvhcInterfaceGUI.") + QLatin1String(method), args);
}

int smBrandId()
{
    const Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CurrentBrandId() : 0;
}

QString smText(const QVariantMap &row, const char *name)
{
    return row.value(QLatin1String(name)).toString();
}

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
    b_done->hide();
    b_prev = new TZButton(GetLangText(0, QStringLiteral("Previous")), p_bottom);
    b_prev->setObjectName(QStringLiteral("b_prev"));
    b_next = new TZButton(GetLangText(0, QStringLiteral("Next")), p_bottom);
    b_next->setObjectName(QStringLiteral("b_next"));
    for (TZButton *b : {b_prev, b_next}) {
        b->setFixedSize(200, 50);
        StyleTouchButton(b, 24);
    }
    bottomLayout->insertWidget(0, b_prev);
    bottomLayout->addWidget(b_next);
    connect(b_prev, &QPushButton::clicked, this, [this] { b_prevClick(); });
    connect(b_next, &QPushButton::clicked, this, [this] { b_nextClick(); });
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
    LoadServiceMenuNode();
}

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

void Tchecklist_tablet_ford_fcj_frm::LoadServiceMenuNode()
{
    const QVariant reply =
        m_ecat ? smCall("tabletLoadFCJ8Codes", {m_ecatCodes, smBrandId(), m_carType, ChecklistLanguageId(), 2})
               : smCall("tabletLoadFCJNode", {smBrandId(), m_carType, m_node, m_nodeCode, ChecklistLanguageId(), 2});
    // The node code finds the start node once; later levels go by id.
    if (!m_nodeCode.isEmpty())
        m_nodeCode.clear();
    m_rows = ChecklistResultRows(ChecklistReplyMember(reply, "FCJList"));
    m_parent = ChecklistReplyMember(reply, "aktRefNodeID").toInt();
    l_r_header->setText(ChecklistReplyMember(reply, "aktNodeCode").toString() + QLatin1Char(' ') +
                        ChecklistReplyMember(reply, "aktNodeName").toString());
    if (!m_ecat && m_rows.isEmpty() && m_node == 0)
        m_parent = 0;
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
    b_prev->setVisible(m_node >= 1 && m_navigation && !m_ecat);
    if (!m_rows.isEmpty()) {
        grid->setCurrentCell(0, smColCode);
        tick(0);
    } else {
        tick(-1);
    }
}

void Tchecklist_tablet_ford_fcj_frm::b_nextClick()
{
    const int row = grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    const QVariantMap &r = m_rows.at(row);
    if (smText(r, "LAST_LEVEL") != QLatin1String("y") && m_navigation && !m_ecat) {
        m_node = r.value(QStringLiteral("FCJ_ID")).toInt();
        LoadServiceMenuNode();
        return;
    }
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
    const bool fixed = r.value(QStringLiteral("MENUPRICE_FIX_BR")).toDouble() > 0 && chk_fix->isChecked();
    m_choice.netto = r.value(fixed ? QStringLiteral("MENUPRICE_FIX_NE") : QStringLiteral("MENUPRICE_NE")).toDouble();
    m_choice.brutto = r.value(fixed ? QStringLiteral("MENUPRICE_FIX_BR") : QStringLiteral("MENUPRICE_BR")).toDouble();
    m_choice.calculatedPrice = !fixed;
    b_doneClick();
}

void Tchecklist_tablet_ford_fcj_frm::b_prevClick()
{
    m_node = m_parent;
    LoadServiceMenuNode();
}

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
    if (code.trimmed().isEmpty())
        return;
    const QVariant reply = smCall("tabletLoadFCJDatas", {code.trimmed()});
    l_hours->setText(ChecklistReplyMember(reply, "hours").toString());
    QList<QVariantMap> parts = ChecklistResultRows(ChecklistReplyMember(reply, "parts"));
    MarkServiceMenuParts(parts);
    grid_parts->setRowCount(int(parts.size()));
    for (int r = 0; r < parts.size(); ++r) {
        const QVariantMap &p = parts.at(r);
        grid_parts->setItem(r, 0, new QTableWidgetItem(smText(p, "CODE")));
        grid_parts->setItem(r, 1, new QTableWidgetItem(smText(p, "ARTNAME")));
        auto *stock = new QTableWidgetItem;
        stock->setCheckState(smText(p, "CHK") == QLatin1String("y") ? Qt::Checked : Qt::Unchecked);
        stock->setFlags(Qt::ItemIsEnabled);
        grid_parts->setItem(r, 2, stock);
        grid_parts->setItem(r, 3, new QTableWidgetItem(smText(p, "QUANTITY")));
    }
}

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
