/*
 * Edits the opening amounts of the cash desks in one grid and saves them through a stored
 * procedure, one call per desk. Fill() must run before the window is used: it puts the desk id
 * into a hidden column, and saving reads the id back from there. Amounts pass through the cells as
 * text, so formatting on the way in and parsing on the way out have to agree. A save that stops
 * halfway leaves the window open, while the calls already made stand.
 */
#include "finance/desks/cashopening.h"

#include "base/clock.h"
#include "base/decimal.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "base/numbertext.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString noText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A typed amount: blanks and group separators dropped, a decimal comma taken.
bool noAmount(QString text, qiro::Decimal &value)
{
    // "1 250,50" becomes "1250.50" before parsing. Ordinary and no-break spaces are the only group
    // separators dropped; a dot is taken as the decimal sign.
    text = text.trimmed();
    text.remove(u' ').remove(QChar(0xa0));
    // An empty cell counts as zero and not as an error. Other text that does not parse returns
    // false, and the caller must then not use value.
    if (text.isEmpty()) {
        value = qiro::Decimal();
        return true;
    }
    text.replace(u',', u'.');
    bool ok = false;
    value = qiro::Decimal::FromString(text, &ok);
    return ok;
}

} // namespace

Tfrmnyito::Tfrmnyito(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmnyito"));
    setWindowTitle(noText(1005123, "Pénztár nyitó összegek karbantartása"));
    nyitgrid = new QTableWidget(0, 3, this);
    nyitgrid->setObjectName(QStringLiteral("nyitgrid"));
    nyitgrid->setHorizontalHeaderLabels(
        {QString(), noText(1005126, "Pénztár"), noText(1005128, "Nyitó összeg")});
    // Column 0 holds the desk id. It is hidden from the user but must stay, since
    // szerkesztfelirbtnClick() reads it back for the procedure call.
    nyitgrid->setColumnHidden(0, true);
    nyitgrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    nyitgrid->verticalHeader()->setVisible(false);
    szerkesztfelirbtn = new QPushButton(noText(1005021, "Felír"), this);
    szerkesztfelirbtn->setObjectName(QStringLiteral("szerkesztfelirbtn"));
    // In a dialog an auto-default button answers Enter; with this off, Enter pressed while typing
    // amounts does not start the save.
    szerkesztfelirbtn->setAutoDefault(false);
    szerkeszmegsembtn = new QPushButton(noText(1005022, "Mégsem"), this);
    szerkeszmegsembtn->setObjectName(QStringLiteral("szerkeszmegsembtn"));
    szerkeszmegsembtn->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(szerkesztfelirbtn);
    buttons->addWidget(szerkeszmegsembtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nyitgrid, 1);
    layout->addLayout(buttons);
    resize(520, 380);
    connect(szerkesztfelirbtn, &QPushButton::clicked, this, &Tfrmnyito::szerkesztfelirbtnClick);
    connect(szerkeszmegsembtn, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmnyito::Fill()
{
    // The language id in the database is one above the index of the active language: index 0 gives
    // 1, which is also the value without a language source.
    TZLanguageSource *source = GetLanguageSource();
    const int language = (source ? source->ActiveLanguage() : 0) + 1;
    // The currency desks only with currency stock kept by parcels off; the desks of the
    // user's sites, which are his to open. A desk opened before its opening was kept as a
    // record shows the amount it runs on, so that saving it unchanged keeps it.
    const bool fifo = Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("fifo_rate"));
    // "order by 9" sorts by the ninth selected column, the amount, so a column added before it
    // would change the order. Both conditions on n carry (+); without it on either, desks that
    // have no closing record 0 would drop out of the list. The rows are read before the grid is
    // touched, so a failed query leaves the grid as it was.
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral(
            "select t.ptar_id, t.dev_tip, t.deviza, paramsname('CURRENCY', :langid, t.deviza) devizanem, "
            "p.description ptar_nev, p.memo, t.deleted, t.print_typ, nvl(n.zaro_ossz, t.opening_value) zaro_ossz, "
            "n.datum "
            "from ny_zaro_rek n, params_name p, ptar_rogz t where p.table_id = get_table_id('PTAR_ROGZ') "
            "and p.lang_id = :langid and p.record_id = t.ptar_id and t.deleted is null "
            "and (t.deviza = def_currency or :fifo = 'n') and n.penz_hely_id(+) = t.ptar_id "
            "and t.site_id in (select s.site_id from usr_site s where s.user_id = get_aktusr_id) "
            "and n.napsorszam(+) = 0 order by 9"),
        {{QStringLiteral("langid"), language},
         {QStringLiteral("fifo"), fifo ? QStringLiteral("y") : QStringLiteral("n")}});
    nyitgrid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantMap &row = rows.at(r);
        auto *id = new QTableWidgetItem(row.value(QStringLiteral("PTAR_ID")).toString());
        auto *name = new QTableWidgetItem(row.value(QStringLiteral("PTAR_NEV")).toString());
        // The name must not be edited here; the amount is the one editable column.
        for (QTableWidgetItem *fixed : {id, name})
            fixed->setFlags(fixed->flags() & ~Qt::ItemIsEditable);
        const QVariant amount = row.value(QStringLiteral("ZARO_OSSZ"));
        // A null amount shows as an empty cell. Whichever decimal sign the formatting uses, comma
        // or dot, noAmount() reads it back.
        auto *value = new QTableWidgetItem(
            amount.isNull() ? QString() : FormatNumberText(QStringLiteral("0.##"), amount.toDouble()));
        nyitgrid->setItem(r, 0, id);
        nyitgrid->setItem(r, 1, name);
        nyitgrid->setItem(r, 2, value);
    }
}

