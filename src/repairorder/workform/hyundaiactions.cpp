/*
 * Looks up the importer's service actions for a VIN and shows them in one of two windows: a grid
 * filled from a JSON reply, or a read-only text put together from single reply fields. Both
 * windows start with the same VIN row, built by haVinRow, and both run their search through
 * btnSearchClick, whether the user clicks or a Show function calls it. The Show functions create
 * the window on the stack, search first when a VIN is given, and enter exec() only if something
 * was found. Window size, and for the grid its layout, is loaded in the constructor and saved in
 * closeEvent under the same keys.
 */
#include "repairorder/workform/hyundaiactions.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::repairorder;

namespace {

// The VIN row with its search button above the window's content.
QHBoxLayout *haVinRow(QWidget *parent, TZEdit *&vin, TZButton *&search)
{
    // The caller's own members are set through the reference parameters, so this has to run before
    // anything is connected to the search button.
    auto *row = new QHBoxLayout;
    vin = new TZEdit(parent);
    vin->setObjectName(QStringLiteral("e_vin"));
    vin->setMaxLength(30);
    search = WfButton(parent, "btnSearch", WfText(1000038, "Search"));
    row->addWidget(new QLabel(WfText(1004368, "Alvázszám"), parent));
    row->addWidget(vin, 1);
    row->addWidget(search);
    return row;
}

} // namespace

// Builds the grid window in dependency order: dataset, data source, columns, then the binding of
// grid to source. No search runs here, so the window starts without rows.
Thyundai_cz_actions_frm::Thyundai_cz_actions_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("hyundai_cz_actions_frm"));
    setWindowTitle(WfText(2060503, "Hyundai serviz akciók"));
    // m_search owns the dataset and qrySearch is only a second pointer to it, which must not be
    // deleted. The data source is declared after the dataset in the class, so it is destroyed
    // first and does not outlive what it points to.
    m_search = std::make_unique<TZRpcClientDBDataset>();
    qrySearch = m_search.get();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(qrySearch);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(haVinRow(this, e_vin, btnSearch));
    cx_gridTV1 = new TZcxGridDBTableView(this);
    cx_gridTV1->setObjectName(QStringLiteral("cx_gridTV1"));
    cx_gridTV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each pair gives one column, in display order. The first text is the field name looked up in
    // the dataset, so it has to match the reply; the second is only the caption.
    const struct
    {
        const char *field, *caption;
    } columns[] = {{"vin", "Alvázszám"},
                   {"action_number", "Akció kód"},
                   {"recall_order", "Recall sorrendje"},
                   {"dealer", "Márkakereskedő"},
                   {"action_date1", "Kijelentés dátuma"},
                   {"closed_flg", "Lezárva"},
                   {"realized_flg", "Végrehajtva"},
                   {"realize_date", "Végrehajtás dátuma"},
                   {"realized_by", "Végrahajtotta"},
                   {"realized_wkf_num", "Dealer munkalap száma"},
                   {"memo", "Megjegyzés"},
                   {"description", "Akció megnevezése"},
                   {"realization_count", "Végrehalytottak száma"},
                   {"waiting_count", "Érintett alvázsámok menyisége"},
                   {"action_date", "Kiadás dátuma"},
                   {"authorization_number", "Autorizációs szám"},
                   {"fault_code", "Hiba kódja"},
                   {"damage_code", "Sérülési kód"},
                   {"start_date", "Kezdete dátuma"},
                   {"end_date", "Befejezés dátuma"},
                   {"canceled_date", "Felfüggesztés dátuma"},
                   {"send_date", "Küdlés dátuma"},
                   {"active_flg", "Aktív akció"},
                   {"canceled_flg", "Felfüggesztett akció"},
                   {"group_name", "Akció csoport"},
                   {"reference_number", "Referencia szám"},
                   {"check_vin_recall", "VIN Recall ellenőrzés"}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = cx_gridTV1->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(WfText(0, c.caption));
        column->SetWidth(QString::fromLatin1(c.field) == u"description" ? 240 : 110);
    }
    cx_gridTV1->SetDataSource(m_source.get());
    layout->addWidget(cx_gridTV1, 1);
    auto *buttons = new QHBoxLayout;
    btnEdit = WfButton(this, "btnEdit", WfText(0, "&Módosít"));
    btnEdit->hide();
    btn_exit = WfButton(this, "btn_exit", WfText(0, "&Kilép"));
    buttons->addStretch();
    buttons->addWidget(btnEdit);
    buttons->addWidget(btn_exit);
    layout->addLayout(buttons);
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { close(); });
    resize(900, 500);
    // The stored size and layout are loaded after resize() and after the columns exist, so that
    // they can replace the defaults. Without the CRM module the window keeps 900 by 500 and the
    // widths set above.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this, false, QStringLiteral("hyundai_cz_actions"));
        crm->LoadGridLayout(QStringLiteral("HYUNDAI_CZ_ACTION"), cx_gridTV1);
    }
}

