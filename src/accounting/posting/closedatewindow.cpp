/*
 * Shows the closing dates of the modules and of the books, and moves them through server calls.
 * Choosing a radio item loads that kind's last date and editor, with either its change history or
 * the VAT periods below. OK checks the new date, warns of unbooked tray documents, may reopen or
 * close a VAT period, then stores the date and rereads everything. The selection sets m_kind and
 * m_maxdate, which OK relies on, so an item must be selected before OK can work. A separate
 * function gives the partner search the latest closing date of the books.
 */
#include "accounting/posting/closedatewindow.h"

#include "accounting/common/accountingservices.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/periodchecks.h"
#include "accounting/reports/repwidgets.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "partners/partnersearchhooks.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QDateTime>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

struct CloseKind
{
    // The number the server knows the date by, sent as pdate_type. It is not the radio position:
    // item 4 is kind 6 and item 5 is kind 7, so ItemOfKind and KindOfItem translate between the
    // two.
    int kind, headingId;
    const char *caption, *heading;
};
// The radio items in order; kind 5 (the VAT date) moves only with a VAT period.
const CloseKind closeKinds[] = {
    {1, 9002678, "Vevői számla nem készülhet", "Vevői számla zárási dátuma"},
    {2, 9002679, "Szállítói számla nem készülhet, érték nem változhat", "Szállítói számla zárási dátuma"},
    {3, 9002680, "Számla nem módosítható, készlet lezárva", "Készlet zárási dátuma"},
    {4, 9002681, "Modulban semmi nem változhat", "Modul zárási dátuma"},
    {6, 9001683, "Könyvelés időszaki zárás", "Könyvelés időszaki zárás"},
    {7, 9001682, "Évzárás", "Évzárás"},
};
// Position of kind 6 in closeKinds, not its number. It has to move along when the list is
// reordered, since the VAT period list is shown for this item alone.
constexpr int periodItem = 4;

QString answerText(const QString &answer)
{
    // The server answers an update with a word. Anything but "OK" and "FALSE", an empty answer
    // included, reads as a failed change.
    if (answer == u"OK")
        return GetLangText(1000997, QStringLiteral("A módosítás megtörtént."));
    if (answer == u"FALSE")
        return GetLangText(1000998, QStringLiteral("A módosítást a szerver elutasította."));
    return GetLangText(1000127, QStringLiteral("A módosítás nem sikerült."));
}

void showAnswer(const QString &answer)
{
    AppMessageDlg(answerText(answer), answer == u"OK" ? mtInformation : mtWarning, mbOK);
}

QDateTime sessionDay(const QDate &day)
{
    // Session dates are kept as midnight of the day; an invalid day becomes an invalid QDateTime,
    // not some default date.
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

} // namespace

int TFrm_CloseDate::ItemOfKind(int kind)
{
    for (int i = 0; i < int(std::size(closeKinds)); ++i)
        if (closeKinds[i].kind == kind)
            return i;
    // Kind 5 is not in the list and ends here too; SelectItem ignores the -1.
    return -1;
}

int TFrm_CloseDate::KindOfItem(int item)
{
    return item >= 0 && item < int(std::size(closeKinds)) ? closeKinds[item].kind : 0;
}

QColor TFrm_CloseDate::VatRowColour(int revisionsNeeded, const QString &taxHeadName, const QString &status,
                                    int revisions)
{
    // The order is the priority: a period that needs a revision but has no return name is red even
    // when its status is "O". With revisionsNeeded 1, a blank name and status "O" the answer is
    // red, not green.
    if (revisionsNeeded > 0 && taxHeadName.trimmed().isEmpty())
        return QColor(0xFF, 0x50, 0x50);
    if (status.trimmed() == u"O")
        return QColor(0xCD, 0xFF, 0xCD);
    if (revisions > 0)
        return QColor(0xFF, 0xCD, 0xCD);
    // An invalid colour tells the drawing callback to leave the row as it is.
    return {};
}

