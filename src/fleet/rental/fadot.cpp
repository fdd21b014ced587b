/*
 * Shows the document templates of one rental contract on two pages, printable and already printed,
 * and prints or reprints the current row. SetContractNumber names the contract; that call, a page
 * change, another office package and a successful print all end in LoadPage, which refills the
 * visible page's memory table and decides whether printing is possible. The number filters the
 * printed list and opens the buttons, but a new print takes its contract and lend ids from the
 * shared data module, so the contract selected there must be the one named here. Page index 0
 * means printable throughout.
 */
#include "fleet/rental/fadot.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zdbgrid.h"
#include "documents/dot/dotproviders.h"
#include "documents/dot/dottemplates.h"
#include "fleet/rental/fadatamod.h"
#include "office/ovapi.h"
#include "office/ovchooser.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcrecordreports.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// The rental contracts' template group.
constexpr int kFaDotGroup = 3;

// The literals hold accented letters, so they are decoded as UTF-8 before they go to GetLangText
// with the text's id.
QString DotText(int id, const char *hungarian)
{
    return GetLangText(id, QString::fromUtf8(hungarian), true);
}

} // namespace

Tfa_dot::Tfa_dot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fa_dot"));
    setWindowTitle(DotText(2001926, "Sablonok"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pc_reports = new QTabWidget(this);
    pc_reports->setObjectName(QStringLiteral("pc_reports"));
    grid_printable = new TZDBGrid(pc_reports);
    grid_printable->setObjectName(QStringLiteral("grid_printable"));
    grid_printed = new TZDBGrid(pc_reports);
    grid_printed->setObjectName(QStringLiteral("grid_printed"));
    // The order of these two calls fixes the page indexes that LoadPage and PrintClick test: 0
    // printable, 1 printed.
    pc_reports->addTab(grid_printable, DotText(2204132, "Nyomtatható riportok"));
    pc_reports->addTab(grid_printed, DotText(2204133, "Nyomtatott riportok"));
    AddDotReportColumns(grid_printable, {{"DESCRIPTION", 2204101, "Sablon megnevezés"},
                                         {"SABLON_CODE", 2204109, "Sablon kód"},
                                         {"SABLON_ID", 2204145, "Sablon azonosító"},
                                         {"DATUM", 2100013, "Módosítás"},
                                         {"USER_NAME", 2204105, "Felhasználó"},
                                         {"STAND_R", 2204107, "Stand_R"}});
    AddDotReportColumns(grid_printed, {{"CONTRACT_NUMBER", 2204110, "Rendelési szám"},
                                       {"CUS_NAME", 2204113, "Partner  név"},
                                       {"DOT_NAME", 2204101, "Sablon megnevezés"},
                                       {"DOT_CODE", 2204109, "Sablon kód"},
                                       {"DOT_GUID", 2204145, "Sablon azonosító"},
                                       {"PRINT_DATE", 2204111, "Nyomtatva"}});
    // The tables and their data sources get no parent, so the destructor has to delete them.
    md_printable = new TZMemTable;
    md_printable->Name = QStringLiteral("md_printable");
    md_printed = new TZMemTable;
    md_printed->Name = QStringLiteral("md_printed");
    m_printable = new TDataSource;
    m_printable->SetDataSet(md_printable);
    m_printed = new TDataSource;
    m_printed->SetDataSet(md_printed);
    grid_printable->SetDataSource(m_printable);
    grid_printed->SetDataSource(m_printed);
    layout->addWidget(pc_reports, 1);

    pnl_buttons = new QWidget(this);
    pnl_buttons->setObjectName(QStringLiteral("pnl_buttons"));
    auto *buttons = new QHBoxLayout(pnl_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    btn_print = new QPushButton(DotText(2204002, "&Riport nyomtatás"), pnl_buttons);
    btn_print->setObjectName(QStringLiteral("btn_print"));
    btn_print->setEnabled(false);
    btn_dot_admin = new QPushButton(DotText(2204144, "Sablonok karbantartása"), pnl_buttons);
    btn_dot_admin->setObjectName(QStringLiteral("btn_dot_admin"));
    // The frame's own package choice (the application's until the user picks another):
    // templates are kept per office package.
    // The chooser names the packages: they are there however the frame was reached.
    RegisterOfficePackages();
    // As a child of the frame the provider is still alive in the destructor's body, where the
    // listener is taken off it.
    ZOVLocalProvider = new TZOVLocalProvider(this);
    // A package missing here is told where a document is made, not when it is chosen.
    ZOVLocalProvider->OnPackageNotInstalled = [](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {};
    ZOVLocalProvider->OnSpreadSheetNotInstalled = [](TZOVOfficeProvider *) {};
    ZOVLocalProvider->OnWordProcessorNotInstalled = [](TZOVOfficeProvider *) {};
    ZOVChooser = new TZOVChooser(pnl_buttons);
    ZOVChooser->setObjectName(QStringLiteral("ZOVChooser"));
    ZOVChooser->SetProvider(ZOVLocalProvider);
    // In a dialog, Enter could otherwise press one of these buttons while the focus is elsewhere.
    // The cast gives the braced list a single element type.
    for (QPushButton *b : {btn_print, btn_dot_admin, static_cast<QPushButton *>(ZOVChooser)})
        b->setAutoDefault(false);
    buttons->addWidget(btn_print);
    buttons->addWidget(btn_dot_admin);
    buttons->addStretch(1);
    buttons->addWidget(ZOVChooser);
    layout->addWidget(pnl_buttons);
    SoftEnableChildren(false, pnl_buttons);

    // The signals are connected last: adding the first tab already changes the current page, and a
    // load then would come before the tables and the provider exist.
    connect(btn_print, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(btn_dot_admin, &QPushButton::clicked, this, [this] { DotAdminClick(); });
    connect(pc_reports, &QTabWidget::currentChanged, this, [this] { PageChanged(true); });
    // The printable list depends on the chosen package, so a new choice refills it; changes
    // reported while the provider is loading are passed over.
    ZOVLocalProvider->AddKindListener(this, [this](TZOVOfficeProvider *sender, TOVOfficeKind, TOVPackage *) {
        if (!sender->Loading())
            LoadPage();
    });
}

// The order matters: the listener goes first so that no package change can start a load, then the
// grids let go of their sources, because they are child widgets destroyed only after this body,
// and the sources go before the tables they point to.
Tfa_dot::~Tfa_dot()
{
    ZOVLocalProvider->RemoveKindListener(this);
    grid_printable->SetDataSource(nullptr);
    grid_printed->SetDataSource(nullptr);
    delete m_printable;
    delete m_printed;
    delete md_printable;
    delete md_printed;
}

int Tfa_dot::Application() const
{
    return DotApplicationOfOffice(ZOVLocalProvider->GetOfficeKind());
}

// Blanks around the number are dropped, so " A12 " becomes "A12" and a number of blanks alone
// counts as no contract. Each call loads the printable page once: from page 1 the index change
// triggers the load, while on page 0 no signal would come and LoadPage is called directly.
void Tfa_dot::SetContractNumber(const QString &contractNumber)
{
    m_contractNumber = contractNumber.trimmed();
    SoftEnableChildren(!m_contractNumber.isEmpty(), pnl_buttons);
    if (pc_reports->currentIndex() != 0)
        pc_reports->setCurrentIndex(0); // loads through the page change
    else
        LoadPage();
}

void Tfa_dot::PageChanged(bool byUser)
{
    LoadPage();
    if (!byUser)
        return;
    QWidget *grid = pc_reports->currentIndex() == 0 ? static_cast<QWidget *>(grid_printable) : grid_printed;
    // Qt would keep a focus request for a hidden grid and carry it out when the grid appears, so
    // it is made only for a visible, enabled one.
    if (grid->isVisible() && grid->isEnabled())
        grid->setFocus();
}

// Only the visible page is filled. The other table may hold rows of an earlier contract until its
// page is opened, which loads it afresh.
void Tfa_dot::LoadPage()
{
    TZMemTable *rows = md_printable;
    if (pc_reports->currentIndex() == 0) {
        // A contract's document fills one record: a list template is none of them.
        LoadDotPrintableReports(md_printable, kFaDotGroup, Application(), QString(), this, true);
    } else {
        rows = md_printed;
        LoadDotReportRows(VhcRecordPrintedSql(QStringLiteral("fa_dot_contract"),
                                              QStringLiteral("ph.contract_number = :pCONTRACT_NUMBER")),
                          {{QStringLiteral("pCONTRACT_NUMBER"), m_contractNumber}}, md_printed, this);
    }
    // Printable templates are listed even without a contract, so rows alone are not enough: five
    // templates and an empty number leave the button off. This runs after SetContractNumber has
    // switched the panel's children, and so has the last word on this button.
    btn_print->setEnabled(rows->Active() && !rows->IsEmpty() && !m_contractNumber.isEmpty());
}

void Tfa_dot::PrintClick()
{
    if (m_contractNumber.isEmpty())
        return;
    if (pc_reports->currentIndex() == 0) {
        if (!md_printable->Active() || md_printable->IsEmpty())
            return;
        // Without a data module both ids are 0 and nothing is printed. A contract id is required,
        // but a lend id of 0 is passed on.
        TFaDataMod *fa = FaDataMod();
        const int contractId = fa ? FaInt(fa->qry_selectedContract.get(), "CONTRACT_ID") : 0;
        const int lendId = fa ? FaInt(fa->qry_selectedLend.get(), "LEND_ID") : 0;
        if (contractId <= 0)
            return;
        // Stays false when the print throws, so the list is reloaded only after a print that
        // succeeded.
        bool printed = false;
        try {
            printed = PrintFaLendContractTemplate(
                contractId, kFaDotGroup, lendId,
                md_printable->FieldByName(QStringLiteral("SABLON_CODE"))->AsString().toLower(),
                md_printable->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), DotReportOfficeKind(md_printable));
        } catch (const Exception &e) {
            // The server keeps no record of a refused print: nothing is made.
            ShowFaWriteError(this, e);
        }
        if (printed)
            LoadPage();
        return;
    }
    if (!md_printed->Active() || md_printed->IsEmpty())
        return;
    // A reprint works from the ids and file name in the printed row, not from the data module's
    // selection.
    ReprintFaLendContractTemplate(md_printed->FieldByName(QStringLiteral("DOT_CONTRACT_ID"))->AsInteger(),
                                  md_printed->FieldByName(QStringLiteral("DOT_GUID"))->AsString(),
                                  DotReportOfficeKind(md_printed),
                                  md_printed->FieldByName(QStringLiteral("FILE_NAME"))->AsString());
}

void Tfa_dot::DotAdminClick()
{
    TModuleOpeners::Call(this, QStringLiteral("ShowDotTemplateAdmin"), {kFaDotGroup}, QStringLiteral("documents"));
    // Reads the visible page again when the call returns, so that template changes made by then
    // show in the printable list.
    LoadPage();
}

} // namespace qiro::fleet
