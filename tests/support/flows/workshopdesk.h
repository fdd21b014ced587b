#pragma once
// The service advisor's repair order on the demo, driven through its windows as a user
// does it: the flows that start at the workshop (the workshop's own, the accountant's day)
// share it, and each checks what it needs of what the windows showed.

#include "textprinters.h"
#include "widgets/widgettestsupport.h"

#include <QString>
#include <QStringList>

#include <functional>

class Tworkform_frm;

namespace qiro::test::flows {

// What the windows showed on the way, and the order's id (0 when none was written).
struct RepairOrderRun
{
    bool answered = false;
    QStringList prefixes;
    QString number, payer, issuedCaption, issuedStock, firstInstall, km, orderPrint, issuedShown, issueDate, issueOverflow;
    // The status step button's caption before and after the arrival was given, and after the step.
    QStringList cutButtons, stepCaptions;
    int id = 0, statusAtArrival = 0, statusDone = 0, statusBilled = 0, issuedRows = -1;
    // The job list's payer kind and gross of the job to bill; the customer sheet's pay type,
    // the scroll boxes it stands in and its VAT total.
    QStringList toBill;
    // The labour line's net and gross list price as the order's item list shows them.
    QStringList labourListed;
    int sheetPayType = 0, sheetScrolls = 0;
    double sheetVat = -1, labourVatShown = -1;
    // What the transfer try said, and the order's status after it.
    QString transferSaid;
    int transferStatus = 0;
    // What the typed deadline's refusal said, and the days from issue it stood at after it.
    QString deadlineSaid;
    int deadlineDaysAfter = -1;
    int itemHeight = 0, issuedHead = -1, sheetRows = 0, shortRows = 0, printerAsked = 0;
    bool voucherShown = false, printButton = false, invoicePreviewSaved = false;
    double net = 0, gross = 0, labourNet = 0, labourGross = 0, partNet = 0, partGross = 0;
    // The gross total under the order's jobs once it is billed.
    double jobsGrossBilled = -1;
};

// The logged-in advisor (the demo's nagyb, at the Győr site) finds the demo's KIA PLM-908
// in the repair-order list by its plate, opens a new MU order for it with the vehicle's
// own payer, adds an annual service job with half an hour of labour at 18 000 and an oil
// filter of his site's store, prints the order for the customer, issues the part with
// "Összes kivétele", moves the order on to invoicing and bills the payer's sheet, the
// invoice printed to the given printers.
// With transferFirst the advisor first tries to bill by transfer ("Átutalás 8 nap"), which
// the payer's credit check may refuse, then bills in cash.
// With deadlineDays above 0 the advisor first types a deadline that many days after the
// sheet's issue date over the cash sheet's deadline and leaves it; what was said and the
// days the deadline then stands at are kept.
// With afterItems, it runs in the order's window once the labour and the part line are in
// and the vehicle has arrived, before the order is printed and its part issued.
RepairOrderRun RunDemoVehiclesRepairOrder(MessageDialogRecorder &dialogs, TextPrinters &printers,
                                          bool transferFirst = false, int deadlineDays = 0,
                                          const std::function<void(Tworkform_frm *)> &afterItems = {});

// In the order's window, the vehicle arrived and its parts issued: the status steps on to
// invoicing, the customer's sheet takes the jobs and is billed in cash, the invoice printed
// after writing (the printer chooser answered with the printer, the preview saved as a
// PDF file); transferFirst and deadlineDays as in RunDemoVehiclesRepairOrder.
void FinishAndBill(Tworkform_frm *w, RepairOrderRun &r, MessageDialogRecorder &dialogs, bool transferFirst = false,
                   int deadlineDays = 0);

// In the order's window on its jobs page: "Új tétel" on the item list, a part line of one
// piece of the part given, OK. The editor's height, 0 when no editor opened.
int AddPartLine(Tworkform_frm *w, const QString &partNumber);

// In the order's window just opened for the demo vehicle: the odometer (61 500) and the
// sales direction typed at reception, OK, and a job the customer pays ("Éves szerviz")
// added on the jobs page; the order's payer, number and id kept in the run.
void TakeInWithAJob(Tworkform_frm *w, RepairOrderRun &r, const MessageDialogRecorder &dialogs);

// The repair-order list opened, the demo's KIA PLM-908 (or the plate given) typed in it and
// a new MU order made for it ("Új", the MU prefix chosen); the prefixes the chooser offered
// are kept. The order's window is answered by the caller's OnModal; false when no MU was offered.
bool OpenNewDemoVehiclesRepairOrder(QStringList &prefixes, const QString &plate = QStringLiteral("PLM-908"));

} // namespace qiro::test::flows
