/*
 * Asks for the printer, page range and copies of a print in a modal form and hands the answers
 * back in the caller's settings. AskPrintSettings fills the form from the current printer backend
 * and the settings, runs it, and writes the settings only after OK, so a cancelled dialog leaves
 * them untouched. OK goes through Confirm, which keeps the form open while the page range is
 * reversed.
 */
#include "documents/output/printsetupdialog.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "documents/output/exportpanels.h"
#include "documents/output/printerbackend.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

TZButton *psButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new TZButton(text, parent);
    b->SetName(QString::fromLatin1(name));
    // Without this, Qt could make the button the dialog's default, and Enter in a page field would
    // press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TPrintSetupDialog::TPrintSetupDialog(QWidget *parent) : TZForm(parent, Qt::Dialog)
{
    SetName(QStringLiteral("RepPrintSetupDialog"));
    setWindowTitle(GetLangText(9642001, QStringLiteral("Nyomtató beállítás")));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    auto spin = [this](const char *name, int from, int to) {
        auto *b = new QSpinBox(this);
        b->setObjectName(QLatin1String(name));
        b->setRange(from, to);
        return b;
    };
    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    cbPrinter->setMinimumWidth(260);
    sePageFrom = spin("sePageFrom", 1, 500);
    sePageTo = spin("sePageTo", 1, 500);
    seCopies = spin("seCopies", 1, 999);
    const std::pair<int, const char *> captions[] = {
        {9642002, "Nyomtató:"}, {9642003, "Oldaltól:"}, {9642004, "Oldalig:"}, {9642005, "Példányszám:"}};
    // Paired with the captions by position, which is also the grid row: a new field needs its
    // entry at the same place in both arrays.
    QWidget *fields[] = {cbPrinter, sePageFrom, sePageTo, seCopies};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(GetLangText(captions[i].first, QString::fromUtf8(captions[i].second)), this), i, 0);
        grid->addWidget(fields[i], i, 1);
    }
    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    grid->addWidget(lbStatus, 0, 2);
    connect(cbPrinter, &QComboBox::currentIndexChanged, this,
            [this] { ShowPrinterState({cbPrinter, lbStatus, nullptr, nullptr, nullptr, nullptr}); });
    outer->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = psButton(this, "btnOk", QStringLiteral("&OK"));
    btnMegsem = psButton(this, "btnMegsem", QStringLiteral("&Mégsem"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnMegsem);
    outer->addLayout(buttons);
    connect(btnOk, &QAbstractButton::clicked, this, [this] { Confirm(); });
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Each spin box limits only its own value, so their order is checked here. Equal pages pass: 3 to
// 3 means one page.
void TPrintSetupDialog::Confirm()
{
    if (sePageFrom->value() > sePageTo->value()) {
        AppMessageDlgByID(9642006, mtError, mbOK, QStringLiteral("Az első oldal nem lehet az utolsó után!"));
        sePageFrom->setFocus();
        return;
    }
    accept();
}

bool AskPrintSettings(QWidget *owner, TPrintSettings &settings, int pageCount)
{
    TPrintSetupDialog d(owner);
    const QStringList printers = TPrinterBackend::Current().Printers();
    const int defaultIndex = TPrinterBackend::Current().DefaultPrinter();
    FillPrinterList(d.cbPrinter, printers, defaultIndex);
    int index = printers.indexOf(settings.printer);
    // The wanted printer is not in the list: the default is taken, and with no default (-1) the
    // first entry.
    if (index < 0)
        index = defaultIndex;
    d.cbPrinter->setCurrentIndex(index >= 0 && index < printers.size() ? index : 0);
    // Called directly too, since setting an index that is already current emits no change signal.
    ShowPrinterState({d.cbPrinter, d.lbStatus, nullptr, nullptr, nullptr, nullptr});
    const int last = std::max(1, pageCount);
    // A spin box cuts a value to its maximum, so the limit is raised before the values are set:
    // with 620 pages, the last page would otherwise become 500.
    d.sePageFrom->setMaximum(std::max(d.sePageFrom->maximum(), last));
    d.sePageTo->setMaximum(std::max(d.sePageTo->maximum(), last));
    d.sePageFrom->setValue(settings.fromPage > 0 ? settings.fromPage : 1);
    // The range opens up to the last page whatever settings.toPage held.
    d.sePageTo->setValue(last);
    d.seCopies->setValue(std::max(1, settings.copies));
    if (d.exec() != QDialog::Accepted)
        return false;
    settings.fromPage = d.sePageFrom->value();
    settings.toPage = d.sePageTo->value();
    settings.copies = d.seCopies->value();
    settings.printer = d.cbPrinter->currentText();
    return true;
}