// Defined here rather than in the header because the unique_ptr members need the complete dataset
// and data source types to delete them; the header only declares those names.
Thyundai_cz_actions_frm::~Thyundai_cz_actions_frm() = default;

// Sends the trimmed VIN as a document with the single field "vin" and loads the reply into the
// dataset behind the grid. The outcome is not returned: a caller has to test qrySearch for rows
// afterwards, as ShowHyundaiCzActions does.
void Thyundai_cz_actions_frm::btnSearchClick()
{
    qrySearch->LoadJsonResult(WfCall(QStringLiteral("CZHyundaiInterface.CZHyundaiGetActions"),
                                     {WfDoc({{"vin", e_vin->text().trimmed()}})}));
    if (WfHasRows(qrySearch))
        qrySearch->First();
}

void Thyundai_cz_actions_frm::closeEvent(QCloseEvent *event)
{
    // The keys must stay equal to those in the constructor, or the saved layout is not found
    // again. A window dropped by ShowHyundaiCzActions before exec() does not get here, so an empty
    // search saves nothing.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->SaveFormDimensions(this, QStringLiteral("hyundai_cz_actions"), true);
        crm->SaveGridLayout(QStringLiteral("HYUNDAI_CZ_ACTION"), cx_gridTV1);
    }
    TZForm::closeEvent(event);
}

Thyundai_cz_vin_actions_frm::Thyundai_cz_vin_actions_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("hyundai_cz_vin_actions_frm"));
    setWindowTitle(WfText(0, "Servisné akcie Hyundai VIN"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(haVinRow(this, e_vin, btnSearch));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setReadOnly(true);
    layout->addWidget(m_memo, 1);
    auto *buttons = new QHBoxLayout;
    btn_exit = WfButton(this, "btn_exit", WfText(0, "&Kilép"));
    buttons->addStretch();
    buttons->addWidget(btn_exit);
    layout->addLayout(buttons);
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { close(); });
    resize(520, 360);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this, false, QStringLiteral("hyundai_cz_vin_actions"));
}

Thyundai_cz_vin_actions_frm::~Thyundai_cz_vin_actions_frm() = default;

bool Thyundai_cz_vin_actions_frm::btnSearchClick()
{
    // This server method takes the VIN as a plain argument, not wrapped in a document as in the
    // grid window.
    const QVariant reply =
        WfCall(QStringLiteral("hyundai_siebel_crm_interface.get_akce_vin"), {e_vin->text().trimmed()});
    const QString name = JsonReadStr(reply, QStringLiteral("name"));
    // An empty name counts as no action. The memo is cleared so that the text of the VIN searched
    // before does not stay beside the new one.
    if (name.isEmpty()) {
        m_memo->clear();
        return false;
    }
    // The lines as the importer's text writes them: a line feed and a carriage return.
    const QString lineEnd = QStringLiteral("\n\r");
    // The name comes first, then the text, the mileage and the code, set apart by two line ends
    // each. The "KM: " and "Code: " labels are written even when their values are empty.
    m_memo->setPlainText(name + lineEnd + lineEnd + JsonReadStr(reply, QStringLiteral("text_for_vin")) +
                         lineEnd + lineEnd + QStringLiteral("KM: ") +
                         JsonReadStr(reply, QStringLiteral("km")) + lineEnd + lineEnd +
                         QStringLiteral("Code: ") + JsonReadStr(reply, QStringLiteral("code")));
    return true;
}

void Thyundai_cz_vin_actions_frm::closeEvent(QCloseEvent *event)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QStringLiteral("hyundai_cz_vin_actions"), true);
    TZForm::closeEvent(event);
}

void ShowHyundaiCzActions(const QString &vin)
{
    Thyundai_cz_actions_frm window(QApplication::activeWindow());
    // A VIN of blanks only counts as none: the search is skipped and the empty window opens for
    // typing one in.
    if (!vin.trimmed().isEmpty()) {
        window.e_vin->setText(vin.trimmed());
        window.btnSearchClick();
        if (!WfHasRows(window.qrySearch))
            return;
    }
    window.exec();
}

void ShowHyundaiCzVinActions(const QString &vin)
{
    Thyundai_cz_vin_actions_frm window(QApplication::activeWindow());
    if (!vin.trimmed().isEmpty()) {
        window.e_vin->setText(vin.trimmed());
        // The search's own result decides here, since this window has no dataset to test for rows.
        if (!window.btnSearchClick())
            return;
    }
    window.exec();
}