TFrm_CloseDate::TFrm_CloseDate(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("Frm_CloseDate"));
    setWindowTitle(GetLangText(9001690, QStringLiteral("Zárás dátum beállítás")));
    // The datasets and their sources are members, while the grids showing them are child widgets;
    // the destructor has to respect that difference in lifetime.
    m_kindData = std::make_unique<TZRpcClientDBDataset>();
    m_history = std::make_unique<TZRpcClientDBDataset>();
    m_vatPeriods = std::make_unique<TZRpcClientDBDataset>();
    m_kinds = std::make_unique<TZRpcClientDBDataset>();
    m_historySource = std::make_unique<TDataSource>();
    m_historySource->SetDataSet(m_history.get());
    m_vatSource = std::make_unique<TDataSource>();
    m_vatSource->SetDataSet(m_vatPeriods.get());
    m_kindsSource = std::make_unique<TDataSource>();
    m_kindsSource->SetDataSet(m_kinds.get());

    ZGroup_datetype = new QButtonGroup(this);
    auto *group = new QGridLayout;
    group->addWidget(new QLabel(GetLangText(9601040, QStringLiteral("Modul zárások")), this), 0, 0, 1, 2);
    group->addWidget(new QLabel(GetLangText(9601041, QStringLiteral("Könyvelés zárások")), this), 3, 0, 1, 2);
    for (int i = 0; i < int(std::size(closeKinds)); ++i) {
        // Caption ids run on from 9601042 in list order, so item 4 takes 9601046. Reordering
        // closeKinds therefore shifts the translated captions against their kinds.
        auto *radio = new QRadioButton(GetLangText(9601042 + i, QString::fromUtf8(closeKinds[i].caption)), this);
        radio->setObjectName(QStringLiteral("ZGroup_datetype_%1").arg(i));
        ZGroup_datetype->addButton(radio, i);
        items << radio;
        // The first four items fill rows 1 and 2 in pairs, and the rest share row 4 under the
        // second heading. Item 3 lands in row 2, column 1, and item 5 in row 4, column 1.
        group->addWidget(radio, i < 4 ? 1 + i / 2 : 4, i < 4 ? i % 2 : i - 4);
    }
    Lab_Main = new QLabel(this);
    Lab_Main->setObjectName(QStringLiteral("Lab_Main"));
    QFont bold = Lab_Main->font();
    bold.setBold(true);
    Lab_Main->setFont(bold);
    Dedit_Old_cdate = new TZDateEdit(this);
    Dedit_Old_cdate->setReadOnly(true);
    Dedit_New_cdate = new TZDateEdit(this);
    Dedit_New_cdate->setObjectName(QStringLiteral("Dedit_New_cdate"));
    Dedit_last_modedate = new QLineEdit(this);
    Dedit_last_modedate->setReadOnly(true);
    E_Last_modename = new QLineEdit(this);
    E_Last_modename->setReadOnly(true);
    vat_date = new TZDateEdit(this);
    // Holds the VAT closing date that CloseDate finds under kind 5. It is in no layout, so it must
    // stay hidden or it would lie over the other controls.
    vat_date->hide();
    auto *form = new QFormLayout;
    form->addRow(GetLangText(9601048, QStringLiteral("Utolsó zárási dátum:")), Dedit_Old_cdate);
    form->addRow(GetLangText(9601049, QStringLiteral("Utolsó zárást végző ügyintéző:")), E_Last_modename);
    form->addRow(GetLangText(9601050, QStringLiteral("Utolsó módosítás:")), Dedit_last_modedate);
    form->addRow(GetLangText(9601051, QStringLiteral("Új zárási dátum:")), Dedit_New_cdate);

    Chk_logenabled = new QCheckBox(GetLangText(9601052, QStringLiteral("Dátum változtatások története")), this);
    Chk_logenabled->setObjectName(QStringLiteral("Chk_logenabled"));
    lowerCaption = new QLabel(this);
    Grid_log = new TZcxGrid(this);
    logView = CreateRegisterView(
        Grid_log,
        {{QStringLiteral("C_DATE"), 9601048, QStringLiteral("Utolsó zárási dátum:"), false, false, true, 130},
         {QStringLiteral("NAME"), 9601049, QStringLiteral("Utolsó zárást végző ügyintéző:"), false, false, true, 200},
         {QStringLiteral("LAST_MODE_D"), 9601050, QStringLiteral("Utolsó módosítás:"), false, false, true, 150}},
        m_historySource.get());
    vatPanel = new QWidget(this);
    DBG_zarasok = new TZcxGrid(vatPanel);
    vatView = CreateRegisterView(
        DBG_zarasok,
        {{QStringLiteral("FROM_DATE"), 9601053, QStringLiteral("Időszak tól-"), false, false, true, 100},
         {QStringLiteral("TO_DATE"), 9601054, QStringLiteral("ig"), false, false, true, 100},
         {QStringLiteral("STATUS"), 9601055, QStringLiteral("Státusz"), false, false, true, 60},
         {QStringLiteral("RECORD_CREATE"), 9601056, QStringLiteral("Zárás dátuma"), false, false, true, 140},
         {QStringLiteral("REVIZIONALT"), 9601057, QStringLiteral("Reviziók száma"), false, false, true, 90},
         {QStringLiteral("REVIZIOKELL"), 0, QStringLiteral("REVIZIOKELL"), false, false, false},
         {QStringLiteral("TAX_HEAD_NAME"), 9601058, QStringLiteral("Bevallás"), false, false, true, 160}},
        m_vatSource.get());
    vatView->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // Maps the drawn row to its record in the dataset. Selected rows keep their selection
        // colours, and rows without a record are left alone.
        const int at = vatView->RowPosition(row);
        if (selected || at < 0)
            return;
        auto value = [&](const char *name) {
            const TField *f = m_vatPeriods->FindField(QLatin1String(name));
            // A field the server did not send reads as an empty value, thus 0 or blank text, and
            // raises no colour by itself.
            return f ? m_vatPeriods->ValueAt(at, f) : QVariant();
        };
        const QColor colour = VatRowColour(value("REVIZIOKELL").toInt(), value("TAX_HEAD_NAME").toString(),
                                           value("STATUS").toString(), value("REVIZIONALT").toInt());
        if (colour.isValid()) {
            brush = colour;
            text = Qt::black;
        }
    };
    auto *vatLayout = new QVBoxLayout(vatPanel);
    vatLayout->setContentsMargins(0, 0, 0, 0);
    vatLayout->addWidget(DBG_zarasok);
    cxGrid1 = new TZcxGrid(this);
    kindView = CreateRegisterView(
        cxGrid1,
        {{QStringLiteral("C_DATE"), 9601060, QStringLiteral("Utolsó zárási dátum"), false, false, true, 130},
         {QStringLiteral("NAME"), 9601059, QStringLiteral("Típus"), false, false, true, 90}},
        m_kindsSource.get());
    cxGrid1->setMaximumHeight(120);

    Btn_OK = NamedButton<TZButton>(this, "Btn_OK", 9601061, "OK");
    Btn_Cancel = NamedButton<TZButton>(this, "Btn_Cancel", 9601062, "Mégsem");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addLayout(group);
    left->addWidget(Lab_Main);
    left->addLayout(form);
    top->addLayout(left, 3);
    top->addWidget(cxGrid1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Chk_logenabled);
    layout->addWidget(lowerCaption);
    layout->addWidget(Grid_log, 1);
    layout->addWidget(vatPanel, 1);
    layout->addLayout(buttons);

    connect(ZGroup_datetype, &QButtonGroup::idClicked, this,
            [this] { RepGuarded(this, [this] { ZGroup_datetypeClick(); }); });
    connect(Chk_logenabled, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { Chk_logenabledClick(); }); });
    connect(Btn_OK, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Btn_OKClick(); }); });
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(900, 620);
}