void Tfrmnyito::szerkesztfelirbtnClick()
{
    // Answering no closes the window without saving; it does not lead back to the grid.
    if (AppMessageDlg(noText(1005357, "Elmenti a nyitó összegeket?"), mtConfirmation, mbYes | mbNo) !=
        mrYes) {
        reject();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // Every desk is sent, changed or not, in the list's order; a bad number stops the
    // walk there with the rows before it saved.
    for (int r = 0; r < nyitgrid->rowCount(); ++r) {
        // Each amount is parsed just before its own call, so no row is checked ahead of the
        // saving.
        qiro::Decimal amount;
        const QTableWidgetItem *cell = nyitgrid->item(r, 2);
        if (!noAmount(cell ? cell->text() : QString(), amount)) {
            AppMessageDlg(noText(1101297, "Rossz szám !"), mtError, mbOK);
            nyitgrid->setCurrentCell(r, 2);
            nyitgrid->setFocus();
            return;
        }
        // A server error ends the walk like a bad number does: it is reported, the later desks are
        // not sent and the window stays open for another try.
        try {
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("pkg_cash_document.cash_desk_open"),
                {{QStringLiteral("ppenz_hely_id"), nyitgrid->item(r, 0)->text().toInt()},
                 {QStringLiteral("pdate"), qiro::ClockNow().date()},
                 {QStringLiteral("pkezelo"), dm->LoggedUserData().id},
                 {QStringLiteral("pindulo_ossz"), 0},
                 {QStringLiteral("pzaro_ossz"), amount.ToDouble()}});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
    }
    // Reached only when the call for each row has succeeded.
    accept();
}

void ShowCashOpeningAmounts(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The check for the data module also serves Fill() and the save, which use its instance
    // without testing it.
    if (!dm || !dm->CheckRight(QStringLiteral("penzt_torzs_karb")))
        return;
    Tfrmnyito w(owner ? owner : QApplication::activeWindow());
    try {
        w.Fill();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&w, e);
        return;
    }
    w.exec();
}

void RegisterCashOpeningAmounts()
{
    // The opener reports true even when the missing right kept the window from opening.
    TModuleOpeners::Register(QStringLiteral("Open_pnyitok"), [](QWidget *owner, const QVariantList &) {
        ShowCashOpeningAmounts(owner);
        return true;
    });
}
