/*
 * Records the state of one checklist item and the repair proposals that belong to it, then sends
 * both together in one tabletSaveItemData call. ShowItemStatus builds the dialog, hands it the
 * tablet's jobs and calls Run, which either settles the item at once or opens the window. The
 * proposals live in m_jobs, and m_current is the 1-based number of the one on screen, 0 when there
 * is none. The input fields hold only that one proposal, so saveJob has to copy them back before
 * showJob loads another or saveItem reads the list. ArrangeItemStatus works out what is visible
 * from the item's type, the list and the pressed buttons, so it runs after changes to these.
 */
#include "frontoffice/checklists/tabletitemstatus.h"
#include "base/clock.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "framework/amounts.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/checklistdefs.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/checklists/servicemenu.h"
#include "frontoffice/touch/tabletpicks.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::frontoffice;

namespace {

// Buttons are checkable unless told otherwise, because states, decisions and numbers stay pressed
// to show a choice; plain action buttons pass false.
TZButton *isButton(QWidget *parent, const char *name, const QString &caption, bool checkable = true,
                   int width = 150)
{
    auto *b = new TZButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(width, 50);
    // Push buttons in a dialog are auto-default, so Enter in a text box could click one of them;
    // this turns that off.
    b->setAutoDefault(false);
    b->setCheckable(checkable);
    TTouchDialog::StyleTouchButton(b, 19);
    return b;
}

QLineEdit *isBox(QWidget *parent, const char *name, bool readOnly)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    e->setMinimumHeight(40);
    return e;
}

// Without the data module prices are shown with no decimals.
int isDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 0;
}

// Accepts a decimal comma as well as a point, whatever the system's language: "2,5" gives 2.5.
// Text that can't be read as a number gives 0, so a caller that must tell empty from zero has to
// test the text first, as saveItem does.
double isNumber(const QString &text)
{
    return QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
}

Tchecklist_data_mod *isModule()
{
    return Tchecklist_data_mod::Instance();
}

} // namespace