TFrm_CloseDate::~TFrm_CloseDate()
{
    // The views hang on child widgets, which go only with the QWidget base, after the members are
    // destroyed. Detaching them first keeps them from reaching into sources and datasets already
    // freed.
    logView->SetDataSource(nullptr);
    vatView->SetDataSource(nullptr);
    kindView->SetDataSource(nullptr);
}

QDate TFrm_CloseDate::OldDate() const
{
    return DeskDay(Dedit_Old_cdate);
}

int TFrm_CloseDate::HistoryCount() const
{
    return m_history->Active() ? m_history->RecordCount() : 0;
}

int TFrm_CloseDate::VatPeriodCount() const
{
    return m_vatPeriods->Active() ? m_vatPeriods->RecordCount() : 0;
}

bool TFrm_CloseDate::VatListShown() const
{
    // isHidden reads the panel's own flag, so the answer holds even before the window is shown,
    // when isVisible would still be false.
    return !vatPanel->isHidden();
}

void TFrm_CloseDate::SelectItem(int item)
{
    if (item < 0 || item >= items.size())
        return;
    // Checking a button in code does not emit idClicked, so the load has to be called by hand on
    // the next line.
    items.at(item)->setChecked(true);
    ZGroup_datetypeClick();
}

void TFrm_CloseDate::ZGroup_datetypeClick()
{
    // checkedId is -1 while nothing is chosen; qMax turns that into the first item, which keeps
    // the array index valid.
    const int item = qMax(0, ZGroup_datetype->checkedId());
    Lab_Main->setText(GetLangText(closeKinds[item].headingId, QString::fromUtf8(closeKinds[item].heading)));
    m_kind = closeKinds[item].kind;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pdate_type"), m_kind);
    m_kindData->Close();
    m_kindData->LoadJsonResult(PeriodWorkCall(QStringLiteral("acc_document.get_closedate_accdate"), {doc}));
    const QDate last = PeriodDayOf(RepFieldText(m_kindData.get(), "C_DATE"));
    Dedit_Old_cdate->SetDate(last.isValid() ? qiro::ToDateTime(last) : NoDate);
    // The new date starts as the old one, so pressing OK without changing it ends in the "already
    // set" warning.
    Dedit_New_cdate->SetDate(last.isValid() ? qiro::ToDateTime(last) : NoDate);
    // Shown as the history grid below shows the same moment.
    const QString modified = RepFieldText(m_kindData.get(), "LAST_MODE_D");
    // Sixteen characters reach to the minutes: "2024-03-05 09:07:31" is cut to "2024-03-05 09:07"
    // and shown as "2024.03.05 9:07". Text in another form is shown cut but otherwise unchanged.
    const QDateTime modifiedAt = QDateTime::fromString(modified.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    Dedit_last_modedate->setText(modifiedAt.isValid() ? modifiedAt.toString(QStringLiteral("yyyy.MM.dd H:mm"))
                                                      : modified.left(16));
    E_Last_modename->setText(RepFieldText(m_kindData.get(), "NAME"));
    // Kept for OK, where it decides whether an invoice date goes through the VAT steps and which
    // day a VAT close is given. It belongs to the selected kind and changes with each selection.
    m_maxdate = PeriodDayOf(RepFieldText(m_kindData.get(), "MAXDATE"));
    if (item != periodItem) {
        vatPanel->hide();
        Grid_log->show();
        Chk_logenabled->hide();
        // The box is hidden for these items but ticked all the same, because Chk_logenabledClick
        // reads it to choose the history. setChecked emits no clicked signal, hence the direct
        // call below.
        Chk_logenabled->setChecked(true);
        lowerCaption->setText(GetLangText(9200061, QStringLiteral("Dátum változtatások")));
        Chk_logenabledClick();
    } else {
        Chk_logenabled->show();
        // The accounting period opens on its VAT periods; ticking the box switches to the history.
        // Each selection of the item resets the box.
        Chk_logenabled->setChecked(false);
        Chk_logenabledClick();
        lowerCaption->setText(GetLangText(9001850, QStringLiteral("ÁFA időszakok")));
        // The periods shown are those of the last close's year, or of the current year when
        // nothing has been closed yet.
        loadVatPeriods(last.isValid() ? last.year() : QDate::currentDate().year());
    }
}

void TFrm_CloseDate::loadVatPeriods(int year)
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pyear"), year);
    m_vatPeriods->Close();
    m_vatPeriods->LoadJsonResult(PeriodWorkCall(QStringLiteral("acc_document.get_vat_close"), {doc}));
}

