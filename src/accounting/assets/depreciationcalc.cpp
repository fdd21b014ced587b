// "Értékcsökkenés számítás": the depreciation of the live assets up to a day, written as
// each asset's depreciation row (a trial run writes the trial table only), then listed
// by the value change list.

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "accounting/core/assetrules.h"
#include "accounting/core/depreciationrun.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/data/kmgridhelpers.h"
#include "accounting/dialogs/kmdateedit.h"

#include "base/clock.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "shell/sharedprogress.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace assetui;

namespace {

// The rows of an interface's dataset result, keyed by the names the server gives.
QList<QVariantMap> callRows(const QString &method, const QVariantList &args)
{
    // The whole reply is loaded into a local dataset before anything is read, so rows and fields
    // are addressed by index; a reply without records gives an empty list, and the callers' loops
    // then do nothing.
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(RegisterCall(method, args));
    QList<QVariantMap> out;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        QVariantMap row;
        for (int i = 0; i < rows.FieldCount(); ++i)
            row.insert(rows.Fields(i)->FieldName(), rows.ValueAt(r, rows.Fields(i)));
        out.append(row);
    }
    return out;
}

// The dialog that collects the day range, the identifier bounds and the group. Both run buttons
// end in futas(), which reads the trial flag they set, so the flag must be set before the call.
class TecsszForm : public TZForm
{
public:
    explicit TecsszForm(QWidget *owner) : TZForm(owner)
    {
        setObjectName(QStringLiteral("ecssz"));
        setWindowTitle(tr9(9000886, "Értékcsökkenés számítás"));
        dattol = dateEdit(this, "dattol");
        // The start day can't be typed: it comes from fill(), from the period chooser or from the
        // exit handler of datig below.
        dattol->setEnabled(false);
        datig = dateEdit(this, "datig");
        aztol = lineEdit(this, "aztol", 8);
        azig = lineEdit(this, "azig", 8);
        csoport = comboBox(this, "csoport");
        // The combo box gets the key press before the form does, so Delete has to be caught
        // through a filter on the box itself.
        csoport->installEventFilter(this);
        okBtn = button(this, "OkBtn1", 9000889, "Számolás");
        trialBtn = button(this, "BitBtn1", 9000890, "Próba számolás");
        periodBtn = new QPushButton(QStringLiteral("---"), this);
        periodBtn->setObjectName(QStringLiteral("BtnDateChoi"));
        periodBtn->setAutoDefault(false);
        cancelBtn = button(this, "CancelBtn1", 9000067, "Mégsem");
        auto *grid = new QGridLayout;
        grid->addWidget(new QLabel(tr9(9000887, "Écs. számítás kezdete"), this), 0, 0);
        grid->addWidget(dattol, 0, 1);
        grid->addWidget(datig, 0, 2);
        grid->addWidget(periodBtn, 0, 3);
        grid->addWidget(new QLabel(tr9(9000028, "Azonosító"), this), 1, 0);
        grid->addWidget(aztol, 1, 1);
        grid->addWidget(azig, 1, 2);
        grid->addWidget(new QLabel(tr9(9000893, "Csoport"), this), 2, 0);
        grid->addWidget(csoport, 2, 1, 1, 2);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(okBtn);
        buttons->addWidget(trialBtn);
        buttons->addStretch();
        buttons->addWidget(cancelBtn);
        auto *l = new QVBoxLayout(this);
        l->addLayout(grid);
        l->addStretch();
        l->addLayout(buttons);
        resize(520, 200);
        connect(okBtn, &QPushButton::clicked, this, [this] {
            trial = false;
            futas();
        });
        connect(trialBtn, &QPushButton::clicked, this, [this] {
            trial = true;
            // TARGYI_FORG_TORL_P has to succeed before a trial is calculated. If it throws, the
            // error is shown and futas() isn't started; the real run doesn't call it.
            try {
                RunRegisterProc(QStringLiteral("TARGYI_FORG_TORL_P"), {});
            } catch (const std::exception &e) {
                ShowRegisterError(this, e);
                return;
            }
            futas();
        });
        connect(periodBtn, &QPushButton::clicked, this, [this] { choosePeriod(); });
        connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
        // With no start day yet, leaving the end day sets the start to 1 January of the same year:
        // an end of 2024.06.30 gives 2024.01.01. A start that is already valid is kept.
        connect(datig, &TZDateEdit::OnExit, this, [this] {
            if (!DeskDay(dattol).isValid() && DeskDay(datig).isValid())
                setDay(dattol, QDate(DeskDay(datig).year(), 1, 1));
        });
    }