// Creates all the widgets for every item type at once; which of them are shown is decided later by
// ArrangeItemStatus. The stored state and values are not loaded here but in Run.
TChecklist_tablet_ford_check_frm::TChecklist_tablet_ford_check_frm(QWidget *tablet, const QString &brand,
                                                                   const QString &vin, int carTypeId,
                                                                   QVariantMap &item, QVariantMap &basic)
    : TTouchDialog(tablet, QStringLiteral("Checklist_tablet_ford_check_frm")), m_tablet(tablet),
      m_brand(brand), m_vin(vin), m_carType(carTypeId), m_item(item), m_basic(basic)
{
    setWindowTitle(QStringLiteral("Item status"));
    l_r_header->setText(QStringLiteral("Item status"));
    // "Done" stores the current job and saves; the close picture saves nothing more.
    disconnect(b_done, nullptr, this, nullptr);
    disconnect(img_close, nullptr, this, nullptr);
    connect(b_done, &QPushButton::clicked, this, &TChecklist_tablet_ford_check_frm::DoneClick);
    connect(img_close, &QPushButton::clicked, this, &TChecklist_tablet_ford_check_frm::CloseClick);

    auto *layout = new QVBoxLayout(p_data);
    l_item = new QLabel(p_data);
    l_item->setObjectName(QStringLiteral("l_item"));
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(22);
    big.setBold(true);
    l_item->setFont(big);
    l_item->setWordWrap(true);
    layout->addWidget(l_item);

    p_state = new QWidget(p_data);
    auto *state = new QHBoxLayout(p_state);
    b_ok = isButton(p_state, "b_ok", QStringLiteral("OK"));
    b_warning = isButton(p_state, "b_warning", QStringLiteral("Warning"));
    b_error = isButton(p_state, "b_error", QStringLiteral("Error"));
    state->addStretch();
    for (TZButton *b : {b_ok, b_warning, b_error}) {
        state->addWidget(b);
        // Connected to clicked, which setChecked doesn't emit, so the handlers can press and
        // release the other buttons without calling themselves again.
        connect(b, &QPushButton::clicked, this, [this, b] { StateClick(b); });
    }
    state->addStretch();
    layout->addWidget(p_state);

    // Takes the panel and box pointers by reference, so one call fills both members. The event
    // filter on the box is what lets a tap open the number pad, keyboard or date picker.
    const auto valuePanel = [&](QWidget *&panel, QLineEdit *&box, const char *name, const QString &caption) {
        panel = new QWidget(p_data);
        auto *row = new QHBoxLayout(panel);
        row->addStretch();
        row->addWidget(new QLabel(caption, panel));
        box = isBox(panel, name, false);
        box->setMinimumWidth(220);
        box->installEventFilter(this);
        row->addWidget(box);
        row->addStretch();
        layout->addWidget(panel);
    };
    valuePanel(p_number, e_number, "e_number", QStringLiteral("(mm)"));
    valuePanel(p_date, e_date, "e_date", QString());
    // Read-only because the date is kept in m_itemDate and the box only shows its text; typed text
    // would not reach the saved value.
    e_date->setReadOnly(true);
    valuePanel(p_text, e_text, "e_text", QString());

    // The proposal: comment, job and code, prices, decision, follow-up, reason, numbers.
    p_job = new QWidget(p_data);
    p_job->setObjectName(QStringLiteral("p_job"));
    auto *job = new QGridLayout(p_job);
    l_comment = new QLabel(QStringLiteral("Comment:"), p_job);
    e_comment = new QPlainTextEdit(p_job);
    e_comment->setObjectName(QStringLiteral("e_comment"));
    e_comment->setMaximumHeight(90);
    // A text edit gets its mouse events on its viewport, so the filter sits there, and eventFilter
    // and editValue compare with the viewport too.
    e_comment->viewport()->installEventFilter(this);
    b_template = isButton(p_job, "b_template", QStringLiteral("…"), false, 50);
    job->addWidget(l_comment, 0, 0);
    job->addWidget(e_comment, 0, 1, 1, 3);
    job->addWidget(b_template, 0, 4);
    e_job_name = isBox(p_job, "e_job_name", false);
    e_job_name->installEventFilter(this);
    b_repair = isButton(p_job, "b_repair", QStringLiteral("…"), false, 50);
    job->addWidget(new QLabel(QStringLiteral("Job:"), p_job), 1, 0);
    job->addWidget(e_job_name, 1, 1, 1, 3);
    job->addWidget(b_repair, 1, 4);
    e_code = isBox(p_job, "e_code", true);
    b_details = isButton(p_job, "b_details", QStringLiteral("Details"), false);
    job->addWidget(new QLabel(QStringLiteral("FCJ:"), p_job), 2, 0);
    job->addWidget(e_code, 2, 1);
    job->addWidget(b_details, 2, 2);
    e_netto = isBox(p_job, "e_netto", true);
    e_brutto = isBox(p_job, "e_brutto", true);
    job->addWidget(new QLabel(QStringLiteral("Net:"), p_job), 3, 0);
    job->addWidget(e_netto, 3, 1);
    job->addWidget(new QLabel(QStringLiteral("Gross:"), p_job), 3, 2);
    job->addWidget(e_brutto, 3, 3);
    auto *decisions = new QHBoxLayout;
    b_agreed = isButton(p_job, "b_agreed", QStringLiteral("Agreed"));
    b_deferred = isButton(p_job, "b_deferred", QStringLiteral("Deferred"));
    b_rejected = isButton(p_job, "b_rejected", QStringLiteral("Rejected"));
    b_after = isButton(p_job, "b_after", QStringLiteral("After check"));
    for (TZButton *b : {b_agreed, b_deferred, b_rejected, b_after}) {
        decisions->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { DecisionClick(b); });
    }
    job->addLayout(decisions, 4, 0, 1, 5);
    p_followup = new QWidget(p_job);
    auto *followup = new QHBoxLayout(p_followup);
    l_followup = new QLabel(p_followup);
    l_followup->setObjectName(QStringLiteral("l_followup"));
    b_followup_modify = isButton(p_followup, "b_followup_modify", QStringLiteral("Modify"), false);
    followup->addWidget(new QLabel(GetLangText(2002945, QStringLiteral("Utókövetés dátuma")), p_followup));
    followup->addWidget(l_followup, 1);
    followup->addWidget(b_followup_modify);
    job->addWidget(p_followup, 5, 0, 1, 5);
    p_reason = new QWidget(p_job);
    auto *reason = new QHBoxLayout(p_reason);
    l_reason = new QLabel(p_reason);
    l_reason->setObjectName(QStringLiteral("l_reason"));
    b_reason_modify = isButton(p_reason, "b_reason_modify", QStringLiteral("Modify"), false);
    reason->addWidget(new QLabel(QStringLiteral("Denial reason"), p_reason));
    reason->addWidget(l_reason, 1);
    reason->addWidget(b_reason_modify);
    job->addWidget(p_reason, 6, 0, 1, 5);
    p_numbers = new QWidget(p_job);
    auto *numbers = new QHBoxLayout(p_numbers);
    numbers->addStretch();
    for (int n = 1; n <= 5; ++n) {
        TZButton *b = isButton(p_numbers, "btn", QString::number(n), true, 60);
        // Replaces the shared name given above, so the buttons are called btn_1 to btn_5. Button n
        // is at index n - 1 of numberButtons.
        b->setObjectName(QStringLiteral("btn_%1").arg(n));
        numbers->addWidget(b);
        numberButtons << b;
        connect(b, &QPushButton::clicked, this, [this, n] { NumberClick(n); });
    }
    numbers->addStretch();
    job->addWidget(p_numbers, 7, 0, 1, 5);
    layout->addWidget(p_job);
    layout->addStretch();

    b_plus = isButton(p_bottom, "b_plus", QStringLiteral("+"), false, 60);
    b_minus = isButton(p_bottom, "b_minus", QStringLiteral("-"), false, 60);
    b_keyboard = isButton(p_bottom, "b_keyboard", QString(), false, 30);
    b_keyboard->setFlat(true);
    b_keyboard->hide();
    // Each insert goes to position 0 and pushes the earlier ones right, so the order on screen is
    // plus, minus, keyboard.
    bottomLayout->insertWidget(0, b_keyboard);
    bottomLayout->insertWidget(0, b_minus);
    bottomLayout->insertWidget(0, b_plus);
    connect(b_plus, &QPushButton::clicked, this, &TChecklist_tablet_ford_check_frm::b_plusClick);
    connect(b_minus, &QPushButton::clicked, this, &TChecklist_tablet_ford_check_frm::b_minusClick);
    connect(b_keyboard, &QPushButton::clicked, this, &TChecklist_tablet_ford_check_frm::b_keyboardClick);
    connect(b_repair, &QPushButton::clicked, this, &TChecklist_tablet_ford_check_frm::b_repairClick);
    connect(b_details, &QPushButton::clicked, this, &TChecklist_tablet_ford_check_frm::b_detailsClick);
    connect(b_template, &QPushButton::clicked, this, &TChecklist_tablet_ford_check_frm::b_templateClick);
    connect(b_followup_modify, &QPushButton::clicked, this,
            &TChecklist_tablet_ford_check_frm::b_followup_modifyClick);
    connect(b_reason_modify, &QPushButton::clicked, this,
            &TChecklist_tablet_ford_check_frm::b_reason_modifyClick);

    const Tchecklist_data_mod *dm = isModule();
    // Visibility of this decision is set only here. A stored "t" still presses the button when it
    // is hidden, so saveJob writes the same decision back.
    b_after->setVisible(dm && dm->AfterTenderAllowed);
    l_item->setText(m_item.value(QStringLiteral("NAME")).toString());
    setMinimumWidth(760);
}