void TFrm_CloseDate::Chk_logenabledClick()
{
    if (Chk_logenabled->isChecked()) {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pdate_type"), m_kind);
        // The history is fetched again at each call, so it follows both a change of kind and a
        // date just stored.
        m_history->Close();
        m_history->LoadJsonResult(PeriodWorkCall(QStringLiteral("acc_document.get_closedate_acclog"), {doc}));
        Grid_log->show();
        vatPanel->hide();
        return;
    }
    // An unticked box means the VAT list, but only for the period item; for another one both lists
    // would be hidden.
    vatPanel->setVisible(ZGroup_datetype->checkedId() == periodItem);
    Grid_log->hide();
}

void TFrm_CloseDate::CloseDate()
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pdate_type"), m_kind);
    m_kinds->Close();
    m_kinds->LoadJsonResult(PeriodWorkCall(QStringLiteral("acc_document.get_closedate_acc"), {doc}));
    // Cleared first, so that a reload without a row of kind 5 does not leave the previous VAT date
    // standing.
    vat_date->SetDate(NoDate);
    const TField *type = m_kinds->FindField(QStringLiteral("TYPE"));
    const TField *day = m_kinds->FindField(QStringLiteral("C_DATE"));
    // With either field missing the loop does not start at all, and vat_date stays without a date.
    for (int i = 0; type && day && i < m_kinds->RecordCount(); ++i)
        if (m_kinds->ValueAt(i, type).toInt() == 5) {
            const QDate vat = PeriodDayOf(m_kinds->ValueAt(i, day));
            vat_date->SetDate(vat.isValid() ? qiro::ToDateTime(vat) : NoDate);
        }
}

