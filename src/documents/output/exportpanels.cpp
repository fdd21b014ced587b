/*
 * Builds the printer panel and the export pages for a dialog and hands back plain structs of
 * pointers; the widgets belong to their Qt parents, so the structs can be dropped after copying. A
 * dialog creates the panel, fills its list with FillPrinterList and then calls ShowPrinterState,
 * both at first and after a new choice, since filling the list sends no change signal. The two
 * caption helpers turn window titles into names for jobs and headings.
 */
#include "documents/output/exportpanels.h"

#include "base/langtext.h"
#include "documents/output/printerbackend.h"
#include "framework/ui/smallhelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zform.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

TPrinterPanel CreatePrinterPanel(QWidget *parent, const char *status, const char *type, const char *port,
                                 const char *comment)
{
    TPrinterPanel p;
    p.printers = new QComboBox(parent);
    p.printers->setObjectName(QStringLiteral("cb_printers"));
    p.printers->setMinimumWidth(320);
    // The labels show "--" until ShowPrinterState first reads a printer. The name is copied into
    // the object name, so the caller's string need not outlive the call.
    auto value = [parent](const char *name) {
        auto *l = new QLabel(QStringLiteral("--"), parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    p.status = value(status);
    p.type = value(type);
    p.port = value(port);
    p.comment = value(comment);
    // The layout is made without a parent: the caller installs it on the panel widget, which then
    // owns it.
    p.layout = new QFormLayout;
    p.layout->addRow(GetLangText(1010064, QStringLiteral("Ny&omtató:")), p.printers);
    p.layout->addRow(GetLangText(1010065, QStringLiteral("Státusz:")), p.status);
    p.layout->addRow(GetLangText(1000845, QStringLiteral("Típus:")), p.type);
    p.layout->addRow(GetLangText(1010066, QStringLiteral("Port:")), p.port);
    p.layout->addRow(GetLangText(1010068, QStringLiteral("Megj:")), p.comment);
    return p;
}

// True means only that the details were read: a stopped printer also gives true, with its state in
// red. The grid export dialog enables its print and preview buttons by this result. The list and
// the status label must exist; the other three labels may be null.
bool ShowPrinterState(const TPrinterPanel &panel)
{
    if (panel.printers->currentIndex() < 0)
        return false;
    // Reading a printer's details can take a while (a network printer): the
    // connecting window says so until they are read, whatever the outcome.
    Tfrm_Connecting connecting(panel.printers->window());
    connecting.show();
    connecting.Label2->setText(GetLangText(2204958, QStringLiteral("Getting printer parameteres ...")));
    // Lets the waiting window paint before the blocking read below; user input is held back so
    // that no click can start something else meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        const TPrinterDetails d = TPrinterBackend::Current().Details(panel.printers->currentText());
        const auto show = [](QLabel *label, const QString &text) {
            if (label)
                label->setText(text);
        };
        show(panel.type, d.driver);
        show(panel.port, d.port);
        show(panel.comment, d.comment);
        // Green only for a printer that is ready; one busy with other jobs prints this one
        // in its turn and says so; any other state is red, with the queue's own reason.
        panel.status->setText(PrinterStatusText(d.status, d.reason));
        // The empty style sheet for a busy printer also removes the green or red left by the
        // printer shown before.
        panel.status->setStyleSheet(d.status == 0 ? QStringLiteral("color: green")
                                    : PrinterTakesJobs(d.status) ? QString()
                                                                 : QStringLiteral("color: red"));
        return true;
    } catch (const std::exception &e) {
        panel.status->setText(QString::fromUtf8(e.what()));
        panel.status->setStyleSheet(QStringLiteral("color: red"));
        // Emptied so that the previous printer's details do not stand beside this one's error.
        for (QLabel *label : {panel.type, panel.port, panel.comment})
            if (label)
                label->clear();
        return false;
    }
}

void FillPrinterList(QComboBox *printers, const QStringList &names, int defaultIndex)
{
    // Without the blocker, clearing and filling would fire currentIndexChanged, and a dialog
    // connected to it would read printer details, with its waiting window, in the middle of the
    // fill.
    const QSignalBlocker block(printers);
    printers->clear();
    printers->addItems(names);
    // With three printers the valid indexes are 0 to 2, so -1 and 3 both end here. The explicit -1
    // is needed because the combo box selects its first item by itself when filled.
    if (defaultIndex < 0 || defaultIndex >= printers->count()) {
        printers->setCurrentIndex(-1);
        return;
    }
    // The item's text stays the printer's name (what a print is sent to): the default
    // one is marked by its look and its tip, and ticked only while it prints (a tick beside
    // a stopped queue, or beside one of a print service that does not answer, reads as ready).
    QFont bold = printers->font();
    bold.setBold(true);
    printers->setItemData(defaultIndex, bold, Qt::FontRole);
    printers->setItemData(defaultIndex, GetLangText(9521733, QStringLiteral("Alapértelmezett nyomtató")),
                          Qt::ToolTipRole);
    if (PrinterTakesPrint(names.at(defaultIndex), nullptr))
        printers->setItemIcon(defaultIndex, printers->style()->standardIcon(QStyle::SP_DialogApplyButton));
    printers->setCurrentIndex(defaultIndex);
}

QString PrintJobTitle(const QWidget *dialog)
{
    const QWidget *owner = dialog ? dialog->parentWidget() : nullptr;
    const QString title = owner ? CaptionWithoutSuffix(owner->window()->windowTitle()) : QString();
    // Reached with an empty title when there is no dialog, no parent, or a caption that was
    // nothing but the suffix.
    return title.isEmpty() ? QStringLiteral("Qiro") : title;
}

QString CaptionWithoutSuffix(QString caption)
{
    const QString suffix = GetFormCaptionSuffix();
    // With the suffix " [S1]", "Partnerek [S1]" loses its last 5 characters and becomes
    // "Partnerek". The match is exact and at the end only, so a caption without the suffix is
    // merely trimmed.
    if (!suffix.isEmpty() && caption.endsWith(suffix))
        caption.chop(suffix.size());
    return caption.trimmed();
}

TExportPages CreateExportPages(QWidget *parent, const TExportPageNames &names)
{
    TExportPages p;
    p.pages = new QTabWidget(parent);
    p.pages->setObjectName(QStringLiteral("pg_export"));
    // Both pages start without a parent; addTab at the end gives them to the tab widget, which
    // then owns them and their controls.
    p.fileTab = new QWidget;
    p.fileTab->setObjectName(QStringLiteral("filetab"));
    p.fileName = new QLineEdit(p.fileTab);
    p.fileName->setObjectName(QLatin1String(names.fileName));
    p.browse = new QPushButton(GetLangText(1011014, QStringLiteral("Talló&z")), p.fileTab);
    p.browse->setObjectName(QStringLiteral("b_browse"));
    // Push buttons in a dialog are auto-default, so Enter could otherwise open the file chooser.
    p.browse->setAutoDefault(false);
    auto *fileLayout = new QGridLayout(p.fileTab);
    auto *fileLabel = new QLabel(GetLangText(1011015, QStringLiteral("E&xport fájl neve")), p.fileTab);
    // A grid layout sets no buddy, so the label's shortcut key needs this line to reach the field.
    fileLabel->setBuddy(p.fileName);
    fileLayout->addWidget(fileLabel, 0, 0, 1, 2);
    fileLayout->addWidget(p.fileName, 1, 0);
    fileLayout->addWidget(p.browse, 1, 1);
    fileLayout->setRowStretch(2, 1);
    p.mailTab = new QWidget;
    p.mailTab->setObjectName(QStringLiteral("mailtab"));
    p.address = new QLineEdit(p.mailTab);
    p.address->setObjectName(QLatin1String(names.address));
    p.chooseAddress = new QToolButton(p.mailTab);
    p.chooseAddress->setObjectName(QLatin1String(names.chooseAddress));
    p.chooseAddress->setText(QStringLiteral("..."));
    p.subject = new QLineEdit(p.mailTab);
    p.subject->setObjectName(QLatin1String(names.subject));
    p.text = new QPlainTextEdit(p.mailTab);
    p.text->setObjectName(QLatin1String(names.text));
    p.text->setMaximumHeight(70);
    auto *to = new QHBoxLayout;
    to->addWidget(p.address);
    to->addWidget(p.chooseAddress);
    auto *mailLayout = new QFormLayout(p.mailTab);
    mailLayout->addRow(GetLangText(1011040, QStringLiteral("&Címzett")), to);
    mailLayout->addRow(GetLangText(1011041, QStringLiteral("&Tárgy")), p.subject);
    mailLayout->addRow(GetLangText(1011042, QStringLiteral("&Szöveg")), p.text);
    p.pages->addTab(p.fileTab, GetLangText(1011047, QStringLiteral("Fájl export")));
    p.pages->addTab(p.mailTab, GetLangText(1011048, QStringLiteral("Email export")));
    // Only the bar is disabled: the pages stay usable, and setCurrentWidget still switches them.
    p.pages->tabBar()->setEnabled(false);
    return p;
}