TChecklist_tablet_ford_check_frm::~TChecklist_tablet_ford_check_frm() = default;

// The type steers the whole dialog: 2 has a date, 3 a number, 4 a text, 8 is the customer's
// initial request without state buttons, and 11 can only be confirmed. Other values, and 0 when
// the field is absent, have the state buttons and proposals but no value box.
int TChecklist_tablet_ford_check_frm::type() const
{
    return m_item.value(QStringLiteral("ITEM_TYPE_ID")).toInt();
}

// Must be called before Run, which treats an empty list on a type 8 item as a request not yet
// recorded.
void TChecklist_tablet_ford_check_frm::TakeJobs(const QList<QVariantMap> &tabletJobs)
{
    const QVariant id = m_item.value(QStringLiteral("ID"));
    m_jobs.clear();
    for (const QVariantMap &job : tabletJobs)
        if (job.value(QStringLiteral("WKF_CHECKLIST_ITEM_ID")).toInt() == id.toInt())
            m_jobs << job;
    // A stable sort, so proposals with the same number keep the order they had in the tablet's
    // list. The loop below then closes gaps: numbers 2 and 5 become 1 and 2, which keeps number -
    // 1 valid as the list index.
    std::stable_sort(m_jobs.begin(), m_jobs.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("ITEM_NO")).toInt() < b.value(QStringLiteral("ITEM_NO")).toInt();
    });
    // The numbers are the buttons 1 to 5: the item's proposals are renumbered in order.
    for (int k = 0; k < m_jobs.size(); ++k)
        m_jobs[k].insert(QStringLiteral("ITEM_NO"), k + 1);
    m_current = m_jobs.isEmpty() ? 0 : 1;
}