// Sends one change as a single document of named values, adding the accounting user's id to each,
// 0 when there is no accounting module. The answer is trimmed because callers compare it with
// exactly "OK".
QString TFrm_CloseDate::update(const QString &method, const QList<QPair<QString, QVariant>> &values)
{
    QVariant doc;
    JsonNewObject(doc);
    for (const auto &[name, value] : values)
        JsonPut(doc, name, value);
    TKMDataModule *km = TKMDataModule::Ensure();
    JsonPut(doc, QStringLiteral("usr_id"), km ? km->AccountingUserId() : 0);
    return PeriodWorkCall(method, {doc}).toString().trimmed();
}

void TFrm_CloseDate::refresh()
{
    if (Chk_logenabled->isChecked())
        Chk_logenabledClick();
    // Rereads the list of all kinds, then the selected kind as if it had been clicked again. The
    // stored date thereby becomes the old date, and the input and m_maxdate start afresh.
    CloseDate();
    ZGroup_datetypeClick();
}

// Handles the VAT period touched by a moved invoice closing date. True lets Btn_OKClick go on to
// store that date. False stops it, either because a step was refused or failed, or because the VAT
// period was closed here and this method has done the refresh and the message itself.
bool TFrm_CloseDate::vatPeriodSteps(const QDate &oldDate, const QDate &newDate)
{
    // Takes the earlier of the two dates and goes to the first of the next month. From 2024-03-31
    // to 2024-04-30 gives 2024-04-01, and so does the way back; without an old date the new one
    // alone counts.
    const QDate base = qMin(oldDate.isValid() ? oldDate : newDate, newDate);
    const QDate next = QDate(base.year(), base.month(), 1).addMonths(1);
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pyear"), base.year());
    TZRpcClientDBDataset periods;
    periods.LoadJsonResult(PeriodWorkCall(QStringLiteral("acc_document.get_vat_close"), {doc}));
    int found = -1;
    const TField *fromField = periods.FindField(QStringLiteral("FROM_DATE"));
    for (int i = 0; fromField && i < periods.RecordCount() && found < 0; ++i)
        if (PeriodDayOf(periods.ValueAt(i, fromField)) == next)
            found = i;
    // No VAT period starts on that day, so there is nothing to reopen or close and the date may
    // move on its own.
    if (found < 0)
        return true;
    auto value = [&](const char *name) {
        const TField *f = periods.FindField(QLatin1String(name));
        return f ? periods.ValueAt(found, f) : QVariant();
    };
    const QDate from = PeriodDayOf(value("FROM_DATE")), to = PeriodDayOf(value("TO_DATE"));
    TKMDataModule *km = TKMDataModule::Ensure();
    const QDate periodClose = km ? km->CloseDate(6).date() : QDate();
    // The period close may not stay later than the invoice date: with it at 2024-04-30 and a new
    // date of 2024-03-31, kind 6 is moved to 2024-03-31 as well. A refusal is shown, but the steps
    // go on.
    if (periodClose.isValid() && newDate < periodClose) {
        const QString answer = update(QStringLiteral("acc_document.upd_closedate"),
                                      {{QStringLiteral("pdate_type"), 6},
                                       {QStringLiteral("pdate"), PeriodDayParam(newDate)},
                                       {QStringLiteral("acc"), QStringLiteral("y")}});
        if (answer != u"OK")
            showAnswer(answer);
    }
    const QString status = value("STATUS").toString().trimmed().toUpper();
    Tdata_mod *dm = Tdata_mod::Instance();
    // Status "C" is a closed period, which has to be reopened before the date can move. Declining
    // returns to the date field with the period untouched.
    if (status == u"C") {
        if (AppMessageDlgByID(9002264, mtConfirmation, mbYes | mbNo,
                              QStringLiteral("A dátum lezárt ÁFA időszakot érint. Újranyitja az ÁFA időszakot?")) !=
            mrYes) {
            Dedit_New_cdate->setFocus();
            return false;
        }
        const QString answer = update(QStringLiteral("acc_document.set_reopenvat_datas"),
                                      {{QStringLiteral("plist_id"), value("LIST_ID").toLongLong()},
                                       {QStringLiteral("plistupdate"), 0},
                                       {QStringLiteral("pdate_to"), PeriodDayParam(from)},
                                       {QStringLiteral("pdate_from"), PeriodDayParam(to)},
                                       {QStringLiteral("pdate_v"), PeriodDayParam(next.addDays(-1))}});
        if (answer != u"OK") {
            AppMessageDlgByID(9002273, mtWarning, mbOK, QStringLiteral("Az ÁFA időszak újranyitása nem sikerült."));
            return false;
        }
        // The session's VAT close falls back to the day before the period begins, for instance
        // 2024-03-31 for one starting on 2024-04-01. The data module may be absent, in which case
        // only the server knows.
        if (dm)
            dm->SetSessionCloseDate(5, sessionDay(next.addDays(-1)));
        return true;
    }
    if (status != u"O")
        return true;
    // Declining here is no refusal of the whole: the VAT period stays open and the invoice date is
    // still stored by the caller.
    if (AppMessageDlgByID(9002265, mtConfirmation, mbYes | mbNo,
                          QStringLiteral("Az ÁFA időszak nyitott. Lezárja az ÁFA időszakot is?")) != mrYes)
        return true;
    if (CheckMissingDocuments(QStringLiteral("A"), from, to) == 0 && value("CHECK_VAT").toInt() > 0) {
        AppMessageDlgByID(9002294, mtWarning, mbOK,
                          QStringLiteral("Az ÁFA időszak ellenőrzése hibát jelez, az időszak nem zárható le."));
        return false;
    }
    const QString answer = update(QStringLiteral("acc_document.set_vat_datas"),
                                  {{QStringLiteral("pdate_to"), PeriodDayParam(to)},
                                   {QStringLiteral("pdate_from"), PeriodDayParam(from)},
                                   {QStringLiteral("plistupdate"), 1},
                                   {QStringLiteral("plist_id"), value("LIST_ID").toString()},
                                   {QStringLiteral("acc"), QStringLiteral("y")},
                                   {QStringLiteral("pdate_type"), 5},
                                   {QStringLiteral("pdate"), PeriodDayParam(m_maxdate)}});
    if (answer != u"OK") {
        AppMessageDlgByID(9002912, mtWarning, mbOK, QStringLiteral("Az ÁFA időszak lezárása nem sikerült."));
        return false;
    }
    if (km)
        km->KMLoadCloseDates();
    // Has to run before refresh, which rereads m_maxdate; afterwards the session could be given a
    // different day than the one sent to the server.
    if (dm) {
        dm->SetSessionCloseDate(5, sessionDay(m_maxdate));
        dm->SetSessionCloseDate(m_kind, sessionDay(newDate));
    }
    refresh();
    // Said over the window as it now stands, the new close date in it.
    showAnswer(answer);
    return false;
}