    void fill()
    {
        // The latest ut_ecs of the whole table, whatever group or identifiers are chosen later.
        // While no asset has one, max() gives null and there is no start day to take from it.
        const QVariantMap row = RegisterQueryRow(QStringLiteral("select max(ut_ecs) uecs from targyi_eszk"));
        setDay(dattol, row.value(QStringLiteral("UECS")));
        setDay(datig, qiro::ClockNow().date());
        csoport->clear();
        // The blank first item carries 0, which group() passes on as "no group filter". It must
        // stay at index 0, because both the reset below and the Delete key select that index.
        csoport->addItem(QString(), 0);
        for (const QVariantMap &g :
             callRows(QStringLiteral("accounting.get_group"), {QString::number(RegisterLanguageId())}))
            csoport->addItem(g.value(QStringLiteral("MEGNEVEZES")).toString(),
                             g.value(QStringLiteral("ID")).toInt());
        csoport->setCurrentIndex(0);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Delete puts the group back to the blank item. Returning true consumes the key, so the
        // combo box doesn't handle it as well.
        if (watched == csoport && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            csoport->setCurrentIndex(0);
            return true;
        }
        return TZForm::eventFilter(watched, event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Enter steps to the next field and Shift+Enter to the previous one. The early return
        // keeps the key from the base form, where a dialog would normally press its default
        // button.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
            return;
        }
        TZForm::keyPressEvent(event);
    }

private:
    // The assetui:: prefix is needed: inside the class the plain name finds this member first and
    // hides the free function.
    void choosePeriod() { assetui::choosePeriod(this, dattol, datig); }

    // With nothing selected currentData() is an invalid variant and toInt() gives 0, the same as
    // the blank item.
    int group() const { return csoport->currentData().toInt(); }