// Returns whether the item was changed as far as the dialog knows. There are three ways through: a
// new request asks its questions first, an item without a state is set to OK without a window, and
// an item that already has a state opens the window, or is cleared if it is of type 11.
bool TChecklist_tablet_ford_check_frm::Run()
{
    const bool ford = m_brand.toUpper() == QLatin1String("FORD");
    if (type() == 8 && m_jobs.isEmpty()) {
        bool regular = false, maintenance59 = false, other = false;
        QString request = m_basic.value(QStringLiteral("CUS_MEMO")).toString();
        if (!EditInitialCustomerRequest(true, regular, maintenance59, other, request))
            return m_result = false;
        // Started before the service menu is offered, so the load can run while the user chooses.
        // The test of m_ecatJobId further down keeps it from being started a second time.
        if (ford && (regular || maintenance59 || other))
            startEcat();
        // The text is put into m_basic before the options are tested, so it is kept even when none
        // is ticked and the result is false.
        m_basic.insert(QStringLiteral("CUS_MEMO"), request);
        if (!(regular || maintenance59 || other))
            return m_result = false;
        TServiceMenuChoice choice;
        // If several options are ticked, regular comes before maintenance59; with only the third
        // one the node stays empty.
        const QString node = regular         ? QStringLiteral("5")
                             : maintenance59 ? QStringLiteral("905")
                                             : QString();
        if (ChooseServiceMenuCode(m_carType, 0, node, QString(), false, true, choice)) {
            // The order matters: b_plusClick makes an empty proposal and shows it, takeRepair
            // fills the fields, and saveJob copies them into the list. Without the last step the
            // showJob call below would load the empty proposal over the chosen one.
            b_plusClick();
            takeRepair(choice.description, choice.code, choice.netto, choice.brutto, choice.calculatedPrice);
            saveJob();
        }
    } else {
        const QString checked = m_item.value(QStringLiteral("CHECKED")).toString();
        b_ok->setChecked(checked == QLatin1String("y"));
        b_warning->setChecked(checked == QLatin1String("w"));
        b_error->setChecked(checked == QLatin1String("e"));
        const QVariant number = m_item.value(QStringLiteral("NUMBER_VALUE"));
        // A null number leaves the box empty, so that "not measured" is not shown as 0. A stored
        // 2.5 appears as "2.5", with at most 12 significant digits.
        e_number->setText(number.isNull() ? QString() : QLocale::c().toString(number.toDouble(), 'g', 12));
        m_itemDate = m_item.value(QStringLiteral("DATE_VALUE")).toDate();
        e_date->setText(ChecklistDateText(m_itemDate));
        e_text->setText(m_item.value(QStringLiteral("STRING_VALUE")).toString());
    }
    if (type() == 11) {
        // A confirm-only item: "OK" stands where "Warning" would.
        b_warning->hide();
        b_error->hide();
    }
    // Fields first, visibility second: ArrangeItemStatus reads the decision buttons and the code
    // box that showJob has just set.
    showJob(m_current);
    ArrangeItemStatus();
    const bool checkedBefore = b_ok->isChecked() || b_warning->isChecked() || b_error->isChecked();
    if (type() == 8 || checkedBefore) {
        if (type() == 11) {
            // The second tap takes the confirmation back.
            b_ok->setChecked(false);
            StateClick(b_ok);
            saveItem();
            return m_result = true;
        }
        if (ford && m_ecatJobId.isEmpty())
            startEcat();
        exec();
    } else {
        // One tap on an item without a state means OK: the button is pressed in code and
        // StateClick saves straight away. The window only opens on a later tap, when the item
        // already has its state.
        b_ok->setChecked(true);
        StateClick(b_ok);
    }
    return m_result;
}

// The reply's first element is the id of the load. It is passed on to ChooseRepairJob and is
// needed by StopEcat to end the load.
void TChecklist_tablet_ford_check_frm::startEcat()
{
    const QVariant reply = ChecklistGuiCall("tabletLoadFCJCodesFromECATById",
                                  {m_vin, m_item.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt()});
    QVariant id;
    JsonGetItem(reply, 0, id);
    m_ecatJobId = JsonToStrDef(id);
}

void TChecklist_tablet_ford_check_frm::StopEcat()
{
    if (m_ecatJobId.isEmpty())
        return;
    const QString id = m_ecatJobId;
    // Forgotten before the calls, so a second StopEcat returns at once, even if one of the calls
    // below throws.
    m_ecatJobId.clear();
    ChecklistGuiCall("tabletDeleteWkfChecklistFCJCodes", {id});
    qiro::masterdata::RegisterCall(QStringLiteral("jobs.stop"), {id});
}

// The three states exclude each other by hand, because all of them may also be released, which
// means the item has no state.
void TChecklist_tablet_ford_check_frm::StateClick(TZButton *button)
{
    if (button->isChecked())
        for (TZButton *b : {b_ok, b_warning, b_error})
            if (b != button)
                b->setChecked(false);
    if (button == b_ok && button->isChecked()) {
        m_item.insert(QStringLiteral("CHECKED"), QStringLiteral("y"));
        // OK drops the proposals, those already stored included, and saves at once without waiting
        // for "Done".
        m_jobs.clear();
        m_current = 0;
        // A confirmed type 11 item is sent with one agreed proposal that carries the item's own
        // name. m_current stays 0, so saveJob leaves this entry alone.
        if (type() == 11) {
            QVariantMap job;
            job.insert(QStringLiteral("ITEM_NO"), 1);
            job.insert(QStringLiteral("WKF_CHECKLIST_ITEM_ID"), m_item.value(QStringLiteral("ID")));
            job.insert(QStringLiteral("JOB_NAME"), m_item.value(QStringLiteral("NAME")));
            job.insert(QStringLiteral("REALIZE"), QStringLiteral("y"));
            m_jobs << job;
        }
        m_result = true;
        saveItem();
        showJob(0);
    } else if (button->isChecked()) {
        // Warning and Error need at least one proposal. Changing from one to the other keeps the
        // existing ones, and only an empty list gets a new one.
        if (!m_jobs.isEmpty())
            saveJob();
        else
            b_plusClick();
    } else if (!b_ok->isChecked() && !b_warning->isChecked() && !b_error->isChecked()) {
        // Tapping the pressed state again releases it, and without a state the item has no
        // proposals.
        m_jobs.clear();
        m_current = 0;
        showJob(0);
    }
    ArrangeItemStatus();
}