void TFrm_CloseDate::Btn_OKClick()
{
    if (!HasRight(QStringLiteral("konyvfunc_zaras_datum_edit"), true))
        return;
    // Both dates are taken once, before a step can reload the fields, and used to the end of the
    // method.
    const QDate oldDate = OldDate(), newDate = DeskDay(Dedit_New_cdate);
    if (!newDate.isValid()) {
        AppMessageDlgByID(9200412, mtWarning, mbOK, QStringLiteral("Dátumot kötelező megadni!"));
        Dedit_New_cdate->setFocus();
        return;
    }
    if (oldDate.isValid() && newDate == oldDate) {
        AppMessageDlgByID(9001691, mtWarning, mbOK, QStringLiteral("Ez a zárási dátum már be van állítva!"));
        Dedit_New_cdate->setFocus();
        return;
    }
    // Without an old date nothing counts as a move backwards, so a first close gets the ordinary
    // question.
    const bool earlier = oldDate.isValid() && newDate < oldDate;
    // Closing the books' period over documents that wait on the tray leaves them unbookable:
    // the accountant is told which before she decides.
    if (!earlier && (m_kind == 6 || m_kind == 7)) {
        const QStringList waiting = WaitingTrayDocuments(newDate);
        // The count covers every waiting document, but at most ten are named: with 14 waiting the
        // text says 14, lists ten and ends in an ellipsis.
        if (!waiting.isEmpty() &&
            AppMessageDlg(QStringLiteral("A lezárandó időszakban %1 könyveletlen bizonylat vár a tálcán (érkezett vagy "
                                         "előkontírozott):\r%2\rA zárás után ezek már nem könyvelhetők. Mégis lezárja "
                                         "az időszakot?")
                              .arg(waiting.size())
                              .arg(waiting.mid(0, 10).join(QStringLiteral(", ")) +
                                   (waiting.size() > 10 ? QStringLiteral(", …") : QString())),
                          mtWarning, mbYes | mbNo) != mrYes) {
            Dedit_New_cdate->setFocus();
            return;
        }
    }
    // Moving a date back reopens days already closed, so it gets a stronger question than an
    // ordinary close.
    const QString question =
        earlier ? GetLangText(9001692, QStringLiteral("Erre a dátumra már történt zárás!")) + u'\r' +
                      GetLangText(9001814, QStringLiteral("Biztosan korábbra állítja a zárási dátumot?"))
                : GetLangText(9001689, QStringLiteral("Biztosan beállítja az új zárási dátumot?"));
    if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel) != mrOk) {
        Dedit_New_cdate->setFocus();
        return;
    }
    // Only customer and supplier invoice dates touch VAT periods. With m_maxdate at 2024-04-30 a
    // new date of 2024-05-15 skips the steps, while 2024-04-30 runs them; a missing m_maxdate runs
    // them too.
    if ((m_kind == 1 || m_kind == 2) && (!m_maxdate.isValid() || newDate <= m_maxdate) &&
        !vatPeriodSteps(oldDate, newDate))
        return;
    const QString answer = update(QStringLiteral("acc_document.upd_closedate"),
                                  {{QStringLiteral("pdate_type"), m_kind},
                                   {QStringLiteral("pdate"), PeriodDayParam(newDate)},
                                   {QStringLiteral("acc"), QStringLiteral("y")}});
    // The accounting module holds its own copy of the closing dates. vatPeriodSteps compares
    // against its kind 6 date, so a stale copy would mislead the next change in this window.
    if (TKMDataModule *km = TKMDataModule::Ensure())
        km->KMLoadCloseDates();
    // Only the four module kinds are written to the session here; a moved kind 6 or 7 reaches the
    // client through the reload above.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && m_kind >= 1 && m_kind <= 4)
        dm->SetSessionCloseDate(m_kind, sessionDay(newDate));
    refresh();
    // Said over the window as it now stands, the new close date in it.
    showAnswer(answer);
}

