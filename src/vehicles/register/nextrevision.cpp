/*
 * Edits the date, name and memo of a vehicle's next revision, either for the caller alone or with
 * a save to the register. EditNextRevision fills the window from the database or from its
 * arguments, runs it and copies the fields back after OK. The fields CarId, Write and Plate steer
 * the window and must be set before it is loaded or run. CarId can change twice on the way, in
 * LoadData and after a save, so the id handed back may differ from the one passed in.
 */
#include "vehicles/register/nextrevision.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/recordlock.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

TNext_revision_edit_frm::TNext_revision_edit_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Next_revision_edit_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Következő revízió adatok")));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    deDATE = new TZDateEdit(this);
    deDATE->setObjectName(QStringLiteral("deDATE"));
    eNAME = new QLineEdit(this);
    eNAME->setObjectName(QStringLiteral("eNAME"));
    mMemo = new QPlainTextEdit(this);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    form->addRow(GetLangText(0, QStringLiteral("Következő revízió")), deDATE);
    form->addRow(GetLangText(0, QStringLiteral("Revízió neve")), eNAME);
    form->addRow(GetLangText(0, QStringLiteral("Revízió megjegyzése")), mMemo);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    btn_car_history = new TZButton(GetLangText(0, QStringLiteral("Jármű javításai")), this);
    btn_car_history->setObjectName(QStringLiteral("btn_car_history"));
    btn_Ok = new TZButton(GetLangText(1000148, QStringLiteral("&Rendben")), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new TZButton(GetLangText(1000149, QStringLiteral("&Mégsem")), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    buttons->addWidget(btn_car_history);
    buttons->addStretch();
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    // CarId and Plate are read at the click, so the history opens for the record that LoadData
    // settled on, not for the id known at construction.
    connect(btn_car_history, &QPushButton::clicked, this, [this] {
        TModuleOpeners::Call(this, QStringLiteral("ShowRepairHistory"), {CarId, Plate, QString()},
                             QStringLiteral("workshop"));
    });
}

// Looks for the newest record of the vehicle that is not deleted: the highest car_id sharing the
// ref_id of CarId. If 120 and 135 share one, a window opened for 120 shows the values of 135, and
// CarId becomes 135, so a save goes there too. Without such a record the fields and CarId stay as
// they are.
void TNext_revision_edit_frm::LoadData()
{
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select car_id, next_revision_date, next_revision_name, next_revision_memo from car "
                       "where car_id = (select max(r.car_id) from car r, car c where r.deleted is null "
                       "and r.ref_id = c.ref_id and c.car_id = :pCAR_ID)"),
        {{QStringLiteral("pCAR_ID"), CarId}});
    if (row.isEmpty())
        return;
    // The keys of the row are upper case although the select names the columns in lower case;
    // QVariantMap tells the two apart.
    CarId = row.value(QStringLiteral("CAR_ID")).toInt();
    // Only the day is kept: "2031-05-20T00:00:00" is cut to "2031-05-20". An empty or unreadable
    // value shows as no date.
    const QDate date = QDate::fromString(row.value(QStringLiteral("NEXT_REVISION_DATE")).toString().left(10),
                                         QStringLiteral("yyyy-MM-dd"));
    deDATE->SetDate(date.isValid() ? qiro::ToDateTime(date) : NoDate);
    eNAME->setText(row.value(QStringLiteral("NEXT_REVISION_NAME")).toString());
    mMemo->setPlainText(row.value(QStringLiteral("NEXT_REVISION_MEMO")).toString());
}

void TNext_revision_edit_frm::btn_OkClick()
{
    // Without Write nothing is stored or locked; OK merely closes the window, and EditNextRevision
    // passes the fields on.
    if (Write) {
        const TDateTime d = deDATE->Date();
        // No date is sent as a null that still has the date-time type; a given date goes with the
        // time 0:00.
        const QVariant date = d == NoDate ? QVariant(QMetaType(QMetaType::QDateTime))
                                          : QVariant(QDateTime(qiro::ToQDate(d), QTime(0, 0)));
        // Empty texts are stored as one blank, so the update clears them.
        const auto blankIfEmpty = [](const QString &text) {
            return text.isEmpty() ? QStringLiteral(" ") : text;
        };
        // The vehicle is held for the save (its register window keeps its own lock); one
        // another user holds keeps its values, and the window stays open for another try.
        const TSaveLock lock(QStringLiteral("CAR"), TSaveLock::CarLockKey(CarId),
                             windowTitle() + QStringLiteral(" - ") + Plate);
        // The lock object lives to the end of the Write block, so it spans the update and, if that
        // fails, the error message.
        if (lock.Refused())
            return;
        QVariantMap out;
        try {
            out =
                RunRegisterProc(QStringLiteral("PKG_CAR.UPDATE_CAR"),
                                {{QStringLiteral("pCAR_ID"), CarId},
                                 {QStringLiteral("pNEXT_REVISION_DATE"), date},
                                 {QStringLiteral("pNEXT_REVISION_NAME"), blankIfEmpty(eNAME->text())},
                                 {QStringLiteral("pNEXT_REVISION_MEMO"), blankIfEmpty(mMemo->toPlainText())},
                                 {QStringLiteral("pcommit"), QStringLiteral("y")}},
                                {QStringLiteral("pNEW_ID")});
        } catch (const std::exception &e) {
            // The record keeps its values; the window stays open for another try.
            if (!Tdata_mod::ShowRecordLockRefusal(QString::fromUtf8(e.what())))
                ShowRegisterError(this, e);
            return;
        }
        // The procedure returns the id of the record that now holds the values, and
        // EditNextRevision gives it to the caller.
        CarId = out.value(QStringLiteral("pNEW_ID")).toInt();
    }
    accept();
}

// The reference arguments are written only after OK, which with write means after a successful
// save; on Cancel they keep their values, even if LoadData moved to another record. With load the
// passed date, name and memo are not shown.
bool EditNextRevision(int &carId, QDate &date, QString &name, bool write, bool load, const QString &plate,
                      QString &memo)
{
    TNext_revision_edit_frm w(QApplication::activeWindow());
    w.CarId = carId;
    w.Write = write;
    w.Plate = plate;
    // Without a plate the button for the vehicle's repairs is hidden.
    w.btn_car_history->setVisible(!plate.isEmpty());
    if (load) {
        w.LoadData();
    } else {
        w.deDATE->SetDate(date.isValid() ? qiro::ToDateTime(date) : NoDate);
        w.eNAME->setText(name);
        w.mMemo->setPlainText(memo);
    }
    if (w.exec() != QDialog::Accepted)
        return false;
    const TDateTime d = w.deDATE->Date();
    // An empty date field comes back as an invalid QDate, the same form in which a missing date is
    // passed in.
    date = d == NoDate ? QDate() : qiro::ToQDate(d);
    name = w.eNAME->text();
    memo = w.mMemo->toPlainText();
    carId = w.CarId;
    return true;
}

// Loads and saves in one go. The local date and texts only fill the parameters, and as carId is a
// copy, the caller learns from the result that a save took place but not its id.
bool EditNextRevisionOfCar(int carId)
{
    QDate date;
    QString name, memo;
    return EditNextRevision(carId, date, name, true, true, QString(), memo);
}