void TChecklist_tablet_ford_check_frm::b_plusClick()
{
    // The shown proposal is stored even when the limit then stops the new one; showJob would
    // otherwise overwrite what was typed. The limit of five matches the number buttons.
    if (!m_jobs.isEmpty())
        saveJob();
    if (m_jobs.size() >= 5)
        return;
    // Numbers run without gaps, so the last one plus 1 is also the new size: after three proposals
    // the new one is 4, at index 3.
    const int number = m_jobs.isEmpty() ? 1 : m_jobs.last().value(QStringLiteral("ITEM_NO")).toInt() + 1;
    QVariantMap job;
    job.insert(QStringLiteral("ITEM_NO"), number);
    job.insert(QStringLiteral("WKF_CHECKLIST_ITEM_ID"), m_item.value(QStringLiteral("ID")));
    m_jobs << job;
    m_current = number;
    showJob(number);
    ArrangeItemStatus();
}

void TChecklist_tablet_ford_check_frm::b_minusClick()
{
    const int index = m_current - 1;
    if (index < 0 || index >= m_jobs.size())
        return;
    // No saveJob before this, since the shown fields belong to the proposal being removed.
    // Removing 2 of 3 turns number 3 into 2 and shows it; removing 3 of 3 steps back to 2;
    // removing the only one leaves m_current at 0.
    m_jobs.removeAt(index);
    if (m_current > m_jobs.size())
        m_current = int(m_jobs.size());
    else
        for (int k = index; k < m_jobs.size(); ++k)
            m_jobs[k].insert(QStringLiteral("ITEM_NO"), k + 1);
    showJob(m_current);
    ArrangeItemStatus();
    // The initial request without a proposal is finished.
    if (type() == 8 && m_jobs.isEmpty())
        QTimer::singleShot(0, b_done, &QPushButton::click);
}

void TChecklist_tablet_ford_check_frm::NumberClick(int number)
{
    // Has to come before m_current changes, because saveJob writes the fields into the proposal
    // m_current points at.
    saveJob();
    m_current = number;
    showJob(number);
    ArrangeItemStatus();
}

// The exact amounts stay in m_netto and m_brutto, and the boxes show them rounded. saveJob takes
// the members, so rounding and separators on screen don't reach the stored price.
void TChecklist_tablet_ford_check_frm::setPrices(double netto, double brutto)
{
    m_netto = netto;
    m_brutto = brutto;
    e_netto->setText(FormatMoneyValue(isDecimals(), netto));
    e_brutto->setText(FormatMoneyValue(isDecimals(), brutto));
}

void TChecklist_tablet_ford_check_frm::pressDecision(TZButton *button)
{
    for (TZButton *b : {b_agreed, b_deferred, b_rejected, b_after})
        b->setChecked(b == button);
}

// Number is 1-based; 0 or one past the list clears the fields. It doesn't set m_current, which the
// caller keeps in step.
void TChecklist_tablet_ford_check_frm::showJob(int number)
{
    // Also presses the number again if the user tapped the one already shown, since that tap
    // released it.
    for (int n = 1; n <= 5; ++n)
        numberButtons.at(n - 1)->setChecked(n == number && number <= m_jobs.size());
    if (number < 1 || number > m_jobs.size()) {
        e_comment->clear();
        e_job_name->clear();
        e_code->clear();
        setPrices(0, 0);
        m_reasonId = 0;
        l_reason->clear();
        m_contact = QDate();
        l_followup->clear();
        m_calculated = false;
        return;
    }
    const QVariantMap &job = m_jobs.at(number - 1);
    e_comment->setPlainText(job.value(QStringLiteral("TEXT")).toString());
    e_job_name->setText(job.value(QStringLiteral("JOB_NAME")).toString());
    e_code->setText(job.value(QStringLiteral("FCJ_CODE")).toString());
    setPrices(job.value(QStringLiteral("NETTO")).toDouble(), job.value(QStringLiteral("BRUTTO")).toDouble());
    // Showing presses the job's decision and never releases one: a new job keeps the
    // decision shown before it.
    const QString realize = job.value(QStringLiteral("REALIZE")).toString();
    if (realize == QLatin1String("y"))
        pressDecision(b_agreed);
    else if (realize == QLatin1String("d"))
        pressDecision(b_deferred);
    else if (realize == QLatin1String("n"))
        pressDecision(b_rejected);
    else if (realize == QLatin1String("t"))
        pressDecision(b_after);
    m_reasonId = job.value(QStringLiteral("DENIAL_REASON_ID")).toInt();
    l_reason->setText(job.value(QStringLiteral("DENIAL_REASON_NAME")).toString());
    m_contact = job.value(QStringLiteral("CONTACT_DATE")).toDate();
    l_followup->setText(ChecklistDateText(m_contact));
    m_calculated = job.value(QStringLiteral("CALCULATED_FCJ_PRICE")).toString() == QLatin1String("y");
}