QStringList TFrm_CloseDate::WaitingTrayDocuments(const QDate &upTo)
{
    QStringList out;
    // The first ten characters are compared as text with an ISO date, whose text order is also
    // date order. A limit of 2024-04-30 thus includes "2024-04-30 14:20". A document without
    // kont_bizszam is named by kakuk_id_oszlop, and distinct keeps repeated names to one.
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select distinct nvl(kont_bizszam, kakuk_id_oszlop) num from lek_talca_varo where "
                            "substr(dim2_kont_datum, 1, 10) <= :pday order by 1"),
             {{QStringLiteral("pday"), upTo.toString(Qt::ISODate)}}))
        out << row.value(QStringLiteral("NUM")).toString();
    return out;
}

bool ShowCloseDates(int kind, QWidget *owner)
{
    // Either right is enough to open the window; storing a date asks for the edit right again in
    // Btn_OKClick.
    if (!HasRight(QStringLiteral("konyvfunc_zaras_datum_fut"), false) &&
        !HasRight(QStringLiteral("konyvfunc_zaras_datum_edit"), false))
        return false;
    // The caller can start only on a module kind. The book closes are reached inside the window by
    // its radio items.
    if (kind < 1 || kind > 4)
        return false;
    TFrm_CloseDate window(owner ? owner : QApplication::activeWindow());
    // Set as the last step of the guarded block, so the window is not run when one of the two
    // loads breaks off.
    bool loaded = false;
    RepGuarded(&window, [&] {
        window.SelectItem(TFrm_CloseDate::ItemOfKind(kind));
        window.CloseDate();
        loaded = true;
    });
    if (loaded)
        window.exec();
    return false;
}

