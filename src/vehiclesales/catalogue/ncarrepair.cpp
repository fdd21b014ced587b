/*
 * Runs the server's duplicate merges for the new-vehicle master data from a small modal window. A
 * button click passes a check number to RunCheck, which looks up the stored procedure in a fixed
 * table, runs it through RunServerProcedure and shows the outcome in the button's colour and a
 * message. RunAllChecks goes through the same path for each number in turn. The busy flag set by
 * setWaiting is shared by all of them: while it is on, no second check starts and the window
 * refuses to close.
 */
#include "vehiclesales/catalogue/ncarrepair.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCloseEvent>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

QString nrText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The row order ties everything together: row i belongs to btnCheck[i] and to check number i + 1.
// Check 3, for example, reads row 2 and runs NCAR_DESIGN_MERGE_DUP. A new row needs kChecks raised
// with it.
const struct
{
    int id;
    const char *caption;
    const char *procedure;
} kNrChecks[TNcarRepairFrm::kChecks] = {
    {1009023, "Modell kistörzs", "NCAR_MODEL_MERGE_DUP"},
    {1009024, "Felszereltség kistörzs", "NCAR_TYPE_MERGE_DUP"},
    {1009025, "Kivitel kistörzs", "NCAR_DESIGN_MERGE_DUP"},
    {1009026, "Motortípus kistörzs", "NCAR_MOTORTYPE_MERGE_DUP"},
    {1009027, "Modellév kistörzs", "NCAR_MODEL_YEAR_MERGE_DUP"},
    {4000442, "Szériák / Extrák / Színek", "ncar_options_pck.NCAR_OPTIONS_DEL_DUPLICATED"},
};

// repaint() draws at once; a plain update would wait for the event loop, which is not reached
// before the procedure call that follows.
void nrColour(QPushButton *button, const char *style)
{
    button->setStyleSheet(QLatin1String(style));
    button->repaint();
}

} // namespace

// Returns an empty string on success, otherwise the text to show the user. A missing session and a
// standard exception from the call both come back as text, so callers test the result instead of
// catching.
QString RunServerProcedure(const QString &procedureName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetAppSession())
        return nrText(9640007, "Nincs kapcsolat a szerverrel.");
    TZRpcClientDBStoredProc sp;
    sp.SetSession(dm->GetAppSession());
    sp.SetDatabaseName(QStringLiteral("GlobalDB"));
    sp.SetStoredProcName(procedureName);
    try {
        sp.ExecProc();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

TNcarRepairFrm::TNcarRepairFrm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("NcarRepairFrm"));
    setWindowTitle(nrText(1009019, "Kistörzs Duplikáció Ellenőrzés"));
    auto *layout = new QVBoxLayout(this);
    for (const auto &[id, text] : {std::pair{1009020, "A kistörzs duplikáció ellenőrzés során a program megkeresi "
                                                      "az azonos adatokat, és automatikusan összevezeti őket."},
                                   std::pair{1009021, "Figyelem: A kistörzsek összevezetése - az összevezetendő "
                                                      "adatok mennyiségétől függően - akár 15 percig is eltarthat."},
                                   std::pair{1009022, "Kérem válassza ki az ellenőrzendő kistörzset."}}) {
        auto *label = new QLabel(nrText(id, text), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto *grid = new QGridLayout;
    for (int i = 0; i < kChecks; ++i) {
        btnCheck[i] = new QPushButton(nrText(kNrChecks[i].id, kNrChecks[i].caption), this);
        btnCheck[i]->setObjectName(QStringLiteral("btnCheck%1").arg(i + 1));
        btnCheck[i]->setAutoDefault(false);
        // Two buttons per row: i = 3 lands in row 1, column 1.
        grid->addWidget(btnCheck[i], i / 2, i % 2);
        connect(btnCheck[i], &QPushButton::clicked, this, [this, i] { RunCheck(i + 1); });
    }
    layout->addLayout(grid);
    btnAll = new QPushButton(nrText(9640001, "Az összes kistörzs ellenőrzése"), this);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    btnAll->setAutoDefault(false);
    layout->addWidget(btnAll);
    pWait = new QWidget(this);
    pWait->setObjectName(QStringLiteral("pWait"));
    auto *wait = new QVBoxLayout(pWait);
    auto *waitLabel = new QLabel(nrText(1009029, "Kérem várjon, az ellenőrzés folyamatban."), pWait);
    waitLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    wait->addWidget(waitLabel);
    pWait->setVisible(false);
    layout->addWidget(pWait);
    btnClose = new QPushButton(nrText(1001270, "Bezárás"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnAll, &QPushButton::clicked, this, [this] { RunAllChecks(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(520, 320);
}

void TNcarRepairFrm::setWaiting(bool on)
{
    m_busy = on;
    btnClose->setEnabled(!on);
    pWait->setVisible(on);
    repaint();
}

void TNcarRepairFrm::RunCheck(int number)
{
    // Numbers count from 1, so the range is checked before the table and the button array are
    // indexed with number - 1.
    if (number < 1 || number > kChecks || m_busy)
        return;
    QPushButton *button = btnCheck[number - 1];
    setWaiting(true);
    nrColour(button, "color: rgb(255, 0, 0); font-weight: bold");
    QString error;
    try {
        error = RunServerProcedure(QString::fromLatin1(kNrChecks[number - 1].procedure));
    } catch (...) {
        // Anything RunServerProcedure does not turn into text must still clear the busy flag, or
        // the window could no longer be closed.
        setWaiting(false);
        throw;
    }
    setWaiting(false);
    if (!error.isEmpty()) {
        AppMessageDlg(AdvFormat(nrText(1009033, "Az ellenőrzés sikertelen volt. %b%bA Hiba oka:%b%s"), {error}),
                      mtError, mbOK);
        // The button stays red after a failure, and a full run goes on with the next check.
        return;
    }
    nrColour(button, "color: rgb(0, 200, 0); font-weight: bold");
    // In a full run the successful checks before the last stay silent, so the closing message does
    // not appear after each one.
    if (!CheckingAll || number == kChecks)
        AppMessageDlg(nrText(1009031, "Az ellenőrzés(ek) végetértek."), mtInformation, mbOK);
}

void TNcarRepairFrm::RunAllChecks()
{
    if (m_busy)
        return;
    CheckingAll = true;
    // The destructor clears CheckingAll on every way out, including an exception from RunCheck;
    // otherwise later single checks would lose their closing message.
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{CheckingAll};
    for (int number = 1; number <= kChecks; ++number)
        RunCheck(number);
}

void TNcarRepairFrm::closeEvent(QCloseEvent *event)
{
    // The disabled close button does not cover the title bar or the keyboard, so the close request
    // itself is refused while a check runs.
    if (m_busy) {
        event->ignore();
        AppMessageDlg(nrText(1009032, "Kérem várja meg míg az ellenörzés véget ér."), mtInformation, mbOK);
        return;
    }
    TZForm::closeEvent(event);
}

void ShowCatalogueDuplicateCheck()
{
    TNcarRepairFrm window(QApplication::activeWindow());
    window.exec();
}