// Does nothing while no proposal is shown. It updates only m_jobs; nothing is sent until saveItem.
void TChecklist_tablet_ford_check_frm::saveJob()
{
    const int index = m_current - 1;
    if (index < 0 || index >= m_jobs.size())
        return;
    QVariantMap &job = m_jobs[index];
    job.insert(QStringLiteral("TEXT"), e_comment->toPlainText());
    job.insert(QStringLiteral("JOB_NAME"), e_job_name->text());
    job.insert(QStringLiteral("FCJ_CODE"), e_code->text());
    job.insert(QStringLiteral("NETTO"), m_netto);
    job.insert(QStringLiteral("BRUTTO"), m_brutto);
    // Agreed is the fallback: any proposal that isn't deferred, rejected or after check is stored
    // as "y".
    job.insert(QStringLiteral("REALIZE"), b_deferred->isChecked()   ? QStringLiteral("d")
                                          : b_rejected->isChecked() ? QStringLiteral("n")
                                          : b_after->isChecked()    ? QStringLiteral("t")
                                                                    : QStringLiteral("y"));
    job.insert(QStringLiteral("DENIAL_REASON_ID"), m_reasonId);
    job.insert(QStringLiteral("DENIAL_REASON_NAME"), l_reason->text());
    job.insert(QStringLiteral("CONTACT_DATE"), m_contact);
    job.insert(QStringLiteral("CALCULATED_FCJ_PRICE"), m_calculated ? QStringLiteral("y") : QString());
}

// Sends the state, the values and the full list of proposals. It reads m_jobs and not the fields,
// so edits on screen are included only if saveJob ran first.
void TChecklist_tablet_ford_check_frm::saveItem()
{
    const QString state = b_ok->isChecked()        ? QStringLiteral("y")
                          : b_warning->isChecked() ? QStringLiteral("w")
                          : b_error->isChecked()   ? QStringLiteral("e")
                                                   : QString();
    QVariantList jobs;
    for (const QVariantMap &job : std::as_const(m_jobs)) {
        const QString name = job.value(QStringLiteral("JOB_NAME")).toString();
        const QDate contact = job.value(QStringLiteral("CONTACT_DATE")).toDate();
        const QString realize = job.value(QStringLiteral("REALIZE")).toString();
        QVariant object;
        JsonNewObject(object);
        JsonPut(object, QStringLiteral("TEXT"), job.value(QStringLiteral("TEXT")).toString());
        // A proposal without a name goes out under the item's name; the entry in m_jobs keeps its
        // empty one.
        JsonPut(object, QStringLiteral("JOB_NAME"),
                name.isEmpty() ? m_item.value(QStringLiteral("NAME")).toString() : name);
        JsonPut(object, QStringLiteral("FCJ_CODE"), job.value(QStringLiteral("FCJ_CODE")).toString());
        JsonPut(object, QStringLiteral("NETTO"), job.value(QStringLiteral("NETTO")).toDouble());
        JsonPut(object, QStringLiteral("BRUTTO"), job.value(QStringLiteral("BRUTTO")).toDouble());
        JsonPut(object, QStringLiteral("REALIZE"), realize.isEmpty() ? QStringLiteral("y") : realize);
        JsonPut(object, QStringLiteral("CONTACT_DATE"), ChecklistDateText(contact));
        JsonPut(object, QStringLiteral("DENIAL_REASON_ID"),
                job.value(QStringLiteral("DENIAL_REASON_ID")).toInt());
        JsonPut(object, QStringLiteral("CALCULATED_FCJ_PRICE"),
                job.value(QStringLiteral("CALCULATED_FCJ_PRICE")).toString());
        jobs << object;
    }
    m_item.insert(QStringLiteral("CHECKED"), state.isEmpty() ? QVariant() : QVariant(state));
    // Each value is written only for its own type, so for the others the call below passes on what
    // the item already held. An empty number box is stored as null and not as 0, while "0" is a
    // real reading of 0.
    if (type() == 3)
        m_item.insert(QStringLiteral("NUMBER_VALUE"), e_number->text().trimmed().isEmpty()
                                                          ? QVariant()
                                                          : QVariant(isNumber(e_number->text())));
    if (type() == 2)
        m_item.insert(QStringLiteral("DATE_VALUE"), m_itemDate.isValid() ? QVariant(m_itemDate) : QVariant());
    if (type() == 4)
        m_item.insert(QStringLiteral("STRING_VALUE"), e_text->text());
    const QVariant number = m_item.value(QStringLiteral("NUMBER_VALUE"));
    QVariant array;
    JsonNewArrayOf(jobs, array);
    ChecklistGuiCall("tabletSaveItemData", {m_item.value(QStringLiteral("ID")).toInt(), state,
                                  ChecklistDateText(m_item.value(QStringLiteral("DATE_VALUE")).toDate()),
                                  number.isNull() ? QVariant() : QVariant(number.toDouble()),
                                  m_item.value(QStringLiteral("STRING_VALUE")).toString(), array});
}