    // Checks the input, gathers the run settings, then loads, calculates and writes asset by
    // asset, and finally opens the list. Nothing is sent for calculation until both days and both
    // bounds have passed.
    void futas()
    {
        for (TZDateEdit *edit : {dattol, datig})
            if (!DeskDay(edit).isValid()) {
                AppMessageDlg(tr9(9200412, "Dátumot kötelező megadni!"), mtWarning, mbOK);
                // dattol is disabled, so focus is moved only when the day at fault is one the user
                // can edit.
                if (edit->isEnabled())
                    edit->setFocus();
                return;
            }
        // Under "HU" the identifiers are compared as numbers and szamkent is sent as "I"; under
        // another locality they are compared as text, "N" is sent, and the whole number check is
        // skipped.
        const bool numeric = KMGlobals().localityVersion == QLatin1String("HU");
        const QString from = aztol->text().trimmed(), to = azig->text().trimmed();
        // Compared as numbers, a bound must be a whole number before anything is asked.
        for (QLineEdit *edit : {aztol, azig})
            if (numeric && !AssetWholeNumber(edit->text().trimmed())) {
                AppMessageDlg(tr9(9860065, "Az érték nem szám!"), mtWarning, mbOK);
                edit->setFocus();
                return;
            }
        TKMDataModule *km = TKMDataModule::Ensure();
        TDepreciationRunSettings run;
        run.start = DeskDay(dattol);
        run.end = DeskDay(datig);
        run.workingYear = KMGlobals().workingYear;
        run.trial = trial;
        run.depreciationKind = KMGetSysParamInt(QStringLiteral("targyi_ecs"));
        // Without a data module the user stays a null variant rather than 0.
        run.user = km ? QVariant(km->AccountingUserId()) : QVariant();
        // A trial takes its booking month from the local clock, a real run from the server's date,
        // so a wrong workstation clock can't shift a real booking.
        const QDate booking = trial ? qiro::ClockNow().date() : KMGetServerDate().date();
        // Year and month packed in one number: March 2024 gives 2024 * 100 + 3 = 202403.
        run.bookingPeriod = booking.year() * 100 + booking.month();
        // Every value is sent as text, numbers included. An empty csop stands for all groups, and
        // the end day goes out in the form 2024.06.30.
        const QJsonObject filter{
            {QStringLiteral("ptargyi_elo"), QStringLiteral("6")},
            {QStringLiteral("aztol"), from},
            {QStringLiteral("azig"), to},
            {QStringLiteral("szamkent"), numeric ? QStringLiteral("I") : QStringLiteral("N")},
            {QStringLiteral("csop"), group() > 0 ? QString::number(group()) : QString()},
            {QStringLiteral("pev"), QString::number(run.workingYear)},
            {QStringLiteral("pdat"), run.end.toString(QStringLiteral("yyyy.MM.dd"))}};
        // From here on each way out has to call HomeroClose(), both the catch branch and the
        // normal end.
        HomeroShow(0, 0, 1, 1, tr9(9200413, "Értékcsökkenés számítás!"), tr9(9200040, "Kis türelmet kérek!"),
                   QString());
        // Fits KMCalcDepreciation to the callback type of the run: the base goes in as a Decimal
        // and the result comes back as a double, while the asset id is narrowed from 64 bits to
        // int.
        const TDepreciationAmount amount = [](const QDate &f, int type, const QString &kind, qint64 asset,
                                              const QDate &inUse, double rate, double base, const QDate &t,
                                              const QDate &booked) {
            return KMCalcDepreciation(f, type, QString(), kind, int(asset), inUse, rate,
                                      Decimal::FromDouble(base), t, booked)
                .ToDouble();
        };
        try {
            const QList<QVariantMap> heads =
                callRows(QStringLiteral("accounting.get_head"),
                         {QString::fromUtf8(QJsonDocument(filter).toJson(QJsonDocument::Compact))});
            for (const QVariantMap &head : heads) {
                const QString id = head.value(QStringLiteral("ID")).toString();
                // Each asset needs three further calls and a query besides its head row, so the
                // running time grows with the number of assets the filter lets through.
                TDepreciationAsset asset;
                asset.head = head;
                asset.keys = callRows(QStringLiteral("accounting.get_key"), {id});
                asset.accessories = callRows(QStringLiteral("accounting.get_accessory"), {id});
                asset.items = callRows(QStringLiteral("accounting.get_items"), {id});
                // The latest end day among the movements that count as depreciation: those of the
                // configured kind, and those of another kind with a non-zero ertekcsokk. A null
                // ertekcsokk is read as 0 and doesn't count.
                asset.lastDepreciated = DepreciationDay(
                    RegisterQueryRow(
                        QStringLiteral("select max(datumig) uecs from targyi_forg where targyi_id = :pid "
                                       "and (mozgaskod = :pecs or nvl(ertekcsokk, 0) <> 0)"),
                        {{QStringLiteral("pid"), head.value(QStringLiteral("ID"))},
                         {QStringLiteral("pecs"), run.depreciationKind}})
                        .value(QStringLiteral("UECS")));
                // The outcome brings back the procedure calls to make and the day reached. The
                // calls run here in list order; ut_ecs is moved only by a real run, so a trial
                // leaves the start day offered next time as it was.
                const TDepreciationOutcome done = DepreciateAsset(asset, run, amount);
                for (const TDepreciationCall &call : done.calls)
                    RunRegisterProc(call.procedure, call.params);
                // An asset depreciated past the end already keeps its day.
                if (!trial && done.depreciatedUpTo.isValid())
                    RegisterExec(QStringLiteral("update targyi_eszk set ut_ecs = :pdat where id = :pid"),
                                 {{QStringLiteral("pdat"), QDateTime(done.depreciatedUpTo, QTime(0, 0))},
                                  {QStringLiteral("pid"), head.value(QStringLiteral("ID"))}});
            }
        } catch (const std::exception &e) {
            // The progress window goes first, so that it isn't left standing beside the error
            // message. The remaining assets are not processed and no list is opened.
            HomeroClose();
            ShowRegisterError(this, e);
            return;
        }
        HomeroClose();
        // The list gets the same end day, bounds and group as the calculation, with 'P' for a
        // trial and 'V' for a real run.
        ShowMonthlyDepreciationList(this, trial ? u'P' : u'V', run.end, from, to, group());
    }

    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QLineEdit *aztol = nullptr, *azig = nullptr;
    QComboBox *csoport = nullptr;
    QPushButton *okBtn = nullptr, *trialBtn = nullptr, *periodBtn = nullptr, *cancelBtn = nullptr;
    bool trial = false;
};

} // namespace

void ShowDepreciationCalculation(QWidget *owner)
{
    // The form lives on the stack, so it must stay modal: it is destroyed as soon as ShowModal()
    // returns.
    TecsszForm window(owner);
    window.fill();
    window.ShowModal();
}