// The closing date of the accounting period: the later of the period close and the year
// close, read when asked so that a close made in another session counts at once; none
// when it cannot be read.
QDate AccountingPeriodClosingDate()
{
    try {
        TZRpcClientDBDataset closes;
        closes.LoadJsonResult(PeriodWorkCall(QStringLiteral("acc_document.get_closedate_acc"), {}));
        QDate latest;
        for (closes.First(); !closes.Eof(); closes.Next()) {
            const int type = closes.FieldByName(QStringLiteral("type"))->AsInteger();
            const QDate day = PeriodDayOf(closes.FieldByName(QStringLiteral("c_date"))->Value());
            // With kind 6 at 2024-04-30 and kind 7 at 2023-12-31 the result is 2024-04-30. Rows
            // without a valid day are ignored, and if none is left the returned date is invalid.
            if ((type == 6 || type == 7) && day.isValid() && (!latest.isValid() || day > latest))
                latest = day;
        }
        return latest;
    } catch (const std::exception &) {
        return QDate();
    }
}

void RegisterCloseDateWindow()
{
    // A partner's tax number may not move documents of a closed period to another account.
    qiro::partners::TPartnerSearchHooks::AccountingClosingDate() = &AccountingPeriodClosingDate;
    // This slot passes no kind and starts on customer invoices. The named opener below takes the
    // kind as its first argument, with 1 when there is none; text that is no number becomes 0, and
    // ShowCloseDates then opens nothing.
    TAccountingServices::ShowCloseDatesSlot() = [](QWidget *owner) { ShowCloseDates(1, owner); };
    TModuleOpeners::Register(QStringLiteral("Open_close_date"), [](QWidget *owner, const QVariantList &args) {
        ShowCloseDates(args.isEmpty() ? 1 : args.value(0).toInt(), owner);
        return true;
    });
}