// Makes sure that one decision is pressed after every tap. Deferred needs a date and rejected
// needs a reason, and cancelling either question releases the button again.
void TChecklist_tablet_ford_check_frm::DecisionClick(TZButton *button)
{
    if (button->isChecked())
        for (TZButton *b : {b_agreed, b_deferred, b_rejected, b_after})
            if (b != button)
                b->setChecked(false);
    if (button == b_deferred && button->isChecked()) {
        // The picker starts 92 days ahead: on 1 March it proposes 1 June.
        if (!pickFollowup(qiro::ClockToday().addDays(92)))
            b_deferred->setChecked(false);
    } else if (button == b_rejected && button->isChecked()) {
        if (!pickReason())
            b_rejected->setChecked(false);
    }
    // Agreed is pressed exactly when the other three are up. Tapping a pressed Agreed therefore
    // has no effect, and a cancelled deferral or rejection ends as agreed, which also clears the
    // reason and date.
    b_agreed->setChecked(!b_deferred->isChecked() && !b_rejected->isChecked() && !b_after->isChecked());
    if (b_agreed->isChecked() || b_after->isChecked())
        clearReasonAndDate();
    ArrangeItemStatus();
}

bool TChecklist_tablet_ford_check_frm::pickFollowup(const QDate &start)
{
    Tvirtual_keyboard_date_frm picker(this);
    QDate date = start;
    // An invalid date counts as cancelled. The old date and its label change only after a valid
    // choice.
    if (!picker.EditDate(GetLangText(2002945, QStringLiteral("Utókövetés dátuma")), date) || !date.isValid())
        return false;
    m_contact = date;
    l_followup->setText(ChecklistDateText(date));
    return true;
}

bool TChecklist_tablet_ford_check_frm::pickReason()
{
    QString text;
    const int id = ChooseDenialReason(text);
    // An id of 0 or less means nothing was chosen, and the earlier reason stays.
    if (id <= 0)
        return false;
    m_reasonId = id;
    l_reason->setText(text);
    return true;
}

void TChecklist_tablet_ford_check_frm::b_followup_modifyClick()
{
    pickFollowup(m_contact);
}

void TChecklist_tablet_ford_check_frm::b_reason_modifyClick()
{
    pickReason();
}

void TChecklist_tablet_ford_check_frm::b_repairClick()
{
    const Tchecklist_data_mod *dm = isModule();
    // Jobs beyond the item's own are offered if either the item or the general setting allows it.
    const bool other = m_item.value(QStringLiteral("OTHER_FCJ_ALLOWED")).toString() == QLatin1String("y") ||
                       (dm && dm->OtherFcjEverywhere);
    TRepairJobChoice choice;
    if (!ChooseRepairJob(m_brand, m_vin, m_carType, m_item.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt(),
                         other, other, m_ecatJobId, choice))
        return;
    takeRepair(choice.jobName, choice.code, choice.netto, choice.brutto, choice.calculatedPrice);
    ArrangeItemStatus();
}

// Fills only the fields; the proposal in m_jobs gets the values at the next saveJob. A newly
// chosen repair starts as agreed, so a decision, reason or date given for the previous one is
// dropped.
void TChecklist_tablet_ford_check_frm::takeRepair(const QString &name, const QString &code, double netto,
                                                  double brutto, bool calculated)
{
    e_job_name->setText(name);
    e_code->setText(code);
    setPrices(netto, brutto);
    m_calculated = calculated;
    pressDecision(b_agreed);
    clearReasonAndDate();
}

void TChecklist_tablet_ford_check_frm::clearReasonAndDate()
{
    m_reasonId = 0;
    l_reason->clear();
    m_contact = QDate();
    l_followup->clear();
}

void TChecklist_tablet_ford_check_frm::b_detailsClick()
{
    if (!e_code->text().isEmpty())
        ShowServiceMenuDetails(e_code->text());
}

void TChecklist_tablet_ford_check_frm::b_templateClick()
{
    QString memo;
    if (!ChooseChecklistItemMemo(m_item.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt(), false, false,
                                 &memo))
        return;
    const QString comment = e_comment->toPlainText();
    // The template is added on a new line below what was typed, and replaces nothing.
    e_comment->setPlainText(comment.isEmpty() ? memo : comment + QLatin1Char('\n') + memo);
}

void TChecklist_tablet_ford_check_frm::b_keyboardClick()
{
    // The switch is kept in the data module and not in this dialog, so it stays as set after the
    // window closes.
    if (Tchecklist_data_mod *dm = isModule())
        dm->UseVirtualKeyboard = !dm->UseVirtualKeyboard;
}

void TChecklist_tablet_ford_check_frm::DoneClick()
{
    // saveJob comes first so that the proposal on screen is in the list when saveItem builds the
    // data to send.
    saveJob();
    saveItem();
    m_result = true;
    done = true;
    accept();
}

void TChecklist_tablet_ford_check_frm::CloseClick()
{
    m_result = false;
    done = false;
    reject();
}

// Opens the input aid for the tapped box and writes the result back only if it was confirmed. The
// date has its own picker whether or not the virtual keyboard is on, as its box can't be typed
// into.
void TChecklist_tablet_ford_check_frm::editValue(QObject *box)
{
    Tchecklist_data_mod *dm = isModule();
    if (box == e_date) {
        Tvirtual_keyboard_date_frm picker(this);
        QDate date = m_itemDate;
        if (picker.EditDate(QString(), date)) {
            m_itemDate = date;
            e_date->setText(ChecklistDateText(date));
        }
        return;
    }
    if (!dm || !dm->UseVirtualKeyboard)
        return;
    if (box == e_number && dm->virtual_keyboard_numpad) {
        double value = isNumber(e_number->text());
        if (dm->virtual_keyboard_numpad->EditNumber(QString(), value, false))
            e_number->setText(QLocale::c().toString(value, 'g', 12));
    } else if (dm->virtual_keyboard_form) {
        if (box == e_text) {
            QString text = e_text->text();
            if (dm->virtual_keyboard_form->EditText(QString(), text, true))
                e_text->setText(text);
        } else if (box == e_comment->viewport()) {
            QString text = e_comment->toPlainText();
            if (dm->virtual_keyboard_form->EditText(l_comment->text(), text, false))
                e_comment->setPlainText(text);
        } else if (box == e_job_name) {
            QString text = e_job_name->text();
            if (dm->virtual_keyboard_form->EditText(l_comment->text(), text, false))
                e_job_name->setText(text);
        }
    }
}

// Reacts to the release of the tap and consumes it when an input aid was opened. With the virtual
// keyboard off, the event goes on to the box for normal typing, except for the date.
bool TChecklist_tablet_ford_check_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == e_number || watched == e_date || watched == e_text || watched == e_job_name ||
         watched == e_comment->viewport())) {
        const Tchecklist_data_mod *dm = isModule();
        if (watched == e_date || (dm && dm->UseVirtualKeyboard)) {
            editValue(watched);
            return true;
        }
    }
    return TTouchDialog::eventFilter(watched, event);
}

// Call it after a change to the list, the decision or the code. It changes visibility, size and
// position, not the data.
void TChecklist_tablet_ford_check_frm::ArrangeItemStatus()
{
    const int t = type();
    p_number->setVisible(t == 3);
    p_date->setVisible(t == 2);
    p_text->setVisible(t == 4);
    p_state->setVisible(t != 8);
    const bool errorShown = t != 11; // "Error" stands for every type but 11, the request too
    const int count = int(m_jobs.size());
    const bool details = errorShown && count >= 1;
    p_job->setVisible(details);
    // Hidden with an empty list, because the first proposal comes from pressing Warning or Error,
    // or from the service menu for a request.
    b_plus->setVisible(details && count < 5);
    // An ordinary item must keep one proposal while it is in warning or error, so minus needs at
    // least two. A request may lose its last one, which finishes it.
    b_minus->setVisible(details && (t != 8 ? count > 1 : count >= 1));
    p_numbers->setVisible(errorShown && count > 1);
    for (int n = 1; n <= 5; ++n) {
        const bool exists = std::any_of(m_jobs.cbegin(), m_jobs.cend(), [n](const QVariantMap &job) {
            return job.value(QStringLiteral("ITEM_NO")).toInt() == n;
        });
        numberButtons.at(n - 1)->setVisible(exists);
    }
    p_reason->setVisible(b_rejected->isChecked());
    p_followup->setVisible(b_deferred->isChecked());
    b_details->setVisible(!e_code->text().isEmpty());
    // The height before adjustSize tells whether the window grew. It is placed again only before
    // it is first shown or after growing, so it doesn't jump when panels disappear.
    const int before = height();
    adjustSize();
    if (!isVisible() || height() > before) {
        // Centred on the tablet's window, vertically.
        QWidget *tablet = m_tablet ? m_tablet->window() : nullptr;
        if (tablet) {
            int top = qRound(tablet->height() / 2.0 - height() / 2.0);
            // A window taller than the tablet's would start above it, so it is aligned with the
            // top edge instead. With a tablet window 800 high, a dialog of 600 starts 100 below
            // its top; one of 900 gives -50 and starts level with it.
            top = top <= 0 ? tablet->y() : tablet->y() + top;
            move(tablet->x() + (tablet->width() - width()) / 2, top);
        }
    }
}

// The one call that runs the dialog from start to end. TakeJobs must precede Run, and the result
// is Run's: true when the item was saved and false when the user backed out.
bool ShowItemStatus(QWidget *tablet, const QString &brand, const QString &vin, int carTypeId,
                    QVariantMap &item, const QList<QVariantMap> &tabletJobs, QVariantMap &basic)
{
    TChecklist_tablet_ford_check_frm dialog(tablet, brand, vin, carTypeId, item, basic);
    dialog.ApplyFrame();
    dialog.TakeJobs(tabletJobs);
    // The e-catalogue's load is ended however the dialog ends; an error on the way out
    // must not hide the one that ended it.
    bool result = false;
    try {
        result = dialog.Run();
    } catch (...) {
        try {
            dialog.StopEcat();
        } catch (...) {
        }
        // Passes on the error from Run; the inner handler has already finished with its own.
        throw;
    }
    // Outside the try block, so an error while ending the load after a normal run reaches the
    // caller.
    dialog.StopEcat();
    return result;
}
